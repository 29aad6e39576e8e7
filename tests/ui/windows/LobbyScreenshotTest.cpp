// A test window over the real lobby: the window sits above the darkened scene.
#include "tests/ui/windows/WindowsFixture.h"

#include <filesystem>

#include "core/app/KVLaunchSceneManager.h"
#include "ui/windows/KVWindowManager.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "HbTestPaths.h"

namespace windows_test {
namespace {

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

TEST_F(WindowsTest, TestWindowOverTheLobbyDarkensTheSceneBehindIt) {
    engine::SceneManager::LoadScene(KVLaunchSceneManager::kSceneName);
    Step(2);
    controller = JNXWindowQueueController::Instance();
    ASSERT_NE(controller, nullptr) << "the lobby brings the window queues";
    ASSERT_NE(engine::Object::FindObjectOfType<KVWindowManager>(), nullptr);

    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    Step(1);
    const engine::render::Image before = renderer.Capture();

    ASSERT_NE(Show<DarkenWindow>(), nullptr);
    Step(40);  // activation, the background fade and the entry
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/window_over_lobby.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    const engine::render::Image after = renderer.Capture();
    engine::UiSystem::SetRenderer(nullptr);

    // Near the top edge only the lobby shows, darkened; the middle is the panel.
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    EXPECT_LT(Brightness(after.GetPixel(w / 2, 20)), Brightness(before.GetPixel(w / 2, 20)) * 0.5f);
    const engine::Color middle = after.GetPixel(w / 4, h / 2 + 150);
    EXPECT_NEAR(middle.r, 0.96f, 0.03f);
    EXPECT_NEAR(middle.g, 0.93f, 0.03f);
    EXPECT_NEAR(middle.b, 0.85f, 0.03f);
}

}  // namespace
}  // namespace windows_test
