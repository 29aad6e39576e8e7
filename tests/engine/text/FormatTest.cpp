/*
 * Checks that Format replaces numbered placeholders with arguments of mixed types, applying an
 * optional width and format to each. The overload that takes a culture uses it for the whole
 * string, while the one without reads the current culture, which is shared by the whole process.
 * Bad placeholders stay in the output as written and produce a log entry, so callers get text back
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"

namespace {

using engine::Culture;
using engine::Format;

TEST(CompositeFormat, PlaceholdersWithFormatsAndAlignment) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(Format(inv, "{0:D2}:{1:D2}", 5, 9), "05:09");
    EXPECT_EQ(Format(inv, "{0:D2}:{1:D2}:{2:D2}", 49, 5, 0), "49:05:00");
    EXPECT_EQ(Format(inv, "{0:00}H {1:00}M", 3, 7), "03H 07M");
    EXPECT_EQ(Format(inv, "{0:0}d {1:00}h {2:00}m {3:00}s", 2, 3, 4, 5), "2d 03h 04m 05s");
    // The number is turned into text first and then inserted as a string, so "0000.00" acts on it
    // before Format runs.
    EXPECT_EQ(Format(inv, "{0}s: <color={1}>{2}</color>\n", engine::ToString(12.3456, "0000.00", inv), "#fff", "hi"),
              "0012.35s: <color=#fff>hi</color>\n");
    EXPECT_EQ(Format(inv, "{1} {0}", "a", "b"), "b a");
    EXPECT_EQ(Format(inv, "{0}{0}", 'x'), "xx");
    EXPECT_EQ(Format(inv, "{0} {1}", true, false), "True False");
    EXPECT_EQ(Format(inv, "{0:#,##0} COINS", 1234567), "1,234,567 COINS");
    EXPECT_EQ(Format(inv, "{0:N2}", engine::Decimal::Parse("1234.5", engine::NumberStyles::Number, inv)), "1,234.50");
    EXPECT_EQ(Format(inv, "{0}", engine::Decimal::Parse("1.50", engine::NumberStyles::Number, inv)), "1.50");
    EXPECT_EQ(Format(inv, "{0:yyyy-MM-dd}", engine::DateTime(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(Format(inv, "{0:hh\\:mm}", engine::TimeSpan(1, 2, 0)), "01:02");
    EXPECT_EQ(Format(inv, "{0}", engine::TimeSpan(1, 2, 0)), "01:02:00");
    EXPECT_EQ(Format(inv, "[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format(inv, "[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format(inv, "[{0,6:F1}]", 3.14159), "[   3.1]");
    // Each accented letter takes two UTF-8 bytes. The text is five bytes but three characters, so
    // a width of 4 adds one space; counting bytes would add none.
    EXPECT_EQ(Format(inv, "[{0,4}]", "\xC3\xA9t\xC3\xA9"), "[ \xC3\xA9t\xC3\xA9]");  // width in characters
    EXPECT_EQ(Format(inv, "{{0}} {0}", 1), "{0} 1");
    EXPECT_EQ(Format(inv, "no placeholders"), "no placeholders");
    EXPECT_EQ(Format(inv, "{0}", std::string("text")), "text");
    EXPECT_EQ(Format(inv, "{0}", 2.5f), "2.5");
    EXPECT_EQ(Format(inv, "{0}", 18446744073709551615ULL), "18446744073709551615");
}

TEST(CompositeFormat, FollowsTheCurrentCulture) {
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(Format("{0:N1} / {1}", 1234.5, 0.5), "1.234,5 / 0,5");
    EXPECT_EQ(Format(Culture::Invariant(), "{0}", 0.5), "0.5");
    // The current culture outlives this test. Left at de-DE, it would make later calls without a
    // culture argument print 0,5 for 0.5.
    Culture::SetCurrent("");
}

TEST(CompositeFormat, MalformedInputIsLoggedNotThrown) {
    engine::Log::SetEcho(false);
    struct Case {
        const char* format;
        const char* expected;
    };
    // Only the faulty part is kept as written: in "{2} and {0}" the index 2 has no argument and
    // stays, while {0} is still replaced. Spaces around an index are allowed.
    const Case cases[] = {
        {"{2} and {0}", "{2} and a"},
        {"{0", "{0"},
        {"a}b", "a}b"},
        {"{x}", "{x}"},
        {"{0,}", "{0,}"},
        {"{-1}", "{-1}"},
        {"{ 0 }", "a"},
    };
    for (const auto& c : cases) {
        // Created anew for each row, so the count below covers one format string.
        engine::LogCapture log;
        std::string out;
        EXPECT_NO_THROW(out = Format(Culture::Invariant(), c.format, "a"));
        EXPECT_EQ(out, c.expected) << c.format;
        // "{ 0 }" is the one valid row and must log nothing; each of the others logs exactly one
        // error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), std::string(c.format) == "{ 0 }" ? 0u : 1u) << c.format;
    }
}

}  // namespace
