/*
 * Reverses, trims, recases and classifies UTF-8 text. Work on characters decodes to code points
 * first and encodes back at the end, while the byte conversions and the digit test go byte by
 * byte. IsJson and IsPlist look only at the two ends of the trimmed text and parse nothing.
 */
#include "services/sweepstakes/StringUtil.h"

#include <algorithm>

#include "engine/text/Unicode.h"

namespace harbrook::sweepstakes {
namespace {

// Identifier-style case mapping: independent of the device's culture.
std::string Upper(char32_t c) { return engine::ToUpperInvariant(engine::Utf32ToUtf8(std::u32string(1, c))); }
std::string Lower(char32_t c) { return engine::ToLowerInvariant(engine::Utf32ToUtf8(std::u32string(1, c))); }

std::u32string Trimmed(std::string_view text) {
    std::u32string s = engine::Utf8ToUtf32(text);
    auto notSpace = [](char32_t c) { return !engine::IsWhiteSpace(c); };
    auto begin = std::find_if(s.begin(), s.end(), notSpace);
    auto end = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // For all-blank text begin is s.end() and end is s.begin(), so the test keeps an inverted
    // range from reaching the constructor.
    return begin < end ? std::u32string(begin, end) : std::u32string();
}

bool StartsWith(const std::u32string& s, std::u32string_view prefix) {
    return s.size() >= prefix.size() && std::u32string_view(s).substr(0, prefix.size()) == prefix;
}
bool EndsWith(const std::u32string& s, std::u32string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return s.size() >= suffix.size() && std::u32string_view(s).substr(s.size() - suffix.size()) == suffix;
}

std::string_view View(const StringUtil::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string MapFirst(std::string_view input, std::string (*map)(char32_t)) {
    if (input.empty()) return {};
    size_t pos = 0;
    const char32_t first = engine::NextCodePoint(input, pos);
    // NextCodePoint has moved pos past the first character, 2 bytes for "é", so the rest is copied
    // as it stands.
    return map(first) + std::string(input.substr(pos));
}

}  // namespace

std::string StringUtil::ReverseString(std::string_view s) {
    std::u32string chars = engine::Utf8ToUtf32(s);
    std::reverse(chars.begin(), chars.end());
    return engine::Utf32ToUtf8(chars);
}

StringUtil::Bytes StringUtil::StringToByteArray(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string StringUtil::ByteArrayToString(const Bytes& bytes) { return std::string(View(bytes)); }

bool StringUtil::IsJson(std::string_view text) {
    const std::u32string s = Trimmed(text);
    // The brackets must match in kind: "{a}" passes without being valid JSON, "{a]" does not.
    return (StartsWith(s, U"{") && EndsWith(s, U"}")) || (StartsWith(s, U"[") && EndsWith(s, U"]"));
}
bool StringUtil::IsJson(const Bytes& bytes) { return IsJson(View(bytes)); }

bool StringUtil::IsPlist(std::string_view text) {
    static constexpr std::u32string_view kHead = U"<?xml", kTail = U"</plist>";
    const std::u32string s = Trimmed(text);
    // The size test keeps at least one character between the two ends: 5 + 8 = 13, so 14 is the
    // least length.
    return s.size() > kHead.size() + kTail.size() && StartsWith(s, kHead) && EndsWith(s, kTail);
}
bool StringUtil::IsPlist(const Bytes& bytes) { return IsPlist(View(bytes)); }

std::string StringUtil::UpperFirst(std::string_view input) { return MapFirst(input, Upper); }
std::string StringUtil::LowerFirst(std::string_view input) { return MapFirst(input, Lower); }

std::string StringUtil::ToCamelCase(std::string_view input, bool capitalized) {
    std::string out;
    bool upperNext = false;
    bool first = true;
    for (char32_t c : engine::Utf8ToUtf32(input)) {
        const bool isFirst = first;
        // A leading separator uses up the first place, so "-foo" gives "Foo" through upperNext
        // even without `capitalized`.
        first = false;
        if (c == U'-' || c == U'_') {
            // A run of separators counts once: "foo--bar_baz" gives "fooBarBaz".
            upperNext = true;
            continue;
        }
        if (upperNext || (isFirst && capitalized)) {
            out += Upper(c);
        } else {
            engine::AppendUtf8(out, c);
        }
        upperNext = false;
    }
    return out;
}

std::string StringUtil::SplitCamelCase(std::string_view input, std::string_view separator) {
    std::string out;
    bool previousUpper = false;
    bool previousDropped = false;
    for (char32_t c : engine::Utf8ToUtf32(input)) {
        if (!engine::IsLetterOrDigit(c)) {
            previousDropped = true;
            previousUpper = false;
            continue;
        }
        const bool upper = engine::IsUpper(c);
        // A run of capitals stays one word: "myHTTPServer" with "-" gives "my-httpserver".
        // "foo_Bar" meets both conditions yet gets one separator, "foo-bar", and a leading "_"
        // gets none since out is still empty.
        if (!out.empty() && ((upper && !previousUpper) || previousDropped)) out += separator;
        out += Lower(c);
        previousUpper = upper;
        previousDropped = false;
    }
    return out;
}

bool StringUtil::IsDigitsOnly(std::string_view str) {
    // Single bytes are enough here: every byte of a longer UTF-8 character lies outside "0" to "9"
    // and fails the test.
    return std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace harbrook::sweepstakes
