#pragma once
// Opened by the quiz controller after a correct question-of-the-day answer;
// the popup itself comes with the question-of-the-day feature.
#include "trivia/quiz/ZBLEcon.h"
#include "ui/windows/MXRWindow.h"

class ZBLQotdRewardPopup : public MXRWindow {
public:
    void Init(const ZBLReward& rewardToGive, bool bonus) {
        reward = rewardToGive;
        isBonus = bonus;
    }
    ZBLReward reward;
    bool isBonus = false;
};
