// The media graphics drawn through the UI walk into a real (offscreen) frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletalAnimation.h"
#include "engine/media/VideoPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class MediaDrawTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(200, 200);
        UiSystem::SetClearColor(Color::black());
        UiSystem::SetRenderer(&renderer);
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        UiSystem::Reset();
        Screen::Reset();
        EngineTest::TearDown();
    }
    RectTransform& Child(const char* name, Vector2 pos, Vector2 size) {
        auto* go = GameObject::Create<RectTransform>(name, canvas);
        auto& rt = *go->GetComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    // Screen points (y up) to the captured frame (y down).
    Color At(const render::Image& img, int x, int y) { return img.GetPixel(x, img.height - 1 - y); }

    render::OffscreenRenderer renderer;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(MediaDrawTest, ParticlesSkeletonsAndVideoFramesReachTheScreen) {
    // A red particle 20 units wide, 60 units right of the canvas centre.
    auto& fx = Child("fx", {0, 0}, {10, 10}).gameObject().AddComponent<ParticleSystem>();
    fx.main.playOnAwake = false;
    fx.main.startSpeed = 0.0f;
    fx.main.startSize = 20.0f;
    fx.main.startLifetime = 5.0f;
    fx.main.startColor = MinMaxColor(Color::red());
    fx.shape.position = {60, 0, 0};
    fx.shape.shapeType = ParticleShapeType::Point;
    fx.SetSpriteName("shape/white");
    fx.Emit(1);

    // A blue skeleton in the lower left.
    auto& sk = Child("skeleton", {-60, -60}, {40, 40}).gameObject().AddComponent<SkeletalAnimation>();
    sk.SetSkin("shape/white");
    sk.SetColor(Color::blue());

    // A video frame in the upper left.
    WriteContent("videos/a.mp4", "x");
    auto& raw = Child("video", {-50, 60}, {80, 45}).gameObject().AddComponent<RawImage>();
    auto& video = raw.gameObject().AddComponent<VideoPlayer>();
    video.SetUrl("videos/a.mp4");
    video.SetTargetImage(&raw);
    video.Prepare();
    RunFor(VideoPlayer::prepareDelay() + 1.0 / 60);

    render::Image img = renderer.Capture();
    ASSERT_EQ(img.width, 200);
    if (const char* out = std::getenv("HB_MEDIA_SCREENSHOT")) render::SavePng(img, out);

    Color particle = At(img, 160, 100);
    EXPECT_GT(particle.r, 0.9f);
    EXPECT_LT(particle.g, 0.1f);
    Color beside = At(img, 130, 100);
    EXPECT_LT(beside.r, 0.1f);

    Color skeleton = At(img, 40, 40);
    EXPECT_GT(skeleton.b, 0.9f);
    EXPECT_LT(skeleton.r, 0.1f);

    // The frame's light disc sits in the middle of the raw image.
    Color disc = At(img, 50 - 8, 160);
    EXPECT_GT(disc.r, 0.8f);
    Color backdrop = At(img, 50 - 38, 160 + 20);
    EXPECT_LT(backdrop.r, 0.3f);

    // Particles never take taps.
    EXPECT_FALSE(fx.raycastTarget());
    EXPECT_FALSE(sk.raycastTarget());
}
