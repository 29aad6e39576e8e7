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
};

class GradientButton : public engine::Button {
public:
    GradientInfo gradient_default;
    GradientInfo gradient_hover;
    GradientInfo gradient_pressed;
    GradientInfo gradient_disabled;
    float duration = 0.1f;
    engine::Ref<engine::Gradient> targetGradient;
    GradientInfo nextGradient;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    engine::RoutineHandle fade_;
};
