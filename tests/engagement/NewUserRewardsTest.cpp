// The seven-day calendar's rules on a stage of the main title, with the game
// clock pinned and moved by the test and the local zone two hours east.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engagement/NewUserRewardsManager.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engagement/NewUserRewardsPopup.h"
#include "engagement/NewUserRewardsRewardUI.h"
#include "engagement/SROptions_NewPlayerGifts.h"
#include "engine/ui/Text.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "engine/input/TestInput.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/NotificationRecords.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace {

using Manager = NewUserRewardsManager;

// 2026-12-28 at the given local hour (local = UTC + 2).
engine::DateTime LocalAt(int day, int hour, int minute = 0, int second = 0) {
    // Takes a day of December 2026 in local time and gives the UTC moment. LocalAt(29, 0, 0, 1)
    // becomes 22:00:01 UTC on the 28th, so tests near midnight can tell the local day from the UTC
    // day.
    return engine::DateTime(2026, 12, day, hour, minute, second, engine::DateTimeKind::Utc).AddHours(-2);
}

// Runs the calendar with time fully in the test's hands. The manager keeps its progress in
// PlayerPrefs as a collected count and a last collection date; tests move the clock, call Check,
// then collect. The order matters, since the first check at level 9 leaves the mark without which
// level 10 offers nothing.
class NewUserRewardsTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        // The zone is fixed before the manager exists, so day boundaries do not depend on the
        // machine running the test.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(2, 0, 0));
        clock = LocalAt(28, 9);
        // The source reads the member each time, so assigning to clock moves the game's time at
        // once. It stands still between assignments, whatever RunFor does.
        engine::WallClock::SetSource([this] { return clock; });
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("NewUserRewardsManager")->AddComponent<Manager>();
        });
        Step(2);
        // Unlock level 10 and no consecutive rule are the starting point for the tests; those that
        // need other settings change the manager's fields themselves.
        manager->ApplyKnobs(engine::ParseJson(R"({"nur": {"ul": 10, "con": false}})"));
    }
    void TearDown() override {
        // The zone setting is shared by the whole process, so it is handed back before the base
        // class takes the stage down.
        engine::LocalTimeZone::UseSystem();
        TriviaSceneTest::TearDown();
    }

    static void Level(int level) { App::player->SetLevel(level); }
    // Whether the check opened the calendar; closes what it opened.
    bool Check() {
        // Compares the check's answer with what is on screen, copies the tile titles while the
        // tiles still exist, and closes the window so that the next check starts from an empty
        // screen. When nothing opens, titles keeps its previous content.
        const bool shown = manager->CheckAndShowPopup(false);
        RunFor(0.3);
        const bool open = Open();
        EXPECT_EQ(shown, open) << "the check's answer and the screen differ";
        if (NewUserRewardsPopup* popup = Popup()) {
            titles.clear();
            for (const auto& tile : popup->rewardUIs) titles.push_back(tile->titleText->text());
            popup->CloseWindow();
            RunFor(0.5);
        }
        return shown;
    }
    static NewUserRewardsPopup* Popup() {
        // Inactive calendars left from an earlier opening are skipped; null means none is visible.
        for (NewUserRewardsPopup* w : engine::Object::FindObjectsOfType<NewUserRewardsPopup>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    static bool Open() { return Popup() != nullptr; }
    template <class T>
    static T* Showing() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    // Marks at level 9, then collects day 1 at level 10.
    void StartCalendar() {
        // The check at level 9 must come first to write the mark. Check has closed the popup by
        // the time the reward is collected, so the payment goes through the manager without the
        // tile animation. A failed ASSERT leaves this helper only, not the test that called it.
        Level(9);
        ASSERT_FALSE(Check());
        Level(10);
        ASSERT_TRUE(Check());
        manager->CollectNewUserReward();
    }

    engine::DateTime clock;
    Manager* manager = nullptr;
    // The tile titles of the last calendar a check opened.
    std::vector<std::string> titles;
};

TEST_F(NewUserRewardsTest, MarksOneLevelBeforeAndOffersDayOneAtTheUnlockLevel) {
    Level(9);
    EXPECT_FALSE(Check());
    // The mark is the mere presence of the count key; its value is still 0.
    EXPECT_TRUE(Manager::HasCountKey()) << "the check one level below marks the player";
    EXPECT_EQ(manager->rewardsCollected(), 0);
    Level(10);
    EXPECT_TRUE(Check());
    EXPECT_EQ(manager->GetTodaysRewardIndex(), 0);
    EXPECT_EQ(titles, (std::vector<std::string>{"Today", "Tomorrow", "DAY 3", "DAY 4", "DAY 5", "DAY 6", "DAY 7"}));
}

TEST_F(NewUserRewardsTest, NoCalendarForPlayersNotMarkedOrPastTheLevel) {
    // Marked, then levelled past the unlock level unseen: lost for good.
    Level(9);
    EXPECT_FALSE(Check());
    // The offer needs level 10 exactly. At 11 it is refused, and three more days do not bring it
    // back; no collection date is written either.
    Level(11);
    EXPECT_FALSE(Check());
    clock = clock.AddDays(3);
    EXPECT_FALSE(Check());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Manager::newUserRewardLastCollectedDatePref));

    // Never marked: already at the level when the feature came on.
    engine::PlayerPrefs::DeleteKey(Manager::newUserRewardCollectedCountPref);
    Level(10);
    EXPECT_FALSE(Check());
    EXPECT_FALSE(Manager::HasCountKey());

    // Off until a knob gives a level.
    manager->unlockLevel = -1;
    Level(9);
    EXPECT_FALSE(Check());
    EXPECT_FALSE(Manager::HasCountKey());
}

