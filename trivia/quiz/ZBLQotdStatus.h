#pragma once
// The question of the day's record on the device: the day it was last
// started, in the plain preference store. Whether one is being played is
// kept for the run only, so a restart during play leaves the day used up.
#include "engine/text/DateTime.h"
#include "events/framework/EventProgression.h"

class ZBLQotdStatus : public EventProgression {
public:
    static constexpr const char* PREF_ZBL_QOTD_STATUS = "zbl_qotd_status";
    static constexpr const char* KEY_LAST_FINISHED_TIME = "last_finished_time";
    // The stored date form, the same on every device culture.
    static constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";

    // A question of the day runs; never saved.
    bool playing = false;
    // Local midnight of the day the last one was started; the earliest time when never.
    engine::DateTime LastFinishedTime = engine::DateTime::MinValue;

    // A missing record, bad JSON or a date that does not parse leaves the earliest time.
    void LoadFromJSON() override;
    // Writes {"last_finished_time": ...} and asks for a store write.
    void SaveToJSON() override;
};
