// The return-to-game gift with a test economy that gives gifts: the four
// reminders of a leave, the return check's three hours, the test schedules,
// and the popup's collect, paid once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engagement/ReturnGameGiftManager.h"
#include "engagement/ReturnGameGiftPopup.h"
#include "engagement/ReturnGameGiftReward.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/controls/Button.h"
#include "titles/phrase/OMBEcon.h"
#include "tests/engagement/CrossPromoFixture.h"
#include "tests/support/NotificationRecords.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace cross_promo_test {
namespace {

using harbrook::plugins::NotificationType;
// Plays leaves and returns against the gift manager and reads the results from pending
// notifications, stored prefs, the popup and the player's credits. OnPauseGame(false) is the
// leaving side, which asks the economy for a gift per offset and posts reminders;
// OnPauseGame(true) is the return side, which measures the stored left time and may open the
// popup. GiftEcon makes the amounts predictable from the hours and records what was asked. The
// clock moves with the frames, so popups need RunFor before they can be looked up.
constexpr NotificationType kKind = NotificationType::RES_RETURN_GAME_GIFT;

// The title's economy with gifts: 10 coins an hour, spins from a day away,
// the tier by the hours (none for `skipHours`).
class GiftEcon : public OMBEcon {
public:
    // Records the question before deciding, so a skipped offset still counts as asked. The tier
    // follows the thresholds 24, 48 and 168, each inclusive: 30 hours give tier 2, 300 coins and 3
    // spins, while 3 hours give tier 1, 30 coins and no spins. Fractions of an hour are cut off
    // for the coins and the skip check, but not for the tier.
    std::shared_ptr<ReturnGameGiftReward> GetReturnReward(int level, float leftHours) override {
        asked.push_back({level, leftHours});
        if (static_cast<int>(leftHours) == skipHours) return nullptr;
        const int tier = leftHours >= 168 ? 4 : leftHours >= 48 ? 3 : leftHours >= 24 ? 2 : 1;
        return std::make_shared<ReturnGameGiftReward>(tier, engine::Decimal(static_cast<int>(leftHours) * 10),
                                                      engine::Decimal(leftHours >= 24 ? 3 : 0));
    }
    // Level and hours of the requests, in call order.
    std::vector<std::pair<int, float>> asked;
    // Whole hours that yield no gift; -1 matches no absence of zero hours or more.
    int skipHours = -1;
};

class ReturnGameGiftTest : public CrossPromoTest {
protected:
    void SetUp() override {
        CrossPromoTest::SetUp();
        // 17:00 UTC in a UTC zone: every offset's reminder falls in the day,
        // clear of the night-time shift.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        // From 17:00 the 16-hour reminder lands at 09:00 and the 24, 48 and 168-hour ones at
        // 17:00.
        trivia_scene::FollowFrameClock(engine::DateTime(2026, 12, 28, 17, 0, 0, engine::DateTimeKind::Utc));
        econ = App::GetGameSpecificEcon<GiftEcon>();
        gifts = &engine::GameObject::Create("ReturnGameGiftManager")->AddComponent<ReturnGameGiftManager>();
        Step(5);
        // Cleared after the first frames, so that a test counts just the notifications it causes
        // itself.
        hbtest::DeviceNotifications().ClearAll();
    }
    // Pause state and time zone are set outside the fixture object, so they are restored here even
    // when an ASSERT ends a test while the app is paused.
    void TearDown() override {
        engine::Application::SetPaused(false);
        engine::LocalTimeZone::UseSystem();
        CrossPromoTest::TearDown();
    }
    // The app comes back after `hours` away on the game clock.
    void ReturnAfter(double hours) {
        // The absence is made by backdating the stored time; the clock itself does not jump, so
        // one test can play several absences in a row.
        engine::PlayerPrefs::SetString(ReturnGameGiftManager::kLeftTimeKey,
                                       MXRDateTime::SerializeInvariant(DateTimeCheat::UtcNow().AddHours(-hours)));
        // true stands for coming back. The frames that follow give the popup time to open.
        gifts->OnPauseGame(true);
        RunFor(0.6);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& n : hbtest::PendingOf(kKind)) out.push_back(n.message);
        return out;
    }

    GiftEcon* econ = nullptr;
    ReturnGameGiftManager* gifts = nullptr;
};

