/*
 * Draws one row of the ladder and builds the two templates that rows are made from. BuildTemplate
 * creates the widgets once and stores them in the item's references; UpdateUI then fills them from
 * an offer and leaves the row locked, live, or opening with the unlock animation. Taps run the
 * callback UpdateUI stored last, so the listeners set in the template need no rewiring on a
 * refresh. The unlock sequence is stopped by each refresh and when the row is destroyed.
 */
#include "offers/freebies/ZBLFreebiesItem.h"

#include <tuple>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

void ZBLFreebiesItem::Register() {
    engine::TypeRegistry::Register<ZBLFreebiesItem>("ZBLFreebiesItem");
    engine::Templates::Register(kFreeTemplate, [](engine::GameObject& root) { BuildTemplate(root, false); });
    engine::Templates::Register(kPaidTemplate, [](engine::GameObject& root) { BuildTemplate(root, true); });
}

void ZBLFreebiesItem::OnDestroy() { unlock_.Kill(); }

// Can run again on the same row, after each claim for example, so it sets every state an earlier
// call may have changed. The number shown counts from 1: the popup passes its index plus one. The
// offer is read only during the call, while the callback is kept for later taps.
void ZBLFreebiesItem::UpdateUI(const ZBLFreebiesData& data, int offerIndex, bool unlocked,
                               std::function<void(bool)> onClick, bool unlockAnimation) {
    onClick_ = std::move(onClick);
    if (titleTxt)
        titleTxt->SetText(engine::Format(Localization::Localize("offer_#_upper", "OFFER {0}"), offerIndex));
    if (discountTxt)
        discountTxt->SetText(engine::Format(Localization::Localize("x%_off_upper", "{0}% OFF"), data.Discount));
    if (rewardIcon && !data.Icon.empty()) rewardIcon->SetSprite(data.Icon);

    // 500 coins with 20 gems use the two-line block; 500 coins alone, or 20 gems alone, use the
    // single amount. Both blocks sit at the same spot in the template, so just one may be active.
    const bool both = data.CoinAmount > 0 && data.GemAmount > 0;
    if (multipleRewardAmountRoot) multipleRewardAmountRoot->SetActive(both);
    if (singltRewardAmountTxt) singltRewardAmountTxt->gameObject().SetActive(!both);
    if (both) {
        if (multipleCoinRewardAmountTxt)
            multipleCoinRewardAmountTxt->SetText(engine::Decimal(data.CoinAmount).ToString("#,##0"));
        if (multipleGemRewardAmountTxt)
            multipleGemRewardAmountTxt->SetText(engine::Decimal(data.GemAmount).ToString("#,##0"));
    } else if (singltRewardAmountTxt) {
        const int amount = data.CoinAmount > 0 ? data.CoinAmount : data.GemAmount;
        singltRewardAmountTxt->SetText(engine::Decimal(amount).ToString("#,##0"));
    }

    // A free offer has an empty PackageID and so no price, which gives the FREE label. The regular
    // price is looked up only when there is a price to set against it, so a free row shows no
    // struck one.
    const std::optional<std::string> price = ZBLFreebiesManager::LocalPriceOf(data.PackageID);
    const std::optional<std::string> previous = price ? ZBLFreebiesManager::LocalPriceOf(data.CreditPackageID)
                                                      : std::nullopt;
    if (priceTxt) priceTxt->SetText(price ? *price : Localization::Localize("free_upper", "FREE"));
    if (previousPriceTxt) previousPriceTxt->SetActive(previous.has_value());
    if (previousPriceLabel && previous) previousPriceLabel->SetText(*previous);

    // A sequence still running would later enable the button or hide the lock over whatever this
    // refresh sets, so it ends before the new state is applied.
    unlock_.Kill();
    if (!unlocked) {
        if (locker) {
            locker->SetActive(true);
            // A stopped unlock can leave the lock turned, scaled or faded; these lines put it back
            // to its resting look.
            locker->transform().SetLocalScale(engine::Vector3(1, 1, 1));
            locker->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 0));
            if (auto* fade = locker->GetComponent<engine::CanvasGroup>()) fade->SetAlpha(1);
        }
        if (particleGo) particleGo->SetActive(false);
        SetInteractable(false);
        return;
    }
    // The animation plays only on a row whose lock is still showing, so a row opened earlier is
    // not unlocked twice. The button stays off here, and the sequence turns it on.
    if (unlockAnimation && locker && locker->activeSelf()) {
        SetInteractable(false);
        Unlock();
        return;
    }
    if (locker) locker->SetActive(false);
    SetInteractable(true);
    if (particleGo) particleGo->SetActive(true);
}

