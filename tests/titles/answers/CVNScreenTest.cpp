// The guess-the-answers screen on small questions of the title's format: the
// round opening, the guess's size, the keyboard and suggestions, the
// flourishes, the end-of-round reveals, HINT and END ROUND, the flash above
// the banner and the board's lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "services/AdsUIController_BannerAds.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "tests/titles/answers/ScreenFixture.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNFirstUseHelp.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/KVMessagePopup.h"

namespace answers_test {
namespace {

// Plays whole rounds on a staged screen and checks what is visible at chosen moments. A test
// stages the screen with StageScreen, usually skips the opening, types or guesses through the game
// object, and then lets time pass with RunFor before it reads the widgets. Most checks sit just
// before or just after a step of an animation, so the waits add up within a test and changing one
// shifts all later checks. Economy values that shape the level or its buttons are set before
// staging. Tests that run several setups call TearDown and SetUp between them to start from a
// fresh fixture.
class CVNScreen : public ScreenTest {
protected:
    // Ends the rounds before round `n` (from 1) the way the screen's sequence does.
    void SkipToRound(size_t n) {
        while (game->currentGame->pastPhases.size() + 1 < n) game->ProcessPhaseComplete();
    }
    void Type(const std::string& text) { GameplayTest::Type(*game, text); }
    void Guess(const std::string& text) { GameplayTest::Guess(*game, text); }
    // A missing graphic gives -1, which no real alpha equals.
    static float Alpha(const engine::Graphic* g) { return g ? g->color().a : -1; }
    // Counts the boxes whose number badge is switched on; each true adds one.
    int Badges() const {
        int n = 0;
        for (const auto& box : screen->myAnswerDisplays) n += box->numBG->activeSelf();
        return n;
    }
    // Counts how often a window of this type was asked for, which shows that a store or popup was
    // requested without needing it on screen.
    int Requests(const std::string& type) const {
        return static_cast<int>(std::count(meta->requests.begin(), meta->requests.end(), type));
    }
};

// ---- the round opening ----

TEST_F(CVNScreen, TheOpeningShowsThePlateThenNumbersTheBoxesAndPopsTheIndicator) {
    CVNGameplayUIController& ui = StageScreen();
    const CVNPhaseState& round = Round(*game);
    ASSERT_EQ(round.levelData.answers.size(), 5u);
    // The board has eight boxes and this question fills five, so boxes 5 to 7 must look unused.
    for (size_t i = 0; i < 8; ++i) {
        const CVNAnswerDisplay& box = Box(i);
        EXPECT_TRUE(Covered(box)) << i;
        if (i < 5) {
            EXPECT_EQ(box.cover->color(), engine::Color::white()) << i;
            EXPECT_EQ(Text(box.indexText.get()), std::to_string(i + 1));
            EXPECT_TRUE(box.answerText->gameObject().activeSelf());
        } else {
            EXPECT_EQ(box.cover->color(), box.disableCoverColor) << "an unused slot, " << i;
            EXPECT_FALSE(box.answerText->gameObject().activeSelf()) << i;
            EXPECT_FALSE(box.myPointValue->gameObject().activeSelf()) << i;
        }
    }
    CVNPhaseUIDisplay& banner = *ui.phaseDisplay;
    engine::Transform& plate = banner.phaseIndexImage->transform();
    EXPECT_TRUE(banner.gameObject().activeSelf());
    EXPECT_EQ(banner.phaseIndexImage->sprite() ? banner.phaseIndexImage->sprite()->name : "",
              "game/Corvane/UI/banner_round_1");
    EXPECT_FALSE(banner.phaseThree_2x_points->activeSelf());
    EXPECT_FALSE(ui.roundIndicator->activeSelf());

    // The plate grows from nothing over a second (past 1 on the way: out-back).
    RunFor(0.5);
    // Checked in the middle of the growth; only a lower bound is possible because the scale
    // overshoots 1 before it settles.
    EXPECT_GT(plate.localScale().x, 0.5f);
    RunFor(0.55);
    EXPECT_NEAR(plate.localScale().x, 1, 0.01f);
    RunFor(0.9);  // 1.95 s
    EXPECT_FLOAT_EQ(banner.group->alpha(), 1);
    EXPECT_EQ(Badges(), 0);
    RunFor(0.3);  // 2.25 s: fading
    // The two bounds catch the banner part way through its fade, neither still full nor already
    // gone.
    EXPECT_LT(banner.group->alpha(), 0.9f);
    EXPECT_GT(banner.group->alpha(), 0.2f);
    EXPECT_EQ(Badges(), 0);
    // From 2.5 s the boxes number themselves 0.06 s apart.
    RunFor(0.28);  // 2.53
    // Badges are due at 2.50, 2.56, 2.62, 2.68 and 2.74 s. The checks at 2.53, 2.59 and 2.77 s
    // therefore see one, two and five.
    EXPECT_EQ(Badges(), 1);
    RunFor(0.06);
    EXPECT_EQ(Badges(), 2);
    RunFor(0.18);  // 2.77
    EXPECT_EQ(Badges(), 5) << "only the used slots";
    EXPECT_FALSE(ui.roundIndicator->activeSelf());
    RunFor(0.3);  // 3.07: the banner is gone
    EXPECT_FALSE(banner.gameObject().activeSelf());
    RunFor(0.2);  // 3.27: the indicator pops
    ASSERT_TRUE(ui.roundIndicator->activeSelf());
    // Caught while it is still growing; 0.7 s later it has settled at its full size.
    EXPECT_LT(ui.roundIndicator->transform().localScale().x, 0.9f);
    RunFor(0.7);
    EXPECT_NEAR(ui.roundIndicator->transform().localScale().x, 1, 0.01f);
    EXPECT_EQ(ui.roundImg->sprite() ? ui.roundImg->sprite()->name : "", "game/Corvane/UI/round_1");
}

TEST_F(CVNScreen, TheDoubleMarkShowsInTheThirdRoundWhateverTheRoundCount) {
    for (int rounds : {3, 4}) {
        SCOPED_TRACE(rounds);
        // The second pass needs a new fixture, since the first has already played its level
        // through.
        if (rounds == 4) {
            TearDown();
            SetUp();
        }
        // The round count is set before staging, so the level is built with it.
        Econ().numberOfPhases = rounds;
        StageScreen();
        for (int r = 1; r <= rounds; ++r) {
            // For round 1 the helper's loop does nothing; after that it ends one round for each
            // pass.
            SkipToRound(static_cast<size_t>(r));
            RunFor(0.1);
            // With four rounds the mark must also go off again in round 4, so it is tied to the
            // third round and not to the last.
            EXPECT_EQ(screen->pointsMultiplierText->activeSelf(), r == 3) << "round " << r;
            EXPECT_EQ(screen->phaseDisplay->phaseThree_2x_points->activeSelf(), r == 3) << "round " << r;
        }
    }
}

// ---- typing ----

TEST_F(CVNScreen, TheGuessIsDrawnAtTheSizeOfItsLength) {
    CVNGameplayUIController& ui = StageScreen();
    SkipOpening();
    struct Case {
        size_t letters;
        int size;
    };
    // The lengths sit on the edges of the bands: up to 9 letters the default size, 10 to 13 draw
    // at 60, 14 to 16 at 50, 17 to 20 at 40, and from 21 on at 30.
    const Case cases[] = {{0, ui.defaultFontSize}, {9, ui.defaultFontSize}, {10, 60}, {12, 60}, {13, 60}, {14, 50},
                          {16, 50},                {17, 40},                {20, 40}, {21, 30}, {28, 30}};
    for (const Case& c : cases) {
        Type(std::string(c.letters, 'Q'));
        EXPECT_EQ(ui.currentWordText->fontSize(), c.size) << c.letters << " letters";
        EXPECT_EQ(ui.buttonSubmit->interactable(), c.letters > 0) << c.letters << " letters";
        // One backspace for each letter empties the guess, which brings back the default size,
        // disables submit and leaves the next case a clean start.
        for (size_t i = 0; i < c.letters; ++i) game->OnLetterPressed(CVNKeyboard::kBackspaceKey);
        EXPECT_EQ(ui.currentWordText->fontSize(), ui.defaultFontSize);
        EXPECT_FALSE(ui.buttonSubmit->interactable());
    }
}

TEST_F(CVNScreen, TheKeyboardHasItsRowsOnceAndATapPassesTheKey) {
    CVNGameplayUIController& ui = StageScreen();
    SkipOpening();
    CVNKeyboard& keyboard = *ui.keyBoard;
    // Starts the round a second time and resets the keyboard, so the counts below would double if
    // either step added its keys again.
    ui.StartGameplay(game->currentGame->currentPhase, true);
    keyboard.ResetKeyboard();
    // 26 letters plus space and backspace make 28, laid out as 10, 9 and 9.
    EXPECT_EQ(keyboard.keyboardKeys.size(), 28u);
    ASSERT_EQ(keyboard.keyRows.size(), 3u);
    const size_t perRow[] = {10, 9, 9};
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(static_cast<size_t>(keyboard.keyRows[r]->childCount()), perRow[r]) << "row " << r + 1;
    // The last row opens with space and closes with backspace, with seven letters between them.
    EXPECT_EQ(keyboard.keyRows[2]->GetChild(0)->GetComponent<CVNKeyButton>()->KeyChar, CVNKeyboard::kSpaceKey);
    EXPECT_EQ(keyboard.keyRows[2]->GetChild(8)->GetComponent<CVNKeyButton>()->KeyChar, CVNKeyboard::kBackspaceKey);
    for (const auto& [c, key] : keyboard.keyboardKeys) EXPECT_EQ(key->myState, CVNKeyButton::KeyState::Active) << c;

    ASSERT_TRUE(Tap(Key('Q')->gameObject()));
    EXPECT_EQ(Round(*game).currentWordForSubmission, "Q");
    EXPECT_EQ(Text(ui.currentWordText.get()), "Q");
    ASSERT_TRUE(Tap(Key(CVNKeyboard::kSpaceKey)->gameObject()));
    ASSERT_TRUE(Tap(Key('Z')->gameObject()));
    EXPECT_EQ(Round(*game).currentWordForSubmission, "Q Z");
    ASSERT_TRUE(Tap(Key(CVNKeyboard::kBackspaceKey)->gameObject()));
    // Backspace takes one character only: "Q Z" becomes "Q " and the space stays.
    EXPECT_EQ(Round(*game).currentWordForSubmission, "Q ");
}

TEST_F(CVNScreen, TheSuggestionsShowTheGuessAndALongerAnswerOrNothing) {
    CVNGameplayUIController& ui = StageScreen();
    // The suggestions draw on the parser's data, so the load has to finish before typing means
    // anything.
    RunFor(1);
    ASSERT_TRUE(CVNDataParser::dataLoaded);
    SkipOpening();
    CVNAcceptableAnswerDisplay& strip = *ui.suggestedAnswerDisplay;
    EXPECT_FALSE(strip.wordParentObject->gameObject().activeSelf()) << "hidden at the round start";
    struct Case {
        const char* typed;
        bool second;
        const char* longer;
    };
    // KITT begins a longer accepted word, QXZ begins none, and the empty guess hides the whole
    // strip.
    for (const Case& c : {Case{"KITT", true, "KITTEN"}, Case{"QXZ", false, ""}, Case{"", false, ""}}) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        const bool shown = *c.typed != '\0';
        EXPECT_EQ(strip.wordParentObject->gameObject().activeSelf(), shown);
        if (shown) {
            EXPECT_FLOAT_EQ(strip.wordParentObject->alpha(), 1);
            // The first button repeats the guess as typed, whether or not it could lead to an
            // answer.
            EXPECT_EQ(strip.wordButton1->displayingWord, c.typed);
            EXPECT_EQ(strip.wordButton2->gameObject().activeSelf(), c.second);
            if (c.second) {
                EXPECT_EQ(strip.wordButton2->displayingWord, c.longer);
            }
        }
        // Takes back as many letters as were typed, so the next case starts from an empty guess.
        for (size_t i = 0; c.typed[i]; ++i) game->OnLetterPressed(CVNKeyboard::kBackspaceKey);
    }
    // A tap on the longer word submits it unchanged.
    Type("KITT");
    ASSERT_TRUE(Tap(strip.wordButton2->gameObject()));
    ASSERT_EQ(Round(*game).discoveredAnswers.size(), 1u);
    // KITTEN is an accepted spelling of CAT: the answer found is CAT, while submittedAnswer keeps
    // the spelling that was tapped.
    EXPECT_EQ(Round(*game).discoveredAnswers[0]->GetDefaultAnswer(), "CAT");
    EXPECT_EQ(Round(*game).discoveredAnswers[0]->submittedAnswer, "KITTEN");
}

// ---- flourishes ----

TEST_F(CVNScreen, AFoundAnswerFlipsItsSlotFliesStarsAndCountsThePointsUp) {
    struct Case {
        const char* name;
        size_t round;
        const char* guess;
        bool displayDefault;
        size_t box;
        const char* shown;
        int points;
        int stars;
    };
    // The last round doubles, so DOG's 30 points become 60. Stars follow the points at one for
    // every ten, 60 giving 6 and 30 giving 3, but 5 points still fly one star.
    const Case cases[] = {
        {"30 points in the last round", 3, "DOG", true, 0, "DOG", 60, 6},
        {"5 points fly one star", 1, "HAMSTER", true, 4, "HAMSTER", 5, 1},
        {"the typed spelling", 1, "PUPPY", false, 0, "PUPPY", 30, 3},
        {"the default spelling", 1, "PUPPY", true, 0, "DOG", 30, 3},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The same question in every round.
        WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt",
                     "T-1\tName a pet\tDOG,PUPPY\t30\tCAT,KITTEN\t25\tFISH\t15\tBIRD\t10\tHAMSTER\t5\n");
        CVNGameplayUIController& ui = StageScreen(nullptr);
        // The switch is set after staging but before the guess, and picks the text in the opened
        // slot: PUPPY shows as typed or as the default DOG.
        Econ().displayDefaultAnswer = c.displayDefault;
        SkipToRound(c.round);
        SkipOpening();
        const CVNAnswerDisplay& box = Box(c.box);
        Guess(c.guess);
        // The flip comes about 0.5 s after the guess; the checks at 0.3 s and 0.6 s stand on
        // either side of it.
        RunFor(0.3);
        EXPECT_TRUE(Covered(box)) << "the flip waits";
        RunFor(0.3);
        EXPECT_FALSE(Covered(box)) << "flipped about 0.5 s after the reveal";
        EXPECT_EQ(Text(box.answerText.get()), c.shown);
        EXPECT_EQ(Text(box.myPointValue.get()), std::to_string(c.points));
        RunFor(0.5);  // 1.1 s: half way up
        const int halfway = std::stoi(Text(ui.pointsText.get()));
        // Strictly between zero and the full points, so the text has to count up and not jump.
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, c.points);
        RunFor(0.6);
        EXPECT_EQ(Text(ui.pointsText.get()), std::to_string(c.points));
        EXPECT_EQ(ui.starsFlown, c.stars);
        // The first find adds up without holding the round; the second one below does set the
        // flag.
        EXPECT_FALSE(ui.florishingAnswerSubmission) << "the first points of a round hold nothing up";
        // A later find holds the round's end 1.5 s after its count-up.
        Guess(c.round == 3 ? "FISH" : "BIRD");
        RunFor(1.5);
        // 1.5 s after the second guess the hold is still on, and at 2.3 s it has been released.
        EXPECT_TRUE(ui.florishingAnswerSubmission);
        RunFor(0.8);
        EXPECT_FALSE(ui.florishingAnswerSubmission);
    }
}

