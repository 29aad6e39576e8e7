#pragma once
// A button whose two-colour gradient cross-fades to a gradient per state.
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/controls/Button.h"

namespace engine {
class Gradient;
}

struct GradientInfo {
    engine::Color m_color1 = engine::Color::white();
    engine::Color m_color2 = engine::Color::white();
    float m_angle = 0;
    bool m_ignoreRatio = true;
};

// The fade both gradient buttons run: from the effect's current colours and
// angle to `target`, linearly over `duration`, ending exactly on the target.
class GradientFade {
public:
    // The gradient that `state` shows; `Selected` keeps the previous target.
    static const GradientInfo& TargetFor(engine::Selectable::SelectionState state, const GradientInfo& normal,
                                         const GradientInfo& hover, const GradientInfo& pressed,
                                         const GradientInfo& disabled, const GradientInfo& previous);
    static void Apply(engine::Gradient& gradient, const GradientInfo& info);
    static engine::Routine Run(engine::Ref<engine::Gradient> gradient, GradientInfo target, float duration);

    // The per-state gradients, in the order normal, hover, pressed, disabled.
    struct States {
        const GradientInfo* normal;
        const GradientInfo* hover;
        const GradientInfo* pressed;
        const GradientInfo* disabled;
    };
    // Moves `next` to the state's gradient and shows it at once or fades to it
    // on `host`, replacing the fade in `fade`.
    static void Transition(engine::Behaviour& host, engine::RoutineHandle& fade, engine::Ref<engine::Gradient> gradient,
                           engine::Selectable::SelectionState state, bool instant, float duration,
                           const States& states, GradientInfo& next);
};

// The gradient per state and the cross-fade into it, on top of any button.
template <class Base>
class GradientStates : public Base {
public:
    GradientInfo gradient_default;
    GradientInfo gradient_hover;
    GradientInfo gradient_pressed;
    GradientInfo gradient_disabled;
    float duration = 0.1f;
    engine::Ref<engine::Gradient> targetGradient;
    GradientInfo nextGradient;

protected:
    void DoStateTransition(engine::Selectable::SelectionState state, bool instant) override {
        if (targetGradient && this->gameObject().activeInHierarchy())
            GradientFade::Transition(*this, fade_, targetGradient, state, instant, duration,
                                     {&gradient_default, &gradient_hover, &gradient_pressed, &gradient_disabled},
                                     nextGradient);
        Base::DoStateTransition(state, instant);
    }

private:
    engine::RoutineHandle fade_;
};

class GradientButton : public GradientStates<engine::Button> {};
