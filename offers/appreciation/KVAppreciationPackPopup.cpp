/*
 * Shows the sale in two views on one card: first a choice of gift boxes, then the offer with its
 * price and countdown. OnEnable wires the buttons and picks the view from the manager's saved
 * choice; a click on a box plays the reveal and then moves on to the offer. Buying sets the
 * manager's single result callback, which is cleared again on a result, on closing and on
 * destruction. A failure shows a message and closes the window, while a success plays the coin
 * animation, whose end closes it. BuildTemplate creates the widgets these methods fill.
 */
#include "offers/appreciation/KVAppreciationPackPopup.h"

#include <cmath>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/RandomSet.h"
#include "core/util/TimerText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "engine/text/TextTypes.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "store/purchases/PurchaseModel.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

constexpr unsigned kBanner = 0x2E9E6A;

std::string Title() { return Localization::Localize("appreciation_pack_upper", "THANK YOU!"); }

// OK on either message brings the sale back, at the head of the queue.
void Reopen() { MetaGameBehavior::Current().ShowUGUIMonolith(KVAppreciationPackManager::kPopupWindow, true); }

}  // namespace

void KVAppreciationPackPopup::Register() {
    engine::TypeRegistry::Register<KVAppreciationPackPopup>("KVAppreciationPackPopup");
    engine::TypeRegistry::Register<AppreciationGift>("AppreciationGift");
    engine::Templates::Register(kTemplatePath, &KVAppreciationPackPopup::BuildTemplate);
}

// The struck-through comparison price: the sale price raised to a whole dollar, times the
// multiplier, less one cent. With a multiplier of 3, a price of 4.99 becomes 5, then 15, then
// 14.99. It is built from sale_price with a dollar sign, while the buy button shows the store's
// local price.
std::string KVAppreciationPackPopup::ValueText(float salePrice) {
    // Rounded on cents first, so a price held as a float does not round up past its dollar.
    const double whole = std::ceil(std::round(static_cast<double>(salePrice) * 100.0) / 100.0);
    const engine::Decimal value = engine::Decimal(static_cast<long long>(whole) * multiplierValue) -
                                  engine::Decimal::Parse("0.01", engine::NumberStyles::Number,
                                                         engine::Culture::Invariant());
    return engine::Format("${0}", value.ToString(GameEcon::numberFormatDecimal));
}