TEST_F(CVNScreen, ARepeatFlashesItsSlotRedAndEarnsNoX) {
    StageScreen();
    SkipOpening();
    Guess("DOG");
    // Lets the first find finish its flip and count-up, so the red overlay seen later belongs to
    // the repeat.
    RunFor(2.2);
    const CVNAnswerDisplay& box = Box(0);
    EXPECT_FALSE(box.incorrectAnswerOverlay->gameObject().activeSelf());
    // PUPPY is another spelling of DOG, so it counts as a repeat although the text differs from
    // the first guess.
    Guess("PUPPY");
    EXPECT_EQ(Round(*game).incorrectGuesses, 0);
    RunFor(0.3);
    EXPECT_TRUE(box.incorrectAnswerOverlay->gameObject().activeSelf());
    EXPECT_NEAR(Alpha(box.incorrectAnswerOverlay.get()), 1, 0.01f);
    // The overlay is at full strength 0.3 s after the repeat and has faded out by 1.9 s.
    RunFor(1.6);
    EXPECT_LT(Alpha(box.incorrectAnswerOverlay.get()), 0.05f);
    EXPECT_EQ(SmallXs(), 0);
    EXPECT_EQ(ShownBigXs(), 0) << "no X flies for a repeat";
}

TEST_F(CVNScreen, TheThirdWrongGuessGrowsThreeBigXsAtTheBoardAndFliesThemToTheSmallOnes) {
    CVNGameplayUIController& ui = StageScreen();
    SkipOpening();
    Guess("QXZ");
    Guess("ZQX");
    // One second is enough for the first two X's to land, so the small row stands at 2 before the
    // third guess.
    RunFor(1);
    EXPECT_EQ(SmallXs(), 2);
    Guess("XZQ");
    RunFor(0.05);
    // The guess is already counted, but the small row must not show the third X until the big ones
    // arrive.
    EXPECT_EQ(SmallXs(), 2) << "during the flight";
    RunFor(0.2);
    // The third miss shows all three big X's together, not just the newest.
    ASSERT_EQ(ShownBigXs(), 3);
    const auto& big = ui.GuessesRemainingIndicator->animaSigns;
    EXPECT_NEAR(big[0]->transform().localScale().x, 4, 0.05f) << "grown at the board";
    const engine::Vector3 board = ui.answersBox->position();
    // Compares only the height, within one unit, to show that the signs grew at the answers box
    // before they flew off.
    EXPECT_NEAR(ui.GuessesRemainingIndicator->animaSignRoot->position().y, board.y, 1.0f);
    RunFor(0.15);  // flying
    EXPECT_EQ(SmallXs(), 2);
    // 0.6 s after the guess the flight is over: the big signs are hidden and the small row jumps
    // from 2 to 3.
    RunFor(0.2);
    EXPECT_EQ(ShownBigXs(), 0);
    EXPECT_EQ(SmallXs(), 3) << "after the flight";
}

