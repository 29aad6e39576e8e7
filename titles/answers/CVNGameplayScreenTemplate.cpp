// The guess-the-answers screen's template on the 1080 x 1920 canvas, top to
// bottom: the top bar (HOME, round badge, points with the "x2" mark, the three
// small X's, the gem balance), the question card with its light sweep, the
// board of eight slots in a ring of sixteen lights, the guess with SUBMIT, the
// suggestion strip, the keyboard, and HINT and END ROUND. Over them: the big
// X's, the flash, the three-X's overlay, the round banner, the
// incorrect-answers panel, the flying stars and the input blocker.
#include <string>

#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "titles/answers/CVNAnswerBoard.h"
#include "titles/answers/CVNEventDisplays.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNGuessWidgets.h"
#include "titles/answers/CVNKeyboard.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyTemplates.h"

namespace {

using WidgetStyle::At;
using WidgetStyle::Child;
using WidgetStyle::Hex;

// Names passed to Art get this prefix, so "round_1" becomes "game/Corvane/UI/round_1". Sprites
// named "shape/..." are passed on without it.
constexpr const char* kArt = "game/Corvane/UI/";
std::string Art(const std::string& name) { return kArt + name; }

// Anchors are fractions of the parent with y = 1 at the top, so offsets from kTop are negative and
// grow in size further down the screen. The top bar shows the arithmetic: an offset of -85 with a
// height of 170 puts its upper edge exactly on the parent's.
const engine::Vector2 kTop{0.5f, 1};
const engine::Vector2 kCentre{0.5f, 0.5f};

constexpr uint32_t kNight = 0x141E55;
constexpr uint32_t kNavy = 0x0B1440;
constexpr uint32_t kGold = 0xF2B828;
constexpr uint32_t kInk = 0x18204A;
constexpr uint32_t kCream = 0xF7F3E8;

// Adds the Image to an object that already exists and has its size. Raycasts are switched off so
// that decoration never takes a tap meant for a button under it; anything that must catch taps has
// to turn them on again or use another helper.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color tint = engine::Color::white()) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    image.SetRaycastTarget(false);
    return image;
}

// The corner radius travels inside the sprite name: a radius of 24 asks for
// "shape/rounded_panel/24". Like Picture, the result ignores taps, which is why Key makes its
// tappable face through ShapeImage instead.
engine::Image& Panel(engine::GameObject& go, uint32_t rgb, int radius, float alpha = 1) {
    engine::Image& image =
        WidgetStyle::ShapeImage(go, "shape/rounded_panel/" + std::to_string(radius), Hex(rgb, alpha));
    image.SetRaycastTarget(false);
    return image;
}

// The text gets an object of its own under the parent, so hiding the returned Text's object leaves
// the parent in place. Where a text needs a set area, the callers first make a box with At and
// pass that as the parent.
engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Color colour = engine::Color::white()) {
    engine::Text& t = WidgetStyle::Label(parent, name, text, size, colour);
    t.SetRaycastTarget(false);
    return t;
}

// A pill button with a caption; the face takes the taps.
engine::Button& PillButton(engine::GameObject& go, uint32_t rgb, float height) {
    engine::Image& face = WidgetStyle::PillImage(go, Hex(rgb), height);
    // The face is the button's hit area, so it needs raycasts on. Captions made by Words have them
    // off, so a tap on the lettering still lands on the face.
    face.SetRaycastTarget(true);
    return WidgetStyle::TintButton(go, face);
}

// A gem and a price side by side in a dark pill.
engine::Text& PriceTag(engine::GameObject& tag, float height) {
    // Every measure derives from the height, so a tag scales as a whole. At 54 the gem is 43.2
    // square with its centre 32.4 from the left end, and the font size is 33, because 33.48 is cut
    // to an int.
    WidgetStyle::PillImage(tag, Hex(kNavy, 0.85f), height).SetRaycastTarget(false);
    engine::GameObject& gem = At(tag, "GemIcon", {0, 0.5f}, {height * 0.6f, 0}, {height * 0.8f, height * 0.8f});
    WidgetStyle::ShapeImage(gem, "shape/gem", Hex(0x4FD1C5)).SetRaycastTarget(false);
    engine::GameObject& amount = At(tag, "Cost", kCentre, {height * 0.45f, 0}, {height * 1.6f, height});
    // The amount starts empty. Callers keep the returned Text in their own cost field so that the
    // price can be written later.
    return Words(amount, "CostText", "", static_cast<int>(height * 0.62f));
}

// ---- top bar ----

