// A new user's launch: the first scene waits for the consent gate's unlock,
// loads the lobby additively, waits 0.25 s and unloads itself; the lobby shows
// its background and heading.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/Bootstrapper.h"
#include "core/app/KVLaunchSceneManager.h"
#include "core/app/SceneDictator.h"
#include "core/net/DeeplinkDelegate.h"
#include "core/util/ScreenFaderV2.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/sceneflow/SceneFlowFixture.h"
#include "HbTestPaths.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class LaunchTest : public sceneflow_test::SceneFlowTest {
protected:
    bool UseRealContent() const override { return true; }
};

TEST_F(LaunchTest, NewUserReachesTheLobby) {
    auto& unlocks = sceneflow_test::MessageCounter::Watch("UnlockSceneLoading");
    SceneManager::LoadScene("Bootstrap");
    Step(1);
    ASSERT_NE(Bootstrapper::Instance(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mxr_mini_dplnk", 0), 0);
    RunFor(2.0);

    // The unlock came first, at the consent gate's start; the consent answer
    // (here a failed request, no back-end runs) may unlock once more.
    ASSERT_GE(unlocks.times.size(), 1u);
    EXPECT_LE(unlocks.times.size(), 2u);
    const auto* lobby = Find("loaded", "LaunchScene");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->mode, engine::LoadSceneMode::Additive);
    EXPECT_LT(unlocks.times[0], lobby->time);
    // The navigation came from the deep-link delegate's empty queue.
    ASSERT_NE(GameObject::Find(DeeplinkDelegate::kObjectName), nullptr);

    const auto* bootstrapGone = Find("unloaded", "Bootstrap");
    ASSERT_NE(bootstrapGone, nullptr);
    EXPECT_GE(bootstrapGone->time - lobby->time, 0.25 - 1e-6);
    EXPECT_LT(bootstrapGone->time - lobby->time, 0.25 + 0.1);  // a few frames of unloading
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Bootstrap", "LaunchScene"}));

    EXPECT_EQ(ActiveScene(), "LaunchScene");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mxr_mini_dplnk", 0), 1);
    Bootstrapper* navigator = Bootstrapper::Instance();
    ASSERT_NE(navigator, nullptr);  // kept across the unload
    EXPECT_TRUE(navigator->hasHandled);
    EXPECT_TRUE(navigator->canLoadScenes);
    EXPECT_FALSE(navigator->IsLoadingScene);

    // The lobby: a tagged background, the title's name, its component; the
    // fader kept from the manager loader and idle.
    GameObject* background = GameObject::FindWithTag("background_image");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->scene()->name(), "LaunchScene");
    GameObject* title = GameObject::Find("Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "Zorbalee Trivia");
    EXPECT_NE(engine::Object::FindObjectOfType<KVLaunchSceneManager>(), nullptr);
    ASSERT_TRUE(ScreenFaderV2::instance);
    EXPECT_FALSE(ScreenFaderV2::instance->isFading);
    EXPECT_FALSE(ScreenFaderV2::instance->isLoadingScene);
    EXPECT_EQ(ScreenFaderV2::instance->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(ScreenFaderV2::instance->canvasGroup->blocksRaycasts());
}

TEST_F(LaunchTest, ReturningUserIsNotTrackedAgain) {
    engine::PlayerPrefs::SetInt("mxr_mini_dplnk", 1);
    engine::PlayerPrefs::SetInt("mxr_mini", 3);  // a minigame number does not matter once the lobby was reached
    SceneManager::LoadScene("Bootstrap");
    RunFor(2.0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Bootstrap", "LaunchScene"}));
    EXPECT_EQ(ActiveScene(), "LaunchScene");
    EXPECT_EQ(Bootstrapper::Instance()->CurrentMinigame(), 3);
}

TEST_F(LaunchTest, LobbyScreenshot) {
    engine::Screen::SetSize(540, 960);
    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    SceneManager::LoadScene("Bootstrap");
    RunFor(2.0);
    ASSERT_EQ(ActiveScene(), "LaunchScene");

    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/lobby.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    engine::render::Image frame = renderer.Capture();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    // The gradient runs light at the top to dark at the bottom (frame rows go down).
    engine::Color top = frame.GetPixel(20, 20);
    engine::Color bottom = frame.GetPixel(20, 940);
    EXPECT_GT(top.b, bottom.b);
    EXPECT_GT(top.b, top.r);
    // The heading draws white in the upper third, centred.
    int white = 0;
    for (int y = 180; y < 320; ++y)
        for (int x = 60; x < 480; ++x) {
            engine::Color c = frame.GetPixel(x, y);
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
    EXPECT_GT(white, 2000);
    engine::UiSystem::SetRenderer(nullptr);
}

}  // namespace