void KVAppreciationPackPopup::OnEnable() {
    MXRWindow::OnEnable();
    // The handlers below hold this Ref and test it, because a click, a store answer or an
    // animation can end after the window is gone.
    engine::Ref<KVAppreciationPackPopup> self(this);
    for (const engine::Ref<AppreciationGift>& gift : rewardButtonsArray) {
        if (!gift || !gift->giftButton) continue;
        engine::Ref<AppreciationGift> box = gift;
        // Enabling can happen more than once for the same object; without the removal each click
        // would be handled several times.
        gift->giftButton->onClick().RemoveAllListeners();
        gift->giftButton->onClick().AddListener([self, box] {
            if (self && box) self->OnRewardButtonClick(*box);
        });
    }
    if (CloseBtn) {
        CloseBtn->onClick().RemoveAllListeners();
        CloseBtn->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (BuyBtn)
        BuyBtn->OnConnectionClick = [self](bool connected) {
            if (self) self->OnBuyClicked(connected);
        };
    if (coinsAnimControl) {
        // The coin view stays hidden until a purchase succeeds. Its completion is what closes the
        // window on that path.
        coinsAnimControl->gameObject().SetActive(false);
        coinsAnimControl->OnCompleteCallback = [self] {
            if (self) self->Close();
        };
    }
    // The saved pick sends a window reopened during the same sale, for instance after a failed
    // purchase, straight to the offer. Without a manager the gift view is shown.
    KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance();
    if (manager && manager->HasPickedRewardThisSale())
        SetupPurchasePopup();
    else
        ShowGiftView();
}

void KVAppreciationPackPopup::OnDestroy() {
    // Clears the manager's callback and kills the reveal while this object still exists, so
    // neither is left pointing at a destroyed window.
    StopListening();
    reveal_.Kill();
    MXRWindow::OnDestroy();
}

void KVAppreciationPackPopup::ShowGiftView() {
    // Puts the boxes back to their unopened state: clickable, closed art, values transparent.
    if (giftGroup) giftGroup->SetActive(true);
    if (purchaseGroup) purchaseGroup->SetActive(false);
    for (const engine::Ref<AppreciationGift>& gift : rewardButtonsArray) {
        if (!gift) continue;
        if (gift->giftButton) gift->giftButton->SetInteractable(true);
        if (gift->giftImage) gift->giftImage->SetSprite(kClosedBoxArt);
        if (gift->valueCanvas) gift->valueCanvas->SetAlpha(0);
    }
}

// Locks the boxes, writes the values on their still invisible labels, then reveals them step by
// step before switching to the offer.
void KVAppreciationPackPopup::OnRewardButtonClick(AppreciationGift& clicked) {
    CurrencySounds::PlayGameSpecific(kSelectSound);
    // Recorded before the animation, so closing the window during the reveal still counts as a
    // pick.
    if (KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance()) manager->OnPlayerSelectedReward();

    // The other boxes' values, drawn without repetition.
    RandomSet draw;
    // Without replacement an index comes up once per pick, so the other boxes do not repeat an
    // entry of the list. The range includes both ends, hence the size less one.
    draw.replacement = false;
    draw.addIntRange(0, static_cast<int>(multiplierValuesNotChosen.size()) - 1);
    std::vector<engine::Ref<AppreciationGift>> others;
    for (const engine::Ref<AppreciationGift>& gift : rewardButtonsArray) {
        if (!gift) continue;
        // Applies to the picked box as well, so a second click cannot start another reveal.
        if (gift->giftButton) gift->giftButton->SetInteractable(false);
        if (gift.get() == &clicked) {
            // The picked box gets the same fixed value whichever one it was; the draw only fills
            // the others. The offer view shows this value again.
            if (gift->valueText) gift->valueText->SetText(multiplierValueDisplay);
            continue;
        }
        const int index = draw.roll();
        // An index outside the list leaves the label as it was, but the box still joins the ones
        // revealed later.
        if (gift->valueText && index >= 0 && index < static_cast<int>(multiplierValuesNotChosen.size()))
            gift->valueText->SetText(multiplierValuesNotChosen[index]);
        others.push_back(gift);
    }

    engine::Transform& box = clicked.transform();
    engine::tween::ShakeScale(box, 1, 0.1f, 10, 90, true);
    engine::tween::ShakeRotation(box, 1, 10, 10, 90, true);
    engine::Ref<KVAppreciationPackPopup> self(this);
    engine::Ref<AppreciationGift> picked(&clicked);
    // Stops an earlier reveal before its handle is replaced, since its callbacks would otherwise
    // go on running next to the new ones.
    reveal_.Kill();
    reveal_ = engine::Sequence::Create();
    reveal_.SetTarget(this);
    // The steps run one after the other: 0.1 seconds of wait, the box opens, its value fades in
    // over 0.5, another 0.1, the other values appear, then 2 seconds to read them. The offer
    // follows about 2.7 seconds after the click.
    reveal_.AppendInterval(0.1f);
    reveal_.AppendCallback([self, picked] {
        if (!self || !picked) return;
        CurrencySounds::PlayGameSpecific(kOpenSound);
        if (picked->giftImage) picked->giftImage->SetSprite(self->openBoxSp);
    });
    if (clicked.valueCanvas) reveal_.Append(engine::tween::Fade(*clicked.valueCanvas, 1, 0.5f));
    reveal_.AppendInterval(0.1f);
    // The list is captured by value because the local one is gone when this runs. Half alpha keeps
    // the other values fainter than the picked one.
    reveal_.AppendCallback([others] {
        for (const engine::Ref<AppreciationGift>& gift : others)
            if (gift && gift->valueCanvas) gift->valueCanvas->SetAlpha(0.5f);
    });
    reveal_.AppendInterval(2);
    reveal_.AppendCallback([self] {
        if (self) self->SetupPurchasePopup();
    });
}

// Fills and shows the offer, either directly from OnEnable or at the end of the reveal. Without a
// model the amount and price labels keep their template text and buying stays disabled.
void KVAppreciationPackPopup::SetupPurchasePopup() {
    if (giftGroup) giftGroup->SetActive(false);
    if (purchaseGroup) purchaseGroup->SetActive(true);
    KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance();
    PurchaseModel* model = manager ? manager->GetPurchaseModel() : nullptr;
    const GameEcon* econ = App::getGameEcon();
    if (model) {
        if (descriptionTxt) descriptionTxt->SetText(model->Credits().ToString(econ ? econ->numberFormatInt : "#,##0"));
        if (buyBtnTxt) buyBtnTxt->SetText(model->LocalPrice());
        if (valueTxt) valueTxt->SetText(ValueText(model->sale_price));
    }
    if (multiplierTxt)
        multiplierTxt->SetText(
            engine::Format(Localization::Localize("x_pct_more_exc", "{0} MORE!"), multiplierValueDisplay));
    if (limitedTimeText)
        limitedTimeText->SetText(engine::Format("{0}:", Localization::Localize("limited_time_upper", "LIMITED TIME")));
    // A missing manager counts as no time left, which also disables the buy button.
    const int seconds = manager ? manager->GetSecondsRemainingOnTimer() : 0;
    if (BuyBtn) BuyBtn->SetInteractable(model && seconds > 0);
    if (timer) {
        engine::Ref<KVAppreciationPackPopup> self(this);
        // Stopped before it is set up again, so a countdown already under way does not run on with
        // the old time. The completion handler is in place before Run for the same reason of
        // order: a very short countdown must still find it.
        timer->Stop();
        timer->countUp = false;
        timer->SetTime(seconds);
        // Out of time the sale no longer sells; the window stays for the player to close.
        timer->onCountDownComplete = [self] {
            if (self && self->BuyBtn) self->BuyBtn->SetInteractable(false);
        };
        timer->Run();
    }
}

void KVAppreciationPackPopup::OnBuyClicked(bool connected) {
    KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance();
    // Without a connection no purchase is started. The message's OK brings the popup back, and
    // since the pick is saved it opens on the offer.
    if (!connected || !manager) {
        OfferMessages::Options options;
        options.onOk = &Reopen;
        OfferMessages::InternetRequired(options);
        Close();
        return;
    }
    engine::Ref<KVAppreciationPackPopup> self(this);
    // Set before TryPurchase, so a result the store reports during that call is not lost.
    manager->OnPurchaseAttemptResult = [self](bool result) {
        if (self) self->OnPurchaseAttemptResult(result);
    };
    // Marks the attempt as unanswered. If the store reports a failure during TryPurchase, the
    // handler clears this flag, and the false returned afterwards does not count as a second
    // failure.
    listening_ = true;
    // Prevents a second purchase while the first is pending; a failure closes the window, so the
    // button needs no enabling there.
    if (BuyBtn) BuyBtn->SetInteractable(false);
    // A start the store refused reports nothing later: it is this attempt's failure.
    if (!manager->TryPurchase() && listening_) OnPurchaseAttemptResult(false);
}

void KVAppreciationPackPopup::OnPurchaseAttemptResult(bool result) {
    // Comes first on both paths, so one attempt is answered only once.
    StopListening();
    if (!result) {
        OfferMessages::Options options;
        options.showNext = true;
        options.onOk = &Reopen;
        OfferMessages::PurchaseFailed(options);
        Close();
        return;
    }
    // The sale is over, so the countdown has nothing left to do. The close button is disabled to
    // let the coins finish counting; from here the animation closes the window.
    if (timer) timer->Stop();
    if (CloseBtn) CloseBtn->SetInteractable(false);
    KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance();
    PurchaseModel* model = manager ? manager->GetPurchaseModel() : nullptr;
    Player* player = App::Player();
    // If one of these is missing the animation cannot run, and its callback would never close the
    // window.
    if (!coinsAnimControl || !player || !model) {
        Close();
        return;
    }
    coinsAnimControl->gameObject().SetActive(true);
    // Treats the bought coins as already in the balance, so the count starts below it: with 1500
    // credits after buying 1000, it runs from 500 to 1500.
    coinsAnimControl->Play(player->credits - model->Credits(), player->credits, -1, 1.5f, true);
}

void KVAppreciationPackPopup::StopListening() {
    // Only a popup that set the callback clears it, so one that never tried to buy leaves the
    // manager's handler alone. It also makes repeated calls harmless.
    if (!listening_) return;
    listening_ = false;
    if (KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance())
        manager->OnPurchaseAttemptResult = nullptr;
}

// Closing during a pending purchase only drops the popup's interest in the result; the manager
// still records a completed purchase through its own listener.
void KVAppreciationPackPopup::Close() {
    StopListening();
    if (timer) timer->Stop();
    CloseWindow();
}

// ---- the template ----

namespace {

// Builds one box: a clickable picture and a value label that starts empty and transparent. The
// returned component belongs to the new object, and the caller only keeps a reference to it.
AppreciationGift& GiftBox(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
    using namespace OfferCard;
    engine::GameObject& go = Box(parent, name, at, {300, 330});
    auto& gift = go.AddComponent<AppreciationGift>();
    engine::GameObject& face = WidgetStyle::At(go, "Box", {0.5f, 1}, {0, -120}, {240, 240});
    engine::Image& picture =
        WidgetStyle::ShapeImage(face, KVAppreciationPackPopup::kClosedBoxArt, engine::Color::white());
    picture.SetPreserveAspect(true);
    gift.giftImage = &picture;
    gift.giftButton = &WidgetStyle::TintButton(face, picture);
    engine::GameObject& label = WidgetStyle::At(go, "Value", {0.5f, 0}, {0, 40}, {220, 76});
    // The pill and the text ignore raycasts, so the label does not take clicks meant for the box.
    WidgetStyle::PillImage(label, Hex(kInk), 76).SetRaycastTarget(false);
    gift.valueText = &WidgetStyle::Label(label, "Text", "", 48, Hex(0xFFD54A));
    gift.valueText->SetRaycastTarget(false);
    gift.valueCanvas = &label.AddComponent<engine::CanvasGroup>();
    gift.valueCanvas->SetAlpha(0);
    return gift;
}

}  // namespace

void KVAppreciationPackPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(root, {900, 1180}, {0, -20}, Title(), Hex(kBanner), 640);
    auto& popup = root.AddComponent<KVAppreciationPackPopup>();

    // ---- the gift view ----
    engine::GameObject& gifts = WidgetStyle::Child(card, "GiftGroup");
    WidgetStyle::Stretch(gifts);
    Caption(gifts, "Thanks", Localization::Localize("appreciation_thanks", "Thanks for playing with us!"), 40,
            kInk, {0, -200}, {780, 56});
    Caption(gifts, "Pick", Localization::Localize("pick_a_gift_upper", "PICK A GIFT!"), 56, kRed, {0, -270},
            {780, 70});
    // Centres are 400 apart across and 350 down; with boxes of 300 by 330 that leaves gaps of 100
    // and 20. The loop's count must match the number of spots.
    const engine::Vector2 spots[] = {{-200, -500}, {200, -500}, {-200, -850}, {200, -850}};
    for (int i = 0; i < 4; ++i)
        popup.rewardButtonsArray.push_back(&GiftBox(gifts, "Gift" + std::to_string(i + 1), spots[i]));
    Caption(gifts, "Hint", Localization::Localize("appreciation_hint", "Each gift multiplies your coins."), 36,
            0x6B6480, {0, -1080}, {780, 50});
    popup.giftGroup = &gifts;

    // ---- the purchase view ----
    engine::GameObject& sale = WidgetStyle::Child(card, "PurchaseGroup");
    WidgetStyle::Stretch(sale);
    popup.multiplierTxt = &Caption(sale, "Multiplier", "3X MORE!", 56, kRed, {0, -220}, {760, 70});
    Picture(sale, "CoinStack", "coin_stack", {0, -420}, {300, 240});
    engine::GameObject& amount = Box(sale, "Coins", {0, -620}, {640, 110});
    engine::GameObject& coinIcon = WidgetStyle::At(amount, "CoinIcon", {0, 0.5f}, {80, 0}, {90, 90});
    WidgetStyle::ShapeImage(coinIcon, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& coinText = WidgetStyle::At(amount, "Amount", {0, 0.5f}, {370, 0}, {460, 110});
    popup.descriptionTxt = &WidgetStyle::Label(coinText, "Text", "0", 88, Hex(kInk));
    popup.valueTxt = &StruckValue(sale, "Value", 54, {0, -740}, {300, 70});

    engine::GameObject& clock = Box(sale, "Countdown", {0, -840}, {620, 80});
    WidgetStyle::PillImage(clock, Hex(kInk), 80).SetRaycastTarget(false);
    engine::GameObject& limited = WidgetStyle::At(clock, "Limited", {0, 0.5f}, {200, 0}, {340, 80});
    popup.limitedTimeText = &WidgetStyle::Label(limited, "Text", "LIMITED TIME:", 40);
    engine::GameObject& time = WidgetStyle::At(clock, "Time", {1, 0.5f}, {-150, 0}, {260, 80});
    engine::Text& timeLabel = WidgetStyle::Label(time, "Text", "59m 59s", 40, Hex(0xFFD54A));
    popup.timer = &timeLabel.gameObject().AddComponent<TimerText>();

    // BuyButton returns the button and hands back its price label through this pointer, so it is
    // read only after that call.
    engine::Text* price = nullptr;
    popup.BuyBtn = &BuyButton(sale, "BuyButton", {0, -1010}, {520, 150}, price);
    popup.buyBtnTxt = price;
    // The offer starts inactive, leaving the gift view as the one shown first.
    sale.SetActive(false);
    popup.purchaseGroup = &sale;

    popup.CloseBtn = &WidgetStyle::PopupCloseButton(card);

    // The coin view the bought coins count into, above the card.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& animator = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    animator.anchorOverride = Anchor::none;
    animator.animParentXfm = &card.transform();
    coins.SetActive(false);
    popup.coinsAnimControl = &animator;
}