void BuildTopBar(engine::GameObject& root, CVNGameplayUIController& ui, CVNGuessesRemainingIndicator& xs) {
    // The bar hangs from the root and not from the play area, so the play area's CanvasGroup
    // doesn't affect it. It also fills the list of small X's, so the indicator component must
    // exist before this call.
    engine::GameObject& bar = At(root, "TopBar", kTop, {0, -85}, {1080, 170});
    Panel(bar, kNavy, 24, 0.9f);

    engine::GameObject& home = At(bar, "HomeButton", {0, 0.5f}, {95, 0}, {150, 96});
    // The handler captures nothing and asks for the current MetaGameBehavior at the moment of the
    // tap, so it holds no pointer that could go stale while the screen is up.
    PillButton(home, 0x2F56C8, 96).onClick().AddListener([] { MetaGameBehavior::Current().OnClickHome(); });
    Words(home, "Label", "HOME", 40);

    engine::GameObject& indicator = At(bar, "RoundIndicator", {0, 0.5f}, {255, 0}, {120, 120});
    engine::GameObject& glow = At(indicator, "Highlight", kCentre, {0, 0}, {150, 150});
    // Alpha 0 keeps the highlight unseen until something raises it. At 150 against the badge's
    // 120, it reaches 15 units past the badge on each side.
    ui.roundIndicatorHighlightImg = &Picture(glow, "shape/circle", Hex(0xFFF6C8, 0));
    ui.roundImg = &Picture(indicator, Art("round_1"));
    ui.roundIndicator = &indicator;
    // The list is filled in round order, so round n is found at index n - 1.
    for (int n = 1; n <= 3; ++n) ui.roundSprites.push_back(Art("round_" + std::to_string(n)));

    engine::GameObject& points = At(bar, "Points", {0, 0.5f}, {430, 0}, {200, 112});
    Panel(points, 0x050A26, 30);
    ui.pointsText = &Words(points, "PointsText", "0", 72, Hex(kGold));
    engine::GameObject& twice = At(bar, "PointsMultiplier", {0, 0.5f}, {528, 38}, {84, 54});
    WidgetStyle::PillImage(twice, Hex(0xE0312B), 54).SetRaycastTarget(false);
    Words(twice, "Label", "x2", 38);
    // In spite of its name, this field holds the whole badge object and not a Text, so switching
    // it on or off takes the pill and its "x2" together.
    ui.pointsMultiplierText = &twice;

    engine::GameObject& small = At(bar, "SmallXs", {0, 0.5f}, {642, 0}, {200, 64});
    // Offsets of -66, 0 and 66 with slots 58 wide leave gaps of 8. The dark slots stay visible
    // while the X's inside them start hidden, and smallSigns runs from left to right.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& slot = At(small, "Slot" + std::to_string(i), kCentre, {-66.0f + 66.0f * i, 0}, {58, 58});
        Panel(slot, 0x050A26, 14);
        engine::GameObject& sign = At(slot, "X", kCentre, {0, 0}, {56, 56});
        Picture(sign, Art("x_sign"));
        sign.SetActive(false);
        xs.smallSigns.push_back(&sign);
    }

    // The live events' pair of icon buttons, left of the gem balance.
    engine::GameObject& events = At(bar, "EventButtons", {0, 0.5f}, {808, 0}, {124, 60});
    CVNGameEventButtonUIController::BuildCompact(events, 58);

    engine::GameObject& gems = At(bar, "GemBalance", {1, 0.5f}, {-112, 0}, {200, 84});
    auto& gemView = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemView.useNewAnchorsAndStatViews = true;
    gemView.anchorOverride = Anchor::centerCenter;
    ui.gemTarget = &gems.transform();
}

// ---- question and board ----

