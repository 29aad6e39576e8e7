// The remove-ads windows on the popups' card: V1 with the purchase part, the
// video part, the timer and a store button (and its sorry and unavailable
// groups); V2 with the package's rewards and a value price; V3 with three
// package rows. The coin and gem balances sit above the card.
#include "core/app/Localization.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AdWindowWidgets.h"
#include "services/KVAdsControlPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

// Packed as 0xRRGGBB and unpacked by Hex: kRed is red 0xC2, green 0x41, blue 0x5B.
constexpr unsigned kRed = 0xC2415B;
constexpr unsigned kBlue = 0x3B6FD8;
constexpr unsigned kPanel = 0xFFFFFF;

// Places text in two objects: a holder called name, hung from the top centre of parent, and a
// label child called "Text". The return value is the label, so callers can store it in a popup
// field, while a lookup by name finds the holder. A more negative at.y puts the line lower.
engine::Text& Line(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 at,
                   engine::Vector2 size, int fontSize, engine::Color colour = Hex(AdWindowWidgets::kInk)) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 1}, at, size);
    return WidgetStyle::Label(go, "Text", text, fontSize, colour);
}

// The size is a square box. Preserving the aspect keeps a sprite that isn't square from being
// stretched to fill it, and turning off the raycast target keeps the icon from taking taps meant
// for a control behind it.
engine::Image& Icon(engine::GameObject& parent, const std::string& name, const char* sprite, engine::Vector2 anchor,
                    engine::Vector2 at, float size) {
    engine::GameObject& go = WidgetStyle::At(parent, name, anchor, at, {size, size});
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, engine::Color::white());
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    return image;
}

// The coin and gem balances the package pays into, above the card.
void Balances(engine::GameObject& root, KVAdsControlPopup& popup) {
    // The coin holder spans x -350 to -50 and the gem holder 50 to 350 around the top centre,
    // which leaves a gap of 100. Both hang from root rather than the card, so the card's size and
    // position don't move them.
    engine::GameObject& coins = WidgetStyle::At(root, "coinsAnimControl", {0.5f, 1}, {-200, -120}, {300, 96});
    // Switched off before the component is added, and nothing in the builders switches it on
    // again. The template therefore leaves both balances hidden until other code activates them.
    coins.SetActive(false);
    auto& coinControl = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinControl.SetEnabledByDefault(false);
    coinControl.anchorOverride = Anchor::none;
    coinControl.useNewAnchorsAndStatViews = true;
    popup.coinsAnimControl = &coinControl;
    engine::GameObject& gems = WidgetStyle::At(root, "gemAnimControl", {0.5f, 1}, {200, -120}, {300, 96});
    gems.SetActive(false);
    auto& gemControl = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemControl.anchorOverride = Anchor::none;
    gemControl.useNewAnchorsAndStatViews = true;
    popup.gemAnimControl = &gemControl;
    // Sits on root, which stays active, and not on one of the hidden balance objects.
    popup.frameSkipper = &root.AddComponent<FrameSkipper>();
}

// A green networked pill at `y` from the top of `parent`, with its caption.
UGUINetworkedButton& BuyButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               engine::Vector2 at, engine::Vector2 size, int fontSize) {
    // The 0 is only a provisional position. Place then anchors the button to the top centre of
    // parent with a centred pivot, so at is the button's middle: a 120 high button at -255 reaches
    // from 195 to 315 below the top.
    UGUINetworkedButton& button = AdWindowWidgets::NetworkedButton(parent, name, caption, 0, size, fontSize);
    WidgetStyle::Place(button.gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, at, size);
    return button;
}

}  // namespace

