/*
 * Shows the starter pack with a running countdown, sells it and plays the reward. OnEnable takes
 * the package from the controller, subscribes to purchase results and gives the frame skipper its
 * timer callback. The buy button goes through OfferMessages, and the controller's event brings the
 * result back: a failure frees the buttons, while a success records the purchase and starts the
 * coin and gem counts. The end of the gem count closes the window. Without a package, OnEnable
 * only sets closeDue_, and Update does the closing.
 */
#include "offers/lowprice/LowPricePointStarterPackPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/MXRWindow.h"

using WidgetStyle::Hex;

namespace {

std::string Amount(const engine::Decimal& value) { return value.ToString("#,##0"); }

}  // namespace

void LowPricePointStarterPackPopup::Register() {
    engine::TypeRegistry::Register<LowPricePointStarterPackPopup>("LowPricePointStarterPackPopup");
    engine::Templates::Register(kTemplatePath, &LowPricePointStarterPackPopup::BuildTemplate);
}

// Set up as the window shows, so its first frame already takes taps.
void LowPricePointStarterPackPopup::OnEnable() {
    // Removes a handler left from an earlier activation, which would otherwise answer the same
    // result a second time.
    StopListening();
    LowPricePointStarterPackController* controller = LowPricePointStarterPackController::Instance();
    // Starts the timer if it is due, so the countdown has an end time even when the window wasn't
    // opened through TryShowPopup.
    if (controller) controller->SetTimePrefs();
    const PurchaseModel* model = controller ? controller->StarterPackPackage() : nullptr;
    if (!model) {
        engine::Log::Info("Low Price Point Starter Package not found, closing popup");
        // Closing inside the activation would cut it short: the first frame does it.
        closeDue_ = true;
        return;
    }
    package = *model;
    // The callbacks hold this reference and test it first, so they do nothing once the popup is
    // gone.
    engine::Ref<LowPricePointStarterPackPopup> self(this);
    // The base class polls this as frames pass, at the spacing BuildTemplate sets in framesToSkip.
    updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
    // The controller can't be null here: without one the model is null too, and the method has
    // already returned.
    resultToken_ = controller->OnPurchaseAttemptResult.Add([self](bool result) {
        if (self) self->OnPurchaseAttemptResult(result);
    });
    // The number goes in through {0}, so a translation can place it where it likes; a multiplier
    // of 5 gives "5X VALUE!" in the fallback text.
    if (valueText)
        valueText->SetText(engine::Format(Localization::Localize("#x_value_esc", "{0}X VALUE!"), valueMultiplier));
    if (coinText) coinText->SetText(Amount(package.Credits()));
    if (gemText) gemText->SetText(Amount(package.Gems()));
    // The comparison price is that of the 9.99 special package. If the store has none, the label
    // keeps the text it had.
    if (trueValueText)
        if (const PurchaseModel* value = controller->ValuePackModel()) trueValueText->SetText(value->LocalPrice());
    if (buttonText) buttonText->SetText(package.LocalPrice());
    if (purchaseButton)
        purchaseButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnPurchaseButtonClicked(connected);
        };
    if (closeButton) {
        // Without this, each activation would add one more close listener.
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    // Fills the countdown at once; the template's "Expires in 00:00:00" would otherwise show until
    // the first poll.
    UpdateTimer();
}

void LowPricePointStarterPackPopup::Update() {
    if (closeDue_) {
        closeDue_ = false;
        Close();
        // Skips the base update, so no countdown poll follows the close.
        return;
    }
    FrameSkipper::Update();
}

void LowPricePointStarterPackPopup::OnDestroy() { StopListening(); }

void LowPricePointStarterPackPopup::UpdateTimer() {
    if (!timeRemainingText) return;
    if (LowPricePointStarterPackController* controller = LowPricePointStarterPackController::Instance())
        timeRemainingText->SetText(controller->ExpiresText());
}

void LowPricePointStarterPackPopup::SetButtonsInteractable(bool on) {
    if (closeButton) closeButton->SetInteractable(on);
    if (purchaseButton) purchaseButton->SetInteractable(on);
}

void LowPricePointStarterPackPopup::OnPurchaseButtonClicked(bool connected) {
    engine::Ref<LowPricePointStarterPackPopup> self(this);
    // The purchase point is read from the controller only when the callback runs, and is left
    // alone if the controller is gone by then.
    OfferMessages::BuyWhenConnected(
        connected, package, OfferMessages::FlyoutAtHead(),
        [] {
            if (LowPricePointStarterPackController* controller = LowPricePointStarterPackController::Instance())
                PurchaseProxy::SetCurrentPurchasePoint(controller->purchasePoints);
        },
        [self](bool on) {
            if (self) self->SetButtonsInteractable(on);
        });
}