void BuildQuestion(engine::GameObject& area, CVNGameplayUIController& ui) {
    // The glow is made before the card and is 24 larger both ways, so only a rim of 12 units shows
    // around the card. Making it after the card would put it over the question. Its CanvasGroup
    // lets the rim fade on its own.
    engine::GameObject& glow = At(area, "QuestionGlow", kTop, {0, -330}, {1024, 294});
    Panel(glow, kGold, 52);
    ui.questionTweenLightCG = &glow.AddComponent<engine::CanvasGroup>();

    engine::GameObject& card = At(area, "QuestionCard", kTop, {0, -330}, {1000, 270});
    auto& face = Panel(card, kCream, 44);
    face.SetRaycastTarget(false);
    // The mask clips the card's children to its rounded shape, which hides the parts of the
    // 420-tall sweep that stick out of the 270-tall card. Showing the mask graphic keeps the cream
    // face itself drawn.
    card.AddComponent<engine::Mask>().SetShowMaskGraphic(true);
    // The sweep starts centred on the card's left edge, at -500 of a width of 1000. Its
    // RectTransform and CanvasGroup are both handed over, so it can be moved and faded separately.
    engine::GameObject& sweep = At(card, "LightSweep", kCentre, {-500, 0}, {150, 420});
    sweep.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -18));
    Picture(sweep, "shape/white", Hex(0xFFFFFF, 0.55f));
    ui.questionHighLight = sweep.GetComponent<engine::RectTransform>();
    ui.questionHighLightCG = &sweep.AddComponent<engine::CanvasGroup>();
    engine::GameObject& textBox = At(card, "QuestionTextBox", kCentre, {0, 0}, {920, 230});
    engine::Text& question = Words(textBox, "QuestionText", "", 58, Hex(kInk));
    // Best fit picks a size between 30 and 58, so a long question shrinks to stay within its 920 x
    // 230 box.
    question.SetResizeTextForBestFit(true);
    question.SetResizeTextMinSize(30);
    question.SetResizeTextMaxSize(58);
    ui.questionText = &question;
}

CVNAnswerDisplay& Slot(engine::GameObject& board, int index) {
    // Slots fill the left column from top to bottom and then the right one. Index 5 gives column
    // 1, row 1, so it is named "Answer6" and sits at x = 252, y = 56.
    const int column = index / 4, row = index % 4;
    engine::GameObject& go =
        At(board, "Answer" + std::to_string(index + 1), kCentre, {-252.0f + 504.0f * column, 168.0f - 112.0f * row},
           {490, 100});
    auto& slot = go.AddComponent<CVNAnswerDisplay>();
    engine::GameObject& face = Child(go, "Face");
    WidgetStyle::Stretch(face);
    Panel(face, 0xFFFFFF, 22);
    // The text box covers 10 to 380 from the slot's left edge and the points box 392 to 484 of the
    // 490. A wider answer box would run under the points, so long answers shrink instead, down to
    // size 22.
    engine::GameObject& textBox = At(go, "AnswerTextBox", {0, 0.5f}, {195, 0}, {370, 90});
    engine::Text& answer = Words(textBox, "AnswerText", "", 42, Hex(kInk));
    answer.SetResizeTextForBestFit(true);
    answer.SetResizeTextMinSize(22);
    answer.SetResizeTextMaxSize(42);
    answer.SetAlignment(engine::TextAnchor::MiddleLeft);
    slot.answerText = &answer;
    engine::GameObject& pointsBox = At(go, "Points", {1, 0.5f}, {-52, 0}, {92, 84});
    Panel(pointsBox, 0x2456C8, 18);
    slot.myPointValue = &Words(pointsBox, "PointsText", "", 46, Hex(0xFFE27A));

    // Creation order matters from here on: the cover comes after the answer and the points so that
    // it hides them, and the rank badge comes after the cover so that it shows on top.
    engine::GameObject& coverGo = Child(go, "Cover");
    WidgetStyle::Stretch(coverGo);
    slot.cover = &Picture(coverGo, Art("slot_cover"));
    engine::GameObject& badge = At(go, "RankBadge", kCentre, {0, 0}, {78, 78});
    Picture(badge, "shape/circle", Hex(kGold));
    engine::GameObject& inner = At(badge, "Inner", kCentre, {0, 0}, {64, 64});
    Picture(inner, "shape/circle", Hex(kNavy));
    slot.indexText = &Words(badge, "IndexText", "", 44, Hex(0xFFE27A));
    // The inner disc and the number are children of the badge, so this one object shows or hides
    // all three. It starts hidden.
    slot.numBG = &badge;
    badge.SetActive(false);

    engine::GameObject& overlay = Child(go, "RepeatOverlay");
    WidgetStyle::Stretch(overlay);
    // The red overlay starts both transparent and inactive, so showing it takes two steps:
    // activating its object and raising the image's alpha.
    slot.incorrectAnswerOverlay = &Panel(overlay, 0xE0312B, 22, 0);
    overlay.SetActive(false);
    return slot;
}

