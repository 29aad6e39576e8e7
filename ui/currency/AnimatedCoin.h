#pragma once
// One coin of the grid payout: its picture, a sparkle of particles, and a
// canvas group for showing or hiding it.
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleSystem;
}  // namespace engine
class CollectAnimation;

class AnimatedCoin : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particles;
    float originalLifetimeMultipler = 1;
    engine::Color originalParticleColor = engine::Color::white();
    engine::Color hidingParticleColor{1, 1, 1, 0.5f};
    engine::Ref<engine::Image> image;
    CollectAnimation* gridCoinCollectAnimation = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Back to the stack's spot, visible, owned by `grid`.
    void Reset(CollectAnimation* grid);
    void PlaySparkle(float delay);
    // Landed: the picture goes, a fainter, shorter sparkle plays.
    void HideCoin();
    void SetAlpha(float alpha);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Sparkle();
    engine::Tween sparkleCall_;
};
