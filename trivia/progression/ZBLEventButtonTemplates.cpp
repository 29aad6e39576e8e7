// The event bars' widgets (the lobby's and the category selection's copy),
// the event button and the level-complete event display, built in code.
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/CVNGameEventEcon.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "trivia/progression/ZBLGameEventButton.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"
#include "trivia/progression/ZBLLevelCompleteReward.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

using WidgetStyle::At;
using WidgetStyle::Hex;

// Used as anchor, and by Place as pivot too, so offsets below are measured from the parent's
// centre.
const engine::Vector2 kMiddle{0.5f, 0.5f};
constexpr float kBarWidth = 760;
// Tall enough for the view-all caption on two lines.
constexpr float kBarHeight = 176;
// Distance of the arrow centres from the bar's centre. An arrow is 96 wide, so it spans 392 to
// 488, which leaves 12 units beside the bar's half width of 380 and stays inside half of the 1080
// layout.
constexpr float kArrowX = 440;
constexpr float kArrowSize = 96;

// A decorative image that ignores raycasts, so a tap on it reaches the button behind.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, colour);
    image.SetRaycastTarget(false);
    return image;
}

// Builds one round paging button at the given horizontal offset; the bar attaches the click action
// in Awake.
engine::Button& Arrow(engine::GameObject& root, const char* name, float x, bool pointsLeft) {
    engine::GameObject& go = At(root, name, kMiddle, {x, 0}, {kArrowSize, kArrowSize});
    engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", Hex(0xFFC83D));
    engine::Button& button = WidgetStyle::TintButton(go, face);
    engine::GameObject& icon = At(go, "Icon", kMiddle, {0, 0}, {56, 56});
    Picture(icon, "shape/arrow", Hex(0x3A2A80));
    // Both arrows use the same sprite, which is mirrored for the left one. Only the icon is
    // flipped, not the button that holds it.
    if (pointsLeft) icon.transform().SetLocalScale({-1, 1, 1});
    // Shown by the bar once more than one event runs.
    go.SetActive(false);
    return button;
}

// The reward-ready mark: a red dot with an exclamation mark.
engine::Image& ReadyMark(engine::GameObject& parent, engine::Vector2 at) {
    engine::GameObject& go = At(parent, "RewardReady", kMiddle, at, {56, 56});
    engine::Image& dot = Picture(go, "shape/circle", Hex(0xE53B3B));
    WidgetStyle::Label(go, "Mark", "!", 40);
    go.SetActive(false);
    return dot;
}

}  // namespace

// Builds a plain bar and then loads its icons. BuildWith leaves the icon fields empty, so a caller
// that passes its own component has to fill them itself.
ZBLEventButtonLobby& ZBLEventButtonLobby::Build(engine::GameObject& root, bool inCategorySelection) {
    ZBLEventButtonLobby& bar = BuildWith(root, inCategorySelection, [](engine::GameObject& go) -> ZBLEventButtonLobby& {
        return go.AddComponent<ZBLEventButtonLobby>();
    });
    bar.LoadIcons();
    return bar;
}

