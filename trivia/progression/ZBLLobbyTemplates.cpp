/*
 * Builds the title's lobby widgets as object trees in code and hands the builders to the template
 * registry under fixed paths. Register is the entry: it registers the component types, then pairs
 * each path with a builder, and some builders serve two paths. Each larger builder makes its
 * children first and adds the controlling component near the end, so that the component's pointers
 * can be set to objects that already exist. Alternative faces of one widget share the same space,
 * and the ones not wanted at the start are built inactive.
 */
#include "trivia/progression/ZBLLobbyTemplates.h"

#include "core/util/ButtonPlayGame.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/HBNotificationButton.h"
#include "trivia/progression/ZBLLPNManager.h"
#include "trivia/progression/ZBLPlayButton.h"
#include "trivia/progression/ZBLPlayerProgressButton.h"
#include "trivia/progression/ZBLPlayerProgressWindow.h"
#include "trivia/progression/ZBLPurchasePointTracker.h"
#include "trivia/progression/ZBLStarMultiplierButton.h"
#include "trivia/progression/ZBLStarMultiplierPicker.h"
#include "trivia/progression/ZBLSubscriptionEntryButton.h"
#include "trivia/progression/ZBLSubscriptionPopup.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

namespace ZBLLobby {
namespace {

using WidgetStyle::Hex;
using WidgetStyle::Place;

// Anchors and pivots are fractions of a rect, so {0.5, 0.5} is its middle and {0.5, 0} the middle
// of its bottom edge.
const engine::Vector2 kCentre{0.5f, 0.5f};
const engine::Vector2 kBottom{0.5f, 0};

// The object is created with a RectTransform from the start, because the placing and layout calls
// that follow work on one.
engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return *engine::GameObject::Create<engine::RectTransform>(name, &parent);
}

// Anchors and pivot are all the centre, so the position is the offset of the box's middle from the
// parent's middle, with y growing upwards.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& go = Child(parent, name);
    Place(go, kCentre, kCentre, kCentre, at, size);
    return go;
}

// Decorative images give up raycasts, so a tap on a coin, star or crown reaches the control behind
// it instead of stopping at the picture.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, colour);
    image.SetRaycastTarget(false);
    return image;
}

// ---- play button: 640 x 200, the caption on the left, the cost on the right ----

constexpr float kPlayWidth = 640;
constexpr float kPlayHeight = 200;
// Reference x for the price side. The coin is centred at 212 - 124 = 88 and the price pill at 212
// + 12 = 224, so the pill spans 149 to 299 and stays inside the half width of 320.
constexpr float kCostX = 212;

void BuildPlayButton(engine::GameObject& root) {
    LobbyWidgets::PlayButtonFace(root, Hex(0x35B85A), {kPlayWidth, kPlayHeight}, kPlayButtonY);

    // Centred at -128 and 340 wide, the caption ends at x = 42, just short of the coin, whose left
    // edge is at 88 - 44 = 44.
    engine::GameObject& playText = Box(root, "PlayText", {-128, 0}, {340, 150});
    engine::Text& level = WidgetStyle::Label(playText, "Label", "PLAY", 72);

    engine::GameObject& ftuxText = Box(root, "PlayTextFtux", {0, 0}, {560, 150});
    WidgetStyle::Label(ftuxText, "Label", "PLAY FREE", 84);
    // The first-time and continue captions are centred over the whole button and would overlap the
    // normal caption and the price, so both start hidden. ZBLPlayButton gets pointers to them
    // below.
    ftuxText.SetActive(false);

    engine::GameObject& continueGo = Box(root, "Continue", {0, 0}, {560, 170});
    engine::GameObject& continueCaption = Box(continueGo, "Caption", {0, 18}, {560, 100});
    WidgetStyle::Label(continueCaption, "Label", "CONTINUE", 80);
    engine::GameObject& continueNote = Box(continueGo, "Note", {0, -52}, {560, 50});
    WidgetStyle::Label(continueNote, "Label", "entry already paid", 36, Hex(0xE6FFE9));
    continueGo.SetActive(false);

    engine::GameObject& coin = Box(root, "CoinIcon", {kCostX - 124, 0}, {88, 88});
    Picture(coin, "shape/coin", engine::Color::white());

    engine::GameObject& cost = Box(root, "CostGroup", {kCostX + 12, 0}, {150, 84});
    WidgetStyle::PillImage(cost, Hex(0x1E7A3A), 84).SetRaycastTarget(false);
    engine::Text& amount = WidgetStyle::Label(cost, "Amount", "100", 54);
    // The tween component goes on the label's own object, found again by the name given to Label
    // one line up. The result is used without a null check, so the two names must stay equal.
    auto& costText = cost.transform().Find("Amount")->gameObject().AddComponent<TweenCoinsText>();
    costText.coinText = &amount;
    costText.disableAfterTween = false;

    // Takes exactly the rect of the price pill and starts hidden. The two are alternatives, and
    // showing both would stack them.
    engine::GameObject& free = Box(root, "Free", {kCostX + 12, 0}, {150, 84});
    WidgetStyle::PillImage(free, Hex(0xFFC83D), 84).SetRaycastTarget(false);
    WidgetStyle::Label(free, "Label", "FREE", 50, Hex(0x7A4A00));
    free.SetActive(false);

    // The coins come down from the top corner of the lobby into the coin icon.
    auto& coins = LobbyWidgets::PlayButtonCoinFlight(root, {-330, 1500});

    // Added last, when all the objects it points to exist. The pointers are to parts of this same
    // tree, so a child that is removed or rebuilt here needs its assignment below changed too.
    auto& play = root.AddComponent<ZBLPlayButton>();
    play.buttonLabel = &level;
    play.entryCostText = &costText;
    play.coinAnim = &coins;
    play.coinFlyTo = &coin.transform();
    play.playTextGO = &playText;
    play.playTextFtuxGO = &ftuxText;
    play.coinCostContainer = &cost;
    play.freeCostGO = &free;
    play.continueObject = &continueGo;
}