void BuildBoard(engine::GameObject& area, CVNGameplayUIController& ui) {
    engine::GameObject& frame = At(area, "Board", kTop, {0, -752}, {1040, 520});
    Panel(frame, kGold, 40);
    // The well is 24 smaller than the gold frame both ways, which leaves a gold border of 12 units
    // around it.
    engine::GameObject& well = At(frame, "Well", kCentre, {0, 0}, {1016, 496});
    Panel(well, kNavy, 32);
    // The slots are pushed in index order, so myAnswerDisplays[i] is the slot named "Answer" plus
    // i + 1. They are children of the frame, made after the well so that they draw over it.
    for (int i = 0; i < 8; ++i) ui.myAnswerDisplays.push_back(&Slot(frame, i));
    ui.answersBox = &frame.transform();
    // Registering the frame takes in the slots and the lights as well, since they are all its
    // children.
    ui.elementsToMaskOnIncorrect.push_back(&frame.transform());

    // Sixteen lights in ring order: the top edge left to right, the right side
    // down, the bottom edge right to left, the left side up.
    auto& lights = frame.AddComponent<CVNAnswerBoxLights>();
    // The counts are 5 + 3 + 5 + 3 = 16. Index 0 is at (-400, 248), 4 at (400, 248), 8 at (400,
    // -248) and 12 at (-400, -248); index 15 at (-508, 124) leads back to 0. The values 508 and
    // 248 are half the well's size, so the lights sit on its edge.
    std::vector<engine::Vector2> ring;
    for (int i = 0; i < 5; ++i) ring.push_back({-400.0f + 200.0f * i, 248});
    for (int i = 0; i < 3; ++i) ring.push_back({508, 124.0f - 124.0f * i});
    for (int i = 0; i < 5; ++i) ring.push_back({400.0f - 200.0f * i, -248});
    for (int i = 0; i < 3; ++i) ring.push_back({-508, -124.0f + 124.0f * i});
    for (size_t i = 0; i < ring.size(); ++i) {
        engine::GameObject& bulb = At(frame, "Light" + std::to_string(i), kCentre, ring[i], {44, 44});
        // Each light is a dim bulb that stays put with a bright copy over it. Only the copy goes
        // into lightImgs, so fading it out leaves the dim bulb in view. The list must keep the
        // ring order if a pattern is to run around the board.
        Picture(bulb, Art("light"), Hex(0x6B5A20));
        engine::GameObject& glow = At(bulb, "Glow", kCentre, {0, 0}, {44, 44});
        lights.lightImgs.push_back(&Picture(glow, Art("light")));
    }
}

// ---- guess, suggestions, keyboard ----

CVNSuggestedWordButton& Suggestion(engine::GameObject& strip, const std::string& name, float x) {
    // With centres at -252 and 252 and a width of 480, the two buttons leave a gap of 24 and stay
    // inside the 1000-wide strip.
    engine::GameObject& go = At(strip, name, kCentre, {x, 0}, {480, 78});
    auto& button = PillButton(go, 0xFFD84A, 78);
    auto& suggestion = go.AddComponent<CVNSuggestedWordButton>();
    suggestion.button = &button;
    engine::Text& text = Words(go, "Label", "", 40, Hex(kInk));
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(22);
    text.SetResizeTextMaxSize(40);
    suggestion.displayText = &text;
    return suggestion;
}

CVNKeyButton& Key(engine::Transform& row, const std::string& name, const std::string& caption, float width,
                  uint32_t face, int fontSize) {
    // The position is left at zero because the row's layout group places the keys. The
    // LayoutElement is what carries the width: the group controls its children's sizes and reads
    // the preferred size from there, so setting the rect alone would not hold.
    engine::GameObject& go = At(row.gameObject(), name, kCentre, {0, 0}, {width, 116});
    auto& size = go.AddComponent<engine::LayoutElement>();
    size.SetPreferredWidth(width);
    size.SetPreferredHeight(116);
    engine::Image& image = WidgetStyle::ShapeImage(go, "shape/rounded_panel/20", Hex(face));
    auto& button = WidgetStyle::TintButton(go, image);
    auto& key = go.AddComponent<CVNKeyButton>();
    key.buttonImage = &image;
    key.myButton = &button;
    key.letterText = &Words(go, "Letter", caption, fontSize, Hex(kInk));
    // The dark veil over a removed key is always present but held at group alpha 0. At group alpha
    // 1 it would darken the key by its own 0.45. Blocking is off, so the veil never stops taps
    // from reaching the key's face.
    engine::GameObject& removed = Child(go, "Removed");
    WidgetStyle::Stretch(removed);
    Panel(removed, 0x000000, 20, 0.45f);
    key.powerupRemovedGroup = &removed.AddComponent<engine::CanvasGroup>();
    key.powerupRemovedGroup->SetAlpha(0);
    key.powerupRemovedGroup->SetBlocksRaycasts(false);
    return key;
}