// Creates the widgets, lets the caller add the component, then points its fields at the widgets.
// The function argument lets a class derived from the bar reuse the same layout.
ZBLEventButtonLobby& ZBLEventButtonLobby::BuildWith(engine::GameObject& root, bool inCategorySelection,
                                                    const std::function<ZBLEventButtonLobby&(engine::GameObject&)>& add) {
    // In the selection the container is the root itself, matching HideBar, which switches off the
    // whole object there. In the lobby it is a child, so the root and its component stay active
    // while the visible part is hidden.
    engine::GameObject& container = inCategorySelection ? root : WidgetStyle::Child(root, "EventsContainer");
    if (!inCategorySelection) WidgetStyle::Stretch(container);

    engine::GameObject& barGo = At(container, "EventButton", kMiddle, {0, 0}, {kBarWidth, kBarHeight});
    engine::Image& face = WidgetStyle::PillImage(barGo, Hex(0x7B3FD6), kBarHeight);
    auto& networked = barGo.AddComponent<UGUINetworkedButton>();
    // Makes the pill the graphic that the networked button uses for its visual states.
    networked.SetTargetGraphic(&face);
    engine::GameObject& rim = At(barGo, "Rim", kMiddle, {0, 0}, {kBarWidth, kBarHeight});
    WidgetStyle::PillImage(rim, Hex(0xFFFFFF, 0.12f), kBarHeight).SetRaycastTarget(false);
    // The rim is created at full size and then shrunk to 736 x 152, which places it 12 units
    // inside the bar on each side.
    rim.GetComponent<engine::RectTransform>()->SetSizeDelta({kBarWidth - 24, kBarHeight - 24});

    // 720 wide, which leaves 20 units free at either end of the bar.
    engine::GameObject& row = At(barGo, "IconText", kMiddle, {0, 0}, {kBarWidth - 40, kBarHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // The group positions its children but does not size or stretch them, so the icon and text
    // sizes written by UpdateDisplay and ShapeLayout are kept.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout.SetPadding({10, 0, 0, 0});

    engine::GameObject& iconGo = At(row, "Icon", kMiddle, {0, 0}, {120, 120});
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    // No sprite is set yet; the icon appears once a refresh has one to show.
    iconGo.SetActive(false);

    // Starts at the same size as kEventTextSize, the box used for a single event.
    engine::GameObject& textBox = At(row, "TextBox", kMiddle, {0, 0}, {568, 140});
    // The text's own rect is what the bar sizes for each event.
    auto& label = textBox.AddComponent<engine::Text>();
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetResizeTextForBestFit(true);
    // The lower bound of 24 stays fixed, while the upper bound below is replaced by each event's
    // row or by the view-all slot.
    label.SetResizeTextMinSize(24);
    label.SetResizeTextMaxSize(65);
    label.SetRaycastTarget(false);
    auto& shadow = textBox.AddComponent<engine::Shadow>();
    shadow.SetEffectColor(engine::Color(0, 0, 0, 0.35f));
    shadow.SetEffectDistance({0, -4});

    ZBLEventButtonLobby& bar = add(root);
    bar.event_button = &networked;
    bar.button_prefix = &icon;
    bar.event_text = &label;
    // The arrows belong to the container, so hiding it hides them as well.
    bar.LeftButton = &Arrow(container, "LeftButton", -kArrowX, true);
    bar.RightButton = &Arrow(container, "RightButton", kArrowX, false);
    bar.eventsCointainer = &container;
    bar.iconTextLayout = &layout;
    // Decides which object HideBar switches off and whether a tap also closes the category
    // selection.
    bar.categorySelectPopupEventBar = inCategorySelection;
    if (inCategorySelection) {
        // UpdateDisplay looks for this group to reset the copy's opacity.
        root.AddComponent<engine::CanvasGroup>();
    } else {
        // The header's lower edge is at 122 - 28 = 94, 6 units above the bar's upper edge at 88.
        // The selection's copy has none, so eventsCounter stays null there and UpdateDisplay skips
        // it.
        engine::GameObject& header = At(container, "Header", kMiddle, {0, 122}, {600, 56});
        bar.eventsCounter = &WidgetStyle::Label(header, "Text", "ACTIVE EVENTS", 44, Hex(0xFFE27A));
    }
    // Hidden until the first refresh finds a running event.
    container.SetActive(false);
    return bar;
}

// Template function for the lobby. It sizes the root to the bar itself; the header and the arrows
// extend beyond that rect.
void ZBLEventButtonLobby::BuildLobbyPiece(engine::GameObject& root) {
    // Place needs a RectTransform, and a second one must not be added when the root already has
    // it.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // 700 below the top of the 1080 x 1920 layout, over the row of level-gated
    // buttons and under the title; centre-anchored as the lobby places pieces.
    WidgetStyle::Place(root, kMiddle, kMiddle, kMiddle, {0, 1920.f / 2 - 700}, {kBarWidth, kBarHeight});
    Build(root, false);
}

// ---- the event button: 440 x 150, the icon left of the caption ----

ZBLGameEventButton& ZBLGameEventButton::Build(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    return Build(root, root.AddComponent<ZBLGameEventButton>());
}

// Dresses a component that the caller has already added, so a derived button can share this
// layout. It also resets the root's position to the centre, so a caller that wants another place
// must set it afterwards.
ZBLGameEventButton& ZBLGameEventButton::Build(engine::GameObject& root, ZBLGameEventButton& button) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, kMiddle, kMiddle, kMiddle, {0, 0}, {440, 150});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(0x7B3FD6), 150);
    WidgetStyle::TintButton(root, face);
    engine::GameObject& disc = At(root, "IconDisc", {0, 0.5f}, {78, 0}, {118, 118});
    Picture(disc, "shape/circle", Hex(0xFFFFFF, 0.2f));
    engine::GameObject& iconGo = At(disc, "Icon", kMiddle, {0, 0}, {104, 104});
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    // The caption's box ends at 58 + 145 = 203, 17 units short of the button's right edge at 220.
    engine::GameObject& textGo = At(root, "Caption", kMiddle, {58, 0}, {290, 120});
    engine::Text& caption = WidgetStyle::Label(textGo, "Text", "", 48);
    // Lets a long caption shrink to 22.
    caption.SetResizeTextMinSize(22);
    button.eventIcon = &icon;
    button.eventText = &caption;
    // Sits on the upper right corner: the dot reaches 224 across and 84 up, slightly beyond the
    // button's 220 and 75. It starts hidden.
    button.notificationImage = &ReadyMark(root, {196, 56});
    return button;
}

