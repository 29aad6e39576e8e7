// The phrase screen's template on the 1080 x 1920 canvas, top to bottom: the
// top bar (how to play or remove ads, events, free gems, leagues, hint), the
// "HOW TO PLAY" banner and the first-use text, the chest strip, the clue and
// the board, the tokens with the letter prices and the out-of-tokens banner,
// the solve row, and the keyboard. Over the board: the wrong-guess and the
// level-fail panels.
#include <string>

#include "core/app/RegisterSceneFlow.h"
#include "core/app/SceneBackdrop.h"
#include "core/util/ScreenCamera.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AdsUIController.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayGameplayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/results/OMBMultiplerChestGameplayUI.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/ui/OMBAnswerDisplay.h"
#include "titles/phrase/ui/OMBGameSceneTemplates.h"
#include "titles/phrase/OMBPlayButton.h"
#include "titles/phrase/OMBStarsManager.h"
#include "titles/phrase/ui/OMBGameplayPanels.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "titles/phrase/ui/OMBPhraseWindows.h"
#include "titles/phrase/ui/OMBPowerupButton.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"

namespace {

using WidgetStyle::At;
using WidgetStyle::Child;
using WidgetStyle::Hex;

constexpr const char* kArt = "game/Ombrisa/UI/";
std::string Art(const std::string& name) { return kArt + name; }

// Anchors as fractions of the parent, with y growing upwards. Offsets from kTop are therefore
// negative, and a more negative y sits lower on the canvas: the board hangs at -870 and the
// keyboard at -1665.
const engine::Vector2 kTop{0.5f, 1};
const engine::Vector2 kCentre{0.5f, 0.5f};

constexpr uint32_t kNavy = 0x1B1F4A;
constexpr uint32_t kDeep = 0x10132E;
constexpr uint32_t kGold = 0xFFE640;
constexpr uint32_t kInk = 0x1F2A44;
constexpr uint32_t kCorrect = 0x7BD389;
constexpr uint32_t kWrong = 0x8C8C8C;

// The board's area and its row limits.
const engine::Vector2 kBoardSize{1000, 520};
// The frame, the board and both panels hang from this one offset, so moving it moves them
// together. BuildBoard makes the frame 40 larger than the board, 1000 + 40 by 520 + 40, which is
// the 1040 by 560 that PanelFace writes out by hand; change kBoardSize and those numbers must
// follow.
constexpr float kBoardY = -870;

// Images made here let taps through. A caller whose image is to be pressed, such as Key, or is to
// stop taps, such as PanelFace, has to switch the raycast target on again afterwards.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color tint = engine::Color::white()) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Panel(engine::GameObject& go, uint32_t rgb, int radius, float alpha = 1) {
    engine::Image& image = WidgetStyle::ShapeImage(go, "shape/rounded_panel/" + std::to_string(radius), Hex(rgb, alpha));
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Color colour = engine::Color::white()) {
    engine::Text& t = WidgetStyle::Label(parent, name, text, size, colour);
    // A label lies over the face of its button, so it must not catch the tap meant for that face.
    t.SetRaycastTarget(false);
    return t;
}

engine::Button& PillButton(engine::GameObject& go, uint32_t rgb, float height) {
    engine::Image& face = WidgetStyle::PillImage(go, Hex(rgb), height);
    face.SetRaycastTarget(true);
    return WidgetStyle::TintButton(go, face);
}

// A round top-bar button with an icon shape and a caption under it.
engine::Button& BarButton(engine::GameObject& bar, const std::string& name, float x, uint32_t rgb,
                          const std::string& icon, const std::string& caption) {
    engine::GameObject& go = At(bar, name, {0, 0.5f}, {x, 8}, {120, 120});
    engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", Hex(rgb));
    face.SetRaycastTarget(true);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    // Searching backwards from position 0 can match at the very start alone, so the test below
    // means "begins with shape/". "shape/gem" is drawn as an image, while "?" and "AD" are written
    // as text.
    engine::GameObject& mark = At(go, "Icon", kCentre, {0, 6}, {64, 64});
    // A shape, or a glyph written in the face.
    if (icon.rfind("shape/", 0) == 0)
        WidgetStyle::ShapeImage(mark, icon, Hex(0xFFFFFF)).SetRaycastTarget(false);
    else
        Words(mark, "Glyph", icon, 58);
    engine::GameObject& label = At(go, "Caption", {0.5f, 0}, {0, -16}, {180, 40});
    Words(label, "Label", caption, 26);
    return button;
}

