// A fresh install of the main title meets its new-player gifts through the
// lobby's popup queue, which runs again each time the player comes back to the
// game: the first sync at level 1 marks the welcome gift, the lobby at level 3
// marks the calendar and at level 4 the calendar offers day 1. COLLECT jumps
// the tile, flies the 200 coins and closes; the reminder of day 2 waits for
// 11:00 next day. A restart the same day shows nothing, the next day brings
// day 2 (120 gems). At level 14 the welcome gift pays its 300 coins once and
// closes on the flight's end. Headless against the stand-in back-end, the
// device's zone pinned at UTC; the steps are photographed under
// screenshots/new-player/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engagement/KVWelcomeGiftPopup.h"
#include "engagement/NewUserRewardsManager.h"
#include "engagement/NewUserRewardsPopup.h"
#include "engagement/NewUserRewardsRewardUI.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/e2e/OfferMarks.h"
#include "tests/support/EventClock.h"
#include "tests/support/NotificationRecords.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

constexpr double kDay = 24 * 3600;

class NewPlayerGifts : public DeviceTest {
protected:
    NewPlayerGifts() { road = "new-player"; }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "new-player";
    }
    void SetUp() override {
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        options.localOffset = engine::TimeSpan();
        clock = std::make_unique<hbtest::EventClock>(options);
        // The road spans one calendar day and the start of the next: begin in
        // the morning so no midnight falls inside the first day.
        const engine::DateTime now = clock->UtcNow();
        if (now.Hour() >= 20 || now.Hour() < 6)
            clock->Advance((now.Date().AddDays(now.Hour() >= 20 ? 1 : 0).AddHours(8) - now).TotalSeconds());
    }
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }

    // The player's level, on the device and on the back-end, as a level gained
    // elsewhere would leave them.
    void RaiseTo(int level) {
        MetaGameBehavior::Current().SetPlayerLevel(level);
        Control("PUT", "/test/players/" + App::Player()->id, engine::Json{{"user", {{"level", std::to_string(level)}}}});
    }
    // The run's first user sync has been answered: the gifts have their knobs.
    ::testing::AssertionResult Synced() {
        if (!RunUntil(
                [] {
                    NewUserRewardsManager* calendar = NewUserRewardsManager::Instance();
                    return KVWelcomeGiftManager::IsServerSynced && calendar && calendar->unlockLevel != -1;
                },
                15.0))
            return ::testing::AssertionFailure() << "no user sync in this run";
        return ::testing::AssertionSuccess();
    }
    // The player leaves the game for another app and comes back: the lobby's
    // popup queue runs again.
    void LeaveAndComeBack() {
        engine::Application::SetPaused(true);
        RunWithIo(0.5);
        engine::Application::SetPaused(false);
        RunWithIo(0.5);
    }
    // The calendar once it rests on screen with COLLECT reachable.
    NewUserRewardsPopup* CalendarShows(double wait = 20.0) {
        NewUserRewardsPopup* popup = nullptr;
        const bool shown = RunUntil(
            [&] {
                popup = Open<NewUserRewardsPopup>();
                return popup && popup->collectButton && popup->collectButton->IsInteractable() &&
                       Tappable(popup->collectButton->gameObject());
            },
            wait);
        if (!shown) {
            ADD_FAILURE() << "no calendar; labels: " << VisibleLabels();
            return nullptr;
        }
        return popup;
    }
    // Closes what the lobby's queue opens beside the gifts (the new mission).
    ::testing::AssertionResult SettleLobby() {
        if (auto r = CloseNewMissionPopup(); !r) return r;
        RunWithIo(2.0);
        return ::testing::AssertionSuccess();
    }
    int CreditsFrom(const std::string& source) const {
        int n = 0;
        for (const engine::Json& e : tracker.Data("Free Coins"))
            if (e.value("Source", std::string()) == source) ++n;
        return n;
    }
    static std::vector<std::string> TileTitles(const NewUserRewardsPopup& popup) {
        std::vector<std::string> titles;
        for (const auto& tile : popup.rewardUIs) titles.push_back(TextOf(tile->titleText));
        return titles;
    }

    std::unique_ptr<hbtest::EventClock> clock;
};

