// The category selection window's template for the portrait game scene: the
// top bar (close, the coin and gem stores, help), the header with the level and
// quiz length, three category buttons, the reroll and last-category buttons
// and the new/next category panel with its early-unlock entry.
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategoryDisplay.h"
#include "trivia/quiz/ZBLCategorySelection.h"

namespace {
using WidgetStyle::Hex;

// kInk repeats the value of kBackdrop, so dark lettering on gold and pale surfaces matches the
// window's ground. They are separate constants: changing one leaves the other as it is.
const engine::Color kBackdrop = Hex(0x2A1F5C);
const engine::Color kCard = Hex(0x4A36A8);
const engine::Color kGold = Hex(0xFFD34D);
const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kGreen = Hex(0x39C88C);
const engine::Color kOrange = Hex(0xFF8A3D);
const engine::Color kPink = Hex(0xF0506E);

using WidgetStyle::At;
using WidgetStyle::Child;
// Labels on gold or near-white surfaces pass a darker colour, since the white default would hardly
// show there.
engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Color color = engine::Color::white()) {
    return WidgetStyle::Label(parent, name, text, size, color);
}
// An icon keeping its picture's proportions; the picture is set when the window fills.
engine::Image& AspectIcon(engine::GameObject& go) {
    auto& icon = go.AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    // Many of these icons lie on a button's face, so they must let taps through; otherwise a tap
    // on the picture would hit the picture before the button.
    icon.SetRaycastTarget(false);
    return icon;
}
// For decoration: raycasts are off, so a shape laid over a button never catches its taps. That is
// the difference from FacedButton, whose shape has to receive them.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color color) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, color);
    image.SetRaycastTarget(false);
    return image;
}
// A button with a face of the given shape and colour.
engine::Button& FacedButton(engine::GameObject& go, const std::string& sprite, engine::Color color) {
    // The image that is drawn is also the one handed to TintButton, so the button's state colours
    // act on the visible face. Its raycasts are left alone, because the face is what a tap has to
    // hit.
    engine::Image& face = WidgetStyle::ShapeImage(go, sprite, color);
    return WidgetStyle::TintButton(go, face);
}
// The height must agree with the one in the object's size, as PillImage is told it separately: the
// store buttons pass 96 for a 290 by 96 object, the play button 110 for 200 by 110.
engine::Button& PillButton(engine::GameObject& go, engine::Color color, float height) {
    engine::Image& face = WidgetStyle::PillImage(go, color, height);
    return WidgetStyle::TintButton(go, face);
}

// A store button on the top bar: a currency icon and a plus.
engine::Button& StoreButton(engine::GameObject& parent, const std::string& name, float x, const std::string& icon) {
    // x is the offset from the top centre. With -150 and 150 and a width of 290, the two store
    // buttons leave a gap of 10, so a wider button needs larger offsets as well.
    engine::GameObject& go = At(parent, name, {0.5f, 1}, {x, -90}, {290, 96});
    engine::Button& button = PillButton(go, Hex(0x1B1440, 0.9f), 96);
    Picture(At(go, "Icon", {0, 0.5f}, {50, 0}, {76, 76}), icon, engine::Color::white());
    engine::GameObject& plus = At(go, "Plus", {1, 0.5f}, {-48, 0}, {64, 64});
    Picture(plus, "shape/circle", kGreen);
    Words(plus, "PlusText", "+", 54);
    Words(At(go, "Caption", {0.5f, 0.5f}, {2, 0}, {120, 60}), "CaptionText", "SHOP", 38);
    return button;
}

// Taps are off during the spin: the cards dim but stay opaque.
void DimWhenOff(engine::Button& button) {
    // The colour block is read, changed in one field and written back, so the colours of the other
    // states stay as TintButton left them. The alpha of 1 keeps the backdrop from showing through
    // a disabled card.
    engine::ColorBlock colors = button.colors();
    colors.disabledColor = engine::Color(0.78f, 0.78f, 0.82f, 1);
    button.SetColors(colors);
}

