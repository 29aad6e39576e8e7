// The bridge's posts, cancels, switches, night shift and permission, read on
// the device stand-in's record of every call it received.
#include <optional>
#include <string>

#include "core/app/CompanyDevices.h"
#include "engine/random/Random.h"
#include "tests/services/notifications/NotificationsFixture.h"

namespace notifications_test {
namespace {

using OptText = LocalNotificationsPlugin::OptText;
using NotificationsBridgeTest = NotificationsTest;

// Each row gives the arguments of the longest post call and the texts the device should receive.
// Numbers and truth values cross over as text, so 90.7 seconds becomes "90", a due time in the
// past becomes "0" and no repeat becomes "false" with "0".
TEST_F(NotificationsBridgeTest, PostsGoOutAsTheNineTextsInTheirOrder) {
    struct Case {
        const char* label;
        NotificationType kind;
        double dueInSeconds;
        NotificationInterval interval;
        // Null and empty differ for the message but not for the title. A missing or empty title
        // becomes the app's name. A missing message takes the kind's default text, while an empty
        // one is sent as it is.
        OptText title;
        OptText message;
        // Null extra data still goes out as "{}". The expected text is compared letter for letter,
        // so key order and value types count: 1 and true must not turn into quoted texts.
        engine::Json extra;
        OptText image;
        NotificationPriority priority;
        // Expected texts.
        const char* title_;
        const char* message_;
        const char* seconds;
        const char* withInterval;
        // The repeat in seconds: daily is 86400, weekly seven times that, 604800, and monthly 28
        // days, 28 * 86400 = 2419200.
        const char* intervalText;
        const char* extraText;
    } cases[] = {
        {"null title, null message of a kind with a key", NotificationType::ZBL_EXTRA_LIFE, 60,
         NotificationInterval::NO_INTERVAL, std::nullopt, std::nullopt, nullptr, std::nullopt,
         NotificationPriority::DEFAULT, "Zorbalee", "Your free extra life is ready!", "60", "false", "0", "{}"},
        {"empty title, empty message stays empty", NotificationType::ZBL_EXTRA_LIFE, 60,
         NotificationInterval::NO_INTERVAL, "", "", nullptr, std::nullopt, NotificationPriority::DEFAULT, "Zorbalee",
         "", "60", "false", "0", "{}"},
        {"own title and message", NotificationType::POST_AD, 90.7, NotificationInterval::NO_INTERVAL, "Back soon",
         "Hi", nullptr, std::nullopt, NotificationPriority::HIGH, "Back soon", "Hi", "90", "false", "0", "{}"},
        {"due 10 s ago", NotificationType::TOURNAMENTS_ENDED, -10, NotificationInterval::NO_INTERVAL, std::nullopt,
         std::nullopt, nullptr, std::nullopt, NotificationPriority::DEFAULT, "Zorbalee",
         "The tournament is over. See where you placed!", "0", "false", "0", "{}"},
        {"a daily repeat", NotificationType::DAILY_BIBLE_VERSE, 3600, NotificationInterval::DAILY, "Verse",
         std::nullopt, nullptr, std::nullopt, NotificationPriority::DEFAULT, "Verse", "", "3600", "true", "86400",
         "{}"},
        {"a kind up to 32 without a key", NotificationType::ZBL_KEEP_PLAYING, 5, NotificationInterval::WEEKLY,
         std::nullopt, std::nullopt, nullptr, std::nullopt, NotificationPriority::DEFAULT, "Zorbalee", "", "5",
         "true", "604800", "{}"},
        {"extra data with a text and a number", NotificationType::POST_AD, 300, NotificationInterval::MONTHLY,
         std::nullopt, "Come back", engine::Json{{"notification_type", "postad"}, {"scene", 1}},
         "https://cdn.example.org/p.png", NotificationPriority::HIGH, "Zorbalee", "Come back", "300", "true",
         "2419200", R"({"notification_type":"postad","scene":1})"},
        {"a truth value stays one", NotificationType::DC_REMINDER_M, 300, NotificationInterval::NO_INTERVAL,
         std::nullopt, "x", engine::Json{{"daily_challenge", true}}, std::nullopt, NotificationPriority::DEFAULT,
         "Zorbalee", "x", "300", "false", "0", R"({"daily_challenge":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t before = Device().Posts().size();
        // The last argument turns the night shift off, so the expected seconds depend on the due
        // time alone and not on the hour of the day.
        LocalNotificationsPlugin::PostNotifWithImage(c.kind, kNow.AddSeconds(c.dueInSeconds), c.interval, c.title,
                                                     c.message, c.extra, c.image, c.priority, false);
        const auto posts = Device().Posts();
        // Exactly one post may be added by a row. The assertion also makes it certain that back()
        // is this row's post.
        ASSERT_EQ(posts.size(), before + 1);
        const platform::NotificationPost& p = posts.back();
        EXPECT_EQ(p.type, Id(c.kind));
        EXPECT_EQ(p.title, c.title_);
        EXPECT_EQ(p.message, c.message_);
        EXPECT_EQ(p.seconds, c.seconds);
        EXPECT_EQ(p.withInterval, c.withInterval);
        EXPECT_EQ(p.interval, c.intervalText);
        EXPECT_EQ(p.extraData, c.extraText);
        EXPECT_EQ(p.image, c.image) << "the picture argument is passed, null when there is none";
        EXPECT_EQ(p.priority, std::to_string(static_cast<int>(c.priority)));
    }
}

// With one text the short form takes it as the message and fills in the app's name as title. With
// two, the first is the title and the second the message.
TEST_F(NotificationsBridgeTest, TheShortFormsFillInTitleRepeatPictureAndPriority) {
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_MISSIONS, kNow.AddHours(1), OptText("Hello"),
                                               nullptr);
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_MISSIONS, kNow.AddHours(1), OptText("Ready"),
                                               OptText("Go"), engine::Json{{"k", "v"}});
    const auto posts = Posts(NotificationType::ZBL_MISSIONS);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].title, "Zorbalee");
    EXPECT_EQ(posts[0].message, "Hello");
    EXPECT_EQ(posts[1].title, "Ready");
    EXPECT_EQ(posts[1].extraData, R"({"k":"v"})");
    for (const auto& p : posts) {
        EXPECT_EQ(p.withInterval, "false");
        EXPECT_FALSE(p.image.has_value());
        EXPECT_EQ(p.priority, "0");
        EXPECT_EQ(p.seconds, "3600");
    }
}

