#pragma once
// The extra-words reward burst: its intro once, then the wave part of the same
// animation looping slower, each time the object shows. StopAnimation fades
// it out and hides the parent.
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class SkeletalAnimation;
}

class ExtraWordsAnimationControl : public engine::Behaviour {
public:
    static constexpr const char* kAnimation = "extrawords_reward";
    // Where the looping wave starts in the animation.
    static constexpr float kWaveStart = 1.166f;
    // Each frame of the fade keeps this much of the alpha; at kHiddenAlpha it is gone.
    static constexpr float kFadeKeep = 0.8f;
    static constexpr float kHiddenAlpha = 0.01f;

    float WaveSpeed = 0.7f;
    std::string AnimationName;
    bool hasStart = false;
    engine::Ref<engine::SkeletalAnimation> skAnima;

    void PlayAnimation();
    void StopAnimation();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeOut();
};
