#pragma once
// The day's record of the daily phrases, one JSON object in the plain
// preference store: the day whose set is counted, the day the reminder was
// last planned, the phrases done that day and the running phrase's save.
// Whether one is being played is kept for the run only.
#include <string>

#include "engine/text/DateTime.h"
#include "events/framework/EventProgression.h"

class OMBQotdStatus : public EventProgression {
public:
    // The main title keeps its own day under the same key; a build runs one title.
    static constexpr const char* kPrefKey = "zbl_qotd_status";
    static constexpr const char* KEY_LAST_PLAYED_TIME = "last_finished_time";
    static constexpr const char* KEY_LAST_LPN_SETUP_TIME = "last_lpn_setup_time";
    static constexpr const char* KEY_PROGRESS = "qotd_prog";
    static constexpr const char* KEY_LEVEL_DATA = "level_data";

    // From the start of a daily phrase until the lobby loads again; never saved.
    bool IsPlaying = false;
    // Midnight of the day counted in qotdProgress; the earliest time when never.
    engine::DateTime LastPlayedTime = engine::DateTime::MinValue;
    // The day the reminder was last planned.
    engine::DateTime LastLPNSetupTime = engine::DateTime::MinValue;
    // Phrases done that day, 0 to 3; 3 also when the set ended early.
    int qotdProgress = 0;
    // The running phrase's save (the level state's text), or empty.
    std::string savedLevelData;

    // A missing record, text that is no JSON object or an empty object leaves
    // every field; each present entry is taken, a date that does not read
    // leaves the earliest time and a null save is skipped.
    void LoadFromJSON() override;
    // Writes the four entries (dates as ISO 8601 text, so every device
    // culture reads them back) and asks for a store write.
    void SaveToJSON() override;
    void Delete() override { DeleteKey(kPrefKey); }

    // The stored form of a date.
    static std::string DateText(engine::DateTime date);
};