// The card holds the visuals, while the popup component goes on root. The three groups are
// siblings on the card that take up the same area; main_group is left on and the other two are
// switched off, so a fresh window shows the offer.
void KVAdsControlPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {960, 1240}, {0, -30}, Localization::Localize("no_more_ads_upper", "NO MORE ADS"), Hex(kRed), 700);
    auto& popup = root.AddComponent<KVAdsControlPopup>();

    engine::GameObject& main = AdWindowWidgets::Group(card, "main_group");
    popup.main_group = &main;

    // The purchase part.
    engine::GameObject& buy = WidgetStyle::At(main, "noAdsGroup", {0.5f, 1}, {0, -370}, {840, 330});
    WidgetStyle::ShapeImage(buy, "shape/rounded_panel/32", Hex(kPanel)).SetRaycastTarget(false);
    popup.noAdsGroup = &buy;
    popup.xMonthNoAds = &Line(buy, "xMonthNoAds", "NO ADS FOREVER!", {0, -55}, {760, 70}, 50, Hex(kRed));
    Icon(buy, "Gem", "shape/gem", {0.5f, 1}, {-170, -135}, 64);
    // Centred at 70 and 400 wide, the text box starts at -130, just right of the gem, whose edge
    // is at -138. Left alignment keeps the amount next to the gem however short it is.
    popup.noAdsButtonTextTop = &Line(buy, "noAdsButtonTextTop", "", {70, -135}, {400, 70}, 46);
    popup.noAdsButtonTextTop->SetAlignment(engine::TextAnchor::MiddleLeft);
    UGUINetworkedButton& purchase = BuyButton(buy, "purchaseButton", "", {0, -255}, {480, 120}, 52);
    popup.purchaseButton = &purchase;
    // The price field is the button's own caption, created empty. The lookup takes the first Text
    // below the button, and true includes inactive children. Another Text added to this button
    // before this line could be picked up instead.
    popup.noAdsButtonPriceText = purchase.GetComponentInChildren<engine::Text>(true);

    Line(main, "Or", Localization::Localize("or_upper", "OR"), {0, -580}, {200, 60}, 40, Hex(0x8A80A8));

    // The video part and the time left.
    popup.xHoursNoAds = &Line(main, "xHoursNoAds", "", {0, -660}, {760, 70}, 50, Hex(kBlue));
    UGUINetworkedButton& watch = BuyButton(main, "watchButton", "", {0, -800}, {600, 170}, 48);
    popup.watchButton = &watch;
    // The built-in single caption is hidden because the two labels below replace it. A caption set
    // on the "Text" child would not be seen; the visible wording goes through watchButtonText and
    // watchButtonText2ndLine.
    if (engine::Transform* label = watch.transform().Find("Text")) label->gameObject().SetActive(false);
    // Both labels are moved 45 right of centre to clear the play circle. On the 600 wide button
    // they run from 135 to 555, and the circle from 33 to 99.
    engine::GameObject& first = WidgetStyle::At(watch.gameObject(), "watchButtonText", {0.5f, 0.5f}, {45, 30}, {420, 64});
    popup.watchButtonText = &WidgetStyle::Label(first, "Text", "", 44);
    engine::GameObject& second = WidgetStyle::At(watch.gameObject(), "watchButtonText2ndLine", {0.5f, 0.5f}, {45, -34}, {420, 56});
    popup.watchButtonText2ndLine = &WidgetStyle::Label(second, "Text", "", 40);
    engine::GameObject& play = WidgetStyle::At(watch.gameObject(), "Play", {0, 0.5f}, {66, 0}, {66, 66});
    // The circle and its arrow lie on top of the watch button, so neither is a raycast target and
    // a tap on them still reaches the button.
    WidgetStyle::ShapeImage(play, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& arrow = WidgetStyle::At(play, "Arrow", {0.5f, 0.5f}, {3, 0}, {38, 38});
    WidgetStyle::ShapeImage(arrow, "shape/arrow", Hex(AdWindowWidgets::kButtonGreen)).SetRaycastTarget(false);

    engine::GameObject& timer = WidgetStyle::At(main, "Timer", {0.5f, 1}, {0, -950}, {460, 80});
    WidgetStyle::PillImage(timer, Hex(AdWindowWidgets::kInk), 80).SetRaycastTarget(false);
    Icon(timer, "Clock", "shape/circle", {0, 0.5f}, {48, 0}, 50).SetColor(Hex(0xFFC83D));
    engine::GameObject& timeGo = WidgetStyle::At(timer, "noAdsTimer", {0.5f, 0.5f}, {30, 0}, {360, 70});
    // Starts with the text FormatRemaining lists for no time left, so the pill is not empty before
    // UpdateTimer first fills it.
    popup.noAdsTimer = &WidgetStyle::Label(timeGo, "Text", "0s", 44);

    UGUINetworkedButton& store = AdWindowWidgets::NetworkedButton(
        main, "storeButton", Localization::Localize("store_upper", "STORE"), 105, {380, 110}, 46);
    // Repaints the button blue to set it apart from the green purchase and watch buttons.
    // GetComponent looks only at the button object itself, and without an Image there the tint is
    // skipped.
    if (engine::Image* face = store.gameObject().GetComponent<engine::Image>()) face->SetColor(Hex(kBlue));
    popup.storeButton = &store;

    // After a video that did not finish.
    engine::GameObject& sorry = AdWindowWidgets::Group(card, "sorry_group");
    popup.sorry_group = &sorry;
    Line(sorry, "Title", Localization::Localize("incomplete_upper", "INCOMPLETE"), {0, -330}, {760, 80}, 60, Hex(kRed));
    Line(sorry, "Message",
         Localization::Localize("ads_control_incomplete_explanation",
                                "Sorry, you must complete the video to count it towards your ad-free time."),
         {0, -560}, {780, 260}, 46);
    popup.watchAnotherButton = &BuyButton(sorry, "watchAnotherButton",
                                          Localization::Localize("watch_another_upper", "WATCH ANOTHER"), {0, -860},
                                          {560, 150}, 52);
    // Hidden only once its content is built and wired, so watchAnotherButton is already set when
    // the group is first shown.
    sorry.SetActive(false);

    engine::GameObject& unavailable = AdWindowWidgets::Group(card, "unavailable_group");
    popup.unavailable_group = &unavailable;
    Line(unavailable, "Message",
         Localization::Localize("ads_control_unavailable_explanation", "This offer is not available right now."),
         {0, -560}, {780, 200}, 48);
    unavailable.SetActive(false);

    // Belongs to the card and not to a group, so the window can be closed whichever group is
    // showing. The unavailable group has no button of its own and depends on this.
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
    Balances(root, popup);
}

