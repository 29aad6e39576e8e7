#pragma once
// The 50/50: removes two wrong answers. In the question of the day it sits
// alone in the middle of its row.
#include "trivia/quiz/ZBLPowerupButton.h"

class ZBLHintButton : public ZBLPowerupButton {
public:
    static constexpr const char* kFtuxShownKey = "ftux_remove_incorrect_hint_shown";

    ZBLPowerup& powerup() override;
    std::string pref_ftux_shown_key() const override { return kFtuxShownKey; }
    void OnPowerupSuccess() override;
    std::string GetFtuxText() const override;
    void SetupButtonUI() override;

protected:
    void Awake() override;
};
