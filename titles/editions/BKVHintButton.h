#pragma once
// The sports edition's one powerup: removes two wrong answers, priced and
// unlocked by the edition's hint economy, free only at its first-use level.
#include <string>

#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLPowerup.h"

class BKVPowerup : public ZBLPowerup {
public:
    // Never for an event entry; otherwise free exactly at the hint's first-use
    // level, or when forced.
    bool IsFreeCost() const override;
};

class BKVHintButton : public ZBLHintButton {
public:
    // Makes the powerup when there is none: type 0, the edition's hint
    // economy, the quiz's length less one second on the clock.
    void SetPowerupData();
    ZBLPowerup& powerup() override;
    std::string GetFtuxText() const override;
    void OnPowerupFailed() override;
};
