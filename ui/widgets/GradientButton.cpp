/*
 * Picks the gradient for a button state and moves the effect to it, at once or over several
 * frames. Transition is the entry point: it stores the new target in the caller's `next`, stops
 * the caller's running fade, then calls Apply or starts Run. Run begins with the colours and angle
 * shown at that moment, so an interrupted fade goes on without a jump.
 */
#include "ui/widgets/GradientButton.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Effects.h"

const GradientInfo& GradientFade::TargetFor(engine::Selectable::SelectionState state, const GradientInfo& normal,
                                            const GradientInfo& hover, const GradientInfo& pressed,
                                            const GradientInfo& disabled, const GradientInfo& previous) {
    using S = engine::Selectable::SelectionState;
    switch (state) {
        case S::Normal: return normal;
        case S::Highlighted: return hover;
        case S::Pressed: return pressed;
        case S::Disabled: return disabled;
        case S::Selected: break;
    }
    return previous;
}

void GradientFade::Apply(engine::Gradient& gradient, const GradientInfo& info) {
    gradient.SetColor1(info.m_color1);
    gradient.SetColor2(info.m_color2);
    gradient.SetAngle(info.m_angle);
    gradient.SetIgnoreRatio(info.m_ignoreRatio);
}

// The target is taken by value because the routine outlives the call that starts it, and the
// caller's `next` can change meanwhile.
engine::Routine GradientFade::Run(engine::Ref<engine::Gradient> gradient, GradientInfo target, float duration) {
    if (!gradient) co_return;
    const engine::Color from1 = gradient->color1();
    const engine::Color from2 = gradient->color2();
    const float fromAngle = gradient->angle();
    // A flag can't be blended, so it switches as the fade starts.
    gradient->SetIgnoreRatio(target.m_ignoreRatio);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        if (!gradient) co_return;
        elapsed += engine::Time::deltaTime();
        // With a duration of 0.1 and frames of 0.04, t runs 0.4, 0.8, then 1.2 clamped to 1.
        const float t = duration > 0 ? engine::Mathf::Clamp01(elapsed / duration) : 1;
        gradient->SetColor1(engine::Color::Lerp(from1, target.m_color1, t));
        gradient->SetColor2(engine::Color::Lerp(from2, target.m_color2, t));
        gradient->SetAngle(engine::Mathf::Lerp(fromAngle, target.m_angle, t));
    }
    Apply(*gradient, target);
}

void GradientFade::Transition(engine::Behaviour& host, engine::RoutineHandle& fade,
                              engine::Ref<engine::Gradient> gradient, engine::Selectable::SelectionState state,
                              bool instant, float duration, const States& states, GradientInfo& next) {
    // `next` goes in as the previous target, so Selected leaves it unchanged.
    next = TargetFor(state, *states.normal, *states.hover, *states.pressed, *states.disabled, next);
    // Two running fades would both write to the effect every frame.
    host.StopRoutine(fade);
    if (instant || duration <= 0)
        Apply(*gradient, next);
    else
        fade = host.StartRoutine(Run(gradient, next, duration));
}