// ---- the level-complete event display: two event buttons side by side ----

void ZBLLevelCompleteEventDisplay::BuildTemplate(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, kMiddle, kMiddle, kMiddle, {0, 0}, {940, 170});
    auto& display = root.AddComponent<ZBLLevelCompleteEventDisplay>();
    for (int i = 0; i < 2; ++i) {
        // Centres at -235 and 235 with a width of 440 leave a gap of 30 between the buttons and 15
        // at either end of the 940-wide root.
        engine::GameObject& go = At(root, "EventButton" + std::to_string(i + 1), kMiddle, {i == 0 ? -235.f : 235.f, 0},
                                    {440, 150});
        ZBLGameEventButton& button = ZBLGameEventButton::Build(go);
        // Build has just moved the button to the centre, so the position is set again; without
        // this both would lie on top of each other.
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({i == 0 ? -235.f : 235.f, 0});
        // Both buttons start hidden and stay so until they are switched on.
        go.SetActive(false);
        (i == 0 ? display.buttonDisplay1 : display.buttonDisplay2) = &button;
    }
    display.eventDisplayValues = CVNGameEventEcon::Load(CVNGameEventEcon::DefaultPath());
}

// Registers the component types and the templates that create them, so that they can be found by
// name or path.
void ZBLLobby::RegisterEventButtons() {
    ZBLEventButtonLobby::Register();
    ZBLGameEventButton::Register();
    ZBLLevelCompleteEventDisplay::Register();
    ZBLLevelCompleteReward::Register();
    // The path is joined from the title folder, the pieces folder and the piece name; the lobby
    // piece is found under exactly this string.
    engine::Templates::Register(std::string(kTitleFolder) + LobbyWidgets::kTitlePiecesFolder +
                                    ZBLEventButtonLobby::kLobbyPieceName,
                                &ZBLEventButtonLobby::BuildLobbyPiece);
    // Build is overloaded and returns a reference, so the lambda picks the version that adds its
    // own component and drops the result.
    engine::Templates::Register(ZBLGameEventButton::kTemplatePath,
                                [](engine::GameObject& root) { ZBLGameEventButton::Build(root); });
    engine::Templates::Register(ZBLLevelCompleteEventDisplay::kTemplatePath, &ZBLLevelCompleteEventDisplay::BuildTemplate);
}
