#pragma once
// A full-screen golden glow: a border glow, border particles and a large
// rotating star over the canvas, stronger with a longer answer streak. It
// rests dimmed, hides in the store and leagues scenes, and keeps its
// particles above the banner ad.
#include <array>

#include "core/app/Singletons.h"
#include "engine/tween/Tween.h"
#include "framework/behaviour/SceneType.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

// Turns its object at `speed` degrees a second.
class UIRotator : public engine::Behaviour {
public:
    float speed = 0;

protected:
    void Update() override;
};

class GoldenApplesEffectController : public MonoSingleton<GoldenApplesEffectController> {
public:
    static constexpr int effectLevelCount = 11;
    static constexpr const char* kTemplatePath = "Prefabs/Effects/GoldenApplesEffect";
    static constexpr float kStarShownAlpha = 0.77f;

    engine::Ref<engine::GameObject> effectParent;
    float tweeningDuration = 0.5f;
    engine::Ref<engine::Image> borderGlow;
    engine::Ref<engine::ParticleSystem> borderParticles;
    engine::Ref<engine::Image> starTexture;
    engine::Ref<UIRotator> starRotation;
    // From rest (0) to full (10).
    std::array<float, effectLevelCount> borderAlphaValues{0.00f, 0.08f, 0.16f, 0.24f, 0.32f, 0.40f,
                                                          0.48f, 0.56f, 0.64f, 0.72f, 0.80f};
    std::array<int, effectLevelCount> particleRateOverTimeValues{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40};
    std::array<float, effectLevelCount> starRotationSpeedValues{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

    void StopEffects();
    void PlayEffects(int streak);
    void OnSceneLoaded(SceneType type);
    void OnSceneUnloaded(SceneType type);
    // The banner came or went: the bottom offset and the particle area follow it.
    void OnAdToggled();
    void ResizeParticleArea(float bannerHeight);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TweenTo(float glowAlpha, float rotationSpeed, float starAlpha);

    int loadedToken_ = 0, unloadedToken_ = 0, adToken_ = 0;
    engine::Tween glowTween_, rotationTween_, starTween_;
};
