/*
 * Turns a start text and a day count into a sale window and tells whether a time falls inside it.
 * The end is worked out from the two public fields at each call, so changing either one moves the
 * window at once.
 */
#include "offers/bundles/LimitedTimeframe.h"

#include "engine/base/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

using engine::DateTime;

LimitedTimeframe::LimitedTimeframe(std::string_view startText, std::string_view durationText) {
    DateTime start;
    int days = 0;
    const bool startOk = DateTime::TryParse(startText, start, engine::Culture::Invariant());
    const bool daysOk = engine::TryParse(durationText, days, engine::NumberStyles::Integer,
                                         engine::Culture::Invariant());
    // Both texts must read before either field is assigned, so one bad text leaves both at the
    // header's defaults.
    if (!startOk || !daysOk) {
        engine::Log::Error("LimitedTimeframe failed to parse " + std::string(startText) + " to valid date, or " +
                           std::string(durationText) +
                           " to valid int. Defaulting to minimum time and minimal duration.");
        return;
    }
    startDate = start;
    durationDays = days;
}

DateTime LimitedTimeframe::GetEndDate() const { return startDate.AddDays(durationDays); }

// With a start of 3/7 00:00 and 3 days the end is 3/10 00:00: that instant is inside, a second
// later is not.
bool LimitedTimeframe::IsWithinTimeFrame(DateTime time) const {
    // An inert window (minimum date, no days) can never contain a time.
    return (time - startDate).TotalSeconds() > 0 && (GetEndDate() - time).TotalSeconds() >= 0;
}

std::string LimitedTimeframe::ToString() const {
    return std::to_string(startDate.Month()) + "/" + std::to_string(startDate.Day()) + "/" +
           std::to_string(startDate.Year()) + "-" + std::to_string(durationDays) + "d";
}
