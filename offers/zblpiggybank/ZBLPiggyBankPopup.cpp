/*
 * Shows the bank's state and carries one purchase attempt from tap to result. OnEnable fills the
 * widgets and connects the buttons; OnClickBuy subscribes to the manager's result event and starts
 * the purchase; OnPurchaseAttemptResult then plays the gem count or shows a message. Each of these
 * paths ends in Close, which drops the subscription before the window goes. BuildTemplate creates
 * the widgets and fills the fields that the other methods test before use.
 */
#include "offers/zblpiggybank/ZBLPiggyBankPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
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
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

// Register and ShowMessage share this name: the message's OK button reopens the window by it, so
// both must use the same string.
constexpr const char* kWindowType = "ZBLPiggyBankPopup";

// Tells whether the bank was opened from the level start, which decides the kind of window used
// for messages and for reopening. Without a manager it answers false.
bool FromLevelStart() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    return bank && bank->purchasePoint == TrackerPurchasePoints::PiggyBank_LevelStartPopUp;
}

}  // namespace

void ZBLPiggyBankPopup::Register() {
    engine::TypeRegistry::Register<ZBLPiggyBankPopup>(kWindowType);
    engine::Templates::Register(kTemplatePath, &ZBLPiggyBankPopup::BuildTemplate);
}

std::string ZBLPiggyBankPopup::DefaultText() {
    return Localization::Localize("piggy_fft_default",
                                  "Complete levels to add gems to your piggy bank. Fill it up to get the best value!");
}

std::string ZBLPiggyBankPopup::FullText() {
    return Localization::Localize("piggy_fft_full", "Your piggy bank is FULL! Crack it open!");
}

// Filled as the window shows, so its first frame already reads right and takes taps.
void ZBLPiggyBankPopup::OnEnable() {
    MXRWindow::OnEnable();
    Refresh();
    // The handlers hold a Ref and test it before use, so a call that arrives after the window is
    // gone does nothing.
    engine::Ref<ZBLPiggyBankPopup> self(this);
    if (closeBtn) {
        // OnEnable can run more than once on the same window, and without this each run would add
        // another Close to the button. The buy handler below is a single assigned function, so
        // assigning it again is enough.
        closeBtn->onClick().RemoveAllListeners();
        closeBtn->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (buyBtn)
        buyBtn->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClickBuy(connected);
        };
}

void ZBLPiggyBankPopup::OnDestroy() {
    // The manager outlives the window, so the subscription is dropped here too, for a window
    // destroyed without passing through Close.
    StopListening();
    MXRWindow::OnDestroy();
}

// Reads everything from the manager anew, and leaves the widgets as they are when there is no
// manager. With 540 gems the text says 75%, the bar fills to 0.75 and the second pig shows.
void ZBLPiggyBankPopup::Refresh() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!bank) return;
    const int percent = bank->GetBankedPercent();
    if (gemAmountTxt) gemAmountTxt->SetText(std::to_string(bank->CurrentTotallyBanked()));
    if (percentTxt) percentTxt->SetText(engine::Format("{0}%", percent));
    // The division must be in floating point, since as integers anything below 100 would give an
    // empty bar.
    if (fillMaskPercentProgressBar) fillMaskPercentProgressBar->SetFillAmount(percent / 100.0f);
    const int icon = ZBLPiggyBankManager::IconIndexFor(percent);
    for (size_t i = 0; i < piggyIcons.size(); ++i)
        if (piggyIcons[i]) piggyIcons[i]->SetActive(static_cast<int>(i) == icon);
    const std::string price = bank->PricePurchaseString();
    if (buyBtnTxt) buyBtnTxt->SetText(price);
    // Without the package in the catalogue there is nothing to sell.
    if (buyBtn) buyBtn->SetInteractable(!price.empty());
    if (description) description->SetText(bank->IsBankFull() ? FullText() : DefaultText());
}

// Runs after the button's connection check. Offline, no purchase is started and no subscription is
// made.
void ZBLPiggyBankPopup::OnClickBuy(bool connected) {
    if (!connected) {
        ShowMessage(true);
        Close();
        return;
    }
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!bank) return;
    // Both buttons are blocked until the result comes, so a second purchase cannot be started from
    // here and the window cannot be closed under the first.
    if (buyBtn) buyBtn->SetInteractable(false);
    if (closeBtn) closeBtn->gameObject().SetActive(false);
    // Drops any earlier subscription first, because resultToken_ holds just one token and an
    // overwritten one could no longer be removed.
    StopListening();
    engine::Ref<ZBLPiggyBankPopup> self(this);
    // Subscribing has to come before TryPurchase, which can report false inside its own call when
    // the package is missing or the start is refused. A later subscription would miss that and
    // leave the window with no way to close.
    resultToken_ = bank->OnPurchaseAttemptResult.Add([self](bool success) {
        if (self) self->OnPurchaseAttemptResult(success);
    });
    bank->TryPurchase();
}

void ZBLPiggyBankPopup::OnPurchaseAttemptResult(bool success) {
    StopListening();
    if (!success) {
        ShowMessage(false);
        Close();
        return;
    }
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    Player* player = App::Player();
    // This method only displays the result, so when something needed for the count is missing the
    // window simply closes.
    if (!gemAnimation || !player || !bank) {
        Close();
        return;
    }
    gemAnimation->gameObject().SetActive(true);
    engine::Ref<ZBLPiggyBankPopup> self(this);
    gemAnimation->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    const engine::Decimal gems(player->gems);
    // Counts up to the player's present total, which is taken to include the bought gems already.
    // With 1500 gems now and 540 bought, the count runs from 960 to 1500.
    gemAnimation->Play((gems - engine::Decimal(bank->CollectedGems)).ToInt(), gems, 0, kCollectDelay);
}

