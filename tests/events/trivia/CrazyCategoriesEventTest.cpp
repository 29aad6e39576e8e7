// The bonus-category event: which handler is the instance, the announcement
// once per event id, the bonus stars after the level complete's reward
// animation (only in the bonus category, only while the event runs), paying
// once with its analytics, and the bonus living in memory only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/framework/GameEventV2.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "core/app/TrackerManager.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "tests/support/RecordingTracker.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindow.h"

namespace trivia_events_test {
namespace {

// Finishes a quiz in some category, lets the level complete's reward animation end and checks
// whether the event offers the quiz's stars a second time in a flyout. The handler's static
// functions work through its current instance, so a handler is started first, then given a bonus
// category, and the quiz is finished after that. The payment itself waits for the tap on the
// flyout. The prefs remember the announced event id and a progress stamp, while the bonus category
// lives in the handler and goes with it.
class CrazyCategoriesEvent : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        TrackerManager::Instance()->addTracker(&tracker);
    }
    // The tracker belongs to the fixture and has to leave the manager before it is destroyed; the
    // manager may already be gone, hence the check. The handler is released before the base class
    // takes the scene down.
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Instance()) trackers->removeTracker(&tracker);
        handler.reset();
        TriviaEventsTest::TearDown();
    }
    // Replaces the held handler, which ends the previous one; references to that one are void from
    // then on. The new handler becomes the instance in Init.
    ZBLCrazyCategoriesEventHandler& Start(int id = 105, const std::string& data = "{}") {
        handler = std::make_shared<ZBLCrazyCategoriesEventHandler>();
        handler->Init(Record("CrazyCategories", id, data));
        return *handler;
    }
    // A finished quiz of `category` that paid `stars`.
    void Finished(const std::string& category, int stars) {
        // Writes the category and the stars straight into the progress object, as these two are
        // what the eligibility and the bonus amount are read from.
        ZBLQuizProgress& quiz = RunQuiz(3, 8);
        quiz.quizCategory = category;
        quiz.finalStarReward = stars;
    }
    // Counts waiting flyouts along with the one on screen, so a bonus that is queued but not yet
    // drawn is noticed too.
    static int FlyoutCount() {
        return MXRWindow::GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kFlyoutQueue);
    }
    std::shared_ptr<ZBLCrazyCategoriesEventHandler> handler;
    hbtest::RecordingTracker tracker;
};

TEST_F(CrazyCategoriesEvent, TheBonusCategoryPaysItsStarsAgainOnCollect) {
    Load(8);
    App::player->SetStars(1000);
    ZBLCrazyCategoriesEventHandler& h = Start();
    // Set by hand because the roll is random and the test needs a known match.
    h.bonusCategory = "Animals";
    Finished("Animals", 120);
    EXPECT_TRUE(ZBLCrazyCategoriesEventHandler::BonusStarsEligable());
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::GetLevelCompleteRewardAmount(), 120);
    // The end of the reward animation is what brings up the flyout; being eligible alone shows
    // nothing.
    h.OnLevelCompleteRewardAnimFinished();
    auto* flyout = Shown<ZBLCrazyCategoriesRewardPopup>();
    ASSERT_NE(flyout, nullptr) << "no bonus flyout";
    EXPECT_EQ(flyout->MyQueueName(), JNXWindowQueueController::kFlyoutQueue);
    Step(2);
    EXPECT_EQ(TextOf(flyout->amountText), "120");
    EXPECT_EQ(App::player->stars(), 1000) << "paid before the collect";
    SaveShot("crazy_categories_bonus");

    ASSERT_TRUE(TapOn(flyout->collectButton));
    // Paid at the tap, 1000 + 120, while the stars are still to fly.
    EXPECT_EQ(App::player->stars(), 1120);
    EXPECT_FALSE(flyout->collectButton->interactable());
    auto awards = tracker.Of("NonCoin Award");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]["Source"], "Crazy Category Bonus Stars");
    EXPECT_FALSE(awards[0].contains("Sub Source"));
    EXPECT_EQ(awards[0]["Type"], "Stars");
    EXPECT_EQ(awards[0]["Amount"], "120");
    // The amount is sent twice: as the text "120" under "Amount" and as a number under a key named
    // after the source.
    EXPECT_EQ(awards[0]["Crazy Category Bonus Stars"], 120);
    // A second collect pays nothing more.
    flyout->Collect();
    EXPECT_EQ(App::player->stars(), 1120);
    ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLCrazyCategoriesRewardPopup>() == nullptr; }, 10.0))
        << "the flyout stayed after its stars flew";
    EXPECT_EQ(App::player->stars(), 1120);
    EXPECT_EQ(tracker.Of("NonCoin Award").size(), 1u);
}

