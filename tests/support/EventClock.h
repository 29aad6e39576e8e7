#pragma once
// The one clock with which tests move time.
//
// The clock model:
// - The game clock is DateTimeCheat, which on an ordinary device is the
//   engine's wall clock (engine::WallClock).
// - The event manager anchors each record to the server's clock at the reply
//   ("srv_time"). After that, moving the device clock forward walks the game
//   through an event: Advertised, Running, Ended (its results period), then
//   purged.
// - An EventClock installs the wall-clock source: its base instant, plus the
//   engine's unscaled run time since it was made, plus a shift. It never runs
//   backwards, also across a device restart (a new engine starts its run time
//   at zero). Destroying it resets the wall clock and the local zone.
// - Advance(seconds) adds to the shift. Given the back-end, it moves the
//   server clock by the same seconds (PUT /test/clock {"advance_seconds": n}),
//   so the server's listing and "in_expire_interval" agree with the device.
// - After Advance, the game clock, the device-clock spacings and the event
//   manager's ServerTime (the device clock plus its unchanged offset) have
//   moved at once. ServerHandler::ServerTime, the user sync's server clock,
//   follows at the next answer that carries "srv_time": a test that reads it
//   runs a sync after Advance.
// - A test device's shift (DateTimeCheat::AddSecondsStatic) moves the game
//   clock only; the request spacing and ServerTime stay.
#include <mutex>
#include <optional>

#include "engine/text/DateTime.h"

namespace hbtest {

class BackendProcess;

class EventClock {
public:
    struct Options {
        // Unset: the system's UTC time when the clock is made.
        std::optional<engine::DateTime> base;
        // Given: Advance moves the server clock too.
        BackendProcess* backend = nullptr;
        // Given: the local zone is pinned to this offset.
        std::optional<engine::TimeSpan> localOffset;
    };

    EventClock();
    explicit EventClock(Options options);
    ~EventClock();
    EventClock(const EventClock&) = delete;
    EventClock& operator=(const EventClock&) = delete;

    // Moves the device clock (and, with a back-end, the server clock) forward.
    void Advance(double seconds);
    // The device's UTC time now.
    engine::DateTime UtcNow();
    engine::DateTime Base() const { return base_; }
    double ShiftSeconds() const;

    // Installs the wall-clock source again: the device fixture calls it at
    // every device start, after a restart reset the wall clock.
    void Install();
    // The clock of the running test, or none.
    static EventClock* Active();

private:
    double ElapsedLocked();

    engine::DateTime base_;
    BackendProcess* backend_ = nullptr;
    bool pinnedZone_ = false;
    mutable std::mutex mutex_;
    // Run time of the engines before the current one.
    double carried_ = 0;
    double lastRunTime_ = 0;
    double shift_ = 0;
    // The greatest value handed out, so the clock never goes back.
    double highest_ = 0;
};

}  // namespace hbtest