// Wires only part of the inherited fields: main_group, purchaseButton, closeButton and the
// balances. The sorry and unavailable groups, the watch and store buttons and the timer stay unset
// here, so base methods that use them must not be run on this variant without a check.
void KVAdsControlPopupV2::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 900}, {0, -30}, Localization::Localize("no_more_ads_upper", "NO MORE ADS"), Hex(kRed), 700);
    auto& popup = root.AddComponent<KVAdsControlPopupV2>();
    engine::GameObject& main = AdWindowWidgets::Group(card, "main_group");
    popup.main_group = &main;
    Line(main, "xMonthNoAds", Localization::Localize("no_ads_forever_upper", "NO ADS FOREVER!"), {0, -250},
         {760, 70}, 52, Hex(kRed));
    engine::GameObject& rewards = WidgetStyle::At(main, "Rewards", {0.5f, 1}, {0, -420}, {780, 180});
    WidgetStyle::ShapeImage(rewards, "shape/rounded_panel/32", Hex(kPanel)).SetRaycastTarget(false);
    // The row is laid out from the centre of a 780 wide panel: coin from -345 to -255, its amount
    // from -250 to -50, gem from 35 to 125, its amount from 130 to 330.
    Icon(rewards, "Coin", "shape/coin", {0.5f, 0.5f}, {-300, 0}, 90);
    engine::GameObject& coinsGo = WidgetStyle::At(rewards, "coinRewardText", {0.5f, 0.5f}, {-150, 0}, {200, 90});
    popup.coinRewardText = &WidgetStyle::Label(coinsGo, "Text", "", 56, Hex(AdWindowWidgets::kInk));
    Icon(rewards, "Gem", "shape/gem", {0.5f, 0.5f}, {80, 0}, 90);
    engine::GameObject& gemsGo = WidgetStyle::At(rewards, "gemsRewardText", {0.5f, 0.5f}, {230, 0}, {200, 90});
    popup.gemsRewardText = &WidgetStyle::Label(gemsGo, "Text", "", 56, Hex(AdWindowWidgets::kInk));
    engine::GameObject& value = WidgetStyle::At(main, "Value", {0.5f, 1}, {0, -590}, {600, 70});
    WidgetStyle::Label(value, "Label", Localization::Localize("value_upper", "VALUE"), 40, Hex(0x8A80A8))
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    // Anchored to the right edge: 300 wide and centred 150 inside it, the price fills the right
    // half of the 600 wide row, opposite the left-aligned label.
    engine::GameObject& valuePrice = WidgetStyle::At(value, "displayValueText", {1, 0.5f}, {-150, 0}, {300, 70});
    popup.displayValueText = &WidgetStyle::Label(valuePrice, "Text", "", 44, Hex(0x8A80A8));
    UGUINetworkedButton& purchase = BuyButton(main, "purchaseButton", "", {0, -760}, {520, 140}, 56);
    popup.purchaseButton = &purchase;
    // The same caption lookup as in the first variant, but stored in startedPackPrice;
    // noAdsButtonPriceText stays unset here.
    popup.startedPackPrice = purchase.GetComponentInChildren<engine::Text>(true);
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
    Balances(root, popup);
}