// OK brings the bank back at the head of the queue, the same kind of window as the message.
void ZBLPiggyBankPopup::ShowMessage(bool offline) {
    OfferMessages::Options options;
    // Read now and captured by value, because the purchase point may have changed by the time OK
    // is tapped. The callback does not hold this window, which the callers close right after the
    // message is shown.
    const bool flyout = FromLevelStart();
    options.window = flyout ? OfferMessages::Window::FlyOut : OfferMessages::Window::Main;
    options.onOk = [flyout] {
        if (flyout)
            MetaGameBehavior::Current().ShowUGUIFlyOut(kWindowType, true);
        else
            MetaGameBehavior::Current().ShowUGUIMonolith(kWindowType, true);
    };
    if (offline)
        OfferMessages::InternetRequired(options);
    else
        OfferMessages::PurchaseFailed(options);
}

void ZBLPiggyBankPopup::StopListening() {
    // Token 0 means not subscribed, which makes repeated calls harmless: a result, Close and
    // OnDestroy may each call this in turn.
    if (!resultToken_) return;
    if (ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance()) bank->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

void ZBLPiggyBankPopup::Close() {
    StopListening();
    // The owner's callback is optional and runs before the window itself is closed.
    if (OnPopupClosed) OnPopupClosed();
    CloseWindow();
}

// ---- the template ----

namespace {

// The pig at window size, by how full the bank is.
constexpr const char* kPigArt[] = {"pig_filling", "pig_nearly_full", "pig_full"};
constexpr unsigned kBankPink = 0xE8609A;
constexpr unsigned kBarTrack = 0xE6DFF2;
constexpr unsigned kBarFill = 0x3FC7E8;

}  // namespace

void ZBLPiggyBankPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1180}, {0, -20}, Localization::Localize("piggy_bank_upper", "PIGGY BANK"), Hex(kBankPink), 640);
    // The component is added before the widgets so that each one can be stored in its field as it
    // is built.
    auto& popup = root.AddComponent<ZBLPiggyBankPopup>();

    for (size_t i = 0; i < popup.piggyIcons.size(); ++i) {
        engine::Image& pig = Picture(card, std::string("PiggyIcon") + std::to_string(i), kPigArt[i], {0, -400},
                                     {320, 272});
        // Shows the first pig until Refresh picks the right one. The loop takes one name from
        // kPigArt per icon slot, so the two arrays must keep the same length.
        pig.gameObject().SetActive(i == 0);
        popup.piggyIcons[i] = &pig.gameObject();
    }

    // The banked gems beside a gem.
    engine::GameObject& amount = Box(card, "GemAmount", {0, -620}, {560, 110});
    engine::GameObject& gemIcon = WidgetStyle::At(amount, "GemIcon", {0, 0.5f}, {110, 0}, {90, 90});
    WidgetStyle::ShapeImage(gemIcon, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& gemText = WidgetStyle::At(amount, "Amount", {0, 0.5f}, {340, 0}, {360, 110});
    popup.gemAmountTxt = &WidgetStyle::Label(gemText, "Text", "0", 88, Hex(kInk));

    // The fill bar with the percent over it.
    engine::GameObject& bar = Box(card, "FillBar", {0, -745}, {700, 76});
    WidgetStyle::PillImage(bar, Hex(kBarTrack), 76).SetRaycastTarget(false);
    engine::GameObject& fill = WidgetStyle::Child(bar, "Fill");
    WidgetStyle::Stretch(fill);
    engine::Image& fillImage = WidgetStyle::PillImage(fill, Hex(kBarFill), 76);
    fillImage.SetRaycastTarget(false);
    // The bar is drawn by fill amount and not by resizing, so Refresh only has to set a number
    // from 0 to 1.
    fillImage.SetType(engine::Image::Type::Filled);
    fillImage.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage.SetFillOrigin(0);
    fillImage.SetFillAmount(0);
    popup.fillMaskPercentProgressBar = &fillImage;
    engine::GameObject& percent = WidgetStyle::Child(bar, "Percent");
    WidgetStyle::Stretch(percent);
    popup.percentTxt = &WidgetStyle::Label(percent, "Text", "0%", 46);

    popup.description = &Caption(card, "Description", DefaultText(), 40, kInk, {0, -870}, {760, 140});

    engine::Text* price = nullptr;
    // BuyButton hands its price label back through the last argument, and Refresh later writes the
    // local price into it.
    popup.buyBtn = &BuyButton(card, "BuyButton", {0, -1035}, {520, 150}, price);
    popup.buyBtnTxt = price;

    popup.closeBtn = &WidgetStyle::PopupCloseButton(card);

    // The gem view the bought gems count into, above the card.
    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& animator = gems.AddComponent<GemsCollectAnimationInstantiator>();
    animator.anchorOverride = Anchor::none;
    // The particles start at the gem icon beside the banked amount, so the gems seem to leave the
    // bank.
    animator.particlesStartPos = &gemIcon.transform();
    // Stays hidden until a successful purchase turns it on.
    gems.SetActive(false);
    popup.gemAnimation = &animator;
}