// ---- the end of a round ----

TEST_F(CVNScreen, ALostRoundRevealsTheMissingAnswersWithTheirPlainPoints) {
    for (bool noPoints : {false, true}) {
        SCOPED_TRACE(noPoints ? "three X's score nothing" : "the default rules");
        if (noPoints) {
            TearDown();
            SetUp();
        }
        Econ().threeXsNoPointsEnabled = noPoints;
        CVNGameplayUIController& ui = StageScreen();
        // The third round is the last and doubles points, which makes a revealed plain value
        // different from a scored one.
        SkipToRound(3);
        SkipOpening();
        // RED is found first, so the reveal has to skip box 0 and open boxes 1 to 4.
        Guess("RED");
        RunFor(2.5);
        for (const char* miss : {"QXZ", "ZQX", "XZQ"}) Guess(miss);
        RunFor(1.05);
        ASSERT_TRUE(GameMaskOverlay::Instance()->IsEnabled());
        // While the mask is on, the answers box is moved under the mask's own container instead of
        // staying in the play area.
        EXPECT_TRUE(ui.answersBox->IsChildOf(GameMaskOverlay::Instance()->ObjectContainerTrans()));
        // T-3's five answers, RED found: BLUE, GREEN, YELLOW and PINK open 0.5 s apart.
        const int plain[] = {25, 20, 15, 10};
        for (size_t i = 0; i < 4; ++i) {
            // With the 1.05 s above, the four checks fall at 1.85, 2.35, 2.85 and 3.35 s after the
            // third miss.
            RunFor(i == 0 ? 0.8 : 0.5);
            // BLUE must read 25 and not 50: answers the player did not find show their points
            // without the doubling.
            EXPECT_EQ(Text(Box(i + 1).myPointValue.get()), std::to_string(plain[i])) << i;
            // The last reveal has no used slot after it, so there is nothing left to find covered.
            if (i < 3) {
                EXPECT_TRUE(Covered(Box(i + 2))) << "the next opens 0.5 s later, " << i;
            }
        }
        RunFor(1.25);  // 4.6 s after the third X
        for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(Covered(Box(i))) << i;
        EXPECT_EQ(ui.threeXsPointOverlay->activeSelf(), noPoints);
        if (noPoints) {
            RunFor(0.4);
            EXPECT_NEAR(ui.threeXsPointOverlay->transform().localScale().x, 1, 0.02f) << "grown";
            // The punch swells and falls back within a few frames, so its peak is taken over 18
            // frames instead of being read at one moment.
            float largest = 0;
            for (int frame = 0; frame < 18; ++frame) {
                Step();
                largest = std::max(largest, ui.threeXsPointOverlay->transform().localScale().x);
            }
            EXPECT_GT(largest, 1.1f) << "punched";
            EXPECT_NEAR(ui.threeXsPointOverlay->transform().localScale().x, 1, 0.02f);
        }
        // The wait is shorter with the overlay because its checks have already used 0.4 s and 18
        // frames.
        RunFor(noPoints ? 1.7 : 2.0);
        EXPECT_FALSE(GameMaskOverlay::Instance()->IsEnabled());
        EXPECT_TRUE(game->currentGame->levelCompleted);
        EXPECT_FLOAT_EQ(PlayAreaAlpha(), 0);
        EXPECT_EQ(Requests("CVNDontGiveUpPopup"), 0) << "offline, no retry is offered";
    }
}

