#include "ui/windows/MXRWindow.h"

#include "core/util/DeviceKeypressManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MonolithWindows.h"
#include "ui/windows/MXRWindowSetting.h"

namespace {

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
    if (MXRWindow* component = window->GetComponent<MXRWindow>()) {
        if (setDestroyOnDisableState) component->dontDestroyOnDisable = dontDestroyOnDisable;
        component->closeWindowCalledBeforeDisable = true;
    } else {
        engine::Log::Warning("MXRWindow.CloseWindow: " + window->name() + " has no MXRWindow");
    }
    // Exit transitions come with the window transitions; without any the
    // window deactivates in this call.
    window->SetActive(false);
}

void MXRWindow::CloseWindow() { CloseWindow(&gameObject()); }

void MXRWindow::HandleBackButtonClose() { CloseWindow(&gameObject()); }

void MXRWindow::Setup(MXRWindowSetting* setting, const std::string& queueName) {
    if (setting) backButtonCanClose = setting->backButtonCanClose;
    if (backButtonCanClose) DeviceKeypressManager::AddBackAction(BackAction(*this));
    myQueueName = queueName;
}

void MXRWindow::SetupTapToClose() {
    auto& image = gameObject().GetOrAddComponent<engine::Image>();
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
    auto action = std::move(Action_OnClose);
    Action_OnClose = nullptr;
    action();
}

void MXRWindow::InvokeWindowClosedForWindowManager() {
    if (!OnWindowClosed) return;
    auto hook = std::move(OnWindowClosed);
    OnWindowClosed = nullptr;
    hook(this);
}

int MXRWindow::GetActiveAndQueuedWindowCountForQueue(const std::string& queueName) {
    // Until the window queue controller runs, the popup canvas stands in for
    // the main queue; any other queue is unknown and counts 0.
    return queueName == monolith::kQueueName ? monolith::Count() : 0;
}

void MXRWindow::Awake() {
    if (tapToCloseOnAwake) SetupTapToClose();
}

void MXRWindow::OnEnable() { closeWindowCalledBeforeDisable = false; }

void MXRWindow::OnDisable() {
    engine::GameObject& go = gameObject();
    // Destruction (a scene unload, an owner going away) is not a deactivation.
    if (!closeWindowCalledBeforeDisable && !go.markedForDestroy())
        engine::Log::Warning("MXRWindow: " + go.name() + " was deactivated without CloseWindow");
    if (backButtonCanClose) DeviceKeypressManager::RemoveBackAction(BackAction(*this));
    DoOnCloseAction();
    InvokeWindowClosedForWindowManager();
    // Read only now: a close action may still have changed it.
    if (!dontDestroyOnDisable && !go.markedForDestroy()) engine::Destroy(&go);
}
