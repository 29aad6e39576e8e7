#pragma once
// The between-question window with an animated progress strip: a star counter
// fed by star particles, a double-stars mark on the intro and a blocker over
// the window while the icons animate.
#include "trivia/progression/ZBLQuestionComplete.h"

class CurrencyParticles;
class TweenCoinsText;

class ZBLQuestionCompleteV2 : public ZBLQuestionComplete {
public:
    void Setup() override;
    void InformQuizProgressIcons() override;
    void PlayStarParticleEffect(engine::GameObject* starPosObject) override;
    void ToggleAnimationBlocker(bool on) override;

    // ---- fields, in declared order ----
    engine::Ref<CurrencyParticles> starParticleSystem;
    engine::Ref<engine::GameObject> doubleStars;
    engine::Ref<TweenCoinsText> starCollectText;
    engine::Ref<engine::Image> animationBlocker;

    static constexpr float kBlockerAlpha = 0.8f;
    static constexpr float kBlockerFade = 0.5f;
};