TEST_F(CVNScreen, AGoodLastRoundFlashesForTwoSecondsAndEarlierRoundsFadeIntoTheNext) {
    CVNGameplayUIController& ui = StageScreen();
    SkipOpening();
    // All five answers of the first round are found, so it ends as a full success and still must
    // not flash.
    for (const char* answer : {"DOG", "CAT", "FISH", "BIRD", "HAMSTER"}) {
        Guess(answer);
        RunFor(0.1);
    }
    RunFor(1.5);
    EXPECT_FALSE(ui.screenflashy->screenflashy->gameObject().activeSelf()) << "no flash before the last round";
    ASSERT_TRUE(RunUntilRound(2, 2.0)) << "an early round fades into the next";
    // The next round has begun but its play area is still fading in; 0.3 s later it is fully
    // visible.
    EXPECT_LT(PlayAreaAlpha(), 0.6f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(PlayAreaAlpha(), 1);

    SkipToRound(3);
    SkipOpening();
    // Two misses stay one short of the three that lose a round.
    Guess("QXZ");
    Guess("ZQX");
    for (const char* answer : {"RED", "BLUE", "GREEN", "YELLOW", "PINK"}) {
        Guess(answer);
        RunFor(0.1);
    }
    RunFor(2.5);
    ASSERT_TRUE(ui.screenflashy->screenflashy->gameObject().activeSelf()) << "two X's still earn the flash";
    EXPECT_NEAR(Alpha(ui.screenflashy->screenflashy.get()), 0.7f, 0.01f);
    EXPECT_FALSE(game->currentGame->levelCompleted) << "the flash shows for 2 s first";
    // The first check falls inside the two-second hold; after another 1.8 s the level is complete
    // and the play area has faded out.
    RunFor(1.8);
    EXPECT_TRUE(game->currentGame->levelCompleted);
    EXPECT_FLOAT_EQ(PlayAreaAlpha(), 0);
}

// ---- HINT and END ROUND ----

TEST_F(CVNScreen, TheHintIsUsedWithItsPriceInGemsAndOpensTheGemStoreWhenShort) {
    // The price is 40: exactly 40 gems pay for the hint and leave 0, while 39 buy nothing and open
    // the store.
    for (int gems : {40, 39}) {
        SCOPED_TRACE(gems);
        if (gems == 39) {
            TearDown();
            SetUp();
        }
        CVNGameplayUIController& ui = StageScreen();
        SkipOpening();
        // The balance is set after staging and just before the tap, so the tap has to read the
        // gems as they are then.
        App::player->gems = gems;
        ASSERT_EQ(Econ().powerupHintCost, 40);
        EXPECT_EQ(Text(ui.buttonPowerupHint->labelCost.get()), "40");
        ASSERT_TRUE(Tap(ui.buttonPowerupHint->gameObject()));
        const bool used = gems >= 40;
        EXPECT_EQ(Round(*game).hintsUsed, used ? 1 : 0);
        EXPECT_EQ(App::player->gems, used ? 0 : 39);
        EXPECT_EQ(Requests("KVStoreProxy"), used ? 0 : 1);
        if (!used) {
            EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
            EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::AD_Seen_Rewarded_Video_OOG);
        } else {
            // Gives the slot time to open before its text is looked up.
            RunFor(1);
            // The test does not assume which answer the hint picks. discoveredAnswers points into
            // levelData.answers, so the pointer difference is that answer's index, and the box
            // showing it must have the same index.
            EXPECT_EQ(BoxShowing(Round(*game).discoveredAnswers[0]->GetDefaultAnswer()),
                      static_cast<int>(Round(*game).discoveredAnswers[0] - &Round(*game).levelData.answers[0]));
        }
    }
}

