/*
 * Checks what a quiz run by the controller does to the parts around it. The tests create the scene
 * objects a case needs, start or win a quiz through the fixture, and compare the neighbour's
 * state, the save, the player's gems, the requested windows or the tracked events. Tables of cases
 * share one fixture, so rows reset or destroy what could reach the next. Absent neighbours are
 * cases too: without rank rules, experts or a reminder, the answer or hint leaves the neighbour's
 * state alone.
 */
#include <algorithm>
// What the controller tells its neighbours during a quiz: missions, category
// ranks, special categories and the crazy category, the expert flyouts it
// closes and the debug switch that answers for the player.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PromoRecords.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "core/net/JsonApiRequester.h"
#include "core/app/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "events/framework/GameEventV2.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/framework/DailyQuizShowManager.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertAdvicePopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "tests/trivia/MissionsSetup.h"
#include "trivia/quiz/ZBLCategoryRankController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindow.h"

namespace controller_test {
namespace {

// A special-category handler whose quiz for "Animals" is marked, so the
// controller's use of it shows.
class MarkedPromo : public ZBLPromoCategoriesHandler {
public:
    // The quiz comes from the ordinary data of the sub-category, so it plays like any other; only
    // its level is changed, and the second argument is not used.
    std::shared_ptr<ZBLQuizProgress> LoadQuiz(const std::string& sub, const std::string&) override {
        auto quiz = std::make_shared<ZBLQuizProgress>(ZBLDataParser::Instance()->LoadSubCategoryData(sub, "General"));
        quiz->quizLevel = 777;
        return quiz;
    }
};

using NeighboursTest = QuizFlowTest;

TEST_F(NeighboursTest, MissionsHearEveryAnswerAndTheFinishedQuiz) {
    using trivia_test::Mission;
    auto& missions = Make<ZBLMissionsManager>("ZBLMissionsManager");
    Econ().missionUnlockLevel = 0;
    Step(1);
    // Each case plays one quiz against one shown mission.
    const struct Case {
        const char* name;
        MissionDefinition mission;
        int progress;
        std::string category;
        bool win;
        // Progress after the quiz. Two questions give 2 answers, a win gives 1 in its own category
        // and 0 in another, a time-out takes a run of 3 back to 0, and a lost quiz still counts as
        // 1 completed.
        int expected;
    } cases[] = {
        {"both answers", Mission(GoalType::ANSWER_QUESTION, 10), 0, "", true, 2},
        {"won quiz of its category", Mission(GoalType::LEVEL_IN_CATEGORY, 3), 0, "Animals", true, 1},
        {"won quiz of another category", Mission(GoalType::LEVEL_IN_CATEGORY, 3), 0, "Music R&B", true, 0},
        // A time-out counts as a wrong answer and ends the streak.
        {"time-out", Mission(GoalType::CORRECT_ANSWERS, 5), 3, "", false, 0},
        {"lost quiz", Mission(GoalType::COMPLETE_LEVEL, 3), 0, "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The goals are all higher than what one quiz adds here, such as 2 answers towards 10, so
        // the mission stays unfinished and its index stays 0.
        trivia_test::SetMission(missions, {c.mission, Mission(GoalType::EARN_STARS, 50)}, 0, c.progress, true,
                                c.category);
        if (c.win) {
            ZBLQuizProgress& quiz = WinTwoQuestions();
            ASSERT_TRUE(quiz.quizCompleted);
        } else {
            // With the free life spent, the miss below ends the quiz instead of being covered.
            Save().UseFreeLife(engine::WallClock::UtcNow());
            Save().GetSubCatProgress("Animals").seenQuestions.clear();
            ZBLQuizProgress& lost = Begin();
            // The time-out is played as 31 seconds passing, followed by "!" in place of a choice.
            After(31);
            Answer("!");
            controller->ConcludeQuestionComplete();
            ASSERT_TRUE(lost.quizCompleted);
        }
        EXPECT_EQ(missions.missionIndex, 0);
        EXPECT_EQ(missions.missionProgress, c.expected);
    }
}

TEST_F(NeighboursTest, CorrectAnswersCountTowardsTheCategoryRank) {
    struct Case {
        const char* name;
        bool rankController;
        int rankBefore;
        int progressBefore;
        bool correct;
        const char* blocker;  // what keeps the rank from moving, if anything
        int rankAfter;
        int progressAfter;
        float fractionBefore;
        float fractionAfter;
    };
    // Rank 0 takes 7 correct answers and rank 2 takes 20, so 6 + 1 reaches rank 1 with progress 0,
    // and 9 + 1 stays at rank 2 with 10 of 20. At rank 9 the fraction is 1 and nothing moves. The
    // remaining rows must leave rank and progress as they were and create no progress record, so
    // their fractions are not read.
    const Case cases[] = {
        {"first correct answer", true, 0, 0, true, "", 0, 1, 0.0f, 1.0f / 7},
        {"the seventh reaches rank 1", true, 0, 6, true, "", 1, 0, 6.0f / 7, 0.0f},
        {"rank 2 halfway", true, 2, 9, true, "", 2, 10, 9.0f / 20, 10.0f / 20},
        {"the top rank counts nothing", true, 9, 0, true, "", 9, 0, 1.0f, 1.0f},
        {"a wrong answer", true, 0, 3, false, "", 0, 3, 0, 0},
        {"no rank rules in the scene", false, 0, 3, true, "", 0, 3, 0, 0},
        {"a special category", true, 0, 3, true, "promo", 0, 3, 0, 0},
        {"the daily quiz show", true, 0, 3, true, "show", 0, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> made;
        if (c.rankController) made.push_back(&Make<ZBLCategoryRankController>("Ranks").gameObject());
        const std::string blocker = c.blocker;
        if (blocker == "promo") {
            auto& promo = Make<ZBLPromoCategoriesHandler>("Promo");
            hbtest::AddPromo(promo, "Animals");
            made.push_back(&promo.gameObject());
        }
        Step(1);
        ZBLQuizProgress& quiz = Begin();
        DailyQuizShowManager* show = nullptr;
        if (blocker == "show") {
            // Created after Begin, so the quiz is already under way and it is the answer that
            // meets a running show.
            show = &Make<DailyQuizShowManager>("Show");
            show->SetIsPlaying(true);
            made.push_back(&show->gameObject());
        }
        auto& progress = Save().GetSubCatProgress("Animals");
        // Set after Begin and right before the answer, so nothing done while starting the quiz can
        // disturb these values. The reference lets the same record be read back afterwards.
        progress.rank = c.rankBefore;
        progress.rankProgress = c.progressBefore;
        controller->OnAnswerClicked(c.correct ? Right(quiz) : Wrong(quiz));
        EXPECT_EQ(progress.rank, c.rankAfter);
        EXPECT_EQ(progress.rankProgress, c.progressAfter);
        const bool counted = c.rankController && c.correct && blocker.empty();
        ASSERT_EQ(quiz.categoryRankProgress != nullptr, counted);
        if (counted) {
            EXPECT_EQ(quiz.categoryRankProgress->categoryName, "Animals");
            // The record keeps the rank from before the answer: in the row that reaches rank 1 it
            // still says 0, while the save already has 1.
            EXPECT_EQ(quiz.categoryRankProgress->rank, c.rankBefore);
            EXPECT_FLOAT_EQ(quiz.categoryRankProgress->lastRankProgress, c.fractionBefore);
            EXPECT_FLOAT_EQ(quiz.categoryRankProgress->currentRankProgress, c.fractionAfter);
        }
        if (show) show->SetIsPlaying(false);
        RunFor(3);
        for (auto* go : made) engine::Destroy(go);
        Step(1);
    }
}

TEST_F(NeighboursTest, AnswerClosesTheExpertFlyoutsOnlyWithExperts) {
    // Registers bare templates holding just the window component, under a path ending in its type
    // name. The lambda keeps a pointer to a string literal, which lives as long as the program, so
    // it can run after the loop has ended.
    for (const char* type : {"ZBLAskExpertPopup", "ZBLExpertAdvicePopup"})
        engine::Templates::Register(std::string("Prefabs/Windows/") + type, [type](engine::GameObject& root) {
            if (std::string(type) == "ZBLAskExpertPopup") root.AddComponent<ZBLAskExpertPopup>();
            else root.AddComponent<ZBLExpertAdvicePopup>();
        });
    JNXWindowQueueController::BuildSceneContent();
    Step(1);
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    ASSERT_NE(queues, nullptr);
    const char* flyouts = JNXWindowQueueController::kFlyoutQueue;
    struct Case {
        const char* name;
        bool askExpert;
        bool experts;
        bool closed;
    };
    const Case cases[] = {
        {"ask-an-expert with experts", true, true, true},
        {"advice with experts", false, true, true},
        {"ask-an-expert without experts", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLExpertsController* experts = c.experts ? &Make<ZBLExpertsController>("Experts") : nullptr;
        MXRWindow* shown = c.askExpert ? static_cast<MXRWindow*>(queues->ShowPopup<ZBLAskExpertPopup>(flyouts, false))
                                       : queues->ShowPopup<ZBLExpertAdvicePopup>(flyouts, false);
        ASSERT_NE(shown, nullptr);
        engine::Ref<MXRWindow> window(shown);
        Step(20);
        // The flyout must really be the current one first, or finding it closed later would prove
        // nothing.
        ASSERT_EQ(queues->CurrentWindowForQueue(flyouts), &shown->gameObject());
        ZBLQuizProgress& quiz = Begin();
        controller->OnAnswerClicked(Right(quiz));
        Step(20);
        const bool stillShown = window && window->isActiveAndEnabled() &&
                                queues->CurrentWindowForQueue(flyouts) == &window->gameObject();
        EXPECT_EQ(stillShown, !c.closed);
        RunFor(2);
        // Without experts the answer leaves the flyout open, so it is closed here to clear the
        // queue.
        if (!c.closed) queues->CloseCurrentWindowForQueue(flyouts);
        if (experts) engine::Destroy(&experts->gameObject());
        Step(20);
    }
}

TEST_F(NeighboursTest, PaidFiftyFiftyTellsTheHintReminder) {
    struct Case {
        const char* name;
        bool reminder;
        int cost;
        int stored;
    };
    const Case cases[] = {
        {"paid with gems", true, 20, 1},
        {"free", true, 0, 0},
        {"no reminder in the scene", false, 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The key outlives a row, so it is deleted to keep an earlier 1 from being read again.
        engine::PlayerPrefs::DeleteKey(ZBLHintReminderController::kPurchasedHintKey);
        ZBLHintReminderController* reminder = c.reminder ? &Make<ZBLHintReminderController>("Reminder") : nullptr;
        Step(1);
        App::player->gems = 100;
        Begin();
        controller->RemoveTwo(c.cost, 20);
        // Paying 20 of 100 gems stores 1 and leaves 80. At cost 0 nothing is stored, and without
        // the reminder the gems are still taken but the read falls back to 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLHintReminderController::kPurchasedHintKey, 0), c.stored);
        EXPECT_EQ(App::player->gems, 100 - c.cost);
        if (reminder) engine::Destroy(&reminder->gameObject());
        Step(1);
    }
}

TEST_F(NeighboursTest, DebugSwitchAnswersRightAsTheClockStarts) {
    // The flag is static and on only while the quiz begins; it is cleared before the assertions so
    // that a failed one can't leave it set for other tests.
    ZBLMainController::QAHACK_CORRECT = true;
    ZBLQuizProgress& quiz = Begin();
    ZBLMainController::QAHACK_CORRECT = false;
    ASSERT_EQ(quiz.previousQuestions.size(), 1u);
    EXPECT_TRUE(quiz.previousQuestions[0].answeredCorrectly());
    EXPECT_EQ(quiz.previousQuestions[0].pointsGained, 30);
}

TEST_F(NeighboursTest, SpecialCategoryPlaysItsOwnQuizAndHearsItsProgress) {
    auto& promo = Make<MarkedPromo>("ZBLPromoCategoriesHandler");
    // Two quizzes won before: this win reaches the threshold of 20 gems.
    auto animals = hbtest::AddPromo(promo, "Animals", 41);
    ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[41] = 1;
    Step(1);
    // A player with an id and a requester that holds its requests in line, so
    // the handler's request shows without a server.
    App::player->id = "p-neighbours";
    App::networkManager =
        std::make_unique<harbrook::net::JsonApiRequester>("http://127.0.0.1:9", [] {}, false, std::nullopt, false);
    App::networkManager->oneAtATime = true;
    App::networkManager->executing = true;
    ZBLQuizProgress& quiz = WinTwoQuestions();
    EXPECT_EQ(quiz.quizLevel, 777) << "the handler's quiz is played";
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(41), 2) << "the won quiz counts once";
    auto* popup = probe->Last<ZBLPromoCategoriesPopup>("ZBLPromoCategoriesPopup");
    ASSERT_NE(popup, nullptr) << "the threshold's window opens after the last question";
    const auto types = probe->Types();
    EXPECT_EQ(std::count(types.begin(), types.end(), "ZBLPromoCategoriesPopup"), 1) << "opened once";
    EXPECT_EQ(popup->currentPromo, animals);
    EXPECT_TRUE(popup->paidForEntryAlready);
    EXPECT_FALSE(popup->initNextLevelOnContinue);
    // The request is checked on both sides of the two second wait: absent now, made after 2.5
    // seconds.
    EXPECT_FALSE(promo.isRequesting);
    RunFor(2.5);
    EXPECT_TRUE(promo.isRequesting) << "two seconds after the payment the promos are asked for";
    // Dropped along with the request it holds, so the shared pointer to it in App is empty again
    // for other tests.
    App::networkManager.reset();
    EXPECT_EQ(tracker.Named("ZBL Level Start").back()->data["Special Categories"], true);
}

TEST_F(NeighboursTest, CrazyCategoryRollsOverANewOfferAndIsTracked) {
    ZBLCrazyCategoriesEventHandler crazy;
    crazy.Init(std::make_shared<GameEventV2>());
    // An empty stored offer makes Init draw a new one, and its three categories must include the
    // bonus category.
    Save().setCurrentAvailableCategories({});
    controller->Init(std::nullopt, false, false);
    const std::vector<std::string> offer = Save().getCurrentAvailableCategories();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_NE(std::find(offer.begin(), offer.end(), crazy.bonusCategory), offer.end());
    // A kept offer keeps its bonus category.
    crazy.bonusCategory = offer[1];
    // The offer is still stored, so this Init has no new draw to make. The bonus was moved to a
    // known entry, which lets the loop below play one category that is the bonus and one that is
    // not.
    controller->Init(std::nullopt, false, false);
    EXPECT_EQ(crazy.bonusCategory, offer[1]);

    struct Case {
        std::string played;
        bool crazyKey;
    };
    for (const Case& c : {Case{offer[1], true}, Case{offer[0], false}}) {
        SCOPED_TRACE(c.played);
        tracker.events.clear();
        controller->OnCategorySelected(ZBLCategorySelectionInfo(c.played), "");
        auto starts = tracker.Named("ZBL Level Start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]->data["Crazy Category"], c.crazyKey);
        // The end event is built directly, without playing the quiz out, and has to carry the same
        // flag as the start.
        auto end = controller->TrackLevelEnd(controller->currentGame, false);
        ASSERT_TRUE(end);
        EXPECT_EQ((*end)["Crazy Category"], c.crazyKey);
        Save().setCurrentAvailableCategories(offer);
    }
}

}  // namespace
}  // namespace controller_test
