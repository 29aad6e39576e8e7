#pragma once
// The scene's window queues by name: "queue_main" for windows, "queue_flyout"
// for flyouts, and a fresh numbered "queue_topmost_{0}" for each window that
// must show above everything. Each queue is a JNXWindowManager made from the
// manager template on first use, one camera depth above every earlier queue.
#include <map>
#include <string>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/WindowTypeName.h"

namespace engine {
class Transform;
}

class JNXWindowQueueController : public MonoSingleton<JNXWindowQueueController> {
public:
    static constexpr const char* kMainQueue = "queue_main";
    static constexpr const char* kFlyoutQueue = "queue_flyout";
    static constexpr const char* kTopmostQueueFormat = "queue_topmost_{0}";
    static constexpr const char* kTemplatePath = "Prefabs/WindowManagers/JNXWindowQueueController";

    engine::Ref<engine::Transform> windowManagersParent;
    // The manager template's path.
    std::string managerTemplate = JNXWindowManager::kTemplatePath;
    engine::Vector3 arbitraryQueuePositionOffset{6, 0, 0};
    std::map<std::string, engine::Ref<JNXWindowManager>> existingQueues;
    float latestQueueCameraDepth = -1;
    engine::Vector3 latestQueueLocalPosition;
    int topmostQueue = -1;
    std::map<std::string, engine::Ref<JNXWindowManager>> topmostQueues;

    void InitMonoSingleton() override {}

    // Shows the window in the named queue, made on first use.
    MXRWindow* ShowPopup(const std::string& typeName, const std::string& queueName, bool showNext);
    template <class T>
    T* ShowPopup(const std::string& queueName, bool showNext) {
        return JNXWindowManager::AsType<T>(ShowPopup(WindowTypeName<T>(), queueName, showNext));
    }
    // Shows the window in a new topmost queue.
    MXRWindow* ShowPopupOnTop(const std::string& typeName);
    template <class T>
    T* ShowPopupOnTop() {
        return JNXWindowManager::AsType<T>(ShowPopupOnTop(WindowTypeName<T>()));
    }
    MXRWindow* GetWindowForQueue(const std::string& typeName, const std::string& queueName);
    template <class T>
    T* GetWindowForQueue(const std::string& queueName) {
        return JNXWindowManager::AsType<T>(GetWindowForQueue(WindowTypeName<T>(), queueName));
    }
    bool ShowingWindowForQueue(const std::string& typeName, const std::string& queueName) const;
    template <class T>
    bool ShowingWindowForQueue(const std::string& queueName) const {
        return ShowingWindowForQueue(WindowTypeName<T>(), queueName);
    }
    engine::GameObject* CurrentWindowForQueue(const std::string& queueName) const;
    void CloseCurrentWindowForQueue(const std::string& queueName);
    JNXWindowManager* GetWindowManagerForQueue(const std::string& queueName) const;
    // The queue's manager, made now when no window has used the queue yet, so
    // a screen can hear its windows close from the start.
    JNXWindowManager* GetOrCreateWindowManagerForQueue(const std::string& queueName);
    // Shown plus queued windows; 0 for an unknown queue.
    int GetActiveAndQueuedWindowCountForQueue(const std::string& queueName) const;
    int GetActiveAndQueuedWindowCount() const;
    std::string DebugWindowQueues() const;

    // The controller template (its managers' parent) and the manager template.
    static void RegisterTemplates();
    // What every lobby and game scene holds: the controller and the window manager.
    static void BuildSceneContent();

private:
    JNXWindowManager* CreateQueue(const std::string& queueName);
    void OnFinalWindowClosed(const std::string& queueName);
};