TEST_F(CVNScreen, TheHintButtonHidesBelowItsLevelUntilARoundStartOrAClosedWindowSaysOtherwise) {
    // Set before staging, so the button is already hidden by the first check.
    Econ().powerupHintUnlockLevel = 4;
    CVNGameplayUIController& ui = StageScreen();
    EXPECT_FALSE(ui.buttonPowerupHint->gameObject().activeSelf()) << "level 3 is below 4";
    App::player->SetLevel(4);
    // Raising the level changes nothing by itself; the button is looked at again only on an event.
    EXPECT_FALSE(ui.buttonPowerupHint->gameObject().activeSelf());
    // A window of the main queue closes.
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    ASSERT_NE(popup, nullptr);
    // Lets the popup open fully before it is closed, since it is the closing that triggers the new
    // check.
    RunFor(1);
    popup->CloseWindow();
    RunFor(1);
    EXPECT_TRUE(ui.buttonPowerupHint->gameObject().activeSelf());
    App::player->SetLevel(3);
    // The level is lowered without any window closing, so only the start of round 2 can hide the
    // button again.
    SkipToRound(2);
    EXPECT_FALSE(ui.buttonPowerupHint->gameObject().activeSelf()) << "checked again at the round start";
}

TEST_F(CVNScreen, TheEndRoundButtonFollowsItsUnlockLevel) {
    struct Case {
        int unlock;
        bool shown, usable, locked;
    };
    // The player is at level 3.
    const Case cases[] = {{4, true, false, true}, {2, true, true, false}, {3, true, true, false}, {-1, false, true, false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The button reads its unlock level and price from the economy, so both are set before the
        // screen is staged.
        Econ().fastFinishBoosterUnlockLevel = c.unlock;
        Econ().fastFinishBoosterGemCost = 30;
        // The free first use after unlock is spent: the button shows the booster's price.
        CPlayerPrefs::SetBool(CVNEndRoundBoosterFTUXController::kUsedFreeKey, true);
        CVNGameplayUIController& ui = StageScreen();
        RunFor(0.1);
        CVNEndPhaseButton& end = *ui.nextPhaseButton;
        EXPECT_EQ(end.gameObject().activeSelf(), c.shown);
        // An unlock level of -1 hides the button altogether, and its lock, label and price no
        // longer matter.
        if (!c.shown) continue;
        // An unlock level of 3 equals the player's level and is usable: the bound is inclusive,
        // and only 4 shows the lock.
        EXPECT_EQ(end.clickButton->interactable(), c.usable);
        EXPECT_EQ(end.locker->activeSelf(), c.locked);
        EXPECT_EQ(Text(end.unlockLevelText.get()), "LVL" + std::to_string(c.unlock));
        EXPECT_TRUE(end.costGroup->activeSelf());
        EXPECT_EQ(Text(end.costText.get()), "30");
    }
}

TEST_F(CVNScreen, AnEarlyEndRevealsTheRestWithTheMultiplierAndTakesItsPrice) {
    struct Case {
        const char* name;
        int cost, gems;
        bool ends;
        int particles;
    };
    // A balance equal to the price is enough here: 50 gems pay 50 and leave 0, while 49 leave the
    // round running. Only the paid case sends out particles.
    const Case cases[] = {{"free", 0, 500, true, 0}, {"paid", 50, 50, true, 5}, {"short", 50, 49, false, 0}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Econ().fastFinishBoosterUnlockLevel = 2;
        Econ().fastFinishBoosterGemCost = c.cost;
        // The free first use after unlock is spent: the booster's price applies.
        CPlayerPrefs::SetBool(CVNEndRoundBoosterFTUXController::kUsedFreeKey, true);
        CVNGameplayUIController& ui = StageScreen();
        SkipToRound(3);
        SkipOpening();
        App::player->gems = c.gems;
        // The lifetime count is compared with its value before the tap, so the check does not
        // depend on where it starts.
        const int endRounds = App::player->Properties().LifetimeEndRound;
        CVNEndPhaseButton& end = *ui.nextPhaseButton;
        // A price of zero hides the cost group instead of showing a 0.
        EXPECT_EQ(end.costGroup->activeSelf(), c.cost > 0);
        ASSERT_TRUE(Tap(end.gameObject()));
        CVNPhaseState& round = Round(*game);
        EXPECT_EQ(round.endedEarly, c.ends);
        EXPECT_EQ(App::player->gems, c.ends ? c.gems - c.cost : c.gems);
        EXPECT_EQ(App::player->Properties().LifetimeEndRound, endRounds + (c.ends ? 1 : 0));
        EXPECT_EQ(ui.gemAnim->trailParticles->particleCount(), c.particles);
        if (!c.ends) {
            // When short of gems, the tap asks for the store once, focused on gems and marked with
            // this booster's own purchase point, and it takes nothing.
            EXPECT_EQ(Requests("KVStoreProxy"), 1);
            EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
            EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Fast_Finish_OOC);
            continue;
        }
        // T-3 doubled in the last round, 0.5 s apart.
        const int doubled[] = {60, 50, 40, 30, 20};
        for (int i = 0; i < 5; ++i) {
            // The checks fall at 0.55 s, 1.05 s and so on up to 2.55 s, each shortly after one
            // more box has opened.
            RunFor(i == 0 ? 0.55 : 0.5);
            EXPECT_FALSE(Covered(Box(static_cast<size_t>(i)))) << i;
            // T-3's 30 points show as 60 here: an early end keeps the multiplier, unlike the
            // reveal after three X's, which shows plain points.
            EXPECT_EQ(Text(Box(static_cast<size_t>(i)).myPointValue.get()), std::to_string(doubled[i])) << i;
        }
        RunFor(2.5);
        EXPECT_TRUE(game->currentGame->levelCompleted);
        EXPECT_FLOAT_EQ(PlayAreaAlpha(), 0);
    }
}