engine::CanvasGroup& Group(engine::GameObject& go) {
    auto& group = go.AddComponent<engine::CanvasGroup>();
    return group;
}

// ---- top bar ----

void BuildTopBar(engine::GameObject& root, OMBGameplayUIController& ui) {
    engine::GameObject& bar = At(root, "TopBar", kTop, {0, -95}, {1080, 190});
    Panel(bar, kDeep, 30, 0.85f);
    ui.topBarCanvasGroup = &Group(bar);
    // The buttons get a group of their own inside the bar's group, so they can be faded or blocked
    // while the bar's panel stays as it is. Work on topBarCanvasGroup reaches both.
    engine::GameObject& buttons = Child(bar, "Buttons");
    WidgetStyle::Stretch(buttons);
    ui.topBarButtonsGroup = &Group(buttons);

    // Two pairs share a slot: HowToPlay and RemoveAds at 100, Events and FreeGems at 290. This
    // function leaves these four active and does not choose between them. Moving one of a pair
    // means moving its partner too.
    ui.howToPlayButton = &BarButton(buttons, "HowToPlayButton", 100, 0x3D7BE0, "?", "HOW TO PLAY");
    ui.removeAdsButton = &BarButton(buttons, "RemoveAdsButton", 100, 0xE0483D, "AD", "NO ADS");
    ui.eventsButton = &BarButton(buttons, "EventsButton", 290, 0xF08A1E, "shape/star", "EVENTS");
    ui.freeGemsButton = &BarButton(buttons, "FreeGemsButton", 290, 0x2E9E5B, "shape/gem", "FREE GEMS");
    ui.leaguesButton = &BarButton(buttons, "LeaguesButton", 480, 0x7B4BD8, "shape/star", "LEAGUES");
    ui.leaguesButton->gameObject().SetActive(false);

    // The hint powerup: a wide pill with its gem price.
    engine::GameObject& hintGo = At(buttons, "HintButton", {1, 0.5f}, {-180, 8}, {310, 120});
    engine::Image& face = WidgetStyle::PillImage(hintGo, Hex(0x7B4BD8), 120);
    face.SetRaycastTarget(true);
    WidgetStyle::TintButton(hintGo, face);
    engine::GameObject& caption = At(hintGo, "Caption", kCentre, {-58, 0}, {150, 70});
    Words(caption, "Label", "HINT", 50);
    engine::GameObject& price = At(hintGo, "Price", {1, 0.5f}, {-62, 0}, {104, 76});
    WidgetStyle::PillImage(price, Hex(kDeep, 0.85f), 76).SetRaycastTarget(false);
    engine::GameObject& gem = At(price, "GemIcon", {0, 0.5f}, {26, 0}, {36, 36});
    WidgetStyle::ShapeImage(gem, "shape/gem", Hex(0x4FD1C5)).SetRaycastTarget(false);
    engine::GameObject& cost = At(price, "Cost", kCentre, {16, 0}, {60, 70});
    auto& hint = hintGo.AddComponent<OMBPowerupHintButton>();
    hint.labelCost = &Words(cost, "CostText", "30", 40);
    ui.buttonPowerupHint = &hint;
}

// ---- help texts, chest, board ----

