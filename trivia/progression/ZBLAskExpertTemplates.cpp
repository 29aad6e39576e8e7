// The ask-an-expert chooser, its row and the advice popup, built in code.
#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLAskExpertButton.h"
#include "trivia/progression/ZBLAskExpertDisplay.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertAdvicePopup.h"
#include "trivia/progression/ZBLExpertDisplay.h"

using WidgetStyle::At;
using WidgetStyle::Hex;

namespace {

// Builds the widget trees of the chooser, its expert row and the advice popup, and registers them
// by path. Each builder creates its objects, adds the component and stores the parts in that
// component's fields, which the Init, OnEnable and SetupPopup methods later fill with data and
// listeners. Captions and pictures that depend on the expert or the question therefore start
// empty. Register ties the paths to the builders and has to run before a window or row is created
// from its path.
const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kViolet = Hex(0x5B3FD1);
constexpr const char* kArt = "game/Zorbalee/UI/ExpertCards/";
// The row size is shared with the chooser's scroll view, which is 40 wider: 820 less 20 of padding
// on each side leaves exactly 780 for a row. Change the padding and the extra width together.
constexpr float kRowWidth = 780, kRowHeight = 200;

std::string Art(const char* name) { return std::string(kArt) + name; }

// Raycasts are off so that a decorative picture does not catch presses meant for a control. Pass
// an empty sprite for a picture that is set later.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour = engine::Color::white()) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

// A pill button with a caption; `icon` puts a picture left of the caption.
engine::Button& PillButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 at, engine::Vector2 size, engine::Color colour, const std::string& caption,
                           engine::Text** label = nullptr, const std::string& icon = "") {
    engine::GameObject& go = At(parent, name, anchor, at, size);
    // The height is passed on for the pill shape, and this same image is the one the button tints.
    engine::Image& face = WidgetStyle::PillImage(go, colour, size.y);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    // The caption box leaves 60 of the width and 10 of the height free, so a 180 by 96 button gets
    // a 120 by 86 box. An icon moves the box 24 to the right to make room.
    engine::GameObject& textGo = At(go, "Caption", {0.5f, 0.5f}, {icon.empty() ? 0.0f : 24.0f, 0}, {size.x - 60, size.y - 10});
    engine::Text& text = WidgetStyle::Label(textGo, "Text", caption, 44);
    if (label) *label = &text;
    if (!icon.empty()) {
        // The icon scales with the button: at height 96 it is 57.6 square, placed 57.6 in from the
        // left edge.
        engine::GameObject& iconGo = At(go, "Icon", {0, 0.5f}, {size.y * 0.6f, 0}, {size.y * 0.6f, size.y * 0.6f});
        WidgetStyle::ShapeImage(iconGo, icon, Hex(0x7FF0E4)).SetRaycastTarget(false);
    }
    return button;
}

// The question clock: a clock face and the seconds left beside it.
engine::Text& Clock(engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 at) {
    engine::GameObject& go = At(parent, "Clock", anchor, at, {190, 80});
    WidgetStyle::PillImage(go, Hex(0x2E2466), 80).SetRaycastTarget(false);
    engine::GameObject& face = At(go, "ClockIcon", {0, 0.5f}, {42, 0}, {64, 64});
    Picture(face, Art("icon_clock"));
    engine::GameObject& text = At(go, "TimerText", {0.5f, 0.5f}, {30, 0}, {110, 70});
    // The text starts empty; the popup that owns the clock writes the remaining time into it on
    // its updates.
    return WidgetStyle::Label(text, "Text", "", 48);
}

