/*
 * Checks that notification posts, whose fields arrive as strings, are validated, scheduled against
 * the hand-set clock and saved as JSON in the data folder. A second LocalNotifications over the
 * same dir_ stands for a restart of the app and must see the saved schedule and switch. Cancelling
 * and opening act on that schedule, while the call log also keeps posts that were dropped.
 * Permission requests have their own path, answered at once or held until the test answers them.
 */
#include <nlohmann/json.hpp>

#include "PlatformTestSupport.h"
#include "engine/io/Files.h"
#include "platform/notifications/LocalNotifications.h"

using namespace platform;
using nlohmann::json;
using LocalNotificationsTest = platformtest::PlatformTest;

namespace {
// Builds a post that is valid by default, so a test can break or change a single field. Numbers
// and flags are turned into text because parsing them is part of what PostNotification does. The
// image stays unset.
NotificationPost Post(int type, int seconds, std::string extra = "{}", bool repeat = false, int interval = 0) {
    NotificationPost p;
    p.type = std::to_string(type);
    p.title = "Quiz";
    p.message = "Your extra life is ready";
    p.seconds = std::to_string(seconds);
    p.withInterval = repeat ? "true" : "false";
    p.interval = std::to_string(interval);
    p.extraData = std::move(extra);
    p.priority = "0";
    return p;
}
}  // namespace

TEST_F(LocalNotificationsTest, PostsAreScheduledAndPersisted) {
    {
        LocalNotifications n(dir_, Clock());
        ASSERT_TRUE(n.PostNotification(Post(25, 3600, R"({"notification_type":"postad","scene":1})")));
        // A repeating post with no initial delay and an interval of 86400 seconds, which is one
        // day.
        NotificationPost daily = Post(26, 0, "{}", true, 86400);
        daily.image = "https://cdn.example.org/p.png";
        daily.priority = "1";
        ASSERT_TRUE(n.PostNotification(daily));
        auto list = n.Scheduled();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].type, 25);
        EXPECT_EQ(list[0].dueAt, now_ + 3600);
        EXPECT_FALSE(list[0].repeats);
        EXPECT_FALSE(list[0].image.has_value());
        EXPECT_TRUE(list[1].repeats);
        EXPECT_EQ(list[1].interval, 86400);
        EXPECT_EQ(list[1].priority, 1);
    }
    // The first object was destroyed at the end of the block above, so this list can come only
    // from the file.
    LocalNotifications reopened(dir_, Clock());
    auto list = reopened.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].extraData, R"({"notification_type":"postad","scene":1})");
    EXPECT_EQ(list[1].image.value_or(""), "https://cdn.example.org/p.png");

    // Both sides are parsed before comparing, so spacing and key order do not matter, only
    // content.
    json file = json::parse(*engine::Files::ReadText(dir_ / "local_notifications.json"));
    EXPECT_EQ(file, json::parse(reopened.ListJson()));
    EXPECT_EQ(file["scheduled"][0]["due_at"], now_ + 3600);
    EXPECT_TRUE(file["scheduled"][0]["image"].is_null());
}

TEST_F(LocalNotificationsTest, MalformedPostsAreDropped) {
    LocalNotifications n(dir_, Clock());
    // Seven copies of a valid post, each spoiled in one field, so each refusal has a single cause.
    // "[1,2]" is valid JSON but no object, and the interval "-1" is refused even though
    // withInterval is "false".
    std::vector<NotificationPost> bad(7, Post(25, 10));
    bad[0].type = "x25";
    bad[1].seconds = "-5";
    bad[2].seconds = "1.5";
    bad[3].withInterval = "yes";
    bad[4].extraData = "[1,2]";
    bad[5].priority = "";
    bad[6].interval = "-1";
    for (const auto& p : bad) EXPECT_FALSE(n.PostNotification(p));
    EXPECT_TRUE(n.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, CancelRemovesEveryPendingOfThatKindOnly) {
    LocalNotifications n(dir_, Clock());
    n.PostNotification(Post(22, 10));
    n.PostNotification(Post(22, 20));
    n.PostNotification(Post(23, 30));
    // The empty message differs from the posted text, yet both posts of type 22 go: the message
    // does not narrow the match.
    n.CancelNotification("22", "Quiz", std::string(), "1");
    // A type that is no number cancels nothing and must not disturb the rest.
    n.CancelNotification("not-a-number", "Quiz", std::nullopt, "1");
    ASSERT_EQ(n.Scheduled().size(), 1u);
    EXPECT_EQ(n.Scheduled()[0].type, 23);
    EXPECT_EQ(LocalNotifications(dir_, Clock()).Scheduled().size(), 1u) << "cancel is persisted";
}

TEST_F(LocalNotificationsTest, SwitchedOffSideDropsPostsAndRemembersTheSwitch) {
    {
        LocalNotifications n(dir_, Clock());
        n.DisableNotifications();
        EXPECT_FALSE(n.PostNotification(Post(25, 10)));
        EXPECT_TRUE(n.Scheduled().empty());
    }
    // A new instance on the same folder starts switched off, because the switch is saved along
    // with the schedule.
    LocalNotifications n(dir_, Clock());
    EXPECT_FALSE(n.Enabled());
    n.EnableNotifications();
    EXPECT_TRUE(n.PostNotification(Post(25, 10)));
    EXPECT_TRUE(n.AreNotificationsEnabled());
    // The system setting is separate from the app's own switch. AreNotificationsEnabled needs
    // both, so it turns false here although the switch is still on.
    n.SetSystemAllowed(false);
    EXPECT_FALSE(n.AreNotificationsEnabled());
    n.OpenDeviceSettings();
    EXPECT_EQ(n.SettingsOpenedCount(), 1);
}

TEST_F(LocalNotificationsTest, OpeningHandsExtraDataOverAndKeepsRepeatingOnes) {
    LocalNotifications n(dir_, Clock());
    std::vector<std::string> opened;
    n.SetOpenHandler([&](const std::string& data) { opened.push_back(data); });
    n.PostNotification(Post(25, 50, R"({"k":"late"})"));
    n.PostNotification(Post(25, 10, R"({"k":"early"})"));
    n.PostNotification(Post(35, 60, R"({"k":"daily"})", true, 86400));
    // Two posts of type 25 are pending. The one due first is opened, at now_ + 10 rather than now_
    // + 50, although it was posted second.
    EXPECT_EQ(n.Open(25).value_or(""), R"({"k":"early"})");
    EXPECT_EQ(n.Open(35).value_or(""), R"({"k":"daily"})");
    // With nothing pending for the type the result is empty and the handler is not called, so
    // opened keeps two entries.
    EXPECT_FALSE(n.Open(7).has_value());
    EXPECT_EQ(opened, (std::vector<std::string>{R"({"k":"early"})", R"({"k":"daily"})"}));
    auto list = n.Scheduled();
    // The opened one-off post has left the schedule; the later one of the same type and the
    // repeating one remain.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].extraData, R"({"k":"late"})");
    // The next time is counted from the old due time and not from the clock: due at now_ + 60, it
    // moves to now_ + 86460.
    EXPECT_EQ(list[1].dueAt, now_ + 60 + 86400) << "a repeating one moves to its next time";
}

TEST_F(LocalNotificationsTest, DamagedListStartsEmpty) {
    // The text breaks off inside the array, so it cannot be parsed at all.
    ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "local_notifications.json", R"({"scheduled":[{"type":"x"}, 5)"));
    // Must exist before the object below, since the file is read and the warning logged during
    // construction.
    engine::LogCapture log;
    LocalNotifications n(dir_, Clock());
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_TRUE(n.Enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unreadable"));
    // The damaged file must not block later posts.
    EXPECT_TRUE(n.PostNotification(Post(25, 1)));
}

