#include "core/util/FrameSkipper.h"

void FrameSkipper::Update() {
    if (disableSkip) return;
    if (frameSkipper >= framesToSkip) {
        UpdateLogic();
        // A copy runs: the work may replace or clear the action it runs from.
        if (updateLogic) {
            std::function<void()> logic = updateLogic;
            logic();
        }
        frameSkipper = 0;
    }
    ++frameSkipper;
}