TEST_F(ReturnGameGiftTest, LeavingSchedulesFourRemindersOfTheGiftOnTheDeviceClock) {
    // Taken before the pause, because the reminder offsets are measured from the moment of
    // leaving.
    const engine::DateTime left = Now();
    engine::Application::SetPaused(true);
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetString(ReturnGameGiftManager::kLeftTimeKey, ""),
              MXRDateTime::SerializeInvariant(DateTimeCheat::UtcNow()));
    const auto pending = hbtest::PendingOf(kKind);
    ASSERT_EQ(pending.size(), 4u);
    const int hours[] = {16, 24, 48, 168};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pending[i].title, "Dovecraft");
        EXPECT_EQ(pending[i].extraData, (Json{{"notification_type", "return_gift_" + std::to_string(i + 1)}}));
        EXPECT_FALSE(pending[i].repeats);
        // 0.01 hours is 36 seconds, which absorbs the frame stepped between taking the time and
        // reading the list.
        EXPECT_NEAR((pending[i].time - left).TotalHours(), hours[i], 0.01);
    }
    // The amounts are ten coins per offset hour: 16 gives 160 and 168 gives 1680. The last text
    // leaves out the spins, although that gift carries 3.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"We just sent you 160 coins!", "We just sent you 3 spins + 240 coins!",
                                                    "Last chance to collect your 3 spins + 480 coins!",
                                                    "How does 1680 free coins sound?"}));
    ASSERT_EQ(econ->asked.size(), 4u);
    EXPECT_EQ(econ->asked[0].first, 20) << "for the player's level";

    // Back: the four go before anything else.
    engine::Application::SetPaused(false);
    Step();
    EXPECT_TRUE(hbtest::PendingOf(kKind).empty());
    EXPECT_GE(hbtest::CancelsOf(kKind), 2);

    // An offset without a gift posts no reminder.
    econ->skipHours = 48;
    gifts->OnPauseGame(false);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"We just sent you 160 coins!", "We just sent you 3 spins + 240 coins!",
                                                    "How does 1680 free coins sound?"}));
    // The third pending reminder still carries number 4: the suffix comes from the offset's place
    // in the schedule, not from how many were posted.
    EXPECT_EQ(hbtest::PendingOf(kKind)[2].extraData["notification_type"], "return_gift_4") << "by position";
}

