#pragma once
// One scheduled sale window of the limited-time bundles. Its text key names
// the window in the stored purchase counts, so a new window starts its counts
// afresh.
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

class LimitedTimeframe {
public:
    // Start text (local game-clock time, invariant culture) and duration in
    // whole days. A text that does not read logs an error and gives an inert
    // window: minimum date, 0 days, never current.
    LimitedTimeframe(std::string_view startText, std::string_view durationText);
    LimitedTimeframe(engine::DateTime start, int days) : startDate(start), durationDays(days) {}

    engine::DateTime startDate = engine::DateTime::MinValue;
    int durationDays = 0;

    engine::DateTime GetEndDate() const;
    // Excludes the start instant, includes the end instant.
    bool IsWithinTimeFrame(engine::DateTime time) const;
    // "month/day/year-Nd", plain integers, e.g. "3/7/2024-3d".
    std::string ToString() const;
};