// ---- star multiplier picker: four tier pills on a dark bar, the cover over them ----

constexpr float kPickerWidth = 600;
constexpr float kPickerHeight = 112;
constexpr float kTierWidth = 128;
constexpr float kTierHeight = 84;

// Makes one tier pill. The index goes into the object name and nowhere else: all tiers start with
// the same "1X" caption and differ by their place in the picker's list.
ZBLStarMultiplierButton& TierButton(engine::GameObject& row, int index) {
    const std::string name = "Tier" + std::to_string(index);
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &row);
    Place(go, kCentre, kCentre, kCentre, {0, 0}, {kTierWidth, kTierHeight});
    // The face is white so that the button's tint colours appear as written instead of being mixed
    // with a base colour.
    engine::Image& face = WidgetStyle::PillImage(go, engine::Color::white(), kTierHeight);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    // This is a copy of the button's colour block. The edits take effect through SetColors below,
    // and fields not touched here keep their values.
    engine::ColorBlock colours = button.colors();
    colours.normalColor = Hex(0x7B5BD6);
    colours.highlightedColor = Hex(0x8D70E0);
    colours.pressedColor = Hex(0x5B3FB0);
    colours.selectedColor = Hex(0x7B5BD6);
    // The chosen tier is the one that cannot be tapped: it shows gold.
    colours.disabledColor = Hex(0xFFC83D);
    button.SetColors(colours);
    engine::GameObject& star = Box(go, "Star", {-34, 0}, {40, 40});
    Picture(star, "shape/star", engine::Color::white());
    engine::GameObject& labelBox = Box(go, "Label", {16, 0}, {70, 70});
    engine::Text& label = WidgetStyle::Label(labelBox, "Text", "1X", 44);
    auto& tier = go.AddComponent<ZBLStarMultiplierButton>();
    tier.myButton = &button;
    tier.displayText = &label;
    return tier;
}

void BuildPicker(engine::GameObject& root) {
    // The anchor is the bottom edge but the pivot is the centre, so the y value is the height of
    // the bar's middle. At 500 with a height of 112 it spans 444 to 556, above a play button that
    // reaches 310 + 100 = 410.
    Place(root, kBottom, kBottom, kCentre, {0, kPickerY}, {kPickerWidth, kPickerHeight});
    engine::Image& bar = WidgetStyle::PillImage(root, Hex(0x1B1440, 0.55f), kPickerHeight);
    // Taps on the locked picker land here and bring its tooltip.
    auto& lockButton = root.AddComponent<engine::Button>();
    lockButton.SetTargetGraphic(&bar);
    // No transition, so the bar keeps its own look when it is tapped or disabled.
    lockButton.SetTransition(engine::Selectable::Transition::None);

    engine::GameObject& row = Box(root, "Buttons", {0, 0}, {kPickerWidth - 40, kTierHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // Four tiers of 128 with three gaps of 6 take 530, which fits the row's width of 560. A fifth
    // tier would need 664 and overflow it.
    layout.SetSpacing(6);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With size control and expansion off, the layout group sets positions and leaves each pill at
    // the size TierButton gave it.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);

    auto& picker = root.AddComponent<ZBLStarMultiplierPicker>();
    picker.buttonToLock = &lockButton;
    picker.buttonParent = &layout;
    for (int i = 0; i < 4; ++i) picker.myButtons.push_back(&TierButton(row, i));
    // Must follow the loop, since front() on an empty vector is undefined. The template is the
    // first live tier, not a separate hidden object.
    picker.templateButton = picker.myButtons.front();

    // Made after the row so that it lies over the tiers, and as large as the whole bar. Its pill
    // is not taken out of raycasts as the price pills are, so it can keep taps from the tiers
    // beneath.
    engine::GameObject& cover = Box(root, "LockedCover", {0, 0}, {kPickerWidth, kPickerHeight});
    WidgetStyle::PillImage(cover, Hex(0x2A2350), kPickerHeight);
    engine::GameObject& lock = Box(cover, "Lock", {-215, 0}, {50, 58});
    engine::Image& lockIcon = Picture(lock, "shape/lock", Hex(0xFFC83D));
    engine::GameObject& caption = Box(cover, "Caption", {30, 0}, {400, 80});
    WidgetStyle::Label(caption, "Text", "STAR MULTIPLIER", 44, Hex(0xD9D2FF));
    cover.SetActive(false);
    picker.lockedParentObject = &cover;
    picker.lockImage = &lockIcon;
}

// ---- progress button: a round crown button at the left of the play button ----

void BuildProgressButton(engine::GameObject& root) {
    // Spans x from -505 to -355, clear of the play button's edge at -320 and inside the canvas
    // edge at -540. The extra-life button mirrors it at +430.
    Place(root, kBottom, kBottom, kCentre, {-430, kPlayButtonY}, {150, 150});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0x6A4BC4));
    WidgetStyle::TintButton(root, face);
    engine::GameObject& icon = Box(root, "Icon", {0, 12}, {84, 84});
    engine::Image& crown = Picture(icon, ZBLPlayerProgressWindow::CrownArt(), engine::Color::white());
    crown.SetPreserveAspect(true);
    engine::GameObject& caption = Box(root, "Caption", {0, -44}, {140, 40});
    WidgetStyle::Label(caption, "Text", "STATS", 30);
    root.AddComponent<ZBLPlayerProgressButton>();
}

