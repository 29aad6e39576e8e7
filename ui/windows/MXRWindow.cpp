/*
 * Runs a window from its setup by the queue to its end. CloseWindow records that the close is
 * intended, plays the exit transitions and deactivates the object; OnDisable then leads to Closed,
 * which does the actual clean-up. Closed removes the back action, runs the feature's close action,
 * tells the queue and finally destroys the object unless it is to be kept. The flags must
 * therefore be set before the deactivation, which reads them.
 */
#include "ui/windows/MXRWindow.h"

#include <vector>

#include "core/util/DeviceKeypressManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowSetting.h"
#include "ui/windows/WindowTransitionTween.h"

namespace {

// Built afresh for both adding and removing, so the object's name has to stay the same while the
// window is shown, or the two actions would differ.
DeviceKeypressManager::Action BackAction(MXRWindow& window) {
    engine::Ref<MXRWindow> self(&window);
    return {window.gameObject().name(), "HandleBackButtonClose", [self] {
                if (self) self->HandleBackButtonClose();
            }};
}

}  // namespace

void MXRWindow::CloseWindow(engine::GameObject* window, bool setDestroyOnDisableState, bool dontDestroyOnDisable) {
    if (!window) {
        engine::Log::Warning("MXRWindow.CloseWindow: no window object to close");
        return;
    }
    MXRWindow* component = window->GetComponent<MXRWindow>();
    if (component) {
        // The third argument counts only when the second is true; otherwise the window's present
        // choice stands.
        if (setDestroyOnDisableState) component->dontDestroyOnDisable = dontDestroyOnDisable;
        component->closeWindowCalledBeforeDisable = true;
    } else {
        engine::Log::Warning("MXRWindow.CloseWindow: " + window->name() + " has no MXRWindow");
    }

    // A window that became the head of its queue but whose activation has not
    // fired yet gets no disable callback from the deactivation below; it still
    // has to close, or its queue would wait for it for ever.
    if (component && !window->activeSelf() && component->OnWindowClosed) {
        // A hook that is still set means a queue is waiting for this window. Closed clears the
        // hook, so closing again does not report twice.
        component->Closed();
        return;
    }

    std::vector<WindowTransitionTween*> transitions = window->GetComponentsInChildren<WindowTransitionTween>(false);
    if (transitions.empty()) {
        window->SetActive(false);
        return;
    }
    // The first exit to finish deactivates the window; the others just play.
    engine::Ref<engine::GameObject> target(window);
    for (size_t i = 0; i < transitions.size(); ++i) {
        // Only entry 0 of the list carries the callback. With three transitions, the object goes
        // inactive when the first one's exit calls back, whatever the other two are doing.
        if (i == 0)
            transitions[i]->TweenOffScreenAndDisable([target] {
                if (target) target->SetActive(false);
            });
        else
            transitions[i]->TweenOffScreenAndDisable(nullptr);
    }
}

void MXRWindow::CloseWindow() { CloseWindow(&gameObject()); }

void MXRWindow::HandleBackButtonClose() { CloseWindow(&gameObject()); }

// A null setting keeps the window's own backButtonCanClose. Closed tests the same flag to remove
// the action, so changing it while the window is shown would leave the action registered.
void MXRWindow::Setup(MXRWindowSetting* setting, const std::string& queueName) {
    if (setting) backButtonCanClose = setting->backButtonCanClose;
    if (backButtonCanClose) DeviceKeypressManager::AddBackAction(BackAction(*this));
    myQueueName = queueName;
}

void MXRWindow::SetupTapToClose() {
    auto& image = gameObject().GetOrAddComponent<engine::Image>();
    // The image is fully transparent yet still a raycast target, which gives the button an area to
    // receive taps. An image already on the object is reused and becomes transparent too.
    image.SetColor(engine::Color(1, 1, 1, 0));
    image.SetRaycastTarget(true);
    auto& tap = gameObject().GetOrAddComponent<engine::Button>();
    engine::Ref<MXRWindow> self(this);
    tap.onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });
}

void MXRWindow::DoOnCloseAction() {
    if (!Action_OnClose) return;
    // Moved out and cleared before the call, so an action that closes the window again cannot run
    // twice, and one that destroys the window does not destroy the function being executed.
    auto action = std::move(Action_OnClose);
    Action_OnClose = nullptr;
    action();
}

void MXRWindow::InvokeWindowClosedForWindowManager() {
    if (!OnWindowClosed) return;
    // Taken out first for the same reason: the hook may re-enter this window or set it up anew.
    auto hook = std::move(OnWindowClosed);
    OnWindowClosed = nullptr;
    hook(this);
}

int MXRWindow::GetActiveAndQueuedWindowCountForQueue(const std::string& queueName) {
    JNXWindowQueueController* controller = JNXWindowQueueController::Instance();
    return controller ? controller->GetActiveAndQueuedWindowCountForQueue(queueName) : 0;
}

void MXRWindow::Awake() {
    if (tapToCloseOnAwake) SetupTapToClose();
}

// A kept window can be shown again, and a flag left from its previous close would hide the warning
// about an unannounced deactivation.
void MXRWindow::OnEnable() { closeWindowCalledBeforeDisable = false; }

void MXRWindow::OnDisable() {
    engine::GameObject& go = gameObject();
    // Destruction (a scene unload, an owner going away) is not a deactivation.
    if (!closeWindowCalledBeforeDisable && !go.markedForDestroy())
        engine::Log::Warning("MXRWindow: " + go.name() + " was deactivated without CloseWindow");
    Closed();
}

void MXRWindow::Closed() {
    engine::GameObject& go = gameObject();
    // Both the close action and the queue's hook may destroy this window, so the reference is
    // checked after each before any member is touched again.
    engine::Ref<MXRWindow> self(this);
    if (backButtonCanClose) DeviceKeypressManager::RemoveBackAction(BackAction(*this));
    DoOnCloseAction();
    if (!self) return;
    InvokeWindowClosedForWindowManager();
    if (!self) return;
    // Read only now: a close action may still have changed it.
    if (!dontDestroyOnDisable && !go.markedForDestroy()) engine::Destroy(&go);
}