void BuildChooser(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {900, 1100}, {0, -40}, "ASK AN EXPERT", kViolet, 620, 56);
    auto& popup = root.AddComponent<ZBLAskExpertPopup>();
    // SetupPopup creates each row from this path, so it must be the same one that Register binds
    // to the row builder.
    popup.expertRowTemplate = ZBLAskExpertDisplay::kTemplatePath;
    // Under the banner, left: the question's seconds keep running here.
    popup.timerText = &Clock(panel, {0, 1}, {150, -235});
    // Only stored here. OnEnable wires it to RefundAndClose, so closing by this button also gives
    // the refund action its chance to run.
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);

    // The list of experts, scrolling inside the card.
    engine::GameObject& view = At(panel, "Scroll", {0.5f, 0.5f}, {0, -120}, {kRowWidth + 40, 760});
    // An output of ScrollColumn, which sets it to the scrolled column. It is null until that call
    // and must not be read before.
    engine::RectTransform* content = nullptr;
    WidgetStyle::ScrollColumn(view, 20, content, engine::RectOffset{20, 20, 10, 20}, false);
    // Rows go under the scrolled content, not the view, so that they move with the list.
    // SetupPopup also searches this object's children for old rows.
    popup.expertListParent = &content->gameObject();

    // The gem balance, less what the advice will cost, across from the clock
    // inside the card, clear of the question screen's title.
    auto* gemsGo = engine::GameObject::Create<engine::RectTransform>("GemsCollectAnimationInstantiator", &panel);
    WidgetStyle::Stretch(*gemsGo);
    auto& gems = gemsGo->AddComponent<GemsCollectAnimationInstantiator>();
    gems.useNewAnchorsAndStatViews = true;
    gems.anchorOverride = Anchor::topRight;
    gems.anchorOffset = {-70, -185};
    // OnEnable uses this to show the balance less the ask price. It tests for null, so the chooser
    // also works without the gem display.
    popup.gemsCollect = &gems;
}

void BuildAdvice(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1080}, {0, 0}, "EXPERT ADVICE", kViolet, 600, 56);
    auto& popup = root.AddComponent<ZBLExpertAdvicePopup>();
    popup.timerText = &Clock(panel, {0, 1}, {150, -235});
    engine::GameObject& portrait = At(panel, "Portrait", {0.5f, 1}, {0, -300}, {256, 256});
    // No sprite yet: Init sets the portrait of the expert who was asked.
    popup.expertImage = &Picture(portrait, "");
    engine::GameObject& name = At(panel, "Name", {0.5f, 1}, {0, -470}, {700, 70});
    popup.expertName = &WidgetStyle::Label(name, "NameText", "", 54, kViolet);
    // The advice in a speech bubble.
    engine::GameObject& bubble = At(panel, "Bubble", {0.5f, 1}, {0, -650}, {760, 240});
    WidgetStyle::ShapeImage(bubble, "shape/rounded_panel/40", Hex(0xE6DEFF)).SetRaycastTarget(false);
    engine::GameObject& advice = At(bubble, "Advice", {0.5f, 0.5f}, {0, 0}, {700, 210});
    engine::Text& text = WidgetStyle::Label(advice, "AdviceText", "", 46, kInk);
    // The sentence contains answer texts of varying length, so the font may shrink from 46 down to
    // 28 to stay inside the 700 by 210 box.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(28);
    text.SetResizeTextMaxSize(46);
    popup.expertAdvice = &text;
    // Init wires this button on every showing, so the builder adds no listener.
    popup.continueButton = &WidgetStyle::PopupButton(panel, "ContinueButton", "Label", "CONTINUE", 110, {480, 130}, 56);
}

}  // namespace

