// The level-goal and bonus-category events on one device against the stand-in
// back-end: the game scene shows the goal's window and the announcement, the
// offer marks the bonus category, winning its quiz reaches the goal, whose
// gems are collected and recorded by the back-end, the level complete's
// reward animation leads to the bonus stars, and the next schedule refresh
// drops the finished goal. Shots under screenshots/level-goal-and-bonus/.
#include <httplib.h>

#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/Transform.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLBigQuizEvent.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

// Runs two scheduled events through one won quiz and follows their rewards apart: the goal pays
// gems, the bonus category pays stars. The constants feed both the prepared player and schedule
// and the expected values, so texts and balances are checked against the same numbers. The windows
// come in a fixed order, and a tap on one leads to the next, so the steps cannot be rearranged.
// Balances are checked at the tap, before the flying animation ends, then the back-end's progress,
// the list of events and the tracked awards confirm the result.
constexpr int kStartLevel = 8;
constexpr int kStartStars = 500;
constexpr int kStartGems = 25;
// Added to the 25 gems at the start this makes 85, before any gems a mission may pay.
constexpr int kGoalGems = 60;
// Used both to schedule the goal and to ask the back-end for its progress, so the two stay on the
// same event.
constexpr int kGoalEventId = 104;

// Adds to the device fixture a shot folder of its own and a look at the back-end's event record.
class LevelGoalAndBonusStarsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "level-goal-and-bonus";
        DeviceTest::SetUp();
    }
    // Built from the build directory set in the test paths header, so the shots land there
    // whatever the working directory is.
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "level-goal-and-bonus";
    }
    // The back-end's record of the player's progress in the event.
    Json StoredProgress(int eventId) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/game_events/" + std::to_string(eventId) + "/players/" + playerId);
        // No reply, another status, a body that does not parse and a body without progress all
        // give the same empty Json.
        if (!res || res->status != 200) return Json();
        bool ok = false;
        Json body = engine::ParseJson(res->body, &ok);
        return ok && body.contains("progress") ? body["progress"] : Json();
    }
    // -1 marks a missing player here and in the gem reading below, so it cannot pass for a real
    // balance.
    static int Stars() { return App::Player() ? App::Player()->stars() : -1; }
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
};