TEST_F(NewUserRewardsTest, CollectJumpsTodaysTileAndFliesTheCoins) {
    Level(9);
    ASSERT_FALSE(Check());
    Level(10);
    App::player->credits = 50;
    // Calls the manager directly because Check would close the calendar, and this test needs it
    // open for the tap.
    ASSERT_TRUE(manager->CheckAndShowPopup(false));
    RunFor(0.8);
    NewUserRewardsPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->descText->text(), "Come back each day to claim\nyour next bonus!");
    EXPECT_EQ(popup->todaysReward.get(), popup->rewardUIs[0].get());
    EXPECT_TRUE(popup->rewardUIs[0]->todayObjects[0]->activeSelf());
    EXPECT_FALSE(popup->rewardUIs[1]->todayObjects[0]->activeSelf());
    const engine::render::Image day1 = SaveShot("new-user-rewards/day-1");
    // Looks at the rendered picture, so a button that is active but not drawn would still fail.
    EXPECT_GT(hbtest::PixelsNear(day1, 0x3FB56B, 0.6f, 1.0f, 24), 1000) << "the green COLLECT shows";

    const engine::testing::TapResult tap = engine::testing::Tap(popup->collectButton->gameObject().transform().GetPath());
    ASSERT_TRUE(tap.reachedTarget() && tap.clicked) << tap.error << " hit " << tap.hitPath;
    // The 200 coins are added at the tap, 50 + 200 = 250. The same figure after the flight shows
    // that the animation only displays them.
    EXPECT_EQ(App::player->credits.ToInt(), 250);
    EXPECT_EQ(manager->rewardsCollected(), 1);
    EXPECT_TRUE(popup->rewardUIs[0]->IsJumping());
    // Index 1 goes out as the jump starts, while index 0 is checked as off only once the tile has
    // landed, 1.1 s later.
    EXPECT_FALSE(popup->rewardUIs[0]->todayObjects[1]->activeSelf()) << "the glow goes at once";
    RunFor(1.1);
    EXPECT_TRUE(popup->rewardUIs[0]->checkObject->activeSelf());
    EXPECT_TRUE(popup->rewardUIs[0]->scrimObject->activeSelf());
    EXPECT_FALSE(popup->rewardUIs[0]->todayObjects[0]->activeSelf());
    SaveShot("new-user-rewards/day-1-collected");
    RunFor(6);
    EXPECT_EQ(Popup(), nullptr) << "the coin flight's end closes the calendar";
    EXPECT_EQ(App::player->credits.ToInt(), 250);

    // Day 2 the next day: day 1 checked, "Today" on tile 2.
    clock = clock.AddDays(1);
    ASSERT_TRUE(manager->CheckAndShowPopup(false));
    RunFor(0.8);
    // The pointer is fetched again because the first calendar has closed; the old one must not be
    // used.
    popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewardUIs[0]->titleText->text(), "DAY 1");
    EXPECT_EQ(popup->rewardUIs[1]->titleText->text(), "Today");
    EXPECT_EQ(popup->rewardUIs[2]->titleText->text(), "Tomorrow");
    EXPECT_TRUE(popup->rewardUIs[0]->checkObject->activeSelf());
    EXPECT_FALSE(popup->rewardUIs[0]->exObject->activeSelf());
    SaveShot("new-user-rewards/day-2");
}

