#pragma once
// The daily quiz show's board as the quiz controller opens it: a start (round
// title and cell reveal) or a refresh, with or without the flip. The board
// itself comes with the live events.
#include "ui/windows/MXRWindow.h"

class DailyQuizShowGameBoard : public MXRWindow {
public:
    void ShowBoard(bool isStart, bool animateFlip) {
        ++shows;
        lastWasStart = isStart;
        lastFlipped = animateFlip;
    }
    int shows = 0;
    bool lastWasStart = false;
    bool lastFlipped = false;
};