// Shake, shrink, pause, then grow while fading: the row takes taps as the last step starts.
void ZBLFreebiesItem::Unlock() {
    engine::Transform& lock = locker->transform();
    engine::Ref<ZBLFreebiesItem> self(this);
    unlock_ = engine::Sequence::Create();
    unlock_.SetTarget(this);
    unlock_.Append(engine::tween::ShakeRotation(lock, 0.8f, 13, 10, 90, true));
    unlock_.Append(engine::tween::Scale(lock, 0.8f, 0.25f));
    unlock_.AppendInterval(0.2f);
    // On the sequence's own time the shake takes 0.8 s, the shrink 0.25 s and the pause 0.2 s, so
    // this runs at 1.25 s and the lock is gone at 1.55 s.
    unlock_.AppendCallback([self] {
        if (!self) return;
        self->SetInteractable(true);
        if (self->particleGo) self->particleGo->SetActive(true);
    });
    unlock_.Append(engine::tween::Scale(lock, 3, 0.3f).SetEase(engine::Ease::OutCubic));
    // Join ties the fade to the tween appended just before it, so it has to follow the grow step
    // directly. A lock without a CanvasGroup just grows and is then hidden.
    if (auto* fade = locker->GetComponent<engine::CanvasGroup>()) unlock_.Join(engine::tween::Fade(*fade, 0, 0.3f));
    // Hiding the lock also marks the row as open: UpdateUI tests activeSelf before it plays the
    // animation.
    unlock_.AppendCallback([self] {
        if (self && self->locker) self->locker->SetActive(false);
    });
    unlock_.SetEase(engine::Ease::InOutSine);
}

bool ZBLFreebiesItem::Interactable() const { return purchaseBtn && purchaseBtn->interactable(); }

void ZBLFreebiesItem::SetInteractable(bool on) {
    if (purchaseBtn) purchaseBtn->SetInteractable(on);
}

// Heights alone are compared, not the scroll position: the template's 140-high sparkle needs a
// viewport taller than 140.3. A row that cannot be tapped returns early and keeps its sparkle as
// it was.
void ZBLFreebiesItem::CheckOfftheScrollerRect(const engine::RectTransform& scroller) {
    if (!particleGo || !Interactable()) return;
    const auto* sparkle = particleGo->GetComponent<engine::RectTransform>();
    const float sparkleHeight = sparkle ? sparkle->rect().height : 0;
    particleGo->SetActive(scroller.rect().height > sparkleHeight + 0.3f);
}

// ---- the templates ----

namespace {

constexpr unsigned kRow = 0xE9E3FA;
constexpr unsigned kGold = 0xFFC93C;

}  // namespace

