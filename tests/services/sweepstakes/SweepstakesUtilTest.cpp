// The client's helpers: digests, identifier-style text conversions, and how
// prizes and replies read their values.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "services/sweepstakes/Distribution.h"
#include "services/sweepstakes/HashUtil.h"
#include "services/sweepstakes/Response.h"
#include "services/sweepstakes/StringUtil.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;
using harbrook::sweepstakes::ArgumentError;
using harbrook::sweepstakes::Distribution;
using harbrook::sweepstakes::HashUtil;
using harbrook::sweepstakes::Response;
using harbrook::sweepstakes::StringUtil;

// Adds nothing to the engine fixture, whose temporary folder the digest test uses. The tests are
// mostly tables of input and expected result run through one loop, with a trace naming the row
// that failed, so a new case is usually a new row.
class SweepstakesUtil : public engine::testing::EngineTest {};

TEST_F(SweepstakesUtil, DigestsOfTextBytesAndFilesGiveTheStandardVectors) {
    const auto file = (tempDir / "abc.txt").string();
    // Stops the test here, since the file column of the table cannot pass without this file.
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "abc"));
    // One digest is reached in three ways, as text, bytes and file, and all must give the same
    // hex. The text and byte forms share a name, so lambdas pick the overload; the file forms have
    // names of their own and are passed directly.
    struct Case {
        const char* name;
        std::function<std::string(std::string_view)> text;
        std::function<std::string(const HashUtil::Bytes&)> bytes;
        std::function<std::string(const std::string&)> path;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"MD5", [](std::string_view t) { return HashUtil::MD5(t); },
         [](const HashUtil::Bytes& b) { return HashUtil::MD5(b); }, HashUtil::MD5File,
         "900150983cd24fb0d6963f7d28e17f72"},
        {"SHA1", [](std::string_view t) { return HashUtil::SHA1(t); },
         [](const HashUtil::Bytes& b) { return HashUtil::SHA1(b); }, HashUtil::SHA1File,
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"SHA256", [](std::string_view t) { return HashUtil::SHA256(t); },
         [](const HashUtil::Bytes& b) { return HashUtil::SHA256(b); }, HashUtil::SHA256File,
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"SHA512", [](std::string_view t) { return HashUtil::SHA512(t); },
         [](const HashUtil::Bytes& b) { return HashUtil::SHA512(b); }, HashUtil::SHA512File,
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e"
         "2a9ac94fa54ca49f"},
    };
    const std::string missing = (tempDir / "none.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text("abc"), c.expected);
        EXPECT_EQ(c.bytes(HashUtil::ToByte("abc")), c.expected);
        EXPECT_EQ(c.path(file), c.expected);
        // A missing file must raise an error and not return the digest of empty input. The error
        // also carries the name of the offending parameter.
        try {
            c.path(missing);
            ADD_FAILURE() << "no error for a missing file";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), "File not found.");
            EXPECT_EQ(e.paramName, "path");
        }
    }
    // Each byte gives two lowercase digits and keeps its leading zero, so 0x0f becomes "0f" and
    // four bytes make eight characters.
    EXPECT_EQ(HashUtil::ToHex({0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
    // Texts hash as UTF-8.
    EXPECT_EQ(HashUtil::MD5("é"), HashUtil::MD5(HashUtil::Bytes{0xc3, 0xa9}));
}

TEST_F(SweepstakesUtil, IdentifierConversionsSplitJoinAndCase) {
    struct Case {
        std::function<std::string(std::string_view)> convert;
        std::string input, expected;
    };
    // ToCamelCase has a second parameter, whose default is lost when a function is stored by
    // address, so lambdas wrap both forms.
    auto camel = [](std::string_view s) { return StringUtil::ToCamelCase(s); };
    auto capital = [](std::string_view s) { return StringUtil::ToCamelCase(s, true); };
    // A separator goes before a capital that follows a small letter or a digit: "userName2Go"
    // splits before N and G but not before 2. A run of capitals stays together, so "UserID" gives
    // "user-id" and "HTTPServer" stays one word. Camel case leaves the first letter as it is
    // unless told to raise it. Reversal moves whole characters, not bytes, so "añb" becomes "bña".
    // The four-byte literals are split because a hex escape would swallow a following "a".
    const std::vector<Case> cases{
        {StringUtil::ToDashed, "UserID", "user-id"},
        {StringUtil::ToUnderscore, "UserID", "user_id"},
        {StringUtil::ToDashed, "userName2Go", "user-name2-go"},
        {StringUtil::ToDashed, "user name", "user-name"},
        {StringUtil::ToDashed, "_Leading", "leading"},
        {StringUtil::ToUnderscore, "HTTPServer", "httpserver"},
        {camel, "user_name", "userName"},
        {camel, "user-name_id", "userNameId"},
        {camel, "UserName", "UserName"},
        {capital, "user_name", "UserName"},
        {capital, "", ""},
        {StringUtil::UpperFirst, "hello World", "Hello World"},
        {StringUtil::UpperFirst, "élan", "Élan"},
        {StringUtil::LowerFirst, "HELLO", "hELLO"},
        {StringUtil::LowerFirst, "", ""},
        {StringUtil::ReverseString, "abc123", "321cba"},
        {StringUtil::ReverseString, "añb", "bña"},
        {StringUtil::ReverseString, "a\xF0\x9F\x98\x80" "z", "z\xF0\x9F\x98\x80" "a"},  // a pair stays whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(c.convert(c.input), c.expected);
    }
}

TEST_F(SweepstakesUtil, ShapeTestsTrimBeforeTheyLook) {
    struct Case {
        std::string text;
        bool json, plist;
    };
    const std::string plist = "<?xml version=\"1.0\"?><plist></plist>";
    // After trimming, JSON must open and close with the same kind of bracket, so "[}" fails. A
    // property list must start with "<?xml" and end with "</plist>", and be longer than the two
    // together: the row made of just these ends has 5 + 8 = 13 characters and is refused.
    const std::vector<Case> cases{
        {"{\"a\": 1}", true, false},
        {"  \n[1, 2]\t ", true, false},
        {"{\"a\": 1", false, false},
        {"[}", false, false},
        {"", false, false},
        {"  " + plist + "\n", false, true},
        {"<?xml</plist>", false, false},  // no longer than its two ends
        {"<?xml version=\"1.0\"?><dict/>", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::IsJson(c.text), c.json);
        // The byte overloads must agree with the text ones on every row.
        EXPECT_EQ(StringUtil::IsJson(StringUtil::StringToByteArray(c.text)), c.json);
        EXPECT_EQ(StringUtil::IsPlist(c.text), c.plist);
        EXPECT_EQ(StringUtil::IsPlist(StringUtil::StringToByteArray(c.text)), c.plist);
    }
    // An empty text passes because it holds nothing but digits. Signs, spaces and non-ASCII
    // characters are refused; 0 to 9 alone count.
    for (const auto& [text, digits] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"0123456789", true}, {"12a", false}, {"-1", false}, {"1 2", false}, {"\xD9\xA3", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringUtil::IsDigitsOnly(text), digits);
    }
    EXPECT_EQ(StringUtil::ByteArrayToString(StringUtil::StringToByteArray("añb")), "añb");
}

TEST_F(SweepstakesUtil, PrizesRoundCashToCentsHalvesToEvenAndDefaultTheFrequency) {
    struct Case {
        Json prize;
        std::string type;
        std::optional<double> value;
        int frequency;
    };
    // Ties go to the even neighbour: 10.005 gives 10.00 but 10.015 gives 10.02. Frequencies follow
    // the same rule, so 2.5 gives 2 and 3.5 gives 4, and a missing one gives 1. Numbers may arrive
    // as text, but cash with unreadable text has no value. Coins drop theirs even when it is sent,
    // and a prize that is not an object falls back to the defaults.
    const std::vector<Case> cases{
        {{{"type", "cash"}, {"value", 10.005}}, "cash", 10.00, 1},
        {{{"type", "cash"}, {"value", 10.015}, {"frequency", 3}}, "cash", 10.02, 3},
        {{{"type", "cash"}, {"value", "2.345"}, {"frequency", "7"}}, "cash", 2.34, 7},
        {{{"type", "cash"}, {"value", 25}}, "cash", 25.0, 1},
        {{{"type", "cash"}, {"value", "lots"}}, "cash", std::nullopt, 1},
        {{{"type", "coins"}, {"value", 500}, {"frequency", 2.5}}, "coins", std::nullopt, 2},
        {{{"type", "coins"}, {"frequency", 3.5}}, "coins", std::nullopt, 4},
        {Json::array(), "", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::Dump(c.prize));
        const Distribution d(c.prize);
        EXPECT_EQ(d.Type, c.type);
        // Comparing the optional tells a missing value from a real zero; Value() turns both into
        // 0.
        EXPECT_EQ(d.value, c.value);
        EXPECT_DOUBLE_EQ(d.Value(), c.value.value_or(0.0));
        EXPECT_EQ(d.Frequency, c.frequency);
    }
}

TEST_F(SweepstakesUtil, RepliesReadTheirFlagsAmountsAndInitialisationFields) {
    // No reply at all counts as disabled and failed, yet payload() still gives an empty object, so
    // callers can read from it without a check.
    const Response none(nullptr);
    EXPECT_FALSE(none.enabled);
    EXPECT_TRUE(none.error);
    EXPECT_EQ(none.payload(), Json::object());

    const Json empty = Json::object();
    const Response bare(&empty);
    EXPECT_TRUE(bare.enabled);
    // A reply that does not state its error flag counts as failed, but without a "disable" field
    // it counts as enabled.
    EXPECT_TRUE(bare.error);
    EXPECT_FALSE(bare.endpoint);
    EXPECT_FALSE(bare.balance);

    const Json full{{"response",
                     {{"error", false},
                      {"endpoint", "initialize"},
                      {"disable", true},
                      {"session", "s-9"},
                      {"balance", 0.125},
                      {"entries", 12},
                      {"last", {{"balance", 0.135}, {"entries", 11}}}}},
                    {"payload", {{"device", {{"hash", "h-9"}}}, {"x", 1}}}};
    const Response r(&full);
    EXPECT_FALSE(r.enabled);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.endpoint, "initialize");
    // Both amounts lie exactly between two cents and go to the even one: 0.125 down to 0.12, 0.135
    // up to 0.14.
    EXPECT_EQ(r.balance, 0.12);
    EXPECT_EQ(r.entries, 12);
    EXPECT_EQ(r.lastBalance, 0.14);
    EXPECT_EQ(r.lastEntries, 11);
    EXPECT_EQ(r.session, "s-9");
    EXPECT_EQ(r.deviceHash, "h-9");
    EXPECT_EQ(r.payload()["x"], 1);
    EXPECT_EQ(r.Security()["session"], "s-9");

    // Session and device hash come from an initialisation reply only.
    Json other = full;
    // Just the endpoint name differs from the full reply, so the missing session and hash can come
    // from nothing else. The balance is still read.
    other["response"]["endpoint"] = "ping";
    const Response ping(&other);
    EXPECT_FALSE(ping.session);
    EXPECT_FALSE(ping.deviceHash);
    EXPECT_EQ(ping.balance, 0.12);
}

}  // namespace
