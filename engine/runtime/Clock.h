#pragma once
// Where frame time comes from: a fixed simulated step for tests and headless runs
// (so "after 0.15 s" is exact and runs faster than real time), or the steady
// clock for the window.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Now() const = 0;
    // Moves to the next frame and returns its length in seconds.
    virtual double NextFrame() = 0;
    // True when frames should be paced to the target frame rate in Run().
    virtual bool IsRealTime() const { return false; }
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() const override { return now_; }
    double NextFrame() override {
        now_ += step_;
        return step_;
    }
    double step() const { return step_; }
    void SetStep(double step) { step_ = step; }
    // Real time passing without a frame (a stall, a slow load).
    void Advance(double seconds) { now_ += seconds; }

private:
    double step_;
    double now_ = 0;
};

class RealClock final : public Clock {
public:
    // Frame lengths are capped so a long stall does not make one huge step.
    explicit RealClock(double maxDelta = 1.0 / 3.0);
    double Now() const override;
    double NextFrame() override;
    bool IsRealTime() const override { return true; }

private:
    using clock = std::chrono::steady_clock;
    clock::time_point start_;
    double last_ = 0;
    double maxDelta_;
};

}  // namespace engine
