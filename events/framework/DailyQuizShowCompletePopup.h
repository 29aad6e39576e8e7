#pragma once
// The end-of-show popup as the quiz controller opens it after the final round.
// The popup itself comes with the live events.
#include "ui/windows/MXRWindow.h"

class DailyQuizShowCompletePopup : public MXRWindow {
public:
    void ShowPopup(bool wasCorrect) {
        shown = true;
        correct = wasCorrect;
    }
    bool shown = false;
    bool correct = false;
};