TEST_F(CVNScreen, HomeEndsTheRoundAsLeftAndGoesToTheLobby) {
    CVNGameplayUIController& ui = StageScreen();
    SkipOpening();
    engine::Transform* home = ui.transform().Find("TopBar/HomeButton");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Tap(home->gameObject()));
    std::vector<engine::Json> rounds;
    for (const TrackedEvent& e : tracker.events)
        if (e.name == "Question Data") rounds.push_back(e.data);
    // Exactly one round record is sent, so leaving must not report the round twice.
    ASSERT_EQ(rounds.size(), 1u);
    // The fallback of -1 keeps a record without the field from passing as a failed round.
    EXPECT_EQ(rounds[0].value("Failed", -1), 1);
    ASSERT_EQ(meta->loads.size(), 1u);
    EXPECT_EQ(meta->loads[0], SceneType::Lobby);
}

// ---- the incorrect-answers panel, which nothing in the round flow opens ----

TEST_F(CVNScreen, TheIncorrectAnswersPanelTellsTheRoundAndClearsXsOnlyAbovePrice) {
    CVNGameplayUIController& ui = StageScreen();
    SkipOpening();
    CVNIncorrectAnswersUIDisplay& panel = *ui.incorrectAnswersDisplay;
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "hidden at the round start";
    struct Case {
        bool nextRound;
        int correct, roundIndex;
        bool continues;
        const char* caption;
        std::string message;
    };
    // Scores 30 points in round 1, the amount the first two messages must name.
    Guess("DOG");
    RunFor(2.5);
    // The panel tells the round it is given, not the one being played: the second case passes 3
    // while round 1 is still on. One correct answer offers the continue button, none offers the
    // fail button.
    const Case cases[] = {
        {false, 1, 1, true, "ROUND II", "You scored 30 points in round 1!"},
        {false, 0, 3, false, "REWARDS", "You scored 30 points in round 3!"},
        {true, 0, 2, false, "ROUND III", CVNIncorrectAnswersUIDisplay::kNoPointsMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Moves on to a round without any points, which is what brings up the no-points message.
        if (c.nextRound) {
            SkipToRound(2);
            SkipOpening();
        }
        ui.ShowIncorrectAnswersDisplay(c.correct, c.roundIndex);
        EXPECT_TRUE(panel.gameObject().activeSelf());
        EXPECT_EQ(panel.continueBtn->gameObject().activeSelf(), c.continues);
        EXPECT_EQ(panel.FailLevelBtn->gameObject().activeSelf(), !c.continues);
        EXPECT_EQ(Text(panel.continueBtnText.get()), c.caption);
        EXPECT_EQ(Text(panel.contentText.get()), c.message);
        EXPECT_EQ(Text(panel.clearAllXsCostTxt.get()), "60");
        // The panel builds up in steps: after 0.5 s text and buttons are still hidden, and by 1.5
        // s both are there.
        RunFor(0.5);
        EXPECT_FALSE(panel.contentText->gameObject().activeSelf()) << "the icons come first";
        EXPECT_FLOAT_EQ(panel.buttonRootCanvas->alpha(), 0);
        RunFor(1.0);
        EXPECT_TRUE(panel.contentText->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(panel.buttonRootCanvas->alpha(), 1);
    }
    // Two misses in the current round give the purchase below something to clear.
    Guess("QXZ");
    Guess("ZQX");
    RunFor(1);
    // 60 gems against a price of 60 is not enough.
    App::player->gems = 60;
    // The balance must exceed the price: 60 against 60 is refused and opens the store, while 61
    // pays and leaves 1. The hint and the early end accept an exact match.
    ASSERT_TRUE(Tap(panel.clearAllIncorrectsBtn->gameObject()));
    EXPECT_EQ(App::player->gems, 60);
    EXPECT_EQ(Requests("KVStoreProxy"), 1);
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::AD_Seen_Rewarded_Video_Last_Remove_xs_OOG);
    App::player->gems = 61;
    // Read just before the paid tap, so the check sees only what this purchase adds.
    const int clears = App::player->Properties().LifetimeRemoveXsUsage;
    ASSERT_TRUE(Tap(panel.clearAllIncorrectsBtn->gameObject()));
    EXPECT_EQ(App::player->gems, 1);
    EXPECT_EQ(App::player->Properties().LifetimeRemoveXsUsage, clears + 1);
    // The button goes dead once it has been paid for, so another tap while the panel is closing
    // cannot buy the same clearing again.
    EXPECT_FALSE(panel.clearAllIncorrectsBtn->interactable());
    RunFor(1.0);
    // The purchase is already charged, yet the misses stay at 2 until the panel has gone 0.3 s
    // later.
    EXPECT_EQ(Round(*game).incorrectGuesses, 2) << "cleared only as the panel closes";
    RunFor(0.3);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(Round(*game).incorrectGuesses, 0);
    EXPECT_EQ(SmallXs(), 0);
}

// ---- the flash and the lights ----

TEST_F(CVNScreen, TheFlashEndsAboveTheBannerAndItsBordersShortenWithIt) {
    CVNGameplayUIController& ui = StageScreen();
    RunFor(0.1);
    CVNScreenflashy& flash = *ui.screenflashy;
    auto* rect = flash.screenflashy->GetComponent<engine::RectTransform>();
    // Taken before a banner exists, as the length that the shortened borders are measured against.
    const float fullHeight = flash.borderParticleSystem_0->shape.scale.y;
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 0) << "no banner";

    // A 50-unit banner shows.
    engine::GameObject& region = *engine::GameObject::Create("BannerRegion");
    // The minimum height of this layout element is what the ads controller reports as the banner's
    // height.
    auto& layout = region.AddComponent<engine::LayoutElement>();
    layout.SetMinHeight(50);
    auto& banner = ads->gameObject().AddComponent<AdsUIController_BannerAds>();
    banner.adsRegion = &region;
    banner._BannerLayout = &layout;
    ads->bannerController = &banner;
    ASSERT_FLOAT_EQ(ads->GetBannerAdHeight(), 50);
    // The flash takes up the new height through this event, so it is raised only after the banner
    // has been wired in.
    AdsUIController::onAdToggled.Invoke();
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 50);
    // The banner's height is in canvas units and the border's shape in scaled ones, so 50 is
    // multiplied by the root canvas's scale before the two are compared.
    const float scaleY = flash.screenflashy->GetComponentInParent<engine::Canvas>()->rootCanvas()->transform().localScale().y;
    for (engine::ParticleSystem* border : {flash.borderParticleSystem_0.get(), flash.borderParticleSystem_1.get()})
        EXPECT_NEAR(fullHeight - border->shape.scale.y, 50 * scaleY, 0.01f);

    ui.ToggleScreenFlashy(true);
    RunFor(0.6);
    EXPECT_NEAR(Alpha(flash.screenflashy.get()), 0.7f, 0.01f);
    // Switching off hides the overlay at once, with no fade to wait for.
    ui.ToggleScreenFlashy(false);
    EXPECT_FALSE(flash.screenflashy->gameObject().activeSelf());
}

