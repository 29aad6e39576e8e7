#pragma once
// One named window queue of the queue controller, with its own camera, window
// cache and background. Built from the window manager template.
#include <functional>
#include <string>

#include "ui/windows/MXRWindowQueue.h"
#include "ui/windows/WindowTypeName.h"
#include "engine/object/Component.h"

namespace engine {
class Camera;
}

class JNXWindowManager : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/WindowManagers/JNXWindowManager";

    JNXWindowManager();

    engine::Ref<engine::Camera> myCamera;
    // Raised with the queue name when the queue becomes empty.
    std::function<void(const std::string&)> OnFinalWindowClosed;

    MXRWindowQueue& queue() { return queue_; }
    const MXRWindowQueue& queue() const { return queue_; }
    const std::string& queueName() const { return queue_.queueName; }
    void SetQueueName(std::string name) { queue_.queueName = std::move(name); }
    float CameraDepth() const;
    void SetCameraDepth(float depth);

    MXRWindow* ShowUGUIMonolith(const std::string& typeName, bool showNext) {
        return queue_.ShowUGUIMonolith(typeName, showNext);
    }
    template <class T>
    T* ShowUGUIMonolith(bool showNext) {
        return AsType<T>(queue_.ShowUGUIMonolith(WindowTypeName<T>(), showNext));
    }
    MXRWindow* GetWindow(const std::string& typeName) { return queue_.GetWindow(typeName); }
    template <class T>
    T* GetWindow() {
        return AsType<T>(queue_.GetWindow(WindowTypeName<T>()));
    }
    MXRWindow* IsWindowInQueue(const std::string& typeName) const { return queue_.IsWindowInQueue(typeName); }
    template <class T>
    T* IsWindowInQueue() const {
        return AsType<T>(queue_.IsWindowInQueue(WindowTypeName<T>()));
    }
    bool ShowingWindow(const std::string& typeName) const { return queue_.ShowingWindow(typeName); }
    template <class T>
    bool ShowingWindow() const {
        return queue_.ShowingWindow(WindowTypeName<T>());
    }
    void CloseCurrentWindow() { queue_.CloseCurrentWindow(); }
    void CloseAllWindows() { queue_.CloseAllWindows(); }
    bool HasQueuedWindows() const { return queue_.HasQueuedWindows(); }
    int GetActiveAndQueuedWindowCount() const { return queue_.GetActiveAndQueuedWindowCount(); }
    MXRWindowSetting* GetCurrentWindowSetting() const { return queue_.GetCurrentWindowSetting(); }
    engine::GameObject* CurrentWindow() const { return queue_.CurrentWindow(); }
    std::string DebugQueuedWindows() const { return queue_.DebugQueuedWindows(); }
    std::string DebugOperations() const { return queue_.DebugOperations(); }
    void ClearOps() { queue_.ClearOps(); }

    // false: raises OnFinalWindowClosed; for "queue_main" the live-event
    // controller hears the flag either way.
    void WindowStateChanged(bool anyActiveOrQueuedWindows);

    // The template: a camera, a canvas, the background handler and the template
    // loader whose folder holds the window templates.
    static void RegisterTemplate();

    // The T component of a window (null for none).
    template <class T>
    static T* AsType(MXRWindow* window);

private:
    MXRWindowQueue queue_;
};

#include "ui/windows/MXRWindow.h"

template <class T>
T* JNXWindowManager::AsType(MXRWindow* window) {
    if (!window) return nullptr;
    if (T* direct = dynamic_cast<T*>(window)) return direct;
    return window->gameObject().template GetComponent<T>();
}
