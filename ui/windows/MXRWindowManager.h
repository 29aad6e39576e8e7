#pragma once
// A stand-alone window manager for scenes that run their own windows (the
// leagues scene, the store scene): the same queue as the controller's managers,
// as a scene singleton over its subclass. It reports nothing when its queue
// starts showing or empties.
#include <string>

#include "core/app/Singletons.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/MXRWindowQueue.h"
#include "ui/windows/WindowTypeName.h"

template <class Derived>
class MXRWindowManager : public MonoSingleton<Derived> {
public:
    MXRWindowManager() : queue_(*this) {
        queue_.stateChanged = [this](bool any) { WindowStateChanged(any); };
    }

    // The singleton start hook does nothing here.
    void InitMonoSingleton() override {}
    virtual void WindowStateChanged(bool /*anyActiveOrQueuedWindows*/) {}

    MXRWindowQueue& queue() { return queue_; }
    const MXRWindowQueue& queue() const { return queue_; }

    MXRWindow* ShowUGUIMonolith(const std::string& typeName, bool showNext) {
        return queue_.ShowUGUIMonolith(typeName, showNext);
    }
    template <class T>
    T* ShowUGUIMonolith(bool showNext) {
        return JNXWindowManager::AsType<T>(queue_.ShowUGUIMonolith(WindowTypeName<T>(), showNext));
    }
    MXRWindow* GetWindow(const std::string& typeName) { return queue_.GetWindow(typeName); }
    template <class T>
    T* GetWindow() {
        return JNXWindowManager::AsType<T>(queue_.GetWindow(WindowTypeName<T>()));
    }
    MXRWindow* IsWindowInQueue(const std::string& typeName) const { return queue_.IsWindowInQueue(typeName); }
    template <class T>
    T* IsWindowInQueue() const {
        return JNXWindowManager::AsType<T>(queue_.IsWindowInQueue(WindowTypeName<T>()));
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

private:
    MXRWindowQueue queue_;
};
