#pragma once
// One powerup of the question screen as a button holds it: its type, its
// tuning, the seconds left on the question clock at the last tick and the
// reminder's one-time offer to use it for nothing.
#include "trivia/quiz/ZBLEcon.h"

class ZBLPowerup {
public:
    virtual ~ZBLPowerup() = default;

    ZBLPowerupType type = ZBLPowerupType::REMOVE_WRONG_ANSWERS;
    PowerupEcon econ;
    float remainingTime = 0;
    // Set only by the hint reminder.
    bool forceFree = false;

    // Never free for an event entry or while locked; otherwise free below
    // `freeLevelLimit` or while the reminder offers it.
    virtual bool IsFreeCost() const;
    // The unlock level is met and the powerup is not switched off (-1).
    bool IsUnlocked() const;

    // A powerup of `type` with the trivia economy's tuning for it and the
    // question's whole length less one second as its time left.
    static ZBLPowerup Make(ZBLPowerupType type);
};