TEST_F(NewPlayerGifts, CollectsTheCalendarDaysAndTheWelcomeGift) {
    // ---- a fresh install: the game makes the player; level 1 at the first sync ----
    PreparedPlayer offers;  // only the device's marks of the unrelated offers
    MeetOffers(offers);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(Boot());
    ASSERT_NE(App::Player(), nullptr);
    ASSERT_TRUE(Synced());
    EXPECT_EQ(App::Player()->level(), 1);
    ASSERT_FALSE(App::Player()->id.empty());
    EXPECT_TRUE(KVWelcomeGiftManager::IsNewUser()) << "the first sync at level 1 marks the welcome gift";
    EXPECT_FALSE(KVWelcomeGiftManager::HasWelcomeGiftAwarded());
    EXPECT_EQ(NewUserRewardsManager::Instance()->unlockLevel, 4) << "the title's knob";
    EXPECT_FALSE(NewUserRewardsManager::HasCountKey());
    ASSERT_TRUE(SettleLobby());
    LeaveAndComeBack();
    EXPECT_FALSE(NewUserRewardsManager::HasCountKey()) << "level 1 is no mark";
    EXPECT_EQ(Open<NewUserRewardsPopup>(), nullptr);
    EXPECT_EQ(Open<KVWelcomeGiftPopup>(), nullptr);

    // ---- level 3: the lobby's queue marks the calendar, shows nothing ----
    RaiseTo(3);
    LeaveAndComeBack();
    ASSERT_TRUE(SettleLobby());
    EXPECT_TRUE(NewUserRewardsManager::HasCountKey()) << "marked one level before the calendar";
    EXPECT_EQ(NewUserRewardsManager::Instance()->rewardsCollected(), 0);
    EXPECT_EQ(Open<NewUserRewardsPopup>(), nullptr);

    // ---- level 4: day 1 ----
    RaiseTo(4);
    LeaveAndComeBack();
    NewUserRewardsPopup* calendar = CalendarShows();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(TileTitles(*calendar),
              (std::vector<std::string>{"Today", "Tomorrow", "DAY 3", "DAY 4", "DAY 5", "DAY 6", "DAY 7"}));
    EXPECT_EQ(TextOf(calendar->rewardUIs[0]->rewardText), "200 COINS");
    EXPECT_TRUE(calendar->rewardUIs[0]->todayObjects[0]->activeSelf());
    ASSERT_TRUE(Shot("01-day-1"));

    // COLLECT: the tile jumps, 200 coins fly, the calendar closes.
    const long long coinsBefore = Coins();
    engine::Ref<NewUserRewardsPopup> calendarRef(calendar);
    engine::Ref<NewUserRewardsRewardUI> tile1(calendar->rewardUIs[0].get());
    ASSERT_TRUE(TapButton(calendar->collectButton));
    EXPECT_EQ(Coins(), coinsBefore + 200);
    EXPECT_EQ(CreditsFrom("New User Reward Day 1"), 1);
    EXPECT_TRUE(tile1->IsJumping());
    RunWithIo(1.1);
    ASSERT_TRUE(calendarRef) << "the calendar waits for the coin flight";
    EXPECT_TRUE(tile1->checkObject->activeSelf());
    EXPECT_TRUE(tile1->scrimObject->activeSelf());
    ASSERT_TRUE(Shot("02-day-1-collected", false));
    ASSERT_TRUE(RunUntil([&] { return !calendarRef || !calendarRef->gameObject().activeInHierarchy(); }, 10.0))
        << "the flight's end closes the calendar";
    EXPECT_EQ(Coins(), coinsBefore + 200);
    EXPECT_EQ(CreditsFrom("New User Reward Day 1"), 1);
    EXPECT_EQ(NewUserRewardsManager::Instance()->rewardsCollected(), 1);

    // The reminder of day 2: 11:00 the next day.
    const auto reminders = hbtest::PendingOf(NotificationType::NEW_USER_REW);
    ASSERT_EQ(reminders.size(), 1u);
    const engine::DateTime due = NewUserRewardsManager::LocalServerNow().Date().AddDays(1).AddHours(11);
    EXPECT_NEAR((reminders[0].time - due).TotalSeconds(), 0.0, 1.0)
        << reminders[0].time.ToString() << " vs " << due.ToString();
    EXPECT_EQ(reminders[0].title, "Day 2 Reward");
    EXPECT_EQ(reminders[0].message, "Your 120 GEMS is ready to collect!");
    EXPECT_EQ(reminders[0].extraData.value("notification_type", ""), "day_2_reward_lpn");

    // ---- a restart the same day: no calendar ----
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(SettleLobby());
    LeaveAndComeBack();
    RunWithIo(1.0);
    EXPECT_EQ(Open<NewUserRewardsPopup>(), nullptr);
    EXPECT_EQ(App::Player()->level(), 4);

    // ---- the next day: day 2 ----
    // The game clock is the server's, which the next sync (the next launch) brings.
    clock->Advance(kDay);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(CloseNewMissionPopup(5.0));
    if (!Open<NewUserRewardsPopup>()) LeaveAndComeBack();
    calendar = CalendarShows();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(TextOf(calendar->rewardUIs[0]->titleText), "DAY 1");
    EXPECT_TRUE(calendar->rewardUIs[0]->checkObject->activeSelf());
    EXPECT_FALSE(calendar->rewardUIs[0]->exObject->activeSelf());
    EXPECT_EQ(TextOf(calendar->rewardUIs[1]->titleText), "Today");
    EXPECT_EQ(TextOf(calendar->rewardUIs[2]->titleText), "Tomorrow");
    EXPECT_EQ(TextOf(calendar->rewardUIs[1]->rewardText), "120 GEMS");
    ASSERT_TRUE(Shot("03-day-2"));
    const int gemsBefore = App::Player()->gems;
    calendarRef = calendar;
    ASSERT_TRUE(TapButton(calendar->collectButton));
    EXPECT_EQ(App::Player()->gems, gemsBefore + 120);
    ASSERT_TRUE(RunUntil([&] { return !calendarRef || !calendarRef->gameObject().activeInHierarchy(); }, 10.0));
    EXPECT_EQ(App::Player()->gems, gemsBefore + 120);
    EXPECT_EQ(NewUserRewardsManager::Instance()->rewardsCollected(), 2);

    // ---- level 14: the welcome gift, once ----
    ASSERT_TRUE(SettleLobby());
    RaiseTo(14);
    LeaveAndComeBack();
    KVWelcomeGiftPopup* gift = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            gift = Open<KVWelcomeGiftPopup>();
            return gift && gift->collectButton && Tappable(gift->collectButton->gameObject());
        },
        20.0))
        << "no welcome gift; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(gift->topText), "Enjoy 300 FREE coins\non us!");
    EXPECT_EQ(TextOf(gift->amountText), "300");
    ASSERT_TRUE(Shot("04-welcome-gift"));
    const long long beforeGift = Coins();
    engine::Ref<KVWelcomeGiftPopup> giftRef(gift);
    ASSERT_TRUE(TapButton(gift->collectButton));
    EXPECT_EQ(Coins(), beforeGift + 300);
    EXPECT_EQ(CreditsFrom(KVWelcomeGiftPopup::kCreditSource), 1);
    EXPECT_FALSE(gift->collectButton->IsInteractable());
    TapCentreOf(gift->collectButton->gameObject());
    EXPECT_EQ(Coins(), beforeGift + 300) << "a second tap paid again";
    RunWithIo(0.5);
    EXPECT_TRUE(giftRef && giftRef->gameObject().activeInHierarchy()) << "open while the coins fly";
    ASSERT_TRUE(RunUntil([&] { return !giftRef || !giftRef->gameObject().activeInHierarchy(); }, 10.0))
        << "the flight's end closes the gift";
    EXPECT_EQ(Coins(), beforeGift + 300);
    EXPECT_EQ(CreditsFrom(KVWelcomeGiftPopup::kCreditSource), 1);
    EXPECT_TRUE(KVWelcomeGiftManager::HasWelcomeGiftAwarded());

    // Later passes show nothing.
    ASSERT_TRUE(SettleLobby());
    LeaveAndComeBack();
    RunWithIo(1.0);
    EXPECT_EQ(Open<KVWelcomeGiftPopup>(), nullptr);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(SettleLobby());
    LeaveAndComeBack();
    RunWithIo(1.0);
    EXPECT_EQ(Open<KVWelcomeGiftPopup>(), nullptr);
    EXPECT_EQ(Open<NewUserRewardsPopup>(), nullptr);
    EXPECT_EQ(Coins(), beforeGift + 300);
    EXPECT_EQ(CreditsFrom(KVWelcomeGiftPopup::kCreditSource), 1);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 4u);
}

}  // namespace
}  // namespace e2e
