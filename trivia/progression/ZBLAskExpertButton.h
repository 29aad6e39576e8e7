#pragma once
// The question screen's third powerup: asks the best available expert of the
// question's category at once, or opens the chooser when none is available.
// Advice is free below the powerup's free level, then costs gems.
#include <string>

#include "trivia/quiz/ZBLPowerupButton.h"

class ZBLExpert;

class ZBLAskExpertButton : public ZBLPowerupButton {
public:
    // ---- virtual operations, in the base's slot order ----
    ZBLPowerup& powerup() override;
    void OnPowerupSuccess() override;
    void OnPowerupFailed() override;
    std::string GetFtuxText() const override;
    bool IsPowerupAvailable() override;
    bool IsEligibleToShowInQOTD() const override { return false; }

    // Asks the expert and shows the advice; charges the ask cost unless the
    // reminder's offer makes it free.
    void ExpertDoHint(const ZBLExpert& expert);

    // What an advice costs now, in gems: 0 below the powerup's free level.
    static int AskCost();
    // The sub-category the current quiz's experts are asked about.
    static std::string AskedCategory();
    // The gem source of a charge during the current quiz.
    static std::string ChargeSource();
};