void BuildInput(engine::GameObject& area, CVNGameplayUIController& ui) {
    // The field covers 1036 to 1148 below the top, just under the board, which ends at 1012.
    // Moving either one means checking the other, since these offsets are all fixed by hand.
    engine::GameObject& field = At(area, "Guess", kTop, {0, -1092}, {1040, 112});
    engine::GameObject& box = At(field, "GuessBox", {0, 0.5f}, {385, 0}, {770, 112});
    Panel(box, kCream, 30);
    engine::GameObject& textBox = At(box, "GuessTextBox", kCentre, {0, 0}, {730, 104});
    // The size comes from the controller's defaultFontSize, so the controller and the template
    // start from the same value.
    ui.currentWordText = &Words(textBox, "GuessText", "", ui.defaultFontSize, Hex(kInk));
    engine::GameObject& submit = At(field, "SubmitButton", {1, 0.5f}, {-128, 0}, {256, 112});
    // No listener is attached here, unlike HOME; the controller gets the button through this
    // field.
    ui.buttonSubmit = &PillButton(submit, 0x2FA84F, 112);
    Words(submit, "Label", "SUBMIT", 46);

    engine::GameObject& strip = At(area, "Suggestions", kTop, {0, -1212}, {1000, 80});
    auto& suggestions = strip.AddComponent<CVNAcceptableAnswerDisplay>();
    // One CanvasGroup spans both suggestion buttons, so they can be faded or blocked as a pair.
    suggestions.wordParentObject = &strip.AddComponent<engine::CanvasGroup>();
    suggestions.wordButton1 = &Suggestion(strip, "Suggestion1", -252);
    suggestions.wordButton2 = &Suggestion(strip, "Suggestion2", 252);
    ui.suggestedAnswerDisplay = &suggestions;

    engine::GameObject& tutorial = At(area, "TutorialText", kTop, {0, -1262}, {1000, 50});
    ui.tutorialText = &Words(tutorial, "Text", "", 36, Hex(0xFFE27A));
    // The fade component sits on the box, while the text it drives is a separate child. Switching
    // the text off on the next line therefore leaves the component's own object active.
    tutorial.AddComponent<CVNTextFadeCycle>().myText = ui.tutorialText;
    ui.tutorialText->gameObject().SetActive(false);

    engine::GameObject& keysGo = At(area, "Keyboard", kTop, {0, -1460}, {1064, 390});
    auto& keyboard = keysGo.AddComponent<CVNKeyboard>();
    for (int r = 0; r < 3; ++r) {
        // The row centres fall at -62, -194 and -326. With a height of 116 the rows are 16 apart,
        // and the last one ends at 384 of the keyboard's 390.
        engine::GameObject& row = At(keysGo, "Row" + std::to_string(r + 1), kTop, {0, -62.0f - 132.0f * r}, {1064, 116});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
        layout.SetSpacing(8);
        // The group takes over the key sizes but does not stretch them, so each key keeps its
        // preferred width and the row is centred. Ten letter keys need 10 * 98 + 9 * 8 = 1052,
        // which just fits the 1064; wider keys or spacing would overrun it.
        layout.SetChildControlWidth(true);
        layout.SetChildControlHeight(true);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        keyboard.keyRows.push_back(&row.transform());
    }
    // The keyboard receives functions that make keys, not finished keys. Each call adds a new key
    // to the row it is given. The lambdas capture nothing, so they stay valid after this function
    // returns, and the letter caption starts out empty.
    keyboard.letterTemplate = [](engine::Transform& row) -> CVNKeyButton& {
        return Key(row, "Key", "", 98, 0xFFFFFF, 58);
    };
    keyboard.spaceTemplate = [](engine::Transform& row) -> CVNKeyButton& {
        return Key(row, "KeySpace", "SPACE", 148, 0xC9D3F2, 30);
    };
    keyboard.backspaceTemplate = [](engine::Transform& row) -> CVNKeyButton& {
        // The caption is the Unicode erase-to-the-left symbol, so the font in use has to contain
        // that glyph.
        return Key(row, "KeyBackspace", "\u232B", 148, 0xC9D3F2, 54);
    };
    keyboard.quitTemplate = [](engine::Transform& row) -> CVNKeyButton& {
        return Key(row, "KeyQuit", "", 98, 0xC9D3F2, 40);
    };
    keysGo.AddComponent<CVNSimpleWordChecker>();
    ui.keyBoard = &keyboard;
}

