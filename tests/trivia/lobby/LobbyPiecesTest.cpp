// The lobby's smaller pieces: the keep-playing reminder of the install day,
// the purchase-point tracker by scene, the progress button and its window,
// and rendered pictures of the lobby and the window.
#include "core/app/KVLaunchSceneManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "trivia/progression/ZBLLPNManager.h"
#include "trivia/progression/ZBLPlayerProgressWindow.h"
#include "trivia/progression/ZBLPurchasePointTracker.h"
#include "tests/support/NotificationRecords.h"

namespace trivia_lobby_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Looked up both while the reminder must exist and after it must be gone, so the null checks below
// mean something only as long as this path matches the object the lobby builds.
constexpr const char* kReminderPath = "Canvas/KeepPlayingReminder";

// Tests here either build the small stage through Load, register a scene of their own, or load the
// real lobby scene. The reminder tests also freeze the wall clock, which is why this fixture has
// its own TearDown.
class LobbyPiecesTest : public TriviaLobbyTest {
protected:
    // The fixed time is static and would outlive the test that set it. gtest calls TearDown even
    // when an ASSERT ends the body early, so a later test does not start on a frozen clock.
    void TearDown() override {
        engine::WallClock::Reset();
        TriviaLobbyTest::TearDown();
    }
    // Returns a snapshot; after stepping or moving the clock, call it again to see the new state.
    static std::vector<hbtest::PendingNotification> Reminders() {
        return hbtest::PendingOf(NotificationType::ZBL_KEEP_PLAYING);
    }
    // Average brightness-free colour test: the pixel is mostly green.
    static bool Greenish(engine::Color c) { return c.g > 0.5f && c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
};

TEST_F(LobbyPiecesTest, KeepPlayingReminderOnTheInstallDayMovesAheadAndEndsTheNextStart) {
    const DateTime now(2026, 5, 14, 12, 0, 0, DateTimeKind::Utc);
    engine::WallClock::SetFixed(now);
    // Three and a half hours before the fixed time and on the same UTC date, so the run counts as
    // the install day.
    App::player->created_at = DateTime(2026, 5, 14, 8, 30, 0, DateTimeKind::Utc);
    Load(1);
    ASSERT_NE(engine::GameObject::Find(kReminderPath), nullptr);
    // Stops five frames short of the check, and the next step goes five past it, so the test does
    // not hang on the exact frame.
    Step(ZBLLPNManager::kFrames - 5);
    EXPECT_TRUE(Reminders().empty()) << "the first check runs after 300 frames";
    Step(10);
    std::vector<hbtest::PendingNotification> pending = Reminders();
    ASSERT_EQ(pending.size(), 1u);
    // The time counts from the frozen clock: 12:00 gives a reminder at 12:30.
    EXPECT_EQ(pending[0].time, now.AddMinutes(30));
    EXPECT_EQ(pending[0].message, "Keep playing!\nYour next question is ready!");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLLPNManager::PP_Sent_ZBL_KEEPP), 10);

    // Later the same run the reminder moves ahead again, still one.
    const DateTime later = now.AddMinutes(20);
    engine::WallClock::SetFixed(later);
    // One more full period brings one more check. The clock now reads 12:20, so the pending time
    // must become 12:50, and a size of one shows that the 12:30 entry was replaced, not joined by
    // another.
    Step(ZBLLPNManager::kFrames);
    pending = Reminders();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].time, later.AddMinutes(30));

    // A second start that day schedules nothing and leaves.
    const int kills = hbtest::CancelsOf(NotificationType::ZBL_KEEP_PLAYING);
    Load(1);
    // Two full periods leave room for a check that should not happen.
    Step(2 * ZBLLPNManager::kFrames);
    EXPECT_EQ(engine::GameObject::Find(kReminderPath), nullptr);
    // The clock still stands at 12:20, so a reminder scheduled anew would also read 12:50. The
    // unchanged cancel count is what tells "left alone" from "cancelled and scheduled again".
    EXPECT_EQ(hbtest::CancelsOf(NotificationType::ZBL_KEEP_PLAYING), kills);
    ASSERT_EQ(Reminders().size(), 1u);
    EXPECT_EQ(Reminders()[0].time, later.AddMinutes(30));
}

