/*
 * Shows the starter offer with a live countdown and takes the player from the buy tap to the coin
 * animation or a failure message. OnEnable fills the texts from KVStarterPackController and gives
 * a FrameSkipper the timer update to run. A tap installs a result callback on the controller and
 * starts the purchase, and OnPurchaseResponse handles both outcomes. The ways out meet in Close,
 * while OnFailure is static so that it can run after the window has gone.
 */
#include "offers/starterpack/KVStarterPackPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/purchases/PurchaseModel.h"
#include "store/screens/KVStoreProxy.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/GenericStringExtentions.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

void KVStarterPackPopup::Register() {
    engine::TypeRegistry::Register<KVStarterPackPopup>("KVStarterPackPopup");
    engine::Templates::Register(kTemplatePath, &KVStarterPackPopup::BuildTemplate);
}

void KVStarterPackPopup::OnEnable() {
    MXRWindow::OnEnable();
    skipper_ = GetComponent<FrameSkipper>();
    // The skipper is looked up first, so enabling the same object again does not add a second one.
    // It is also switched on explicitly, because UpdateTimeRemaining switches it off when time
    // runs out.
    if (!skipper_) skipper_ = &gameObject().AddComponent<FrameSkipper>();
    skipper_->SetEnabled(true);
    engine::Ref<KVStarterPackPopup> self(this);
    skipper_->updateLogic = [self] {
        if (self) self->UpdateTimeRemaining();
    };
    if (button)
        button->OnConnectionClick = [self](bool connected) {
            if (self) self->OnPurchaseClicked(connected);
        };
    // This is the flag that stops TryShowPopup from prompting again. OnFailure opens the window
    // directly, so a retry is not held back by it.
    CPlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
    // Does nothing if the controller already started the countdown on reaching the unlock level in
    // the game scene.
    KVStarterPackController::SetTimeShown();
    // Closing inside the activation would cut it short: the first frame does it.
    closeDue_ = KVStarterPackController::timeRemaining().TotalSeconds() <= 0;

    std::shared_ptr<PurchaseModel> model = KVStarterPackController::GetStarterPack();
    if (text_coins_amount && model)
        text_coins_amount->SetText(engine::Format("{0} {1}", model->Credits().ToString("#,##0"),
                                                  Localization::Localize("coins_upper", "COINS")));
    // The texts are filled only when the model exists; without the starter package the template's
    // placeholder for the coins stays.
    if (text_purchase_price && model) text_purchase_price->SetText(model->LocalPrice());
    if (timeRemaining)
        timeRemaining->SetText(GenericStringExtentions::ToString(KVStarterPackController::timeRemaining(), true));
}

// The flag is cleared before closing, so the close that OnEnable asked for happens once per
// activation.
void KVStarterPackPopup::Update() {
    if (closeDue_) {
        closeDue_ = false;
        Close();
    }
}

void KVStarterPackPopup::UpdateTimeRemaining() {
    const engine::TimeSpan left = KVStarterPackController::timeRemaining();
    if (left.TotalSeconds() > 0) {
        if (timeRemaining) timeRemaining->SetText(GenericStringExtentions::ToString(left, true));
        return;
    }
    // An empty span is written instead of the real remainder, which may already be below zero, so
    // the clock ends on zero.
    if (timeRemaining) timeRemaining->SetText(GenericStringExtentions::ToString(engine::TimeSpan(), true));
    // Switching the skipper off keeps this logic from running, and closing, a second time.
    if (skipper_) skipper_->SetEnabled(false);
    Close();
}

void KVStarterPackPopup::OnPurchaseClicked(bool connected) {
    if (!connected) {
        // The window closes before the message is raised. Its OK then leads to OnFailure, which
        // needs no live popup and opens the offer again if time remains.
        Close();
        OfferMessages::Options options;
        options.onOk = &KVStarterPackPopup::OnFailure;
        OfferMessages::InternetRequired(options);
        return;
    }
    KVStarterPackController* controller = KVStarterPackController::Instance();
    // Blocks a second tap while the first purchase is under way.
    if (button) button->SetInteractable(false);
    if (!controller) {
        OnPurchaseResponse(false, engine::Decimal(0));
        return;
    }
    engine::Ref<KVStarterPackPopup> self(this);
    // Installed before TryMakePurchase, so a result that comes in during that call already finds
    // it. The Ref is tested because the answer may arrive after the popup is gone.
    controller->purchaseResult = [self](bool success, engine::Decimal coins) {
        if (self) self->OnPurchaseResponse(success, coins);
    };
    // A purchase that cannot start is a failure the player hears of.
    if (!controller->TryMakePurchase()) OnPurchaseResponse(false, engine::Decimal(0));
}

