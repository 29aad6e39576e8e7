// Amount abbreviation, ordinal suffixes, colour hex and the forbidden-word list.
#include <gtest/gtest.h>

#include <string>

#include "core/RegisterGame.h"
#include "core/util/MetricSystem.h"
#include "core/util/Objectionable.h"
#include "core/util/Ordinal.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Decimal;

// Pins down the text helpers behind displayed amounts, places and names. Abbreviation is checked
// by a table of rows like this one, fed through a parameterised test, while colour hex and
// ordinals are plain calls. The forbidden-word tests need a running engine, because the list is
// read from the content root at the first check and then kept in static state. A list therefore
// has to be written before the first check, and a second one is seen only after a reset.
struct AbbreviateCase {
    // Kept as text and parsed into a Decimal, because the largest amount here, a 1 with 27 zeros,
    // does not fit a 64-bit integer.
    const char* number;
    // Limits the digits, but whole digits are not cut off: 1234567 with 3 gives 1.23 M, while
    // 999999 with 2 still gives 999 K.
    int maxSigFigs;
    // When false the extra digits are dropped. When true they are rounded, with a tie going to the
    // even digit: 1250000 gives 1.2 M and 1350000 gives 1.4 M at two digits.
    bool round;
    bool useColor;
    // Amounts below this are written whole, without a suffix: with 10000, 9999 stays as it is and
    // 12345 becomes 12K.
    const char* limit;
    // Chooses the markup used when useColor is set: a color tag around the suffix when true,
    // square brackets when false.
    bool useRichText;
    bool withSpaces;
    const char* expected;
};

class AbbreviateTest : public ::testing::TestWithParam<AbbreviateCase> {};

TEST_P(AbbreviateTest, GivesTheWorkedValue) {
    const AbbreviateCase& c = GetParam();
    // Parsing uses the invariant culture so that "2.5" means the same under any current culture.
    // The output follows the current one, as the culture test below shows.
    EXPECT_EQ(MetricSystem::Abbreviate(Decimal::Parse(c.number, engine::NumberStyles::Number, engine::Culture::Invariant()),
                                       c.maxSigFigs, c.round, c.useColor,
                                       Decimal::Parse(c.limit, engine::NumberStyles::Number, engine::Culture::Invariant()),
                                       c.useRichText, c.withSpaces),
              c.expected)
        << c.number;
}

// Some rows fix less obvious results. 999999 rounds to 1000 K and not 1 M, so the suffix is not
// chosen again after rounding. A 1 with 27 zeros gives 1000 S, as S is the last suffix used. Below
// the limit 0.4 comes out empty, while an exact zero is written as 0.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, AbbreviateTest,
    ::testing::Values(
        AbbreviateCase{"12345", 2, false, false, "10000", false, false, "12K"},
        AbbreviateCase{"9999", 2, false, false, "10000", false, false, "9999"},
        AbbreviateCase{"1234567", 3, false, false, "0", false, true, "1.23 M"},
        AbbreviateCase{"1500000", 3, false, false, "0", false, true, "1.5 M"},
        AbbreviateCase{"1000000", 3, false, false, "0", false, true, "1 M"},
        AbbreviateCase{"999999", 2, true, false, "0", false, true, "1000 K"},
        AbbreviateCase{"999999", 2, false, false, "0", false, true, "999 K"},
        AbbreviateCase{"1200000", 2, false, true, "0", true, false, "1.2<color=#7bdaff>M</color>"},
        AbbreviateCase{"1000000000000000000000000000", 2, false, false, "0", false, true, "1000 S"},
        // Zero regardless of the limit; below the limit whole and rounded half away from zero.
        AbbreviateCase{"0", 2, false, false, "0", false, true, "0"},
        AbbreviateCase{"0", 2, false, false, "10000", false, true, "0"},
        AbbreviateCase{"-4321", 2, false, false, "10000", false, false, "-4321"},
        AbbreviateCase{"2.5", 2, false, false, "10000", false, false, "3"},
        AbbreviateCase{"0.4", 2, false, false, "10000", false, false, ""},
        // Rounding to even at the kept digit, the bracket markup, the lower-case suffixes.
        AbbreviateCase{"1250000", 2, true, false, "0", false, true, "1.2 M"},
        AbbreviateCase{"1350000", 2, true, false, "0", false, true, "1.4 M"},
        AbbreviateCase{"2500", 3, false, true, "0", false, true, "2.5[aca4f4] K[-]"},
        AbbreviateCase{"7000000000000000", 2, false, false, "0", false, true, "7 q"},
        AbbreviateCase{"45600000000000000000000", 3, false, false, "0", false, true, "45.6 s"},
        // A fraction keeps the whole part's trailing zeros significant.
        AbbreviateCase{"1000000.5", 3, false, false, "0", false, true, "1 M"},
        AbbreviateCase{"1230000.5", 2, true, false, "0", false, true, "1.2 M"}));