void BuildBoosters(engine::GameObject& area, CVNGameplayUIController& ui) {
    engine::GameObject& hintGo = At(area, "HintButton", kTop, {-262, -1772}, {430, 150});
    auto& hintFace = PillButton(hintGo, 0x7B4BD8, 150);
    // The caption spans -9 to 61 around the button's centre and the price -63 to -9, so they meet
    // without overlapping. Making either taller needs a new offset.
    engine::GameObject& hintCaption = At(hintGo, "Caption", kCentre, {0, 26}, {380, 70});
    Words(hintCaption, "Label", "HINT", 56);
    engine::GameObject& hintPrice = At(hintGo, "Price", kCentre, {0, -36}, {190, 54});
    auto& hint = hintGo.AddComponent<CVNHintButton>();
    hint.button = &hintFace;
    hint.labelCost = &PriceTag(hintPrice, 54);
    ui.buttonPowerupHint = &hint;

    engine::GameObject& endGo = At(area, "EndRoundButton", kTop, {262, -1772}, {430, 150});
    auto& endFace = PillButton(endGo, 0xF07A1E, 150);
    engine::GameObject& endCaption = At(endGo, "Caption", kCentre, {0, 8}, {380, 80});
    Words(endCaption, "Label", "END ROUND", 52);
    auto& end = endGo.AddComponent<CVNEndPhaseButton>();
    end.clickButton = &endFace;
    // The tag hangs over the button's top right corner: it reaches 15 units past the right edge
    // and 22 above the top.
    engine::GameObject& tag = At(endGo, "PriceTag", {1, 1}, {-70, -6}, {170, 56});
    end.costText = &PriceTag(tag, 56);
    // The group is the whole tag, so hiding it removes the gem and the pill along with the price.
    end.costGroup = &tag;
    // The locker is made last so that it covers both the caption and the price. It takes no taps,
    // so a tap on the locked button still reaches the button's face; the cover alone doesn't
    // disable anything.
    engine::GameObject& lock = Child(endGo, "Locker");
    WidgetStyle::Stretch(lock);
    WidgetStyle::PillImage(lock, Hex(0x10132A, 0.95f), 150).SetRaycastTarget(false);
    lock.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    engine::GameObject& padlock = At(lock, "Lock", kCentre, {-92, 0}, {76, 76});
    Picture(padlock, "shape/lock", Hex(0xFFE27A));
    engine::GameObject& level = At(lock, "UnlockLevel", kCentre, {52, 0}, {200, 80});
    end.unlockLevelText = &Words(level, "Text", "LVL20", 52, Hex(0xFFE27A));
    end.locker = &lock;
    ui.nextPhaseButton = &end;
}

// ---- overlays ----

