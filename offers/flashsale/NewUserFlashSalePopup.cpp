/*
 * Runs the flash sale window, from the template that builds it to the tap, purchase and close that
 * end it. Each showing refills the labels from the handler's purchase model, rewires the buttons
 * and restarts the countdown, which closes the window when no time is left. A buy tap leaves a
 * callback with the handler and starts the purchase; the outcome comes back through
 * OnPurchaseResponse, which either counts the pack in or hides the window behind a failure
 * message. The handler is looked up again at each use and may be absent, so each path has an
 * answer for null.
 */
#include "offers/flashsale/NewUserFlashSalePopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseModel.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/GenericStringExtentions.h"
#include "ui/windows/MXRWindow.h"

using WidgetStyle::Hex;

// The type name and the template path are separate registrations: the first names the component,
// the second ties the path to the builder that adds it to a root.
void NewUserFlashSalePopup::Register() {
    engine::TypeRegistry::Register<NewUserFlashSalePopup>("NewUserFlashSalePopup");
    engine::Templates::Register(kTemplatePath, &NewUserFlashSalePopup::BuildTemplate);
}

// The localised word is joined to the pattern before formatting, so a translation containing
// braces would be read as part of the pattern. With the fallback word the result is "$19.99", a
// line break, then "VALUE".
std::string NewUserFlashSalePopup::ValueLine() {
    return engine::Format("{0}\n" + Localization::Localize("value_upper", "VALUE"),
                          NewUserFlashSaleEventHandler::kValueText);
}

// Here the translation is itself the pattern, so it has to keep {0} for the discount to appear.
// The fallback gives "Get 75% off with this" on its first line.
std::string NewUserFlashSalePopup::DiscountLine() {
    return engine::Format(Localization::Localize("flash_sale_body_ln2", "Get {0}% off with this\nlimited time offer!"),
                          NewUserFlashSaleEventHandler::kDiscountText);
}

// Zero and negative spans both print as an empty span, so an overdue sale never shows negative
// parts. Seconds are dropped: 1 day, 2 hours, 5 minutes and 40 seconds reads "1d 2h 5m", and the
// last minute reads "0d 0h 0m" until the time is up.
std::string NewUserFlashSalePopup::CountdownText(const engine::TimeSpan& left) {
    if (left.TotalSeconds() <= 0) return engine::Format("{0}", GenericStringExtentions::ToString(engine::TimeSpan(), true));
    return engine::Format("{0:0}d {1:0}h {2:0}m", left.Days(), left.Hours(), left.Minutes());
}

MXRWindow* NewUserFlashSalePopup::Window() { return GetComponent<MXRWindow>(); }

// Set up each time the window shows, so its first frame already takes taps.
void NewUserFlashSalePopup::OnEnable() {
    FrameSkipper::OnEnable();
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    // The model is made here only if the handler has none yet. If there is still none, the reward
    // and price labels keep their earlier text, which on a first showing is the template's
    // placeholders.
    if (handler && !handler->currentModel) handler->SetCurrentPurchaseModel();
    const PurchaseModel* model = handler ? handler->currentModel.get() : nullptr;
    if (model) {
        if (coinRewardText) coinRewardText->SetText(model->Credits().ToString("##,##0"));
        if (gemRewardText) gemRewardText->SetText(model->Gems().ToString("##,##0"));
        if (priceText) priceText->SetText(model->LocalPrice());
    }
    if (valueText) valueText->SetText(ValueLine());
    if (discountText) discountText->SetText(DiscountLine());

    // The callbacks below hold this reference and test it before use, because they can be called
    // after the window object is gone.
    engine::Ref<NewUserFlashSalePopup> self(this);
    if (buyButton) {
        // This runs at every showing, so old listeners go first; otherwise a second showing would
        // make one tap start two purchases.
        buyButton->onClick().RemoveAllListeners();
        buyButton->onClick().AddListener([self] {
            if (self) self->BuyButtonPressed();
        });
        // A window shown again after a failure takes the tap again.
        buyButton->SetInteractable(true);
    }
    if (closeButton) {
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseButtonPressed();
        });
    }
    framesToSkip = kFramesBetweenCountdowns;
    frameSkipper = 0;
    counting_ = true;
    updateLogic = [self] {
        if (self) self->UpdateTimeRemaining();
    };
    // Has to follow the countdown setup above: for a sale already over it clears counting_ and
    // updateLogic again, and setting them afterwards would restart a finished countdown.
    ShowTimeLeft();
    // Set for any opening, including one the player asked for, not just for the sale opening by
    // itself.
    if (handler) handler->setDisplayedSaleThisSession(true);
}