void ZBLAskExpertDisplay::BuildTemplate(engine::GameObject& root) {
    // The root may already have a rect, so it is reused if present. The fixed size gives every row
    // the same height in the list.
    auto& rect = root.GetOrAddComponent<engine::RectTransform>();
    rect.SetSizeDelta({kRowWidth, kRowHeight});
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/30", Hex(0xF1ECFF)).SetRaycastTarget(false);
    auto& row = root.AddComponent<ZBLAskExpertDisplay>();

    engine::GameObject& portrait = At(root, "Portrait", {0, 0.5f}, {100, 0}, {160, 160});
    row.expertImage = &Picture(portrait, "");
    // The overlay covers the whole portrait and, like the lock, is its child. Init switches the
    // two separately: the overlay for a cooling expert, the lock for one not owned.
    engine::GameObject& overlay = At(portrait, "CooldownOverlay", {0.5f, 0.5f}, {0, 0}, {160, 160});
    WidgetStyle::ShapeImage(overlay, "shape/rounded_panel/20", Hex(0x1B1440, 0.55f)).SetRaycastTarget(false);
    row.cooldownOverlay = &overlay;
    engine::GameObject& lock = At(portrait, "Lock", {0.5f, 0.5f}, {0, 0}, {96, 96});
    row.lockImage = &Picture(lock, Art("lock"));

    engine::GameObject& name = At(root, "Name", {0, 1}, {345, -50}, {330, 56});
    engine::Text& nameText = WidgetStyle::Label(name, "NameText", "", 36, kInk);
    // Names differ in length and language, so the font may shrink from 36 to 22 to fit the 330
    // wide box.
    nameText.SetResizeTextForBestFit(true);
    nameText.SetResizeTextMinSize(22);
    nameText.SetResizeTextMaxSize(36);
    row.expertName = &nameText;
    // The stars in the asked category, a little larger than on the card.
    engine::GameObject& prof = At(root, "Proficiency", {0, 1}, {345, -110}, {220, 24});
    // The scale applies to everything below this object, so the 220 by 24 area appears as about
    // 308 by 34.
    prof.transform().SetLocalScale({1.4f, 1.4f, 1});
    // The stars come from a separate template. If it yields nothing the field stays null, and Init
    // then skips the stars.
    if (engine::GameObject* view = engine::Templates::Instantiate("Prefabs/Experts/ZBLExpertProficiencyDisplay", &prof.transform()))
        row.proficiencyDisplay = view->GetComponent<ZBLExpertProficiencyDisplay>();

    engine::GameObject& timer = At(root, "TimerGroup", {0, 0}, {345, 42}, {240, 56});
    WidgetStyle::PillImage(timer, Hex(0x2E2466), 56).SetRaycastTarget(false);
    engine::GameObject& clock = At(timer, "ClockIcon", {0, 0.5f}, {30, 0}, {44, 44});
    Picture(clock, Art("icon_clock"));
    engine::GameObject& timerText = At(timer, "TimerText", {0.5f, 0.5f}, {22, 0}, {170, 50});
    row.timerText = &WidgetStyle::Label(timerText, "Text", "", 36);
    // Holds the background, the icon and the text, so Init can hide or show the whole countdown by
    // this one object.
    row.timerParent = &timer;

    // This button and the speed-up share the same place and size. Init shows the speed-up only
    // while the expert cools down and disables asking then, so at most one of the two reacts to a
    // press.
    row.askExpertButton = &PillButton(root, "AskButton", {1, 0.5f}, {-110, 0}, {180, 96}, Hex(0x3FB56B), "ASK");
    // Receives the caption's text object. The caption starts empty because the price comes from
    // the economy data, and Init writes it when the row is cooling.
    engine::Text* cost = nullptr;
    row.speedUpButton = &PillButton(root, "SpeedUpButton", {1, 0.5f}, {-110, 0}, {180, 96}, Hex(0x2E8BD8), "", &cost,
                                    "shape/gem");
    row.speedupCostText = cost;
}

// The builders are local to this file; these public members make them reachable for registration.
void ZBLAskExpertPopup::BuildTemplate(engine::GameObject& root) { BuildChooser(root); }
void ZBLExpertAdvicePopup::BuildTemplate(engine::GameObject& root) { BuildAdvice(root); }

// Registers the whole feature, including the button and the advice popup, so one call is enough.
// The button gets a type entry but no template here. The row's path is needed as soon as
// SetupPopup creates its first row.
void ZBLAskExpertPopup::Register() {
    engine::TypeRegistry::Register<ZBLAskExpertButton>("ZBLAskExpertButton");
    engine::TypeRegistry::Register<ZBLAskExpertDisplay>("ZBLAskExpertDisplay");
    engine::TypeRegistry::Register<ZBLAskExpertPopup>("ZBLAskExpertPopup");
    engine::TypeRegistry::Register<ZBLExpertAdvicePopup>("ZBLExpertAdvicePopup");
    engine::Templates::Register(ZBLAskExpertDisplay::kTemplatePath, &ZBLAskExpertDisplay::BuildTemplate);
    engine::Templates::Register(kTemplatePath, &ZBLAskExpertPopup::BuildTemplate);
    engine::Templates::Register(ZBLExpertAdvicePopup::kTemplatePath, &ZBLExpertAdvicePopup::BuildTemplate);
}
