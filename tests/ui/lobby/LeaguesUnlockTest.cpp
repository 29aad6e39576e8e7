// The one-time leagues unlock animation in the real lobby: it waits for the
// main window queue, spotlights the button above the darkened screen, ends
// with its tooltip and never plays again.
#include "tests/ui/lobby/LobbyFixture.h"

#include <filesystem>

#include "core/app/KVLaunchSceneManager.h"
#include "core/app/WordApp.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"
#include "ui/windows/KVWindow.h"
#include "HbTestPaths.h"

namespace lobby_test {
namespace {

// An empty window type that exists to occupy the main window queue, so that the animation has
// something to wait for.
struct BlockingWindow : KVWindow {};

// The plain mean of the three channels, alpha left out: (0.2, 0.4, 0.6) gives 0.4.
float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

class LeaguesUnlockTest : public LobbyTest {
protected:
    // The base registers its bare "Stage", but this test loads the launch scene, so button and
    // overlay come from the real lobby. Levels are set before the load: with the unlock at 5 and
    // the player at 6 the button counts as open from the start.
    void SetUp() override {
        LobbyTest::SetUp();
        engine::Templates::Register("Prefabs/Windows/BlockingWindow", [](engine::GameObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            root.AddComponent<BlockingWindow>();
        });
        Econ().leaguesUnlockLevel = 5;
        Econ().leaguesButtonDisplayLevel = 0;
        App::player->SetLevel(6);
        engine::SceneManager::LoadScene(KVLaunchSceneManager::kSceneName);
        Step(2);
        leagues = engine::Object::FindObjectOfType<UnlockableUILeagues>();
        ASSERT_NE(leagues, nullptr) << "the lobby places the leagues button";
        overlay = GameMaskOverlay::Instance();
        ASSERT_NE(overlay, nullptr) << "the lobby brings the overlay";
    }
    UnlockableUILeagues* leagues = nullptr;
    GameMaskOverlay* overlay = nullptr;
};

TEST_F(LeaguesUnlockTest, WaitsForTheMainQueueSpotlightsTheButtonAndPlaysOnce) {
    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    Step(1);
    const engine::render::Image before = renderer.Capture();
    engine::Vector2 centre;
    ASSERT_TRUE(engine::testing::ScreenCenter(leagues->gameObject(), centre));
    // Screen points are pixels here; the capture's rows run top down.
    const int faceX = static_cast<int>(centre.x) - 25;
    // A centre at y = 300 on a screen 1920 high is row 1620, and + 30 goes 30 rows further down.
    // The point is used for both captures, so it relies on the button keeping its screen position
    // when the overlay takes it.
    const int faceY = engine::Screen::height() - static_cast<int>(centre.y) + 30;
    const int cornerX = engine::Screen::width() - 10;

    // Parent and sibling index are noted now because the animation moves the button into the
    // overlay's container; the end of the test checks that both are restored.
    engine::Transform* home = leagues->transform().parent();
    const int index = leagues->transform().GetSiblingIndex();
    auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<BlockingWindow>(false);
    ASSERT_NE(window, nullptr);
    Step(10);

    // The event starts the animation at once, as its flag shows, but the spotlight is held back
    // until the queue is empty. Meanwhile framesToSkip holds the suspended value in place of the
    // evaluation one.
    WordApp::DeferredGameUIReadyEvent.Invoke();
    EXPECT_TRUE(leagues->animationRunning);
    EXPECT_EQ(leagues->framesToSkip, KVUnlockableUIElement::kSuspendedFrames);
    RunFor(2);
    EXPECT_FALSE(overlay->IsEnabled()) << "a window of the main queue is showing";
    window->CloseWindow();
    ASSERT_TRUE(StepUntil([] { return monolith::Count() == 0; }));

    RunFor(0.1);
    EXPECT_TRUE(overlay->IsEnabled());
    EXPECT_EQ(leagues->transform().parent(), overlay->ObjectContainerTrans());
    EXPECT_NEAR(overlay->backgroundColor.a, 0.5f, 1e-4);
    RunFor(0.5);  // the fade-in is over and the lock grows
    ASSERT_TRUE(leagues->lockImage->gameObject().activeInHierarchy()) << "the lock shows during the animation";
    EXPECT_GT(leagues->lockImage->transform().localScale().x, 1.05f);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/lobby_leagues_unlock.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    const engine::render::Image shot = renderer.Capture();
    // Half-opaque black over a brightness of 0.8 would leave about 0.4, under the limit of 0.48;
    // the factor 0.6 leaves room above the ideal 0.5.
    EXPECT_LT(Brightness(shot.GetPixel(cornerX, 10)), Brightness(before.GetPixel(cornerX, 10)) * 0.6f)
        << "the lobby is darkened";
    EXPECT_NEAR(Brightness(shot.GetPixel(faceX, faceY)), Brightness(before.GetPixel(faceX, faceY)), 0.03f)
        << "the leagues button stays bright above it";
    // The renderer is a local of this test, so the UI system must let go of it before it is
    // destroyed.
    engine::UiSystem::SetRenderer(nullptr);

    RunFor(2.5);
    EXPECT_FALSE(leagues->animationRunning);
    EXPECT_FALSE(overlay->IsEnabled());
    EXPECT_EQ(leagues->transform().parent(), home);
    EXPECT_EQ(leagues->transform().GetSiblingIndex(), index);
    EXPECT_EQ(leagues->framesToSkip, KVUnlockableUIElement::kEvaluationFrames);
    EXPECT_FALSE(leagues->lockImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(leagues->lockImage->transform().localScale().x, 1);
    EXPECT_TRUE(CPlayerPrefs::GetBool(UnlockableUILeagues::kUnlockShownKey));
    ASSERT_TRUE(leagues->currentToolTip);
    EXPECT_EQ(leagues->currentToolTip->topToolTipText->text(), "LEAGUES UNLOCKED!\nJOIN A CLUB NOW!");

    WordApp::DeferredGameUIReadyEvent.Invoke();
    EXPECT_FALSE(leagues->animationRunning) << "never again once stored";
}

// Level 4 is below the unlock level 5, level 6 is high enough but the flag is stored, and level 5
// itself already counts. The case that runs comes last, since no frames pass here to finish an
// animation and its flag would spill into a following case.
TEST_F(LeaguesUnlockTest, NoAnimationBelowTheLevelOrOnceShown) {
    struct Case {
        int level;
        bool shown;
        bool runs;
    };
    for (const Case& c : {Case{4, false, false}, Case{6, true, false}, Case{5, false, true}}) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        CPlayerPrefs::SetBool(UnlockableUILeagues::kUnlockShownKey, c.shown);
        leagues->TryStartUnlockAnimation();
        EXPECT_EQ(leagues->animationRunning, c.runs);
    }
}

}  // namespace
}  // namespace lobby_test
