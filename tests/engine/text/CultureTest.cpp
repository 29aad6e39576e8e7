/*
 * Checks culture lookup and switching, the date patterns and names that cultures carry,
 * culture-aware casing and the Unicode helpers. The current culture is shared by the whole
 * process, and number formatting and parsing read it when no culture is passed. The first test
 * therefore expects the invariant culture at the start and puts it back at the end; the other
 * tests work on cultures they name themselves. Non-ASCII text is mostly written as UTF-8 byte
 * escapes, so expectations are exact bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"

namespace {

using engine::Culture;

TEST(Culture, InvariantIsTheDefaultAndCurrentCanBeSwitched) {
    EXPECT_TRUE(Culture::Current().IsInvariant());
    EXPECT_EQ(engine::ToString(1234.5, "N1"), "1,234.5");

    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    EXPECT_EQ(Culture::Current().Language(), "de");
    EXPECT_EQ(engine::ToString(1234.5, "N1"), "1.234,5");
    EXPECT_EQ(engine::ToString(1.5), "1,5");
    // Decimal reads and writes with the same current culture, and it keeps the trailing zero of
    // the text it was parsed from.
    EXPECT_EQ(engine::Decimal::Parse("2,50").ToString(), "2,50");
    double d = 0;
    EXPECT_TRUE(engine::TryParse("1,5", d));
    EXPECT_EQ(d, 1.5);
    // The invariant culture is still there for stored texts.
    EXPECT_EQ(engine::ToString(1.5, "", Culture::Invariant()), "1.5");

    EXPECT_FALSE(Culture::SetCurrent("zz-ZZ"));  // unknown: unchanged
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    // The underscore form is accepted, and Name() reports it with a hyphen.
    EXPECT_TRUE(Culture::SetCurrent("tr_TR"));
    EXPECT_EQ(Culture::Current().Name(), "tr-TR");
    // Leaves the invariant culture behind; otherwise later tests that format without naming a
    // culture would run under tr-TR.
    EXPECT_TRUE(Culture::SetCurrent(""));
    EXPECT_TRUE(Culture::Current().IsInvariant());
    EXPECT_EQ(Culture::Find("de-DE"), Culture::Find("de_DE.UTF-8"));  // one object per culture
}

TEST(Culture, DatePatternsComeFromLocaleData) {
    struct Case {
        const char* name;
        const char* shortDate;
        const char* longTime;
        const char* dateSep;
        const char* firstMonth;
    };
    const Case cases[] = {
        {"en-US", "M/d/yyyy", "h:mm:ss tt", "/", "January"},
        {"de-DE", "dd.MM.yyyy", "HH:mm:ss", ".", "Januar"},
        {"fr-FR", "dd/MM/yyyy", "HH:mm:ss", "/", "janvier"},
        {"ja-JP", "yyyy/MM/dd", "H:mm:ss", "/", "1\xE6\x9C\x88"},
    };
    for (const auto& c : cases) {
        const Culture* culture = Culture::Find(c.name);
        // The pointer is dereferenced in the lines below, so a missing culture has to end the test
        // here.
        ASSERT_NE(culture, nullptr) << c.name;
        EXPECT_EQ(culture->DateTime().shortDatePattern, c.shortDate) << c.name;
        EXPECT_EQ(culture->DateTime().longTimePattern, c.longTime) << c.name;
        EXPECT_EQ(culture->DateTime().dateSeparator, c.dateSep) << c.name;
        EXPECT_EQ(culture->DateTime().monthNames.at(0), c.firstMonth) << c.name;
        EXPECT_EQ(culture->DateTime().dayNames.size(), 7u);
    }
    const auto& inv = Culture::Invariant().DateTime();
    EXPECT_EQ(inv.shortDatePattern, "MM/dd/yyyy");
    EXPECT_EQ(inv.longTimePattern, "HH:mm:ss");
    EXPECT_EQ(inv.dayNames[0], "Sunday");
}

TEST(Culture, SystemCultureNameFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", "de-DE"},
        {"fr_FR@euro", "de_DE.UTF-8", "fr-FR"},
        {nullptr, "C", ""},
        {nullptr, "POSIX", ""},
        {nullptr, nullptr, ""},
    };
    // LC_ALL wins over LANG, and whatever follows a dot or @ is dropped: fr_FR@euro beside
    // de_DE.UTF-8 gives fr-FR.
    for (const auto& c : cases) {
        // Cleared for each case so that a value from the host cannot decide the result. LC_ALL and
        // LANG are likewise set or removed each time, as the environment outlives a case.
        unsetenv("LC_MESSAGES");
        if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
        else unsetenv("LC_ALL");
        if (c.lang) setenv("LANG", c.lang, 1);
        else unsetenv("LANG");
        EXPECT_EQ(Culture::SystemCultureName(), c.expected);
    }
}

TEST(TextCase, CultureAwareUpperAndLower) {
    // Turkish has two letters i: dotted i pairs with U+0130 and dotless U+0131 with plain I. That
    // is why "istanbul" gains a two-byte capital here but not in en-US.
    const Culture& tr = *Culture::Find("tr-TR");
    const Culture& en = *Culture::Find("en-US");
    struct Case {
        const Culture* culture;
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {&tr, "istanbul", "\xC4\xB0STANBUL", "istanbul"},
        {&tr, "ISPARTA", "ISPARTA", "\xC4\xB1sparta"},
        {&en, "istanbul", "ISTANBUL", "istanbul"},
        {&Culture::Invariant(), "Stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "stra\xC3\x9F" "e"},  // one-to-one mapping
        {&Culture::Invariant(), "caf\xC3\xA9", "CAF\xC3\x89", "caf\xC3\xA9"},
        {&Culture::Invariant(), "\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.culture->ToUpper(c.text), c.upper) << c.text;
        // The input is the upper column, not the text, so a row is a chain: "ISPARTA" stays as it
        // is in upper case and then becomes a lower-case word with a dotless i.
        EXPECT_EQ(c.culture->ToLower(c.upper), c.lower) << c.text;
    }
    EXPECT_EQ(engine::ToUpperInvariant("abc\xFF"), "ABC\xEF\xBF\xBD");  // bad byte becomes U+FFFD
    // The leading space is part of both strings and is compared, not trimmed. The next line shows
    // that a matching prefix is not enough.
    EXPECT_TRUE(engine::EqualsIgnoreCase(" TRUE", " true"));
    EXPECT_FALSE(engine::EqualsIgnoreCase("true", "truer"));
}

TEST(Unicode, DecompositionAndCharacterClasses) {
    std::string nfd = engine::NormalizeNfd("\xC3\xA9");  // é
    EXPECT_EQ(nfd, "e\xCC\x81");
    // Decomposing U+00E9 gives two code points, the letter e and the combining accent U+0301. The
    // accent is a mark and not a letter, and composing again restores the original two bytes.
    std::u32string cps = engine::Utf8ToUtf32(nfd);
    ASSERT_EQ(cps.size(), 2u);
    EXPECT_TRUE(engine::IsLetter(cps[0]));
    EXPECT_TRUE(engine::IsNonSpacingMark(cps[1]));
    EXPECT_FALSE(engine::IsLetter(cps[1]));
    EXPECT_EQ(engine::NormalizeNfc(nfd), "\xC3\xA9");
    EXPECT_TRUE(engine::IsLetter(U'\u00F1'));
    EXPECT_FALSE(engine::IsLetter(U'3'));
    EXPECT_TRUE(engine::IsDigit(U'3'));
    EXPECT_TRUE(engine::IsWhiteSpace(U'\u00A0'));
    // Counts code points, not bytes: characters of 1, 2, 3 and 4 bytes make 10 bytes but a length
    // of 4.
    EXPECT_EQ(engine::Utf8Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
    EXPECT_EQ(engine::Utf32ToUtf8(U"\u20AC"), "\xE2\x82\xAC");
}

}  // namespace
