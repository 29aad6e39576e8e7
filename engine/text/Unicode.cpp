/*
 * Walks UTF-8 text one code point at a time and hands each to ICU for case mapping or folding.
 * NextCodePoint and AppendUtf8 carry the conversions: the decoder consumes at least one byte per
 * call, which is what ends the loops built on it, and both put U+FFFD in place of invalid values.
 * Culture matters only to ToUpper and ToLower, where it selects the Turkish i rules. Normalisation
 * takes another path, through ICU's own strings.
 */
#include "engine/text/Unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/text/Culture.h"

namespace engine {

// Needs pos < s.size(), as the first byte is read unchecked. A sequence that fails its length,
// continuation or range test falls through to the end, which skips a single byte, so decoding
// resumes at the very next one: a lone E2 82 gives two U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    // Gives the six payload bits, or -1 for a missing or wrong byte, so that a payload of 0 still
    // counts as valid.
    auto cont = [&](size_t i) -> int {
        if (pos + i >= s.size()) return -1;
        auto b = static_cast<unsigned char>(s[pos + i]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        pos += 1;
        return b0;
    }
    // C0 and C1 are left out because they could only encode ASCII in two bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        int c1 = cont(1);
        if (c1 >= 0) {
            pos += 2;
            return static_cast<char32_t>(((b0 & 0x1F) << 6) | c1);
        }
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        int c1 = cont(1), c2 = cont(2);
        if (c1 >= 0 && c2 >= 0) {
            char32_t c = static_cast<char32_t>(((b0 & 0x0F) << 12) | (c1 << 6) | c2);
            // Refuses overlong forms (E0 80 80 would read as 0) and the surrogate range, which is
            // not valid in UTF-8.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                pos += 3;
                return c;
            }
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        int c1 = cont(1), c2 = cont(2), c3 = cont(3);
        if (c1 >= 0 && c2 >= 0 && c3 >= 0) {
            char32_t c = static_cast<char32_t>(((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                pos += 4;
                return c;
            }
        }
    }
    pos += 1;
    return 0xFFFD;
}

// Worked example: U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound and the string
    // never regrows.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out += NextCodePoint(text, i);
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); n++) NextCodePoint(text, i);
    return n;
}

namespace {

bool IsTurkic(const Culture& c) { return c.Language() == "tr" || c.Language() == "az"; }

// The number of code points is kept, but the byte length may change when a mapped character needs
// a longer or shorter encoding.
template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // ASCII fast path.
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            char32_t m = map(static_cast<char32_t>(b));
            if (m < 0x80) out += static_cast<char>(m);
            else AppendUtf8(out, m);  // Turkish i maps outside ASCII
            i++;
            continue;
        }
        AppendUtf8(out, map(NextCodePoint(text, i)));
    }
    return out;
}

char32_t Upper(char32_t c, bool turkic) {
    if (turkic && c == U'i') return 0x130;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// U+0130 maps to a plain i here, the reverse of Upper under the same flag.
char32_t Lower(char32_t c, bool turkic) {
    if (turkic) {
        if (c == U'I') return 0x131;
        if (c == 0x130) return U'i';
    }
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

// If ICU reports a failure, the text comes back unchanged rather than empty.
std::string Normalize(std::string_view text, bool decompose) {
    UErrorCode st = U_ZERO_ERROR;
    const icu::Normalizer2* n =
        decompose ? icu::Normalizer2::getNFDInstance(st) : icu::Normalizer2::getNFCInstance(st);
    if (U_FAILURE(st)) return std::string(text);
    icu::UnicodeString src = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString dst = n->normalize(src, st);
    if (U_FAILURE(st)) return std::string(text);
    std::string out;
    dst.toUTF8String(out);
    return out;
}

}  // namespace

std::string ToUpper(std::string_view text, const Culture& culture) {
    bool t = IsTurkic(culture);
    return MapCodePoints(text, [t](char32_t c) { return Upper(c, t); });
}

std::string ToLower(std::string_view text, const Culture& culture) {
    bool t = IsTurkic(culture);
    return MapCodePoints(text, [t](char32_t c) { return Lower(c, t); });
}

std::string ToUpper(std::string_view text) { return ToUpper(text, Culture::Current()); }
std::string ToLower(std::string_view text) { return ToLower(text, Culture::Current()); }
std::string ToUpperInvariant(std::string_view text) { return ToUpper(text, Culture::Invariant()); }
std::string ToLowerInvariant(std::string_view text) { return ToLower(text, Culture::Invariant()); }

// Each text has its own index because equal characters can differ in byte length: the Kelvin sign
// takes three bytes and folds to the one-byte k.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = NextCodePoint(a, i), cb = NextCodePoint(b, j);
        if (ca == cb) continue;
        if (u_foldCase(static_cast<UChar32>(ca), U_FOLD_CASE_DEFAULT) !=
            u_foldCase(static_cast<UChar32>(cb), U_FOLD_CASE_DEFAULT))
            return false;
    }
    // Both texts must be used up; otherwise a prefix would count as equal.
    return i == a.size() && j == b.size();
}

std::string NormalizeNfd(std::string_view text) { return Normalize(text, true); }
std::string NormalizeNfc(std::string_view text) { return Normalize(text, false); }

bool IsLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }
// Only decimal digits of any script count, so a superscript two is not a digit.
bool IsDigit(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER; }
bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }
bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }
bool IsUpper(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_UPPERCASE_LETTER; }
bool IsNonSpacingMark(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK; }

}  // namespace engine
