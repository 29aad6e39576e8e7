/*
 * Shows the invite button with its progress toward the next tier chest and opens the invite window
 * on a click. Register binds the notification names to their handlers, and Start subscribes the
 * instance to them. Progress is read afresh from KVInviteManager at Start and on each ready
 * message, and only while isV2 holds.
 */
#include "engagement/KVInvitePopupButton.h"

#include <string>

#include "core/app/NotificationCenter.h"
#include "engagement/KVInviteManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

void KVInvitePopupButton::Register() {
    engine::TypeRegistry::Register<KVInvitePopupButton>("KVInvitePopupButton");
    NotificationCenter::RegisterHandler<KVInvitePopupButton>("OnDeferredReady", &KVInvitePopupButton::OnDeferredReady);
    NotificationCenter::RegisterHandler<KVInvitePopupButton>(KVInviteManager::kReadyMessage,
                                                            &KVInvitePopupButton::OnInvitesReady);
}

void KVInvitePopupButton::Start() {
    MyButton::Start();
    // Leaving here skips the subscription, so a later OnDeferredReady does not show this button
    // again, and OnDestroy has nothing to remove.
    if (!KVInviteManager::IsEnabled()) {
        gameObject().SetActive(false);
        return;
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "OnDeferredReady");
        center->AddObserver(this, KVInviteManager::kReadyMessage);
        observing_ = true;
    }
    // Draws the present state at once; the ready message only covers later changes.
    if (KVInviteManager::isV2()) SetupProgression();
}

void KVInvitePopupButton::OnDestroy() {
    if (!observing_) return;
    observing_ = false;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->RemoveObserver(this, "OnDeferredReady");
        center->RemoveObserver(this, KVInviteManager::kReadyMessage);
    }
}

void KVInvitePopupButton::OnDeferredReady(const Notification&) { gameObject().SetActive(KVInviteManager::IsEnabled()); }

void KVInvitePopupButton::OnInvitesReady(const Notification&) {
    if (KVInviteManager::isV2()) SetupProgression();
}

void KVInvitePopupButton::OnButtonClick() {
    KVInviteManager::ShowInvitePopup(KVInviteStatus::INVITE);
    MyButton::OnButtonClick();
}

void KVInvitePopupButton::SetupProgression() {
    KVInviteManager* manager = KVInviteManager::Instance();
    if (!manager) return;
    const int collected = manager->InvitesCollected();
    const int last = manager->LastInviteTierCollected;
    const int next = manager->NextTargetTierInvites();
    if (tierProgression) {
        // Both figures count from the last collected tier: with last 5, next 15 and collected 8,
        // the bar stands at 0.3 and the text reads 3/10. A zero span gives a full bar instead of a
        // division by zero.
        const double span = static_cast<double>(next - last);
        tierProgression->SetValueWithoutNotify(span != 0 ? static_cast<float>((collected - last) / span) : 1.0f);
    }
    if (invitesProgressionText) invitesProgressionText->SetText(engine::Format("{0}/{1}", collected - last, next - last));
    const bool ready = manager->TierRewardAvailable();
    if (notificationIcon) notificationIcon->SetActive(ready);
    if (completedGroup) completedGroup->SetActive(ready);
}