void BuildOverlays(engine::GameObject& root, CVNGameplayUIController& ui, CVNGuessesRemainingIndicator& xs) {
    // The row is built only 10 wide because the size fitter sets its width from the content. With
    // 60-wide signs and a spacing of 200, one sign needs 60, two need 320 and three need 580.
    // Hidden signs are left out of the layout, so the visible ones stay centred on the screen.
    engine::GameObject& bigXs = At(root, "BigXs", kCentre, {0, 0}, {10, 60});
    auto& row = bigXs.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetSpacing(200);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    auto& fit = bigXs.AddComponent<engine::ContentSizeFitter>();
    fit.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& sign = At(bigXs, "BigX" + std::to_string(i), kCentre, {0, 0}, {60, 60});
        Picture(sign, Art("x_sign"));
        auto& size = sign.AddComponent<engine::LayoutElement>();
        size.SetPreferredWidth(60);
        size.SetPreferredHeight(60);
        sign.SetActive(false);
        xs.animaSigns.push_back(&sign);
    }
    // The root, the layout group and the fitter are all handed over with the signs, so the
    // indicator can work on the row as a whole as well as on single X's.
    xs.animaSignRoot = &bigXs.transform();
    xs.layout = &row;
    xs.sizeFitter = &fit;

    engine::GameObject& flashRoot = Child(root, "ScreenFlash");
    WidgetStyle::Stretch(flashRoot);
    // The component sits on a parent that stays active, while the child with the image and the
    // sparks is the part switched off below. Put on the child, it would go to sleep together with
    // the flash.
    auto& flash = flashRoot.AddComponent<CVNScreenflashy>();
    engine::GameObject& flashImage = Child(flashRoot, "Flash");
    WidgetStyle::Stretch(flashImage);
    flash.screenflashy = &Picture(flashImage, "shape/white", Hex(0xFF3B30, 0));
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& edge = At(flashImage, "Border" + std::to_string(i), kCentre, {0, 0}, {10, 10});
        auto& sparks = edge.AddComponent<engine::ParticleSystem>();
        sparks.SetSpriteName(i == 0 ? "shape/star" : "shape/circle");
        sparks.main.loop = true;
        // Play on awake ties the sparks to the flash object: they start when it is activated, with
        // no separate call.
        sparks.main.playOnAwake = true;
        sparks.main.startLifetime = engine::MinMax(0.5f, 0.9f);
        sparks.main.startSpeed = engine::MinMax(20, 60);
        sparks.main.startSize = engine::MinMax(16, 34);
        sparks.main.startColor = engine::MinMaxColor(Hex(0xFFE27A), Hex(0xFFFFFF));
        sparks.main.maxParticles = 120;
        // At 60 particles a second, each living 0.9 seconds at most, about 54 are alive at once,
        // so the cap of 120 is not reached.
        sparks.emission.rateOverTime = 60;
        sparks.shape.shapeType = engine::ParticleShapeType::Box;
        sparks.SetRaycastTarget(false);
        (i == 0 ? flash.borderParticleSystem_0 : flash.borderParticleSystem_1) = &sparks;
    }
    flashImage.SetActive(false);
    ui.screenflashy = &flash;

    // The panel, its X's and its message are fixed, so the controller needs just this one object,
    // to be switched on and off.
    engine::GameObject& noPoints = At(root, "ThreeXsOverlay", kCentre, {0, 220}, {860, 300});
    Panel(noPoints, 0x7A0E1A, 48, 0.95f);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& sign = At(noPoints, "X" + std::to_string(i), kCentre, {-170.0f + 170.0f * i, 50}, {130, 130});
        Picture(sign, Art("x_sign"));
    }
    engine::GameObject& noPointsText = At(noPoints, "Text", kCentre, {0, -90}, {800, 80});
    Words(noPointsText, "Label", "3 X'S: NO POINTS THIS ROUND", 46, Hex(0xFFE27A));
    noPoints.SetActive(false);
    ui.threeXsPointOverlay = &noPoints;

    engine::GameObject& banner = Child(root, "RoundBanner");
    WidgetStyle::Stretch(banner);
    auto& phase = banner.AddComponent<CVNPhaseUIDisplay>();
    phase.group = &banner.AddComponent<engine::CanvasGroup>();
    // The banner is stretched over the whole screen, so without this it could hold back taps on
    // everything beneath it while it shows.
    phase.group->SetBlocksRaycasts(false);
    engine::GameObject& plate = At(banner, "Plate", kCentre, {0, 160}, {720, 260});
    phase.phaseIndexImage = &Picture(plate, Art("banner_round_1"));
    // As in the top bar, round n sits at index n - 1; the plate starts out with the first round's
    // art.
    for (int n = 1; n <= 3; ++n) phase.phaseSprites.push_back(Art("banner_round_" + std::to_string(n)));
    engine::GameObject& twice = At(banner, "DoublePoints", kCentre, {0, -60}, {460, 120});
    Picture(twice, Art("banner_2x"));
    phase.phaseThree_2x_points = &twice;
    banner.SetActive(false);
    ui.phaseDisplay = &phase;

    // The incorrect-answers panel: a card of X icons, a message and its three ways on.
    engine::GameObject& panelRoot = Child(root, "IncorrectAnswers");
    engine::GameObject& card = WidgetStyle::PopupCard(panelRoot, {900, 900}, {0, 0}, "ROUND OVER", Hex(0xE0312B), 520);
    // The component is on the panel's root and not on the card, so deactivating the root at the
    // end of this block puts the component to sleep along with everything it shows.
    auto& incorrect = panelRoot.AddComponent<CVNIncorrectAnswersUIDisplay>();
    engine::GameObject& icons = At(card, "Icons", kTop, {0, -230}, {600, 150});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& icon = At(icons, "Icon" + std::to_string(i), kCentre, {-180.0f + 180.0f * i, 0}, {140, 140});
        Picture(icon, Art("x_sign"));
        incorrect.incorrectAnswerIcons.push_back(&icon);
    }
    engine::GameObject& content = At(card, "Content", kTop, {0, -420}, {800, 200});
    engine::Text& contentText = Words(content, "ContentText", "", 42, Hex(kInk));
    contentText.SetResizeTextForBestFit(true);
    contentText.SetResizeTextMinSize(24);
    contentText.SetResizeTextMaxSize(42);
    incorrect.contentText = &contentText;
    engine::GameObject& buttons = At(card, "Buttons", {0.5f, 0}, {0, 200}, {860, 320});
    // A single group covers all the buttons, so they can be faded or blocked together while the
    // icons and the message stay as they are.
    incorrect.buttonRootCanvas = &buttons.AddComponent<engine::CanvasGroup>();
    engine::GameObject& clear = At(buttons, "ClearAllXs", kTop, {0, -70}, {520, 120});
    incorrect.clearAllIncorrectsBtn = &PillButton(clear, 0x7B4BD8, 120);
    engine::GameObject& clearCaption = At(clear, "Caption", kCentre, {-70, 0}, {300, 90});
    Words(clearCaption, "Label", "CLEAR X'S", 44);
    engine::GameObject& clearPrice = At(clear, "Price", kCentre, {150, 0}, {170, 60});
    incorrect.clearAllXsCostTxt = &PriceTag(clearPrice, 60);
    // CONTINUE and END LEVEL share the same place and size, and END LEVEL is made later and so
    // lies on top. Only one of them should be active at a time.
    engine::GameObject& next = At(buttons, "Continue", kTop, {0, -220}, {520, 120});
    incorrect.continueBtn = &PillButton(next, 0x2FA84F, 120);
    incorrect.continueBtnText = &Words(next, "Label", "", 48);
    engine::GameObject& fail = At(buttons, "FailLevel", kTop, {0, -220}, {520, 120});
    incorrect.FailLevelBtn = &PillButton(fail, 0x8A8FA8, 120);
    Words(fail, "Label", "END LEVEL", 48);
    // Instantiate may return null, and then the panel is built without particles and the field
    // keeps its default. Code that uses gemParticleSystem has to allow for that.
    if (engine::GameObject* particles = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor("", "Anim_Gems_Particles"), &card.transform())) {
        particles->SetName("GemParticles");
        incorrect.gemParticleSystem = particles->GetComponent<CurrencyParticles>();
    }
    panelRoot.SetActive(false);
    ui.incorrectAnswersDisplay = &incorrect;

    // The star layer comes after the flash, the banner and the panel, so stars fly above them. The
    // template makes one new star under the parent it is given on each call.
    engine::GameObject& stars = Child(root, "Stars");
    WidgetStyle::Stretch(stars);
    ui.pointsRoot = &stars.transform();
    ui.starTemplate = [](engine::Transform& parent) -> engine::GameObject& {
        engine::GameObject& star = At(parent.gameObject(), "Star", kCentre, {0, 0}, {72, 72});
        Picture(star, Art("star"));
        return star;
    };

    // This is a second set of gem particles under the root, apart from the panel's own, which
    // can't show while the panel is inactive.
    if (engine::GameObject* particles =
            engine::Templates::Instantiate(CurrencyTemplates::PathFor("", "Anim_Gems_Particles"), &root.transform())) {
        particles->SetName("GemParticles");
        ui.gemAnim = particles->GetComponent<CurrencyParticles>();
    }

    // The blocker has to stay the last child so that it lies over everything else. Its image is
    // fully transparent, yet its raycasts are not turned off as Picture would do, so it can catch
    // taps without being seen. It starts switched off.
    engine::GameObject& blocker = Child(root, "ScreenBlocker");
    WidgetStyle::Stretch(blocker);
    blocker.AddComponent<engine::Image>().SetColor(Hex(0x000000, 0));
    blocker.AddComponent<ZBLScreenBlocker>().SetActive(false);
}

}  // namespace