// For a replaced kind the cancel goes out before every post, even the first, when nothing is
// waiting yet. Other kinds are simply added, so two of them stay pending together.
TEST_F(NotificationsBridgeTest, ReplacedKindsAreCancelledBeforeEachPostOthersNot) {
    const engine::DateTime due = kNow.AddMinutes(15);
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, due, std::nullopt, nullptr);
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, due, std::nullopt, nullptr);
    // The cancel has to come first: sent after the post, it would take away the notification that
    // was just planned.
    EXPECT_EQ(CallTrail(), (std::vector<std::string>{"C25", "P25", "C25", "P25"}));
    EXPECT_EQ(hbtest::PendingOf(NotificationType::ZBL_EXTRA_LIFE).size(), 1u) << "the first was cancelled";
    const platform::NotificationCancel cancel = Device().Cancels().front();
    // A cancel carries a title, a message and a repeat count of its own. The message is the kind's
    // default text, whatever text the post had used.
    EXPECT_EQ(cancel.title, "Zorbalee");
    EXPECT_EQ(cancel.message.value_or("<null>"), "Your free extra life is ready!");
    EXPECT_EQ(cancel.repeats, "1");

    LocalNotificationsPlugin::PostNotification(NotificationType::LIFECYCLE_COND, due, OptText("a"), nullptr);
    LocalNotificationsPlugin::PostNotification(NotificationType::LIFECYCLE_COND, due, OptText("b"), nullptr);
    EXPECT_EQ(CallTrail(), (std::vector<std::string>{"C25", "P25", "C25", "P25", "P23", "P23"}));
    EXPECT_EQ(hbtest::PendingOf(NotificationType::LIFECYCLE_COND).size(), 2u);

    // Kinds from 33 on have no default text: the cancel passes null.
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_MISSIONS);
    EXPECT_FALSE(Device().Cancels().back().message.has_value());
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_KEEP_PLAYING);
    EXPECT_EQ(Device().Cancels().back().message.value_or("<null>"), "") << "an id without a key has an empty text";
}

