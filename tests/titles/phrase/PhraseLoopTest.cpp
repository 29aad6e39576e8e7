// The phrase level loop driven as the keyboard, the screen and the
// level-complete popup drive it: buying letters, solving, the check, how a
// level ends and pays, the powerups, the first-use levels, the solve reminder
// and what each step tracks and saves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/persistence/PlayerProperties.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/support/EventClock.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/titles/phrase/PhraseLoopFixture.h"
#include "titles/phrase/ui/OMBKeyboard.h"

namespace phrase_test {
namespace {

using S = OMBLetterSlotState;
using Names = std::vector<std::string>;

// Plays whole levels through the real controller, with keys sent by Press and the popup's calls
// made by hand, and checks tokens, saves, payouts and tracked events. PhraseLoop runs on the
// shipped phrases; PhraseLoopOwnFile needs WriteLevels before its first Start. Each Start destroys
// the previous controller and chest, so a reference from an earlier Start must not be used again;
// game points to the current one. The player, preferences, tracker, stars and screen live on
// across Starts, so their counts add up within a test. A win goes through ProcessLevelComplete and
// then RewardMultiPicked, which pays it.
class PhraseLoop : public PhraseShippedTest {};
class PhraseLoopOwnFile : public PhraseOwnFileTest {};

// ---- the acceptance road ----

TEST_F(PhraseLoop, PlaysALevelToItsPayoutOnce) {
    OMBGameplayController& level = Start(5);
    ASSERT_TRUE(State().levelData);
    EXPECT_EQ(State().levelData->id, "EN-0005");
    EXPECT_EQ(State().levelData->phrase, "ACTIONS SPEAK LOUDER THAN WORDS");
    const engine::Decimal coinsBefore = App::player->credits;

    Press("CTN");  // three right consonants
    Press("Z");    // one wrong letter
    // Four consonants at 5 each, the wrong Z charged like the others: 150 - 20 = 130.
    EXPECT_EQ(State().tokensRemaining, 130);
    EXPECT_EQ(chest->GetCurrentChestType(), OMBChestType::Diamond);
    EXPECT_EQ(chest->currentChestIncorrects, 1);

    level.SolveModeEnter(false);
    ASSERT_TRUE(level.IsSolveModeOn);
    // Only blank slots are typed into; the C, T and N slots are already confirmed by the
    // purchases.
    TypeMissingLetters();
    ASSERT_TRUE(level.CheckAnswer(false, true));
    level.ProcessLevelComplete(true);

    EXPECT_EQ(State().tokensRemaining, 130) << "typing costs nothing";
    EXPECT_EQ(State().chestType, OMBChestType::Diamond) << "the chest as of the last save";
    // The tokens left become the stars earned, before any multiplier is applied.
    EXPECT_EQ(State().starsEarned, 130);
    EXPECT_TRUE(State().solveModeUsedToAnswer);
    EXPECT_EQ(App::player->level(), 6);
    EXPECT_EQ(meta->Requested("OMBLevelCompletePopup"), 1);
    EXPECT_TRUE(CPlayerPrefs::HasKey("OMBGPSUNPAID")) << "the reward waits for the pick";

    // The popup's calls: the card, then its tracking.
    level.RewardMultiPicked(7);
    // The second pick must pay nothing: the checks below expect a single credit of 130 * 7 = 910.
    level.RewardMultiPicked(7);
    // Tracking follows the pick so that the event carries the multiplier, 7, which is read back at
    // the end.
    level.TrackLevelComplete(true);
    EXPECT_EQ(App::player->credits, coinsBefore + engine::Decimal(130 * 7));
    ASSERT_EQ(stars->credits.size(), 1u) << "stars are paid once";
    EXPECT_EQ(stars->credits[0].amount, 130 * 7);
    EXPECT_EQ(stars->credits[0].source, "Gameplay");

    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey));
    EXPECT_FALSE(CPlayerPrefs::HasKey(kChestKey));
    EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSUNPAID"));
    EXPECT_EQ(tracker.Sequence({"Level Start", "Level Complete"}), (Names{"Level Start", "Level Complete"}));
    EXPECT_EQ(tracker.Of("Level Complete").back()["Multiplier Awarded"], 7);
}

// ---- buying ----