TEST_F(CrazyCategoriesEvent, NoBonusOutsideTheBonusCategoryOrTheRunningPhase) {
    Load(8);
    // The names must match to the letter, so "animals" does not earn the bonus of "Animals". Two
    // empty names are equal yet not eligible, or any quiz without a category would pay when
    // nothing was rolled. The last case matches but has ended.
    struct Case {
        const char* name;
        std::string bonus, played;
        int endInSeconds;  // from now; negative: ended
        bool eligible;
    } cases[] = {
        {"bonus category, running", "Animals", "Animals", 3600, true},
        {"another category", "Animals", "Food", 3600, false},
        {"letter case differs", "Animals", "animals", 3600, false},
        {"nothing rolled", "", "", 3600, false},
        {"after the end", "Animals", "Animals", -10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::player->SetStars(500);
        ZBLCrazyCategoriesEventHandler& h = Start();
        // Moves the end relative to the current clock after the handler is started: 3600 leaves an
        // hour, -10 is already past.
        h.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(c.endInSeconds);
        h.bonusCategory = c.bonus;
        Finished(c.played, 80);
        EXPECT_EQ(ZBLCrazyCategoriesEventHandler::BonusStarsEligable(), c.eligible);
        h.OnLevelCompleteRewardAnimFinished();
        Step(5);
        // Checks the queue as well as the window, so a flyout that was wrongly queued but is not
        // yet open also fails; the queue's names are printed to help then.
        EXPECT_EQ(FlyoutCount() > 0, c.eligible) << ::testing::PrintToString(trivia_scene::QueueNames("queue_flyout"));
        auto* open = c.eligible ? Shown<ZBLCrazyCategoriesRewardPopup>() : OpenNow<ZBLCrazyCategoriesRewardPopup>();
        EXPECT_EQ(open != nullptr, c.eligible);
        if (open) {
            ASSERT_TRUE(TapOn(open->collectButton));
            EXPECT_EQ(App::player->stars(), 580);
            // Waits until the queue is empty, or the leftover flyout would be counted in the next
            // case. The stars before that are 500 + 80.
            ASSERT_TRUE(RunUntil([&] { return FlyoutCount() == 0; }, 10.0));
        } else {
            EXPECT_EQ(App::player->stars(), 500);
        }
    }
    // Without a handler nothing is eligible.
    handler.reset();
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::Instance, nullptr);
    EXPECT_FALSE(ZBLCrazyCategoriesEventHandler::BonusStarsEligable());
}

TEST_F(CrazyCategoriesEvent, TheAnnouncementShowsOncePerEventId) {
    Load(8);
    // Only the last announced id is remembered, not a list of them. That is why 105 is shown again
    // at the end, after 106 has taken its place.
    struct Visit {
        int id;
        bool shows;
    } visits[] = {{105, true}, {105, false}, {106, true}, {106, false}, {105, true}};
    for (const Visit& s : visits) {
        SCOPED_TRACE(s.id);
        ZBLCrazyCategoriesEventHandler& h = Start(s.id);
        EXPECT_EQ(h.OnGameSceneBegan(), s.shows);
        auto* popup = Shown<ZBLCrazyCategoriesPopup>();
        EXPECT_EQ(popup != nullptr, s.shows);
        // Holds after quiet visits too, since the id stored by the earlier showing stays in place.
        EXPECT_EQ(CPlayerPrefs::GetInt(ZBLCrazyCategoriesEventHandler::kFtuxKey, 0), s.id);
        if (!popup) continue;
        Step(2);
        EXPECT_EQ(TextOf(popup->descriptionText), "Complete Crazy Category levels to earn 2x more Stars");
        EXPECT_EQ(TextOf(popup->continueText), "OKAY");
        int closed = 0;
        h.OnMyPopupWasClosed_action.push_back([&] { ++closed; });
        // Comparing addresses picks out the first visit, which works because the loop takes the
        // elements by reference.
        if (&s == &visits[0]) SaveShot("crazy_categories_announcement");
        // OKAY and the close button both close it.
        ASSERT_TRUE(TapOn(s.id == 106 ? popup->closeButton : popup->continueButton));
        ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLCrazyCategoriesPopup>() == nullptr; }, 2.0));
        EXPECT_EQ(closed, 1);
    }
    // The lobby and game buttons open it whatever was shown.
    ZBLCrazyCategoriesEventHandler& h = Start(105);
    h.OnMainMenuButtonPressed(true);
    EXPECT_NE(Shown<ZBLCrazyCategoriesPopup>(), nullptr);
    EXPECT_EQ(h.GetMainMenuButtonText(), "ZOVOR OVEZIZIZEZ");
    EXPECT_EQ(h.GetGameButtonText(), "ZOVOR OVEZIZIZEZ");
    EXPECT_EQ(h.GetEventDisplayName(), "ZOVOR OVEZIZIZEZ");
}

