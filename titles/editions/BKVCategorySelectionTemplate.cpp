// The sport choice window's template for the portrait game scene: close and
// the two stores on the top bar, the level, and the four sport cards in a
// two-by-two grid, each with its ball or field picture and its name.
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "titles/editions/BKVCategorySelection.h"
#include "ui/widgets/MultiGraphicButton.h"

namespace {
using WidgetStyle::At;
using WidgetStyle::Child;
using WidgetStyle::Hex;

const engine::Color kBackdrop = Hex(0x0D3318);
const engine::Color kField = Hex(0x16502A);
const engine::Color kCard = Hex(0x2F9E50);
const engine::Color kGold = Hex(0xFFD34D);
const engine::Color kOrange = Hex(0xE0761B);
const engine::Color kPink = Hex(0xF0506E);

// The closing slash is needed because SportCard appends the bare picture name: "SoccerQS" gives
// "game/Brockvale/UI/CategoryIcons/SoccerQS".
constexpr const char* kIcons = "game/Brockvale/UI/CategoryIcons/";

// A purely decorative shape: with raycasts off, a tap on it falls through to the graphic behind,
// such as a button's own pill or circle. Not for a graphic that must take the tap itself.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color color) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, color);
    image.SetRaycastTarget(false);
    return image;
}

// A store pill placed from the middle of the parent's top edge. Only name, x and icon vary, so any
// other change here reaches both stores.
engine::Button& StoreButton(engine::GameObject& parent, const std::string& name, float x, const std::string& icon) {
    engine::GameObject& go = At(parent, name, {0.5f, 1}, {x, -90}, {290, 96});
    engine::Button& button = WidgetStyle::TintButton(go, WidgetStyle::PillImage(go, Hex(0x06200E, 0.9f), 96));
    Picture(At(go, "Icon", {0, 0.5f}, {50, 0}, {76, 76}), icon, engine::Color::white());
    engine::GameObject& plus = At(go, "Plus", {1, 0.5f}, {-48, 0}, {64, 64});
    Picture(plus, "shape/circle", kOrange);
    WidgetStyle::Label(plus, "PlusText", "+", 54);
    WidgetStyle::Label(At(go, "Caption", {0.5f, 0.5f}, {2, 0}, {120, 60}), "CaptionText", "SHOP", 38);
    return button;
}

// One sport: a card with its picture over its name, every part tinted together.
MultiGraphicButton& SportCard(engine::GameObject& parent, const std::string& name, const std::string& caption,
                              const std::string& icon, engine::Vector2 position) {
    // The size has to fit the grid in BuildTemplate: columns 480 apart and rows 570 apart leave a
    // gap of 30 both ways between cards of 450 by 540.
    engine::GameObject& go = At(parent, name, {0.5f, 1}, position, {450, 540});
    engine::Image& face = WidgetStyle::ShapeImage(go, "shape/rounded_panel/48", kCard);
    auto& button = go.AddComponent<MultiGraphicButton>();
    // The disc, the picture and the name all have raycasts off, so a tap anywhere on the card is
    // left to this face.
    button.SetTargetGraphic(&face);
    button.autoGetTintGraphics = true;
    engine::GameObject& back = At(go, "PictureBack", {0.5f, 1}, {0, -190}, {330, 330});
    Picture(back, "shape/circle", Hex(0xE9F7EC));
    engine::GameObject& pictureGo = At(back, "Picture", {0.5f, 0.5f}, {0, 0}, {300, 300});
    // Not made through Picture, because this is artwork from the icon folder: it takes no tint
    // colour and keeps its proportions inside the 300 by 300 box.
    auto& picture = pictureGo.AddComponent<engine::Image>();
    picture.SetSprite(std::string(kIcons) + icon);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    engine::GameObject& label = At(go, "Name", {0.5f, 0}, {0, 80}, {420, 100});
    WidgetStyle::Label(label, "Text", caption, 58).SetRaycastTarget(false);
    return button;
}

}  // namespace

// Children are added from back to front, backdrop and field before the controls, since later
// siblings are drawn over earlier ones. Each control is stored in its window field as it is made.
void BKVCategorySelection::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    auto& window = root.AddComponent<BKVCategorySelection>();

    engine::GameObject& backdrop = Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    // Taps that miss a control stay in the window.
    WidgetStyle::ShapeImage(backdrop, "shape/white", kBackdrop).SetRaycastTarget(true);
    // Lies under all four cards: the two columns span 930 (450 + 30 + 450) of its 1000, and the
    // two rows span 1110 (540 + 30 + 540) of its 1170.
    engine::GameObject& field = At(root, "Field", {0.5f, 1}, {0, -1020}, {1000, 1170});
    Picture(field, "shape/rounded_panel/48", kField);

    // ---- top bar ----
    engine::GameObject& closeGo = At(root, "CloseButton", {0, 1}, {90, -90}, {104, 104});
    window.closeButton = &WidgetStyle::TintButton(closeGo, WidgetStyle::ShapeImage(closeGo, "shape/circle", kPink));
    Picture(At(closeGo, "Cross", {0.5f, 0.5f}, {0, 0}, {70, 70}), "shape/cross", engine::Color::white());
    // Both pills are 290 wide and their x positions are 340 apart, which leaves 50 between them.
    window.storeButton = &StoreButton(root, "StoreButton", -100, "shape/coin");
    window.gemStoreButton = &StoreButton(root, "GemStoreButton", 240, "shape/gem");

    // ---- the level and the call to pick ----
    engine::GameObject& level = At(root, "Level", {0.5f, 1}, {0, -270}, {800, 120});
    window.levelText = &WidgetStyle::Label(level, "LevelText", "LEVEL 1", 96, kGold);
    engine::GameObject& header = At(root, "Header", {0.5f, 1}, {0, -380}, {860, 80});
    WidgetStyle::Label(header, "HeaderText", "Pick your sport!", 54);

    // ---- the four sports ----
    window.baseballBtn = &SportCard(root, "BaseballButton", "BASEBALL", "BaseballQS", {-240, -720});
    window.basketballBtn = &SportCard(root, "BasketballButton", "BASKETBALL", "BasketballQS", {240, -720});
    window.footBallBtn = &SportCard(root, "FootballButton", "FOOTBALL", "FootballQS", {-240, -1290});
    window.soccerBtn = &SportCard(root, "SoccerButton", "SOCCER", "SoccerQS", {240, -1290});
}
