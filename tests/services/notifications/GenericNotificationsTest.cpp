// The framework's reminders: the knob entry, the challenge reminders' times,
// the level-answer hint's once-a-day rule, the first free hint across runs,
// the forced daily bonus and the lifecycle's teasers.
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/KVGenericNotificationsManager.h"
#include "services/KVNotificationLifecycle.h"
#include "tests/services/notifications/NotificationsFixture.h"

namespace notifications_test {
namespace {

// Admits the lifecycle messages, which no real title does.
class LifecycleTitle : public MetaGameBehavior {
public:
    // LifecycleTest installs this title before the manager is built. Its tests then find
    // m.lifecycle set, which is what they need to reach the lifecycle messages at all.
    bool supportsNotificationLifecylce() const override { return true; }
};

// The settings under test are static members of the manager, so a test can set them before or
// after it asks for the component. A stored knob entry has to be in place before the first
// Manager() call if it is to count at set-up.
class GenericNotificationsTest : public NotificationsTest {
protected:
    // Returns the living instance if there is one, so repeated calls within a test share a
    // manager. Otherwise it builds one and runs a frame, which lets the component finish its
    // set-up before the caller uses it.
    KVGenericNotificationsManager& Manager() {
        if (KVGenericNotificationsManager* m = KVGenericNotificationsManager::Instance()) return *m;
        auto& m = engine::GameObject::Create("Generic")->AddComponent<KVGenericNotificationsManager>();
        Step(1);
        return m;
    }
    // Wraps the entry under the name the manager looks for inside the generic_notifications knob.
    // Storing alone applies nothing to a running manager: that takes a Sync() afterwards, or a
    // manager that is built later.
    static void Knob(const engine::Json& entry) {
        StoreKnob("generic_notifications", engine::Json{{"glimfen_notifications", entry}});
    }
};

// A switch missing from the entry counts as off, not as unchanged. Hours behave the other way and
// keep their value, so a partial entry is enough to silence the other reminders.
TEST_F(GenericNotificationsTest, AnEntryWithOnlyThePostAdSwitchTurnsTheOthersOffAndCancelsThem) {
    Knob({{"post_ad_enable", true}});
    Manager();
    EXPECT_TRUE(KVGenericNotificationsManager::knobsRead);
    EXPECT_TRUE(KVGenericNotificationsManager::postAdEnabled);
    // The level answer and challenge reminders go out in other tests without any entry, so for
    // them it is the entry itself that turns them off here.
    for (bool on : {KVGenericNotificationsManager::hint48Enabled, KVGenericNotificationsManager::hint1Enabled,
                    KVGenericNotificationsManager::dailyBonusEnable, KVGenericNotificationsManager::levelAnswerEnabled,
                    KVGenericNotificationsManager::dcMorningReminderEnabled,
                    KVGenericNotificationsManager::dcEveningReminderEnabled})
        EXPECT_FALSE(on);
    // C and a number stand for a cancel of the kind with that id. There are six cancels for the
    // six switches that are off, in a fixed order, with no cancel for the post-ad kind and no post
    // in between.
    EXPECT_EQ(CallTrail(), (std::vector<std::string>{"C5", "C6", "C2", "C15", "C16", "C17"}));
    EXPECT_TRUE(Logged("KV Notifications-- cancel disabled: FREE_HINT_48"));
    EXPECT_EQ(KVGenericNotificationsManager::hint2Hours, 48) << "missing hours keep their value";
}

// Reading the entry has two states. Until an entry is found each sync looks again; once it is
// found, knobsRead closes the door and later syncs leave the settings alone.
TEST_F(GenericNotificationsTest, TheEntryIsReadAtTheFirstSyncThatHasItThenNeverAgain) {
    Manager();
    EXPECT_FALSE(KVGenericNotificationsManager::knobsRead);
    // The knob itself now exists but lacks the inner entry. That must not count as read, or the
    // real entry stored next would be ignored.
    StoreKnob("generic_notifications", engine::Json{{"other", 1}});
    Sync();
    EXPECT_FALSE(KVGenericNotificationsManager::knobsRead) << "no entry yet: it keeps listening";
    // The values mix types on purpose: "true" and "2" are texts, while true and 3 are a real truth
    // value and a number. Both forms have to give the same kind of setting.
    Knob({{"free_hint_1_enable", "true"}, {"level_answer_enabled", true}, {"engagement_1", 3},
          {"level_answer_hours", "2"}, {"engagement_image", "/content/notifications/other.png"}});
    Sync();
    EXPECT_TRUE(KVGenericNotificationsManager::knobsRead);
    EXPECT_TRUE(KVGenericNotificationsManager::hint1Enabled);
    EXPECT_EQ(KVGenericNotificationsManager::hint1Hours, 3);
    EXPECT_EQ(KVGenericNotificationsManager::levelAnswerHours, 2);
    EXPECT_EQ(KVGenericNotificationsManager::urlEngagementImg, "/content/notifications/other.png");
    // After this sync the stored value is 9 while the running one stays 3, so a changed entry does
    // not move reminders in the middle of a run.
    Knob({{"engagement_1", 9}});
    Sync();
    EXPECT_EQ(KVGenericNotificationsManager::hint1Hours, 3) << "applied once per run";
}

// The morning reminder is due ten minutes before its hour and the evening one on the hour. A due
// time that has been reached moves to the next day: at 11:55 the 11:50 slot is five minutes gone,
// which leaves 86400 - 300 = 86100 seconds. At 20:00 sharp the evening slot counts as reached too,
// giving a full 86400.
TEST_F(GenericNotificationsTest, ChallengeRemindersAreDueTodayOrTomorrow) {
    const struct {
        const char* label;
        bool morning;
        int hour;
        DateTime now;
        long long seconds;
    } cases[] = {
        {"morning for 12 at 11:55: tomorrow 11:50", true, 12, DateTime(2026, 5, 14, 11, 55, 0, DateTimeKind::Utc),
         86100},
        {"morning for 12 at 11:49: today 11:50", true, 12, DateTime(2026, 5, 14, 11, 49, 0, DateTimeKind::Utc), 60},
        {"evening for 20 at 20:00: tomorrow 20:00", false, 20, DateTime(2026, 5, 14, 20, 0, 0, DateTimeKind::Utc),
         86400},
        {"evening for 20 at 19:00: today", false, 20, DateTime(2026, 5, 14, 19, 0, 0, DateTimeKind::Utc), 3600},
    };
    KVGenericNotificationsManager& m = Manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The clock has to move before the send, because the bridge is handed a number of seconds
        // counted from the current time.
        engine::WallClock::SetFixed(c.now);
        const NotificationType kind = c.morning ? NotificationType::DC_REMINDER_M : NotificationType::DC_REMINDER_E;
        if (c.morning)
            m.SendDailyChallengeMorningReminder(c.hour);
        else
            m.SendDailyChallengeEveningReminder(c.hour);
        const auto posts = Posts(kind);
        // Posts of one kind pile up over the rows, so the newest is the one to look at. The
        // assertion stops the test before back() is called on an empty list.
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().seconds, std::to_string(c.seconds));
        // One post carries the repeat for every following day: 86400 seconds is 24 hours.
        EXPECT_EQ(posts.back().withInterval, "true");
        EXPECT_EQ(posts.back().interval, "86400");
        EXPECT_EQ(Extra(posts.back())["daily_challenge"], true);
    }
    // Forced: in 8 s, once.
    m.SendDailyChallengeMorningReminder(0, true);
    // The hour passed was 0, yet the delay is 8 seconds, so a forced reminder does not look at the
    // hour. It also drops the daily repeat.
    EXPECT_EQ(Posts(NotificationType::DC_REMINDER_M).back().seconds, "8");
    EXPECT_EQ(Posts(NotificationType::DC_REMINDER_M).back().withInterval, "false");
    // Switched off, unforced: nothing at all.
    KVGenericNotificationsManager::dcEveningReminderEnabled = false;
    // Calls() holds cancels as well as posts, so an unchanged size proves that neither happened.
    // The daily bonus differs here: with its switch off it still cancels the pending one.
    const size_t calls = Calls().size();
    m.SendDailyChallengeEveningReminder(20);
    EXPECT_EQ(Calls().size(), calls);
}

