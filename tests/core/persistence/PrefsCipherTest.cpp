// The preference cipher package: layout, fresh nonces and every way a text can
// fail to decipher.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Encoding.h"
#include "platform/crypto/PrefsCipher.h"

namespace {

using platform::AesGcmPrefsCipher;

// Checks the cipher that turns a text and a password into a Base64 package of nonce, ciphertext
// and tag, and back. Encrypting twice gives different packages because each has its own nonce, yet
// both decipher. Decrypt answers with an empty optional when the password or any part of the
// package does not match.
TEST(PrefsCipher, RoundTripsWithFreshNonceAndDocumentedLayout) {
    AesGcmPrefsCipher cipher;
    // The escaped bytes are one accented letter in UTF-8, so the text is 13 bytes long, and the
    // size check counts bytes, not letters.
    const std::string plain = "hello \xC3\xA9 1234";
    const std::string a = cipher.Encrypt(plain, "pw");
    const std::string b = cipher.Encrypt(plain, "pw");
    EXPECT_NE(a, b);
    auto raw = engine::Encoding::Base64Decode(a);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->size(), AesGcmPrefsCipher::kNonceSize + plain.size() + AesGcmPrefsCipher::kTagSize);
    EXPECT_EQ(cipher.Decrypt(a, "pw"), plain);
    EXPECT_EQ(cipher.Decrypt(b, "pw"), plain);
    // Another instance derives the same key from the password.
    AesGcmPrefsCipher other;
    EXPECT_EQ(other.Decrypt(a, "pw"), plain);
    // An empty text is a valid result and must differ from a failure, which holds no string at
    // all.
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("", "pw"), "pw"), std::string());
}

TEST(PrefsCipher, RejectsTextsItDidNotMake) {
    AesGcmPrefsCipher cipher;
    const std::string good = cipher.Encrypt("value", "pw");
    std::string raw = *engine::Encoding::Base64Decode(good);

    std::string flippedBody = raw;
    // The first byte after the nonce belongs to the ciphertext. One changed bit is enough, since
    // the GCM tag authenticates the whole message.
    flippedBody[AesGcmPrefsCipher::kNonceSize] ^= 0x01;
    std::string flippedTag = raw;
    flippedTag.back() ^= 0x80;
    std::string flippedNonce = raw;
    flippedNonce[0] ^= 0x01;

    const struct {
        const char* what;
        std::string text;
        std::string password;
    } cases[] = {
        {"wrong password", good, "pw2"},
        {"plain text", "value", "pw"},
        {"bad Base64", "not base64 !!", "pw"},
        {"empty", "", "pw"},
        {"shorter than nonce and tag",
         engine::Encoding::Base64Encode(std::string(AesGcmPrefsCipher::kNonceSize + AesGcmPrefsCipher::kTagSize - 1, 'x')),
         "pw"},
        {"changed ciphertext", engine::Encoding::Base64Encode(flippedBody), "pw"},
        {"changed tag", engine::Encoding::Base64Encode(flippedTag), "pw"},
        {"changed nonce", engine::Encoding::Base64Encode(flippedNonce), "pw"},
    };
    for (const auto& c : cases) EXPECT_FALSE(cipher.Decrypt(c.text, c.password)) << c.what;
}

TEST(PrefsCipher, DigestIsSha256) {
    AesGcmPrefsCipher cipher;
    const std::string d = cipher.Digest("abc");
    // The digest is 32 raw bytes, not 64 hex digits. Stopping here also keeps d[31] in range.
    ASSERT_EQ(d.size(), 32u);
    // Plain char may be signed, in which case 0xba would compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(d[0]), 0xba);
    EXPECT_EQ(static_cast<unsigned char>(d[31]), 0xad);
}

}  // namespace
