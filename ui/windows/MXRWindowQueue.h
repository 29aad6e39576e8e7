#pragma once
// The one queue implementation behind both window managers (the controller's
// JNXWindowManager and the stand-alone MXRWindowManager<T>): it loads windows by
// type name, shows one at a time in request order and moves on when the shown
// window deactivates. The managers differ only in what they do when the queue
// starts showing or empties (`stateChanged`).
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/object/Object.h"
#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"

namespace engine {
class Behaviour;
class GameObject;
class Transform;
}  // namespace engine
class KVWindowBackgroundHandler;
class MXRWindow;
class MXRWindowSetting;
class PrefabsFromFolder;

class MXRWindowQueue {
public:
    // Where window templates live when the manager has no template loader.
    static constexpr const char* kWindowFolder = "Prefabs/Windows";

    // `host` is the manager component that holds this queue; the window hooks
    // check it is still alive before they touch the queue.
    explicit MXRWindowQueue(engine::Behaviour& host);
    MXRWindowQueue(const MXRWindowQueue&) = delete;
    MXRWindowQueue& operator=(const MXRWindowQueue&) = delete;

    // Loads window templates from its folder and holds the windows (the
    // container). Without one the host's own object holds them.
    engine::Ref<PrefabsFromFolder> templateLoader;
    engine::Ref<KVWindowBackgroundHandler> backgroundHandler;
    // The shown window stays at the head until it closes.
    std::deque<engine::Ref<engine::GameObject>> uguiWindowQueue;
    // Loaded windows by full type name.
    std::map<std::string, engine::Ref<engine::GameObject>> windows;
    engine::Ref<engine::GameObject> currentWindow;
    engine::Ref<MXRWindowSetting> currentWindowSetting;
    std::string queueName;
    // Raised after each close that dequeued a window.
    engine::Event<> onWindowClosed;
    // Raised when a window is shown: true for an exclusive background.
    engine::Event<bool> onWindowOpened;
    std::string debugQueue;
    std::string debugOps;
    // The owner's WindowStateChanged: true when the queue starts showing,
    // false when it empties.
    std::function<void(bool)> stateChanged;

    // Requests a window of the named type (full name; its template and object
    // are named without the namespace). Returns it whether it shows now or
    // waits; null when the type has no template.
    MXRWindow* ShowUGUIMonolith(const std::string& typeName, bool showNext);
    // The cached window, else a newly loaded one (inactive); null without a template.
    MXRWindow* GetWindow(const std::string& typeName);
    // The first queued window named after the type, or null.
    MXRWindow* IsWindowInQueue(const std::string& typeName) const;
    // A window is shown and its object is named after the type.
    bool ShowingWindow(const std::string& typeName) const;
    void CloseCurrentWindow();
    // Empties the queue, closes the shown window, reports the queue empty and
    // closes the background, all at once.
    void CloseAllWindows();
    bool HasQueuedWindows() const { return !uguiWindowQueue.empty(); }
    // The shown window counts: it stays at the head.
    int GetActiveAndQueuedWindowCount() const { return static_cast<int>(uguiWindowQueue.size()); }
    MXRWindowSetting* GetCurrentWindowSetting() const;
    engine::GameObject* CurrentWindow() const;
    // A window's activation is scheduled and has not fired.
    bool ActivationPending() const;

    std::string DebugQueuedWindows() const;
    std::string DebugOperations() const { return debugOps; }
    void ClearOps();

    // Debug line colours and the operations header.
    static constexpr const char* kOpsHeader = "\n-= operations history =-<size=9>";
    // Seconds of unscaled time between becoming the head and activation.
    static constexpr float kActivationDelay = 0.15f;

private:
    void ShowWindow();
    void WindowClosed(MXRWindow* window);
    void CancelActivation();
    void AddOp(const char* colour, const std::string& text);
    engine::Transform& Container() const;
    engine::GameObject* LoadTemplate(const std::string& objectName);

    engine::Behaviour* host_;
    engine::Ref<engine::Behaviour> hostRef_;
    engine::Tween activation_;
    engine::Ref<engine::GameObject> staging_;
};