// The hint is due an hour after the request, and a second request within a day of the first is
// refused. The player level is set first because it becomes part of the message.
TEST_F(GenericNotificationsTest, TheLevelAnswerHintGoesOutOnceADay) {
    App::player->SetLevel(14);
    KVGenericNotificationsManager& m = Manager();
    m.SendLevelAnwserNotification("OTTER");
    auto posts = Posts(NotificationType::LEVEL_ANSWER);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].title, "HERE'S A HINT");
    EXPECT_EQ(posts[0].message, "Clear level 14, the answer is OTTER!");
    EXPECT_EQ(posts[0].seconds, "3600");
    EXPECT_EQ(posts[0].priority, "1");
    EXPECT_EQ(Extra(posts[0])["notification_type"], "levelcomplete_answer");
    EXPECT_TRUE(KVGenericNotificationsManager::postedNotif);

    // Three hours after the first request, two after that hint was due: the day is not over by
    // either count, so BADGER is turned away with a warning.
    engine::WallClock::SetFixed(kNow.AddHours(3));
    m.SendLevelAnwserNotification("BADGER");
    EXPECT_TRUE(Logged(KVGenericNotificationsManager::kAlreadySentWarning));
    EXPECT_EQ(Posts(NotificationType::LEVEL_ANSWER).size(), 1u);
    EXPECT_EQ(KVGenericNotificationsManager::LastNextWord, "OTTER") << "a refused request leaves the word";

    // This is 26 hours after the first request and 25 after its due time, so more than a day has
    // passed whichever of the two is measured.
    engine::WallClock::SetFixed(kNow.AddHours(1 + 25));
    m.SendLevelAnwserNotification("BADGER");
    posts = Posts(NotificationType::LEVEL_ANSWER);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].message, "Clear level 14, the answer is BADGER!");
    EXPECT_EQ(KVGenericNotificationsManager::LastNextWord, "BADGER");

    // No word, or the switch off: only the word is kept.
    KVGenericNotificationsManager::levelAnswerEnabled = false;
    // With the switch off the word is still stored, first MOLE and then the empty text. This is
    // unlike the once-a-day refusal above, which leaves the old word in place.
    m.SendLevelAnwserNotification("MOLE");
    m.SendLevelAnwserNotification("");
    EXPECT_EQ(Posts(NotificationType::LEVEL_ANSWER).size(), 2u);
    EXPECT_EQ(KVGenericNotificationsManager::LastNextWord, "");
}

