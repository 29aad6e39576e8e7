/*
 * Fades a screen part in or out through its canvas group, or through the colour of its skeletal
 * animation. Awake fills in the missing components and then binds the matching fade-out to
 * actionToExecute, so the components must be found before that choice is made.
 */
#include "ui/windows/AnimatedTransitionUIElement.h"

#include "engine/media/SkeletalAnimation.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"

void AnimatedTransitionUIElement::Awake() {
    if (!canvasGroup) canvasGroup = &GetOrAddComponent<engine::CanvasGroup>();
    if (spineAnimation && !spineObject) spineObject = GetComponent<engine::SkeletalAnimation>();
    engine::Ref<AnimatedTransitionUIElement> self(this);
    // The flag alone isn't enough: without a skeletal animation on the object, the canvas group
    // fade is bound instead.
    if (spineAnimation && spineObject)
        actionToExecute = [self] {
            if (self) self->SpineOnLevelComplete();
        };
    else
        actionToExecute = [self] {
            if (self) self->OnLevelComplete();
        };
}

void AnimatedTransitionUIElement::OnLevelComplete() {
    if (!gameObject().activeInHierarchy() || !canvasGroup) return;
    engine::tween::Fade(*canvasGroup, 0, 0.25f).SetDelay(outDelay);
}

// Unlike OnLevelComplete, this starts at once, without outDelay.
void AnimatedTransitionUIElement::SpineOnLevelComplete() {
    if (spineObject) engine::tween::ColorTo(*spineObject, engine::Color(1, 1, 1, 0), 0.75f);
}

void AnimatedTransitionUIElement::OnWordRegionLevelComplete() {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
}

void AnimatedTransitionUIElement::FadeTo(float duration, float /*startValue*/, float targetValue, bool useDelay) {
    // The button switches at the call, not when the fade ends. With outDelay 1 and duration 0.5, a
    // fade to 0 blocks taps 1.5 s before it finishes.
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(targetValue > 0);
    if (!canvasGroup) return;
    engine::Tween fade = engine::tween::Fade(*canvasGroup, targetValue, duration);
    if (useDelay) fade.SetDelay(outDelay);
}

engine::Routine AnimatedTransitionUIElement::StartLate() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    co_await engine::NextFrame{};
    // Tested after the frame's wait, because the object may have been switched off or lost its
    // group meanwhile.
    if (gameObject().activeInHierarchy() && canvasGroup) engine::tween::Fade(*canvasGroup, 1, 0.25f);
}