TEST_F(NewUserRewardsTest, DayTwoComesAtLocalMidnightWithTheReminderAtElevenNextDay) {
    // A late hour puts the collection one hour before local midnight, so the next reward falls due
    // long before 24 hours have passed.
    clock = LocalAt(28, 23);
    const double before = App::player->credits.ToDouble();
    StartCalendar();
    EXPECT_DOUBLE_EQ(App::player->credits.ToDouble(), before + 200);
    EXPECT_EQ(manager->rewardsCollected(), 1);

    const auto pending = hbtest::PendingOf(NotificationType::NEW_USER_REW);
    ASSERT_EQ(pending.size(), 1u);
    // The reminder is set for 11:00 local time on the 29th, which is 09:00 UTC, and not 24 hours
    // after the collection. Its text describes the next reward: index 1 is named Day 2.
    EXPECT_EQ(pending[0].time, LocalAt(29, 11));
    EXPECT_EQ(pending[0].title, "Day 2 Reward");
    EXPECT_EQ(pending[0].message, "Your 120 GEMS is ready to collect!");
    EXPECT_EQ(pending[0].extraData.value("notification_type", ""), "day_2_reward_lpn");
    EXPECT_EQ(pending[0].image.value_or(""), Manager::LPN_URL);
    EXPECT_FALSE(pending[0].repeats);

    // Two seconds separate the two clocks, 23:59:59 and 00:00:01, yet the elapsed days go from 0
    // to 1. In UTC both lie on the 28th, so counting UTC days would fail here.
    clock = LocalAt(28, 23, 59, 59);
    EXPECT_FALSE(Check()) << "the same calendar day";
    clock = LocalAt(29, 0, 0, 1);
    EXPECT_EQ(manager->daysElapsedSinceLastCollect(), 1);
    EXPECT_TRUE(Check());
    EXPECT_EQ(manager->GetTodaysRewardIndex(), 1);
    const int gems = App::player->gems;
    manager->CollectNewUserReward();
    EXPECT_EQ(App::player->gems, gems + 120);
}