// Two separate things hold the first hint back: its switch, which is static and starts over with a
// run, and a mark in the player's stored preferences, which outlives it. Forcing passes over the
// mark, and over the later hint's switch as well.
TEST_F(GenericNotificationsTest, TheFirstFreeHintPostsOnceAcrossRunsUnlessForced) {
    App::player->SetLevel(4);
    KVGenericNotificationsManager::hint1Enabled = true;
    Manager().SendEngagementNotifications();
    auto first = Posts(NotificationType::FREE_HINT_1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].title, "Free Welcome Hint to help you get started");
    EXPECT_EQ(first[0].seconds, "3600");
    // The picture is optional, so its presence is asserted before the lines below dereference it.
    ASSERT_TRUE(first[0].image.has_value());
    EXPECT_NE(first[0].image->find("/content/notifications/free_hint.png"), std::string::npos);
    EXPECT_EQ(first[0].image->front(), 'h') << "resolved against the server address: " << *first[0].image;
    EXPECT_TRUE(Posts(NotificationType::FREE_HINT_48).empty()) << "the later hint is off by default";
    EXPECT_TRUE(CPlayerPrefs::GetBool(KVGenericNotificationsManager::kFirstHintSentKey));

    // A later run: the class-wide settings start over, the stored mark stays.
    KVGenericNotificationsManager::ResetStatics();
    // The reset has put this switch back to its starting value. Without setting it again the
    // missing second post could be the switch's doing and would prove nothing about the stored
    // mark.
    KVGenericNotificationsManager::hint1Enabled = true;
    Manager().SendEngagementNotifications();
    EXPECT_EQ(Posts(NotificationType::FREE_HINT_1).size(), 1u);

    Manager().SendEngagementNotifications(true);
    EXPECT_EQ(Posts(NotificationType::FREE_HINT_1).size(), 2u);
    const auto later = Posts(NotificationType::FREE_HINT_48);
    ASSERT_EQ(later.size(), 1u) << "forced, the later hint goes too";
    EXPECT_EQ(later[0].seconds, "8");
    // The 4 in the path is the player level set at the top. A missing picture becomes an empty
    // text here, so the check fails cleanly instead of reading an empty optional.
    EXPECT_NE(later[0].image.value_or("").find("/content/notifications/levels/4.png"), std::string::npos);
    // The whole object is compared, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(Extra(later[0]), (engine::Json{{"scene", 1}, {"hint", 1}, {"notification_type", "free_hint_reengage"}}));
}