void BuildHelp(engine::GameObject& root, OMBGameplayUIController& ui) {
    engine::GameObject& banner = At(root, "Banner", kTop, {0, -245}, {560, 86});
    WidgetStyle::PillImage(banner, Hex(0xF2B828), 86).SetRaycastTarget(false);
    ui.bannerText = &Words(banner, "BannerText", "HOW TO PLAY", 48, Hex(kInk));
    // The controller keeps the banner object as well as its text, since the object is what has to
    // be made active to show either.
    ui.banner = &banner;
    banner.SetActive(false);

    engine::GameObject& text = At(root, "TutorialText", kTop, {0, -330}, {1000, 130});
    engine::Text& t = Words(text, "Text", "", 44, Hex(kGold));
    t.SetResizeTextForBestFit(true);
    t.SetResizeTextMinSize(28);
    t.SetResizeTextMaxSize(44);
    ui.tutorialText = &t;
    // What is switched off is the label's own object, not the box around it, so showing the text
    // takes activating the object of tutorialText.
    t.gameObject().SetActive(false);
}

void BuildBoard(engine::GameObject& play, OMBGameplayUIController& ui) {
    // The chest strip is a template of its own and may come back null; the board is then built
    // without it. Its size is left as the template made it. The anchors are pinned to the top edge
    // before the offset is set, because an anchored position is measured from the anchors.
    if (engine::GameObject* strip = engine::Templates::Instantiate(OMBMultiplerChestGameplayUI::kTemplatePath, &play.transform())) {
        if (auto* rect = strip->GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin(kTop);
            rect->SetAnchorMax(kTop);
            rect->SetAnchoredPosition({0, -490});
        }
    }

    engine::GameObject& clue = At(play, "Clue", kTop, {0, -545}, {900, 70});
    Panel(clue, 0xF2B828, 30);
    engine::Text& clueText = Words(clue, "ClueText", "", 40, Hex(kInk));
    clueText.SetResizeTextForBestFit(true);
    clueText.SetResizeTextMinSize(24);
    clueText.SetResizeTextMaxSize(40);

    // Later siblings are drawn over earlier ones, so the frame has to come before the board. Its
    // extra 40 leaves a rim of 20 units on each side.
    engine::GameObject& frame = At(play, "BoardFrame", kTop, {0, kBoardY}, {kBoardSize.x + 40, kBoardSize.y + 40});
    Panel(frame, kNavy, 40, 0.9f);
    engine::GameObject& boardGo = At(play, "Board", kTop, {0, kBoardY}, kBoardSize);
    auto& board = boardGo.AddComponent<OMBAnswerDisplay>();
    auto& stack = boardGo.AddComponent<engine::VerticalLayoutGroup>();
    // Rows are grouped around the middle at their preferred height instead of being spread out.
    // Inside the padding 500 units remain: four rows of 108 with three gaps of 12 take 468, while
    // a fifth would bring it to 588.
    stack.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    stack.SetSpacing(12);
    stack.SetPadding({10, 10, 10, 10});
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildForceExpandHeight(false);
    // Rows must be children of the object that holds the layout group, or they would not be
    // stacked; that is why the board is its own row parent.
    board.wordRowParent = boardGo.GetComponent<engine::RectTransform>();
    board.labelClue = &clueText;
    // Ten tiles of 108 with the word row's nine gaps of 6 come to 1134, more than the 980 inside
    // the padding, so a full row does not fit at full tile width.
    board.maxSlotsPerRow = 10;
    board.maxWidthPerSlot = 108;
    ui.answerDisplay = &board;
}

// ---- tokens and the solve row ----