TEST_F(PhraseLoop, OutOfTokensFollowsThePriceLeftToPay) {
    // The event is raised when the tokens cannot pay for the cheapest kind of letter left. A
    // consonant costs 5, so 4 tokens are too few and 5 are enough. English has 21 consonants: with
    // 20 bought one is still for sale and 14 tokens will do, but with 21 bought only vowels at 15
    // remain, so 14 fails and 15 passes.
    const struct {
        int tokensAfter;
        int consonantsAfter;
        bool raised;
    } cases[] = {{4, 10, true}, {14, 20, false}, {14, 21, true}, {5, 10, false}, {15, 21, false}};
    OMBGameplayController& level = Start(5);
    int raised = 0;
    level.OnOutOfTokens.Add([&] { ++raised; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tokensAfter) + " tokens, " + std::to_string(c.consonantsAfter) + " consonants");
        // Both fields are set to their values just before the purchase: Q then takes 5 tokens and
        // adds one consonant, landing on the numbers of the case.
        State().tokensRemaining = c.tokensAfter + 5;
        State().consonantsPurchased = c.consonantsAfter - 1;
        const int before = raised;
        Press("Q");  // a consonant the phrase lacks
        EXPECT_EQ(State().tokensRemaining, c.tokensAfter);
        EXPECT_EQ(State().consonantsPurchased, c.consonantsAfter);
        EXPECT_EQ(raised - before, c.raised ? 1 : 0);
    }
}

TEST_F(PhraseLoop, ALetterDearerThanTheTokensLeftChangesNothing) {
    OMBGameplayController& level = Start(5);
    Press("T");
    // Ten tokens are enough for a consonant at 5 and too few for a vowel at 15, so the same
    // balance serves both halves of the test.
    State().tokensRemaining = 10;
    // Stores the state with the lowered balance, so that the save and the state agree before the
    // refused purchase. Serialising the state then lets one comparison cover every field it
    // writes.
    level.UpdateGameSave(level.currentGame);
    const std::string before = State().Serialize();
    const std::string stored = CPlayerPrefs::GetString(kLevelSaveKey);
    int saves = 0;
    level.OnLevelSaved.Add([&](const auto&) { ++saves; });
    // Calls and sounds from the T purchase are dropped here, so the counts below belong to the
    // refused E alone.
    screen->calls.clear();
    engine::AudioSystem::ClearHistory();

    Press("E");  // a vowel, 15 tokens
    EXPECT_EQ(trivia_scene::Played("KeyboardNegative"), 1);
    EXPECT_EQ(trivia_scene::Played("KeyboardStandard"), 0);
    EXPECT_EQ(State().Serialize(), before);
    EXPECT_EQ(CPlayerPrefs::GetString(kLevelSaveKey), stored);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(screen->calls.empty()) << "the screen is not refreshed";

    // The accepted purchase shows that the listener and the recording screen were working, so the
    // zeros above are real.
    Press("S");  // a consonant it can pay
    EXPECT_EQ(State().tokensRemaining, 5);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(screen->Count("UpdateGameplayState"), 1);
}

TEST_F(PhraseLoop, BuyingTheLastHiddenLetterWinsTheLevel) {
    OMBGameplayController& level = Start(3);
    ASSERT_EQ(State().levelData->phrase, "BETTER LATE THAN NEVER");
    bool submitted = false;
    level.OnAnswerSubmitted.Add([&](bool right) { submitted = right; });
    // Seven consonants cost 35 and the vowels A and E 15 each, so 150 - 65 = 85 tokens are left at
    // the win. Spaces have no slots, and repeated letters are filled by one purchase.
    Press("BTRLHNV");  // 35 tokens
    Press("A");        // 15
    EXPECT_FALSE(submitted);
    EXPECT_EQ(App::player->level(), 3);
    Press("E");  // the last hidden letter, 15
    EXPECT_TRUE(submitted);
    EXPECT_EQ(State().tokensRemaining, 85);
    EXPECT_EQ(State().starsEarned, 85) << "the tokens left after paying for the last letter";
    EXPECT_FALSE(State().solveModeUsedToAnswer);
    // The player's level rises with the winning key press itself, before ProcessLevelComplete is
    // called.
    EXPECT_EQ(App::player->level(), 4);
    EXPECT_EQ(Slots(State(), S::Confirmed), static_cast<int>(State().phraseSlotState.size()));

    level.ProcessLevelComplete(true);
    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey));
    EXPECT_EQ(meta->Requested("OMBLevelCompletePopup"), 1);
}

