/*
 * Animates a window part in when it is enabled and out when asked. Enabling blocks input, puts the
 * part at its start pose and starts a routine that tweens it to rest, after which input is allowed
 * again. The exit stops that routine and its tweens, blocks input and runs the caller's callback
 * at the end. Both ways share the direction, offset, easing and fade settings, some of which Start
 * may replace from the app's configuration.
 */
#include "ui/windows/WindowTransitionTween.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/windows/JNXWindowQueueController.h"

using engine::Vector2;
using engine::Vector3;

// The resting position has to be read here, before PlaceAtStart moves the part. A CanvasGroup is
// obtained when none was assigned, since fading and input blocking both go through it.
void WindowTransitionTween::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
    if (rectTransform) originalPos = rectTransform->anchoredPosition();
    if (!windowCanvasGroup) windowCanvasGroup = &GetOrAddComponent<engine::CanvasGroup>();
}

// Runs on every enable, so a reused window replays its entry. Placing the part at once keeps it
// from showing at rest while Enter waits.
void WindowTransitionTween::OnEnable() {
    if (windowCanvasGroup) windowCanvasGroup->SetInteractable(false);
    PlaceAtStart();
    StartRoutine(Enter());
}

void WindowTransitionTween::Start() {
    PlaceAtStart();
    AppConfigs* configs = App::created ? App::Configuration() : nullptr;
    const EffectsConfig* effects = configs ? configs->effectsConfig.get() : nullptr;
    // Without a configuration, or with overriding off, the component's own values stay in force.
    if (!effects || !effects->OverridePopupTransitions()) return;
    easeInFromScale = effects->PopupEaseInFromScale();
    easeOutToScale = effects->PopupEaseOutToScale();
    easeInDuration = effects->PopupEaseInDuration();
    easeOutDuration = effects->PopupEaseOutDuration();
    easeInType = effects->PopupEaseInType();
    easeOutType = effects->PopupEaseOutType();
}

engine::Ease WindowTransitionTween::InEase() const { return tweenBounce ? easeInType : engine::Ease::InOutSine; }

engine::Ease WindowTransitionTween::OutEase() const { return tweenBounce ? easeOutType : engine::Ease::InOutSine; }

// Horizontal sides lie two screen widths away and vertical ones two heights, times offsetPortion,
// which also scales the other axis. On a 1000 by 500 screen, Left gives x = -2000 at portion 1 and
// -1000 at 0.5. Scale and None give the origin.
Vector2 WindowTransitionTween::GetPosition(Direction direction) const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const Vector2 at = rectTransform ? rectTransform->anchoredPosition() : Vector2();
    const float p = offsetPortion;
    switch (direction) {
        case Direction::Left: return {-2 * w * p, at.y * p};
        case Direction::Right: return {2 * w * p, at.y * p};
        case Direction::Up: return {at.x * p, 2 * h * p};
        case Direction::Down: return {at.x * p, -2 * h * p};
        default: return {0, 0};
    }
}

// The side is flipped only if the flag is set and more than one window is up: a part that entered
// from Left leaves Right with two windows, Left with one. Scale and None have no opposite.
WindowTransitionTween::Direction WindowTransitionTween::ExitDirection(int windowsUp) const {
    if (windowsUp <= 1 || !outOppsiteDirection) return enterDirection;
    switch (enterDirection) {
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        default: return enterDirection;
    }
}

// None leaves position and scale alone, yet its alpha still drops to zero when Fade is on.
void WindowTransitionTween::PlaceAtStart() {
    switch (enterDirection) {
        case Direction::None: break;
        case Direction::Scale:
            if (rectTransform) rectTransform->SetAnchoredPosition({0, 0});
            transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
            break;
        default:
            if (rectTransform) rectTransform->SetAnchoredPosition(GetPosition(enterDirection));
            break;
    }
    if (Fade && windowCanvasGroup) windowCanvasGroup->SetAlpha(0);
}

void WindowTransitionTween::SetInteractable() {
    if (windowCanvasGroup) windowCanvasGroup->SetInteractable(true);
}

engine::Routine WindowTransitionTween::Enter() {
    co_await engine::NextFrame{};
    if (delay > 0) co_await engine::Seconds{delay};
    // Placed again after the wait, so the tweens start from the start pose even if the part was
    // moved meanwhile.
    PlaceAtStart();
    // The tween can finish after this component is destroyed, so its callback checks a Ref instead
    // of using `this`.
    engine::Ref<WindowTransitionTween> self(this);
    auto interactable = [self] {
        if (self) self->SetInteractable();
    };
    // Window motion runs on unscaled time, so windows still open and close
    // while the game is paused.
    if (Fade && windowCanvasGroup)
        engine::tween::Fade(*windowCanvasGroup, 1, easeInDuration).SetEase(engine::Ease::InOutSine).SetUpdate(true);
    switch (enterDirection) {
        case Direction::None:
            // There is no motion tween whose completion could enable input, so a fixed wait does
            // it, whatever easeInDuration is.
            co_await engine::Seconds{0.25f};
            SetInteractable();
            break;
        case Direction::Scale:
            transform().SetLocalScale(easeInFromScale);
            engine::tween::Scale(transform(), Vector3(1, 1, 1), easeInDuration)
                .SetEase(InEase())
                .SetUpdate(true)
                .OnComplete(interactable);
            break;
        default:
            if (!rectTransform) break;
            engine::tween::AnchorPos(*rectTransform, moveOriginalPos ? originalPos : Vector2(0, 0), easeInDuration)
                .SetEase(InEase())
                .SetUpdate(true)
                .OnComplete(interactable);
            break;
    }
}

// Nothing here deactivates the object, despite the name; that is left to onComplete.
void WindowTransitionTween::TweenOffScreenAndDisable(std::function<void()> onComplete) {
    JNXWindowQueueController* controller = JNXWindowQueueController::Instance();
    // The shown window is included in this count; without a controller it is 0 and the exit keeps
    // the entry side.
    const int windowsUp = controller ? controller->GetActiveAndQueuedWindowCount() : 0;
    const Direction exit = ExitDirection(windowsUp);

    // The entry may still be running; the exit takes over.
    StopAllRoutines();
    engine::Tweens::Kill(&transform());
    if (windowCanvasGroup) engine::Tweens::Kill(windowCanvasGroup.get());
    if (windowCanvasGroup) windowCanvasGroup->SetInteractable(false);

    auto done = [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    };
    const bool fade = Fade && windowCanvasGroup;
    if (exit == Direction::None) {
        if (!fade) {
            // With nothing to animate, the callback runs before this method returns.
            done();
            return;
        }
        engine::tween::Fade(*windowCanvasGroup, 0, easeOutDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(true)
            .OnComplete(done);
        return;
    }
    if (exit == Direction::Scale) {
        // offsetPortion shrinks the target: from 0.95, a portion of 1 ends at 0 and 0.5 ends at
        // 0.475.
        engine::tween::Scale(transform(), easeOutToScale * (1 - offsetPortion), easeOutDuration)
            .SetEase(OutEase())
            .SetUpdate(true)
            .OnComplete(done);
    } else if (rectTransform) {
        engine::tween::AnchorPos(*rectTransform, GetPosition(exit), easeOutDuration)
            .SetEase(OutEase())
            .SetUpdate(true)
            .OnComplete(done);
    } else {
        done();
    }
    // Runs beside the motion for the same time and carries no callback, so onComplete is not run
    // twice.
    if (fade)
        engine::tween::Fade(*windowCanvasGroup, 0, easeOutDuration).SetEase(engine::Ease::InOutSine).SetUpdate(true);
}