void BuildTokens(engine::GameObject& play, OMBGameplayUIController& ui) {
    engine::GameObject& go = At(play, "TokenDisplay", kTop, {0, -1218}, {1000, 110});
    auto& tokens = go.AddComponent<OMBTokenDisplay>();
    engine::GameObject& countBox = At(go, "Count", kCentre, {0, 0}, {300, 110});
    Panel(countBox, kDeep, 36);
    engine::GameObject& title = At(countBox, "Title", kTop, {0, -22}, {280, 36});
    tokens.tokenTitleText = &Words(title, "TokenTitleText", "TOKENS", 30, Hex(0xC9D3F2));
    engine::GameObject& number = At(countBox, "Number", kCentre, {0, -14}, {280, 70});
    tokens.tokenText = &Words(number, "TokenText", "150", 62, Hex(kGold));

    engine::GameObject& consonant = At(go, "ConsonantPrice", {0, 0.5f}, {170, 0}, {330, 80});
    Panel(consonant, kDeep, 30, 0.8f);
    tokens.consonantText = &Words(consonant, "ConsonantText", "", 34);
    engine::GameObject& vowel = At(go, "VowelPrice", {1, 0.5f}, {-170, 0}, {330, 80});
    Panel(vowel, kDeep, 30, 0.8f);
    tokens.vowelText = &Words(vowel, "VowelText", "", 34);

    // The banner has the row's full 1000 by 110 and is its last child, so it covers the count and
    // both prices once shown.
    engine::GameObject& oot = At(go, "OutOfTokensBanner", kCentre, {0, 0}, {1000, 110});
    Panel(oot, 0xD2384B, 40);
    tokens.ootBannerTextBody = &Words(oot, "Text", "SOLVE THE PUZZLE!", 54);
    auto& ootGroup = Group(oot);
    // Hidden twice over, by alpha and by being inactive: ShowOutOfTokens activates it and fades it
    // in. That method leaves the raycast flag alone, so the visible banner does not block taps
    // either.
    ootGroup.SetAlpha(0);
    ootGroup.SetBlocksRaycasts(false);
    tokens.ootDisplayBanner = &ootGroup;
    oot.SetActive(false);
    ui.tokenDisplay = &tokens;
}

void BuildSolveRow(engine::GameObject& play, OMBGameplayUIController& ui) {
    engine::GameObject& row = At(play, "SolveRow", kTop, {0, -1360}, {1000, 130});
    ui.solveRowCanvasGroup = &Group(row);

    // Added before the button so that it shows behind it as a rim, 30 wider at each side and 15
    // above and below. Its colour starts at alpha 0, so activating the object alone shows nothing.
    engine::GameObject& glow = At(row, "SolveHighlight", kCentre, {0, 0}, {520, 150});
    ui.ootSolveButtonHighlight = &WidgetStyle::PillImage(glow, Hex(0xFFF6A0, 0), 150);
    ui.ootSolveButtonHighlight->SetRaycastTarget(false);
    glow.SetActive(false);

    engine::GameObject& solve = At(row, "SolveButton", kCentre, {0, 0}, {460, 120});
    ui.buttonSolve = &PillButton(solve, 0x2FA84F, 120);
    Words(solve, "Label", "SOLVE", 62);

    engine::GameObject& exit = At(row, "ExitSolveButton", kCentre, {330, 0}, {120, 120});
    engine::Image& exitFace = WidgetStyle::ShapeImage(exit, "shape/circle", Hex(0xE0483D));
    exitFace.SetRaycastTarget(true);
    ui.buttonExitSolve = &WidgetStyle::TintButton(exit, exitFace);
    engine::GameObject& cross = At(exit, "Cross", kCentre, {0, 0}, {56, 56});
    WidgetStyle::ShapeImage(cross, "shape/cross", Hex(0xFFFFFF)).SetRaycastTarget(false);
    exit.SetActive(false);

    engine::GameObject& pointer = At(row, "SolveButtonTutorial", kCentre, {-330, 0}, {170, 110});
    engine::GameObject& arrow = At(pointer, "Arrow", kCentre, {0, 0}, {110, 110});
    WidgetStyle::ShapeImage(arrow, "shape/arrow", Hex(kGold)).SetRaycastTarget(false);
    ui.solveButtonTutorial = &pointer;
    pointer.SetActive(false);
}

// ---- keyboard ----