// The player's switch is checked before the replacement cancel, so a refused post leaves a pending
// notification of its kind alone. An explicit cancel does not ask the switch.
TEST_F(NotificationsBridgeTest, WithTheSwitchOffNothingIsPostedButCancelsStillGo) {
    LocalNotificationsPlugin::ToggleNotification(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotificationsPlugin::kStatusKey), 1);
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, kNow.AddMinutes(5), std::nullopt,
                                               nullptr);
    LocalNotificationsPlugin::PostNotification(NotificationType::LIFECYCLE_COND, kNow.AddMinutes(5), OptText("x"),
                                               nullptr);
    EXPECT_TRUE(Calls().empty()) << "no post and no replacement cancel";
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_EXTRA_LIFE);
    EXPECT_EQ(CallTrail(), (std::vector<std::string>{"C25"}));
}

TEST_F(NotificationsBridgeTest, BeforeStartUpNothingMovesAndSwitchingDoesNothing) {
    auto& heard = engine::GameObject::Create("Heard")->AddComponent<Heard>();
    NotificationCenter::RegisterHandler<Heard>("OnPushNotificationsChanged", &Heard::On);
    NotificationCenter::DefaultCenter()->AddObserver(&heard, "OnPushNotificationsChanged");
    // Takes the bridge back to the state before Initialize(). The stored key is removed too, so
    // that finding it later would prove that a call had written it.
    LocalNotificationsPlugin::ResetStatics();
    engine::PlayerPrefs::DeleteKey(LocalNotificationsPlugin::kStatusKey);

    LocalNotificationsPlugin::EnableNotifications();
    LocalNotificationsPlugin::DisableNotifications();
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, kNow.AddMinutes(5), std::nullopt,
                                               nullptr);
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_EXTRA_LIFE);
    LocalNotificationsPlugin::OpenDeviceSettings();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LocalNotificationsPlugin::kStatusKey));
    EXPECT_EQ(heard.count, 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Device().Enabled());
    EXPECT_EQ(Device().SettingsOpenedCount(), 0);
    EXPECT_FALSE(LocalNotificationsPlugin::NativeAreNotificationsEnabled()) << "unbound before start-up";

    // Started, both switch, store and tell.
    LocalNotificationsPlugin::Initialize("Zorbalee", true);
    // The stored switch is 1 for off and 2 for on. Each change writes it, tells the device and
    // notifies the observers, which gives two messages here; Initialize() itself adds none to the
    // count.
    LocalNotificationsPlugin::DisableNotifications();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotificationsPlugin::kStatusKey), 1);
    EXPECT_FALSE(Device().Enabled());
    LocalNotificationsPlugin::EnableNotifications();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotificationsPlugin::kStatusKey), 2);
    EXPECT_TRUE(Device().Enabled());
    EXPECT_EQ(heard.count, 2);
}

