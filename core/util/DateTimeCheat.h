#pragma once
// The game clock. Every feature asks it for "now". On an ordinary device it is
// the system clock; on a test device it adds an offset in whole seconds that
// the debug pages set, kept in the plain int preference "DebugTimeDateCheat".
//
// As a scene component it only loads the offset early; reads load it lazily.
#include <string>

#include "core/util/FrameSkipper.h"
#include "engine/text/DateTime.h"

class DateTimeCheat : public FrameSkipper {
public:
    static constexpr const char* kPrefKey = "DebugTimeDateCheat";
    static constexpr int kSecondsPerDay = 86400;

    // System local / UTC time, shifted by Seconds() on a test device.
    static engine::DateTime Now();
    static engine::DateTime UtcNow();
    // Midnight of Now() on a test device; the system's local date otherwise.
    static engine::DateTime Today();
    // Shifted UTC time on a test device; the user sync's server clock otherwise.
    static engine::DateTime ServerNow();

    // The offset on a test device (loaded on first use); 0 elsewhere.
    static int Seconds();
    // The offset as held, with no device test and no loading.
    static int AdjustedSeconds() { return _mSeconds; }
    static int mSeconds() { return _mSeconds; }
    // Sets the offset and tells the debug date page.
    static void SetmSeconds(int value);
    static void LoadSeconds();

    // Moves the offset, stores it, asks for a store write and, with
    // `postNotification`, posts "OnDeferredReady" so timers re-evaluate.
    static void AddSecondsStatic(int secondsCount, bool postNotification);
    static void AddDaysStatic(int daysCount, bool postNotification);
    // Offset 0, preference deleted, store write, "OnDeferredReady" always.
    static void ResetDateStatic();

    // The same, posted with this component as sender.
    void AddSeconds(int secondsCount, bool postNotification);
    void AddDays(int daysCount, bool postNotification);
    void ResetDate(engine::Component* sender);

    // Local / UTC time plus the offset, with no device test.
    static std::string GetSimulatedDate();
    static engine::DateTime GetSimulatedDateTime();
    static engine::DateTime GetSimulatedUTCDateTime();

    void UpdateLogic() override {}
    void UpdateLabels() {}
    void ShowCheatIndicator(bool state) { (void)state; }

    static void ResetStatics();

    static inline bool initialized = false;
    static inline int _mSeconds = 0;

protected:
    void Start() override;

private:
    static void Move(long long secondsCount, bool postNotification, engine::Component* sender);
    static void Reset(engine::Component* sender);
    static bool OnTestDevice();
};
