#pragma once
// Draws the eye to a button after the player has been idle: every
// `idleTriggerTime` seconds of engine time without a touch on the screen, a
// shine image fades in and out over it, or (doShakeInstead) jumps in place.
// Any touch restarts the wait.
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

class HintReminderAnimation : public engine::Behaviour {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kJumpHeight = 50;
    static constexpr int kJumps = 2;
    static constexpr float kJumpSeconds = 1;

    float idleTriggerTime = 13;
    bool startHidden = true;
    bool doShakeInstead = false;
    engine::Ref<engine::Image> shineImage;
    float transitionTime = 0.5f;  // the hold between the fades, and after the last
    engine::Vector3 startPos;     // the shine image's local position at start
    float nextTime = 0;           // engine time of the next reminder

    // Restarts the idle wait from now.
    void SetNextTime();
    // Plays the reminder now (the shine, or the jump).
    void PlayReminder();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Shine();
    void Shake();
};