OMBKeyButton& Key(engine::Transform& row, const std::string& name, float width, const std::string& sprite) {
    engine::GameObject& go = At(row.gameObject(), name, kCentre, {0, 0}, {width, 124});
    auto& size = go.AddComponent<engine::LayoutElement>();
    // The rows control child widths without stretching them, so this preferred width is what makes
    // a quit or backspace key 140 wide beside letter keys of 98.
    size.SetPreferredWidth(width);
    size.SetPreferredHeight(124);
    engine::Image& image = Picture(go, Art(sprite));
    image.SetRaycastTarget(true);
    auto& button = WidgetStyle::TintButton(go, image);
    auto& key = go.AddComponent<OMBKeyButton>();
    // A plain white face: the bought tint shows as it is, and a key that
    // takes no taps greys out instead.
    engine::ColorBlock colours = button.colors();
    colours.disabledColor = engine::Color(0.78f, 0.8f, 0.86f, 1);
    // The local block is a copy of the button's, so the new disabled colour counts only once it is
    // written back.
    button.SetColors(colours);
    key.buttonImage = &image;
    key.myButton = &button;
    key.buttonCorrectColor = Hex(kCorrect);
    key.buttonWrongColor = Hex(kWrong);
    engine::GameObject& letter = At(go, "Letter", kCentre, {0, 4}, {width, 110});
    key.letterText = &Words(letter, "Text", "", 62, Hex(kInk));

    engine::GameObject& glowGo = At(go, "Glow", kCentre, {0, 0}, {width, 124});
    auto& glow = glowGo.AddComponent<engine::ParticleSystem>();
    glow.SetSpriteName("shape/star");
    // The effect loops but does not start with the key; glowAnim has to be played. At 24 stars a
    // second, living at most 0.9 seconds, about 22 are alive together, well within the limit of
    // 40.
    glow.main.loop = true;
    glow.main.playOnAwake = false;
    glow.main.startLifetime = engine::MinMax(0.5f, 0.9f);
    glow.main.startSpeed = engine::MinMax(40, 90);
    glow.main.startSize = engine::MinMax(14, 26);
    glow.main.startColor = engine::MinMaxColor(Hex(0xFFE640), Hex(0xFFFFFF));
    glow.main.maxParticles = 40;
    glow.emission.rateOverTime = 24;
    glow.shape.shapeType = engine::ParticleShapeType::Box;
    glow.shape.scale = {width, 124, 1};
    glow.SetRaycastTarget(false);
    key.glowAnim = &glow;

    // This cover is added last to lie over the letter and the glow. It stays active at alpha 0, so
    // showing it means raising the alpha, and with raycasts off it does not keep taps from the
    // key.
    engine::GameObject& removed = Child(go, "Removed");
    WidgetStyle::Stretch(removed);
    Panel(removed, 0x10132E, 18, 0.7f);
    engine::GameObject& strike = At(removed, "Strike", kCentre, {0, 0}, {64, 64});
    WidgetStyle::ShapeImage(strike, "shape/cross", Hex(0xE0483D)).SetRaycastTarget(false);
    key.powerupRemovedGroup = &Group(removed);
    key.powerupRemovedGroup->SetAlpha(0);
    key.powerupRemovedGroup->SetBlocksRaycasts(false);
    return key;
}

void BuildKeyboard(engine::GameObject& play, OMBGameplayUIController& ui) {
    engine::GameObject& keysGo = At(play, "Keyboard", kTop, {0, -1665}, {1064, 420});
    auto& keyboard = keysGo.AddComponent<OMBKeyboard>();
    for (int r = 0; r < 3; ++r) {
        // Row centres lie 140 apart at -66, -206 and -346; with keys 124 high that leaves 16
        // between rows. Ten letter keys with gaps of 8 would take 1052 of the 1064 units.
        engine::GameObject& row = At(keysGo, "Row" + std::to_string(r + 1), kTop, {0, -66.0f - 140.0f * r}, {1064, 124});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
        layout.SetSpacing(8);
        layout.SetChildControlWidth(true);
        layout.SetChildControlHeight(true);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        keyboard.keyRows.push_back(&row.transform());
    }
    // No key is made here: the keyboard gets three functions that build one in the row they are
    // given. They capture nothing, so they can be called long after this function has returned.
    // Key leaves the letter text empty.
    keyboard.letterTemplate = [](engine::Transform& row) -> OMBKeyButton& { return Key(row, "Key", 98, "key"); };
    keyboard.quitTemplate = [](engine::Transform& row) -> OMBKeyButton& { return Key(row, "KeyQuit", 140, "key_quit"); };
    keyboard.backspaceTemplate = [](engine::Transform& row) -> OMBKeyButton& {
        return Key(row, "KeyBackspace", 140, "key_backspace");
    };
    ui.keyBoard = &keyboard;
}

