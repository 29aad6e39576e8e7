/*
 * Holds DateTime, TimeSpan and WallClock to exact values: calendar fields, arithmetic that stops
 * at the range limits, zone conversion, formatting, and reading back from lenient text, exact text
 * and the binary form. The fixture fixes the clock and the local zone before each test and
 * restores both, and the culture, afterwards. Most tests are tables whose results are compared as
 * text through Iso, which shows ticks but not the kind, so kinds are checked separately.
 * Differences of two hours in expected values come from the fixed local offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"

namespace {

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DateTimeStyles;
using engine::DayOfWeek;
using engine::LocalTimeZone;
using engine::TimeSpan;
using engine::WallClock;

// Pins the wall clock and the local zone so nothing reads the real ones.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A constant +02:00 keeps daylight saving out of the results. With the clock below at noon
        // UTC, local time is 14:00 on the same day.
        LocalTimeZone::SetFixedOffset(TimeSpan(2, 0, 0));
        WallClock::SetFixed(DateTime(2026, 12, 27, 12, 0, 0, DateTimeKind::Utc));
    }
    // Runs even when a failed ASSERT ends the test early, so a test may switch the culture, clock
    // or zone without undoing it.
    void TearDown() override {
        WallClock::Reset();
        LocalTimeZone::UseSystem();
        Culture::SetCurrent("");
    }
    // Names used in the tables must be known to Find, since its result is dereferenced at once.
    static const Culture& C(const char* name) { return *name ? *Culture::Find(name) : Culture::Invariant(); }
};

// Prints with the invariant culture, whatever the current one is. The F digits drop trailing
// zeros, and the point too when nothing is left, so half a second shows as .5 and a whole second
// has no fraction.
std::string Iso(const DateTime& d) { return d.ToString("yyyy-MM-dd HH:mm:ss.FFFFFFF", Culture::Invariant()); }

TEST_F(DateTimeTest, CalendarFields) {
    DateTime d(2024, 3, 5, 14, 7, 9, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 5);
    EXPECT_EQ(d.Hour(), 14);
    EXPECT_EQ(d.Minute(), 7);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Tuesday);
    // 31 + 29 + 5 = 65, because 2024 is a leap year.
    EXPECT_EQ(d.DayOfYear(), 65);
    EXPECT_EQ(Iso(d.Date()), "2024-03-05 00:00:00");
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 14, 7, 9, 123));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    // 999 ms are 9990000 ticks; with 9999 more the value is one tick short of the next second, the
    // last moment that can be represented.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // A century year is a leap year only when divisible by 400, so 1900 has 28 days in February
    // and 2000 has 29.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);

    // Must exist before the invalid date is built, because the constructor itself does the
    // logging.
    engine::LogCapture log;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue);  // invalid: logged, not thrown
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(DateTimeTest, ArithmeticAndSaturation) {
    struct Case {
        DateTime start;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        DateTime (*step)(DateTime);
        const char* expected;
    };
    // From noon on 28 February 2024, 1.5 days are 36 hours and end at midnight on 1 March, past
    // the leap day. Month and year steps clamp the day: 31 January plus a month is 29 February. A
    // tenth of a microsecond is one tick, the smallest step. Results beyond either end stop at
    // MaxValue or MinValue, even for 1e300 days.
    const Case cases[] = {
        {DateTime(2024, 2, 28, 12, 0, 0), [](DateTime d) { return d.AddDays(1.5); }, "2024-03-01 00:00:00"},
        {DateTime(2024, 1, 31), [](DateTime d) { return d.AddMonths(1); }, "2024-02-29 00:00:00"},
        {DateTime(2024, 2, 29), [](DateTime d) { return d.AddYears(1); }, "2025-02-28 00:00:00"},
        {DateTime(2024, 1, 15), [](DateTime d) { return d.AddMonths(-13); }, "2022-12-15 00:00:00"},
        {DateTime(2024, 3, 5), [](DateTime d) { return d.AddSeconds(-0.5); }, "2024-03-04 23:59:59.5"},
        {DateTime(2024, 3, 5), [](DateTime d) { return d.AddMilliseconds(0.0001); }, "2024-03-05 00:00:00.0000001"},
        {DateTime(2024, 3, 5), [](DateTime d) { return d.AddHours(-24 * 366); }, "2023-03-05 00:00:00"},
        {DateTime::MaxValue, [](DateTime d) { return d.AddDays(1); }, "9999-12-31 23:59:59.9999999"},
        {DateTime::MinValue, [](DateTime d) { return d.AddSeconds(-1); }, "0001-01-01 00:00:00"},
        {DateTime(9999, 6, 1), [](DateTime d) { return d.AddYears(5); }, "9999-12-31 23:59:59.9999999"},
        {DateTime(2024, 3, 5), [](DateTime d) { return d.AddDays(1e300); }, "9999-12-31 23:59:59.9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(Iso(c.step(c.start)), c.expected);

    TimeSpan diff = DateTime(2024, 3, 5, 6, 0, 0) - DateTime(2024, 3, 1);
    // Days and Hours are parts of the span, 4 days and 6 hours, while TotalHours is the whole of
    // it: 4 * 24 + 6 = 102.
    EXPECT_EQ(diff.Days(), 4);
    EXPECT_EQ(diff.Hours(), 6);
    EXPECT_DOUBLE_EQ(diff.TotalHours(), 102.0);
    EXPECT_LT(DateTime(2024, 3, 5), DateTime(2024, 3, 5, 0, 0, 1));
    // Kind does not take part in comparison.
    EXPECT_EQ(DateTime(2024, 3, 5, DateTimeKind::Utc), DateTime(2024, 3, 5, DateTimeKind::Local));
}

TEST_F(DateTimeTest, ZonesAndUnixTime) {
    DateTime utc(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(Iso(local), "2024-03-05 16:07:09");
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified: taken as UTC going to local, as local going to UTC.
    EXPECT_EQ(Iso(DateTime(2024, 3, 5, 14, 7, 9).ToLocalTime()), "2024-03-05 16:07:09");
    EXPECT_EQ(Iso(DateTime(2024, 3, 5, 14, 7, 9).ToUniversalTime()), "2024-03-05 12:07:09");

    EXPECT_EQ(utc.ToUnixTimeSeconds(), 1709647629);
    // Unix time belongs to the instant: the local value is taken back to UTC first, so both kinds
    // give the same number.
    EXPECT_EQ(local.ToUnixTimeSeconds(), 1709647629);
    EXPECT_EQ(DateTime(2026, 12, 27, 12, 0, 0, DateTimeKind::Utc).ToUnixTimeMilliseconds(), 1798372800000LL);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1709647629), utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1500).Millisecond(), 500);
    DateTime before(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
    EXPECT_EQ(before.ToUnixTimeMilliseconds(), -500);
    // Half a second before the epoch is -0.5 s, which rounds down to -1; integer division that
    // truncates would give 0.
    EXPECT_EQ(before.ToUnixTimeSeconds(), -1);  // toward the past
    // Seconds far beyond the year 9999 stop at MaxValue instead of overflowing.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(INT64_MAX), DateTime::MaxValue);
}

TEST_F(DateTimeTest, WallClockIsPluggable) {
    EXPECT_EQ(Iso(DateTime::UtcNow()), "2026-12-27 12:00:00");
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Iso(DateTime::Now()), "2026-12-27 14:00:00");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    WallClock::Advance(TimeSpan::FromHours(10));  // 22:00 UTC, 00:00 local next day
    EXPECT_EQ(Iso(DateTime::Today()), "2026-12-28 00:00:00");
    WallClock::SetFixed(DateTime(2026, 1, 1, 0, 0, 0));  // unspecified is taken as UTC
    EXPECT_EQ(Iso(DateTime::UtcNow()), "2026-01-01 00:00:00");
    WallClock::SetFixed(DateTime(2026, 1, 1, 2, 0, 0, DateTimeKind::Local));  // local converts
    EXPECT_EQ(Iso(DateTime::UtcNow()), "2026-01-01 00:00:00");

    int calls = 0;
    // The source is asked again on each read, so the seconds go from 0 to 1. It refers to the
    // local calls and must be replaced before the test body ends, which Reset does below.
    WallClock::SetSource([&calls] { return DateTime(2030, 1, 1, DateTimeKind::Utc).AddSeconds(calls++); });
    EXPECT_EQ(DateTime::UtcNow().Second(), 0);
    EXPECT_EQ(DateTime::UtcNow().Second(), 1);
    EXPECT_FALSE(WallClock::IsSystem());
    WallClock::Reset();
    EXPECT_TRUE(WallClock::IsSystem());
}

TEST_F(DateTimeTest, Formats) {
    DateTime d(2024, 3, 5, 14, 7, 9, 123);
    struct Case {
        const char* culture;
        const char* format;
        const char* expected;
    };
    // A single letter selects a standard format, so "d" is the short date and "%d" is needed for
    // the bare day, 5. An f prints its digit even when zero, an F drops trailing zeros. A plain /
    // becomes the culture's date separator, while the escaped one in dd\/MM stays a slash.
    const Case cases[] = {
        {"", "", "03/05/2024 14:07:09"},
        {"", "G", "03/05/2024 14:07:09"},
        {"", "yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        {"", "MM/dd/yyyy", "03/05/2024"},
        {"", "M/d/yyyy", "3/5/2024"},
        {"", "HH:mm", "14:07"},
        {"", "dddd", "Tuesday"},
        {"", "ddd", "Tue"},
        {"", "MMM", "Mar"},
        {"", "MMMM", "March"},
        {"", "hh:mm tt", "02:07 PM"},
        {"", "h:mm t", "2:07 P"},
        {"", "yy", "24"},
        {"", "d", "03/05/2024"},
        {"", "%d", "5"},
        {"", "D", "Tuesday, 05 March 2024"},
        {"", "t", "14:07"},
        {"", "T", "14:07:09"},
        {"", "HH:mm:ss.fff", "14:07:09.123"},
        {"", "HH:mm:ss.FFFF", "14:07:09.123"},
        {"", "ss.FFF", "09.123"},
        {"", "s", "2024-03-05T14:07:09"},
        {"", "o", "2024-03-05T14:07:09.1230000"},
        {"", "u", "2024-03-05 14:07:09Z"},
        {"", "R", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {"", "yyyy'-'MM'-'dd", "2024-03-05"},
        {"", "dd\\/MM", "05/03"},
        {"", "'Day' d", "Day 5"},
        {"de-DE", "", "05.03.2024 14:07:09"},
        {"de-DE", "dddd", "Dienstag"},
        {"de-DE", "MM/dd/yyyy", "03.05.2024"},  // '/' is the culture's date separator
        {"en-US", "", "3/5/2024 2:07:09 PM"},
        {"en-US", "d", "3/5/2024"},
        {"fr-FR", "MMMM", "mars"},
        {"fr-FR", "g", "05/03/2024 14:07"},
        {"ja-JP", "d", "2024/03/05"},
    };
    for (const auto& c : cases) EXPECT_EQ(d.ToString(c.format, C(c.culture)), c.expected) << c.culture << " " << c.format;

    // The 12-hour clock has no hour 0: half past midnight shows as 12:30 AM, and noon is 12 PM.
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 30, 0).ToString("h:mm tt", Culture::Invariant()), "12:30 AM");
    EXPECT_EQ(DateTime(2024, 3, 5, 12, 0, 0).ToString("h:mm tt", Culture::Invariant()), "12:00 PM");
    DateTime utc(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc);
    // The end of the "o" form depends on the kind: Z for UTC, the offset for local and, as in the
    // table above, nothing for unspecified. This is what lets the kind be read back.
    EXPECT_EQ(utc.ToString("o", Culture::Invariant()), "2024-03-05T14:07:09.0000000Z");
    EXPECT_EQ(utc.ToLocalTime().ToString("o", Culture::Invariant()), "2024-03-05T16:07:09.0000000+02:00");
    // "R" takes a local value back to UTC first, so 16:07:09 local prints as 14:07:09 GMT. The
    // unspecified d in the table is printed with its hours unchanged.
    EXPECT_EQ(utc.ToLocalTime().ToString("R", Culture::Invariant()), "Tue, 05 Mar 2024 14:07:09 GMT");
    // The default text follows the current culture.
    Culture::SetCurrent("de-DE");
    EXPECT_EQ(d.ToString(), "05.03.2024 14:07:09");
}

TEST_F(DateTimeTest, LenientParse) {
    // One row per spelling that must be understood or refused. Two-digit years are placed in a
    // century: 24 reads as 2024 and 99 as 1999. Refused are days and months that do not exist,
    // hour 25, 13:00 with PM, too many parts and left-over words.
    struct Case {
        const char* culture;
        const char* text;
        // Decides what a zone, or the lack of one, means. By default 12:00 with Z becomes 14:00
        // local, and 12:00:00.5 at +01:00 is 11:00:00.5 UTC, so 13:00:00.5 local.
        // AdjustToUniversal keeps UTC: 12:00 at -0530 gives 17:30. AssumeUniversal reads text
        // without a zone as UTC and still returns local time.
        DateTimeStyles styles;
        const char* expected;  // nullptr: fails
        DateTimeKind kind;
    };
    const auto none = DateTimeStyles::None;
    const auto U = DateTimeKind::Unspecified;
    const auto L = DateTimeKind::Local;
    const auto Z = DateTimeKind::Utc;
    const Case cases[] = {
        {"", "03/05/2024 14:07:09", none, "2024-03-05 14:07:09", U},
        {"", "  03/05/2024 14:07:09  ", none, "2024-03-05 14:07:09", U},
        {"", "3/5/2024 2:07:09 PM", none, "2024-03-05 14:07:09", U},
        {"", "12/31/1999 11:59:59 pm", none, "1999-12-31 23:59:59", U},
        {"", "1/1/2024 12:15 AM", none, "2024-01-01 00:15:00", U},
        {"", "2024-03-05", none, "2024-03-05 00:00:00", U},
        {"", "2024-03-05 14:07:09", none, "2024-03-05 14:07:09", U},
        {"", "2024-03-05T14:07:09.25", none, "2024-03-05 14:07:09.25", U},
        {"", "2026-12-27T12:00:00Z", none, "2026-12-27 14:00:00", L},
        {"", "2026-12-27T12:00:00Z", DateTimeStyles::AdjustToUniversal, "2026-12-27 12:00:00", Z},
        {"", "2026-12-27T12:00:00Z", DateTimeStyles::RoundtripKind, "2026-12-27 12:00:00", Z},
        {"", "2026-12-27T12:00:00.5+01:00", none, "2026-12-27 13:00:00.5", L},
        {"", "2026-12-27T12:00:00-0530", DateTimeStyles::AdjustToUniversal, "2026-12-27 17:30:00", Z},
        {"", "2026-12-27 12:00:00", DateTimeStyles::AssumeUniversal, "2026-12-27 14:00:00", L},
        {"", "2026-12-27 12:00:00", DateTimeStyles::AssumeLocal, "2026-12-27 12:00:00", L},
        {"", "Tue, 05 Mar 2024 14:07:09 GMT", none, "2024-03-05 16:07:09", L},
        {"", "March 5, 2024", none, "2024-03-05 00:00:00", U},
        {"", "Tuesday, 05 March 2024", none, "2024-03-05 00:00:00", U},
        {"", "5 March 2024 14:07", none, "2024-03-05 14:07:00", U},
        {"", "3/5/24", none, "2024-03-05 00:00:00", U},
        {"", "3/5/99", none, "1999-03-05 00:00:00", U},
        {"", "14:07", none, "2026-12-27 14:07:00", U},  // today by the wall clock
        {"", "14:07", DateTimeStyles::NoCurrentDateDefault, "0001-01-01 14:07:00", U},
        {"", "02/30/2024", none, nullptr, U},
        {"", "13/01/2024", none, nullptr, U},
        {"", "2024-03-05T25:00", none, nullptr, U},
        {"", "1/2/3/4", none, nullptr, U},
        {"", "13:00 PM", none, nullptr, U},
        {"", "", none, nullptr, U},
        {"", "hello", none, nullptr, U},
        {"", "null", none, nullptr, U},
        {"", "03/05/2024 14:07:09 foo", none, nullptr, U},
        {"de-DE", "05.03.2024 14:07:09", none, "2024-03-05 14:07:09", U},
        {"de-DE", "5. M\xC3\xA4rz 2024", none, "2024-03-05 00:00:00", U},
        {"en-GB", "05/03/2024", none, "2024-03-05 00:00:00", U},
        {"en-US", "3/5/2024 2:07:09 PM", none, "2024-03-05 14:07:09", U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " '" + c.text + "'");
        // An arbitrary tick count that no row produces. A failed parse must leave it untouched,
        // which the check for 123 below proves.
        DateTime d(123);
        bool ok = DateTime::TryParse(c.text, d, C(c.culture), c.styles);
        if (!c.expected) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(d.Ticks(), 123);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(Iso(d), c.expected);
        // Needed apart from the text comparison, because Iso does not show the kind.
        EXPECT_EQ(d.Kind(), c.kind);
    }
    // Parse reports the same failure by throwing, where TryParse returns false.
    EXPECT_THROW(DateTime::Parse("nope", Culture::Invariant()), engine::FormatError);
}

TEST_F(DateTimeTest, EachCulturesDefaultTextReadsBack) {
    // The values have whole seconds because the default text carries no fraction. One second past
    // midnight and half past noon are the hard cases for 12-hour cultures, which write both with
    // hour 12 and tell them apart only by the day half.
    const DateTime values[] = {DateTime(2024, 3, 5, 14, 7, 9), DateTime(1999, 12, 31, 0, 0, 1),
                               DateTime(2030, 11, 2, 12, 30, 0)};
    for (const char* name : {"", "en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "pt-BR", "it-IT", "ja-JP", "tr-TR",
                             "ru-RU", "nl-NL", "sv-SE", "ko-KR", "zh-CN", "ar-SA", "hi-IN"}) {
        const Culture& c = C(name);
        for (DateTime v : values) {
            std::string text = v.ToString("", c);
            DateTime back;
            // Written and read with the same culture. Day and month order differ between cultures,
            // so reading 2 November 2030 with another one could give 11 February.
            ASSERT_TRUE(DateTime::TryParse(text, back, c)) << name << " '" << text << "'";
            EXPECT_EQ(back, v) << name << " '" << text << "'";
        }
    }
}

TEST_F(DateTimeTest, ExactParse) {
    struct Case {
        const char* culture;
        const char* text;
        const char* format;
        DateTimeStyles styles;
        const char* expected;
    };
    const auto none = DateTimeStyles::None;
    // Field widths and spacing must match the format: 2024-3-05 fails MM, and a trailing space
    // fails unless AllowWhiteSpaces is given. A / in the format matches the culture's own
    // separator, so 05.03.2024 fits dd/MM/yyyy in de-DE. A time without a date is placed on the
    // clock's day, or on 1 January of year 1 with NoCurrentDateDefault. Text ending in Z becomes
    // local time unless RoundtripKind keeps it UTC.
    const Case cases[] = {
        {"", "2024-03-05", "yyyy-MM-dd", none, "2024-03-05 00:00:00"},
        {"", "2024-3-05", "yyyy-MM-dd", none, nullptr},
        {"", "03/05/2024 14:07:09", "MM/dd/yyyy HH:mm:ss", none, "2024-03-05 14:07:09"},
        {"", "2024-03-05 14:07:09", "yyyy-MM-dd HH:mm:ss", none, "2024-03-05 14:07:09"},
        {"", "03/05/2024 14:07:09", "G", none, "2024-03-05 14:07:09"},
        {"", "2:07 PM", "h:mm tt", DateTimeStyles::NoCurrentDateDefault, "0001-01-01 14:07:00"},
        {"", "14:07", "HH:mm", none, "2026-12-27 14:07:00"},
        {"", "Tue 05 Mar 2024", "ddd dd MMM yyyy", none, "2024-03-05 00:00:00"},
        {"", "2024-03-05T14:07:09.1234567Z", "o", DateTimeStyles::RoundtripKind, "2024-03-05 14:07:09.1234567"},
        {"", "2024-03-05T14:07:09.1234567Z", "o", none, "2024-03-05 16:07:09.1234567"},
        {"", "2024-03-05T14:07:09", "s", none, "2024-03-05 14:07:09"},
        {"", "2024-03-05 ", "yyyy-MM-dd", none, nullptr},
        {"", " 2024-03-05 ", "yyyy-MM-dd", DateTimeStyles::AllowWhiteSpaces, "2024-03-05 00:00:00"},
        {"", "2024-02-30", "yyyy-MM-dd", none, nullptr},
        {"", "x", "yyyy", none, nullptr},
        {"de-DE", "05.03.2024", "dd/MM/yyyy", none, "2024-03-05 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as " + c.format);
        DateTime d;
        bool ok = DateTime::TryParseExact(c.text, c.format, d, C(c.culture), c.styles);
        if (!c.expected) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(Iso(d), c.expected);
    }
    // The invariant general form round-trips on every device culture.
    Culture::SetCurrent("de-DE");
    DateTime v(2024, 3, 5, 14, 7, 9);
    // The culture is passed on both writing and reading, so the German current culture set above
    // has no effect on the stored text.
    std::string text = v.ToString("G", Culture::Invariant());
    EXPECT_EQ(text, "03/05/2024 14:07:09");
    EXPECT_EQ(DateTime::ParseExact(text, "G", Culture::Invariant()), v);
    EXPECT_EQ(DateTime::Parse(text, Culture::Invariant()), v);
}

TEST_F(DateTimeTest, TimeSpans) {
    // The arguments are days, hours, minutes, seconds and milliseconds.
    TimeSpan s(1, 2, 3, 4, 5);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 5);
    // A second has 10 million ticks, so 0.15 s must give exactly 1500000 even though 0.15 has no
    // exact binary form.
    EXPECT_EQ(TimeSpan::FromSeconds(0.15).Ticks(), 1500000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.7).Ticks(), 7000000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    TimeSpan neg = TimeSpan::FromHours(-1.5);
    // The sign applies to each part: -1.5 hours are -1 hour and -30 minutes, not -2 hours and +30.
    // Duration drops the sign of the whole.
    EXPECT_EQ(neg.Hours(), -1);
    EXPECT_EQ(neg.Minutes(), -30);
    EXPECT_EQ(neg.Duration(), TimeSpan::FromMinutes(90));
    // Input that is not a number becomes Zero, and spans beyond the range stop at MaxValue. Adding
    // a single tick to MaxValue stops there too instead of wrapping round.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);

    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    // Custom formats need their separators escaped or quoted. 3723.5 s are 1 h, 2 min and 3.5 s:
    // "g" prints only what is needed, while "G" always adds the days and seven decimals. The
    // default text also leaves out the days when there are none, and the fraction when it is zero.
    const Case cases[] = {
        {s, "", "1.02:03:04.0050000"},
        {TimeSpan::FromSeconds(-90), "", "-00:01:30"},
        {TimeSpan(0, 1, 2, 3), "c", "01:02:03"},
        {TimeSpan(0, 1, 2, 3), "hh\\:mm\\:ss", "01:02:03"},
        {TimeSpan::FromSeconds(125), "mm\\:ss", "02:05"},
        {TimeSpan::FromSeconds(-125), "mm\\:ss", "02:05"},  // custom formats print no sign
        {TimeSpan::FromSeconds(125), "mm':'ss", "02:05"},
        {s, "%d", "1"},
        {s, "d\\.hh\\:mm", "1.02:03"},
        {s, "dd", "01"},
        {TimeSpan::FromMilliseconds(1500), "s\\.fff", "1.500"},
        {TimeSpan::FromMilliseconds(1500), "s\\.FFF", "1.5"},
        {TimeSpan::FromSeconds(3723.5), "g", "1:02:03.5"},
        {TimeSpan::FromSeconds(3723.5), "G", "0:01:02:03.5000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(c.format, Culture::Invariant()), c.expected) << c.format;
    EXPECT_EQ(s.ToString(), "1.02:03:04.0050000");

    struct ParseCase {
        const char* text;
        bool ok;
        int64_t ticks;
    };
    // A bare number means days, and two parts mean hours and minutes, so 1:05 is 65 minutes. Parts
    // out of range are refused, not carried over: 1:60 does not become two hours, nor 25:00 a day
    // and an hour.
    const ParseCase parses[] = {
        {"1.02:03:04.005", true, TimeSpan(1, 2, 3, 4, 5).Ticks()},
        {"00:01:30", true, TimeSpan::FromSeconds(90).Ticks()},
        {"-00:01:30", true, TimeSpan::FromSeconds(-90).Ticks()},
        {"5", true, TimeSpan::FromDays(5).Ticks()},
        {"1:05", true, TimeSpan::FromMinutes(65).Ticks()},
        {"1:60", false, 0},
        {"25:00", false, 0},
        {"abc", false, 0},
        {"", false, 0},
    };
    for (const auto& p : parses) {
        TimeSpan t;
        EXPECT_EQ(TimeSpan::TryParse(p.text, t), p.ok) << p.text;
        if (p.ok) {
            EXPECT_EQ(t.Ticks(), p.ticks) << p.text;
        }
    }
}

}  // namespace

namespace {

TEST_F(DateTimeTest, BinaryFormKeepsTicksAndKind) {
    // The low 62 bits hold the ticks and the top two the kind. MaxValue has about 3.16e18 ticks,
    // below the limit of about 4.61e18, so ticks do not reach the kind bits.
    const uint64_t tickMask = (uint64_t{1} << 62) - 1;
    struct Case {
        DateTime value;
        uint64_t kindBits;
    };
    const Case cases[] = {
        {DateTime(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc), 1},
        {DateTime(2026, 6, 1, 10, 0, 0, 123, DateTimeKind::Unspecified), 0},
        {DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind::Local), 2},
        {DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc), 1},
        {DateTime::MinValue, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString("o"));
        const int64_t binary = c.value.ToBinary();
        // Cast to unsigned before shifting, because kind 2 sets the top bit and makes the signed
        // value negative; a signed shift would bring in copies of that bit.
        EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, c.kindBits);
        EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(binary) & tickMask), c.value.Ticks());
        const DateTime back = DateTime::FromBinary(binary);
        // Ticks and kind are compared one by one, since == on DateTime ignores the kind.
        EXPECT_EQ(back.Ticks(), c.value.Ticks());
        EXPECT_EQ(back.Kind(), c.value.Kind());
        // Stored as decimal text and read back.
        EXPECT_EQ(DateTime::FromBinary(std::stoll(std::to_string(binary))).Ticks(), c.value.Ticks());
    }
    // The unused fourth kind reads as unspecified; ticks keep their value.
    const int64_t odd = static_cast<int64_t>((uint64_t{3} << 62) | 5000);
    EXPECT_EQ(DateTime::FromBinary(odd).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::FromBinary(odd).Ticks(), 5000);
}

}  // namespace