// Just the stored value 1 means off. An absent key and an unknown number such as 7 both leave
// notifications on.
TEST_F(NotificationsBridgeTest, TheStoredSwitchDecidesAtStartUp) {
    const struct {
        int stored;  // 0: absent
        bool on;
    } cases[] = {{0, true}, {1, false}, {2, true}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::DeleteKey(LocalNotificationsPlugin::kStatusKey);
        // A zero row leaves the key deleted by the line before, so it tests absence and not a
        // stored zero.
        if (c.stored) engine::PlayerPrefs::SetInt(LocalNotificationsPlugin::kStatusKey, c.stored);
        // The statics are cleared before each start so that the switch has to come from storage
        // and not from the row before.
        LocalNotificationsPlugin::ResetStatics();
        LocalNotificationsPlugin::Initialize("Zorbalee", true);
        EXPECT_EQ(LocalNotificationsPlugin::AllOn(), c.on);
        EXPECT_EQ(LocalNotificationsPlugin::IsNotificationEnabled(), c.on);
    }
    LocalNotificationsPlugin::ResetStatics();
    // The second argument says whether the platform has local notifications. Without them the
    // bridge still counts as initialised, so the two answers have to be kept apart by callers.
    LocalNotificationsPlugin::Initialize("Zorbalee", false);
    EXPECT_FALSE(LocalNotificationsPlugin::Available()) << "a platform without local notifications";
    EXPECT_TRUE(LocalNotificationsPlugin::IsInitialized());
}

// Night runs from 23:00 up to but not including 08:00. The shift replaces the hour with eight and
// keeps the minutes, so 07:59 becomes 08:59 on the same day, while 23:30 becomes 08:30 on the
// next.
TEST_F(NotificationsBridgeTest, NightTimesMoveToEightLocalWithTheirMinutes) {
    // Two hours east of UTC: the shift works on the device's local hours.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromSeconds(7200));
    const DateTime nowLocal(2026, 5, 14, 12, 0, 0, DateTimeKind::Local);
    engine::WallClock::SetFixed(nowLocal);
    const struct {
        const char* label;
        DateTime due;  // local
        bool shift;
        DateTime sent;  // local
        bool night;
    } cases[] = {
        {"23:00", DateTime(2026, 5, 14, 23, 0, 0, DateTimeKind::Local), true, DateTime(2026, 5, 15, 8, 0, 0), true},
        {"23:30", DateTime(2026, 5, 14, 23, 30, 0, DateTimeKind::Local), true, DateTime(2026, 5, 15, 8, 30, 0), true},
        {"02:15", DateTime(2026, 5, 15, 2, 15, 0, DateTimeKind::Local), true, DateTime(2026, 5, 15, 8, 15, 0), true},
        {"07:59", DateTime(2026, 5, 15, 7, 59, 0, DateTimeKind::Local), true, DateTime(2026, 5, 15, 8, 59, 0), true},
        {"22:59", DateTime(2026, 5, 14, 22, 59, 0, DateTimeKind::Local), true, DateTime(2026, 5, 14, 22, 59, 0),
         false},
        {"08:00", DateTime(2026, 5, 15, 8, 0, 0, DateTimeKind::Local), true, DateTime(2026, 5, 15, 8, 0, 0), false},
        {"03:00 unshifted", DateTime(2026, 5, 15, 3, 0, 0, DateTimeKind::Local), false,
         DateTime(2026, 5, 15, 3, 0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_KEEP_PLAYING, c.due,
                                                   NotificationInterval::NO_INTERVAL, std::nullopt, OptText("x"),
                                                   nullptr, NotificationPriority::DEFAULT, c.shift);
        // Both times are local, so their difference is the delay itself. For 23:00 it runs from
        // noon to eight the next morning: 20 hours, or 72000 seconds.
        const long long expected = static_cast<long long>((c.sent - nowLocal).TotalSeconds());
        EXPECT_EQ(Device().Posts().back().seconds, std::to_string(expected));
        // AtNight() judges the due time alone. The 03:00 row is therefore still night although its
        // post was not shifted.
        EXPECT_EQ(LocalNotificationsPlugin::AtNight(c.due), c.night);
    }
}

TEST_F(NotificationsBridgeTest, APermissionGrantedLaterRefreshesThePushToken) {
    platform::PushRegistration& push = *platform::Platform::Current()->Push();
    // Held keeps the answer back until the test gives it, which opens a gap to check that asking
    // alone refreshes nothing.
    Device().SetPermissionAnswer(true, platform::Completion::Held);
    // Refreshes are compared with this starting count, so any that happened during set-up do not
    // matter.
    const int refreshes = push.UpdateCount();
    LocalNotificationsPlugin::RequestNotificationAccess();
    EXPECT_EQ(Device().PermissionRequests(),
              (std::vector<std::string>{LocalNotificationsPlugin::kPostPermission}));
    EXPECT_EQ(push.UpdateCount(), refreshes) << "nothing before the answer";
    ASSERT_TRUE(Device().AnswerPermissionRequests(true));
    EXPECT_EQ(push.UpdateCount(), refreshes + 1);
    EXPECT_TRUE(Device().HasPermission(LocalNotificationsPlugin::kPostPermission));

    // Granted, a later request refreshes at once and asks nothing.
    LocalNotificationsPlugin::RequestNotificationAccess();
    EXPECT_EQ(Device().PermissionRequests().size(), 1u);
    EXPECT_EQ(push.UpdateCount(), refreshes + 2);
}

TEST_F(NotificationsBridgeTest, ARefusedPermissionChangesNothing) {
    platform::PushRegistration& push = *platform::Platform::Current()->Push();
    Device().SetPermissionAnswer(false, platform::Completion::Held);
    const int refreshes = push.UpdateCount();
    LocalNotificationsPlugin::RequestNotificationAccess();
    // The result tells whether a request was waiting. It is true here and false for the second
    // answer below, because the first one used the request up.
    ASSERT_TRUE(Device().AnswerPermissionRequests(false));
    EXPECT_EQ(push.UpdateCount(), refreshes);
    EXPECT_FALSE(Device().HasPermission(LocalNotificationsPlugin::kPostPermission));
    EXPECT_FALSE(Device().AnswerPermissionRequests(true)) << "no request waits any more";
}

TEST_F(NotificationsBridgeTest, SettingsAndTheSystemAnswerGoToTheDevice) {
    EXPECT_TRUE(LocalNotificationsPlugin::NativeAreNotificationsEnabled());
    Device().SetSystemAllowed(false);
    EXPECT_FALSE(LocalNotificationsPlugin::NativeAreNotificationsEnabled());
    // Two separate answers: the player's stored switch stays on while the system blocks. Callers
    // that need to know whether a notification can appear have to look at both.
    EXPECT_TRUE(LocalNotificationsPlugin::IsNotificationEnabled()) << "the player's switch, not the system's";
    LocalNotificationsPlugin::OpenDeviceSettings();
    EXPECT_EQ(Device().SettingsOpenedCount(), 1);
    // A device without the native class answers no and takes nothing.
    platform::Platform::Current()->Remove(platform::Service::LocalNotifications);
    EXPECT_FALSE(LocalNotificationsPlugin::NativeAreNotificationsEnabled());
    // With the service removed there is no record to check. These two calls pass by returning
    // normally, which shows that the bridge copes without its device.
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, kNow.AddMinutes(1), std::nullopt,
                                               nullptr);
    LocalNotificationsPlugin::RequestNotificationAccess();
}

