// The guess-the-answers level engine in its game scene: typing, submissions,
// points, hints, how rounds and levels end, and what each end tracks.
#include "tests/support/AdRoad.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/net/NetworkConnectivityPinger.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KavelinEventsController.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/support/Screenshots.h"
#include "tests/titles/answers/GameplayFixture.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVSoundController.h"

namespace answers_test {
namespace {

using Xs = std::vector<std::string>;

// Adds shortcuts to GameplayTest for tables of cases. One staged scene serves a whole table:
// Restart replaces the level for the next case, while the player, the economy settings and the
// tracker carry over unless a test resets them. References to a round must be taken again after
// each Restart.
class CVNGameplayControllerTest : public GameplayTest {
protected:
    // Starts a fresh level at question `progress` of kQuestions.
    void Restart(CVNGameplayController& game, int progress) {
        // Progress is set before Init because Init deals the rounds from it: 0 starts at the pet
        // question, 1 at the one about wheels, 3 at the one with CAT, CAR and CAN.
        App::player->SetLevelProgress(progress);
        game.Init();
        ASSERT_NE(game.CurrentPhase(), nullptr);
    }
    // Ends rounds as the screen's end-of-round sequence does.
    static void EndRounds(CVNGameplayController& game, int rounds) {
        // Each call closes the running round and moves on to the next. From a fresh level, two
        // calls reach the double-points round and a third completes the level.
        for (int i = 0; i < rounds; ++i) game.ProcessPhaseComplete();
    }
    // Lists finds in the order they were made, by each answer's default spelling and not by what
    // was typed, so PUPPY shows up as DOG.
    static std::vector<std::string> Found(const CVNPhaseState& round) {
        std::vector<std::string> out;
        for (const CVNAnswer* a : round.discoveredAnswers) out.push_back(a->GetDefaultAnswer());
        return out;
    }
    // Gives the data of the newest "Question Data" event as a reference, not a copy. The check is
    // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    const engine::Json& LastQuestionData() {
        auto rounds = tracker.Named("Question Data");
        EXPECT_FALSE(rounds.empty());
        // Static, so that the reference returned when no round was tracked stays valid after the
        // call. Lookups in the empty object then fail as ordinary expectations.
        static const engine::Json none = engine::Json::object();
        return rounds.empty() ? none : rounds.back()->data;
    }
};

TEST_F(CVNGameplayControllerTest, TypingKeepsLettersAndSingleSpacesUpToTwentyEightCharacters) {
    CVNGameplayController& game = Stage();
    const struct {
        const char* name;
        // Sent one key at a time: \b is backspace (code 8) and \a is code 7.
        std::string keys;
        std::string guess;
    } cases[] = {
        {"letters append", "CAT", "CAT"},
        {"no space on an empty guess", " CAT", "CAT"},
        {"no second space", "HOT  DOG", "HOT DOG"},
        {"a space after a letter", "HOT ", "HOT "},
        {"backspace drops the last character", "CATS\b", "CAT"},
        {"backspace on one character", "C\b", ""},
        {"backspace on nothing", "\b\b", ""},
        {"key 7 changes nothing", "AB\aC", "ABC"},
        {"digits are no letters", "A1B", "AB"},
        {"28 characters ignore further letters", std::string(30, 'Q'), std::string(28, 'Q')},
        {"a full guess takes no space", std::string(28, 'Q') + " ", std::string(28, 'Q')},
        {"a space may be the 28th", std::string(27, 'Q') + " Z", std::string(27, 'Q') + " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the guess directly, without submitting it, keeps one round running through all
        // the cases, so the two checks after the loop cover everything typed.
        Round(game).currentWordForSubmission.clear();
        Type(game, c.keys);
        EXPECT_EQ(Round(game).currentWordForSubmission, c.guess);
    }
    EXPECT_EQ(Round(game).incorrectGuesses, 0) << "typing submits nothing";
    EXPECT_TRUE(Round(game).playerSubmittedAnswersRawData.empty());
}

TEST_F(CVNGameplayControllerTest, KeySevenOnlyPlaysTheKeyboardClick) {
    CVNGameplayController& game = Stage();
    KVAudioController* audio = KVAudioController::Instance();
    ASSERT_TRUE(audio && audio->sound);
    auto definition = std::make_shared<KVAudioDefinition>();
    // A silent clip named "click" stands for the keyboard sound, so the audio history can be
    // searched by that name.
    definition->gameSpecificClips.push_back({"KeyboardStandard", {engine::AudioClip::Silent("click", 0.1f)}});
    audio->sound->definition = definition;
    // Counts over the whole audio history, so a single result means little; the test compares
    // counts taken before and after a key.
    auto clicks = [] {
        int n = 0;
        for (const auto& record : engine::AudioSystem::history())
            if (record.clip == "click") ++n;
        return n;
    };
    Type(game, "AB");
    // Taken after AB is typed, so that any click from those letters is already in the baseline.
    const int before = clicks();
    game.OnLetterPressed(7);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(Round(game).currentWordForSubmission, "AB");
    game.OnLetterPressed('C');
    EXPECT_EQ(clicks(), before + 1) << "letters make no click of their own here";
}

TEST_F(CVNGameplayControllerTest, SubmittingFindsRepeatsOrCountsAnX) {
    CVNGameplayController& game = Stage();
    const struct {
        const char* name;
        // The level progress to start from, which picks the question of the first round.
        int question;
        bool noPointsRule;
        Xs words;  // through the submit button
        Xs found;
        int xs;
        // Expected state of submittedSynonym after the last word. The flag describes the latest
        // submission: DOG, DOG sets it, and FISH after that clears it.
        bool repeat;
        // Becomes true by itself on the third X, but not under the no-points rule, where the
        // player can still choose to clear the X's.
        bool processedDontGiveUp;
    } cases[] = {
        {"a hidden answer's spelling finds it", 0, false, {"PUPPY"}, {"DOG"}, 0, false, false},
        {"a typo is corrected to a spelling", 0, false, {"KITTEM"}, {"CAT"}, 0, false, false},
        {"a plural finds the answer", 1, false, {"TRAINS"}, {"TRAIN"}, 0, false, false},
        {"a found answer's spelling repeats", 0, false, {"DOG", "PUPPY"}, {"DOG"}, 0, true, false},
        {"and repeats again", 0, false, {"DOG", "PUPPY", "DOG"}, {"DOG"}, 0, true, false},
        {"any other word is an X", 0, false, {"TABLE"}, {}, 1, false, false},
        {"a find after a repeat clears the flag", 0, false, {"DOG", "DOG", "FISH"}, {"DOG", "FISH"}, 0, false, false},
        {"CAT found, CAT finds the hidden CAR", 3, false, {"CAT", "CAT"}, {"CAT", "CAR"}, 0, false, false},
        {"the third X ends the retry offer", 0, false, {"TABLE", "CHAIR", "LAMP"}, {}, 3, false, true},
        {"two X's keep it", 0, false, {"TABLE", "CHAIR"}, {}, 2, false, false},
        {"with the no-points rule the offer stays", 0, true, {"TABLE", "CHAIR", "LAMP"}, {}, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Econ().threeXsNoPointsEnabled = c.noPointsRule;
        Restart(game, c.question);
        CVNPhaseState& round = Round(game);
        // Hidden answers are matched before a repeat is considered. With CAT, CAT on question 3,
        // the first finds CAT; the second is close enough to the still hidden CAR to find it, so
        // it is neither a repeat nor an X.
        for (const std::string& w : c.words) {
            Type(game, w);
            game.CheckAnswer();
            EXPECT_TRUE(round.currentWordForSubmission.empty()) << "every submission empties the guess";
        }
        EXPECT_EQ(Found(round), c.found);
        EXPECT_EQ(round.incorrectGuesses, c.xs);
        EXPECT_EQ(round.submittedSynonym, c.repeat);
        EXPECT_EQ(round.processedDontGiveUp, c.processedDontGiveUp);
        // The raw list grows with each submission, be it a find, a repeat or an X.
        EXPECT_EQ(round.playerSubmittedAnswersRawData.size(), c.words.size());
        // Comparing with the first find is enough here because the repeat cases have DOG as their
        // one found answer.
        if (c.repeat) { EXPECT_EQ(round.lastSubmittedAnswer, round.discoveredAnswers.front()); }
    }
}

TEST_F(CVNGameplayControllerTest, AnEmptySubmissionIsNoGuess) {
    CVNGameplayController& game = Stage();
    game.CheckAnswer();
    // Spaces alone trim down to nothing, which is handled like the empty guess above: no X and no
    // entry in the raw list.
    game.SubmitWords("   ");
    EXPECT_EQ(Round(game).incorrectGuesses, 0);
    EXPECT_TRUE(Round(game).playerSubmittedAnswersRawData.empty());
    game.SubmitWords("CAT  ");
    EXPECT_EQ(Round(game).playerSubmittedAnswersRawData, Xs{"CAT"}) << "trailing white space is removed";
    EXPECT_EQ(Found(Round(game)), Xs{"CAT"});
    // The answer also remembers the trimmed text that found it, next to its own default spelling.
    EXPECT_EQ(Round(game).discoveredAnswers[0]->submittedAnswer, "CAT");
}

TEST_F(CVNGameplayControllerTest, TheLastRoundCountsDoubleAndTheNoPointsRuleZeroesAFullRound) {
    CVNGameplayController& game = Stage();
    // Two rounds have to end first because the doubling applies to the third round.
    EndRounds(game, 2);
    CVNPhaseState& third = Round(game);
    ASSERT_EQ(third.levelData.id, "T-3");
    game.SubmitWords("RED");
    EXPECT_EQ(third.GetAdjustedAnswerPoints(*third.discoveredAnswers[0]), 60) << "a 30-point answer";
    EXPECT_EQ(third.GetPhaseTotalPoints(), 60);

    Econ().threeXsNoPointsEnabled = true;
    Restart(game, 0);
    CVNPhaseState& round = Round(game);
    EXPECT_EQ(round.pointMulitplier, 1);
    // DOG is worth 30 and CAT 25, which makes 55 at a multiplier of 1. TABLE and CHAIR are two
    // X's, one short of the limit, so the points still stand.
    for (const char* w : {"DOG", "CAT", "TABLE", "CHAIR"}) game.SubmitWords(w);
    EXPECT_EQ(round.GetPhaseTotalPoints(), 55);
    // The third X fills the round. Its found answers stay on record, but the total now reads 0 for
    // as long as the X's remain.
    game.SubmitWords("LAMP");
    EXPECT_TRUE(round.PhaseComplete());
    EXPECT_EQ(round.GetPhaseTotalPoints(), 0) << "a round on 3 X's scores nothing under the rule";
    EXPECT_EQ(game.currentGame->GetQuizBaseStarReward(), 0);

    // The argument ends up in retryUsed, whereas TotalRemoveXsUsed goes up by one for the call,
    // hence 2 and 1 below. The points need no restoring: they are worked out from the current X's.
    game.ClearAllXs(2);
    EXPECT_EQ(round.incorrectGuesses, 0);
    EXPECT_EQ(round.retryUsed, 2);
    EXPECT_EQ(game.currentGame->TotalRemoveXsUsed, 1);
    EXPECT_EQ(round.lastSubmittedAnswer, nullptr);
    EXPECT_FALSE(round.PhaseComplete()) << "the round goes on";
    EXPECT_EQ(round.GetPhaseTotalPoints(), 55) << "the found answers count again";

    // Filled again, the end-round choice ends it with its X's.
    for (const char* w : {"SOFA", "DESK", "BED"}) game.SubmitWords(w);
    // Under the no-points rule three X's leave the decision open; it takes the DontClearAllXs call
    // to settle it.
    EXPECT_FALSE(round.processedDontGiveUp);
    game.DontClearAllXs();
    EXPECT_TRUE(round.processedDontGiveUp);
    game.ProcessPhaseComplete();
    const engine::Json& data = LastQuestionData();
    // The three new X's are still there when the round ends, so the 55 points found are tracked as
    // 0.
    EXPECT_EQ(data["Stars Earned"], 0);
    EXPECT_EQ(data["Retry"], 2);
    // The key is present with the value 0 because the round ended on exactly three X's; it does
    // not mean the key was left out.
    EXPECT_EQ(data["Failed"], 0);
}

TEST_F(CVNGameplayControllerTest, AHintFindsAHiddenAnswerForItsGems) {
    CVNGameplayController& game = Stage();
    const struct {
        const char* name;
        int gems;
        int lifetimeBefore;
        bool given;
    } cases[] = {
        {"fewer gems than the cost", 39, 0, false},
        {"exactly the cost", 40, 0, true},
        {"a later hint counts on", 500, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(game, 0);
        // Cleared after Restart so that the lookups below see this case's events and not those of
        // earlier cases or of the level start.
        tracker.events.clear();
        App::player->gems = c.gems;
        App::player->Properties().LifetimeHints = c.lifetimeBefore;
        // An X comes before the hint to show that the hint leaves the count alone and that its
        // answer joins the raw list after the typed word.
        game.SubmitWords("TABLE");
        game.DoHint(40, "Hint");
        CVNPhaseState& round = Round(game);
        EXPECT_EQ(round.incorrectGuesses, 1) << "a hint adds no X";
        // A refused hint must change nothing at all: no find, no charge, no lifetime count and no
        // event.
        if (!c.given) {
            EXPECT_TRUE(round.discoveredAnswers.empty());
            EXPECT_EQ(round.hintsUsed, 0);
            EXPECT_EQ(App::player->gems, c.gems);
            EXPECT_EQ(App::player->Properties().LifetimeHints, c.lifetimeBefore);
            EXPECT_TRUE(tracker.Named("hint_used").empty());
            continue;
        }
        ASSERT_EQ(round.discoveredAnswers.size(), 1u);
        EXPECT_EQ(round.playerSubmittedAnswersRawData,
                  (Xs{"TABLE", round.discoveredAnswers[0]->GetDefaultAnswer()}));
        EXPECT_EQ(round.hintsUsed, 1);
        EXPECT_EQ(App::player->gems, c.gems - 40);
        // The lifetime count also names the second event: 4 hints before this one gives 5 and
        // "hint_used_5".
        EXPECT_EQ(App::player->Properties().LifetimeHints, c.lifetimeBefore + 1);
        auto spent = tracker.Named("Gems Spent");
        ASSERT_EQ(spent.size(), 1u);
        // The label may be under "Source" or "Sink"; either passes as long as it reads "Hint".
        EXPECT_EQ(spent[0]->data.value("Source", spent[0]->data.value("Sink", "")), "Hint");
        // Spending is tracked as a negative amount.
        EXPECT_EQ(spent[0]->data["Gems Spent"], -40);
        // The general event has to come before the numbered one.
        EXPECT_EQ(tracker.Sequence({"hint_used", "hint_used_" + std::to_string(c.lifetimeBefore + 1)}),
                  (Xs{"hint_used", "hint_used_" + std::to_string(c.lifetimeBefore + 1)}));
    }
}

TEST_F(CVNGameplayControllerTest, HintsFindEveryAnswerOnceAndNothingAfterThat) {
    CVNGameplayController& game = Stage();
    Restart(game, 3);  // three answers
    // One hint more than there are answers. The last finds nothing left to reveal and so must not
    // charge or count.
    for (int i = 0; i < 4; ++i) game.DoHint(40, "Hint");
    CVNPhaseState& round = Round(game);
    Xs found = Found(round);
    // Sorted because the test does not depend on the order in which hints reveal the answers.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Xs{"CAN", "CAR", "CAT"}));
    EXPECT_EQ(round.hintsUsed, 3);
    // The player starts with 500 gems, and three paid hints leave 380.
    EXPECT_EQ(App::player->gems, 500 - 3 * 40) << "the fourth hint takes nothing";
    EXPECT_EQ(tracker.Named("hint_used").size(), 3u);
    EXPECT_TRUE(round.AllAnswersCorrect());
}

TEST_F(CVNGameplayControllerTest, ThreeRoundsConsumeThreeQuestionsAndRaiseTheLevelEitherWay) {
    engine::GameObject* events = engine::GameObject::Create("Events");
    // Keeps the events object alive across scene loads, so the handler is there when the level
    // ends.
    engine::DontDestroyOnLoad(events);
    auto& controller = events->AddComponent<KavelinEventsController>();
    auto handler = hbtest::RecordingEventHandler::AddTo(controller);
    Econ().events_unlockLevel = 1;
    // Interstitials between rounds are the only kind the stand-in may show.
    hbtest::OpenAds({InterstitialContext::OnPhaseComplete});
    ApplovinMaxPlugin& wrapper = hbtest::StartAdWrapper([this](double s) { RunFor(s); });
    CVNGameplayController& game = Stage();
    enum End { complete, early };
    const struct {
        const char* name;
        std::vector<End> ends;
        std::vector<bool> finds;  // whether each round finds an answer
        bool success;
    } cases[] = {
        {"played out", {complete, complete, complete}, {true, false, true}, true},
        {"ended early", {early, complete, early}, {true, true, true}, true},
        {"nothing in the last round", {complete, early, complete}, {true, true, false}, false},
        {"only the last round counts", {complete, complete, complete}, {false, false, true}, true},
    };
    // Not reset between cases: each finished level raises the player by one whether it succeeded
    // or failed, and this counter follows.
    int level = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(game, 0);
        handler->calls.clear();
        const int shown = hbtest::InterstitialsShown();
        ASSERT_EQ(App::player->level(), level);
        for (size_t i = 0; i < 3; ++i) {
            // Run before every round so that an ad is ready when the round ends; otherwise a
            // missing interstitial could simply mean that none was loaded.
            hbtest::ReloadInterstitial(wrapper, [this](int n) { Step(n); });
            CVNPhaseState& round = Round(game);
            EXPECT_EQ(round.levelData.id, "T-" + std::to_string(i + 1));
            EXPECT_EQ(round.pointMulitplier, i == 2 ? 2 : 1);
            // The table asks for eight hints in all, 320 gems, so the starting 500 cover every
            // case without a refill.
            if (c.finds[i]) game.DoHint(40, "Hint");
            if (c.ends[i] == early) {
                // An early end takes three steps: mark the round, let ProcessEndPhase report it,
                // then let EndPhaseEarly move on. A round that is played out needs the single call
                // in the other branch.
                round.endedEarly = true;
                game.ProcessEndPhase(false);
                game.EndPhaseEarly();
            } else {
                game.ProcessPhaseComplete();
            }
            EXPECT_EQ(App::player->level_progress(), static_cast<int>(i) + 1);
        }
        EXPECT_EQ(game.currentGame->pastPhases.size(), 3u);
        EXPECT_EQ(hbtest::InterstitialsShown() - shown, 2) << "one interstitial after each of the first two rounds";
        EXPECT_EQ(App::player->level(), ++level);
        // Success depends on whether the last round found anything. Finds in rounds one and two do
        // not rescue an empty third.
        EXPECT_EQ(handler->Matching("OnLevelComplete"),
                  Xs{c.success ? "OnLevelComplete(1)" : "OnLevelComplete(0)"});
        const engine::Json& end = tracker.Named("Level Complete").back()->data;
        // The result is told by which of the two keys is present, so the test checks for the key
        // and not for its value.
        EXPECT_EQ(end.contains("Level Success"), c.success);
        EXPECT_EQ(end.contains("Level Failed"), !c.success);
    }
}

TEST_F(CVNGameplayControllerTest, LeavingInRoundTwoTracksTheRoundAsFailedAndRaisesNothing) {
    CVNGameplayController& game = Stage();
    game.SubmitWords("DOG");
    game.ProcessPhaseComplete();
    game.SubmitWords("TABLE");
    // Read after round one has ended, so the comparison below covers just what leaving does.
    const int stars = App::player->stars();
    meta->OnClickHome();
    auto rounds = tracker.Named("Question Data");
    ASSERT_EQ(rounds.size(), 2u);
    const engine::Json& left = rounds[1]->data;
    EXPECT_EQ(left["Failed"], 1);
    EXPECT_EQ(left["Round"], 2);
    EXPECT_EQ(left["Xs Obtained"], 1);
    // The first round was completed without an X, so it carries no "Failed" key at all, which
    // differs from carrying 0.
    EXPECT_FALSE(rounds[0]->data.contains("Failed"));
    EXPECT_EQ(App::player->level(), 3);
    EXPECT_EQ(App::player->level_progress(), 2) << "the round left consumes its question";
    EXPECT_EQ(App::player->stars(), stars);
    EXPECT_TRUE(tracker.Named("Level Complete").empty());
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Lobby});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_progress", 0), 2) << "written for the lobby";
}

TEST_F(CVNGameplayControllerTest, FailedGoesWithExactlyThreeXsOrALeftLevel) {
    CVNGameplayController& game = Stage();
    const struct {
        const char* name;
        int allowed;
        int xs;
        bool home;
        int failed;  // -1: no "Failed"
    } cases[] = {
        {"3 X's of 3", 3, 3, false, 0},
        {"4 X's of 4", 4, 4, false, -1},
        {"3 X's of 4 and an early end", 4, 3, false, 0},
        {"2 X's and an early end", 3, 2, false, -1},
        {"left with 1 X", 3, 1, true, 1},
        {"left with 3 X's", 3, 3, true, 0},
    };
    const Xs misses = {"TABLE", "CHAIR", "LAMP", "SOFA"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Econ().incorrectGuessesAllowed = c.allowed;
        Restart(game, 0);
        // None of these words belongs to the pet question, so each one adds exactly one X.
        for (int i = 0; i < c.xs; ++i) game.SubmitWords(misses[static_cast<size_t>(i)]);
        // The three ways out of a round: home, the normal end of a full round, and an early end of
        // one that is not complete. With 4 allowed, 3 X's do not complete it, so that case takes
        // the early path.
        if (c.home)
            game.ProcessEndPhase(true);
        else if (Round(game).PhaseComplete())
            game.ProcessPhaseComplete();
        else {
            game.ProcessEndPhase(false);
            game.EndPhaseEarly();
        }
        const engine::Json& data = LastQuestionData();
        EXPECT_EQ(data["Xs Obtained"], c.xs);
        // The number three is fixed and does not follow the allowed count: 3 X's of 4 still give
        // 0, while 4 of 4 give no key. Three X's also win over leaving, which otherwise gives 1.
        if (c.failed < 0)
            EXPECT_FALSE(data.contains("Failed"));
        else
            EXPECT_EQ(data["Failed"], c.failed);
    }
}

TEST_F(CVNGameplayControllerTest, TheLevelReachedIsTrackedForTheFirstLevelsAndEveryTenth) {
    CVNGameplayController& game = Stage();
    const struct {
        int level;
        const char* event;  // none: no "level_" event
    } cases[] = {{7, "level_7"}, {9, "level_9"}, {10, "level_10"}, {11, nullptr}, {20, "level_20"}, {21, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        Restart(game, 0);
        tracker.events.clear();
        EndRounds(game, 3);
        // Gathers the events whose names begin with "level_" in lower case, so "Level Complete" is
        // not among them.
        Xs reached;
        for (const auto& e : tracker.events)
            if (e.name.rfind("level_", 0) == 0) reached.push_back(e.name);
        EXPECT_EQ(reached, c.event ? Xs{c.event} : Xs{});
        if (c.event) { EXPECT_EQ(tracker.Sequence({"Level Complete", c.event}), (Xs{"Level Complete", c.event})); } {
        // The event names the level just played, not the one reached by the raise: finishing level
        // 10 tracks "level_10" and leaves the player on 11.
        EXPECT_EQ(App::player->level(), c.level + 1);
        }
    }
}

TEST_F(CVNGameplayControllerTest, ExtraCoinsVideoPresenceFollowsItsLevelsAndTheNetwork) {
    CVNGameplayController& game = Stage();
    NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
    ASSERT_NE(pinger, nullptr);
    // No probe of its own during the test: the cases set its last result.
    pinger->time_between_pings = 1e9f;
    // Together with the huge interval, starting from zero keeps the next probe out of reach, so
    // the result set in each case stays in force.
    pinger->time_accum = 0;
    const struct {
        const char* name;
        int unlock;
        // The smallest number of levels between two showings. Shown at 6 with a frequency of 2,
        // level 8 qualifies (8 - 6 = 2) and level 7 does not (7 - 6 = 1).
        int frequency;
        int level;
        int shownAt;  // "extraCoinShowLevel"; -1 unset
        bool online;
        bool present;
    } cases[] = {
        {"unlocked and online", 3, 1, 3, -1, true, true},
        {"switched off", -1, 1, 3, -1, true, false},
        {"offline", 3, 1, 3, -1, false, false},
        {"below the unlock level", 5, 1, 4, -1, true, false},
        {"shown this level", 3, 1, 6, 6, true, false},
        {"shown two levels ago, every second level", 3, 2, 8, 6, true, true},
        {"shown last level, every second level", 3, 2, 7, 6, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Econ().levelCompleteRewardedVideoUnlockLevel = c.unlock;
        Econ().levelCompleteRewardedVideoFrequency = c.frequency;
        // A deleted key stands for a video that was never shown, and it also removes the value
        // left by the case before.
        if (c.shownAt < 0)
            engine::PlayerPrefs::DeleteKey("extraCoinShowLevel");
        else
            engine::PlayerPrefs::SetInt("extraCoinShowLevel", c.shownAt);
        NetworkConnectivityPinger::_LastPingSuccess = c.online;
        App::player->SetLevel(c.level);
        Restart(game, 0);
        EndRounds(game, 3);
        EXPECT_EQ(tracker.Named("Level Complete").back()->data["RV Extra Coins Present"], c.present);
    }
}

TEST_F(CVNGameplayControllerTest, TheRoundMapScoresTheFirstSubmissionsDownFromAHundred) {
    CVNGameplayController& game = Stage();
    // Ten submissions: four answers, each followed by its repeat, then two X's. That is more than
    // the map holds.
    const Xs words = {"DOG", "DOG", "CAT", "CAT", "FISH", "FISH", "BIRD", "BIRD", "TABLE", "CHAIR"};
    for (const std::string& w : words) game.SubmitWords(w);
    ASSERT_EQ(Round(game).incorrectGuesses, 2);
    game.ProcessEndPhase(false);
    ASSERT_EQ(timeline->rounds.size(), 1u);
    const engine::Json& map = timeline->rounds[0];
    EXPECT_EQ(map["question"], "Name a pet");
    EXPECT_EQ(map["id"], "T-1");
    const engine::Json& submitted = map["submitted_answers"];
    // The first eight submissions in typed order fill the map, repeats included, so TABLE and
    // CHAIR drop off the end.
    ASSERT_EQ(submitted.size(), 8u) << "5 answers and 3 allowed X's";
    // Each place loses an eighth of a hundred, 12.5, and fractions are cut: 87.5 becomes 87 and
    // 62.5 becomes 62.
    const std::vector<int> scores = {100, 87, 75, 62, 50, 37, 25, 12};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Keys(submitted[i]), (Xs{"answer", "score"}));
        EXPECT_EQ(submitted[i]["answer"], words[i]);
        EXPECT_EQ(submitted[i]["score"], scores[i]);
    }

    // The switch keeps the answers to the game.
    Econ().shouldTrackPlayerAnswers = false;
    // ProcessEndPhase reports the round but does not leave it, so the next round is started by
    // hand.
    game.StartNextPhase(true);
    game.SubmitWords("BUS");
    game.ProcessEndPhase(false);
    EXPECT_EQ(timeline->rounds.size(), 1u);
    // The switch affects the round map alone; the "Question Data" event still goes out for the
    // second round.
    EXPECT_EQ(tracker.Named("Question Data").size(), 2u);
}

TEST_F(CVNGameplayControllerTest, LevelCompleteKeepsItsOrderAndSkipsRepeatedInjectedKeys) {
    engine::GameObject* services = engine::GameObject::Create("EventsAndBank");
    engine::DontDestroyOnLoad(services);
    auto& events = services->AddComponent<KavelinEventsController>();
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    auto& bank = services->AddComponent<ZBLPiggyBankManager>();
    // Events and piggy bank are set up and unlocked before Stage because "Level Start" already
    // lists the active events.
    Econ().events_unlockLevel = 1;
    Econ().piggyBankUnlockLevel = 1;
    CVNGameplayController& game = Stage();
    ASSERT_TRUE(bank.IsUnlocked());
    const engine::Json& start = tracker.Named("Level Start").back()->data;
    ASSERT_TRUE(start.contains("Active Events"));
    EXPECT_EQ(start["Active Events"], game.currentGame->associatedEvents);
    EXPECT_FALSE(game.currentGame->associatedEvents.empty());

    // Clashes are caught at two moments. A key injected twice is refused at once with a warning,
    // but "Stars Earned" is accepted here and loses to the game's own value when the level ends,
    // with an error.
    game.InjectTrackingInfo("Hint Reminder Shown", true);
    game.InjectTrackingInfo("Hint Reminder Shown", false);
    game.InjectTrackingInfo("Stars Earned", 999);
    game.InjectTrackingInfo("Another", 2);
    EXPECT_EQ(LogCount(engine::LogLevel::Warning,
                       "Attempting to inject duplicate key of Hint Reminder Shown to level compelte tracking"),
              1);
    game.SubmitWords("DOG");
    game.DoHint(40, "Hint");
    game.ProcessPhaseComplete();
    game.ProcessPhaseComplete();
    bank.SetCurrentTotallyBanked(700);
    game.ProcessPhaseComplete();  // nothing found in the last round

    const engine::Json& end = tracker.Named("Level Complete").back()->data;
    // Compares names and order exactly, including the trailing space in "Total Hints Used ".
    // Injected keys come last, in the order they were added.
    EXPECT_EQ(Keys(end), (Xs{"Level Failed", "Recorded", "Active Events", "Stars Earned", "Total Hints Used ",
                             "Total Remove Xs Used", "PiggyBank Full", "RV Extra Coins Present",
                             "Hint Reminder Shown", "Another"}));
    EXPECT_TRUE(end["Level Failed"].is_null());
    // DOG gives 30 and the second find is the hint's. Its points are read from the answer because
    // the test does not fix which one the hint picks; round one counts them once.
    EXPECT_EQ(end["Stars Earned"], 30 + game.currentGame->pastPhases[0]->discoveredAnswers[1]->myPointValue);
    EXPECT_EQ(end["Total Hints Used "], 1);
    EXPECT_EQ(end["PiggyBank Full"], false) << "a failed level banks nothing more";
    EXPECT_EQ(end["Hint Reminder Shown"], true) << "the first value stays";
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "attempting to add duplicate level end tracking key of Stars Earned"), 1);
    EXPECT_EQ(game.injectedTrackingInfo, nullptr) << "emptied once sent";
}