TEST_F(PhraseLoopOwnFile, AccentedSlotsAnswerPlainLetters) {
    // Each row holds an id, a number, a clue and a phrase, separated by tabs. There are only two
    // rows, yet level 3 gets the first and level 4 the second.
    WriteLevels("en", "C-1\t1\tA DRINK\tCafé\nC-2\t2\tA DRINK\tCafé noir\n");
    OMBGameplayController& level = Start(3);
    // A blank slot shows as a space, so four spaces are four hidden letters.
    ASSERT_EQ(Shown(), "    ");
    bool correct = false;
    level.OnLetterSubmitted.Add([&](bool right) { correct = right; });
    Press("E");
    EXPECT_TRUE(correct) << "the keyboard's E is a right letter";
    EXPECT_EQ(Shown(), "   É");
    EXPECT_EQ(State().phraseSlotState[3], S::Confirmed);

    // A typed plain E in an É slot solves the level, and the board shows É.
    level.UpdateGameSave(nullptr);
    // The save was dropped just above, so this Start sets up a new level instead of resuming the
    // first one.
    Start(4);
    ASSERT_EQ(State().levelData->id, "C-2");
    Press("CF");
    game->SolveModeEnter(false);
    // C and F are bought, so the six typed letters fall into slots 1, 3 and 4 to 7. The display
    // keeps the plain E until the check passes and writes the accented letter.
    Press("AENOIR");
    EXPECT_EQ(Shown(), "CAFENOIR");
    ASSERT_TRUE(game->CheckAnswer(false, true));
    EXPECT_EQ(Shown(), "CAFÉNOIR");
    EXPECT_EQ(Slots(State(), S::Confirmed), 8);
}

// ---- solving ----

TEST_F(PhraseLoop, BackspaceEmptiesTheLastTypedLetterAndAFullBoardTakesNoMore) {
    OMBGameplayController& level = Start(1);  // GOOD FOOD
    Press("G");
    level.SolveModeEnter(false);
    // G fills slot 0 only, so the caret stands at slot 1, the first open one.
    EXPECT_EQ(level.CaretIndex, 1);
    const std::string before = Shown();
    Press(std::u32string(1, OMBKeyboard::KEY_BACKSPACE));
    EXPECT_EQ(Shown(), before) << "nothing typed, nothing to take back";
    EXPECT_EQ(level.CaretIndex, 1);

    // Typed letters fill slots 1 to 3 whether right or wrong. Backspace then blanks slot 3 and
    // moves the caret back to it.
    Press("XYZ");
    EXPECT_EQ(Shown(), "GXYZ    ");
    EXPECT_EQ(level.CaretIndex, 4);
    Press(std::u32string(1, OMBKeyboard::KEY_BACKSPACE));
    EXPECT_EQ(Shown(), "GXY     ");
    EXPECT_EQ(level.CaretIndex, 3);
    EXPECT_EQ(State().phraseSlotState[3], S::Blank);
    Press("QQQQQ");
    EXPECT_EQ(Shown(), "GXYQQQQQ");
    // The caret is -1 when no slot is open. Seven of the eight slots are typed and G is bought, so
    // the balance stays at 145.
    EXPECT_EQ(level.CaretIndex, -1);
    Press("W");
    EXPECT_EQ(Shown(), "GXYQQQQQ") << "every slot is filled";
    EXPECT_EQ(Slots(State(), S::Unconfirmed), 7);
    EXPECT_EQ(State().tokensRemaining, 145) << "typing is free";
}

TEST_F(PhraseLoop, AWrongSolveKeepsTheLevelAndGuessAgainClearsOnlyTheTyped) {
    auto& events = engine::GameObject::Create("Events")->AddComponent<KavelinEventsController>();
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    // Lets events run from level 1, so that the recording handler hears how this first level ends.
    Econ().events_unlockLevel = 1;
    OMBGameplayController& level = Start(1);  // GOOD FOOD
    Press("GD");
    level.SolveModeEnter(false);
    // G and D fill slots 0, 3 and 7, so four A's go into 1, 2, 4 and 5 and slot 6 stays open. The
    // check fails and also leaves solve mode.
    Press("AAAA");
    ASSERT_FALSE(level.CheckAnswer(false, true));
    EXPECT_FALSE(level.IsSolveModeOn);
    EXPECT_EQ(App::player->level(), 1);
    level.ProcessLevelComplete(false);
    EXPECT_EQ(std::count(handler->calls.begin(), handler->calls.end(), "OnLevelComplete(0)"), 1);
    EXPECT_EQ(screen->Count("OnIncorrectAnswerSubmitted"), 1);
    EXPECT_TRUE(CPlayerPrefs::HasKey(kLevelSaveKey)) << "the level stays open";
    EXPECT_EQ(meta->Requested("OMBLevelCompletePopup"), 0);

    // Blanks the unconfirmed slots, keeps the bought letters, counts a retry and saves, as the
    // stored copy read back below shows.
    level.GuessAgain();
    EXPECT_EQ(Shown(), "G  D   D");
    EXPECT_EQ(Slots(State(), S::Unconfirmed), 0);
    OMBGameplayState saved;
    ASSERT_TRUE(StoredSave(saved));
    EXPECT_EQ(saved.retryAttempts, 1);
    EXPECT_EQ(saved.lettersPurchased, (std::vector<char32_t>{U'G', U'D'}));
    EXPECT_EQ(engine::Utf32ToUtf8(saved.GetCurrentDisplayString()), "G  D   D");
}