TEST_F(GenericNotificationsTest, AForcedDailyBonusPostsWithItsSwitchOff) {
    KVGenericNotificationsManager& m = Manager();
    KVGenericNotificationsManager::dailyBonusEnable = false;
    m.SendDailyBonusNotification();
    // C2 is a cancel of kind 2, the daily bonus. Switching off therefore also clears a reminder
    // that was planned while the switch was on.
    EXPECT_EQ(CallTrail(), (std::vector<std::string>{"C2"})) << "off: the pending one is cancelled, nothing posted";

    m.SendDailyBonusNotification(true);
    // Only the bridge's own replacement cancel comes before the post.
    EXPECT_EQ(CallTrail(), (std::vector<std::string>{"C2", "C2", "P2"}));
    const platform::NotificationPost post = Posts(NotificationType::BONUS_CREDITS).back();
    EXPECT_EQ(post.seconds, "8");
    EXPECT_EQ(post.title, MetaGameBehavior::Current().GetDailyBonusNotificationTitle());
    EXPECT_EQ(Extra(post)["notification_type"], "daily_reward");
}

TEST_F(GenericNotificationsTest, ThePostAdReminderIsHighAndUnshifted) {
    // Five minutes after 23:00 lies in the hours that the bridge's night shift, when asked for,
    // moves to eight in the morning. A due time still 300 seconds away shows that this reminder
    // does not ask for it.
    engine::WallClock::SetFixed(DateTime(2026, 5, 14, 23, 0, 0, DateTimeKind::Utc));
    Manager().SendPostAdNotification();
    const auto posts = Posts(NotificationType::POST_AD);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].seconds, "300") << "no night shift";
    EXPECT_EQ(posts[0].priority, "1");
    EXPECT_EQ(posts[0].title, "YOU'RE ALMOST THERE");
    EXPECT_EQ(Extra(posts[0]), (engine::Json{{"scene", 1}, {"notification_type", "postad"}}));
}