// The star reward is taken from the quiz as it is played; the goal's reward and the starting
// balances are fixed beforehand.
TEST_F(LevelGoalAndBonusStarsRoad, CollectsTheBigQuizRewardAndCrazyCategoryBonusStars) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = 1000;
    start.stars = kStartStars;
    start.gems = kStartGems;
    start.device = "an-e2e-level-goal-and-bonus";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // Scheduled before the boot so the game finds both events when it starts. The economy entries
    // set the goal: g_rew becomes its 60 gems and lvls its one level, later shown as "0/1".
    ASSERT_TRUE(ScheduleEvents(Json{
        {"events",
         {{{"id", kGoalEventId}, {"type", "BigQuiz"}, {"name", "The Big Quiz"}, {"start", -60}, {"end", 7200},
           {"expire", 9000}, {"data", {{"economy", {{"g_rew", kGoalGems}, {"lvls", 1}}}}}},
          {{"id", 105}, {"type", "CrazyCategories"}, {"name", "Crazy Categories"}, {"start", -60}, {"end", 7200},
           {"expire", 9000}}}}}));
    ASSERT_TRUE(Boot());
    // The handlers are reached through static pointers, which must be set before the next lines
    // read through them.
    ASSERT_TRUE(RunUntil([] { return ZBLBigQuizEvent::Instance && ZBLCrazyCategoriesEventHandler::Instance; }, 20.0))
        << "the schedule's two events never got their handlers";
    // The goal starts from the player's current level, so no progress is counted yet; one level
    // won takes it to "1/1".
    ASSERT_EQ(ZBLBigQuizEvent::Instance->startLevel, kStartLevel);
    ASSERT_EQ(ZBLBigQuizEvent::Instance->reward(), kGoalGems);
    ASSERT_EQ(Stars(), kStartStars);
    ASSERT_EQ(Gems(), kStartGems);
    ASSERT_TRUE(CloseNewMissionPopup());

    ButtonPlayGame* play = nullptr;
    // The lambda stores the button as it tests for it, so the pointer is ready once the wait
    // succeeds.
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));

    // ---- the game scene: the goal's window, then the announcement ----
    auto* goal = Await<ZBLBigQuizEventPopup>("02-big-quiz-window", 20.0);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(TextOf(goal->progressText), "0/1");
    EXPECT_EQ(TextOf(goal->buttonText), "CONTINUE");
    EXPECT_EQ(TextOf(goal->rewardText), std::to_string(kGoalGems));
    // The goal can be dismissed at this stage; once its reward is ready, the same window comes
    // without a close button.
    EXPECT_TRUE(goal->closeButton->gameObject().activeSelf());
    ASSERT_TRUE(TapButton(goal->continueButton));
    // The announcement comes after the goal's window has been answered, so this wait would fail
    // before that tap.
    auto* announcement = Await<ZBLCrazyCategoriesPopup>("03-announcement");
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(TextOf(announcement->descriptionText), "Complete Crazy Category levels to earn 2x more Stars");
    ASSERT_TRUE(TapButton(announcement->continueButton));

    // ---- the offer marks the bonus category ----
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0))
        << "no category selection; labels: " << VisibleLabels();
    // Copied into a string of its own, so the later comparisons keep the category that was rolled
    // for this offer.
    const std::string bonus = ZBLCrazyCategoriesEventHandler::Instance->bonusCategory;
    ASSERT_FALSE(bonus.empty()) << "the offer rolled no bonus category";
    bool offered = false;
    for (const auto& info : selection->currentCategories) offered = offered || info.categoryName == bonus;
    ASSERT_TRUE(offered) << bonus << " is not in the offer";
    ZBLCategoryButton* marked = nullptr;
    // The badge is one image placed under a category button. Once it is active, its parent object
    // is compared by address with each button's object to find the one it marks.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!selection->crazyCategoryImage || !selection->crazyCategoryImage->gameObject().activeInHierarchy())
                return false;
            for (const auto& button : selection->catButtons)
                if (button && &selection->crazyCategoryImage->gameObject().transform().parent()->gameObject() ==
                                  &button->gameObject())
                    marked = button.get();
            return marked != nullptr;
        },
        10.0))
        << "the bonus badge sits on no category button";
    // The button's name may differ in case from the event's, so case is ignored here, unlike in
    // the check of the offer above.
    EXPECT_TRUE(engine::EqualsIgnoreCase(marked->myCat, bonus)) << marked->myCat << " marked, bonus " << bonus;
    ASSERT_TRUE(Shot("04-selection-bonus-marked"));
    ASSERT_TRUE(TapLabelled(bonus));

    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels: " << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    EXPECT_EQ(Quiz()->quizCategory, bonus);
    ASSERT_TRUE(Shot("05-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- the quiz, won by taps ----
    const int questions = Quiz()->quizLength;
    ASSERT_GE(questions, 1);
    // Every question but the last ends with a tap on the button that leads on, whose label is
    // received in next. The last has no such tap, so it is answered separately and leaves the
    // loop.
    for (int q = 1; q <= questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        std::string next;
        if (q == questions) {
            // The goal's window comes over the last between screen.
            ASSERT_TRUE(RunUntil([] { return RightAnswerButton() != nullptr; }, 15.0))
                << "the answers were not revealed; labels: " << VisibleLabels();
            // Covers a quiz of a single question, where the first is also the last; longer quizzes
            // take this shot in the other branch. Either way the shot exists for the final check.
            if (q == 1) { ASSERT_TRUE(Shot("06-question-1")); } {
            ASSERT_TRUE(TapCentreOf(RightAnswerButton()->gameObject()));
            }
            break;
        }
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        if (q == 1) { ASSERT_TRUE(Shot("06-question-1")); } {
        ASSERT_TRUE(TapLabelled(next));
        }
    }
    // The level goes from 8 to 9 with the last right answer, before any reward is collected, and
    // that one level completes the goal.
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);

    // ---- the goal is reached: COLLECT ----
    auto* ready = Await<ZBLBigQuizEventPopup>("07-big-quiz-collect", 20.0);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(TextOf(ready->buttonText), "COLLECT");
    EXPECT_EQ(TextOf(ready->progressText), "1/1");
    EXPECT_EQ(TextOf(ready->rewardText), "+" + std::to_string(kGoalGems));
    EXPECT_EQ(TextOf(ready->descriptionText), "Congratulations! You've completed 1 levels!\nCollect your reward!");
    // With the reward ready, COLLECT is the way on.
    EXPECT_FALSE(ready->closeButton->gameObject().activeSelf());
    // Read just before the tap, so the next check measures this payment alone, whatever was paid
    // earlier.
    const int gemsBefore = Gems();
    ASSERT_TRUE(TapButton(ready->continueButton));
    // The gems count at the tap; the flight filmed below only shows them arriving.
    EXPECT_EQ(Gems(), gemsBefore + kGoalGems);
    ASSERT_NE(ZBLBigQuizEvent::Instance, nullptr);
    // The handler still exists after collecting but reports itself completed, hidden and no longer
    // valid. It is removed later, by a schedule refresh.
    EXPECT_TRUE(ZBLBigQuizEvent::Instance->EventCompleted());
    EXPECT_TRUE(ZBLBigQuizEvent::Instance->IsEventHidden());
    EXPECT_FALSE(ZBLBigQuizEvent::Instance->IsEventValid());
    RunWithIo(0.4);
    // Shot in mid-flight, so it must not wait for the screen to settle.
    ASSERT_TRUE(Shot("08-gems-flying", false));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLBigQuizEventPopup>() == nullptr; }, 10.0))
        << "the goal's window stayed after its gems flew";
    // The local grant comes first and the back-end's record follows, so this is a wait and not a
    // single check.
    ASSERT_TRUE(RunUntil([&] { return StoredProgress(kGoalEventId).value("rewarded", false); }, 10.0))
        << "the back-end never recorded the reward: " << engine::Dump(StoredProgress(kGoalEventId));

    // ---- the level complete; its reward animation leads to the bonus ----
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("CONTINUE"); }, 15.0))
        << "no last between screen; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("09-between-last"));
    ASSERT_TRUE(TapLabelled("CONTINUE"));
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "no level complete; labels: " << VisibleLabels();
    // Read from the quiz, because the stars depend on how it went. With 40 points the balance
    // would go from 500 to 540 here and to 580 after the bonus.
    const int points = Quiz()->finalStarReward;
    ASSERT_GT(points, 0);
    EXPECT_EQ(Stars(), kStartStars + points);
    auto* bonusWindow = Await<ZBLCrazyCategoriesRewardPopup>("10-bonus-stars", 20.0);
    ASSERT_NE(bonusWindow, nullptr);
    // The bonus equals the stars already won, which makes the double amount promised by the
    // announcement.
    EXPECT_EQ(TextOf(bonusWindow->amountText), std::to_string(points));
    ASSERT_TRUE(TapButton(bonusWindow->collectButton));
    EXPECT_EQ(Stars(), kStartStars + 2 * points);
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("11-stars-flying", false));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLCrazyCategoriesRewardPopup>() == nullptr; }, 10.0))
        << "the bonus window stayed after its stars flew";
    // The level complete's buttons are expected only after the bonus window has closed.
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(Shot("12-level-complete"));

    // ---- the next refresh drops the finished goal ----
    KavelinEventsController* events = KavelinEventsController::Instance();
    ASSERT_NE(events, nullptr);
    // The test does not ask for the refresh, so the limit leaves time for it to come by itself.
    // The other event must outlast it, leaving a count of one.
    ASSERT_TRUE(RunUntil([&] { return events->getHandlerForEvent("BigQuiz") == nullptr; }, 40.0))
        << "the finished goal stayed among the events";
    EXPECT_NE(events->getHandlerForEvent("CrazyCategories"), nullptr);
    EXPECT_EQ(events->GetCurrentEventsCount(), 1);

    // The level complete may also pay a finished mission's gems; nothing else pays any.
    std::string awards;
    int missionGems = 0, goalPayments = 0;
    // Awards other than gems are skipped. A source that starts with "Mission" adds to missionGems,
    // its amount being text that needs parsing, and a gem award from elsewhere must be the goal's.
    for (const Json& award : tracker.Data("NonCoin Award")) {
        awards += engine::Dump(award) + "\n";
        if (award.value("Type", "") != "Gems") continue;
        const std::string source = award.value("Source", "");
        if (source.rfind("Mission", 0) == 0) missionGems += std::stoi(award.value("Amount", "0"));
        else EXPECT_EQ(source, "BigQuizEvent") << awards;
        if (source == "BigQuizEvent") ++goalPayments;
    }
    // Counts payments, not gems, so a goal paid twice is caught even apart from the balance.
    EXPECT_EQ(goalPayments, 1) << awards;
    // If missions paid 5 gems, for example, this would expect 25 + 60 + 5 = 90.
    EXPECT_EQ(Gems(), kStartGems + kGoalGems + missionGems) << awards;
    EXPECT_EQ(Stars(), kStartStars + 2 * points) << awards;
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