TEST_F(PhraseLoop, QuittingFromSolveModeClearsTheTypedLettersFirst) {
    OMBGameplayController& level = Start(1);
    Press("G");
    level.SolveModeEnter(false);
    Press("OO");
    // Both values start out as the wrong answer, so the checks fail if the abort hook never runs.
    // The hook reads the board during the call, because afterwards it could not be told whether
    // the clearing came first.
    std::string shownAtAbort;
    bool solvingAtAbort = true;
    screen->onAbort = [&] {
        shownAtAbort = Shown();
        solvingAtAbort = level.IsSolveModeOn;
    };
    Press(std::u32string(1, OMBKeyboard::KEY_QUIT));
    EXPECT_EQ(screen->Count("AbortLevel"), 1);
    EXPECT_EQ(shownAtAbort, "G       ");
    EXPECT_FALSE(solvingAtAbort);
    EXPECT_EQ(level.CaretIndex, -1);

    // In buy mode the quit key goes straight to the confirmation.
    Press(std::u32string(1, OMBKeyboard::KEY_QUIT));
    EXPECT_EQ(screen->Count("AbortLevel"), 2);
    EXPECT_EQ(State().tokensRemaining, 145);
}

// ---- failing ----

TEST_F(PhraseLoop, ARevealEndsTheLevelUnpaidAndTheNextLevelPlaysTheNextPhrase) {
    OMBGameplayController& level = Start(5);
    // Read now, because the next Start replaces the state.
    const int index = State().levelIndex;
    Press("T");
    level.SolveModeEnter(false);
    Press("X");
    level.CheckAnswer(false, true);
    // Confirms every slot, marks the chest as collected, deletes both saves and reports the
    // failure to the screen. The pick made later therefore finds nothing to pay.
    level.RevealAnswer();
    EXPECT_EQ(Slots(State(), S::Confirmed), static_cast<int>(State().phraseSlotState.size()));
    EXPECT_EQ(Shown(), "ACTIONSSPEAKLOUDERTHANWORDS");
    EXPECT_TRUE(State().hasCollectedChest);
    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey));
    EXPECT_FALSE(CPlayerPrefs::HasKey(kChestKey));
    EXPECT_EQ(screen->Count("ShowLevelFail(Incorrect Guess)"), 1);
    // The player's level stays at 5 after a failure. The offset of 1 is what makes the next
    // Start(5) choose the following phrase instead of repeating this one.
    EXPECT_EQ(OMBDataParser::InitialLevelOffset(), 1);
    EXPECT_EQ(tracker.Of("Level Complete").back()["Level Failed"], "Incorrect Guess");
    level.RewardMultiPicked(10);
    EXPECT_TRUE(stars->credits.empty()) << "a revealed phrase pays nothing";

    Start(5);
    EXPECT_EQ(State().levelIndex, index + 1);
}

TEST_F(PhraseLoop, AQuitLevelMovesOnToTheNextPhrase) {
    Start(5);
    const std::string id = State().levelData->id;
    Press("S");
    // The recording screen passes this call on to the real one, which is how the save is removed,
    // the offset raised and the event tracked.
    screen->ShowLevelFail("Quit");
    EXPECT_EQ(OMBDataParser::InitialLevelOffset(), 1);
    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey));
    EXPECT_EQ(tracker.Of("Level Complete").back()["Level Failed"], "Quit");
    Start(5);
    EXPECT_EQ(State().levelData->id, "EN-0006");
    EXPECT_NE(State().levelData->id, id);
}

// ---- powerups ----

