/*
 * Checks what a finished quiz pays and what its start and end report, without playing one: Quiz
 * builds the result from a list of points and hands it to the controller as the current game.
 * UseTier picks the entry multiplier, and RewardMultiPicked then pays the points times the card,
 * with the tier on top only in some cases. Later calls such as RewardStars or a second pick work
 * on that same quiz, so their order within a test matters. The tracking tests compare lists of
 * keys, which makes the order of the keys part of what is checked.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/support/RecordingEventHandler.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "tests/trivia/controller/ControllerFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace controller_test {
namespace {

// With no points, `ranOut` decides how the level-end map words the failure: "Out Of Time" when
// set, "Incorrect Answer" when not.
ZBLQuestionHistory Entry(const std::string& id, int points, bool ranOut = false, int lives = 0) {
    ZBLQuestionHistory h;
    h._questionID = id;
    h.pointsGained = points;
    h.ranOutOfTime = ranOut;
    h.extraLivesUsed = lives;
    return h;
}

class RewardsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        controller = &Make<ZBLMainController>("ZBLMainController");
        Make<ZBLStarsManager>("ZBLStarsManager");
        // The entry type is static and outlives a test, so a question-of-the-day entry set by one
        // test would otherwise carry over into the next.
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    }
    // A quiz of the given points per answer; won when every answer counted.
    std::shared_ptr<ZBLQuizProgress> Quiz(const std::vector<int>& points, bool won) {
        auto q = std::make_shared<ZBLQuizProgress>();
        q->quizCategory = "Animals";
        q->quizLength = static_cast<int>(points.size());
        q->quizLevel = 12;
        for (size_t i = 0; i < points.size(); ++i) q->previousQuestions.push_back(Entry("A" + std::to_string(i), points[i]));
        q->successfullyCompletedQuiz = won;
        // The controller shares ownership, so a test may ignore the returned pointer and the quiz
        // still lives.
        controller->currentGame = q;
        return q;
    }
    // Entry tier index `index` unlocked at the player's level.
    void UseTier(int index) {
        Econ().variableEntryUnlock = 1;
        // The index picks from this list: 0 is x1, 2 is x3 and 3 is x10. Level 5 below lies above
        // the unlock level of 1.
        Econ().variableMultipliers = {1, 2, 3, 10};
        SetLevel(5);
        ZBLMainController::setCurrentMultiplier(index);
        // A failed ASSERT leaves only this helper; the calling test carries on with whatever tier
        // is set.
        ASSERT_EQ(ZBLMainController::currentMultiplier(), index);
    }
    int Awards() { return static_cast<int>(tracker.Named("NonCoin Award").size()); }

    ZBLMainController* controller = nullptr;
};

TEST_F(RewardsTest, LossPaysThePointsOnceAndALaterStarRewardGrantsNothing) {
    struct Case {
        const char* name;
        bool v2LevelComplete;
        int tier;
        int expectedStars;
    };
    const Case cases[] = {
        {"main title, first tier", true, 0, 63},
        // The main title's loss never gets the entry tier.
        {"main title, tier x10", true, 3, 63},
        {"edition, tier x3", false, 2, 189},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe->v2LevelComplete = c.v2LevelComplete;
        UseTier(c.tier);
        // The points add up to 63. The edition at tier index 2 therefore expects 63 * 3 = 189,
        // while both main title cases stay at 63.
        auto quiz = Quiz({25, 20, 18, 0}, false);
        std::vector<int> heard;
        // The callback writes into `heard`, which ends with this pass, so it has to be
        // unsubscribed at the bottom before the next pass awards stars.
        const int token = ZBLStarsManager::SubscribeStarAwarded([&](int n) { heard.push_back(n); });
        const int starsBefore = App::player->stars();
        const auto coinsBefore = App::player->credits;
        const int awardsBefore = Awards();

        controller->RewardMultiPicked(1);
        EXPECT_EQ(App::player->stars(), starsBefore + c.expectedStars);
        EXPECT_EQ(App::player->credits, coinsBefore);
        EXPECT_EQ(heard, (std::vector<int>{c.expectedStars}));
        EXPECT_TRUE(quiz->hasCollectedChest);
        EXPECT_EQ(quiz->finalStarReward, c.expectedStars);
        EXPECT_EQ(quiz->finalCoinReward, 0);
        EXPECT_EQ(quiz->selectedMulitplier, 1);
        EXPECT_EQ(Awards(), awardsBefore + 1);

        controller->RewardStars();
        EXPECT_EQ(App::player->stars(), starsBefore + c.expectedStars);
        // RewardStars rewrites the recorded reward to the plain 63 points, on the edition down
        // from 189, while the player's stars stay as first paid.
        EXPECT_EQ(quiz->finalStarReward, 63);
        EXPECT_EQ(heard.size(), 1u);
        EXPECT_EQ(Awards(), awardsBefore + 1);
        ZBLStarsManager::UnsubscribeStarAwarded(token);
    }
}

TEST_F(RewardsTest, EditionWinPaysCardAndTierOnce) {
    probe->v2LevelComplete = false;
    UseTier(2);
    auto quiz = Quiz({25, 20, 18}, true);
    const int baseCoins = quiz->GetQuizBaseReward();
    // With a base of zero the coin checks below would hold even if nothing had been paid.
    ASSERT_GT(baseCoins, 0);
    const int starsBefore = App::player->stars();
    const engine::Decimal coinsBefore = App::player->credits;

    controller->RewardMultiPicked(2);
    // 63 points times card 2 is 126, and times tier x3 is 378. The coins below are multiplied by
    // the card but not by the tier.
    EXPECT_EQ(App::player->stars(), starsBefore + 378);
    EXPECT_EQ(quiz->finalStarReward, 378);
    EXPECT_EQ(quiz->finalCoinReward, baseCoins * 2);
    EXPECT_EQ(App::player->credits, coinsBefore + engine::Decimal(baseCoins * 2));
    auto awards = tracker.Named("NonCoin Award");
    ASSERT_EQ(awards.size(), 1u);
    const engine::Json& d = awards[0]->data;
    // The part the tier adds: 378 less the 126 that the card alone would give.
    EXPECT_EQ(d.value("Quiz Start Cost Bonus", -1), 252);
    EXPECT_EQ(d.value("Quiz Start Cost Multiplier", ""), "x3");
    // The trailing spaces belong to the keys. A missing key yields -1, which differs from the
    // expected 63, 3 and 0.
    EXPECT_EQ(d.value("total points gained ", -1), 63);
    EXPECT_EQ(d.value("correct answers ", -1), 3);
    EXPECT_EQ(d.value("Streak Bonus", -1), 0);
    EXPECT_EQ(d.value("Base Award", -1), 378);

    // A second card pick pays nothing but reports its values.
    controller->RewardMultiPicked(1);
    EXPECT_EQ(App::player->stars(), starsBefore + 378);
    EXPECT_EQ(App::player->credits, coinsBefore + engine::Decimal(baseCoins * 2));
    // The recorded card does change, from 2 to 1, though the payment stays that of the first pick.
    EXPECT_EQ(quiz->selectedMulitplier, 1);
    EXPECT_EQ(tracker.Named("NonCoin Award").size(), 1u);
}

TEST_F(RewardsTest, QuestionOfTheDayAndQuizShowAreNeverTierMultiplied) {
    probe->v2LevelComplete = false;
    UseTier(3);
    const ZBLMainControllerEntry entries[] = {ZBLMainControllerEntry::questionOfTheDay,
                                              ZBLMainControllerEntry::dailyQuizShow};
    for (auto entry : entries) {
        ZBLMainController::entryType = entry;
        auto quiz = Quiz({25, 20, 18}, true);
        controller->RewardMultiPicked(2);
        // 63 * 2 = 126. The x10 tier chosen above would have made it 1260.
        EXPECT_EQ(quiz->finalStarReward, 126) << static_cast<int>(entry);
    }
}

TEST_F(RewardsTest, LevelRewardReachesTheLiveEventsTwoSecondsLater) {
    auto& manager = Make<GameEventsManager>("GameEventsManager");
    Econ().events_unlockLevel = 1;
    auto& events = Make<KavelinEventsController>("KavelinEventsController");
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    Quiz({25, 0, 0}, false);
    controller->RewardMultiPicked(1);
    // This wait and the 0.4 after it stop at 1.8 and 2.2 seconds, one on each side of the
    // two-second delay.
    RunFor(1.8);
    EXPECT_EQ(manager.requestChecks, 0);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewarded"), 0);
    RunFor(0.4);
    EXPECT_EQ(manager.requestChecks, 1);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewarded"), 1);
    // RewardStars starts no routine.
    controller->RewardStars();
    // Longer than the two-second delay, so a second routine would have reported by now.
    RunFor(2.5);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewarded"), 1);
}

TEST_F(RewardsTest, LevelEndMapKeepsItsOrderAndMarksEachFailure) {
    auto quiz = Quiz({25, 20}, false);
    // Added after Quiz has set quizLength to 2, so the history is longer than the quiz; the map
    // numbers its questions by the history, Q1 to Q4.
    quiz->previousQuestions.push_back(Entry("A2", 0, true));
    quiz->previousQuestions.push_back(Entry("A3", 0));
    auto p = controller->TrackLevelEnd(quiz, false);
    ASSERT_TRUE(p);
    const std::vector<std::string> head = {"Level", "Coins", "Total Stars", "Stars Earned", "Total Lives Used",
                                           "Total Hints Used", "Category", "Level Success", "50/50 Hint Used",
                                           "Free 50/50 Hint Used", "Chest Type", "Quiz Start Cost",
                                           "Reroll Question Hint Used", "Free Reroll Question Hint Used",
                                           "Special Categories", "Expert Hints Used", "Free Expert Hint Used",
                                           "Expert Speedup Optout", "Out Of Time", "Question Data", "Quiz Show"};
    // Equality of the whole list also rules out extra keys. This test makes no piggy bank manager,
    // and "PiggyBank Full" is not among the keys.
    EXPECT_EQ(Keys(*p), head);
    EXPECT_EQ((*p)["Stars Earned"], 45 * 2);
    EXPECT_EQ((*p)["Chest Type"], "Wooden");
    // The third question ran out of time and the last did not, so the flag does not depend on the
    // last entry alone.
    EXPECT_EQ((*p)["Out Of Time"], true);
    const engine::Json& q = (*p)["Question Data"];
    EXPECT_EQ(Keys(q), (std::vector<std::string>{"Q1", "Q2", "Q3", "Q4"}));
    EXPECT_FALSE(q["Q1"].contains("Failed"));
    EXPECT_FALSE(q["Q2"].contains("Failed"));
    EXPECT_EQ(q["Q3"]["Failed"], "Out Of Time");
    EXPECT_EQ(q["Q4"]["Failed"], "Incorrect Answer");
}

TEST_F(RewardsTest, AbortMarksTheLastQuestionHomeButton) {
    auto quiz = Quiz({25, 20}, false);
    auto p = controller->TrackLevelEnd(quiz, true);
    ASSERT_TRUE(p);
    const engine::Json& q = (*p)["Question Data"];
    EXPECT_FALSE(q["Q1"].contains("Failed"));
    // The question earned 20 points, but the abort argument marks the last entry whatever its
    // points.
    EXPECT_EQ(q["Q2"]["Failed"], "Home Button");
    EXPECT_EQ((*p)["Out Of Time"], false);
    // Without a quiz there is no map, so callers have to test the result before using it.
    EXPECT_FALSE(controller->TrackLevelEnd(nullptr, true));
}

TEST_F(RewardsTest, InjectedKeysFollowWithoutReplacingAndLateKeysAppearWhenDue) {
    Econ().piggyBankUnlockLevel = 1;
    SetLevel(3);
    auto& piggy = Make<ZBLPiggyBankManager>("Piggy");
    struct Case {
        int banked;
        bool full;
    };
    // The two amounts sit on either side of the limit: 700 banked counts as full, 699 does not.
    for (const Case c : {Case{700, true}, Case{699, false}}) {
        piggy.SetCurrentTotallyBanked(c.banked);
        auto quiz = Quiz({25}, true);
        quiz->InjectTrackingInfo("Category Rejection", engine::Json::array({"Baseball", "Music R&B"}));
        // "Level" is a key the map already has, so the quiz's own level of 12 must win over this
        // 99.
        quiz->InjectTrackingInfo("Level", 99);
        quiz->currentQuestionData = std::make_shared<QuestionData>();
        quiz->currentQuestionData->difficulty = 0;
        quiz->justCompletedDifficulty = true;
        auto p = controller->TrackLevelEnd(quiz, false);
        ASSERT_TRUE(p);
        std::vector<std::string> keys = Keys(*p);
        // Only the last four keys matter here: the injected one comes after the regular keys but
        // still ahead of "Quiz Show" and the piggy bank state.
        const std::vector<std::string> tail(keys.end() - 4, keys.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"Category Rejection", "Difficulty 0 Exhausted", "Quiz Show",
                                                  "PiggyBank Full"}));
        EXPECT_EQ((*p)["Level"], 12);
        EXPECT_EQ((*p)["Difficulty 0 Exhausted"], "Animals");
        EXPECT_EQ((*p)["PiggyBank Full"], c.full);
    }
    auto quiz = Quiz({25}, true);
    quiz->currentQuestionData = std::make_shared<QuestionData>();
    // The same completed flag with difficulty 1 adds no key, so the key is tied to difficulty 0.
    quiz->currentQuestionData->difficulty = 1;
    quiz->justCompletedDifficulty = true;
    EXPECT_FALSE(controller->TrackLevelEnd(quiz, false)->contains("Difficulty 0 Exhausted"));
}

TEST_F(RewardsTest, DailyQuizRoundAndLevelStartAreTrackedInOrder) {
    auto quiz = Quiz({25, 20}, true);
    controller->DailyQuizTrackLevelEnd();
    auto ends = tracker.Named("ZBL Level Complete");
    ASSERT_EQ(ends.size(), 1u);
    // The sent event must hold the same map that TrackLevelEnd builds for this quiz. The event
    // count is taken above, before this extra call.
    EXPECT_EQ(ends[0]->data, *controller->TrackLevelEnd(quiz, false));

    controller->TrackLevelStart();
    auto starts = tracker.Named("ZBL Level Start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Keys(starts[0]->data), (std::vector<std::string>{"Level", "Number of Questions", "Category", "Coins",
                                                                "Quiz Start Cost", "Special Categories", "Quiz Show"}));
    // This is quizLength, which Quiz takes from the number of points it is given.
    EXPECT_EQ(starts[0]->data["Number of Questions"], 2);
    EXPECT_EQ(starts[0]->data["Category"], "Animals");
}

}  // namespace
}  // namespace controller_test
