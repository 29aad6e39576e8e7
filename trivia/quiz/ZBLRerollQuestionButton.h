#pragma once
// The question reroll: replaces the question. Once per question, never in a
// challenge and never in the question of the day.
#include "trivia/quiz/ZBLPowerupButton.h"

class ZBLRerollQuestionButton : public ZBLPowerupButton {
public:
    static constexpr const char* kFtuxShownKey = "ftux_reroll_question_shown";

    ZBLPowerup& powerup() override;
    std::string pref_ftux_shown_key() const override { return kFtuxShownKey; }
    void OnPowerupSuccess() override;
    std::string GetFtuxText() const override;
    bool IsPowerupAvailable() override;
    bool IsEligibleToShowInQOTD() const override { return false; }
};