void ZBLFreebiesItem::BuildTemplate(engine::GameObject& root, bool networked) {
    using namespace OfferCard;
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = &root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({860, 220});
    auto& element = root.AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(220);
    element.SetPreferredWidth(860);
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/32", Hex(kRow)).SetRaycastTarget(false);
    auto& item = root.AddComponent<ZBLFreebiesItem>();

    engine::GameObject& title = WidgetStyle::At(root, "Title", {0, 0.5f}, {140, 40}, {240, 60});
    item.titleTxt = &WidgetStyle::Label(title, "Text", "OFFER 1", 44, Hex(kInk));
    engine::GameObject& discount = WidgetStyle::At(root, "Discount", {0, 0.5f}, {140, -35}, {220, 56});
    WidgetStyle::PillImage(discount, Hex(kRed), 56).SetRaycastTarget(false);
    item.discountTxt = &WidgetStyle::Label(discount, "Text", "100% OFF", 32);

    engine::GameObject& icon = WidgetStyle::At(root, "RewardIcon", {0, 0.5f}, {330, 0}, {140, 120});
    item.rewardIcon = &WidgetStyle::ShapeImage(icon, "UI/Offers/freebies_coins", engine::Color::white());
    item.rewardIcon->SetPreserveAspect(true);
    item.rewardIcon->SetRaycastTarget(false);

    engine::GameObject& single = WidgetStyle::At(root, "Amount", {0, 0.5f}, {500, 0}, {180, 80});
    item.singltRewardAmountTxt = &WidgetStyle::Label(single, "Text", "0", 52, Hex(kInk));
    engine::GameObject& both = WidgetStyle::At(root, "Amounts", {0, 0.5f}, {500, 0}, {180, 150});
    // Both currency lines come from here. Centred 34 above and 34 below the middle, the 64-high
    // lines leave a gap of 4 and fit the 150-high block.
    auto line = [&](const char* name, float y, const char* shape) -> engine::Text& {
        engine::GameObject& row = WidgetStyle::At(both, name, {0.5f, 0.5f}, {0, y}, {180, 64});
        engine::GameObject& mark = WidgetStyle::At(row, "Icon", {0, 0.5f}, {24, 0}, {44, 44});
        WidgetStyle::ShapeImage(mark, shape, engine::Color::white()).SetRaycastTarget(false);
        engine::GameObject& value = WidgetStyle::At(row, "Value", {0, 0.5f}, {110, 0}, {130, 64});
        return WidgetStyle::Label(value, "Text", "0", 44, Hex(kInk));
    };
    item.multipleCoinRewardAmountTxt = &line("Coins", 34, "shape/coin");
    item.multipleGemRewardAmountTxt = &line("Gems", -34, "shape/gem");
    both.SetActive(false);
    item.multipleRewardAmountRoot = &both;

    // The struck price of the regular coin pack above the buy button.
    engine::Text& previous = StruckValue(root, "PreviousPrice", 34, {0, 0}, {200, 48});
    engine::GameObject& previousBox = previous.gameObject().transform().parent()->gameObject();
    WidgetStyle::Place(previousBox, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-138, 62}, {200, 48});
    previousBox.SetActive(false);
    item.previousPriceTxt = &previousBox;
    item.previousPriceLabel = &previous;

    // Button, sparkle and lock share the centre {-138, -22}, so moving one means moving all three.
    // The 244 x 118 lock reaches 7 past the 230 x 104 button on each side.
    engine::GameObject& buy = WidgetStyle::At(root, "BuyButton", {1, 0.5f}, {-138, -22}, {230, 104});
    engine::Image& face = WidgetStyle::PillImage(buy, Hex(0x2FB45A), 104);
    if (networked) {
        auto& button = buy.AddComponent<UGUINetworkedButtonMultiGraphic>();
        button.SetTargetGraphic(&face);
        engine::GameObject& waiting = WidgetStyle::Child(buy, "Waiting");
        WidgetStyle::Stretch(waiting);
        WidgetStyle::PillImage(waiting, Hex(0x1C6E37), 104).SetRaycastTarget(false);
        WidgetStyle::Label(waiting, "Text", "...", 44);
        waiting.SetActive(false);
        button.waitingDisplay = &waiting;
        engine::Ref<ZBLFreebiesItem> self(&item);
        // The connection result is passed on as it comes, and the popup refuses the claim when it
        // is false. onClick_ is read at tap time, so the newest callback from UpdateUI runs.
        button.OnConnectionClick = [self](bool connected) {
            if (self && self->onClick_) self->onClick_(connected);
        };
        item.purchaseBtn = &button;
    } else {
        engine::Button& button = WidgetStyle::TintButton(buy, face);
        engine::Ref<ZBLFreebiesItem> self(&item);
        // A free claim does not check the connection, so true is passed outright.
        button.onClick().AddListener([self] {
            if (self && self->Interactable() && self->onClick_) self->onClick_(true);
        });
        item.purchaseBtn = &button;
    }
    item.priceTxt = &WidgetStyle::Label(buy, "Price", "FREE", 44);

    // The sparkle beside the live row's button.
    engine::GameObject& sparkle = WidgetStyle::At(root, "Sparkle", {1, 0.5f}, {-138, -22}, {260, 140});
    for (auto [x, y, size] : {std::tuple{108.f, 50.f, 36.f}, {124.f, -36.f, 24.f}, {-104.f, -52.f, 28.f}}) {
        engine::GameObject& star = WidgetStyle::At(sparkle, "Star", {0.5f, 0.5f}, {x, y}, {size, size});
        WidgetStyle::ShapeImage(star, "shape/star", Hex(kGold)).SetRaycastTarget(false);
    }
    sparkle.SetActive(false);
    item.particleGo = &sparkle;

    // The lock over the button of a row still to come, on a dimmed row.
    engine::GameObject& lock = WidgetStyle::At(root, "Locker", {1, 0.5f}, {-138, -22}, {244, 118});
    // Unlike the decorative images, this one takes the pointer, so taps on a locked row do not
    // reach the button.
    WidgetStyle::PillImage(lock, Hex(0x5B5670), 118).SetRaycastTarget(true);
    engine::GameObject& padlock = WidgetStyle::At(lock, "Padlock", {0.5f, 0.5f}, {0, 0}, {70, 70});
    WidgetStyle::ShapeImage(padlock, "shape/lock", engine::Color::white()).SetRaycastTarget(false);
    // One group lets Unlock fade the pill and padlock together; UpdateUI sets it back to 1 when
    // the row is locked.
    lock.AddComponent<engine::CanvasGroup>();
    item.locker = &lock;
}
