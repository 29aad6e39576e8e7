// The lobby's play button, countdown and day bar: reached through the real
// launch, drawn, counting, and the play button entering the quiz scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/util/ButtonPlayGame.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/TimerText.h"
#include "engine/input/TestInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/UiSystem.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "core/RegisterGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "HbTestPaths.h"

namespace {

using engine::GameObject;

class LobbyWidgetsTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
    // Order matters: the clock and time zone are pinned before Bootstrap loads, because the lobby
    // takes its countdown from them on the way up. Saved preferences are wiped as well, so every
    // test launches as a new player. The two seconds at the end leave time to get from Bootstrap
    // to LaunchScene.
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        // 18:00: six hours left of the day, three quarters gone.
        engine::WallClock::SetFixed(engine::DateTime(2026, 5, 1, 18, 0, 0, engine::DateTimeKind::Utc));
        RegisterGame();
        engine::Screen::SetSize(540, 960);
        engine::UiSystem::SetRenderer(&renderer);
        engine::SceneManager::LoadScene("Bootstrap");
        RunFor(2.0);
    }
    // The UI system lets go of the renderer first, since that object is a member and dies with the
    // fixture. The wall clock and time zone are global and would otherwise stay pinned for later
    // tests.
    void TearDown() override {
        engine::UiSystem::SetRenderer(nullptr);
        EngineTest::TearDown();
        platform::Platform::Uninstall();
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
    }
    // A missing object yields a marker holding its path, so the failed comparison names what was
    // not found.
    static std::string LabelOf(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<engine::Text>()->text() : "<missing " + std::string(path) + ">";
    }

    engine::render::OffscreenRenderer renderer;
};

TEST_F(LobbyWidgetsTest, LobbyShowsPlayCountdownAndDayBar) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "LaunchScene");
    // The main title's own play button: a new player enters free.
    EXPECT_EQ(LabelOf("Canvas/ZBL_Button_Green/PlayButton/PlayTextFtux/Label"), "PLAY FREE");
    EXPECT_TRUE(GameObject::Find("Canvas/ZBL_Button_Green/PlayButton/PlayTextFtux"));
    auto* timer = engine::Object::FindObjectOfType<TimerText>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isRunning);
    // Six hours at the lobby's start, less the second or two it has been open.
    const int left = timer->timeValue;
    EXPECT_LE(left, 6 * 3600);
    EXPECT_GE(left, 6 * 3600 - 2);
    EXPECT_EQ(LabelOf("Canvas/TimerText/Label"), "New day in " + timer->GetTimerText());
    // Tighter than the bounds above: 21600 would read "6h 0m 0s", so at least one tick must have
    // passed. 21599 and 21598 give "5h 59m 59s" and "5h 59m 58s".
    EXPECT_EQ(timer->GetTimerText().substr(0, 7), "5h 59m ");
    auto* fill = engine::Object::FindObjectOfType<ExtraProgressFlexible>();
    ASSERT_NE(fill, nullptr);
    // 18 of 24 hours is 0.75 of the day, so the fill should span three quarters of its full width.
    EXPECT_NEAR(fill->GetComponent<engine::RectTransform>()->rect().width, fill->maxWidth * 0.75f, 0.5f);

    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/lobby_widgets.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));

    RunFor(1.0);
    // The wall clock is pinned at 18:00, so this drop of one has to come from the timer's own
    // ticking in game time.
    EXPECT_EQ(timer->timeValue, left - 1);
    EXPECT_EQ(LabelOf("Canvas/TimerText/Label"), "New day in " + timer->GetTimerText());
}

TEST_F(LobbyWidgetsTest, PlayButtonEntersTheQuizScene) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "LaunchScene");
    // The tap has to land on the button itself. If something covers it, the message gives the path
    // that was hit, which tells a blocked button apart from a scene that failed to load.
    auto tap = engine::testing::Tap("Canvas/ZBL_Button_Green/PlayButton");
    ASSERT_TRUE(tap.reachedTarget()) << tap.error << " hit " << tap.hitPath;
    RunFor(1.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
}

}  // namespace
