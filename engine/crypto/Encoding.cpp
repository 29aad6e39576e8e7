/*
 * Base64 in both alphabets runs through one encoder and one decoder, which differ only in the
 * character table and the padding flag. URL escaping works byte by byte, so UTF-8 needs no special
 * handling: each byte of a multi-byte character gets its own escape. The Base64 decoders refuse
 * bad input with nullopt, while UrlUnescape never fails and copies what it can't decode.
 */
#include "engine/crypto/Encoding.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Turns each 3 bytes into 4 characters of 6 bits: "Man" becomes "TWFu". One or two leftover bytes
// give 2 or 3 characters, so "M" becomes "TQ==" with padding and "TQ" without.
std::string Encode(std::string_view in, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        // The uint8_t casts stop negative chars from spreading sign bits over the other bytes.
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        out.push_back(alphabet[(v >> 6) & 63]);
        out.push_back(alphabet[v & 63]);
    }
    size_t rest = in.size() - i;
    if (rest == 1) {
        uint32_t v = uint8_t(in[i]) << 16;
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        if (pad) out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        out.push_back(alphabet[(v >> 6) & 63]);
        if (pad) out.push_back('=');
    }
    return out;
}

std::array<int8_t, 256> Table(const char* alphabet) {
    std::array<int8_t, 256> t{};
    // -1 marks characters outside the alphabet. That includes "=", so padding in the middle of a
    // text is refused.
    t.fill(-1);
    for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
    return t;
}

// requirePad: the text must be a multiple of 4 with "=" filling the last group.
std::optional<std::string> Decode(std::string_view in, const std::array<int8_t, 256>& table, bool requirePad) {
    // Strips at most two "="; a third stays in the body and fails the table lookup.
    size_t padding = 0;
    while (padding < 2 && padding < in.size() && in[in.size() - 1 - padding] == '=') ++padding;
    std::string_view body = in.substr(0, in.size() - padding);
    if (requirePad && in.size() % 4 != 0) return std::nullopt;
    // Padding stays optional for the URL form, but when present it must complete the last group.
    if (padding > 0 && in.size() % 4 != 0) return std::nullopt;
    // A single leftover character carries 6 bits, too few for a byte.
    if (body.size() % 4 == 1) return std::nullopt;
    if (padding > 0 && (body.size() + padding) % 4 != 0) return std::nullopt;

    std::string out;
    out.reserve(body.size() * 3 / 4);
    // Old bits may shift out of the top, since at most the lowest 12 are needed. "TQ==" leaves 4
    // zero bits after its one byte, but "TR==" leaves 0001 and is refused by the check after the
    // loop.
    uint32_t acc = 0;
    int bits = 0;
    for (char c : body) {
        int8_t v = table[uint8_t(c)];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xff));
        }
    }
    // Leftover bits must be zero, or two texts would decode to the same bytes.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool Reserved(unsigned char c) {
    switch (c) {
        case ':': case '/': case '?': case '#': case '[': case ']': case '@':
        case '!': case '$': case '&': case '\'': case '(': case ')': case '*':
        case '+': case ',': case ';': case '=':
            return true;
        default:
            return false;
    }
}

// "%" is in neither set, so escaping twice is not harmless: "%20" becomes "%2520" even with
// keepReserved.
std::string Escape(std::string_view text, bool keepReserved) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (Unreserved(c) || (keepReserved && Reserved(c))) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Encoding::Base64Encode(std::string_view bytes) { return Encode(bytes, kStd, true); }

std::optional<std::string> Encoding::Base64Decode(std::string_view text) {
    // Built on the first call and reused; C++ makes this initialisation thread-safe.
    static const auto table = Table(kStd);
    return Decode(text, table, true);
}

std::string Encoding::Base64UrlEncode(std::string_view bytes) { return Encode(bytes, kUrl, false); }

std::optional<std::string> Encoding::Base64UrlDecode(std::string_view text) {
    static const auto table = Table(kUrl);
    return Decode(text, table, false);
}

std::string Encoding::UrlEscape(std::string_view text) { return Escape(text, false); }
std::string Encoding::UrlEscapeUri(std::string_view text) { return Escape(text, true); }

std::string Encoding::UrlUnescape(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must lie inside the text, so the "%" ending "100%" is copied as is.
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(char(hi * 16 + lo));
                // Skips the two digits, and decoded output isn't scanned again: "%2520" gives
                // "%20". Likewise "%2B" yields a real "+" even when plusIsSpace is set.
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

}  // namespace engine
