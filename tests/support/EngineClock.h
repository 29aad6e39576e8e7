#pragma once
// Picks the frame clock of the next engine a test fixture starts, for the few
// cases that need another one than the simulated 1/60 s step.
#include <memory>

#include "engine/runtime/Clock.h"

namespace engine::testing {

// Stands for the device's own clock (IsRealTime, as in the window) yet moves
// by a fixed step per frame, so what runs on device time stays exact.
class SteppedDeviceClock final : public Clock {
public:
    explicit SteppedDeviceClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() const override { return now_; }
    double NextFrame() override {
        now_ += step_;
        return step_;
    }
    bool IsRealTime() const override { return true; }

private:
    double step_;
    double now_ = 0;
};

// The next StartEngine takes this clock instead of the simulated one; once.
void UseClockForNextEngine(std::unique_ptr<Clock> clock);

}  // namespace engine::testing
