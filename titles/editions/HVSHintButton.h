#pragma once
// The religious edition's 50/50: its own tuning, a promo-category quiz always
// shows it and never gives it free, and its first-use help skips such quizzes.
#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLPowerup.h"

class HVSPowerup : public ZBLPowerup {
public:
    bool IsFreeCost() const override;
};

class HVSHintButton : public ZBLHintButton {
public:
    static constexpr const char* kFtuxKey = "hvs_hint_ftux";
    static constexpr const char* kFtuxText = "Remove 2 wrong answers.\nTry it now!";

    // ---- overrides, in slot order ----
    ZBLPowerup& powerup() override;
    void CheckFTUX() override;
    void OnPowerupFailed() override;
    std::string GetFtuxText() const override;
    bool IsEligibleToShow() override;
};
