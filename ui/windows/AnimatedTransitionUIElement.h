#pragma once
// A screen part that fades out with the level-complete transitions and fades in
// late. Scene events call these operations; no code does.
#include <functional>

#include "engine/object/Component.h"

namespace engine {
class CanvasGroup;
class SkeletalAnimation;
}

class AnimatedTransitionUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool spineAnimation = false;
    float outDelay = 0;
    bool TransitionIn = false;
    // The fade-out chosen when the object is created.
    std::function<void()> actionToExecute;
    engine::Ref<engine::SkeletalAnimation> spineObject;

    void OnLevelComplete();
    void SpineOnLevelComplete();
    void OnWordRegionLevelComplete();
    // Fades to `targetValue` over `duration` (after outDelay when `useDelay`);
    // a button on the object is interactable exactly when the target is above 0.
    void FadeTo(float duration, float startValue, float targetValue, bool useDelay);
    // Alpha 0, one frame, then a fade in over 0.25 s.
    engine::Routine StartLate();

protected:
    void Awake() override;
};
