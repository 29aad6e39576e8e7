// Typed preference access in both cipher modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/crypto/Digest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefType;

class CPlayerPrefsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        CPlayerPrefs::ResetStatics();
        CPlayerPrefs::setSalt(4242);
    }
    void TearDown() override {
        CPlayerPrefs::ResetStatics();
        PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    size_t FallbackLines(const std::string& key) {
        size_t n = 0;
        for (const auto& e : log().Entries())
            if (e.level == engine::LogLevel::Error && e.message == "CPlayerPref failed for " + key + " trying regular")
                ++n;
        return n;
    }
};

TEST_F(CPlayerPrefsTest, EncipheringOffStoresNativeValuesAndPlainText) {
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetInt("n", 5);
    CPlayerPrefs::SetString("s", "plain");
    CPlayerPrefs::SetBool("b", true);
    CPlayerPrefs::SetLong("l", 9000000000LL);
    CPlayerPrefs::SetFloat("f", 0.1f);

    EXPECT_EQ(PlayerPrefs::TypeOf("n"), PrefType::Int);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "plain");
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("l"), "9000000000");
    EXPECT_EQ(PlayerPrefs::GetString("f"), "0.1");

    EXPECT_EQ(CPlayerPrefs::GetInt("n"), 5);
    EXPECT_EQ(CPlayerPrefs::GetString("s"), "plain");
    EXPECT_TRUE(CPlayerPrefs::GetBool("b"));
    EXPECT_EQ(CPlayerPrefs::GetLong("l"), 9000000000LL);
    EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(CPlayerPrefsTest, EncipheringOnScramblesEveryTypeAndReadsItBack) {
    CPlayerPrefs::SetInt("n", 5);
    const std::string first = PlayerPrefs::GetString("n");
    EXPECT_EQ(PlayerPrefs::TypeOf("n"), PrefType::String);
    EXPECT_NE(first, "5");
    EXPECT_EQ(CPlayerPrefs::GetInt("n"), 5);

    CPlayerPrefs::SetInt("n", 5);
    EXPECT_NE(PlayerPrefs::GetString("n"), first) << "each write draws a fresh nonce";
    EXPECT_EQ(CPlayerPrefs::GetInt("n"), 5);

    CPlayerPrefs::SetString("s", "secretish");
    CPlayerPrefs::SetBool("b", true);
    CPlayerPrefs::SetLong("l", -9000000000LL);
    CPlayerPrefs::SetFloat("f", 3.14159f);
    for (const char* key : {"s", "b", "l", "f"}) {
        EXPECT_EQ(PlayerPrefs::TypeOf(key), PrefType::String) << key;
    }
    EXPECT_NE(PlayerPrefs::GetString("s"), "secretish");
    EXPECT_NE(PlayerPrefs::GetString("l"), "-9000000000");
    EXPECT_EQ(CPlayerPrefs::GetString("s"), "secretish");
    EXPECT_TRUE(CPlayerPrefs::GetBool("b"));
    EXPECT_EQ(CPlayerPrefs::GetLong("l"), -9000000000LL);
    EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 3.14159f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(CPlayerPrefsTest, PlainTextUnderEncipheringFallsBackWithTheKeyInTheLog) {
    PlayerPrefs::SetString("legacy", "hello");
    PlayerPrefs::SetString("count", "12");
    EXPECT_EQ(CPlayerPrefs::GetString("legacy"), "hello");
    EXPECT_EQ(FallbackLines("legacy"), 1u);
    EXPECT_EQ(CPlayerPrefs::GetInt("count"), 12);
    EXPECT_EQ(FallbackLines("count"), 1u);
}

TEST_F(CPlayerPrefsTest, NativeIntUnderEncipheringIsReadAsItIs) {
    PlayerPrefs::SetInt("old", 7);
    EXPECT_EQ(CPlayerPrefs::GetInt("old", -1), 7);
    PlayerPrefs::SetInt("flag", 1);
    EXPECT_TRUE(CPlayerPrefs::GetBool("flag", false));
    EXPECT_EQ(FallbackLines("old"), 0u);
}

TEST_F(CPlayerPrefsTest, PasswordIsTheHexDigestOfKeyAndSalt) {
    const std::string pw = CPlayerPrefs::getEncryptionPassword("player_x");
    EXPECT_EQ(pw, engine::Digest::Sha256Hex("player_x4242"));
    EXPECT_EQ(pw.size(), 64u);
    EXPECT_EQ(pw.find_first_not_of("0123456789abcdef"), std::string::npos);

    // A value written under another salt no longer deciphers: it is read as
    // plain text, so the salt really takes part in the key.
    CPlayerPrefs::SetString("k", "v");
    CPlayerPrefs::setSalt(4243);
    EXPECT_NE(CPlayerPrefs::getEncryptionPassword("player_x"), pw);
    EXPECT_NE(CPlayerPrefs::GetString("k"), "v");
    EXPECT_EQ(FallbackLines("k"), 1u);
}

// The getters' edge cases, in both modes.
TEST_F(CPlayerPrefsTest, GetterTable) {
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"GetBool of 2 is false", [] { CPlayerPrefs::SetInt("b", 2); },
         [] { EXPECT_FALSE(CPlayerPrefs::GetBool("b", true)); }},
        {"GetBool of 1 is true", [] { CPlayerPrefs::SetInt("b", 1); },
         [] { EXPECT_TRUE(CPlayerPrefs::GetBool("b", false)); }},
        {"GetBool of a missing key is the default", [] {},
         [] {
             EXPECT_TRUE(CPlayerPrefs::GetBool("b", true));
             EXPECT_FALSE(CPlayerPrefs::GetBool("b", false));
         }},
        {"SetDouble is lossless plain text", [] { CPlayerPrefs::SetDouble("d", 1.0 / 3.0); },
         [] {
             EXPECT_EQ(PlayerPrefs::TypeOf("d"), PrefType::String);
             EXPECT_EQ(PlayerPrefs::GetString("d"), "0.3333333333333333");
             EXPECT_EQ(CPlayerPrefs::GetDouble("d", 5), 1.0 / 3.0);
         }},
        {"GetDouble of empty text is 0, not the default", [] { PlayerPrefs::SetString("d", ""); },
         [] { EXPECT_EQ(CPlayerPrefs::GetDouble("d", 7.5), 0.0); }},
        {"GetDouble of a missing key is the default", [] {},
         [] { EXPECT_EQ(CPlayerPrefs::GetDouble("d", 7.25), 7.25); }},
        {"GetLong of a missing key is the default", [] {},
         [] { EXPECT_EQ(CPlayerPrefs::GetLong("l", 1234567890123LL), 1234567890123LL); }},
        {"GetFloat of a missing key is the default", [] {},
         [] { EXPECT_EQ(CPlayerPrefs::GetFloat("f", 2.5f), 2.5f); }},
        {"GetInt of a missing key is the default", [] {},
         [] { EXPECT_EQ(CPlayerPrefs::GetInt("i", -3), -3); }},
        {"GetString of a missing key is the default", [] {},
         [] { EXPECT_EQ(CPlayerPrefs::GetString("s", "dflt"), "dflt"); }},
        {"numeric getters on text that is no number give the default", [] { CPlayerPrefs::SetString("x", "abc"); },
         [] {
             EXPECT_EQ(CPlayerPrefs::GetInt("x", 9), 9);
             EXPECT_EQ(CPlayerPrefs::GetLong("x", 10), 10);
             EXPECT_EQ(CPlayerPrefs::GetFloat("x", 1.5f), 1.5f);
         }},
        {"a fraction is no int", [] { CPlayerPrefs::SetString("x", "2.5"); },
         [] {
             EXPECT_EQ(CPlayerPrefs::GetInt("x", 9), 9);
             EXPECT_EQ(CPlayerPrefs::GetFloat("x", 0), 2.5f);
         }},
        {"a value beyond the int range is no int", [] { CPlayerPrefs::SetLong("x", 3000000000LL); },
         [] {
             EXPECT_EQ(CPlayerPrefs::GetInt("x", 9), 9);
             EXPECT_EQ(CPlayerPrefs::GetLong("x", 0), 3000000000LL);
         }},
    };
    for (bool enciphered : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (enciphered ? " (enciphered)" : " (plain)"));
            PlayerPrefs::DeleteAll();
            CPlayerPrefs::useRijndael(enciphered);
            c.write();
            c.check();
        }
    }
}

TEST_F(CPlayerPrefsTest, KeyOperationsPassTheKeyUnchanged) {
    CPlayerPrefs::SetString("Some Key/with:odd chars", "v");
    EXPECT_TRUE(PlayerPrefs::HasKey("Some Key/with:odd chars"));
    EXPECT_TRUE(CPlayerPrefs::HasKey("Some Key/with:odd chars"));
    CPlayerPrefs::DeleteKey("Some Key/with:odd chars");
    EXPECT_FALSE(PlayerPrefs::HasKey("Some Key/with:odd chars"));
    CPlayerPrefs::SetInt("a", 1);
    CPlayerPrefs::SetInt("b", 2);
    CPlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST(CPlayerPrefsText, DoubleTextRoundTrips) {
    for (double d : {0.0, -0.0, 1e-300, 0.1, 123456789.123456789, -2.5e17}) {
        const std::string text = CPlayerPrefs::DoubleToString(d);
        EXPECT_EQ(CPlayerPrefs::StringToDouble(text), d) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
    EXPECT_EQ(CPlayerPrefs::StringToDouble(""), 0.0);
}

}  // namespace