TEST_F(NewUserRewardsTest, AReturnAfterDaysGivesTheNextRewardOrForfeitsTheMissedOnes) {
    // With the consecutive rule off, a return after 3 days still gives index 1. With it on, the
    // index advances by the days away: 4 days after index 0 gives 4, and indexes 1 to 3 are
    // missed.
    const struct {
        bool consecutive;
        int daysAway;
        int index;
        int missedFrom;  // -1: none missed
    } cases[] = {
        {false, 1, 1, -1}, {false, 3, 1, -1}, {true, 1, 1, -1}, {true, 2, 2, 1}, {true, 4, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "consecutive " << c.consecutive << ", " << c.daysAway << " days away");
        // Both keys and the clock go back to the start, so each case begins with an unmarked
        // player on the 20th; a left-over count would make the helper's first checks fail.
        engine::PlayerPrefs::DeleteKey(Manager::newUserRewardCollectedCountPref);
        engine::PlayerPrefs::DeleteKey(Manager::newUserRewardLastCollectedDatePref);
        clock = LocalAt(20, 9);
        manager->useConsecutive = c.consecutive;
        StartCalendar();
        clock = clock.AddDays(c.daysAway);
        EXPECT_TRUE(Check());
        EXPECT_EQ(manager->GetTodaysRewardIndex(), c.index);
        EXPECT_TRUE(manager->WasRewardCollected(0));
        // Starts at 1 because day index 0 was collected. From there, a day before today's index
        // must be either collected or missed, and not both; later days must not be missed.
        for (int day = 1; day < Manager::kDays; ++day) {
            const bool missed = c.missedFrom != -1 && day >= c.missedFrom && day < c.index;
            EXPECT_EQ(manager->WasRewardMissed(day), missed) << "day index " << day;
            if (day < c.index) EXPECT_NE(manager->WasRewardCollected(day), missed) << "day index " << day;
        }
        // The collection spends the missed days: the next return is the next index.
        manager->CollectNewUserReward();
        clock = clock.AddDays(1);
        // For four days away the index goes from 4 to 5 the next day. If the missed days were
        // counted again, it would jump further.
        EXPECT_EQ(manager->GetTodaysRewardIndex(), c.index + 1);
    }
}

TEST_F(NewUserRewardsTest, TheConsecutiveCalendarEndsOnceTheIndexReachesSeven) {
    manager->useConsecutive = true;
    StartCalendar();
    // Six days after index 0 gives index 6, the last one. A seventh day gives 7, which is past the
    // end, so the calendar stops although only one reward was ever collected.
    clock = clock.AddDays(6);
    EXPECT_TRUE(Check()) << "day 7 is still due";
    EXPECT_EQ(manager->GetTodaysRewardIndex(), 6);
    clock = clock.AddDays(1);
    EXPECT_FALSE(Check());
}

TEST_F(NewUserRewardsTest, AfterTheSeventhNoPopupAndNoReminder) {
    StartCalendar();
    // Six more daily rounds after the first collection use up the seven rewards. The consecutive
    // rule is off here, but with no day skipped nothing could be missed anyway.
    for (int day = 1; day < Manager::kDays; ++day) {
        clock = clock.AddDays(1);
        ASSERT_TRUE(Check()) << "day " << day + 1;
        manager->CollectNewUserReward();
        RunFor(0.5);
        auto* portrait = Showing<PortraitCollectionPorgressPopup>();
        // Day index 4 is day 5, whose reward is the portrait. The popup is closed at once so that
        // it does not stay over the next day's calendar.
        EXPECT_EQ(portrait != nullptr, day == 4) << "the unlocked portrait follows day 5 only";
        if (portrait) {
            portrait->CloseWindow();
            RunFor(0.5);
        }
    }
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected("Special Rewards", Manager::NEW_USER_PORTRAIT_REWARD));
    EXPECT_EQ(manager->rewardsCollected(), 7);
    // The sixth collection set a reminder for the seventh reward; after the last one none may be
    // left pending.
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::NEW_USER_REW).empty());
    clock = clock.AddDays(1);
    EXPECT_FALSE(Check());
    clock = clock.AddDays(10);
    EXPECT_FALSE(Check());
}