// Runs however the window gets hidden. Dropping purchaseResult means an outcome arriving later no
// longer reaches this window, and a pending first-frame close is cancelled so it can't shut the
// next showing.
void NewUserFlashSalePopup::OnDisable() {
    counting_ = false;
    updateLogic = nullptr;
    closeDue_ = false;
    if (NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance()) {
        handler->purchaseResult = nullptr;
        handler->OnMyEventPopupClosed();
    }
    FrameSkipper::OnDisable();
}

void NewUserFlashSalePopup::Update() {
    // The flag is cleared before closing, so the close is asked for once, and the countdown is
    // skipped for that frame.
    if (closeDue_) {
        closeDue_ = false;
        CloseButtonPressed();
        return;
    }
    FrameSkipper::Update();
}

// The text now; a sale already over closes on the first frame, since closing
// inside the activation would cut it short.
void NewUserFlashSalePopup::ShowTimeLeft() {
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    // Without a handler the time left counts as zero, so the window closes itself on the first
    // frame.
    const engine::TimeSpan left = handler ? handler->GetTimeLeft() : engine::TimeSpan();
    if (timeRemainingText) timeRemainingText->SetText(CountdownText(left));
    if (left.TotalSeconds() <= 0) {
        counting_ = false;
        updateLogic = nullptr;
        closeDue_ = true;
    }
}

// Called through updateLogic as the frames pass. At zero it stops counting before it closes, so a
// later call returns at the top instead of closing the window a second time.
void NewUserFlashSalePopup::UpdateTimeRemaining() {
    if (!counting_) return;
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    const engine::TimeSpan left = handler ? handler->GetTimeLeft() : engine::TimeSpan();
    if (timeRemainingText) timeRemainingText->SetText(CountdownText(left));
    if (left.TotalSeconds() > 0) return;
    counting_ = false;
    updateLogic = nullptr;
    CloseButtonPressed();
}

void NewUserFlashSalePopup::BuyButtonPressed() {
    // Blocks a second tap while the purchase is under way. Only OnEnable turns the button on
    // again, so it stays off for the rest of this showing.
    if (buyButton) buyButton->SetInteractable(false);
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    if (!handler) {
        OnPurchaseResponse(false, nullptr);
        return;
    }
    engine::Ref<NewUserFlashSalePopup> self(this);
    // Stored before TryPurchase, so that an outcome reported during that call is not missed.
    handler->purchaseResult = [self](bool success, const PurchaseModel* model) {
        if (self) self->OnPurchaseResponse(success, model);
    };
    handler->TryPurchase();
}

// Takes both outcomes. A failure raises the message first and then hides the window directly, not
// through CloseButtonPressed; a success keeps the window open until the coins have been counted.
void NewUserFlashSalePopup::OnPurchaseResponse(bool success, const PurchaseModel* model) {
    if (!success) {
        OfferMessages::Options options;
        options.showNext = true;
        options.onOk = &NewUserFlashSalePopup::OnFailure;
        OfferMessages::PurchaseFailed(options);
        if (MXRWindow* window = Window()) window->closeWindowCalledBeforeDisable = true;
        gameObject().SetActive(false);
        return;
    }
    Player* player = App::Player();
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    // The purchased model is preferred; the handler's current one stands in when the caller passes
    // none.
    const PurchaseModel* pack = model ? model : (handler ? handler->currentModel.get() : nullptr);
    // Without the coin view there is nothing to wait for.
    if (!player || !pack || !coinAnimator) {
        CloseButtonPressed();
        return;
    }
    engine::Ref<NewUserFlashSalePopup> self(this);
    coinAnimator->gameObject().SetActive(true);
    // Set before Play, so a count that finishes at once still closes the window.
    coinAnimator->OnCompleteCallback = [self] {
        if (self) self->CloseButtonPressed();
    };
    // The balance is taken to include the pack already, so the start is found by subtraction: with
    // 1500 credits after a pack of 1000, the count runs from 500 to 1500.
    coinAnimator->Play(player->credits - pack->Credits(), player->credits, -1, -1, true);
    // The gem count is optional and has no completion callback; the window closes when the coins
    // finish, whatever the gems are doing.
    if (gemAnimator) {
        gemAnimator->gameObject().SetActive(true);
        const engine::Decimal gems(player->gems);
        gemAnimator->Play((gems - pack->Gems()).ToInt(), gems);
    }
}

// Shared by the close button, the countdown and the end of the coin count. The window component
// does the closing when there is one; otherwise the object is just switched off.
void NewUserFlashSalePopup::CloseButtonPressed() {
    if (MXRWindow* window = Window()) {
        window->CloseWindow();
        return;
    }
    gameObject().SetActive(false);
}

