#include "core/util/FrameSkipper.h"

void FrameSkipper::Update() {
    if (disableSkip) return;
    if (frameSkipper >= framesToSkip) {
        UpdateLogic();
        if (updateLogic) updateLogic();
        frameSkipper = 0;
    }
    ++frameSkipper;
}