TEST_F(CrazyCategoriesEvent, InstanceIsTheLastInitialisedHandlerUntilItGoes) {
    Load(8);
    auto first = std::make_shared<ZBLCrazyCategoriesEventHandler>();
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::Instance, nullptr) << "made, not initialised";
    first->Init(Record("CrazyCategories", 105, R"({"economy":{"x":1}})"));
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::Instance, first.get());
    auto second = std::make_shared<ZBLCrazyCategoriesEventHandler>();
    second->Init(Record("CrazyCategories", 106, "{}"));
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::Instance, second.get());
    // Letting the older handler go must leave the instance alone, as it already points to the
    // newer one.
    first.reset();
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::Instance, second.get()) << "an older handler cleared the newer";
    second->Dispose();
    EXPECT_EQ(ZBLCrazyCategoriesEventHandler::Instance, nullptr);
    // Nothing is rolled without a handler.
    ZBLCrazyCategoriesEventHandler::RollBonusCategory({"Animals"});
    // The disposed handler is still held here, so its field can be read: with no instance the roll
    // had nowhere to write.
    EXPECT_TRUE(second->bonusCategory.empty());
}

TEST_F(CrazyCategoriesEvent, AfterARestartTheBonusIsEmptyUntilTheNextRoll) {
    Load(8);
    ZBLCrazyCategoriesEventHandler& before = Start();
    ZBLCrazyCategoriesEventHandler::RollBonusCategory({"Animals", "Food", "Birds"});
    EXPECT_FALSE(before.bonusCategory.empty());
    // A new process: a new handler for the same event.
    ZBLCrazyCategoriesEventHandler& after = Start();
    EXPECT_TRUE(after.bonusCategory.empty());
    Finished("Animals", 50);
    // A quiz in "Animals" was finished, but with an empty bonus category there is nothing to
    // match.
    EXPECT_FALSE(ZBLCrazyCategoriesEventHandler::BonusStarsEligable());
    // Every name of the offer comes up.
    const std::vector<std::string> offer = {"Animals", "Food", "Birds"};
    std::vector<int> seen(offer.size(), 0);
    // With even odds a given name would be missed in 300 rolls with a chance of (2/3)^300, about 1
    // in 10^53, so the test does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        ZBLCrazyCategoriesEventHandler::RollBonusCategory(offer);
        for (size_t k = 0; k < offer.size(); ++k)
            if (after.bonusCategory == offer[k]) ++seen[k];
    }
    for (size_t k = 0; k < offer.size(); ++k) EXPECT_GT(seen[k], 0) << offer[k];
    // Each roll adds to one counter at most, so a sum of 300 means that not one roll fell outside
    // the offer.
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 300) << "a name outside the offer was rolled";
    // An empty offer keeps what was rolled.
    const std::string kept = after.bonusCategory;
    // With no names to choose from the roll leaves the field alone, and does not clear it or pick
    // from an empty list.
    ZBLCrazyCategoriesEventHandler::RollBonusCategory({});
    EXPECT_EQ(after.bonusCategory, kept);
}

TEST_F(CrazyCategoriesEvent, UpdateProgressKeepsTheServerClock) {
    Load(8);
    ZBLCrazyCategoriesEventHandler& h = Start();
    // Starting the handler writes no stamp, so the key found below comes from UpdateProgress.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZBLCrazyCategoriesEventHandler::kProgressStampKey));
    // A null progress is accepted, because the call just records the server's time and needs no
    // content.
    h.UpdateProgress(nullptr);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(ZBLCrazyCategoriesEventHandler::kProgressStampKey));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLCrazyCategoriesEventHandler::kProgressStampKey),
              ServerHandler::UnixServerTime());
}

}  // namespace
}  // namespace trivia_events_test