// Static because it runs from the message's OK, after this window was hidden. It goes through the
// handler, and does nothing if the sale's handler is gone by then.
void NewUserFlashSalePopup::OnFailure() {
    if (NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance()) handler->TryShowPopup();
}

// ---- the template ----

namespace {

constexpr unsigned kCoinInk = 0xB7780C;
constexpr unsigned kGemInk = 0x7B3FE4;

}  // namespace

// Builds the window's objects once and stores the references the methods above rely on. Amounts,
// price and time are placeholders here, since OnEnable writes the real ones at each showing.
void NewUserFlashSalePopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1320}, {0, -20}, Localization::Localize("limited_time_sale_upper", "LIMITED TIME SALE"), Hex(kRed),
        760, 58);
    // Must sit on the same object as the popup, because Window() looks for it among that object's
    // components.
    root.AddComponent<MXRWindow>();
    auto& popup = root.AddComponent<NewUserFlashSalePopup>();

    popup.discountText = &Caption(card, "DiscountText", DiscountLine(), 46, kInk, {0, -240}, {820, 130});

    // The pack: the coins on the left, the gems on the right.
    Picture(card, "CoinStack", "coin_stack", {-205, -430}, {300, 240});
    Picture(card, "GemPile", "gem_pile", {205, -430}, {300, 240});
    engine::GameObject& coinRow = Box(card, "CoinReward", {-205, -605}, {380, 100});
    engine::GameObject& coinIcon = WidgetStyle::At(coinRow, "CoinIcon", {0, 0.5f}, {50, 0}, {76, 76});
    // The icon is only a picture, so it is kept from catching taps; the same goes for the other
    // decorations below.
    WidgetStyle::ShapeImage(coinIcon, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& coinText = WidgetStyle::At(coinRow, "Amount", {0, 0.5f}, {230, 0}, {290, 100});
    popup.coinRewardText = &WidgetStyle::Label(coinText, "Text", "0", 76, Hex(kCoinInk));
    engine::GameObject& gemRow = Box(card, "GemReward", {205, -605}, {380, 100});
    engine::GameObject& gemIcon = WidgetStyle::At(gemRow, "GemIcon", {0, 0.5f}, {50, 0}, {76, 76});
    WidgetStyle::ShapeImage(gemIcon, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& gemText = WidgetStyle::At(gemRow, "Amount", {0, 0.5f}, {230, 0}, {290, 100});
    popup.gemRewardText = &WidgetStyle::Label(gemText, "Text", "0", 76, Hex(kGemInk));

    // What the pack is worth, the figure crossed out above its word.
    engine::GameObject& value = Box(card, "Value", {0, -765}, {360, 130});
    popup.valueText = &WidgetStyle::Label(value, "Text", ValueLine(), 46, Hex(0x8A8398));
    popup.valueText->SetRaycastTarget(false);
    // Raised 28 units from the middle so that the bar crosses the figure on the upper line, not
    // the word under it.
    engine::GameObject& strike = WidgetStyle::At(value, "Strike", {0.5f, 0.5f}, {0, 28}, {200, 6});
    WidgetStyle::ShapeImage(strike, "shape/white", Hex(kRed)).SetRaycastTarget(false);

    engine::GameObject& clock = Box(card, "Countdown", {0, -905}, {420, 84});
    WidgetStyle::PillImage(clock, Hex(kInk), 84).SetRaycastTarget(false);
    popup.timeRemainingText = &WidgetStyle::Label(clock, "Time", "0d 0h 0m", 44);

    engine::GameObject& buy = Box(card, "BuyButton", {0, -1110}, {520, 150});
    engine::Image& face = WidgetStyle::PillImage(buy, Hex(0x2FB45A), 150);
    popup.buyButton = &WidgetStyle::TintButton(buy, face);
    popup.priceText = &WidgetStyle::Label(buy, "Price", "$0.00", 66);

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The views the pack counts into, above the card.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {-190, -150}, {320, 100});
    auto& coinAnimator = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnimator.anchorOverride = Anchor::none;
    coinAnimator.animParentXfm = &card.transform();
    coins.SetActive(false);
    popup.coinAnimator = &coinAnimator;
    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {190, -150}, {320, 100});
    auto& gemAnimator = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnimator.anchorOverride = Anchor::none;
    // The gem particles set out from the pack's own gem icon.
    gemAnimator.particlesStartPos = &gemIcon.transform();
    gems.SetActive(false);
    popup.gemAnimator = &gemAnimator;
}