void KVStarterPackPopup::OnPurchaseResponse(bool success, const engine::Decimal& coins) {
    if (!success) {
        OfferMessages::Options options;
        options.showNext = true;
        options.onOk = &KVStarterPackPopup::OnFailure;
        OfferMessages::PurchaseFailed(options);
        // A failure can arrive when the window is already inactive, and then there is nothing to
        // close.
        if (gameObject().activeSelf()) Close();
        return;
    }
    madePurchase = true;
    Player* player = App::Player();
    if (player) player->SetRemovedAds(true);
    // Without an animator or a player there is nothing to count, so the window closes at once;
    // otherwise the end of the animation closes it.
    if (!coinAnimator || !player) {
        Close();
        return;
    }
    coinAnimator->gameObject().SetActive(true);
    engine::Ref<KVStarterPackPopup> self(this);
    coinAnimator->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    // The count relies on the balance already including the purchase. With 1500 credits after a
    // 500 coin pack it runs from 1000 to 1500; played before the grant it would start too low and
    // end short.
    coinAnimator->Play(player->credits - coins, player->credits, -1, -1, true);
}

// Only the clock is consulted here; whether the offer may still be bought is tested by
// TryMakePurchase at the next tap.
void KVStarterPackPopup::OnFailure() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (KVStarterPackController::timeRemaining().TotalSeconds() > 0) {
        meta.ShowUGUIMonolith("KVStarterPackPopup", false);
        return;
    }
    if (auto* store = meta.ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(false, {});
}

// Closes at once, without the exit transition.
void KVStarterPackPopup::Close() {
    // Set ahead of the deactivation, so that anything run by the disable already sees it.
    closeWindowCalledBeforeDisable = true;
    gameObject().SetActive(false);
}

// ---- the template ----

void KVStarterPackPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1180}, {0, -20}, Localization::Localize("starter_pack_upper", "STARTER PACK"), Hex(0xF08A1C), 700);
    auto& popup = root.AddComponent<KVStarterPackPopup>();

    popup.text_dollar_value =
        &Caption(card, "DollarValue", Localization::Localize("one_time_offer_upper", "ONE-TIME OFFER"), 40, kRed,
                 {0, -210}, {700, 56});
    Picture(card, "Chest", "chest", {0, -420}, {360, 300});
    popup.text_coins_amount = &Caption(card, "CoinsAmount", "0 COINS", 76, kInk, {0, -640}, {800, 100});

    engine::GameObject& clock = Box(card, "Countdown", {0, -770}, {420, 80});
    WidgetStyle::PillImage(clock, Hex(0x2A1F5C), 80).SetRaycastTarget(false);
    popup.timeRemaining = &WidgetStyle::Label(clock, "Time", "00:00:00", 44);

    // BuyButton hands its price label back through this pointer, so the popup can take it only
    // after the call.
    engine::Text* price = nullptr;
    popup.button = &BuyButton(card, "BuyButton", {0, -990}, {520, 150}, price);
    popup.text_purchase_price = price;

    engine::Button& close = WidgetStyle::PopupCloseButton(card);
    popup.closeButton = &close;
    engine::Ref<KVStarterPackPopup> self(&popup);
    close.onClick().AddListener([self] {
        if (self) self->Close();
    });

    // The coin view the pack's coins count into, above the card.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& animator = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    animator.anchorOverride = Anchor::none;
    animator.animParentXfm = &card.transform();
    // The coin view stays hidden until OnPurchaseResponse activates it, just before playing the
    // animation.
    coins.SetActive(false);
    popup.coinAnimator = &animator;
}