// ---- extra-life button: the free-life countdown at the right of the play button ----

void BuildExtraLifeButton(engine::GameObject& root) {
    Place(root, kBottom, kBottom, kCentre, {430, kPlayButtonY}, {150, 150});
    // Init runs at once on the component that Build returns, so the button is placed before either
    // of them runs.
    ZBLExtraLifeButton::Build(root).Init();
}

void BuildReminder(engine::GameObject& root) { root.AddComponent<ZBLLPNManager>(); }

// The folder constant already ends in a slash, so the path is joined as it stands and must not
// begin with one.
std::string TitlePath(const std::string& path) { return std::string(kTitleFolder) + path; }

}  // namespace

void Register() {
    ZBLPlayButton::Register();
    RegisterEventButtons();
    ZBLStarMultiplierPicker::Register();
    ZBLPlayerProgressWindow::Register();
    engine::TypeRegistry::Register<ZBLPlayerProgressButton>("ZBLPlayerProgressButton");
    engine::TypeRegistry::Register<ZBLPurchasePointTracker>("ZBLPurchasePointTracker");
    engine::TypeRegistry::Register<ZBLLPNManager>("ZBLLPNManager");

    engine::Templates::Register(ZBLPlayButton::kTemplatePath, &BuildPlayButton);
    engine::Templates::Register(ZBLStarMultiplierPicker::kTemplatePath, &BuildPicker);
    engine::Templates::Register(ZBLPlayerProgressButton::kTemplatePath, &BuildProgressButton);
    // The title's lobby: its play button in place of the shared one, and its pieces.
    // In the lobby the button sits in a full-screen holder whose name the QA
    // bot's road looks for; the button keeps its own name and place.
    engine::Templates::Register(TitlePath(ButtonPlayGame::kTemplatePath), &BuildTitlePlayButton);
    engine::Templates::Register(TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "StarMultiplierPicker"), &BuildPicker);
    engine::Templates::Register(TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "PlayerProgressButton"), &BuildProgressButton);
    engine::Templates::Register(TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "KeepPlayingReminder"), &BuildReminder);
    engine::Templates::Register(TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "ZBLExtraLifeButton"),
                                &BuildExtraLifeButton);
    engine::Templates::Register(
        TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + HBNotificationButton::kLobbyPieceName),
        &HBNotificationButton::BuildLobbyPiece);
    // The golden ticket's entry beside the settings gear, and the title's subscription window.
    ZBLSubscriptionEntryButton::Register();
    engine::Templates::Register(
        TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + ZBLSubscriptionEntryButton::kPieceName),
        &ZBLSubscriptionEntryButton::BuildLobbyPiece);
    ZBLSubscriptionPopup::Register();
    // The trivia save, for the play button's entry credit and the progress window.
    engine::Templates::Register(TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "ZBLDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<ZBLDataParser>(); });
}

void BuildTitlePlayButton(engine::GameObject& root) {
    root.SetName("ZBL_Button_Green");
    // Stretch needs a RectTransform, and the root may come without one, so it is added first when
    // absent.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Stretch(root);
    // The button is a child, not the root itself, because BuildPlayButton places its root relative
    // to the parent. Under the stretched holder that parent area is the whole screen.
    BuildPlayButton(*engine::GameObject::Create<engine::RectTransform>("PlayButton", &root));
}

}  // namespace ZBLLobby