TEST_F(PhraseLoopOwnFile, HintsDrawLettersByTheSlotsTheyFill) {
    WriteLevels("en", "H-1\t1\tCLUE\tSassy cat\n");
    OMBGameplayController& level = Start(3);
    // A copy of the untouched level, written back over the current one before each hint. Without
    // it the first hint would reveal a letter and change the odds of the next.
    const OMBGameplayState fresh = State();
    std::map<char32_t, int> drawn;
    for (int i = 0; i < 3000; ++i) {
        *level.currentGame = fresh;
        ASSERT_TRUE(level.DoPowerupHint());
        ++drawn[State().lettersPurchased.back()];
    }
    // S fills three of the eight slots, Y, C and T one each, A two.
    const double ratio = static_cast<double>(drawn[U'S']) / drawn[U'Y'];
    // S should come three times as often as Y. Over 3000 draws S is expected 1125 times and A 750,
    // each allowed to be off by 90; the fixture seeds the random source, so the result does not
    // vary between runs.
    EXPECT_GT(ratio, 2.5);
    EXPECT_LT(ratio, 3.6);
    EXPECT_NEAR(drawn[U'S'], 3000 * 3 / 8, 90);
    EXPECT_NEAR(drawn[U'A'], 3000 * 2 / 8, 90);
}

TEST_F(PhraseLoopOwnFile, AHintAddsThePlainLetterAndTracksTheLifetimeCount) {
    WriteLevels("en", "C-1\t1\tA DRINK\tCafé\nC-2\t2\tA DRINK\tCafé\nC-3\t3\tA DRINK\tCafé\nC-4\t4\tA DRINK\tCafé\n"
                      "C-5\t5\tA DRINK\tCafé\n");
    MessageCounter& hintUsed = Listen("OnHintUsed");
    const struct {
        int level;
        int posts;
    } cases[] = {{3, 0}, {4, 0}, {5, 1}};  // the free-use limit is 4
    int lifetime = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        OMBGameplayController& level = Start(c.level);
        // Leaves the accented slot as the only hidden one, so the hint has a single letter to
        // choose.
        Press("CAF");
        const int before = hintUsed.heard;
        const auto revealed = level.DoPowerupHint();
        ASSERT_TRUE(revealed);
        // The hint returns the indices of the slots it opened; the last of the four letters is
        // slot 3.
        EXPECT_EQ(*revealed, std::vector<int>{3});
        EXPECT_EQ(State().lettersPurchased.back(), U'E') << "the letter without its accent";
        EXPECT_EQ(Shown(), "CAFÉ");
        EXPECT_EQ(State().hintsUsed, 1);
        ++lifetime;
        EXPECT_EQ(App::player->Properties().LifetimeHints, lifetime);
        const std::string counted = "hint_used_" + std::to_string(lifetime);
        // Two events are tracked per hint, the plain name first and then the name with the
        // lifetime count. Earlier rounds remain in the tracker, so only the last two are compared.
        const auto names = tracker.Sequence({"hint_used", counted});
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(Names(names.end() - 2, names.end()), (Names{"hint_used", counted}));
        EXPECT_EQ(tracker.Named("hint_used").size(), static_cast<size_t>(lifetime));
        // The message is posted only above the free-use limit: levels 3 and 4 stay silent, level 5
        // posts once.
        EXPECT_EQ(hintUsed.heard - before, c.posts);
        EXPECT_EQ(App::player->level(), c.level + 1) << "the hint found the last letter";
        EXPECT_FALSE(level.DoPowerupHint()) << "nothing is left to reveal";
        EXPECT_EQ(State().hintsUsed, 1);
        // Completes and pays the level, so that the next round's Start finds no unpaid win.
        level.ProcessLevelComplete(true);
        level.RewardMultiPicked(1);
    }
}

TEST_F(PhraseLoop, RemoveTakesSixLettersThePhraseLacks) {
    OMBGameplayController& level = Start(5);  // ACTIONS SPEAK LOUDER THAN WORDS
    // Neither letter is in the phrase, and both are already bought, so the powerup must pass over
    // them.
    Press("QZ");
    const std::u32string phrase = State().phraseSlotCorrectValue;
    ASSERT_TRUE(level.DoPowerupRemove());
    ASSERT_EQ(State().lettersPowerupRemoved.size(), 6u);
    EXPECT_EQ(State().removesUsed, 1);
    // A set drops duplicates, so a size of six proves that the letters taken all differ.
    std::set<char32_t> taken(State().lettersPowerupRemoved.begin(), State().lettersPowerupRemoved.end());
    EXPECT_EQ(taken.size(), 6u);
    for (char32_t c : taken) {
        EXPECT_EQ(phrase.find(c), std::u32string::npos);
        EXPECT_NE(c, U'Q');
        EXPECT_NE(c, U'Z');
    }
    // The phrase lacks B F G J M Q V X Y Z: after Q, Z and six more only two are left.
    ASSERT_TRUE(level.DoPowerupRemove());
    EXPECT_EQ(State().lettersPowerupRemoved.size(), 8u);
    EXPECT_EQ(State().removesUsed, 2);
    // With no candidate left the powerup reports failure and the use is not counted.
    EXPECT_FALSE(level.DoPowerupRemove());
    EXPECT_EQ(State().removesUsed, 2);
    OMBGameplayState saved;
    ASSERT_TRUE(StoredSave(saved));
    EXPECT_EQ(saved.lettersPowerupRemoved, State().lettersPowerupRemoved);
}