// ---- panels over the board ----

engine::GameObject& PanelFace(engine::GameObject& play, const std::string& name, const std::string& sprite) {
    engine::GameObject& go = At(play, name, kTop, {0, kBoardY}, {1040, 560});
    engine::Image& face = Picture(go, Art(sprite));
    // The face takes taps so that a press beside the panel's buttons ends here and does not reach
    // what lies behind.
    face.SetRaycastTarget(true);
    return go;
}

void BuildPanels(engine::GameObject& play, OMBGameplayUIController& ui) {
    engine::GameObject& guess = PanelFace(play, "IncorrectGuessPanel", "panel_guess");
    auto& guessPanel = guess.AddComponent<OMBIncorrectGuessDisplay>();
    // Awake of both panels hooks up a button only if its field is set, so the buttons have to be
    // in place before the panel wakes.
    guessPanel.canvasGroup = &Group(guess);
    engine::GameObject& guessTitle = At(guess, "Title", kTop, {0, -80}, {900, 90});
    Words(guessTitle, "Text", "NOT QUITE!", 66, Hex(kGold));
    engine::GameObject& guessBody = At(guess, "Body", kTop, {0, -170}, {900, 70});
    Words(guessBody, "Text", "That is not the phrase.", 40);
    engine::GameObject& again = At(guess, "GuessAgainButton", kCentre, {0, -40}, {620, 120});
    guessPanel.buttonGuessAgain = &PillButton(again, 0x2FA84F, 120);
    engine::GameObject& againLabel = At(again, "Caption", kCentre, {44, 0}, {440, 100});
    Words(againLabel, "Label", "GUESS AGAIN", 54);
    engine::GameObject& mark = At(again, "VideoMark", {0, 0.5f}, {78, 0}, {64, 48});
    Picture(mark, Art("video_mark"));
    engine::GameObject& reveal = At(guess, "RevealAnswerButton", kCentre, {0, -185}, {620, 110});
    guessPanel.buttonRevealAnswer = &PillButton(reveal, 0xF08A1E, 110);
    Words(reveal, "Label", "REVEAL ANSWER", 48);
    // This panel has to be switched off here because its Awake does not hide it; Show activates it
    // later. The level-fail panel below needs no such line, as its own Awake ends in Hide.
    guess.SetActive(false);
    ui.incorrectGuessDisplay = &guessPanel;

    engine::GameObject& fail = PanelFace(play, "LevelFailPanel", "panel_fail");
    auto& failPanel = fail.AddComponent<OMBLevelFailDisplay>();
    failPanel.canvasGroup = &Group(fail);
    engine::GameObject& failTitle = At(fail, "Title", kTop, {0, -80}, {900, 90});
    Words(failTitle, "Text", "LEVEL FAILED", 66, Hex(kGold));
    engine::GameObject& stars = At(fail, "StarsEarned", kCentre, {0, 50}, {400, 110});
    Panel(stars, kDeep, 40, 0.8f);
    engine::GameObject& starIcon = At(stars, "Star", {0, 0.5f}, {70, 0}, {80, 80});
    WidgetStyle::ShapeImage(starIcon, "shape/star", Hex(kGold)).SetRaycastTarget(false);
    engine::GameObject& starsText = At(stars, "Amount", kCentre, {40, 0}, {260, 100});
    failPanel.starsEarnedLabel = &Words(starsText, "Text", "+ 0", 60, Hex(kGold));
    engine::GameObject& quit = At(fail, "QuitButton", kCentre, {-220, -160}, {380, 120});
    failPanel.buttonQuit = &PillButton(quit, 0x8C84A8, 120);
    Words(quit, "Label", "QUIT", 54);
    engine::GameObject& again2 = At(fail, "PlayAgainButton", kCentre, {220, -160}, {380, 120});
    // The panel's own handler, OnButtonPlayAgain, starts no level; it just locks the panel once
    // the player can pay. What the tap does beyond that comes from the OMBPlayButton added to the
    // same object.
    failPanel.buttonPlayAgain = &PillButton(again2, 0x2FA84F, 120);
    Words(again2, "Label", "PLAY AGAIN", 50);
    // The title's play button: a new level for the entry fee, or the store.
    again2.AddComponent<OMBPlayButton>().OverridePlayText("PLAY AGAIN");
    ui.levelFailDisplay = &failPanel;
}

}  // namespace