TEST_F(LobbyPiecesTest, KeepPlayingReminderAfterTheInstallDaySchedulesNothing) {
    // Only twenty minutes after the account was created, but past midnight UTC. The install day is
    // therefore a calendar date and not a span of 24 hours.
    engine::WallClock::SetFixed(DateTime(2026, 5, 14, 0, 10, 0, DateTimeKind::Utc));
    App::player->created_at = DateTime(2026, 5, 13, 23, 50, 0, DateTimeKind::Utc);
    Load(1);
    Step(ZBLLPNManager::kFrames + 5);
    EXPECT_TRUE(Reminders().empty());
    // The missing key shows that the reminder left without recording a send, besides scheduling
    // nothing.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZBLLPNManager::PP_Sent_ZBL_KEEPP));
    EXPECT_EQ(engine::GameObject::Find(kReminderPath), nullptr);
}

TEST_F(LobbyPiecesTest, PurchasePointTrackerNamesTheStoreButtonOfItsScene) {
    const struct {
        const char* scene;
        TrackerPurchasePoints point;
    } cases[] = {
        {"LaunchStage", TrackerPurchasePoints::Lobby_Store},
        {"GameStage", TrackerPurchasePoints::Game_Store},
        {"LeagueStage", TrackerPurchasePoints::Settings_Store},  // left as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The builder runs inside LoadScene, so each case gets a new canvas and a new tracker that
        // starts under that scene's name.
        engine::SceneManager::RegisterScene(c.scene, [this](engine::Scene&) {
            BuildStage();
            engine::GameObject* store = engine::GameObject::Create<engine::RectTransform>("StoreButton", canvas);
            // Gives the button an area for the simulated tap to land on.
            store->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
            store->AddComponent<engine::Image>();
            store->AddComponent<engine::Button>();
            store->AddComponent<ZBLPurchasePointTracker>();
        });
        engine::SceneManager::LoadScene(c.scene);
        Step(2);
        // Set after the load, so the tap itself has to make the change. The value is static and
        // still holds the previous case's result. For LeagueStage it equals the expected value,
        // which is how "not touched" is checked.
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Settings_Store;
        ASSERT_TRUE(Tapped("Canvas/StoreButton"));
        EXPECT_EQ(PurchaseProxy::currentPurchasePoint, c.point);
    }
}

TEST_F(LobbyPiecesTest, ProgressButtonOpensTheWindowWithTheSaveTotals) {
    Load(5);
    ZBLPlayerPersistenceManager& save = Save();
    // Written after the load and before the tap, so the window has to read the save when it opens.
    // The crowns add up to 2 + 3 + 0 = 5, with one category that contributes nothing.
    save.GetSubCatProgress("Birds").crownsCollected = 2;
    save.GetSubCatProgress("Brands").crownsCollected = 3;
    save.GetSubCatProgress("Football").crownsCollected = 0;
    save.totalCorrectQuestions = 1234;

    ASSERT_TRUE(Tapped("Canvas/PlayerProgressButton"));
    Step(30);
    auto* window = engine::Object::FindObjectOfType<ZBLPlayerProgressWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    // Compares the whole queue, so a second window or a duplicate entry fails too.
    EXPECT_EQ(MainQueue(), std::vector<std::string>{"ZBLPlayerProgressWindow"});
    EXPECT_EQ(window->numCrownsText->text(), "5");
    EXPECT_EQ(window->totalCorrect->text(), "1,234");
    SaveShot("player_progress_window");

    // Invokes the handler directly; this covers what closing does, not whether a tap can reach the
    // close button.
    window->closeButton->onClick().Invoke();
    Step(30);
    EXPECT_TRUE(MainQueue().empty());
    EXPECT_EQ(engine::Object::FindObjectOfType<ZBLPlayerProgressWindow>(), nullptr);
}

