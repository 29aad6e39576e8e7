// A whole guess-the-answers level on the packaged English questions, played
// through the controller's operations as the keyboard and the screen call them.
#include "tests/support/AdRoad.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/titles/answers/GameplayFixture.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNPlayer.h"

namespace answers_test {
namespace {

// Plays one level of three rounds by calling the controller directly, then reads the results back
// from several places. Round 1 is lost on three misses, round 2 is ended early after a hint, and
// round 3 is cleared at double points. The points noted during each round are summed and compared
// with the tracked events, the live player and a player loaded from storage. The rounds must be
// finished in order, because each call to Round is made after the round before it has ended. The
// last part repeats the completion calls to show that the reward is not paid twice.
class AnswersLevel : public GameplayTest {
protected:
    // Some expectations hold only for the packaged questions, such as the six answers of the first
    // one, from which the timeline scores are worked out.
    bool UseRealContent() const override { return true; }
};

TEST_F(AnswersLevel, PlaysThreeRoundsOnThePackagedQuestions) {
    // Interstitials between rounds are the only kind the stand-in may show.
    hbtest::OpenAds({InterstitialContext::OnPhaseComplete});
    // The ad helper gets the fixture's clock as a callback, so it can let engine time pass itself.
    // The returned plugin is kept because the reload after round 1 needs it.
    ApplovinMaxPlugin& wrapper = hbtest::StartAdWrapper([this](double s) { RunFor(s); });
    CVNGameplayController& game = Stage(nullptr);
    const CVNDataParser* parser = CVNDataParser::Instance();
    ASSERT_NE(parser, nullptr);
    ASSERT_GE(parser->GetMaxLevels(), 3) << "the packaged English file";
    // This is a reference, and the table of expected rounds later stores addresses of its
    // elements. The parser's list must therefore not be reloaded or resized while the test runs.
    const std::vector<CVNLevelObject>& questions = parser->standardLevelList;
    ASSERT_EQ(tracker.Sequence({"Level Start"}).size(), 1u);
    EXPECT_EQ(game.currentGame->trackingLevel, 3);

    // Round 1: the first answer typed letter by letter, repeated, then three misses.
    CVNPhaseState& first = Round(game);
    EXPECT_EQ(first.levelData.id, questions[0].id);
    // A reference into the round's own data, not a copy: discoveredAnswers holds addresses of
    // these answers, and the check against &top below would fail on a copy.
    const CVNAnswer& top = first.levelData.answers.front();
    const std::string word = top.GetDefaultAnswer();
    Type(game, word);
    EXPECT_EQ(first.currentWordForSubmission, word);
    game.CheckAnswer();
    ASSERT_EQ(first.discoveredAnswers.size(), 1u);
    EXPECT_EQ(first.discoveredAnswers[0], &top);
    EXPECT_TRUE(first.currentWordForSubmission.empty());
    // The same word again is marked as a repeat and costs no X, so the three misses that follow
    // are exactly what brings the count to 3 and ends the round.
    Guess(game, word);
    EXPECT_TRUE(first.submittedSynonym);
    EXPECT_EQ(first.incorrectGuesses, 0);
    for (const char* miss : {"PIZZA", "LADDER", "VOLCANO"}) Guess(game, miss);
    EXPECT_EQ(first.incorrectGuesses, 3);
    EXPECT_TRUE(first.PhaseComplete());
    EXPECT_TRUE(first.processedDontGiveUp) << "no retry is offered without the no-points rule";
    // Copied while this round is at hand; the tracked stars of round 1 and the level's total are
    // compared with it much later.
    const int firstPoints = top.myPointValue;
    EXPECT_EQ(first.GetPhaseTotalPoints(), firstPoints);
    game.ProcessPhaseComplete();
    EXPECT_EQ(hbtest::InterstitialsShown(), 1);
    // Readies the next interstitial, stepping frames through the callback. The end of the test
    // expects a second one after round 2.
    hbtest::ReloadInterstitial(wrapper, [this](int n) { Step(n); });

    // Round 2: a hint, then the bought early end.
    CVNPhaseState& second = Round(game);
    EXPECT_EQ(second.levelData.id, questions[1].id);
    game.DoHint(Econ().powerupHintCost, "Hint");
    ASSERT_EQ(second.discoveredAnswers.size(), 1u);
    // The hint's answer is recorded as if the player had submitted it, in its default spelling.
    // That is why the timeline shows one submitted answer for round 2 although nothing was typed.
    EXPECT_EQ(second.playerSubmittedAnswersRawData,
              std::vector<std::string>{second.discoveredAnswers[0]->GetDefaultAnswer()});
    EXPECT_EQ(App::player->gems, 500 - Econ().powerupHintCost);
    const int secondPoints = second.discoveredAnswers[0]->myPointValue;
    // The flag is set by hand before the phase is processed, and it comes back as "End Round Used"
    // in the tracked data of round 2.
    second.endedEarly = true;
    game.ProcessEndPhase(false);
    game.EndPhaseEarly();

    // Round 3: one answer worth double, typed with a slip the correction mends,
    // then the rest through the suggested words.
    CVNPhaseState& third = Round(game);
    EXPECT_EQ(third.levelData.id, questions[2].id);
    EXPECT_EQ(third.pointMulitplier, 2);
    const CVNAnswer& second3 = third.levelData.answers[1];
    std::string slip = second3.GetDefaultAnswer();
    // Replaces the last letter with X, or with Y when it already is X, so the typed word differs
    // from the answer in exactly one place. HOUSE would become HOUSX, and a word ending in X would
    // end in Y.
    slip.back() = slip.back() == 'X' ? 'Y' : 'X';
    Type(game, slip);
    EXPECT_EQ(third.GetCurrentWordForSubmission(), second3.GetDefaultAnswer());
    game.CheckAnswer();
    ASSERT_EQ(third.discoveredAnswers.size(), 1u);
    EXPECT_EQ(third.discoveredAnswers[0], &second3);
    EXPECT_EQ(third.GetAdjustedAnswerPoints(second3), 2 * second3.myPointValue);
    EXPECT_EQ(third.GetPhaseTotalPoints(), 2 * second3.myPointValue);
    int thirdPoints = 0;
    // The sum takes in each answer, also the one already found, but that one is not submitted
    // again because it would count as a repeat. Answers are told apart by address. The stored
    // points stay plain, so each is doubled here: 40 and 30 would give 140.
    for (const CVNAnswer& a : third.levelData.answers) {
        thirdPoints += 2 * a.myPointValue;
        if (&a != &second3) game.SubmitWords(a.GetDefaultAnswer());
    }
    EXPECT_TRUE(third.AllAnswersCorrect());
    EXPECT_TRUE(game.CheckShowScreenFlashy());
    game.ProcessPhaseComplete();
    Step();

    // The tracked sequence and its properties.
    EXPECT_EQ(tracker.Sequence({"Level Start", "Question Data", "Level Complete", "level_3", "level_4"}),
              (std::vector<std::string>{"Level Start", "Question Data", "Question Data", "Question Data",
                                        "Level Complete", "level_3"}));
    const engine::Json& start = tracker.Named("Level Start")[0]->data;
    EXPECT_EQ(Keys(start), std::vector<std::string>{"Daily Phrases"});
    EXPECT_EQ(start["Daily Phrases"], false);

    const std::vector<std::string> roundKeys = {"Answers", "Correct",      "Difficulty",     "Hint Used",
                                                "ID",      "Stars Earned", "Xs Obtained",    "Round",
                                                "End Round Used", "Retry"};
    std::vector<std::string> failedKeys = roundKeys;
    // The vectors are compared in order, so the place matters: index 3 puts "Failed" between
    // "Difficulty" and "Hint Used". Only the round lost on three X's carries this key.
    failedKeys.insert(failedKeys.begin() + 3, "Failed");
    const auto rounds = tracker.Named("Question Data");
    ASSERT_EQ(rounds.size(), 3u);
    // One row for each round, in playing order. The points are those gathered above, with the
    // third round's already doubled.
    const struct {
        std::vector<std::string> keys;
        const CVNLevelObject* question;
        int correct, hints, points, xs;
        bool early;
    } expected[] = {
        {failedKeys, &questions[0], 1, 0, firstPoints, 3, false},
        {roundKeys, &questions[1], 1, 1, secondPoints, 0, true},
        {roundKeys, &questions[2], static_cast<int>(questions[2].answers.size()), 0, thirdPoints, 0, false},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("round " + std::to_string(i + 1));
        const engine::Json& d = rounds[i]->data;
        const auto& e = expected[i];
        EXPECT_EQ(Keys(d), e.keys);
        EXPECT_EQ(d["Answers"], static_cast<int>(e.question->answers.size()));
        EXPECT_EQ(d["Correct"], e.correct);
        EXPECT_EQ(d["Difficulty"], -1);
        if (d.contains("Failed")) { EXPECT_EQ(d["Failed"], 0) << "a round that ended on 3 X's"; } {
        EXPECT_EQ(d["Hint Used"], e.hints);
        }
        EXPECT_EQ(d["ID"], e.question->id);
        EXPECT_EQ(d["Stars Earned"], e.points);
        EXPECT_EQ(d["Xs Obtained"], e.xs);
        EXPECT_EQ(d["Round"], static_cast<int>(i) + 1);
        EXPECT_EQ(d["End Round Used"], e.early);
        EXPECT_EQ(d["Retry"], 0);
    }

    const int stars = firstPoints + secondPoints + thirdPoints;
    const engine::Json& level = tracker.Named("Level Complete")[0]->data;
    EXPECT_EQ(Keys(level), (std::vector<std::string>{"Level Success", "Stars Earned", "Total Hints Used ",
                                                     "Total Remove Xs Used", "RV Extra Coins Present"}));
    EXPECT_EQ(level["Level Success"], true);
    EXPECT_EQ(level["Stars Earned"], stars);
    // The key ends in a space, here and in the list of keys above. Without the space this would
    // look up a different name.
    EXPECT_EQ(level["Total Hints Used "], 1);
    EXPECT_EQ(level["Total Remove Xs Used"], 0);
    EXPECT_EQ(level["RV Extra Coins Present"], false) << "no network check has succeeded";
    EXPECT_EQ(tracker.Named("hint_used").size(), 1u);
    EXPECT_EQ(tracker.Named("hint_used_1").size(), 1u);

    // Paid once, raised once, and saved.
    EXPECT_EQ(App::player->level(), 4);
    EXPECT_EQ(App::player->level_progress(), 3);
    EXPECT_EQ(App::player->credits, engine::Decimal(1050));
    EXPECT_EQ(App::player->stars(), stars);
    int starAwards = 0;
    // Awards from other sources may be tracked too, so only those from the completed level are
    // counted. The empty default lets an event without a "Source" be passed over. The amount is
    // tracked as text, hence to_string.
    for (const TrackedEvent* e : tracker.Named("NonCoin Award"))
        if (e->data.value("Source", "") == "Level Complete") {
            ++starAwards;
            EXPECT_EQ(e->data["Type"], "Stars");
            EXPECT_EQ(e->data["Amount"], std::to_string(stars));
        }
    EXPECT_EQ(starAwards, 1);
    // Both calls run a second time on the finished level; level, stars and the tracked event must
    // stay as they were.
    game.LevelComplete();
    game.ProcessPhaseComplete();
    EXPECT_EQ(App::player->level(), 4) << "a level completes once";
    EXPECT_EQ(App::player->stars(), stars);
    EXPECT_EQ(tracker.Named("Level Complete").size(), 1u);
    Step();
    // A second player object filled from storage, so these checks can't pass on values that exist
    // only in the live player.
    CVNPlayer stored;
    stored.LoadFromLocal();
    EXPECT_EQ(stored.level(), 4);
    EXPECT_EQ(stored.level_progress(), 3);
    EXPECT_EQ(stored.stars(), stars);
    EXPECT_EQ(stored.credits, engine::Decimal(1050));
    EXPECT_EQ(stored.gems, 500 - Econ().powerupHintCost);

    // The results window, the interstitials between rounds and the round maps.
    EXPECT_EQ(std::count(meta->requests.begin(), meta->requests.end(), "CVNLevelCompletePopup"), 1);
    EXPECT_EQ(hbtest::InterstitialsShown(), 2) << "one interstitial after each of the first two rounds";
    ASSERT_EQ(timeline->rounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Json& map = timeline->rounds[i];
        EXPECT_EQ(Keys(map), (std::vector<std::string>{"submitted_answers", "question", "id"}));
        EXPECT_EQ(map["question"], questions[i].question);
        EXPECT_EQ(map["id"], questions[i].id);
    }
    // Round 1: the answer, its repeat and three misses, of 6 answers + 3 X's.
    const engine::Json& submitted = timeline->rounds[0]["submitted_answers"];
    ASSERT_EQ(submitted.size(), 5u);
    const std::vector<std::string> answers = {word, word, "PIZZA", "LADDER", "VOLCANO"};
    // There are 6 + 3 = 9 possible submissions, and each one made lowers the score by a ninth of
    // 100, cut to a whole number: 9/9 gives 100, 8/9 gives 88, 7/9 gives 77, 6/9 gives 66 and 5/9
    // gives 55. Rounding to the nearest would give 89 for the second and fail.
    const std::vector<int> scores = {100, 88, 77, 66, 55};
    ASSERT_EQ(questions[0].answers.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(submitted[i]["answer"], answers[i]);
        EXPECT_EQ(submitted[i]["score"], scores[i]);
    }
    EXPECT_EQ(timeline->rounds[1]["submitted_answers"].size(), 1u);
}

}  // namespace
}  // namespace answers_test