// The whole text has to be the number of a known kind. A gap in the numbering, trailing letters
// and an empty text all give no value, not a default kind.
TEST_F(NotificationsBridgeTest, KindsByIdAndTheirTable) {
    EXPECT_EQ(LocalNotificationsPlugin::ConvertIdToNotification("25"), NotificationType::ZBL_EXTRA_LIFE);
    EXPECT_EQ(LocalNotificationsPlugin::ConvertIdToNotification("42"), NotificationType::QUIZ_SHOW_END);
    EXPECT_FALSE(LocalNotificationsPlugin::ConvertIdToNotification("3").has_value()) << "no kind has id 3";
    EXPECT_FALSE(LocalNotificationsPlugin::ConvertIdToNotification("25x").has_value());
    EXPECT_FALSE(LocalNotificationsPlugin::ConvertIdToNotification("").has_value());
    int replaced = 0;
    // Walks the ids from 0 to 42, passing over numbers that belong to no kind, and adds one for
    // each kind that is replaced. Making another kind in this range replaced, or one no longer so,
    // changes the total of 11.
    for (int id = 0; id <= 42; ++id)
        if (auto kind = LocalNotificationsPlugin::ConvertIdToNotification(std::to_string(id)))
            replaced += LocalNotificationsPlugin::IsSingleInstanced(*kind);
    EXPECT_EQ(replaced, 11);
    EXPECT_STREQ(LocalNotificationsPlugin::DefaultMessageKey(NotificationType::GLF_PET_HUNGRY), "FEED_YOUR_PET");
    EXPECT_EQ(LocalNotificationsPlugin::DefaultMessageKey(NotificationType::LOVE_STORIES_EVENT_START), nullptr);
    EXPECT_EQ(LocalNotificationsPlugin::Repeats(NotificationType::ALL), "1");
    EXPECT_TRUE(LocalNotificationsPlugin::PermissionRequested());
}