TEST_F(LobbyPiecesTest, LobbyPicturesWithThePlayButtonAndThePicker) {
    // The picker is locked when the level is below the unlock: 5 against 5 is open, 4 and 2
    // against 5 are locked.
    const struct {
        int level;
        int unlock;
        int tier;
        const char* shot;
        bool pickerLocked;
    } cases[] = {
        {5, 5, 1, "lobby_play_and_picker", false},
        {4, 5, 0, "lobby_picker_locked", true},
        {2, 5, 0, "lobby_free_play", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // The unlock and the stored tier go in before Load, because the pieces read them in their
        // first refresh. Both are set in each row so that nothing carries over from the row
        // before.
        Econ().variableEntryUnlock = c.unlock;
        CPlayerPrefs::SetInt("curMulti", c.tier);
        Load(c.level);
        RunFor(0.5);
        EXPECT_EQ(Shown(Picker().lockedParentObject), c.pickerLocked);
        SaveShot(c.shot);
        // The play button's face is drawn at the centre of its rect, where a tap lands.
        engine::Vector2 centre;
        ASSERT_TRUE(engine::testing::ScreenCenter(Play().gameObject(), centre));
        // Takes a point 150 to the left of the centre and converts it from screen to picture
        // coordinates. The pixel comes from lastShot, so SaveShot has to run first in each pass.
        const engine::Vector2 pixel = engine::Screen::ToFramePixel({centre.x - 150, centre.y});
        const engine::Color face = lastShot.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        // Green must lead red and blue by more than 0.15: (0.2, 0.7, 0.3) passes, while (0.6, 0.7,
        // 0.2) fails because 0.7 is not above 0.75.
        EXPECT_TRUE(Greenish(face)) << face.r << " " << face.g << " " << face.b;
    }
}

TEST_F(LobbyPiecesTest, PaidEntryPictureShowsTheCoinsOnTheirWay) {
    Load(5);
    RunFor(0.5);
    ASSERT_TRUE(Tapped("Canvas/ZBL_Button_Green/PlayButton"));
    // Long enough for coins to be on their way and well short of the scene load, which would
    // replace the lobby in the picture.
    RunFor(0.35);
    SaveShot("lobby_coin_flight");
    // Coins are drawn between the balance and the button: gold in the middle band.
    int gold = 0;
    // Looks at every second pixel in both directions, so one hit stands for a block of about four
    // pixels.
    for (int y = 300; y < 700; y += 2)
        for (int x = 0; x < lastShot.width; x += 2) {
            const engine::Color c = lastShot.GetPixel(x, y);
            // The comparison adds 0 or 1. Strong red with fairly strong green and little blue is
            // gold; the blue limit keeps white out.
            gold += c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
        }
    EXPECT_GT(gold, 20);
}

TEST_F(LobbyPiecesTest, RealLobbyCarriesTheTriviaPlayButtonWhereATapReachesIt) {
    App::player->SetLevel(5);
    // Loads the real scene instead of the fixture's stage, so the pieces are found by type and not
    // by the stage's paths.
    engine::SceneManager::LoadScene(KVLaunchSceneManager::kSceneName);
    Step(3);
    auto* play = engine::Object::FindObjectOfType<ZBLPlayButton>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->gameObject().name(), "PlayButton");
    ASSERT_NE(engine::Object::FindObjectOfType<ZBLStarMultiplierPicker>(), nullptr);
    engine::Vector2 centre;
    ASSERT_TRUE(engine::testing::ScreenCenter(play->gameObject(), centre));
    // Lower middle of the portrait screen (y up).
    EXPECT_NEAR(centre.x, 270, 2);
    EXPECT_LT(centre.y, 480);
    SaveShot("lobby_real_scene");
    // Sends a tap through the hit test at the button's centre, so anything lying over the button
    // would take it.
    const engine::testing::TapResult probe = engine::testing::TapAt(centre);
    // The first half guards against a tap that clicked nothing. On failure the message prints the
    // path that was hit.
    EXPECT_TRUE(probe.clicked && probe.clicked.get() == &play->gameObject()) << probe.hitPath;
}

}  // namespace
}  // namespace trivia_lobby_test
