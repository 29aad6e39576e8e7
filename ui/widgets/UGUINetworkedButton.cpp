/*
 * Puts a connectivity check between a click and the feature's action. A click starts
 * CheckConnectivity, which shows the waiting state, places a handler in the pinger's single
 * OnPingDone slot and starts the probe. The reply ends the waiting state and reaches
 * OnConnectionClick, while disabling the button first gives up the wait.
 */
#include "ui/widgets/UGUINetworkedButton.h"

#include "core/net/NetworkConnectivityPinger.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void UGUINetworkedButton::Start() {
    MultiGraphicButton::Start();
    if (!behaveAsNormalButton) {
        engine::Ref<UGUINetworkedButton> self(this);
        onClick().AddListener([self] {
            if (self) self->CheckConnectivity();
        });
    }
    OnStart();
    myName = transform().GetPath();
}

void UGUINetworkedButton::CheckConnectivity() {
    NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
    // While another check runs the click is dropped, and that check's handler stays in place.
    if (!pinger || pinger->alreadyPinging) return;
    WaitingStatus(true);
    awaitingPing = true;
    engine::Ref<UGUINetworkedButton> self(this);
    // Copied into the handler, which needs the name for its log line when the button no longer
    // exists.
    const std::string name = myName;
    pinger->OnPingDone = [self, name](bool connected) {
        if (!self) {
            engine::Log::Error(name +
                               " is trying to act upon network connectivity response but is already destroyed an "
                               "null. Doing nothing. Are you sure this button should be networked?");
            if (NetworkConnectivityPinger::InstanceExists()) NetworkConnectivityPinger::Instance()->OnPingDone = nullptr;
            return;
        }
        self->OnConnectivityResponse(connected);
    };
    // Started last, so a reply given during this very call already finds its handler and the
    // waiting state.
    pinger->PingProbe();
}

void UGUINetworkedButton::OnConnectivityResponse(bool connected) {
    // Ended before the callback, so what the feature does to the button is not overwritten.
    WaitingStatus(false);
    // A copy: the feature may set a new callback or destroy the button.
    engine::Ref<UGUINetworkedButton> self(this);
    if (std::function<void(bool)> callback = OnConnectionClick) callback(connected);
    ClearPingerCallback();
    // The callback may have destroyed the button, so the member is written only if it is still
    // there.
    if (self) awaitingPing = false;
}

void UGUINetworkedButton::WaitingStatus(bool waiting) {
    SetInteractable(!waiting);
    if (waitingDisplay) waitingDisplay->SetActive(waiting);
    for (const auto& sub : subButtonsToControl)
        if (sub) sub->SetInteractable(!waiting);
    for (const auto& go : hiddenWhileWaiting)
        if (go) go->SetActive(!waiting);
}

void UGUINetworkedButton::ClearPingerCallback() {
    if (NetworkConnectivityPinger::InstanceExists()) NetworkConnectivityPinger::Instance()->OnPingDone = nullptr;
}

void UGUINetworkedButton::OnDisable() {
    WaitingStatus(false);
    // Only a button that is itself waiting empties the slot; otherwise disabling it would drop
    // another button's handler.
    if (awaitingPing) {
        ClearPingerCallback();
        awaitingPing = false;
    }
    MultiGraphicButton::OnDisable();
}