TEST(AbbreviateCultureTest, UsesTheCulturesDecimalPoint) {
    // Setting the culture reports whether it worked. If it did not, the comma expected below could
    // not appear, so the test stops here.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    EXPECT_EQ(MetricSystem::Abbreviate(1500000, 3, false, false, 0, false, true), "1,5 M");
    EXPECT_EQ(MetricSystem::Abbreviate(1234, 2, false, false, 10000, false, true), "1234");
    // The current culture is shared by the whole process, so it is set back before other tests
    // format numbers.
    engine::Culture::SetCurrent("");
}

TEST(ColorToHexTest, WritesRedGreenBlueUpperCase) {
    EXPECT_EQ(MetricSystem::ColorToHex(engine::Color::red()), "FF0000");
    // The alpha byte 0x10 is left out: only the three colour bytes are written, two digits each.
    EXPECT_EQ(MetricSystem::ColorToHex(engine::Color::FromBytes(0x7b, 0xda, 0xff, 0x10)), "7BDAFF");
    EXPECT_EQ(MetricSystem::ColorToHex(engine::Color(0, 0, 0, 0)), "000000");
}

TEST(OrdinalTest, SuffixTable) {
    // The last two digits come first: 11, 12 and 13 take "th", and so do 111, 112 and 113.
    // Otherwise the last digit decides, so 21 and 1001 take "st". Zero and the negative numbers
    // listed all take "th".
    const struct {
        int num;
        const char* suffix;
    } cases[] = {{1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {11, "th"}, {12, "th"}, {13, "th"},
                 {111, "th"}, {112, "th"}, {21, "st"},  {22, "nd"}, {23, "rd"}, {1001, "st"}, {0, "th"},
                 {-1, "th"},  {-2, "th"},  {-11, "th"}, {101, "st"}, {113, "th"}};
    for (const auto& c : cases) EXPECT_EQ(Ordinal::AddOrdinal(c.num), c.suffix) << c.num;
}

TEST(OrdinalTest, FormatGroupsThousands) {
    EXPECT_EQ(Ordinal::GetOrdinalFormat(1234), "1,234th");
    EXPECT_EQ(Ordinal::GetOrdinalFormat(22), "22nd");
    // Grouping changes only the digits shown; the suffix comes from the number itself, which ends
    // in 01 and so takes "st".
    EXPECT_EQ(Ordinal::GetOrdinalFormat(1000001), "1,000,001st");
}

// The word list is read from the content root of a fresh engine.
class ObjectionableTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGame();
    }
    // Has to run before the first check of a test, since later changes to the file are not read in
    // the same run.
    void UseList(const std::string& text) { WriteContent("data/objectionables.txt", text); }
};

