// Sale windows of the limited-time bundles: their keys, their bounds and the
// inert window an unreadable entry gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "offers/bundles/LimitedTimeframe.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// The key is built from the start's calendar date and the day count alone. Month and day carry no
// leading zero, and the time of day is dropped, so a 23:00 start on 31 December still reads
// "12/31/2025-10d".
TEST(LimitedTimeframe, KeyUsesPlainMonthDayYearAndDays) {
    struct Case {
        const char* start;
        const char* days;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"2024-03-07T00:00:00", "3", "3/7/2024-3d"},
        {"2025-12-31T23:00:00", "10", "12/31/2025-10d"},
        {"2025-01-01T00:00:00", "3650", "1/1/2025-3650d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        LimitedTimeframe window(c.start, c.days);
        EXPECT_EQ(window.ToString(), c.key);
    }
}

TEST(LimitedTimeframe, EndIsStartPlusWholeDays) {
    // The time of day travels with the date: 7 March 06:30 plus 3 days is 10 March 06:30, not the
    // midnight that closes the third day.
    LimitedTimeframe window("2024-03-07T06:30:00", "3");
    EXPECT_EQ(window.GetEndDate(), DateTime(2024, 3, 10, 6, 30, 0));
}

TEST(LimitedTimeframe, ExcludesTheStartInstantAndIncludesTheEndInstant) {
    const DateTime start(2024, 3, 7, 0, 0, 0);
    LimitedTimeframe window(start, 3);
    const DateTime end = window.GetEndDate();
    // The rule is start < time <= end. For 7 March and 3 days, midnight on the 7th is outside and
    // midnight on the 10th is inside.
    struct Case {
        const char* what;
        DateTime time;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"before the start", start - TimeSpan::FromSeconds(1), false},
        {"the start instant", start, false},
        {"just after the start", start + TimeSpan::FromSeconds(1), true},
        {"the middle", start + TimeSpan::FromDays(1.5), true},
        {"the end instant", end, true},
        {"just after the end", end + TimeSpan::FromSeconds(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(window.IsWithinTimeFrame(c.time), c.inside);
    }
}

TEST(LimitedTimeframe, UnreadableEntryGivesAnInertWindowAndLogs) {
    struct Case {
        const char* start;
        const char* days;
    };
    // One unreadable half spoils the whole entry: a good date beside "three" still falls back to
    // the minimum date and 0 days.
    const std::vector<Case> cases = {{"not a date", "3"}, {"2024-03-07T00:00:00", "three"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.days);
        // The capture has to exist before the window, because the parse error is logged while the
        // constructor runs.
        engine::LogCapture log;
        LimitedTimeframe window(c.start, c.days);
        EXPECT_EQ(window.startDate, DateTime::MinValue);
        EXPECT_EQ(window.durationDays, 0);
        EXPECT_FALSE(window.IsWithinTimeFrame(DateTime(2024, 3, 8)));
        // An inert window starts and ends at MinValue. Since the start instant is excluded, not
        // even that one moment falls inside.
        EXPECT_FALSE(window.IsWithinTimeFrame(DateTime::MinValue));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "LimitedTimeframe failed to parse " + std::string(c.start) +
                                     " to valid date, or " + c.days +
                                     " to valid int. Defaulting to minimum time and minimal duration."));
    }
}

}  // namespace
