/*
 * Keeps a lobby pill for the starter pack on screen while the offer is relevant and hides it once
 * it isn't. OnEnable hooks up the click, the purchase event and a FrameSkipper callback that
 * refreshes the countdown; OnDisable drops the click and purchase listeners and gives the opposing
 * button its earlier state back. Update carries out a postponed hide or else keeps the pill by the
 * store button. Relevance and remaining time both come from KVStarterPackController.
 */
#include "offers/starterpack/KVStarterPackButton.h"

#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferCard.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "ui/widgets/lobby/UnlockableElements.h"
#include "ui/widgets/GenericStringExtentions.h"

using WidgetStyle::Hex;

void KVStarterPackButton::Register() {
    engine::TypeRegistry::Register<KVStarterPackButton>("KVStarterPackButton");
    engine::Templates::Register(kTemplatePath, &KVStarterPackButton::BuildTemplate);
}

void KVStarterPackButton::OnEnable() {
    if (!KVStarterPackController::featureRelevant()) {
        // Hiding inside the activation would cut it short: the next frame does it.
        hideDue_ = true;
        return;
    }
    // Tells OnDisable that this enable took over the opposing button. After an enable that
    // returned early, wasActive was not refreshed and must not be applied.
    thisWasActive = true;
    skipper_ = GetComponent<FrameSkipper>();
    if (!skipper_) skipper_ = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<KVStarterPackButton> self(this);
    skipper_->updateLogic = [self] {
        if (self) self->UpdateTimerText();
    };
    if (auto* button = GetComponent<engine::Button>())
        clickToken_ = button->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    // The event reports other purchases too, hence the id test. It is static and can outlast the
    // button, so OnDisable has to hand the token back.
    purchaseToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& model) {
        if (self && model.InternalId().find(KVStarterPackController::kIdFragment) != std::string::npos)
            self->OnPurchaseCompleted();
    });
    if (opposingButton) {
        // Read before hiding; the other way round, OnDisable would always restore a hidden button.
        wasActive = opposingButton->activeSelf();
        opposingButton->SetActive(false);
    }
    if (timeRemainingText)
        timeRemainingText->SetText(GenericStringExtentions::ToString(KVStarterPackController::timeRemaining(), true));
}

void KVStarterPackButton::OnDisable() {
    // Zero stands for no subscription, so clearing both tokens leaves nothing to remove on a
    // repeated disable.
    if (clickToken_)
        if (auto* button = GetComponent<engine::Button>()) button->onClick().RemoveListener(clickToken_);
    clickToken_ = 0;
    if (purchaseToken_) PurchasesHandler::OnPurchaseCompleted.Remove(purchaseToken_);
    purchaseToken_ = 0;
    if (thisWasActive && opposingButton) opposingButton->SetActive(wasActive);
    thisWasActive = false;
}

void KVStarterPackButton::Update() {
    if (hideDue_) {
        Hide();
        return;
    }
    FollowStoreButton();
}

// The row lays its buttons out after the pill is placed, and which buttons it
// shows depends on the player: the pill keeps itself just above the store button.
void KVStarterPackButton::FollowStoreButton() {
    UnlockableUIStoreButton* store = engine::Object::FindObjectOfType<UnlockableUIStoreButton>();
    // Without a visible store button the pill stays where it was last placed.
    if (!store || !store->gameObject().activeInHierarchy()) return;
    // The offset is given in the store button's local space, so it follows that button's scale.
    transform().SetPosition(store->transform().TransformPoint({0, kAboveStoreButton, 0}));
    // Over the lobby's other widgets.
    if (transform().parent() && transform().GetSiblingIndex() != transform().parent()->childCount() - 1)
        transform().SetAsLastSibling();
}

void KVStarterPackButton::Hide() {
    hideDue_ = false;
    gameObject().SetActive(false);
}

void KVStarterPackButton::UpdateTimerText() {
    // An offer that runs out while the pill is showing disappears here, at the next refresh.
    if (!KVStarterPackController::featureRelevant()) {
        Hide();
        return;
    }
    // Repeated at each refresh, so the opposing button is hidden again if something else has shown
    // it meanwhile.
    if (opposingButton) opposingButton->SetActive(false);
    if (timeRemainingText)
        timeRemainingText->SetText(GenericStringExtentions::ToString(KVStarterPackController::timeRemaining(), true));
}

// The flag is ignored: the check runs on pausing and on resuming, so an offer that ran out in the
// background is hidden on return.
void KVStarterPackButton::OnApplicationPause(bool) {
    if (!KVStarterPackController::featureRelevant()) Hide();
}

void KVStarterPackButton::OnClick() {
    MetaGameBehavior::Current().ShowUGUIMonolith("KVStarterPackPopup", false);
    if (KVStarterPackController* controller = KVStarterPackController::Instance())
        controller->ap = TrackerPurchasePoints::StarterPackGameplay;
}

void KVStarterPackButton::OnPurchaseCompleted() { Hide(); }

// A pill of the chest and the countdown, above the lobby's store button.
void KVStarterPackButton::BuildTemplate(engine::GameObject& root) {
    // Only a starting place: FollowStoreButton moves the pill once the store button is active.
    WidgetStyle::Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1050}, {300, 96});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(0xF08A1C), 96);
    WidgetStyle::TintButton(root, face);
    engine::GameObject& icon = WidgetStyle::At(root, "Icon", {0, 0.5f}, {54, 0}, {96, 96});
    engine::Image& chest =
        WidgetStyle::ShapeImage(icon, std::string(OfferCard::kArtFolder) + "chest_icon", engine::Color::white());
    chest.SetRaycastTarget(false);
    engine::GameObject& time = WidgetStyle::At(root, "TimeRemaining", {0, 0.5f}, {190, 0}, {190, 70});
    auto& pill = root.AddComponent<KVStarterPackButton>();
    pill.timeRemainingText = &WidgetStyle::Label(time, "Text", "00:00:00", 36);
    pill.timeRemainingText->SetRaycastTarget(false);
    // Added here so that OnEnable finds one and doesn't have to create it.
    root.AddComponent<FrameSkipper>();
}