// Builds one card and returns its component with the references already pointing at the parts
// inside it. The promo highlight, rank badge, event icon and time left are optional and start
// inactive; whoever fills the card has to switch on the ones that apply.
ZBLCategoryButton& CategoryButton(engine::GameObject& parent, int index) {
    // Cards go down from the top edge in steps of 265: index 0, 1 and 2 give -580, -845 and -1110.
    // A height of 235 leaves 30 between them, so a taller card needs a larger step. Object names
    // count from 1, so index 0 becomes CategoryButton1.
    engine::GameObject& go = At(parent, "CategoryButton" + std::to_string(index + 1), {0.5f, 1},
                                {0, -580.0f - 265.0f * index}, {920, 235});
    DimWhenOff(FacedButton(go, "shape/rounded_panel/48", kCard));
    auto& button = go.AddComponent<ZBLCategoryButton>();

    engine::GameObject& iconBack = At(go, "IconBack", {0, 0.5f}, {130, 0}, {180, 180});
    Picture(iconBack, "shape/circle", Hex(0xF6F1FF));
    engine::GameObject& iconGo = At(iconBack, "CategoryIcon", {0.5f, 0.5f}, {0, 0}, {150, 150});
    button.categoryImage = &AspectIcon(iconGo);

    engine::GameObject& nameBox = At(go, "NameBox", {0.5f, 0.5f}, {95, 8}, {620, 120});
    button.categoryName = &Words(nameBox, "CategoryName", "", 64);

    engine::GameObject& highlight = At(go, "PromoHighlight", {0, 0}, {375, 36}, {220, 50});
    WidgetStyle::PillImage(highlight, kGold, 50).SetRaycastTarget(false);
    Words(highlight, "PromoText", "SPECIAL", 34, kInk);
    highlight.SetActive(false);
    button.promoCategoryHighlight = &highlight;

    engine::GameObject& rank = At(go, "RankBadge", {1, 1}, {-50, -46}, {84, 84});
    Picture(rank, "shape/circle", kGold);
    engine::GameObject& crown = At(rank, "Crown", {0.5f, 1}, {0, 6}, {48, 48});
    Picture(crown, "shape/star", kOrange);
    button.categoryRank = &Words(At(rank, "RankBox", {0.5f, 0.5f}, {0, -4}, {64, 56}), "RankText", "0", 44, kInk);
    rank.SetActive(false);
    // The reference is to the whole badge, so the circle, crown and number appear and vanish
    // together; categoryRank above is just the number inside it.
    button.categoryRankNotification = &rank;

    engine::GameObject& eventGo = At(go, "EventIcon", {0, 1}, {60, -34}, {84, 84});
    button.eventIcon = &AspectIcon(eventGo);
    eventGo.SetActive(false);

    engine::GameObject& timer = At(go, "TimeLeft", {1, 0}, {-150, 36}, {260, 50});
    button.timeRemaining = &Words(timer, "TimeLeftText", "", 36, kGold);
    // The label's own object is switched off, not the TimeLeft box around it. Showing the time
    // therefore means activating the object that carries the text; activating the box alone would
    // change nothing.
    button.timeRemaining->gameObject().SetActive(false);
    return button;
}

}  // namespace

