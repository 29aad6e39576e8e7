/*
 * Compares the hash functions with published vectors, then checks the helpers around them: hex
 * output, exact comparison and random bytes. Each hash has a raw form returning bytes and a Hex
 * form returning text, and both are run over the same inputs. The random source can't be compared
 * with fixed values, so it is judged by size, alphabet and the absence of repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"

using namespace engine;

TEST(Digest, KnownVectors) {
    // The expected digests are in lowercase hex, so the Hex functions must produce lowercase too.
    struct Case {
        std::string input, sha512, sha256, sha1, md5;
    } cases[] = {
        {"",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog",
         "07e547d9586f6a73f73fbac0435ed76951218fb7d0c8d788a309d785436bbb642e93a252a954f23912547d1e8a3b5ed6e1bfd7097821233fa0538f3db854fee6",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12",
         "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Digest::Sha512Hex(c.input), c.sha512) << c.input;
        EXPECT_EQ(Digest::Sha256Hex(c.input), c.sha256) << c.input;
        EXPECT_EQ(Digest::Sha1Hex(c.input), c.sha1) << c.input;
        EXPECT_EQ(Digest::Md5Hex(c.input), c.md5) << c.input;
        // The raw forms return bytes, half as many as there are hex digits: 64 bytes here against
        // 128 digits.
        EXPECT_EQ(Digest::Sha512(c.input).size(), 64u);
        EXPECT_EQ(Digest::Sha256(c.input).size(), 32u);
        EXPECT_EQ(Digest::Sha1(c.input).size(), 20u);
        EXPECT_EQ(Digest::Md5(c.input).size(), 16u);
    }
}

// Both keys, 4 and 20 bytes long, are shorter than the 64-byte SHA-256 block, so HMAC pads them
// with zeros rather than hashing them first.
TEST(Digest, HmacSha256Rfc4231) {
    // Test case 2 of RFC 4231.
    EXPECT_EQ(Digest::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Test case 1: a 20-byte 0x0b key.
    EXPECT_EQ(Digest::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
}

TEST(Digest, HexKeepsLeadingZerosAndSafeEqualsComparesExactly) {
    // The length is given because the first byte is NUL. Each byte must yield two digits, so 0x0f
    // becomes "0f" and not "f".
    EXPECT_EQ(Digest::ToHex(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
    EXPECT_TRUE(Digest::SafeEquals("abc", "abc"));
    EXPECT_FALSE(Digest::SafeEquals("abc", "abd"));
    // A matching prefix is not enough; the lengths must agree as well.
    EXPECT_FALSE(Digest::SafeEquals("abc", "ab"));
}

TEST(SecureRandom, GivesRequestedSizesAndDistinctValues) {
    EXPECT_EQ(SecureRandom::Bytes(0).size(), 0u);
    EXPECT_EQ(SecureRandom::Bytes(33).size(), 33u);
    const std::string hex = SecureRandom::Hex(8);
    // The argument counts random bytes, not digits, so 8 gives 16 characters.
    EXPECT_EQ(hex.size(), 16u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) seen.insert(SecureRandom::Hex(16));
    // With 16 random bytes per value, a chance repeat among 50 is negligible, so a smaller set
    // means the source repeats itself.
    EXPECT_EQ(seen.size(), 50u);
}
