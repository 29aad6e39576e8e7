#include "ui/widgets/HintReminderAnimation.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

namespace {
// Frame times add up in doubles and are read as floats: a due time that lands
// between two readings still counts in the frame that reaches it.
constexpr float kDueSlack = 1e-4f;
}  // namespace

void HintReminderAnimation::SetNextTime() { nextTime = engine::Time::time() + idleTriggerTime; }

void HintReminderAnimation::Start() {
    SetNextTime();
    if (shineImage) {
        startPos = shineImage->transform().localPosition();
        if (startHidden && !doShakeInstead) {
            shineImage->SetEnabled(false);
            shineImage->SetRendererAlpha(0);
        }
    }
}

void HintReminderAnimation::Update() {
    if (engine::Input::touchCount() > 0) {
        SetNextTime();
        return;
    }
    if (engine::Time::time() + kDueSlack >= nextTime) {
        PlayReminder();
        SetNextTime();
    }
}

void HintReminderAnimation::OnDisable() { StopAllRoutines(); }

void HintReminderAnimation::PlayReminder() {
    if (!shineImage) return;
    if (doShakeInstead)
        Shake();
    else
        StartRoutine(Shine());
}

engine::Routine HintReminderAnimation::Shine() {
    // Unscaled fades: a paused game (time scale 0) still shows the hint.
    shineImage->SetEnabled(true);
    shineImage->CrossFadeAlpha(1, kFadeInSeconds, true);
    co_await engine::Seconds{transitionTime};
    if (!shineImage) co_return;
    shineImage->CrossFadeAlpha(0, kFadeOutSeconds, true);
    co_await engine::Seconds{transitionTime};
    if (shineImage) shineImage->SetEnabled(false);
}

void HintReminderAnimation::Shake() {
    shineImage->SetEnabled(true);
    engine::tween::LocalJump(shineImage->transform(), startPos, kJumpHeight, kJumps, kJumpSeconds, true);
}