namespace OMBGameScreen {

// One controller is added first, then passed down so that the builders fill in its pointers to
// what they make. The order of the calls is also the drawing order: background, top bar, help,
// then the play area, with the panels last so that they cover the board.
void Build(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    // The fields are set before the component wakes (templates wake once built).
    auto& ui = root.AddComponent<OMBGameplayUIController>();
    // The scene's own gradient again, over the scene's heading.
    engine::GameObject& back = Child(root, "Background");
    WidgetStyle::Stretch(back);
    auto& backImage = back.AddComponent<engine::Image>();
    backImage.SetRaycastTarget(false);
    auto& gradient = back.AddComponent<engine::Gradient>();
    const SceneBackdrop::Style style = SceneBackdrop::Game();
    gradient.SetColors({style.bottom, style.top});
    gradient.SetAngle(90);
    gradient.SetIgnoreRatio(false);
    BuildTopBar(root, ui);
    BuildHelp(root, ui);
    // Board, tokens, solve row, keyboard and panels hang under one group, while the top bar and
    // the help texts stay outside it. Fading or blocking gameplayCanvasGroup therefore leaves the
    // bar untouched.
    engine::GameObject& play = Child(root, "Gameplay");
    WidgetStyle::Stretch(play);
    ui.gameplayCanvasGroup = &Group(play);
    BuildBoard(play, ui);
    BuildTokens(play, ui);
    BuildSolveRow(play, ui);
    BuildKeyboard(play, ui);
    BuildPanels(play, ui);
}

void BuildTile(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({108, 108});
    auto& size = root.AddComponent<engine::LayoutElement>();
    size.SetPreferredWidth(108);
    size.SetPreferredHeight(108);
    Picture(root, Art("tile"));
    auto& tile = root.AddComponent<OMBAnswerTile>();
    // Siblings draw in order: the highlight goes over the tile picture and under the letter. It
    // starts inactive, so the object of highlightBg must be activated to show the ring.
    engine::GameObject& ring = Child(root, "Highlight");
    WidgetStyle::Stretch(ring);
    tile.highlightBg = &Picture(ring, Art("tile_highlight"));
    ring.SetActive(false);
    engine::GameObject& letter = Child(root, "Letter");
    WidgetStyle::Place(letter, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 3}, {0, 0});
    tile.myText = &Words(letter, "Text", "", 66, Hex(kInk));
}

void BuildWordRow(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1000, 108});
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetSpacing(6);
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    // Without forced expansion a short word stays together in the middle: five tiles and four gaps
    // take 564 of the board's 980 units and leave 208 on each side.
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
}

void BuildHintEffect(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({20, 20});
    auto& sparks = root.AddComponent<engine::ParticleSystem>();
    sparks.SetSpriteName("shape/star");
    sparks.main.loop = false;
    sparks.main.duration = 0.2f;
    // The effect goes off as soon as it wakes, with no call to play it. As the steady rate is 0,
    // the burst entry below is the one source of stars.
    sparks.main.playOnAwake = true;
    sparks.main.startLifetime = engine::MinMax(0.6f, 0.9f);
    sparks.main.startSpeed = engine::MinMax(150, 300);
    sparks.main.startSize = engine::MinMax(18, 34);
    sparks.main.startColor = engine::MinMaxColor(Hex(0xFFE640), Hex(0xFFFFFF));
    // Stars already in the air keep their own world positions and are not dragged along if the
    // effect's object moves.
    sparks.main.simulationSpace = engine::ParticleSimulationSpace::World;
    sparks.main.maxParticles = 30;
    sparks.emission.rateOverTime = 0;
    sparks.emission.bursts.push_back({0, 18, 1, 0.01f, 1});
    sparks.shape.shapeType = engine::ParticleShapeType::Circle;
    sparks.SetRaycastTarget(false);
    auto& steer = root.AddComponent<ParticlePositionToPoint>();
    steer.myParticleSystem = &sparks;
}