// ---- tracking ----

TEST_F(PhraseLoop, LevelStartNamesThePhraseAndTheActiveEvents) {
    Start(5);
    engine::Json start = tracker.Of("Level Start").back();
    // The space at the end of the key is part of the tracked name; Level Complete uses a key
    // without it. Active Events is left out entirely when no events are running.
    EXPECT_EQ(Keys(start), (Names{"Daily Phrases", "Phrase ID "}));
    EXPECT_EQ(start["Daily Phrases"], false);
    EXPECT_EQ(start["Phrase ID "], "EN-0005");

    auto& events = engine::GameObject::Create("Events")->AddComponent<KavelinEventsController>();
    hbtest::RecordingEventHandler::AddTo(events);
    Econ().events_unlockLevel = 1;
    Start(5);
    start = tracker.Of("Level Start").back();
    ASSERT_EQ(Keys(start), (Names{"Daily Phrases", "Phrase ID ", "Active Events"}));
    EXPECT_FALSE(start["Active Events"].empty());
    EXPECT_EQ(start["Active Events"], State().associatedEvents);
}

TEST_F(PhraseLoop, LevelCompleteListsItsPropertiesInOrderAndMarksTheTenthLevels) {
    auto& events = engine::GameObject::Create("Events")->AddComponent<KavelinEventsController>();
    hbtest::RecordingEventHandler::AddTo(events);
    Econ().events_unlockLevel = 1;
    const struct {
        // The level played, not the one reached. Winning 19 reaches 20 and tracks level_20, and
        // winning 8 tracks level_9, while winning 20 would give level_21, which is not tracked.
        int level;
        bool levelMark;
    } cases[] = {{19, true}, {20, false}, {8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        OMBGameplayController& level = Start(c.level);
        Press("T");
        level.Hack_CompleteLevel();
        level.ProcessLevelComplete(true);
        // The pick comes before the tracking call, so the event can report the multiplier 4.
        level.RewardMultiPicked(4);
        level.TrackLevelComplete(true);
        const engine::Json end = tracker.Of("Level Complete").back();
        EXPECT_EQ(Keys(end), (Names{"Level Success", "Consonants Purchased", "Vowels Purchased", "Unused Token Balance",
                                    "Multiplier Awarded", "Hints Used", "Remove Hints Used", "Phrase ID", "Solve Used",
                                    "Recorded", "Active Events"}));
        EXPECT_EQ(end["Consonants Purchased"], 1);
        // T is charged 5 tokens whether or not the phrase contains it, so each case ends with 145.
        EXPECT_EQ(end["Unused Token Balance"], 145);
        EXPECT_EQ(end["Multiplier Awarded"], 4);
        EXPECT_EQ(end["Phrase ID"], State().levelData->id);
        EXPECT_EQ(end["Solve Used"], false);
        const std::string mark = "level_" + std::to_string(c.level + 1);
        EXPECT_EQ(tracker.Named(mark).size(), c.levelMark ? 1u : 0u) << mark;
    }
}

// ---- first-use levels ----

TEST_F(PhraseLoop, TheKeyboardTutorialLetterMovesOnOnceFound) {
    OMBGameplayController& level = Start(1);  // GOOD FOOD
    ASSERT_TRUE(level.IsKeyboardTutorial());
    // The four different letters of the phrase. The tutorial may begin on whichever of them, so
    // the test reads its choice instead of assuming one.
    const std::u32string letters = U"GODF";
    const char32_t first = State().currentTutorialLetter;
    ASSERT_NE(letters.find(first), std::u32string::npos);
    // Another found letter keeps it.
    const char32_t other = first == U'D' ? U'G' : U'D';
    Press(std::u32string(1, other));
    EXPECT_EQ(State().currentTutorialLetter, first);
    // Finding it moves it on to a letter not bought yet.
    Press(std::u32string(1, first));
    const char32_t next = State().currentTutorialLetter;
    EXPECT_NE(next, first);
    EXPECT_NE(next, other);
    EXPECT_NE(letters.find(next), std::u32string::npos);
    EXPECT_EQ(screen->Count("ShowSolveButtonTutorial"), 0);
}

TEST_F(PhraseLoop, TheTokenLevelAsksForTheSolveTutorialOnEveryFoundLetter) {
    OMBGameplayController& level = Start(2);  // SEE YOU SOON
    ASSERT_TRUE(level.IsTokenFeatureTutorial());
    EXPECT_FALSE(level.IsKeyboardTutorial());
    Press("S");
    EXPECT_EQ(screen->Count("ShowSolveButtonTutorial"), 1);
    Press("Q");
    EXPECT_EQ(screen->Count("ShowSolveButtonTutorial"), 1) << "a wrong letter finds nothing";
    Press("N");
    EXPECT_EQ(screen->Count("ShowSolveButtonTutorial"), 2);
    Start(3);
    Press("T");
    // The recording screen outlives the Start, so the count stays at 2 rather than going back to
    // 0.
    EXPECT_EQ(screen->Count("ShowSolveButtonTutorial"), 2) << "only on the token level";
}

// ---- the solve reminder ----

TEST_F(PhraseLoopOwnFile, TheSolveReminderOpensOnceADayAfterThreeBoughtWins) {
    hbtest::EventClock::Options options;
    options.base = engine::DateTime(2026, 12, 28, 9, 0, 0, engine::DateTimeKind::Utc);
    hbtest::EventClock clock(options);
    // Every phrase has three different letters, so buying them in order wins with the third key,
    // and at 35 tokens or less the balance is never short.
    WriteLevels("en", Lines({"Cat", "Dog", "Hen", "Owl", "Ram", "Elk", "Yak", "Emu"}));
    ReadWith(R"({"sr_ul": 0})");
    const auto winByBuying = [&](int level) {
        Start(level);
        Press(engine::Utf32ToUtf8(State().phraseSlotCorrectValue));
        // A level won by buying is still saved at this point; ProcessLevelComplete removes the
        // save.
        ASSERT_TRUE(CPlayerPrefs::HasKey(kLevelSaveKey));
        game->ProcessLevelComplete(true);
        game->RewardMultiPicked(1);
    };
    winByBuying(1);
    winByBuying(2);
    // The count is static, so it carries on from one controller to the next.
    EXPECT_EQ(OMBGameplayController::levelsCompleteWithoutSolveButtonPress, 2);
    winByBuying(3);
    // The third win does not open the window itself; the next Start does, then sets the count to 0
    // and stores the time.
    EXPECT_EQ(meta->Requested("OMBSolveReminder"), 0);
    Start(4);
    EXPECT_EQ(meta->Requested("OMBSolveReminder"), 1);
    EXPECT_EQ(OMBGameplayController::levelsCompleteWithoutSolveButtonPress, 0);
    ASSERT_TRUE(CPlayerPrefs::HasKey("solveButtonLastPressed"));
    // Eleven characters cover the date and the T after it, so the time of day is not compared.
    EXPECT_EQ(CPlayerPrefs::GetString("solveButtonLastPressed").substr(0, 11), "2026-12-28T");
    EXPECT_TRUE(game->HasSeenSolveReminderToday());

    // Later the same day: wins are not counted and nothing opens.
    clock.Advance(6 * 3600);
    for (int level = 4; level <= 6; ++level) winByBuying(level);
    EXPECT_EQ(OMBGameplayController::levelsCompleteWithoutSolveButtonPress, 0);
    Start(7);
    EXPECT_EQ(meta->Requested("OMBSolveReminder"), 1);

    // The next UTC day counts again; entering solve mode starts the count over.
    clock.Advance(10 * 3600);
    EXPECT_FALSE(game->HasSeenSolveReminderToday());
    winByBuying(7);
    Start(8);
    game->SolveModeEnter(false);
    EXPECT_EQ(OMBGameplayController::levelsCompleteWithoutSolveButtonPress, 0);
}

// ---- paying ----

TEST_F(PhraseLoop, TheCardMultipliesCoinsAndStarsOnce) {
    OMBGameplayController& level = Start(3);
    Press("BTRLHNVAE");
    level.ProcessLevelComplete(true);
    // Added after the win, so it can be told apart from the level's own 85. Stars get 12 + 85 * 3
    // = 267 and coins 255: the event reward is not multiplied and goes to stars alone.
    State().eventReward = 12;
    const engine::Decimal coins = App::player->credits;
    level.RewardMultiPicked(3);
    EXPECT_EQ(App::player->credits, coins + engine::Decimal(85 * 3));
    ASSERT_EQ(stars->credits.size(), 1u);
    EXPECT_EQ(stars->credits[0].amount, 12 + 85 * 3);
    EXPECT_EQ(stars->credits[0].source, "Gameplay");
    level.RewardMultiPicked(3);
    EXPECT_EQ(App::player->credits, coins + engine::Decimal(85 * 3));
    EXPECT_EQ(stars->credits.size(), 1u);
}

TEST_F(PhraseLoop, AWinTheAppNeverPaidIsPaidAtTheNextStart) {
    OMBGameplayController& level = Start(3);
    Press("BTRLHNVAE");
    level.ProcessLevelComplete(true);
    ASSERT_TRUE(CPlayerPrefs::HasKey("OMBGPSUNPAID"));
    const engine::Decimal coins = App::player->credits;
    // Completions tracked before the restart, so the check below counts only what the next Start
    // adds.
    const size_t ends = tracker.Of("Level Complete").size();

    // The app ends before the card pick; the next level start pays it once.
    Start(App::player->level());
    // With no card picked the multiplier is 1, so the win pays its plain 85. The completion is
    // tracked for the old phrase before the new level begins.
    EXPECT_EQ(App::player->credits, coins + engine::Decimal(85));
    ASSERT_EQ(stars->credits.size(), 1u);
    EXPECT_EQ(stars->credits[0].amount, 85);
    ASSERT_EQ(tracker.Of("Level Complete").size(), ends + 1);
    const engine::Json end = tracker.Of("Level Complete").back();
    EXPECT_EQ(end["Level Success"], true);
    EXPECT_EQ(end["Phrase ID"], "EN-0003");
    EXPECT_EQ(end["Multiplier Awarded"], 1);
    EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSUNPAID"));
    EXPECT_EQ(State().levelData->id, "EN-0004") << "then the next level starts";
    // A further Start finds the unpaid record gone and credits nothing more.
    Start(App::player->level());
    EXPECT_EQ(stars->credits.size(), 1u);
}

TEST_F(PhraseLoop, GemsDebugCompletionsAndTheInstanceFollowTheLevel) {
    OMBGameplayController& level = Start(13);
    level.SpendGems(30, "Hint");
    EXPECT_EQ(App::player->gems, 470);
    level.SpendGems(15, "Remove Hint");
    EXPECT_EQ(App::player->gems, 455);

    // The chapter's last level (10 a chapter), then the level itself.
    level.Hack_CompleteChapter();
    // Level 13 belongs to the chapter of levels 11 to 20, so the player ends up on 20. No letter
    // was bought, which is why all 150 tokens count as stars.
    EXPECT_EQ(App::player->level(), 20);
    EXPECT_EQ(Slots(State(), S::Confirmed), static_cast<int>(State().phraseSlotState.size()));
    EXPECT_EQ(State().starsEarned, 150);
    Start(7);
    game->Hack_CompleteLevel();
    EXPECT_EQ(App::player->level(), 8);

    int loaded = 0;
    // Added after Start, so the level's first load is not heard. The count goes up only if the
    // event passes the controller's current state.
    game->OnLevelLoaded.Add([&](const auto& state) { loaded += state == game->currentGame; });
    game->CheckOnLevelLoaded();
    EXPECT_EQ(loaded, 1);
    game->gameObject().SetActive(false);
    EXPECT_EQ(OMBGameplayController::_Instance.get(), nullptr) << "a disabled controller is no longer held";
}

TEST_F(PhraseLoopOwnFile, WithoutPhrasesTheLevelSaysSorryAndGoesHome) {
    WriteLevels("en", "");
    OMBGameplayController& level = Start(3);
    // Either there is no state or it has no level data, so this test must not use State(), which
    // dereferences the pointer.
    EXPECT_FALSE(level.currentGame && level.currentGame->levelData);
    ASSERT_EQ(meta->Requested("KVMessagePopup"), 1);
    auto* popup = dynamic_cast<KVMessagePopup*>(meta->lastWindow.get());
    ASSERT_NE(popup, nullptr);
    // Gives the popup time to open before its texts are read.
    RunFor(0.6);
    ASSERT_TRUE(popup->title && popup->message);
    EXPECT_EQ(popup->title->text(), "SORRY");
    EXPECT_EQ(popup->message->text(), "No phrases are available right now. Please try again later.");
    const engine::render::Image shot = hbtest::SaveScreenshot(engine(), "phrase_no_phrases");
    EXPECT_GT(shot.width, 0);
    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey));
    EXPECT_TRUE(tracker.Of("Level Start").empty());
    Press("T");
    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey)) << "no level, nothing saved";
    ASSERT_FALSE(popup->response_buttons.empty());
    ASSERT_TRUE(popup->response_buttons[0]);
    // Pressing the first button is what takes the player home; the Step after it lets the press
    // run before the recorded scene loads are compared.
    popup->response_buttons[0]->Press();
    Step();
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Lobby});
}

}  // namespace
}  // namespace phrase_test