TEST_F(NewUserRewardsTest, TheRewardTextsAndTheForcedIndex) {
    const char* tiles[] = {"200 COINS", "120 GEMS", "500 COINS", "4 EXPERTS", "NEW PORTRAIT!", "750 STARS", "300 GEMS"};
    // The list must stand in index order, since the texts are compared by position.
    for (int i = 0; i < Manager::kDays; ++i) {
        EXPECT_EQ(Manager::NewUserRewardsList[i].dayIndex, i);
        EXPECT_EQ(Manager::RewardText(Manager::NewUserRewardsList[i], false), tiles[i]);
    }
    // A reward type outside the known ones gives an empty text instead of failing.
    EXPECT_EQ(Manager::RewardText({0, static_cast<GiftRewardType>(99), 5}, false), "");

    // The setter limits the value to -1 through 6: -5 becomes -1, while 7 and 40 become 6.
    for (const auto& [set, expected] : std::initializer_list<std::pair<int, int>>{{-5, -1}, {-1, -1}, {3, 3}, {6, 6}, {7, 6}, {40, 6}}) {
        manager->setQAHACK_ForcedRewardIndex(set);
        EXPECT_EQ(manager->QAHACK_ForcedRewardIndex(), expected) << set;
    }
    manager->setQAHACK_ForcedRewardIndex(4);
    // The forced index replaces the computed one, even though this test has no level, mark or
    // collection set up. The reminder follows it too: index 4 gives "Day 5".
    EXPECT_EQ(manager->GetTodaysRewardIndex(), 4);
    manager->QAHACK_ForceNotif();
    const auto pending = hbtest::PendingOf(NotificationType::NEW_USER_REW);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Day 5 Reward");
    EXPECT_EQ(pending[0].message, "Your NEW PORTRAIT! is ready to collect!");
}

TEST_F(NewUserRewardsTest, TheDebugPageMovesTheForcedValuesWithinBounds) {
    SROptions_NewUserRewards& page = SROptions_NewUserRewards::Instance();
    // Invokes a page member by its name, as a press on the debug page would, so a renamed member
    // breaks these tests.
    auto press = [&page](const char* member, int times) {
        for (int i = 0; i < times; ++i) page.Find(member)->invoke();
    };
    // Going from -1 to 6 takes 7 presses, so 9 would overshoot without the upper limit. The 12
    // presses down would likewise pass -1.
    press("PlusRewardIndex", 9);
    EXPECT_EQ(page.Find("RewardIndex")->readText(), "6");
    press("MinusRewardIndex", 12);
    EXPECT_EQ(page.Find("RewardIndex")->readText(), "-1");
    press("PlusCollectedDay", 2);
    EXPECT_EQ(page.Find("CollectDay")->readText(), "2");
    // The page must change the manager's own value, not just the text it displays.
    EXPECT_EQ(manager->QAHACK_forcedDaysSinceCollect, 2);
    EXPECT_EQ(page.Find("ForceNotification")->caption, "Force Notification (Current Index)");
}

TEST_F(NewUserRewardsTest, TheKnobSectionAndTheInfoText) {
    // The cases share one manager and depend on their order: the last expects 0 and false only
    // because the one before it left those values. Numbers and booleans may come as strings, "7"
    // and "True"; unreadable ones fall to 0 and false and do not keep the earlier setting.
    const struct {
        const char* knobs;
        int level;
        bool consecutive;
    } cases[] = {
        {R"({"nur": {"ul": 4, "con": true}})", 4, true},
        {R"({"nur": {"ul": "7", "con": "True"}})", 7, true},
        {R"({"nur": {"ul": "seven", "con": "yes"}})", 0, false},
        {R"({"other": {}})", 0, false},  // an absent section keeps what was read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knobs);
        manager->ApplyKnobs(engine::ParseJson(c.knobs));
        EXPECT_EQ(manager->unlockLevel, c.level);
        EXPECT_EQ(manager->useConsecutive, c.consecutive);
    }
    const std::string info = Manager::GetNewUserRewardInfo();
    // The line breaks on both sides make the whole line match, so a value such as 10 cannot pass
    // for 0. The zero is the level left by the last cases above.
    EXPECT_NE(info.find("\nUnlock Level: 0\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nToday's Reward #: 0\n"), std::string::npos) << info;
    // Nothing has been collected in this test, and the days since the last collection read 0 in
    // that case.
    EXPECT_NE(info.find("\nDays Since Last Collect: 0\n"), std::string::npos) << info;
}

}  // namespace
