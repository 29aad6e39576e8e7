// A level-10 player whose device blocks the game's notifications meets the
// lobby's bell, taps it, goes to the system settings from the popup, allows
// notifications there and comes back: the popup closes, the bell goes, and
// the next extra-life reminder reaches the device. Headless against the
// stand-in back-end; the steps are photographed under screenshots/notifications/.
#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/net/ServerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/HBNotificationButton.h"
#include "services/HBNotificationPopup.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/NotificationRecords.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

const engine::DateTime kMorning(2026, 5, 14, 10, 0, 0, engine::DateTimeKind::Local);

class NotificationsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "notifications";
        wallClockStart = kMorning;
        DeviceTest::SetUp();
    }
    // The device's system setting blocks this app's notifications.
    void DeviceStarted() override { hbtest::DeviceNotifications().SetSystemAllowed(false); }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "notifications";
    }
    static HBNotificationButton* Bell() {
        for (HBNotificationButton* b : engine::Object::FindObjectsOfType<HBNotificationButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    static bool AnyBell() { return !engine::Object::FindObjectsOfType<HBNotificationButton>(true).empty(); }
};

TEST_F(NotificationsRoad, BlockedPlayerTurnsNotificationsOnFromTheLobby) {
    PreparedPlayer start;
    start.level = 10;
    start.device = "an-e2e-notifications-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_EQ(App::Player()->level(), 10);
    ASSERT_TRUE(LocalNotificationsPlugin::IsNotificationEnabled()) << "the player's own switch is on";

    HBNotificationButton* bell = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (bell = Bell()) && Tappable(bell->gameObject()); }, 5.0))
        << "no tappable bell in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby-bell"));

    ASSERT_TRUE(TapCentreOf(bell->gameObject()));
    HBNotificationPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = Open<HBNotificationPopup>()) && ButtonLabelled("CONTINUE"); }, 5.0))
        << "the popup did not come; labels: " << VisibleLabels();
    EXPECT_EQ(popup->MyQueueName(), JNXWindowQueueController::kMainQueue);
    ASSERT_TRUE(Shot("02-notifications-popup"));

    platform::LocalNotifications& device = hbtest::DeviceNotifications();
    ASSERT_TRUE(TapLabelled("CONTINUE"));
    RunWithIo(0.5);
    EXPECT_EQ(device.SettingsOpenedCount(), 1) << "the system settings opened once";
    EXPECT_EQ(Open<HBNotificationPopup>(), popup) << "the popup waits for the player's return";

    // In the settings the player allows notifications, then comes back.
    device.SetSystemAllowed(true);
    engine::Application::SetPaused(true);
    RunWithIo(0.2);
    engine::Application::SetPaused(false);
    ASSERT_TRUE(RunUntil([&] { return !Open<HBNotificationPopup>() && !Bell(); }, 5.0))
        << "popup open: " << (Open<HBNotificationPopup>() != nullptr) << ", bell shown: " << (Bell() != nullptr);
    EXPECT_TRUE(AnyBell()) << "the bell is hidden, not gone";
    ASSERT_TRUE(Shot("03-lobby-allowed"));

    // The next extra life spent plans its reminder on the device.
    const size_t before = hbtest::PostsOf(NotificationType::ZBL_EXTRA_LIFE).size();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ASSERT_NE(parser, nullptr);
    ASSERT_NE(parser->playerPersistance, nullptr);
    // Stamped with the server's time, as a wrong answer spends it.
    parser->playerPersistance->UseFreeLife(ServerHandler::ServerTime());
    const auto posts = hbtest::PostsOf(NotificationType::ZBL_EXTRA_LIFE);
    ASSERT_EQ(posts.size(), before + 1);
    EXPECT_GT(std::stoll(posts.back().seconds), 0);
    EXPECT_EQ(hbtest::PendingOf(NotificationType::ZBL_EXTRA_LIFE).size(), 1u);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 3u);
}

}  // namespace
}  // namespace e2e