TEST_F(CVNGameplayControllerTest, WithoutQuestionsThePlayerIsToldAndSentToTheLobby) {
    // The single question has an id and a text but no answers, so it cannot be played and no round
    // can be dealt.
    CVNGameplayController& game = Stage("X-1\tA question without answers\n");
    EXPECT_EQ(game.CurrentPhase(), nullptr);
    EXPECT_TRUE(tracker.Named("Level Start").empty()) << "no level began";
    ASSERT_EQ(meta->requests, Xs{"KVMessagePopup"});
    auto* popup = dynamic_cast<KVMessagePopup*>(meta->lastWindow.get());
    ASSERT_NE(popup, nullptr);
    RunFor(0.6);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    ASSERT_TRUE(popup->title && popup->message);
    EXPECT_EQ(popup->title->text(), "SORRY");
    EXPECT_EQ(popup->message->text(), "No questions are available right now.");
    const engine::render::Image shot = hbtest::SaveScreenshot(engine(), "answers_no_questions");
    EXPECT_GT(shot.width, 0);

    // Keys, guesses, hints and home do nothing without a round.
    Type(game, "CAT");
    game.CheckAnswer();
    game.DoHint(40, "Hint");
    game.ProcessEndPhase(true);
    EXPECT_EQ(App::player->gems, 500);
    // Going home normally uses up the current question; with no round there is none to use, so
    // progress stays at 0.
    EXPECT_EQ(App::player->level_progress(), 0);

    ASSERT_FALSE(popup->response_buttons.empty());
    ASSERT_TRUE(popup->response_buttons[0]);
    popup->response_buttons[0]->Press();
    Step();
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Lobby});
}

TEST_F(CVNGameplayControllerTest, InstanceIsTheLiveControllerUntilItIsDisabled) {
    CVNGameplayController& game = Stage();
    EXPECT_EQ(CVNGameplayController::Instance(), &game);
    EXPECT_EQ(CVNGameplayController::currentGameplayMode, OMBGameplayMode::normal);
    game.gameObject().SetActive(false);
    // Reads the stored pointer directly, to show that disabling the object is enough to clear it.
    EXPECT_EQ(CVNGameplayController::_Instance.get(), nullptr);
}

// The function is static, so a plain TEST does without the game scene.
TEST(CVNGameplayNumerals, RoundNumbersAreRomanUpToThree) {
    const struct {
        // Numbers outside 1 to 3, zero included, come back as ordinary digits.
        int number;
        const char* text;
    } cases[] = {{1, "I"}, {2, "II"}, {3, "III"}, {4, "4"}, {0, "0"}, {12, "12"}};
    for (const auto& c : cases) EXPECT_EQ(CVNGameplayController::GetRemoNumber(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace answers_test
