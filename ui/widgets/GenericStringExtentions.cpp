/*
 * Turns a time span into timer text, leaving out the hours field below one hour.
 */
#include "ui/widgets/GenericStringExtentions.h"

#include <algorithm>

#include "engine/text/DateTime.h"
#include "engine/text/Format.h"

std::string GenericStringExtentions::ToString(const engine::TimeSpan& span, bool formatted) {
    if (!formatted) return span.ToString();
    if (span.TotalHours() < 1.0)
        return engine::Format("{0:D2}:{1:D2}", std::max(0, span.Minutes()), std::max(0, span.Seconds()));
    // 1 day, 2 hours, 3 minutes and 4 seconds give "26:03:04".
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Days() * 24 + span.Hours(), span.Minutes(), span.Seconds());
}