TEST_F(LocalNotificationsTest, EveryCallIsKeptInOrderDroppedPostsIncluded) {
    LocalNotifications n(dir_, Clock());
    NotificationPost withPicture = Post(25, 10);
    withPicture.image = "https://cdn.example.org/p.png";
    n.PostNotification(withPicture);
    n.CancelNotification("25", "Quiz", std::nullopt, "1");
    n.DisableNotifications();
    n.PostNotification(Post(26, 10));
    n.EnableNotifications();
    NotificationPost bad = Post(27, 10);
    bad.seconds = "soon";
    n.PostNotification(bad);
    // Three posts and one cancel are logged. Switching notifications off and on adds no entry,
    // which is why six calls on the object give four here.
    const auto& calls = n.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, NotificationCall::Kind::Post);
    EXPECT_TRUE(calls[0].accepted);
    EXPECT_EQ(calls[0].post.image.value_or(""), "https://cdn.example.org/p.png");
    EXPECT_EQ(calls[1].kind, NotificationCall::Kind::Cancel);
    EXPECT_EQ(calls[1].cancel.title, "Quiz");
    EXPECT_FALSE(calls[1].cancel.message.has_value());
    EXPECT_EQ(calls[1].cancel.repeats, "1");
    EXPECT_FALSE(calls[2].accepted) << "switched off";
    EXPECT_EQ(calls[2].post.type, "26");
    EXPECT_FALSE(calls[3].accepted) << "malformed";
    EXPECT_EQ(calls[3].post.seconds, "soon") << "kept as it came";
    EXPECT_EQ(n.Posts().size(), 3u);
    EXPECT_EQ(n.Cancels().size(), 1u);
    EXPECT_TRUE(n.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, PermissionsAreAnsweredAtOnceOrWhenTheTestSays) {
    const std::string kPost = "android.permission.POST_NOTIFICATIONS";
    LocalNotifications n(dir_, Clock());
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };

    // Without a second argument the answer arrives inside RequestPermission, so it can be checked
    // on the next line.
    n.SetPermissionAnswer(false);
    n.RequestPermission(kPost, record);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_FALSE(n.HasPermission(kPost));

    // Held keeps back the answers of later requests until AnswerPermissionRequests is called.
    n.SetPermissionAnswer(true, platform::Completion::Held);
    n.RequestPermission(kPost, record);
    n.RequestPermission("android.permission.CAMERA", record);
    EXPECT_EQ(answers.size(), 1u) << "held";
    // One call settles both held requests with the same answer and grants both permissions. It
    // returns whether anything was waiting, so the repeat below gives false.
    ASSERT_TRUE(n.AnswerPermissionRequests(true));
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(n.HasPermission(kPost));
    EXPECT_TRUE(n.HasPermission("android.permission.CAMERA"));
    EXPECT_FALSE(n.AnswerPermissionRequests(true));

    // Granted: answered at once, whatever the answer setting.
    n.RequestPermission(kPost, record);
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(answers.size(), 4u);
    n.SetPermission(kPost, false);
    EXPECT_FALSE(n.HasPermission(kPost));
    // Counts the request for a permission that was already granted as well: one refused, two held,
    // one answered at once.
    EXPECT_EQ(n.PermissionRequests().size(), 4u);
}
