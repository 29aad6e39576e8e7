/*
 * Checks both forms of the cipher, one taking a ready CipherKey and one taking a password, through
 * what a caller sees: text out, and an optional back that is empty on failure. Tamper damages a
 * message below the Base64 layer, so a refusal comes from the cipher and not from the text
 * decoding. The remaining tests cover wrong keys, mixed forms, text that was never enciphered and
 * the key derivation itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/crypto/Cipher.h"
#include "engine/crypto/Encoding.h"

using namespace engine;

namespace {

// Flips one bit of the decoded bytes at `index` and re-encodes.
std::string Tamper(const std::string& text, size_t index) {
    // The text must be valid Base64 of at least one byte, since the optional is dereferenced
    // unchecked and the index is taken modulo the size.
    std::string raw = *Encoding::Base64Decode(text);
    raw[index % raw.size()] ^= 0x01;
    return Encoding::Base64Encode(raw);
}

}  // namespace

TEST(Cipher, RoundTripsTextsOfEveryShape) {
    const CipherKey key = Cipher::RandomKey();
    // The explicit length of 10 keeps the embedded NUL; built from the bare literal, the string
    // would end after "nul".
    const std::string samples[] = {"", "5", "hello world", std::string("nul\0inside", 10),
                                   "Ünïcødé ✓", std::string(5000, 'x')};
    for (const auto& plain : samples) {
        const std::string text = Cipher::Encrypt(plain, key);
        EXPECT_NE(text, plain);
        EXPECT_TRUE(Encoding::Base64Decode(text).has_value()) << "output must be Base64 text";
        auto back = Cipher::Decrypt(text, key);
        // Stops here on failure, because the next line dereferences the optional. The size is
        // printed because a sample can be empty or 5000 characters long.
        ASSERT_TRUE(back.has_value()) << plain.size();
        EXPECT_EQ(*back, plain);
    }
}

TEST(Cipher, SameValueEnciphersDifferentlyEachTime) {
    const CipherKey key = Cipher::RandomKey();
    std::set<std::string> seen;
    // A set drops duplicates, so 20 insertions leave 20 entries only if no two outputs are equal.
    for (int i = 0; i < 20; ++i) seen.insert(Cipher::Encrypt("5", key));
    EXPECT_EQ(seen.size(), 20u) << "nonce must be fresh per message";
    std::set<std::string> withPassword;
    for (int i = 0; i < 5; ++i) withPassword.insert(Cipher::EncryptWithPassword("5", "pw"));
    EXPECT_EQ(withPassword.size(), 5u);
}

TEST(Cipher, AnyFlippedBitFailsToDecrypt) {
    const CipherKey key = Cipher::RandomKey();
    const std::string text = Cipher::Encrypt("coins=1500", key);
    const size_t rawSize = Encoding::Base64Decode(text)->size();
    // Visits every decoded byte, so no part of the message may lie outside what decryption
    // verifies.
    for (size_t i = 0; i < rawSize; ++i) {
        EXPECT_FALSE(Cipher::Decrypt(Tamper(text, i), key).has_value()) << "byte " << i;
    }
    const std::string pwText = Cipher::EncryptWithPassword("coins=1500", "secret");
    const size_t pwSize = Encoding::Base64Decode(pwText)->size();
    // The password form is sampled at bytes 0, 7, 14 and so on.
    for (size_t i = 0; i < pwSize; i += 7) {
        EXPECT_FALSE(Cipher::DecryptWithPassword(Tamper(pwText, i), "secret").has_value()) << "byte " << i;
    }
}

TEST(Cipher, TruncatedOrExtendedTextFails) {
    const CipherKey key = Cipher::RandomKey();
    // Cutting the raw bytes and encoding them again keeps each shortened input valid Base64.
    // Lengths run from 0 to one byte short of the whole.
    std::string raw = *Encoding::Base64Decode(Cipher::Encrypt("abcdef", key));
    for (size_t n = 0; n < raw.size(); ++n) {
        EXPECT_FALSE(Cipher::Decrypt(Encoding::Base64Encode(raw.substr(0, n)), key).has_value()) << n;
    }
    EXPECT_FALSE(Cipher::Decrypt(Encoding::Base64Encode(raw + "x"), key).has_value());
}

TEST(Cipher, WrongKeyOrPasswordFails) {
    const std::string text = Cipher::Encrypt("value", Cipher::RandomKey());
    EXPECT_FALSE(Cipher::Decrypt(text, Cipher::RandomKey()).has_value());

    const std::string pwText = Cipher::EncryptWithPassword("value", "right");
    // The fallback "?" turns a failed decryption into a plain mismatch. This positive check also
    // shows that the refusals below are due to the password.
    EXPECT_EQ(Cipher::DecryptWithPassword(pwText, "right").value_or("?"), "value");
    EXPECT_FALSE(Cipher::DecryptWithPassword(pwText, "wrong").has_value());
    EXPECT_FALSE(Cipher::DecryptWithPassword(pwText, "").has_value());
}

TEST(Cipher, KeyAndPasswordFormsDoNotReadEachOther) {
    // The key comes from the same password that the other form uses, so sharing a password must
    // not make the two formats interchangeable.
    const CipherKey key = Cipher::DeriveKey("pw", "salt");
    EXPECT_FALSE(Cipher::DecryptWithPassword(Cipher::Encrypt("v", key), "pw").has_value());
    EXPECT_FALSE(Cipher::Decrypt(Cipher::EncryptWithPassword("v", "pw"), key).has_value());
}

// The preference layer stores plain text and enciphered text side by side and
// reads a value that fails to decipher as plain: these must all fail cleanly.
TEST(Cipher, PlainTextNeverDecryptsSoCallerCanFallBack) {
    const CipherKey key = Cipher::RandomKey();
    // "AAAA" is well-formed Base64 while "not base64 !!" is not, so the refusal cannot rest on
    // Base64 decoding alone.
    const std::string plains[] = {"", "5", "hello", "AAAA", "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "not base64 !!", "=="};
    for (const auto& p : plains) {
        EXPECT_FALSE(Cipher::Decrypt(p, key).has_value()) << p;
        EXPECT_FALSE(Cipher::DecryptWithPassword(p, "pw").has_value()) << p;
    }
}

TEST(Cipher, KeyDerivationIsDeterministicAndSaltSensitive) {
    EXPECT_EQ(Cipher::DeriveKey("pw", "a").bytes, Cipher::DeriveKey("pw", "a").bytes);
    EXPECT_NE(Cipher::DeriveKey("pw", "a").bytes, Cipher::DeriveKey("pw", "b").bytes);
    EXPECT_NE(Cipher::DeriveKey("pw", "a").bytes, Cipher::DeriveKey("pv", "a").bytes);
    // RFC 7914 section 11 test vector for PBKDF2-HMAC-SHA256, first 32 bytes.
    const CipherKey k = Cipher::DeriveKey("passwd", "salt", 1);
    // PBKDF2 with SHA-256 builds its output in 32-byte blocks, so these first 32 bytes are the
    // same whatever total length is asked for.
    const std::uint8_t expected[] = {0x55, 0xac, 0x04, 0x6e, 0x56, 0xe3, 0x08, 0x9f, 0xec, 0x16, 0x91,
                                     0xc2, 0x25, 0x44, 0xb6, 0x05, 0xf9, 0x41, 0x85, 0x21, 0x6d, 0xde,
                                     0x04, 0x65, 0xe6, 0x8b, 0x9d, 0x57, 0xc2, 0x0d, 0xac, 0xbc};
    for (size_t i = 0; i < 32; ++i) EXPECT_EQ(k.bytes[i], expected[i]) << i;
}