// Each case carries 5 coins and 2 spins, so the texts of tiers 1 and 4 show that they leave spins
// out even when the gift has some.
TEST_F(ReturnGameGiftTest, MessagesByTierAndNoneOutsideOneToFour) {
    const struct {
        int tier;
        const char* text;
    } cases[] = {{1, "We just sent you 5 coins!"},           {2, "We just sent you 2 spins + 5 coins!"},
                 {3, "Last chance to collect your 2 spins + 5 coins!"}, {4, "How does 5 free coins sound?"},
                 {0, ""},                                      {5, ""}, {-1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(ReturnGameGiftManager::GetNotificationMessage(
                      ReturnGameGiftReward(c.tier, engine::Decimal(5), engine::Decimal(2))),
                  c.text);
    }
    EXPECT_EQ(ReturnGameGiftReward().tier, 1);
    EXPECT_EQ(ReturnGameGiftReward().coins, engine::Decimal(0));
}

TEST_F(ReturnGameGiftTest, ThreeHoursAwayOpenTheGiftAndLessShowsNothing) {
    // One minute short of three hours must stay silent, while exactly three must open the popup,
    // so the limit is inclusive.
    const struct {
        double hours;
        bool popup;
    } cases[] = {{2.0 + 59.0 / 60, false}, {3.0, true}, {30.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        // Emptied per case, so that the last entry read below belongs to this return.
        econ->asked.clear();
        ReturnAfter(c.hours);
        ReturnGameGiftPopup* popup = Showing<ReturnGameGiftPopup>();
        ASSERT_EQ(popup != nullptr, c.popup);
        if (!popup) continue;
        ASSERT_TRUE(popup->Reward());
        EXPECT_NEAR(econ->asked.back().second, c.hours, 0.01) << "the gift of the hours actually away";
        EXPECT_EQ(TextOf(popup->coinsText), std::to_string(static_cast<int>(c.hours) * 10));
        EXPECT_EQ(Shown(popup->spinsText), c.hours >= 24);
        // Closed and given time to go, or the next case could find this window instead of its own.
        popup->Close();
        RunFor(0.6);
    }
    // No stored time, or one that is no date: nothing.
    engine::PlayerPrefs::DeleteKey(ReturnGameGiftManager::kLeftTimeKey);
    gifts->OnPauseGame(true);
    RunFor(0.6);
    EXPECT_EQ(Showing<ReturnGameGiftPopup>(), nullptr);
    engine::PlayerPrefs::SetString(ReturnGameGiftManager::kLeftTimeKey, "yesterday");
    gifts->OnPauseGame(true);
    RunFor(0.6);
    EXPECT_EQ(Showing<ReturnGameGiftPopup>(), nullptr);
}

TEST_F(ReturnGameGiftTest, CollectPaysTheGiftOnceAndForgetsTheAbsence) {
    // Five hours are worth 50 coins, which take the player from 1000 to 1050.
    ReturnAfter(5);
    ReturnGameGiftPopup* popup = Showing<ReturnGameGiftPopup>();
    ASSERT_NE(popup, nullptr);
    SaveShot("return_gift_popup");
    ASSERT_TRUE(TappedNetworked(*popup->collectButton));
    EXPECT_EQ(App::player->credits, engine::Decimal(1050));
    const std::vector<Json> paid = tracked.Of("Free Coins");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["Source"], "Return Game Gift");
    // Deleting the left time is what keeps the gift from being paid twice: the later return finds
    // no absence to measure.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReturnGameGiftManager::kLeftTimeKey));
    RunFor(0.6);
    EXPECT_EQ(Showing<ReturnGameGiftPopup>(), nullptr);
    gifts->OnPauseGame(true);  // a later start of the same absence
    RunFor(0.6);
    EXPECT_EQ(Showing<ReturnGameGiftPopup>(), nullptr);
    EXPECT_EQ(App::player->credits, engine::Decimal(1050));

    // Offline, the gift waits behind the internet message.
    ReturnAfter(4);
    popup = Showing<ReturnGameGiftPopup>();
    ASSERT_NE(popup, nullptr);
    Offline(true);
    ASSERT_TRUE(TappedNetworked(*popup->collectButton));
    RunFor(0.6);
    EXPECT_NE(InternetMessage(), nullptr);
    // The second gift would have added 40 coins, so an unchanged 1050 shows that nothing was paid
    // while offline.
    EXPECT_EQ(App::player->credits, engine::Decimal(1050));
    Offline(false);
}

TEST_F(ReturnGameGiftTest, WithoutAGiftThePopupShowsNoAmountAndCollectOnlyCloses) {
    // The 6.5 hours used below are cut to 6 by GiftEcon, so this return gets no reward.
    econ->skipHours = 6;
    ReturnAfter(6.5);
    ReturnGameGiftPopup* popup = Showing<ReturnGameGiftPopup>();
    ASSERT_NE(popup, nullptr) << "every return after three hours opens it";
    EXPECT_FALSE(popup->Reward());
    EXPECT_FALSE(Shown(popup->coinsGroup));
    EXPECT_FALSE(Shown(popup->spinsText));
    ASSERT_TRUE(TappedNetworked(*popup->collectButton));
    RunFor(0.6);
    EXPECT_EQ(Showing<ReturnGameGiftPopup>(), nullptr);
    EXPECT_EQ(App::player->credits, engine::Decimal(1000));
}

TEST_F(ReturnGameGiftTest, ATestScheduleBlocksTheNormalOneUntilClearHacks) {
    const engine::DateTime start = Now();
    // A lambda cannot capture a member by name, so the pointer is copied to a local first.
    ReturnGameGiftManager* g = gifts;
    const struct {
        std::function<void()> schedule;
        // Seconds between reminders: a step of 15 puts them at 15, 30, 45 and 60 seconds after the
        // start.
        double step;
    } cases[] = {{[g] { g->TestReturnGameGiftNotifications(); }, 15},
                 {[g] { g->TestReturnGameGiftNotifications2(); }, 60},
                 {[g] { g->TestReturnGameGiftNotifications3(); }, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        c.schedule();
        EXPECT_TRUE(gifts->hackedNotifications);
        auto pending = hbtest::PendingOf(kKind);
        // Still four on later passes, so a new test schedule replaces the one before it instead of
        // adding to it.
        ASSERT_EQ(pending.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR((pending[i].time - start).TotalSeconds(), c.step * (i + 1), 2);
        gifts->OnPauseGame(false);  // the normal schedule waits
        pending = hbtest::PendingOf(kKind);
        ASSERT_EQ(pending.size(), 4u);
        // The normal schedule would put the fourth reminder 168 hours out; the longest test
        // schedule ends after 20 minutes.
        EXPECT_LT((pending[3].time - start).TotalHours(), 1);
    }
    gifts->ClearHacks();
    EXPECT_FALSE(gifts->hackedNotifications);
    EXPECT_TRUE(hbtest::PendingOf(kKind).empty());
    // With the flag cleared, the same call that was ignored above posts the normal schedule again.
    gifts->OnPauseGame(false);
    ASSERT_EQ(hbtest::PendingOf(kKind).size(), 4u);
    EXPECT_NEAR((hbtest::PendingOf(kKind)[3].time - start).TotalHours(), 168, 0.01);

    engine::PlayerPrefs::SetString(ReturnGameGiftManager::kOldTimerKey, "x");
    gifts->Reset();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReturnGameGiftManager::kOldTimerKey));
}

}  // namespace
}  // namespace cross_promo_test
