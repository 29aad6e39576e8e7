#pragma once
// Text helpers of the client. Texts are UTF-8; "a character" is one code point.
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::sweepstakes {

class StringUtil {
public:
    using Bytes = std::vector<unsigned char>;

    // The characters in reverse order. UTF-8 cannot hold half a surrogate
    // pair, so a character outside the basic plane stays whole.
    static std::string ReverseString(std::string_view s);

    static Bytes StringToByteArray(std::string_view text);
    static std::string ByteArrayToString(const Bytes& bytes);

    // After trimming white space: "{...}" or "[...]".
    static bool IsJson(std::string_view text);
    static bool IsJson(const Bytes& bytes);
    // After trimming: longer than "<?xml" and "</plist>" together, starting
    // with the one and ending with the other.
    static bool IsPlist(std::string_view text);
    static bool IsPlist(const Bytes& bytes);

    // The first character upper- or lower-cased, the rest kept.
    static std::string UpperFirst(std::string_view input);
    static std::string LowerFirst(std::string_view input);

    // Drops "-" and "_" and upper-cases the character after one; the first
    // character is upper-cased only when `capitalized`.
    static std::string ToCamelCase(std::string_view input, bool capitalized = false);
    // Letters and digits only, lower-cased, with `separator` before a capital
    // that follows a non-capital or a dropped character (never at the start).
    static std::string SplitCamelCase(std::string_view input, std::string_view separator);
    static std::string ToDashed(std::string_view input) { return SplitCamelCase(input, "-"); }
    static std::string ToUnderscore(std::string_view input) { return SplitCamelCase(input, "_"); }

    // Every character is "0" to "9"; true for "".
    static bool IsDigitsOnly(std::string_view str);
};

}  // namespace harbrook::sweepstakes