void LowPricePointStarterPackPopup::OnPurchaseAttemptResult(bool result) {
    if (!result) {
        OfferMessages::PurchaseFailed(OfferMessages::FlyoutAtHead());
        // Both buttons come back on, so the player can retry or leave.
        SetButtonsInteractable(true);
        return;
    }
    // Written before the player check, so IsActive turns the offer off even when there is no
    // balance to animate.
    engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
    Player* player = App::Player();
    if (!player) return;
    if (coinAnimator) {
        coinAnimator->gameObject().SetActive(true);
        // The balance is taken to include the pack: with 5,000 credits after a pack of 2,000, the
        // count runs from 3,000 to 5,000.
        coinAnimator->Play(player->credits - package.Credits(), player->credits, -1, kCountDelay, true);
    }
    // Called straight after the coin count is started, and also when there is no coin view,
    // because the gem count is what closes the popup.
    PlayGems();
}

// Without the gem view the popup stays open.
void LowPricePointStarterPackPopup::PlayGems() {
    Player* player = App::Player();
    if (!gemAnimator || !player) return;
    gemAnimator->gameObject().SetActive(true);
    engine::Ref<LowPricePointStarterPackPopup> self(this);
    // In place before Play, so a count that ends immediately isn't missed.
    gemAnimator->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    const engine::Decimal gems(player->gems);
    // Works back from the new balance as the coins do: 120 gems after a pack of 100 count from 20
    // to 120.
    gemAnimator->Play((gems - package.Gems()).ToInt(), gems, 0, kCountDelay);
}

void LowPricePointStarterPackPopup::StopListening() {
    // 0 stands for no registration, which makes the call from OnDestroy after Close harmless.
    if (!resultToken_) return;
    if (LowPricePointStarterPackController* controller = LowPricePointStarterPackController::Instance())
        controller->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

void LowPricePointStarterPackPopup::Close() {
    StopListening();
    // This class is a frame skipper and not a window itself, so it closes through the static call,
    // passing the root that carries the MXRWindow component.
    MXRWindow::CloseWindow(&gameObject());
}

// ---- the template ----

void LowPricePointStarterPackPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    root.AddComponent<MXRWindow>();
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1240}, {0, -20}, Localization::Localize("starter_deal_upper", "STARTER DEAL"), Hex(0x2E8BD8), 680);
    auto& popup = root.AddComponent<LowPricePointStarterPackPopup>();
    // At 60 frames a second this refreshes the countdown about twice a second, often enough for a
    // display in whole seconds.
    popup.framesToSkip = 30;

    engine::GameObject& clock = Box(card, "Countdown", {0, -220}, {520, 70});
    WidgetStyle::PillImage(clock, Hex(kInk), 70).SetRaycastTarget(false);
    popup.timeRemainingText = &WidgetStyle::Label(clock, "Time", "Expires in 00:00:00", 36);

    engine::Image& ribbon = Picture(card, "ValueRibbon", "value_ribbon", {0, -320}, {420, 84});
    ribbon.SetPreserveAspect(false);
    popup.valueText = &WidgetStyle::Label(ribbon.gameObject(), "Text", "5X VALUE!", 44);

    // Coins and gems side by side, each over its amount.
    Picture(card, "CoinStack", "coin_stack", {-200, -520}, {300, 240});
    popup.coinText = &Caption(card, "CoinAmount", "0", 72, kInk, {-200, -690}, {360, 90});
    Picture(card, "GemPile", "gem_pile", {200, -520}, {300, 240});
    popup.gemText = &Caption(card, "GemAmount", "0", 72, kInk, {200, -690}, {360, 90});

    popup.trueValueText = &StruckValue(card, "TrueValue", 54, {0, -820}, {300, 70});

    // Filled by BuyButton through its last argument, then kept so that OnEnable can write the
    // local price.
    engine::Text* price = nullptr;
    popup.purchaseButton = &BuyButton(card, "BuyButton", {0, -1040}, {520, 150}, price);
    popup.buttonText = price;
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The coin and gem views the pack counts into, above the card.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {-180, -150}, {320, 100});
    auto& coinAnimator = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnimator.anchorOverride = Anchor::none;
    coinAnimator.animParentXfm = &card.transform();
    coins.SetActive(false);
    popup.coinAnimator = &coinAnimator;
    // Mirrors the coin view: the two sit 360 apart and are 320 wide, which leaves a gap of 40
    // between them.
    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {180, -150}, {320, 100});
    auto& gemAnimator = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnimator.anchorOverride = Anchor::none;
    gemAnimator.particlesStartPos = &card.transform();
    // Like the coin view, hidden until a successful purchase switches it on.
    gems.SetActive(false);
    popup.gemAnimator = &gemAnimator;
}
