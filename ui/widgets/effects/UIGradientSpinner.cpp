/*
 * Enabling starts an endless routine that waits once, then alternates between turning the gradient
 * and pausing; disabling stops it. The gradient and image are looked up on first use, and looked
 * up again as long as they are not found.
 */
#include "ui/widgets/effects/UIGradientSpinner.h"

#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"

engine::Gradient* UIGradientSpinner::gradient() {
    if (!gradient_) gradient_ = GetComponent<engine::Gradient>();
    return gradient_.get();
}

engine::Image* UIGradientSpinner::image() {
    if (!image_) image_ = GetComponent<engine::Image>();
    return image_.get();
}

float UIGradientSpinner::NextAngle(float angle, float increment) {
    float next = angle + increment;
    // 175 + 10 is 185, which becomes -175, the same direction.
    if (next >= 180) next -= 360;
    return next;
}

void UIGradientSpinner::StepAngle() {
    if (engine::Gradient* g = gradient()) g->SetAngle(NextAngle(g->angle(), angleIncrement));
    // The new angle shows only once the image rebuilds its vertices.
    if (engine::Image* img = image()) img->SetVerticesDirty();
}

void UIGradientSpinner::OnEnable() {
    const float wait = startWait ? startWait() : engine::Random::Shared().Range(0.0f, 1.0f);
    spin_ = StartRoutine(Spin(wait));
}

void UIGradientSpinner::OnDisable() {
    // The routine never ends by itself; left running, it would be joined by a second one on the
    // next enable and the gradient would turn twice as fast.
    StopRoutine(spin_);
    spin_ = {};
}

engine::Routine UIGradientSpinner::Spin(float wait) {
    co_await engine::Seconds{wait};
    for (;;) {
        StepAngle();
        co_await engine::Seconds{kStepSeconds};
    }
}