// Builds the screen under the given root and attaches the controller to it. The order of the calls
// sets what draws over what: backdrop, play area, top bar, overlays. The X's indicator must be
// added before the last two, because the top bar fills its small signs and the overlays its big
// ones.
void CVNGameplayUIController::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    engine::GameObject& backdrop = Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    WidgetStyle::ShapeImage(backdrop, "shape/white", Hex(kNight)).SetRaycastTarget(false);

    // Inactive while it is wired, so every widget wakes with its fields set.
    root.SetActive(false);
    auto& ui = root.AddComponent<CVNGameplayUIController>();
    auto& xs = root.AddComponent<CVNGuessesRemainingIndicator>();
    ui.GuessesRemainingIndicator = &xs;

    engine::GameObject& area = Child(root, "PlayArea");
    WidgetStyle::Stretch(area);
    // This group takes in the question, the board, the input and the boosters. The top bar and the
    // overlays are children of the root, so dimming or blocking play leaves them untouched.
    ui.gameplayGroup = &area.AddComponent<engine::CanvasGroup>();
    BuildQuestion(area, ui);
    BuildBoard(area, ui);
    BuildInput(area, ui);
    BuildBoosters(area, ui);
    BuildTopBar(root, ui, xs);
    BuildOverlays(root, ui, xs);
    // This has to come after every builder, since it is what wakes the components. A return before
    // this line would leave the whole screen inactive.
    root.SetActive(true);
}
