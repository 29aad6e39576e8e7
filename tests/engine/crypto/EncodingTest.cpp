/*
 * Pins down the text encodings: Base64 in its standard and URL forms, and percent escaping in a
 * strict and a URI form. The two families treat bad input differently. Base64 decoding refuses
 * malformed text with an empty optional, while UrlUnescape returns a string and leaves broken
 * sequences as they were.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Encoding.h"
#include "engine/crypto/SecureRandom.h"

using namespace engine;

TEST(Base64, Rfc4648Vectors) {
    struct Case {
        const char* plain;
        const char* standard;
        const char* url;
    } cases[] = {
        {"", "", ""},          {"f", "Zg==", "Zg"},           {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"}, {"foob", "Zm9vYg==", "Zm9vYg"}, {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoding::Base64Encode(c.plain), c.standard);
        EXPECT_EQ(Encoding::Base64Decode(c.standard).value_or("?"), c.plain);
        EXPECT_EQ(Encoding::Base64UrlEncode(c.plain), c.url);
        EXPECT_EQ(Encoding::Base64UrlDecode(c.url).value_or("?"), c.plain);
        // The URL form writes no padding but reads it, whereas the standard form insists on it.
        EXPECT_EQ(Encoding::Base64UrlDecode(c.standard).value_or("?"), c.plain) << "padding accepted";
    }
}

TEST(Base64, AlphabetsDifferOnlyInTheTwoLastSymbols) {
    // These 24 bits split into the six-bit values 62, 63, 62, 63, so the output consists solely of
    // the two symbols on which the alphabets differ.
    const std::string bytes("\xfb\xff\xbf", 3);
    EXPECT_EQ(Encoding::Base64Encode(bytes), "+/+/");
    EXPECT_EQ(Encoding::Base64UrlEncode(bytes), "-_-_");
    EXPECT_FALSE(Encoding::Base64Decode("-_-_").has_value());
    EXPECT_FALSE(Encoding::Base64UrlDecode("+/+/").has_value());
}

TEST(Base64, RejectsMalformedText) {
    // "Zh==" has the right shape, but its last symbol sets a bit that belongs to no byte;
    // accepting it would give "f" a second spelling besides "Zg==". Other entries misplace padding
    // or continue after it.
    const char* bad[] = {"Z", "Zg=", "Zg===", "Z===", "Zm9v!", "Zm 9v", "Zh==", "=Zg=", "Zg==Zg=="};
    for (const char* b : bad) EXPECT_FALSE(Encoding::Base64Decode(b).has_value()) << b;
    EXPECT_FALSE(Encoding::Base64Decode("Zg").has_value()) << "standard form requires padding";
    // A single symbol carries six bits, too few for one byte, so it fails even where padding is
    // optional.
    EXPECT_FALSE(Encoding::Base64UrlDecode("Z").has_value());
}

TEST(Base64, RandomBytesRoundTrip) {
    // Lengths 0 to 63 pass repeatedly through all three remainders modulo 3, and so through each
    // padding case.
    for (size_t n = 0; n < 64; ++n) {
        const std::string bytes = SecureRandom::Bytes(n);
        EXPECT_EQ(Encoding::Base64Decode(Encoding::Base64Encode(bytes)).value_or("?"), bytes);
        EXPECT_EQ(Encoding::Base64UrlDecode(Encoding::Base64UrlEncode(bytes)).value_or("?"), bytes);
    }
}

TEST(UrlEscape, EscapesAllButUnreserved) {
    EXPECT_EQ(Encoding::UrlEscape("AZaz09-._~"), "AZaz09-._~");
    // A space becomes %20 and a literal plus becomes %2B, so the result reads the same whether or
    // not the decoder takes plus for a space.
    EXPECT_EQ(Encoding::UrlEscape("a b&c=d/e?f+g"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg");
    EXPECT_EQ(Encoding::UrlEscape("é"), "%C3%A9");
    EXPECT_EQ(Encoding::UrlEscape("100%"), "100%25");
}

TEST(UrlEscape, UriFormKeepsReservedCharacters) {
    EXPECT_EQ(Encoding::UrlEscapeUri("a=x y&b=[1,2]"), "a=x%20y&b=[1,2]");
    EXPECT_EQ(Encoding::UrlEscapeUri("http://h/p?q=1+2#f"), "http://h/p?q=1+2#f");
    // Quotes, spaces, non-ASCII bytes and a lone percent sign are escaped even in the URI form.
    EXPECT_EQ(Encoding::UrlEscapeUri("\"é\" 50%"), "%22%C3%A9%22%2050%25");
}

TEST(UrlUnescape, DecodesAndLeavesMalformedSequences) {
    struct Case {
        const char* in;
        bool plus;
        const char* out;
    } cases[] = {
        {"a%20b", false, "a b"},     {"%C3%A9", false, "é"},    {"a+b", false, "a+b"},
        {"a+b", true, "a b"},        {"%zz%4", false, "%zz%4"}, {"%", false, "%"},
        {"100%25", false, "100%"},   {"%2b", true, "+"},        {"", false, ""},
    };
    // In the "%2b" case a plus that comes from an escape stays a plus even with the flag on, so
    // the space substitution must not run over already decoded output.
    for (const auto& c : cases) EXPECT_EQ(Encoding::UrlUnescape(c.in, c.plus), c.out) << c.in;
    const std::string all = "a b&c=d/é~%+";
    EXPECT_EQ(Encoding::UrlUnescape(Encoding::UrlEscape(all)), all);
}
