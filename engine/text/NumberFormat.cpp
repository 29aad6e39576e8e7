/*
 * Turns numbers into text and text into numbers under a culture's symbols, with both directions
 * meeting in plain decimal digits. For output, a value becomes a Digits record, read as 0.DIGITS
 * times 10^scale, so 123.45 is "12345" with scale 3; a standard one-letter format or a custom
 * pattern then rounds and lays out those digits. Zero is held as empty digits, and the helpers
 * rely on that. For input, ParseNumber checks the text against the allowed styles and collects
 * digits and an exponent, which the integer and floating-point parsers convert under their own
 * range rules.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Unicode.h"
#include "engine/text/detail/NumberCore.h"

namespace engine {

namespace detail {

namespace {

constexpr const char* kPerMille = "\xE2\x80\xB0";

// Result of reading a format as one letter plus optional digits. When standard is false, the other
// fields mean nothing and the text is to be treated as a custom pattern.
struct StandardSpec {
    bool standard = false;
    char letter = 'G';
    int precision = -1;  // -1: not given
};

// An empty format counts as "G". Any letter is accepted here, so an unsupported one such as "Q5"
// is still standard and gets reported later by the caller, while "0.00" or "Hello" comes back as a
// custom pattern.
StandardSpec ParseStandard(std::string_view f) {
    StandardSpec s;
    if (f.empty()) {
        s.standard = true;
        return s;
    }
    // At most nine digits can follow the letter, which keeps p within an int.
    if (!std::isalpha(static_cast<unsigned char>(f[0])) || f.size() > 10) return s;
    int p = 0;
    for (size_t i = 1; i < f.size(); i++) {
        if (!std::isdigit(static_cast<unsigned char>(f[i]))) return s;
        p = p * 10 + (f[i] - '0');
    }
    s.standard = true;
    s.letter = f[0];
    // Precisions beyond 99 only produce enormous strings; cap them.
    s.precision = f.size() > 1 ? std::min(p, 99) : -1;
    return s;
}

// IsZero tests for empty digits, so a zero must pass through here or RoundDigits before it is
// tested. Resetting the scale keeps IntPart from padding a zero to several places.
void TrimTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Keeps `pos` digits, rounding half away from zero on the digits, and drops
// trailing zeros. A result of zero has no digits and scale 0.
void RoundDigits(Digits& d, int pos) {
    // A negative count means the first digit lies more than one place below the last kept one, so
    // it cannot round up. 0.0006 to two decimals has scale -3, giving pos -1 and zero.
    if (pos < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (static_cast<size_t>(pos) < d.digits.size()) {
        bool up = d.digits[pos] >= '5';
        d.digits.resize(pos);
        if (up) {
            int i = pos - 1;
            while (i >= 0 && d.digits[i] == '9') i--;
            // The carry ran past the first digit, so the number gains a place. 9.96 to one decimal
            // is "996" with scale 1 and pos 2; both nines roll over, leaving "1" with scale 2,
            // which is 10. With pos 0 the same branch turns 0.006 into 0.01.
            if (i < 0) {
                d.digits.assign(1, '1');
                d.scale++;
            } else {
                d.digits[i]++;
                // The nines after the raised digit have become zeros, so they are cut: "1296" kept
                // to three digits becomes "13".
                d.digits.resize(i + 1);
            }
        }
    }
    TrimTrailingZeros(d);
}

bool IsZero(const Digits& d) { return d.digits.empty(); }

// Call this after rounding. A value such as -0.004 shown with two decimals has become zero by then
// and prints without a sign.
std::string SignOf(const Digits& d, const NumberFormatInfo& nf) {
    return d.negative && !IsZero(d) ? nf.negativeSign : std::string();
}

// Integer part digits of `d` (at least "0").
std::string IntPart(const Digits& d) {
    if (d.scale <= 0) return "0";
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.scale));
    // Stored digits may end before the decimal point, since trailing zeros are trimmed: "12" with
    // scale 5 is 12000.
    s.append(d.scale - s.size(), '0');
    return s;
}

// `count` fraction digits of `d`, zero padded.
std::string FracPart(const Digits& d, int count) {
    std::string s;
    for (int k = 0; k < count; k++) {
        // A negative index stands for a zero between the point and the first digit. 0.05 is "5"
        // with scale -1, so k = 0 gives '0' and k = 1 gives '5'. Digits past count are cut without
        // rounding, so callers round first.
        int idx = d.scale + k;
        s += idx >= 0 && static_cast<size_t>(idx) < d.digits.size() ? d.digits[idx] : '0';
    }
    return s;
}

// Group sizes apply from the right, and the last one repeats. With sizes 3 and 2, "1234567" is cut
// at 4 and then at 2, giving 12,34,567.
void AppendGrouped(std::string& out, const std::string& intDigits, const NumberFormatInfo& nf) {
    const auto& sizes = nf.groupSizes;
    if (sizes.empty() || sizes[0] <= 0 || nf.groupSeparator.empty()) {
        out += intDigits;
        return;
    }
    // Split positions counted from the right.
    std::vector<size_t> cuts;
    size_t total = 0;
    size_t idx = 0;
    int size = sizes[0];
    while (true) {
        total += size;
        // Stopping on equality avoids a separator in front of the first digit, as with "123" and a
        // group size of 3.
        if (total >= intDigits.size()) break;
        cuts.push_back(intDigits.size() - total);
        if (idx + 1 < sizes.size()) size = sizes[++idx];
        // A later size of zero ends the grouping, so sizes 3 and 0 give 1234,567. Without this
        // check the loop would add zero forever.
        if (size <= 0) break;
    }
    size_t start = 0;
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        out.append(intDigits, start, *it - start);
        out += nf.groupSeparator;
        start = *it;
    }
    out.append(intDigits, start, std::string::npos);
}

// Lays out digits that are already rounded to the requested decimals. It writes no sign, because
// the percent patterns place the sign themselves.
std::string FixedBody(const Digits& d, int decimals, bool grouped, const NumberFormatInfo& nf) {
    std::string out;
    std::string ip = IntPart(d);
    if (grouped) AppendGrouped(out, ip, nf);
    else out += ip;
    if (decimals > 0) {
        out += nf.decimalSeparator;
        out += FracPart(d, decimals);
    }
    return out;
}

// The minus of a negative exponent is written whatever plus says; plus only decides whether a
// positive one gets a sign. minDigits pads and does not cut, so 5 with three digits gives 005.
void AppendExponent(std::string& out, int e, char letter, int minDigits, bool plus, const NumberFormatInfo& nf) {
    out += letter;
    if (e < 0) {
        out += nf.negativeSign;
        e = -e;
    } else if (plus) {
        out += nf.positiveSign;
    }
    std::string digits = std::to_string(e);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// General form: fixed unless the integer part needs more than `threshold`
// digits or the value is below 1e-4. Prints every digit it is given.
std::string General(const Digits& d, int threshold, bool suppressScientific, char expLetter,
                    const NumberFormatInfo& nf) {
    std::string out = SignOf(d, nf);
    if (IsZero(d)) return out + "0";
    // digPos counts the digits still to go before the point. Scientific form sets it to 1 and
    // moves the rest into the exponent: 0.0000125 is "125" with scale -4, which prints as
    // 1.25E-05.
    int digPos = d.scale;
    bool scientific = false;
    if (!suppressScientific && (digPos > threshold || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    size_t cur = 0;
    if (digPos > 0) {
        while (digPos > 0) {
            out += cur < d.digits.size() ? d.digits[cur++] : '0';
            digPos--;
        }
    } else {
        out += '0';
    }
    if (cur < d.digits.size() || digPos < 0) {
        out += nf.decimalSeparator;
        // These are the zeros between the point and the first stored digit: 0.0125 has scale -1
        // and needs one.
        while (digPos < 0) {
            out += '0';
            digPos++;
        }
        out.append(d.digits, cur, std::string::npos);
    }
    if (scientific) AppendExponent(out, d.scale - 1, expLetter, 2, true, nf);
    return out;
}

// Splits a custom pattern into one to three sections. Semicolons inside quotes or after a
// backslash are literal text and do not split. The views point into f.
std::vector<std::string_view> SplitSections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < f.size(); i++) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            i++;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
            if (out.size() == 2) break;
        }
    }
    out.push_back(start <= f.size() ? f.substr(start) : std::string_view());
    if (out.size() == 3) {
        // A third section ends at the next separator, if any.
        std::string_view third = out[2];
        char q = 0;
        for (size_t i = 0; i < third.size(); i++) {
            char c = third[i];
            if (q) {
                if (c == q) q = 0;
            } else if (c == '\'' || c == '"') {
                q = c;
            } else if (c == '\\') {
                i++;
            } else if (c == ';') {
                out[2] = third.substr(0, i);
                break;
            }
        }
    }
    return out;
}

// Requires i <= s.size(), since the subtraction is unsigned. An empty symbol is refused because it
// would match without moving the caller forward.
bool StartsWith(std::string_view s, size_t i, std::string_view what) {
    return !what.empty() && s.size() - i >= what.size() && s.compare(i, what.size(), what) == 0;
}

// Works in two passes over the chosen section. The first counts placeholders and finds the point,
// grouping and scaling, after which the number is rounded to fit; the second writes literals and
// digits. Both passes must skip quotes, escapes and exponents in the same way, or the counts would
// not match the output. Trailing zeros must already be trimmed from d.
std::string Custom(Digits d, std::string_view format, const NumberFormatInfo& nf) {
    auto sections = SplitSections(format);
    size_t sectionIndex = 0;
    if (!IsZero(d)) {
        if (d.negative && sections.size() >= 2 && !sections[1].empty()) sectionIndex = 1;
    } else if (sections.size() >= 3 && !sections[2].empty()) {
        sectionIndex = 2;
    }
    const Digits original = d;
    std::string_view section;
    int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0, scaleAdjust = 0;
    bool scientific = false, thousandSeps = false;
    // The second attempt runs when rounding turns the value into zero and a third section exists.
    // For 0.01 with "0.0;-0.0;none", nothing is left after rounding, so the scan is repeated on
    // "none".
    for (int attempt = 0; attempt < 2; attempt++) {
        section = sections[sectionIndex];
        if (section.empty()) section = sections[0];
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scaleAdjust = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0;
        for (size_t i = 0; i < section.size(); i++) {
            char c = section[i];
            switch (c) {
                case '#': digitCount++; break;
                case '0':
                    // firstDigit is the placeholder index of the first '0' and lastDigit is one
                    // past the last '0'. Between them zeros are forced, even where the pattern has
                    // '#'.
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    digitCount++;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma's meaning depends on what follows it. Adjacent commas are counted
                    // together at one position; once another comma turns up after more
                    // placeholders, the earlier ones must have been group separators.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                thousandCount++;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                    while (i + 1 < section.size() && section[i + 1] != c) i++;
                    i++;
                    break;
                case '\\': i++; break;
                case 'E':
                case 'e':
                    // An 'e' starts an exponent only when a zero follows, directly or after a
                    // sign; otherwise it is literal text. The zeros are skipped here so that they
                    // do not count as digit placeholders.
                    if ((i + 1 < section.size() && section[i + 1] == '0') ||
                        (i + 2 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-') &&
                         section[i + 2] == '0')) {
                        i++;
                        while (i + 1 < section.size() && section[i + 1] == '0') i++;
                        scientific = true;
                    }
                    break;
                default:
                    if (StartsWith(section, i, kPerMille)) {
                        scaleAdjust += 3;
                        i += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point, or at the end of the integer placeholders, each
            // divide by 1000. "0,," therefore shows 1234567 as 1, while the comma in "#,##0" turns
            // on grouping.
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        // Start again from the untouched digits, because a first attempt has already scaled and
        // rounded d.
        d = original;
        if (!IsZero(d)) {
            d.scale += scaleAdjust;
            // Scientific form keeps as many significant digits as there are placeholders.
            // Otherwise the count covers the integer digits plus the pattern's decimals: 12.345
            // with "0.00" has scale 2, so pos is 2 + 3 - 1 = 4 and the result is 12.35.
            int pos = scientific ? digitCount : d.scale + digitCount - decimalPos;
            RoundDigits(d, pos);
            if (IsZero(d) && attempt == 0 && sections.size() >= 3 && !sections[2].empty() && sectionIndex != 2) {
                sectionIndex = 2;
                continue;
            }
        } else {
            d.scale = 0;
        }
        break;
    }

    // Both limits are counted from the decimal point, positive to its left and zero or below to
    // its right. "000.0#" gives first = 3 and last = -1, meaning three forced integer places and
    // one forced decimal.
    int first = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    int last = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    // The exponent absorbs any difference in size, so the digits fill the placeholders exactly as
    // they come.
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the position of the next digit, counting down to 0 at the point. A positive
        // adjust is the number of integer digits that have no placeholder; a negative one is the
        // number of leading placeholders that have no digit.
        digPos = d.scale > decimalPos ? d.scale : decimalPos;
        adjust = d.scale - decimalPos;
    }

    // Digit positions (counted from the decimal point) after which a group
    // separator goes.
    std::vector<int> sepPos;
    if (thousandSeps && !nf.groupSeparator.empty() && !nf.groupSizes.empty()) {
        // This is the number of integer digits the value really has. Forced zeros count as well,
        // so 5 with "0,000" still gets a separator.
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = std::max(first, totalDigits);
        size_t gi = 0;
        int groupSize = nf.groupSizes[0];
        int total = groupSize;
        while (numDigits > total && groupSize > 0) {
            sepPos.push_back(total);
            if (gi + 1 < nf.groupSizes.size()) groupSize = nf.groupSizes[++gi];
            total += groupSize;
        }
    }
    // Output runs from left to right, so the highest separator position is used first.
    int sepIdx = static_cast<int>(sepPos.size()) - 1;

    std::string out;
    // The second section supplies its own sign text, so the automatic minus belongs to the first
    // section alone.
    const bool negative = d.negative && !IsZero(d) && sectionIndex == 0;
    size_t cur = 0;
    // Digits past the stored ones are zeros, as for 1000, which is held as "1".
    auto nextDigit = [&]() -> char { return cur < d.digits.size() ? d.digits[cur++] : '0'; };
    auto maybeSeparator = [&] {
        // Called after a digit is written but before digPos moves on. With a separator at 3, it
        // fires after the digit in position 4, leaving three digits to follow.
        if (sepIdx >= 0 && digPos > 1 && digPos == sepPos[sepIdx] + 1) {
            out += nf.groupSeparator;
            sepIdx--;
        }
    };
    bool decimalWritten = false;
    for (size_t i = 0; i < section.size(); i++) {
        char c = section[i];
        // Surplus integer digits go out at the first placeholder, after any literal prefix. 1234
        // with "$0" writes "$", then 1, 2 and 3 here, and the placeholder itself writes 4.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            while (adjust > 0) {
                out += nextDigit();
                maybeSeparator();
                digPos--;
                adjust--;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char ch;
                // This placeholder lies left of the number's first digit. It prints a zero only
                // from the first '0' of the pattern onward: 5 with "#000" leaves the '#' out and
                // gives 005.
                if (adjust < 0) {
                    adjust++;
                    ch = digPos <= first ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue only as far as the last '0'
                    // placeholder. 1.5 with "0.00#" gives 1.50.
                    ch = cur < d.digits.size() ? d.digits[cur++] : (digPos > last ? '0' : '\0');
                }
                if (ch) {
                    out += ch;
                    maybeSeparator();
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The separator appears only if a decimal is forced or digits remain, so 5 with
                // "0.##" prints as 5 with no dangling point.
                if (last < 0 || (decimalPos < digitCount && cur < d.digits.size())) {
                    out += nf.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%': out += nf.percentSymbol; break;
            case ',': break;
            case '\'':
            case '"':
                while (i + 1 < section.size() && section[i + 1] != c) out += section[++i];
                i++;
                break;
            case '\\':
                if (i + 1 < section.size()) out += section[++i];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += c;
                    if (i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) out += section[++i];
                    while (i + 1 < section.size() && section[i + 1] == '0') out += section[++i];
                    break;
                }
                bool plus = false;
                int zeros = 0;
                if (i + 1 < section.size() && section[i + 1] == '0') {
                } else if (i + 2 < section.size() && section[i + 1] == '+' && section[i + 2] == '0') {
                    plus = true;
                    i++;
                } else if (i + 2 < section.size() && section[i + 1] == '-' && section[i + 2] == '0') {
                    i++;
                } else {
                    out += c;
                    break;
                }
                while (i + 1 < section.size() && section[i + 1] == '0') {
                    zeros++;
                    i++;
                }
                // The placeholders before the point show decimalPos digits, so the exponent covers
                // the rest. 1234 with "0.00E+00" keeps "123" at scale 4 and gets exponent 3,
                // printing 1.23E+03.
                int exp = IsZero(d) ? 0 : d.scale - decimalPos;
                AppendExponent(out, exp, c, std::min(zeros, 10), plus, nf);
                // Only the first exponent is filled in; a later 'e' in the section is copied as
                // text.
                scientific = false;
                break;
            }
            default:
                if (StartsWith(section, i, kPerMille)) {
                    out += nf.perMilleSymbol;
                    i += 2;
                } else {
                    out += c;
                }
                break;
        }
    }
    // The sign goes in front of literal prefixes too, so -5 with "$0" becomes "-$5".
    if (negative) out.insert(0, nf.negativeSign);
    return out;
}

void ReportBadFormat(std::string_view format, const char* type) {
    Log::Error("Format: \"" + std::string(format) + "\" is not a valid format for " + type + "; using \"G\"");
}

}  // namespace

// Common path for integers and decimals, and for the percent and exponent forms of floating point.
// It takes d by value because rounding changes it. decimalScale matters only for a decimal zero,
// whose digits cannot show how many places it had.
std::string FormatDigits(Digits d, NumberKind kind, std::string_view format, const Culture& culture,
                         int decimalScale) {
    const NumberFormatInfo& nf = culture.Number();
    StandardSpec fmtSpec = ParseStandard(format);
    if (!fmtSpec.standard) {
        TrimTrailingZeros(d);
        return Custom(d, format, nf);
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(fmtSpec.letter)));
    int p = fmtSpec.precision;
    switch (letter) {
        // Prints the digits as stored, so they must not be trimmed first, or 100 would come out as
        // 1. The padding excludes the sign: -5 with "D3" gives -005. Other number kinds drop to
        // the fallback below.
        case 'D':
            if (kind == NumberKind::Integer) {
                std::string digits = d.digits.empty() ? "0" : d.digits;
                if (p > static_cast<int>(digits.size())) digits.insert(0, p - digits.size(), '0');
                return SignOf(d, nf) + digits;
            }
            break;
        case 'F':
        case 'N': {
            int n = p < 0 ? nf.numberDecimalDigits : p;
            TrimTrailingZeros(d);
            // scale + n counts the digits down to the last wanted decimal: 12.345 with "F2" has
            // scale 2 and keeps 4.
            RoundDigits(d, d.scale + n);
            return SignOf(d, nf) + FixedBody(d, n, letter == 'N', nf);
        }
        case 'P': {
            int n = p < 0 ? nf.percentDecimalDigits : p;
            TrimTrailingZeros(d);
            // Raising the scale by two multiplies by 100. A zero must keep scale 0, otherwise
            // IntPart would print "00".
            if (!IsZero(d)) d.scale += 2;
            RoundDigits(d, d.scale + n);
            std::string body = FixedBody(d, n, true, nf);
            const std::string& pattern =
                d.negative && !IsZero(d) ? nf.percentNegativePattern : nf.percentPositivePattern;
            std::string out;
            // The culture's pattern decides where the number, percent symbol and sign go; other
            // characters are copied. The pattern was picked after rounding, so a negative value
            // that rounds to zero uses the positive one.
            for (char c : pattern) {
                if (c == 'n') out += body;
                else if (c == '%') out += nf.percentSymbol;
                else if (c == '-') out += nf.negativeSign;
                else out += c;
            }
            return out;
        }
        case 'E': {
            int n = p < 0 ? 6 : p;
            TrimTrailingZeros(d);
            // One digit stands before the point, hence n + 1 significant digits. 12345.678 with
            // "E2" keeps "123" at scale 5 and prints 1.23E+004.
            RoundDigits(d, n + 1);
            std::string out = SignOf(d, nf);
            out += d.digits.empty() ? '0' : d.digits[0];
            if (n > 0) {
                out += nf.decimalSeparator;
                for (int k = 1; k <= n; k++) out += static_cast<size_t>(k) < d.digits.size() ? d.digits[k] : '0';
            }
            AppendExponent(out, IsZero(d) ? 0 : d.scale - 1, fmtSpec.letter, 3, true, nf);
            return out;
        }
        case 'G':
        case 'R':
            // "G0" behaves like plain "G", and "R" ignores its precision.
            if (p <= 0 || letter == 'R') {
                if (kind == NumberKind::Decimal) {
                    // Every stored digit, trailing zeros included ("1.50").
                    if (IsZero(d)) {
                        std::string out = "0";
                        // A zero has no digits left to print, so its places come from
                        // decimalScale: a scale of 2 gives 0.00.
                        if (decimalScale > 0) out += nf.decimalSeparator + std::string(decimalScale, '0');
                        return out;
                    }
                    return General(d, 0, true, 'E', nf);
                }
                TrimTrailingZeros(d);
                return General(d, 0, true, 'E', nf);
            }
            TrimTrailingZeros(d);
            // With a precision, the same number serves as digit count and as the limit for fixed
            // form. 1234567 with "G3" becomes "123" at scale 7, and since 7 exceeds 3 it prints as
            // 1.23E+06.
            RoundDigits(d, p);
            return General(d, p, false, fmtSpec.letter == 'g' ? 'e' : 'E', nf);
        default: break;
    }
    // Reached for letters this kind does not support. The problem is logged and the value is still
    // printed in full, so formatting goes on.
    ReportBadFormat(format, kind == NumberKind::Integer ? "an integer" : "a decimal");
    TrimTrailingZeros(d);
    return General(d, 0, true, 'E', nf);
}

// ---- parsing ----

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Matches `sym` at `i`, also accepting the ASCII forms of the minus and plus
// signs and a plain space for a no-break-space group separator.
bool Match(std::string_view s, size_t& i, std::string_view sym) {
    if (StartsWith(s, i, sym)) {
        i += sym.size();
        return true;
    }
    return false;
}

bool MatchSign(std::string_view s, size_t& i, const NumberFormatInfo& nf, bool& negative) {
    // A sign with a bidi mark (as some cultures write it) is tried first.
    if (Match(s, i, nf.negativeSign)) {
        negative = true;
        return true;
    }
    if (Match(s, i, nf.positiveSign)) {
        negative = false;
        return true;
    }
    // Plain ASCII signs are accepted even if the culture writes its signs with other characters.
    if (i < s.size() && s[i] == '-') {
        i++;
        negative = true;
        return true;
    }
    if (i < s.size() && s[i] == '+') {
        i++;
        negative = false;
        return true;
    }
    return false;
}

// When the culture groups with a no-break space, a plain space or either of the two no-break forms
// is taken, since typed text commonly has a plain one.
bool MatchGroup(std::string_view s, size_t& i, const NumberFormatInfo& nf) {
    if (Match(s, i, nf.groupSeparator)) return true;
    bool nbsp = nf.groupSeparator == "\xC2\xA0" || nf.groupSeparator == "\xE2\x80\xAF";
    if (nbsp) {
        if (i < s.size() && s[i] == ' ') {
            i++;
            return true;
        }
        if (Match(s, i, "\xC2\xA0") || Match(s, i, "\xE2\x80\xAF")) return true;
    }
    return false;
}

}  // namespace

// Reads the text in one pass: leading part, digits, exponent, trailing part. The result stands for
// digits times 10^(exponent - fractionDigits), so "1.25" gives "125" with two fraction digits. No
// range check is made here, and out is written only on success.
bool ParseNumber(std::string_view s, NumberStyles st, const NumberFormatInfo& nf, ParsedNumber& out) {
    using NS = NumberStyles;
    ParsedNumber r;
    size_t i = 0;
    bool signSeen = false, parens = false, currencySeen = false;
    // Leading part: white, sign or '(', currency symbol, in any order.
    while (i < s.size()) {
        size_t before = i;
        // White may not follow a sign ("- 5" is not a number) unless a currency symbol came between.
        if (HasFlag(st, NS::AllowLeadingWhite) && IsWhite(s[i]) && (!signSeen || currencySeen)) {
            i++;
        } else if (HasFlag(st, NS::AllowLeadingSign) && !signSeen && MatchSign(s, i, nf, r.negative)) {
            signSeen = true;
        } else if (HasFlag(st, NS::AllowParentheses) && !signSeen && s[i] == '(') {
            i++;
            signSeen = parens = true;
            r.negative = true;
        } else if (HasFlag(st, NS::AllowCurrencySymbol) && !currencySeen && Match(s, i, nf.currencySymbol)) {
            currencySeen = true;
        }
        // No branch consumed anything, so the leading part is over. The trailing loop ends the
        // same way.
        if (i == before) break;
    }
    bool anyDigit = false, point = false;
    // Separators are skipped wherever they follow a digit and come before the point; group sizes
    // are not checked, so "1,2,3" reads as 123.
    while (i < s.size()) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (point) r.fractionDigits++;
            // Leading zeros are dropped but still count as fraction digits: "0.05" gives "5" with
            // two fraction digits. A zero therefore ends up with empty digits.
            if (!(c == '0' && r.digits.empty())) r.digits += c;
            i++;
        } else if (HasFlag(st, NS::AllowDecimalPoint) && !point && Match(s, i, nf.decimalSeparator)) {
            point = true;
        } else if (HasFlag(st, NS::AllowThousands) && !point && anyDigit && MatchGroup(s, i, nf)) {
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    if (HasFlag(st, NS::AllowExponent) && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool negExp = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negExp = s[j++] == '-';
        // Without a digit after it, the 'e' is not consumed and is left for the trailing part to
        // accept or reject.
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            long e = 0;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                // Capping the value prevents overflow, while the loop still consumes the remaining
                // digits. An exponent this large is out of range for the number types parsed below
                // anyway.
                if (e < 1000000) e = e * 10 + (s[j] - '0');
                j++;
            }
            r.exponent = negExp ? -e : e;
            i = j;
        }
    }
    while (i < s.size()) {
        size_t before = i;
        if (HasFlag(st, NS::AllowTrailingWhite) && IsWhite(s[i])) {
            // An opening parenthesis has set signSeen, so "(5-)" is refused: the trailing sign is
            // not consumed and text is left over.
            i++;
        } else if (HasFlag(st, NS::AllowTrailingSign) && !signSeen && MatchSign(s, i, nf, r.negative)) {
            signSeen = true;
        } else if (parens && s[i] == ')') {
            i++;
            parens = false;
        } else if (HasFlag(st, NS::AllowCurrencySymbol) && !currencySeen && Match(s, i, nf.currencySymbol)) {
            currencySeen = true;
        }
        if (i == before) break;
    }
    while (i < s.size() && s[i] == '\0') i++;
    // Leftover text or an unclosed parenthesis fails the whole parse.
    if (i != s.size() || parens) return false;
    out = std::move(r);
    return true;
}

}  // namespace detail

// ---- public formatting ----

namespace {

using detail::Digits;
using detail::NumberKind;

// The scale equals the digit count, as there is no fraction. Trailing zeros are kept because the
// "D" format prints the digits directly. Zero gets empty digits and scale 0.
Digits DigitsOfUnsigned(unsigned long long mag, bool negative) {
    Digits d;
    d.negative = negative;
    if (mag != 0) d.digits = std::to_string(mag);
    d.scale = static_cast<int>(d.digits.size());
    return d;
}

// Hexadecimal is handled here because it needs the bit width, which Digits does not carry. Other
// formats go on to FormatDigits, including an "X" with more than two precision digits.
std::string FormatInteger(unsigned long long mag, bool negative, int bits, std::string_view format,
                          const Culture& culture) {
    if (!format.empty() && (format[0] == 'X' || format[0] == 'x')) {
        bool digitsOnly = true;
        for (size_t i = 1; i < format.size(); i++) digitsOnly &= std::isdigit(static_cast<unsigned char>(format[i])) != 0;
        if (digitsOnly && format.size() <= 3) {
            // Rebuilds the two's complement pattern from the magnitude and cuts it to the type's
            // width, so -1 as a 32-bit value prints FFFFFFFF. The width test also avoids a shift
            // by 64, which is undefined.
            unsigned long long raw = negative ? (~mag + 1) : mag;
            if (bits < 64) raw &= (1ULL << bits) - 1;
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, raw, 16);
            std::string hex(buf, res.ptr);
            if (format[0] == 'X') {
                for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            int p = 0;
            for (size_t i = 1; i < format.size(); i++) p = p * 10 + (format[i] - '0');
            if (p > static_cast<int>(hex.size())) hex.insert(0, p - hex.size(), '0');
            return hex;
        }
    }
    return detail::FormatDigits(DigitsOfUnsigned(mag, negative), NumberKind::Integer, format, culture);
}

// The magnitude is found by unsigned subtraction, since negating the smallest value of T would
// overflow. For a 32-bit minimum it gives 2147483648.
template <class T>
std::string FormatSigned(T v, int bits, std::string_view format, const Culture& culture) {
    bool neg = v < 0;
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return FormatInteger(mag, neg, bits, format, culture);
}

// Digits of a to_chars result ("-1.25e+03", "0.0050", "123").
Digits DigitsOfChars(const char* s, const char* end) {
    // The scale is the count of integer digits plus the exponent, less the leading zeros removed.
    // "-1.25e+03" gives "125" with scale 1 + 3 = 4, and "0.0050" gives "5" with scale 1 - 3 = -2.
    Digits d;
    if (s < end && *s == '-') {
        d.negative = true;
        s++;
    }
    std::string raw;
    int intCount = 0;
    bool point = false;
    int exp = 0;
    for (; s < end; s++) {
        if (*s >= '0' && *s <= '9') {
            raw += *s;
            if (!point) intCount++;
        } else if (*s == '.') {
            point = true;
        } else if (*s == 'e' || *s == 'E') {
            // from_chars does not accept a leading plus, so it is stepped over.
            std::from_chars(s + 1 + (s[1] == '+' ? 1 : 0), end, exp);
            break;
        }
    }
    size_t lead = 0;
    while (lead < raw.size() && raw[lead] == '0') lead++;
    d.digits = raw.substr(lead);
    d.scale = intCount + exp - static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
    return d;
}

// With no precision given, to_chars yields the fewest digits that read back as the same value of
// F. It must therefore be called with the original type, not with a float widened to double.
template <class F>
Digits Shortest(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return DigitsOfChars(buf, res.ptr);
}

// to_chars takes the number of digits after the point, so n significant digits need n - 1. The
// buffer holds the 100 digits that a capped precision can ask for.
template <class F>
Digits Significant(F v, int n) {
    char buf[160];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::max(n, 1) - 1);
    return DigitsOfChars(buf, res.ptr);
}

// The buffer must hold the largest double, with 309 integer digits, plus the point and up to 101
// decimals. The result code is not looked at, so a higher precision cap needs a larger buffer.
template <class F>
Digits Fixed(F v, int decimals) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return DigitsOfChars(buf, res.ptr);
}

// Rounds through to_chars, which works on the exact binary value, instead of rounding a decimal
// text. 2.675 is stored slightly below that figure, so "F2" prints 2.67. NaN and infinities have
// no digits and return early with the culture's symbols, whatever the format.
template <class F>
std::string FormatFloating(F v, bool isFloat, std::string_view format, const Culture& culture) {
    const NumberFormatInfo& nf = culture.Number();
    if (std::isnan(v)) return nf.nanSymbol;
    if (std::isinf(v)) return v > 0 ? nf.positiveInfinitySymbol : nf.negativeInfinitySymbol;
    const int customPrecision = isFloat ? 7 : 15;
    const int shortThreshold = isFloat ? 7 : 15;
    detail::StandardSpec fmtSpec = detail::ParseStandard(format);
    // Custom patterns see only 7 or 15 significant digits, so 0.1 with many decimal places shows
    // zeros and not the tail of its binary form.
    if (!fmtSpec.standard) return detail::Custom(Significant(v, customPrecision), format, nf);
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(fmtSpec.letter)));
    int p = fmtSpec.precision;
    switch (letter) {
        case 'G':
        case 'R':
            if (p <= 0 || letter == 'R') {
                Digits d = Shortest(v);
                // Fixed form is used while the integer part needs no more places than the larger
                // of the digit count and the type's limit. For a double, 1e14 prints in full,
                // while 1e15 has scale 16 and prints as 1E+15.
                int threshold = std::max(static_cast<int>(d.digits.size()), shortThreshold);
                return detail::General(d, threshold, false, fmtSpec.letter == 'g' ? 'e' : 'E', nf);
            } else {
                Digits d = Significant(v, p);
                return detail::General(d, p, false, fmtSpec.letter == 'g' ? 'e' : 'E', nf);
            }
        case 'F':
        case 'N': {
            int n = p < 0 ? nf.numberDecimalDigits : p;
            Digits d = Fixed(v, n);
            return detail::SignOf(d, nf) + detail::FixedBody(d, n, letter == 'N', nf);
        }
        case 'P': {
            int n = p < 0 ? nf.percentDecimalDigits : p;
            // Two more decimals are needed because FormatDigits then shifts the point by two.
            // 0.12345 with "P1" is fixed to 0.123 and shown as 12.3.
            Digits d = Fixed(v, std::min(n + 2, 101));  // scaled by 100 below
            // Appended, not prefixed: g++ 12 misreads an insert at the front as an overlap.
            std::string format = "P";
            format += std::to_string(n);
            return detail::FormatDigits(d, NumberKind::Double, format, culture);
        }
        case 'E': {
            int n = p < 0 ? 6 : p;
            // The digits are already rounded to n + 1 places, so FormatDigits has nothing more to
            // cut. Passing the original letter keeps the case of the exponent mark.
            return detail::FormatDigits(Significant(v, n + 1), NumberKind::Double,
                                        std::string(1, fmtSpec.letter) + std::to_string(n), culture);
        }
        default: break;
    }
    detail::ReportBadFormat(format, isFloat ? "a float" : "a double");
    Digits d = Shortest(v);
    return detail::General(d, std::max(static_cast<int>(d.digits.size()), shortThreshold), false, 'E', nf);
}

}  // namespace

std::string ToString(int v, std::string_view f, const Culture& c) { return FormatSigned(v, 32, f, c); }
std::string ToString(long v, std::string_view f, const Culture& c) {
    // The width of long differs between platforms, and it decides how many digits a negative value
    // has in hexadecimal.
    return FormatSigned(v, static_cast<int>(sizeof(long) * 8), f, c);
}
std::string ToString(long long v, std::string_view f, const Culture& c) { return FormatSigned(v, 64, f, c); }
std::string ToString(unsigned v, std::string_view f, const Culture& c) { return FormatInteger(v, false, 32, f, c); }
std::string ToString(unsigned long v, std::string_view f, const Culture& c) {
    return FormatInteger(v, false, static_cast<int>(sizeof(long) * 8), f, c);
}
std::string ToString(unsigned long long v, std::string_view f, const Culture& c) {
    return FormatInteger(v, false, 64, f, c);
}
std::string ToString(float v, std::string_view f, const Culture& c) { return FormatFloating(v, true, f, c); }
std::string ToString(double v, std::string_view f, const Culture& c) { return FormatFloating(v, false, f, c); }
std::string ToString(bool v) { return v ? "True" : "False"; }

// ---- public parsing ----

namespace {

// Accepts bare hexadecimal digits with optional white space as the styles allow; a sign or an "0x"
// prefix fails. The result is a raw bit pattern of the given width.
bool ParseHex(std::string_view s, NumberStyles st, unsigned long long& out, int bits) {
    size_t i = 0, end = s.size();
    if (HasFlag(st, NumberStyles::AllowLeadingWhite)) {
        while (i < end && detail::IsWhite(s[i])) i++;
    }
    if (HasFlag(st, NumberStyles::AllowTrailingWhite)) {
        while (end > i && detail::IsWhite(s[end - 1])) end--;
    }
    if (i == end) return false;
    unsigned long long v = 0;
    for (; i < end; i++) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        // If the top four bits are in use, another digit would push them out. Leading zeros pass,
        // since v is still zero.
        if (v >> (bits - 4)) return false;
        v = (v << 4) | static_cast<unsigned long long>(d);
    }
    out = v;
    return true;
}

// Whole-number value of a parsed text; false on overflow or a non-zero fraction.
bool ToWhole(const detail::ParsedNumber& p, unsigned long long limitPositive, unsigned long long limitNegative,
             unsigned long long& mag) {
    // The value is digits times 10^e. "12.00" arrives as "1200" with e = -2; the two dropped
    // digits are zeros, so it is the whole number 12, whereas "1.5" is refused.
    std::string digits = p.digits;
    long e = p.exponent - p.fractionDigits;
    if (digits.empty()) {
        mag = 0;
        return true;
    }
    if (e < 0) {
        long drop = -e;
        if (drop >= static_cast<long>(digits.size())) {
            for (char c : digits) {
                if (c != '0') return false;
            }
            mag = 0;
            return true;
        }
        for (size_t k = digits.size() - drop; k < digits.size(); k++) {
            if (digits[k] != '0') return false;
        }
        digits.resize(digits.size() - drop);
    } else if (e > 0) {
        // A non-zero digit followed by more than 20 zeros cannot fit in 64 bits. Testing first
        // also stops a huge exponent from building a huge string.
        if (e > 20) return false;
        digits.append(e, '0');
    }
    if (digits.size() > 20) return false;
    unsigned long long v = 0;
    for (char c : digits) {
        unsigned d = static_cast<unsigned>(c - '0');
        // Tests before multiplying, because an unsigned overflow would wrap unnoticed.
        if (v > (ULLONG_MAX - d) / 10) return false;
        v = v * 10 + d;
    }
    if (v > (p.negative ? limitNegative : limitPositive)) return false;
    mag = v;
    return true;
}

// With the hexadecimal style, the text gives the bit pattern, so "FFFFFFFF" read as a 32-bit int
// is -1. Otherwise it is a decimal number that must be whole and in range. out is left alone on
// failure.
template <class T>
bool ParseSigned(std::string_view text, T& out, NumberStyles st, const Culture& c) {
    using U = std::make_unsigned_t<T>;
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    if (HasFlag(st, NumberStyles::AllowHexSpecifier)) {
        unsigned long long raw;
        if (!ParseHex(text, st, raw, bits)) return false;
        out = static_cast<T>(static_cast<U>(raw));
        return true;
    }
    detail::ParsedNumber p;
    if (!detail::ParseNumber(text, st, c.Number(), p)) return false;
    unsigned long long mag;
    const auto maxPos = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    // The negative side reaches one further than the positive: -2147483648 fits an int, but
    // 2147483648 does not.
    if (!ToWhole(p, maxPos, maxPos + 1, mag)) return false;
    out = p.negative ? static_cast<T>(0ULL - mag) : static_cast<T>(mag);
    return true;
}

bool MatchSymbol(std::string_view text, std::string_view sym) {
    return !sym.empty() && EqualsIgnoreCase(text, sym);
}

std::string_view TrimWhite(std::string_view s, NumberStyles st) {
    if (HasFlag(st, NumberStyles::AllowLeadingWhite)) {
        while (!s.empty() && detail::IsWhite(s.front())) s.remove_prefix(1);
    }
    // Trailing null characters are removed too, matching what ParseNumber accepts at the end of a
    // number.
    if (HasFlag(st, NumberStyles::AllowTrailingWhite)) {
        while (!s.empty() && (detail::IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    }
    return s;
}

// Tries an ordinary number first and looks for named values only when that fails. Numbers out of
// range still succeed, as infinity or zero, so false means the text itself was not understood.
template <class F>
bool ParseFloating(std::string_view text, F& out, NumberStyles st, const Culture& c) {
    const NumberFormatInfo& nf = c.Number();
    detail::ParsedNumber p;
    if (!detail::ParseNumber(text, st, nf, p)) {
        // Named values: NaN and the infinities, in this culture or the invariant spelling.
        std::string_view t = TrimWhite(text, st);
        const NumberFormatInfo& inv = Culture::Invariant().Number();
        if (MatchSymbol(t, nf.nanSymbol) || MatchSymbol(t, inv.nanSymbol)) {
            out = std::numeric_limits<F>::quiet_NaN();
            return true;
        }
        for (const auto* info : {&nf, &inv}) {
            for (std::string_view prefix : {std::string_view(), std::string_view("+")}) {
                if (t.size() > prefix.size() && t.substr(0, prefix.size()) == prefix &&
                    MatchSymbol(t.substr(prefix.size()), info->positiveInfinitySymbol)) {
                    out = std::numeric_limits<F>::infinity();
                    return true;
                }
            }
            // Accepts the culture's own symbol for negative infinity, or an ASCII minus in front
            // of the positive one.
            if (MatchSymbol(t, info->negativeInfinitySymbol) ||
                (t.size() > 1 && t[0] == '-' && MatchSymbol(t.substr(1), info->positiveInfinitySymbol))) {
                out = -std::numeric_limits<F>::infinity();
                return true;
            }
        }
        return false;
    }
    // Zero has no digits to hand to from_chars, and building it here keeps the sign of "-0".
    if (p.digits.empty()) {
        out = p.negative ? -F(0) : F(0);
        return true;
    }
    long e = p.exponent - p.fractionDigits;
    // The number is rewritten without culture symbols, "1.25" becoming "125e-2", so from_chars
    // does a single correct rounding.
    std::string s = p.digits + "e" + std::to_string(e);
    F v{};
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero.
        long magnitude = e + static_cast<long>(p.digits.size());
        // The sum places the first digit relative to the point: "1e400" gives 401 and becomes
        // infinity, "1e-400" gives -399 and becomes zero. The sign is applied afterwards.
        v = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (res.ec != std::errc()) {
        return false;
    }
    out = p.negative ? -v : v;
    return true;
}

}  // namespace

bool TryParse(std::string_view t, int& out, NumberStyles st, const Culture& c) { return ParseSigned(t, out, st, c); }
bool TryParse(std::string_view t, long& out, NumberStyles st, const Culture& c) { return ParseSigned(t, out, st, c); }
bool TryParse(std::string_view t, long long& out, NumberStyles st, const Culture& c) {
    return ParseSigned(t, out, st, c);
}
bool TryParse(std::string_view t, float& out, NumberStyles st, const Culture& c) {
    return ParseFloating(t, out, st, c);
}
bool TryParse(std::string_view t, double& out, NumberStyles st, const Culture& c) {
    return ParseFloating(t, out, st, c);
}

namespace {
// T picks the TryParse overload. An integer out of range throws the same FormatError as bad text,
// whereas a floating-point value that is too large comes back as infinity.
template <class T>
T ParseOrThrow(std::string_view text, NumberStyles st, const Culture& c, const char* what) {
    T v{};
    if (!TryParse(text, v, st, c)) throw FormatError("\"" + std::string(text) + "\" is not a valid " + what);
    return v;
}
}  // namespace

int ParseInt(std::string_view t, NumberStyles st, const Culture& c) { return ParseOrThrow<int>(t, st, c, "integer"); }
long long ParseLong(std::string_view t, NumberStyles st, const Culture& c) {
    return ParseOrThrow<long long>(t, st, c, "integer");
}
float ParseFloat(std::string_view t, NumberStyles st, const Culture& c) {
    return ParseOrThrow<float>(t, st, c, "number");
}
double ParseDouble(std::string_view t, NumberStyles st, const Culture& c) {
    return ParseOrThrow<double>(t, st, c, "number");
}

}  // namespace engine