class LifecycleTest : public GenericNotificationsTest {
protected:
    // Both the title and the gameplay knob are put in place before any test calls Manager(). The
    // manager and its lifecycle component find them when they set up, so building the manager
    // earlier would test the wrong state.
    void SetUp() override {
        GenericNotificationsTest::SetUp();
        App::myBehavior->metaGameBehavior = std::make_shared<LifecycleTitle>();
        StoreKnob("gameplay", engine::Json{{"push_notification_lifecycle", "true"}, {"other", 1}});
    }
    // Lists the feature teasers among the conditional messages as tag, space, message. The rfind
    // call with position 0 is a prefix test, so feat_unlk1_pnl and feat_unlk2_pnl both match while
    // coins_sml_pnl does not. The list covers everything posted so far in the test.
    static std::vector<std::string> Teasers() {
        std::vector<std::string> tags;
        for (const auto& p : Posts(NotificationType::LIFECYCLE_COND)) {
            const std::string tag = Extra(p)["notification_type"];
            if (tag.rfind("feat_unlk", 0) == 0) tags.push_back(tag + " " + p.message);
        }
        return tags;
    }
};

TEST_F(LifecycleTest, OnlyAnAdmittingTitleGetsTheComponent) {
    KVGenericNotificationsManager& m = Manager();
    ASSERT_TRUE(m.lifecycle);
    EXPECT_TRUE(m.lifecycle->initialized);
    EXPECT_TRUE(m.lifecycle->knobEnabled);
}

// The rows sit on and around the edges: nothing at 6, the collections teaser at 7, the events
// teaser at 13 and nothing again at 151.
TEST_F(LifecycleTest, FeatureTeasersFollowThePlayerLevel) {
    const struct {
        int level;
        std::vector<std::string> teasers;
    } cases[] = {
        {6, {}},
        {7, {"feat_unlk1_pnl Keep playing! ABC Collections unlock soon!"}},
        {13, {"feat_unlk2_pnl Keep playing to unlock special Events and earn BIG PRIZES!"}},
        {151, {}},
    };
    KVGenericNotificationsManager& m = Manager();
    ASSERT_TRUE(m.lifecycle);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        // The device's record grows from row to row. Remembering the old length lets the
        // comparison take just the tail that this row added, so an empty expectation means no new
        // teaser.
        const size_t before = Teasers().size();
        m.lifecycle->SendConditionalSet(1, kNow);
        const auto all = Teasers();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.teasers);
    }
}

TEST_F(LifecycleTest, APauseOnTheFirstDayPlansTheDripAndTheConditionalSet) {
    // The plan is made at the pause from the player's state at that moment, so plays, credits,
    // level and the next word are all set before it.
    App::player->lifetimePlays = 0;
    App::player->credits = 50;
    App::player->SetLevel(7);
    KVGenericNotificationsManager::LastNextWord = "OTTER";
    Manager();
    Pause();
    const auto drips = Posts(NotificationType::LIFECYCLE_DRIP);
    ASSERT_EQ(drips.size(), 2u);
    EXPECT_EQ(Extra(drips[0])["notification_type"], "drip1_pnl");
    EXPECT_EQ(drips[0].seconds, "1800");
    EXPECT_EQ(Extra(drips[1])["notification_type"], "drip2_pnl");
    std::vector<std::string> tags;
    for (const auto& p : Posts(NotificationType::LIFECYCLE_COND)) {
        tags.push_back(Extra(p)["notification_type"]);
        EXPECT_EQ(p.priority, "1");
    }
    // Day 1 from now, then day 2 from noon after the install.
    EXPECT_EQ(tags, (std::vector<std::string>{"coins_sml_pnl", "feat_unlk1_pnl", "daily_ch_pnl", "coins_sml_pnl",
                                              "feat_unlk1_pnl", "daily_ch_pnl", "levelcomplete_answer", "soc_pnl"}));
    const platform::NotificationPost gift = Posts(NotificationType::LIFECYCLE_COND).front();
    // The amount travels twice, as a number in the extra data and as text in the message, and the
    // two have to agree.
    EXPECT_EQ(Extra(gift)["credits"], 120);
    EXPECT_EQ(gift.message, "You\u2019ve been gifted 120 Coins! Come back and PLAY!");
}

}  // namespace
}  // namespace notifications_test