TEST_F(ObjectionableTest, FindsAListedWordInsideTheText) {
    UseList("world\nspam");
    EXPECT_FALSE(Objectionable::Valid("hello world"));
    EXPECT_EQ(Objectionable::FoundObjectionable("hello world"), "world");
    // The match is on any part of the text and not on whole words, and the listed word is
    // reported, not the text that contained it.
    EXPECT_EQ(Objectionable::FoundObjectionable("spammer"), "spam");
    EXPECT_TRUE(Objectionable::Valid("hello there"));
    EXPECT_EQ(Objectionable::FoundObjectionable("hello there"), "");
    // The comparison is exact: callers lower-case the name first.
    EXPECT_TRUE(Objectionable::Valid("HELLO WORLD"));
}

TEST_F(ObjectionableTest, FirstListedWordWins) {
    UseList("world\nhello");
    // The order of the list decides, not the position in the text: "hello" comes earlier in the
    // name, but "world" is listed first.
    EXPECT_EQ(Objectionable::FoundObjectionable("hello world"), "world");
}

TEST_F(ObjectionableTest, EntriesAreCleanedToLettersAndDigitsThenLowerCased) {
    // The hyphen, the spaces and the carriage returns all go, so the entries become "badword" and
    // "x9z". The checked name is not cleaned in the same way, which is why "bad-word" passes
    // below.
    UseList("Bad-Word\r\n  x9 z \r\n");
    EXPECT_FALSE(Objectionable::Valid("badword"));
    EXPECT_EQ(Objectionable::FoundObjectionable("my badword"), "badword");
    EXPECT_EQ(Objectionable::FoundObjectionable("ax9z"), "x9z");
    EXPECT_TRUE(Objectionable::Valid("bad-word"));
}

TEST_F(ObjectionableTest, BlankLinesAndAFinalLineFeedDoNotRefuseEveryName) {
    // Each list has a line that is blank or cleans down to nothing, such as the lone hyphen. An
    // empty entry would be found in every name, so such lines must be dropped.
    const char* lists[] = {"world\n", "world\n\nspam", "\nworld", "world\r\n \r\n", "-\nworld"};
    for (const char* list : lists) {
        // All the lists are tried within one run, and without this reset the first would stay in
        // use for the rest.
        Objectionable::ResetStatics();
        UseList(list);
        EXPECT_TRUE(Objectionable::Valid("clean name")) << list;
        EXPECT_FALSE(Objectionable::Valid("hello world")) << list;
    }
}

TEST_F(ObjectionableTest, LoadsTheListOncePerRun) {
    UseList("world");
    EXPECT_FALSE(Objectionable::Valid("world"));
    UseList("other");
    EXPECT_FALSE(Objectionable::Valid("world"));
    // The second list is on disk by now but has not been read, so its word is still accepted.
    EXPECT_TRUE(Objectionable::Valid("other"));
}

TEST_F(ObjectionableTest, MissingListAcceptsEveryName) {
    // No list was written for this test, and a missing file counts as a list without words, not as
    // an error.
    EXPECT_TRUE(Objectionable::Valid("anything"));
    EXPECT_EQ(Objectionable::FoundObjectionable("anything"), "");
}

// The packaged list: one ASCII word per line, no blank line, no final line feed.
class PackagedObjectionablesTest : public ObjectionableTest {
protected:
    // Switches the engine to the packaged content in place of the test's own content folder, so
    // the list checked is the one shipped.
    bool UseRealContent() const override { return true; }
};

TEST_F(PackagedObjectionablesTest, RefusesListedWordsAndAcceptsOrdinaryNames) {
    // The list is still empty here because it loads at the first check. The size test further down
    // works only after the Valid calls between them.
    ASSERT_FALSE(Objectionable::objectionables.size());
    EXPECT_TRUE(Objectionable::Valid("quizmaster"));
    EXPECT_TRUE(Objectionable::Valid("sunny day"));
    ASSERT_GT(Objectionable::objectionables.size(), 10u);
    EXPECT_FALSE(Objectionable::Valid("bullshitter"));
    for (const std::string& word : Objectionable::objectionables) {
        ASSERT_FALSE(word.empty());
        // Names are compared in lower case and entries are cleaned on loading, so any other
        // character here would mean an entry that escaped the cleaning.
        for (char c : word) ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << word;
    }
}

}  // namespace