TEST_F(CVNScreen, TwelveLightsChaseInOppositePairsOneStepATenthOfASecond) {
    StageScreen();
    engine::GameObject& ring = *engine::GameObject::Create("Ring");
    std::vector<engine::Image*> images;
    // The lights are added in order around the ring, and the chase pairs index i with i + 6.
    auto& lights = ring.AddComponent<CVNAnswerBoxLights>();
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& bulb = *engine::GameObject::Create("Light" + std::to_string(i), &ring);
        images.push_back(&bulb.AddComponent<engine::Image>());
        lights.lightImgs.push_back(images.back());
    }
    // The first frame each light starts to glow.
    std::vector<double> lit(12, -1);
    // Times are measured from here, so what staging took does not count.
    const double start = engine::Time::timeAsDouble();
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // Only the first frame with a visible glow is kept for each light; the -1 marks one that
        // has not lit yet.
        for (size_t i = 0; i < 12; ++i)
            if (lit[i] < 0 && images[i]->color().a > 0) lit[i] = engine::Time::timeAsDouble() - start;
    }
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_GE(lit[i], 0) << i;
        // Exact equality holds because both lights of a pair start in the same frame and so record
        // the same time.
        EXPECT_DOUBLE_EQ(lit[i], lit[i + 6]) << "light " << i << " glows with its opposite";
        if (i > 0) {
            // Starts are seen only at whole frames, so a step of 0.1 s may measure slightly more
            // or less.
            EXPECT_NEAR(lit[i] - lit[i - 1], 0.1, 0.02) << i;
        }
    }
}

}  // namespace
}  // namespace answers_test