TEST_F(NotificationsBridgeTest, TestDevicesKeepALogOfPostsCancelsAndSwitches) {
    // The device is marked before the bridge is started again, so the bridge starts up as it would
    // on a test device.
    CompanyDevices::Instance()->ReturnType(true);
    LocalNotificationsPlugin::ResetStatics();
    LocalNotificationsPlugin::Initialize("Zorbalee", true);
    LocalNotificationsPlugin::Clear();
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, kNow.AddMinutes(1), std::nullopt,
                                               nullptr);
    LocalNotificationsPlugin::DisableNotifications();
    LocalNotificationsPlugin::EnableNotifications();
    // The order shows what runs inside what. A post of a replaced kind logs its cancel first, and
    // switching off also clears, which is why the clearing line appears again between disabling
    // and enabling.
    EXPECT_EQ(LocalNotificationsPlugin::QAHACK_LPNsLog,
              (std::vector<std::string>{"--Clearing LPNs--", "<color=#D7F377>Cancelling:</color>\n ZBL_EXTRA_LIFE",
                                        "<color=#23D5F5>Posting:</color>\n ZBL_EXTRA_LIFE in 60 seconds",
                                        "--Disabling LPNs--", "--Clearing LPNs--", "--Enabling LPNs--"}));
}

TEST_F(NotificationsBridgeTest, OrdinaryDevicesKeepNoLog) {
    LocalNotificationsPlugin::Clear();
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, kNow.AddMinutes(1), std::nullopt,
                                               nullptr);
    LocalNotificationsPlugin::DisableNotifications();
    EXPECT_TRUE(LocalNotificationsPlugin::QAHACK_LPNsLog.empty());
    // The log stays empty although the post did go out, so logging does not decide whether a
    // notification is sent.
    EXPECT_EQ(Device().Posts().size(), 1u);
}

TEST_F(NotificationsBridgeTest, RandomisedPostsLandOnTheirDayBetweenNineAndSixLocal) {
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromSeconds(-3600));
    // A fixed seed makes the twenty draws the same in each run, so a failure can be repeated.
    engine::Random::InitState(11);
    // 15:00 UTC is 14:00 local with the offset of minus one hour. The argument picks the day, and
    // the hour of the post is drawn anew.
    const DateTime day(2026, 5, 16, 15, 0, 0, DateTimeKind::Utc);
    for (int i = 0; i < 20; ++i) {
        LocalNotificationsPlugin::PostRandomizedNotification(NotificationType::LIFECYCLE_DRIP, day, OptText("r"),
                                                             nullptr);
        const long long seconds = std::stoll(Device().Posts().back().seconds);
        // Turns the delay back into a local time: the fixed present plus the seconds sent, then
        // the zone's offset.
        const DateTime local = kNow.AddSeconds(static_cast<double>(seconds)).ToLocalTime();
        EXPECT_EQ(local.Date(), DateTime(2026, 5, 16)) << local.ToString("s");
        EXPECT_GE(local.Hour(), 9);
        // Compared as a fraction of hours so that 18:00 sharp passes and 18:01 does not. A test on
        // the hour alone would let 18:59 through.
        EXPECT_LE(local.TimeOfDay().TotalHours(), 18.0);
        EXPECT_EQ(Device().Posts().back().title, "Zorbalee");
    }
}

}  // namespace
}  // namespace notifications_test