void BuildRemoveButton(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({280, 120});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(0xE0483D), 120);
    // The root itself is the button, so its face takes the taps while caption and cost let them
    // through to it.
    face.SetRaycastTarget(true);
    WidgetStyle::TintButton(root, face);
    engine::GameObject& caption = At(root, "Caption", kCentre, {-44, 0}, {150, 70});
    Words(caption, "Label", "REMOVE", 40);
    engine::GameObject& cost = At(root, "Cost", {1, 0.5f}, {-50, 0}, {80, 70});
    auto& remove = root.AddComponent<OMBPowerupRemoveButton>();
    remove.labelCost = &Words(cost, "CostText", "15", 40);
}

}  // namespace OMBGameScreen

namespace OMBGameScene {
namespace {

std::string PiecePath(const char* name) { return std::string(kTitleFolder) + kGameScenePiecesFolder + name; }

}  // namespace

// Nothing is built here: each call files a builder under a path, to run when that path is
// instantiated. The builders have to be in place before the scene makes its pieces, as one can ask
// for another: the screen piece instantiates kTemplatePath, which runs OMBGameScreen::Build.
void Register() {
    OMBPhraseWindows::Register();
    engine::Templates::Register(OMBGameplayUIController::kTemplatePath, &OMBGameScreen::Build);
    engine::Templates::Register(OMBAnswerDisplay::kTilePath, &OMBGameScreen::BuildTile);
    engine::Templates::Register(OMBAnswerDisplay::kWordRowPath, &OMBGameScreen::BuildWordRow);
    engine::Templates::Register(OMBPowerupHintButton::kEffectPath, &OMBGameScreen::BuildHintEffect);
    engine::Templates::Register(OMBPowerupRemoveButton::kTemplatePath, &OMBGameScreen::BuildRemoveButton);

    // The scene makes its pieces in name order: the ads layer, the chest and
    // the parser (which loads its phrases as it wakes) and the screen all
    // start before the controller, whose first level they hear and show.
    engine::Templates::Register(PiecePath("AdsUIController"),
                                [](engine::GameObject& root) { root.AddComponent<AdsUIController>(); });
    engine::Templates::Register(PiecePath("OMBChestManager"),
                                [](engine::GameObject& root) { root.AddComponent<OMBMultiplierChestManager>(); });
    engine::Templates::Register(PiecePath("OMBDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<OMBDataParser>(); });
    // In a byte-wise sort the capital S of OMBGameScreen comes before the small p of
    // OMBGameplayController, which puts the screen ahead of the controller. Ignoring case would
    // swap them, and renaming either piece can do the same.
    engine::Templates::Register(PiecePath("OMBGameScreen"), [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<MainCameraCanvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        // The same 1080 by 1920 for which the offsets above are written; a match of 0.5 weighs
        // width and height equally when the screen has another shape.
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::Templates::Instantiate(OMBGameplayUIController::kTemplatePath, &root.transform());
    });
    engine::Templates::Register(PiecePath("OMBGameplayController"), [](engine::GameObject& root) {
        root.AddComponent<OMBGameplayController>();
        // The daily phrases' loop beside it; the gameplay mode picks which one runs.
        root.AddComponent<OMBPhraseOfTheDayGameplayController>();
        // The promo levels' controller beside the standard one.
        root.AddComponent<OMBPromoCategoriesGameplayController>();
    });
    // The title's stars wallet, unless the run's managers brought one along.
    engine::Templates::Register(PiecePath("OMBStarsManager"), &OMBStarsManager::AddUnlessRunning);
}

}  // namespace OMBGameScene