// The window component goes on the root first, so that each control can be stored in its field as
// soon as it exists. Texts that depend on the player or the offer, such as level, quiz length,
// costs and category names, are left empty here and must be filled before the window makes sense
// on screen.
void ZBLCategorySelection::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    auto& screen = root.AddComponent<ZBLCategorySelection>();
    // The help handler captures this reference instead of a raw pointer and tests it before the
    // call, so a click that arrives when the window is gone does nothing.
    engine::Ref<ZBLCategorySelection> self(&screen);

    engine::GameObject& backdrop = Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    auto& back = WidgetStyle::ShapeImage(backdrop, "shape/white", kBackdrop);
    back.SetRaycastTarget(true);  // taps that miss a control stay in the window

    // ---- top bar ----
    engine::GameObject& closeGo = At(root, "CloseButton", {0, 1}, {90, -90}, {104, 104});
    screen.closeButton = &FacedButton(closeGo, "shape/circle", kPink);
    Picture(At(closeGo, "Cross", {0.5f, 0.5f}, {0, 0}, {70, 70}), "shape/cross", engine::Color::white());

    screen.storeButton = &StoreButton(root, "StoreButton", -150, "shape/coin");
    screen.gemStoreButton = &StoreButton(root, "GemStoreButton", 150, "shape/gem");

    engine::GameObject& helpGo = At(root, "HelpButton", {1, 1}, {-90, -90}, {104, 104});
    // The window has no field for the help button, so its action is attached here, while the
    // object is at hand. The other buttons built directly in this function get no action here.
    FacedButton(helpGo, "shape/circle", Hex(0x5B46C8)).onClick().AddPersistentListener([self] {
        if (self) self->OnHelpButtonPressed();
    });
    Words(helpGo, "HelpText", "?", 70);

    // ---- header, level and quiz length ----
    engine::GameObject& header = At(root, "Header", {0.5f, 1}, {0, -235}, {960, 100});
    screen.headerText = &Words(header, "HeaderText", "Tap to choose a Category!", 66, kGold);

    // Level and quiz length mirror each other at 230 on either side of the centre; at 400 wide
    // each, they leave 60 between them.
    engine::GameObject& level = At(root, "Level", {0.5f, 1}, {-230, -355}, {400, 96});
    WidgetStyle::PillImage(level, Hex(0x1B1440, 0.9f), 96).SetRaycastTarget(false);
    Picture(At(level, "Star", {0, 0.5f}, {56, 0}, {72, 72}), "shape/star", kGold);
    screen.levelText = &Words(At(level, "LevelBox", {0.5f, 0.5f}, {30, 0}, {280, 70}), "LevelText", "", 50);

    engine::GameObject& length = At(root, "QuizLength", {0.5f, 1}, {230, -355}, {400, 96});
    WidgetStyle::PillImage(length, Hex(0x1B1440, 0.9f), 96).SetRaycastTarget(false);
    Picture(At(length, "Check", {0, 0.5f}, {56, 0}, {64, 64}), "shape/check", kGreen);
    screen.quizLengthText =
        &Words(At(length, "LengthBox", {0.5f, 0.5f}, {30, 0}, {280, 70}), "QuizLengthText", "", 50);

    // The group the roll leaves hidden: a "picking" ribbon over the header.
    engine::GameObject& reveal = At(root, "RevealGroup", {0.5f, 1}, {0, -235}, {760, 100});
    WidgetStyle::PillImage(reveal, kOrange, 100).SetRaycastTarget(false);
    Words(reveal, "RevealText", "Picking categories...", 50);
    reveal.SetActive(false);
    screen.revealParent = &reveal;

    // ---- the three category buttons ----
    engine::GameObject& buttons = Child(root, "CategoryButtons");
    WidgetStyle::Stretch(buttons);
    // The push order is the order on screen: catButtons[0] is the top card and catButtons[2] the
    // bottom one.
    for (int i = 0; i < 3; ++i) screen.catButtons.push_back(&CategoryButton(buttons, i));

    engine::GameObject& crazyGo = At(root, "CrazyCategoryBadge", {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& crazy = crazyGo.AddComponent<engine::Image>();
    crazy.SetSprite("shape/star");
    crazy.SetColor(kOrange);
    crazy.SetRaycastTarget(false);
    Words(crazyGo, "CrazyText", "x2", 40);
    // The field below holds the Image, but the object carrying it is what is inactive. Showing the
    // badge takes activating that object; the Image alone is not enough. Its place at the window's
    // centre is tied to no card, so it also has to be positioned.
    crazyGo.SetActive(false);
    screen.crazyCategoryImage = &crazy;

    // ---- reroll and last category ----
    engine::GameObject& rerollGo = At(root, "RerollButton", {0.5f, 1}, {-235, -1340}, {450, 150});
    screen.rerollButton = &FacedButton(rerollGo, "shape/rounded_panel/40", kGreen);
    Picture(At(rerollGo, "Arrow", {0, 0.5f}, {62, 0}, {70, 70}), "shape/arrow", engine::Color::white());
    Words(At(rerollGo, "Caption", {0.5f, 1}, {25, -45}, {300, 64}), "CaptionText", "REROLL", 50);
    // The price has a group of its own, so pill, gem and number can be hidden as one while the
    // REROLL caption stays.
    engine::GameObject& cost = At(rerollGo, "CostGroup", {0.5f, 0}, {25, 40}, {240, 58});
    WidgetStyle::PillImage(cost, Hex(0x1B1440, 0.6f), 58).SetRaycastTarget(false);
    Picture(At(cost, "Gem", {0, 0.5f}, {32, 0}, {46, 46}), "shape/gem", engine::Color::white());
    screen.rerollCostText = &Words(At(cost, "CostBox", {0.5f, 0.5f}, {20, 0}, {170, 50}), "CostText", "", 40);
    screen.rerollCostParent = &cost;

    engine::GameObject& lastGo = At(root, "LastCategoryButton", {0.5f, 1}, {235, -1340}, {450, 150});
    screen.lastCategoryButton = &FacedButton(lastGo, "shape/rounded_panel/40", Hex(0x5B46C8));
    // The last-category button carries two full looks stretched over the same face. The replay's
    // icon, name and price all belong to this one, so switching the group off hides them together.
    engine::GameObject& unlocked = Child(lastGo, "UnlockedLook");
    WidgetStyle::Stretch(unlocked);
    screen.lastCategoryImage = &AspectIcon(At(unlocked, "Icon", {0, 0.5f}, {70, 0}, {104, 104}));
    Words(At(unlocked, "Title", {0.5f, 1}, {60, -30}, {300, 40}), "TitleText", "PLAY AGAIN", 30, kGold);
    screen.lastCategoryText =
        &Words(At(unlocked, "NameBox", {0.5f, 0.5f}, {60, 2}, {300, 52}), "LastCategoryText", "", 40);
    engine::GameObject& lastCost = At(unlocked, "Cost", {0.5f, 0}, {60, 30}, {160, 44});
    Picture(At(lastCost, "Gem", {0, 0.5f}, {22, 0}, {38, 38}), "shape/gem", engine::Color::white());
    screen.lastCategoryCostText =
        &Words(At(lastCost, "CostBox", {0.5f, 0.5f}, {18, 0}, {110, 44}), "LastCategoryCostText", "", 36);
    screen.lastCategoryUnlockedGroup = &unlocked;
    engine::GameObject& locked = Child(lastGo, "LockedLook");
    WidgetStyle::Stretch(locked);
    Picture(At(locked, "Lock", {0, 0.5f}, {70, 0}, {80, 80}), "shape/lock", engine::Color::white());
    Words(At(locked, "LockedBox", {0.5f, 0.5f}, {50, 0}, {300, 100}), "LockedText", "LAST CATEGORY", 40);
    // The unlocked look stays active and this one starts off. Neither group hides the other, so
    // code that changes the look has to set both, or they overlap.
    locked.SetActive(false);
    screen.lastCategoryLockedGroup = &locked;

    // ---- the new / next category panel ----
    engine::GameObject& panel = At(root, "CategoryPanel", {0.5f, 1}, {0, -1590}, {920, 220});
    Picture(panel, "shape/rounded_panel/40", Hex(0xF6F1FF));
    // The panel is built 220 high. Keeping its transform lets the window resize it later, for
    // instance to kUnlockedPanelHeight, which is 262 and so 42 taller.
    screen.nextCatTransform = panel.GetComponent<engine::RectTransform>();

    engine::GameObject& fresh = Child(panel, "NewCategoryGroup");
    WidgetStyle::Stretch(fresh);
    screen.recentCategoryImage = &AspectIcon(At(fresh, "Icon", {0, 0.5f}, {110, 0}, {150, 150}));
    Words(At(fresh, "Title", {0.5f, 0.5f}, {-40, 45}, {440, 56}), "TitleText", "NEW CATEGORY!", 44, kOrange);
    screen.newCategoryText = &Words(At(fresh, "NameBox", {0.5f, 0.5f}, {-40, -25}, {440, 70}), "NewCategoryText",
                                    "", 54, kInk);
    engine::GameObject& playGo = At(fresh, "PlayButton", {1, 0.5f}, {-130, 0}, {200, 110});
    screen.newCategoryButton = &PillButton(playGo, kGreen, 110);
    Words(playGo, "PlayText", "PLAY", 50);

    engine::GameObject& next = Child(panel, "NextCategoryGroup");
    WidgetStyle::Stretch(next);
    Picture(At(next, "Lock", {0, 0.5f}, {80, 0}, {86, 86}), "shape/lock", Hex(0x5B46C8));
    screen.nextCategoryText =
        &Words(At(next, "SentenceBox", {0.5f, 0.5f}, {-60, 0}, {520, 170}), "NextCategoryText", "", 46, kInk);
    // Sets 28 as the floor for automatic shrinking of this 46-point text, which holds a whole
    // sentence with a category name of varying length in a box of 520 by 170.
    screen.nextCategoryText->SetResizeTextMinSize(28);
    engine::GameObject& entry = At(next, "EarlyUnlockEntry", {1, 0.5f}, {-130, 0}, {220, 150});
    engine::GameObject& unlockGo = Child(entry, "EarlyUnlockButton");
    WidgetStyle::Stretch(unlockGo);
    screen.earlyUnlockCategoryButton = &FacedButton(unlockGo, "shape/rounded_panel/36", kOrange);
    Words(At(unlockGo, "Caption", {0.5f, 1}, {0, -42}, {190, 56}), "CaptionText", "UNLOCK", 44);
    Picture(At(unlockGo, "Gem", {0.5f, 0}, {0, 42}, {56, 56}), "shape/gem", engine::Color::white());
    screen.nextCategoryGroup = &next;
    // Init shows the one of the two panels that applies.
    fresh.SetActive(false);
    screen.newCategoryGroup = &fresh;

    // ---- the live-event bar along the bottom edge ----
    engine::GameObject& eventBar = At(root, "EventBar", {0.5f, 0}, {0, 110}, {760, 176});
    screen.eventButton = &ZBLEventButtonLobby::Build(eventBar, true);
}

// Has to run before the window is created from kTemplatePath, since that path leads to the builder
// only after this call. The card type is registered along with the window because the builder adds
// it to each of the three cards.
void ZBLCategorySelection::Register() {
    engine::TypeRegistry::Register<ZBLCategorySelection>("ZBLCategorySelection");
    engine::TypeRegistry::Register<ZBLCategoryButton>("ZBLCategoryButton");
    engine::TypeRegistry::Register<ZBLCategoryDisplay>("ZBLCategoryDisplay");
    engine::Templates::Register(kTemplatePath, &ZBLCategorySelection::BuildTemplate);
}