// The buy buttons belong to the package rows here, so the popup's own purchaseButton stays unset,
// as do the video, store and timer fields.
void KVAdsControlPopupV3::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {960, 1200}, {0, -30}, Localization::Localize("no_more_ads_upper", "NO MORE ADS"), Hex(kRed), 700);
    auto& popup = root.AddComponent<KVAdsControlPopupV3>();
    engine::GameObject& main = AdWindowWidgets::Group(card, "main_group");
    popup.main_group = &main;
    Line(main, "xMonthNoAds", Localization::Localize("no_ads_forever_upper", "NO ADS FOREVER!"), {0, -240},
         {760, 70}, 52, Hex(kRed));
    // Row centres lie at -420, -710 and -1000. With a height of 250 and a step of 290 there is a
    // gap of 40 between rows, and the last one ends at 1125 on a card 1200 tall, so a fourth row
    // needs a taller card or a smaller step.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& row = WidgetStyle::At(main, "Package" + std::to_string(i + 1), {0.5f, 1},
                                                  {0, -420.f - i * 290.f}, {860, 250});
        WidgetStyle::ShapeImage(row, "shape/rounded_panel/32", Hex(kPanel)).SetRaycastTarget(false);
        auto& display = row.AddComponent<KVAdsControlPackageDisplay>();
        Icon(row, "Coin", "shape/coin", {0, 0.5f}, {70, 45}, 64);
        engine::GameObject& coins = WidgetStyle::At(row, "coinAmount", {0, 0.5f}, {230, 45}, {220, 70});
        display.coinAmount = &WidgetStyle::Label(coins, "Text", "", 46, Hex(AdWindowWidgets::kInk));
        display.coinAmount->SetAlignment(engine::TextAnchor::MiddleLeft);
        Icon(row, "Gem", "shape/gem", {0, 0.5f}, {70, -45}, 64);
        engine::GameObject& gems = WidgetStyle::At(row, "gemAmount", {0, 0.5f}, {230, -45}, {220, 70});
        display.gemAmount = &WidgetStyle::Label(gems, "Text", "", 46, Hex(AdWindowWidgets::kInk));
        display.gemAmount->SetAlignment(engine::TextAnchor::MiddleLeft);
        UGUINetworkedButton& buy = AdWindowWidgets::NetworkedButton(row, "purchaseButton", "", 0, {340, 130}, 50);
        // Moves the button to the right edge of the row, where it covers 40 to 380 from that edge.
        // In the 860 wide row it starts at 480 from the left, clear of the amounts, which end at
        // 340.
        WidgetStyle::Place(buy.gameObject(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-210, 0}, {340, 130});
        display.purchaseButton = &buy;
        display.costText = buy.GetComponentInChildren<engine::Text>(true);
        // Added from top to bottom, so packageDisplays[0] is the row named "Package1". Code that
        // pairs packages with displays by index relies on this order.
        popup.packageDisplays.push_back(&display);
    }
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
    Balances(root, popup);
}

// The button toggler and the package display get a type name but no template path: the display is
// created inside the V3 rows, and the toggler is not built by any of these templates.
void KVAdsControlPopup::RegisterTemplates() {
    engine::TypeRegistry::Register<KVAdsControlPopup>("KVAdsControlPopup");
    engine::TypeRegistry::Register<KVAdsControlPopupV2>("KVAdsControlPopupV2");
    engine::TypeRegistry::Register<KVAdsControlPopupV3>("KVAdsControlPopupV3");
    engine::TypeRegistry::Register<KVAdsControlPackageDisplay>("KVAdsControlPackageDisplay");
    engine::TypeRegistry::Register<KVAdsControlButtonToggler>("KVAdsControlButtonToggler");
    // Builders are passed by address, not called here. Each subclass declares its own
    // kTemplatePath and BuildTemplate, which hide the base ones; a new variant that left them out
    // would still compile, but would silently name the base path and builder.
    engine::Templates::Register(KVAdsControlPopup::kTemplatePath, &KVAdsControlPopup::BuildTemplate);
    engine::Templates::Register(KVAdsControlPopupV2::kTemplatePath, &KVAdsControlPopupV2::BuildTemplate);
    engine::Templates::Register(KVAdsControlPopupV3::kTemplatePath, &KVAdsControlPopupV3::BuildTemplate);
}
