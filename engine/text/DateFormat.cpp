// Text forms of DateTime and TimeSpan: formatting, lenient and exact parsing.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/text/Unicode.h"

namespace engine {

namespace {

// ExpandStandard hands these patterns to both FormatCustomDate and ExactParse, so one string
// defines how a form is written and how it is read. Separators are quoted because a bare ':' or
// '/' is replaced by the culture's own separator; the quotes keep the text fixed. The quoted Z and
// GMT are likewise literal text, not zone specifiers.
constexpr std::string_view kRoundTrip = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kSortable = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::string_view kUniversalSortable = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
constexpr std::string_view kRfc1123 = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

// Pads the magnitude, not the whole string, so the sign stays in front and takes no room from the
// width: -5 at width 2 gives "-05". A number wider than the width is written in full, never cut.
void Pad(std::string& out, long long v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (v < 0) out += '-';
    if (static_cast<int>(s.size()) < width) out.append(width - s.size(), '0');
    out += s;
}

// Length of the run of equal characters starting at i, at least 1. The caller must pass i <
// f.size(). Format loops use it to treat "yyyy" as one specifier and to step over the whole run.
int Repeat(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) n++;
    return static_cast<int>(n);
}

// Expands a one-letter standard format; `culture` may switch to invariant and
// `value` to UTC (for "R" and "U").
std::string ExpandStandard(char c, const Culture*& culture, DateTime* value) {
    // Bound before any case reassigns culture, so the patterns below still come from the caller's
    // culture. Callers must read names and separators through the culture pointer after this call,
    // because it may then point to the invariant culture.
    const DateTimeFormatInfo& dt = culture->DateTime();
    switch (c) {
        case 'd': return dt.shortDatePattern;
        case 'D': return dt.longDatePattern;
        case 'f': return dt.longDatePattern + " " + dt.shortTimePattern;
        case 'F': return dt.longDatePattern + " " + dt.longTimePattern;
        case 'g': return dt.shortDatePattern + " " + dt.shortTimePattern;
        case 'G': return dt.shortDatePattern + " " + dt.longTimePattern;
        case 'm': case 'M': return dt.monthDayPattern;
        case 'y': case 'Y': return dt.yearMonthPattern;
        case 't': return dt.shortTimePattern;
        case 'T': return dt.longTimePattern;
        case 'o': case 'O': culture = &Culture::Invariant(); return std::string(kRoundTrip);
        case 's': culture = &Culture::Invariant(); return std::string(kSortable);
        case 'u': culture = &Culture::Invariant(); return std::string(kUniversalSortable);
        case 'r': case 'R':
            culture = &Culture::Invariant();
            // Only a Local value is shifted to UTC here; other kinds keep their clock reading.
            // value is null when the pattern is wanted for parsing, where there is nothing to
            // convert yet.
            if (value && value->Kind() == DateTimeKind::Local) *value = value->ToUniversalTime();
            return std::string(kRfc1123);
        case 'U': {
            std::string p = dt.longDatePattern + " " + dt.longTimePattern;
            // Unlike "R", this converts whatever the kind is and keeps the caller's culture for
            // names and separators.
            if (value) *value = DateTime::SpecifyKind(value->ToUniversalTime(), DateTimeKind::Utc);
            return p;
        }
        // An empty result means "not a standard letter". ToString then treats the letter as a
        // custom format, while ExactParse rejects it.
        default: return "";
    }
}

// count follows the length of a 'z' run: 1 gives bare hours, 2 gives two-digit hours, 3 or more
// adds minutes. An offset of -330 minutes becomes "-5", "-05" or "-05:30".
void AppendOffset(std::string& out, TimeSpan off, int count) {
    int64_t minutes = off.Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    // The sign is written first and then removed, so that division and remainder work on a
    // positive number and the minutes cannot come out with a sign of their own.
    if (minutes < 0) minutes = -minutes;
    int64_t h = minutes / 60, m = minutes % 60;
    if (count == 1) {
        out += std::to_string(h);
    } else {
        Pad(out, h, 2);
        if (count >= 3) {
            out += ':';
            Pad(out, m, 2);
        }
    }
}

// A value of unspecified kind is treated like a local one: anything but Utc asks the local time
// zone for its offset at that clock time.
TimeSpan OffsetOf(DateTime d) {
    if (d.Kind() == DateTimeKind::Utc) return TimeSpan::Zero;
    return LocalTimeZone::OffsetAtLocal(d);
}

// Appends a quoted literal starting at f[i] (the quote) and returns the index of
// the closing quote.
size_t AppendQuoted(std::string& out, std::string_view f, size_t i) {
    char q = f[i];
    size_t j = i + 1;
    while (j < f.size() && f[j] != q) {
        // A backslash inside the quotes takes the next character as it is, so the quote character
        // itself can appear in the literal. Without this skip an escaped quote would end the
        // literal early.
        if (f[j] == '\\' && j + 1 < f.size()) j++;
        out += f[j++];
    }
    // For an unterminated quote this is f.size(), which ends the caller's loop: the rest of the
    // format counts as literal.
    return j;
}

// Walks the pattern one specifier at a time. A case that handles a run sets n to its full length,
// and the step at the bottom of the loop skips the rest of it; cases that leave n at 1 consume a
// single character. Names come from the culture passed in, which must be the one ExpandStandard
// settled on.
std::string FormatCustomDate(DateTime d, std::string_view f, const Culture& culture) {
    const DateTimeFormatInfo& dt = culture.DateTime();
    std::string out;
    const int year = d.Year(), month = d.Month(), day = d.Day();
    for (size_t i = 0; i < f.size(); i++) {
        char c = f[i];
        int n = 1;
        switch (c) {
            case 'd':
                n = Repeat(f, i);
                if (n <= 2) Pad(out, day, n);
                else if (n == 3) out += dt.abbreviatedDayNames[static_cast<int>(d.DayOfWeek())];
                else out += dt.dayNames[static_cast<int>(d.DayOfWeek())];
                break;
            case 'M':
                n = Repeat(f, i);
                if (n <= 2) Pad(out, month, n);
                else if (n == 3) out += dt.abbreviatedMonthNames[month - 1];
                else out += dt.monthNames[month - 1];
                break;
            case 'y':
                n = Repeat(f, i);
                // One or two letters give the year within its century: 2005 is "5" for "y" and
                // "05" for "yy". Longer runs give the full year, padded to the run length.
                if (n <= 2) Pad(out, year % 100, n);
                else Pad(out, year, n);
                break;
            case 'h': {
                n = Repeat(f, i);
                int h = d.Hour() % 12;
                // On the 12-hour clock both midnight and noon leave remainder 0 and are shown as
                // 12, while 13 becomes 1.
                Pad(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                n = Repeat(f, i);
                Pad(out, d.Hour(), n >= 2 ? 2 : 1);
                break;
            case 'm':
                n = Repeat(f, i);
                Pad(out, d.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                n = Repeat(f, i);
                Pad(out, d.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                n = Repeat(f, i);
                // A second has seven digits of ticks, so longer runs add no precision. n is now
                // possibly shorter than the run, which is why this case advances i by itself and
                // uses continue to bypass the common step.
                if (n > 7) n = 7;
                int64_t frac = d.Ticks() % TimeSpan::TicksPerSecond;
                // Drops digits from the right, so the fraction is cut and not rounded: 1234567
                // ticks with "fff" is divided four times and gives 123.
                for (int k = 7; k > n; k--) frac /= 10;
                std::string digits;
                Pad(digits, frac, n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // With 'F' a fraction of zero vanishes altogether, so the decimal point
                    // written just before it goes too: "ss.FFF" on a whole second gives "07", not
                    // "07.".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                i += Repeat(f, i) - 1;
                continue;
            }
            case 't': {
                n = Repeat(f, i);
                const std::string& des = d.Hour() < 12 ? dt.amDesignator : dt.pmDesignator;
                if (n == 1) {
                    size_t p = 0;
                    // Takes the first code point, not the first byte, so a designator in a
                    // non-Latin script is not cut in the middle of a UTF-8 sequence.
                    if (!des.empty()) AppendUtf8(out, NextCodePoint(des, p));
                } else {
                    out += des;
                }
                break;
            }
            case 'K':
                // Utc writes "Z", Local writes its offset with minutes, and an unspecified kind
                // writes nothing, so the text shows which of the three it was.
                if (d.Kind() == DateTimeKind::Utc) out += 'Z';
                else if (d.Kind() == DateTimeKind::Local) AppendOffset(out, OffsetOf(d), 3);
                break;
            case 'z':
                n = Repeat(f, i);
                // The width is capped for AppendOffset, but n keeps the real run length so that
                // the loop skips every 'z'.
                AppendOffset(out, OffsetOf(d), n > 3 ? 3 : n);
                break;
            case 'g':
                n = Repeat(f, i);
                out += "A.D.";
                break;
            case ':': out += dt.timeSeparator; break;
            case '/': out += dt.dateSeparator; break;
            case '\'':
            case '"': i = AppendQuoted(out, f, i); break;
            case '%':
                // "%d" is the custom day, not the standard short-date format.
                if (i + 1 < f.size() && f[i + 1] != '%') {
                    // The nested call sees exactly one character, and that character is not '%',
                    // so it cannot recurse any further. The i++ below steps over the character it
                    // has already formatted.
                    std::string one = FormatCustomDate(d, f.substr(i + 1, 1), culture);
                    out += one;
                    i++;
                }
                break;
            case '\\':
                // The escaped character is copied without being looked at as a specifier. A
                // backslash at the very end of the format writes nothing.
                if (i + 1 < f.size()) out += f[++i];
                break;
            // Other bytes are copied one by one, which passes multi-byte UTF-8 text through
            // unchanged.
            default: out += c; break;
        }
        i += n - 1;
    }
    return out;
}

}  // namespace

std::string DateTime::ToString() const { return ToString({}, Culture::Current()); }

// An empty format means "G", one character is tried as a standard format, and anything longer is
// custom. The value and the culture pointer are local copies because ExpandStandard may convert
// the one and redirect the other; the caller's objects stay as they are.
std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    const Culture* c = &culture;
    DateTime value = *this;
    std::string pattern;
    if (format.empty()) {
        pattern = ExpandStandard('G', c, &value);
    } else if (format.size() == 1) {
        pattern = ExpandStandard(format[0], c, &value);
        // A letter without a standard meaning, such as "H", falls back to being a one-character
        // custom format.
        if (pattern.empty()) pattern = std::string(format);
    } else {
        pattern = std::string(format);
    }
    return FormatCustomDate(value, pattern, *c);
}

// ---- TimeSpan text ----

namespace {

// Writes one of three layouts. For 1 day, 2 hours, 3 minutes and 4.5 seconds, with '.' as the
// decimal separator, 'c' gives "1.02:03:04.5000000", 'g' gives "1:2:03:04.5" and 'G' gives
// "1:02:03:04.5000000". Only 'G' shows days and fraction even when they are zero, and 'c' ignores
// the culture.
std::string FormatSpanStandard(TimeSpan span, char kind, const Culture& culture) {
    std::string out;
    int64_t t = span.Ticks();
    bool neg = t < 0;
    // Work on magnitudes; the most negative span is one tick short of representable.
    unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
    unsigned long long days = u / TimeSpan::TicksPerDay;
    // Everything below is taken from the part within one day, so hours stay in 0 to 23 and fit the
    // two-digit fields.
    unsigned long long rem = u % TimeSpan::TicksPerDay;
    long long h = static_cast<long long>(rem / TimeSpan::TicksPerHour);
    long long m = static_cast<long long>(rem / TimeSpan::TicksPerMinute % 60);
    long long s = static_cast<long long>(rem / TimeSpan::TicksPerSecond % 60);
    long long frac = static_cast<long long>(rem % TimeSpan::TicksPerSecond);
    if (neg) out += '-';
    if (kind == 'c') {
        if (days) out += std::to_string(days) + ".";
        Pad(out, h, 2);
        out += ':';
        Pad(out, m, 2);
        out += ':';
        Pad(out, s, 2);
        if (frac) {
            out += '.';
            Pad(out, frac, 7);
        }
    } else if (kind == 'g') {
        if (days) out += std::to_string(days) + ":";
        out += std::to_string(h);
        out += ':';
        Pad(out, m, 2);
        out += ':';
        Pad(out, s, 2);
        if (frac) {
            std::string f;
            // Padding to seven digits must come before the zeros are trimmed: 500000 ticks is
            // "0500000" and then "05". Trimming the bare number would give "5", ten times too
            // much.
            Pad(f, frac, 7);
            while (!f.empty() && f.back() == '0') f.pop_back();
            out += culture.Number().decimalSeparator + f;
        }
    } else {  // 'G'
        out += std::to_string(days) + ":";
        Pad(out, h, 2);
        out += ':';
        Pad(out, m, 2);
        out += ':';
        Pad(out, s, 2);
        out += culture.Number().decimalSeparator;
        Pad(out, frac, 7);
    }
    return out;
}

// Formats the magnitude only: the sign of the span does not reach the output. Here n is measured
// for every character up front, so cases that do not consume a run must set it back to 1.
std::string FormatSpanCustom(TimeSpan span, std::string_view f) {
    int64_t t = span.Ticks();
    unsigned long long u = t < 0 ? 0ULL - static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
    long long days = static_cast<long long>(u / TimeSpan::TicksPerDay);
    unsigned long long rem = u % TimeSpan::TicksPerDay;
    long long h = static_cast<long long>(rem / TimeSpan::TicksPerHour);
    long long m = static_cast<long long>(rem / TimeSpan::TicksPerMinute % 60);
    long long s = static_cast<long long>(rem / TimeSpan::TicksPerSecond % 60);
    long long frac = static_cast<long long>(rem % TimeSpan::TicksPerSecond);
    std::string out;
    for (size_t i = 0; i < f.size(); i++) {
        char c = f[i];
        int n = Repeat(f, i);
        switch (c) {
            // The width is capped at eight digits, but n is left alone so that the loop still
            // skips the whole run.
            case 'd': Pad(out, days, n > 8 ? 8 : n); break;
            case 'h': Pad(out, h, n >= 2 ? 2 : 1); break;
            case 'm': Pad(out, m, n >= 2 ? 2 : 1); break;
            case 's': Pad(out, s, n >= 2 ? 2 : 1); break;
            case 'f':
            case 'F': {
                int k = n > 7 ? 7 : n;
                long long v = frac;
                for (int j = 7; j > k; j--) v /= 10;
                std::string digits;
                Pad(digits, v, k);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                }
                out += digits;
                break;
            }
            case '\'':
            case '"':
                i = AppendQuoted(out, f, i);
                // i already stands on the closing quote. n was measured at the opening quote and
                // would be 2 for an empty literal, which would skip a character too many.
                n = 1;
                break;
            case '\\':
                if (i + 1 < f.size()) out += f[++i];
                n = 1;
                break;
            // The percent sign is simply dropped; the next pass reads the following character as
            // an ordinary specifier.
            case '%': n = 1; break;
            default:
                out += c;
                n = 1;
                break;
        }
        i += n - 1;
    }
    return out;
}

}  // namespace

std::string TimeSpan::ToString() const { return FormatSpanStandard(*this, 'c', Culture::Invariant()); }

std::string TimeSpan::ToString(std::string_view format, const Culture& culture) const {
    // Only these exact strings select a standard layout. Any other format, even a single letter
    // such as "d", goes to the custom formatter.
    if (format.empty() || format == "c" || format == "t" || format == "T") return FormatSpanStandard(*this, 'c', culture);
    if (format == "g") return FormatSpanStandard(*this, 'g', culture);
    if (format == "G") return FormatSpanStandard(*this, 'G', culture);
    return FormatSpanCustom(*this, format);
}

// Accepts "d", "h:mm" and "d.hh:mm", the latter two optionally followed by ":ss" and then by a
// fraction, with an optional sign in front and white space around. out is written only on success.
bool TimeSpan::TryParse(std::string_view s, TimeSpan& out) {
    size_t i = 0, end = s.size();
    while (i < end && std::isspace(static_cast<unsigned char>(s[i]))) i++;
    while (end > i && std::isspace(static_cast<unsigned char>(s[end - 1]))) end--;
    bool neg = false;
    if (i < end && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    // Reads at most maxDigits digits and leaves the rest unread. Surplus digits then fail the next
    // separator test or the final end check, so a field that is too long is rejected and not cut
    // short.
    auto number = [&](long long& v, int maxDigits, int& count) {
        v = 0;
        count = 0;
        while (i < end && std::isdigit(static_cast<unsigned char>(s[i])) && count < maxDigits) {
            v = v * 10 + (s[i++] - '0');
            count++;
        }
        return count > 0;
    };
    long long a, b, c = 0, days = 0, frac = 0;
    int cnt;
    if (!number(a, 8, cnt)) return false;
    // A number standing alone counts days, so "7" is seven days and not seven hours.
    if (i == end) {
        days = a;
        out = TimeSpan(static_cast<int64_t>(neg ? -days : days) * TicksPerDay);
        return true;
    }
    long long hours = a;
    // The first number turns out to be days only when a '.' follows it; otherwise it is hours.
    // "1.05:30" is one day, five hours and thirty minutes.
    if (s[i] == '.') {
        i++;
        days = a;
        if (!number(hours, 2, cnt)) return false;
    }
    if (i >= end || s[i] != ':') return false;
    i++;
    if (!number(b, 2, cnt) || cnt != 2) return false;
    if (i < end && s[i] == ':') {
        i++;
        if (!number(c, 2, cnt) || cnt != 2) return false;
        if (i < end && s[i] == '.') {
            i++;
            if (!number(frac, 7, cnt)) return false;
            // Scales the written digits to ticks by adding the missing places: ".5" has one digit,
            // is multiplied by ten six times and becomes 5000000.
            for (int k = cnt; k < 7; k++) frac *= 10;
        }
    }
    // The i != end test rejects trailing text. Hours are limited to 23 even without a day part, so
    // "24:00" fails and must be written as "1.00:00".
    if (i != end || hours > 23 || b > 59 || c > 59) return false;
    int64_t ticks = days * TicksPerDay + hours * TicksPerHour + b * TicksPerMinute + c * TicksPerSecond + frac;
    out = TimeSpan(neg ? -ticks : ticks);
    return true;
}

// ---- DateTime parsing ----

namespace {

// Fields read from a date text before they become a DateTime.
struct Fields {
    // -1 means the field was not in the text. Build and the parsers rely on that to tell an absent
    // hour or date part from a written 0, so the defaults must stay negative.
    int year = -1, month = -1, day = -1;
    // Number of digits the year was written with. One or two make Build choose a century; 0 means
    // that no year was read.
    int yearDigits = 0;
    int hour = -1, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks
    int ampm = -1;         // 0 AM, 1 PM
    bool hasZone = false;
    TimeSpan offset;
};

// Pivots at 50: 49 becomes 2049 and 50 becomes 1950.
int TwoDigitYear(int y) { return y < 50 ? 2000 + y : 1900 + y; }

bool IsSpaceLike(char32_t c) {
    // Besides ordinary white space this covers no-break spaces (A0, 202F) and invisible direction
    // marks (200E, 200F, 061C), which can occur inside localized dates and would otherwise become
    // separators of their own.
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0xA0 || c == 0x202F || c == 0x200E || c == 0x200F ||
           c == 0x061C;
}

// Last stage of both parsers: fills in missing fields, checks ranges and applies the zone styles.
// f is passed by value so it can be completed in place. out is set only once nothing can return
// false any more.
bool Build(Fields f, DateTimeStyles styles, DateTime& out) {
    // Text with a time only gets today's date, or 0001-01-01 with NoCurrentDateDefault. With
    // neither date nor time there is nothing to build.
    if (f.year < 0 && f.month < 0 && f.day < 0) {
        if (f.hour < 0) return false;
        if (HasFlag(styles, DateTimeStyles::NoCurrentDateDefault)) {
            f.year = 1;
            f.month = 1;
            f.day = 1;
        } else {
            DateTime today = DateTime::Now();
            f.year = today.Year();
            f.month = today.Month();
            f.day = today.Day();
        }
    } else if (f.year < 0) {
        f.year = DateTime::Now().Year();
    }
    // A missing year can be filled from the clock, but a missing month or day is an error here.
    // ExactParse therefore sets its own defaults for them before calling.
    if (f.month < 0 || f.day < 0) return false;
    if (f.yearDigits > 0 && f.yearDigits <= 2) f.year = TwoDigitYear(f.year);
    if (f.hour < 0) f.hour = 0;
    if (f.ampm >= 0) {
        if (f.hour < 1 || f.hour > 12) {
            // With a designator the hour must be 1 to 12; the one exception is hour 0 with AM. "13
            // PM" and "0 PM" both fail.
            if (!(f.hour == 0 && f.ampm == 0)) return false;
        }
        // 12 is the special hour: 12 PM stays 12 and 12 AM becomes 0, while 1 to 11 PM gain 12.
        if (f.ampm == 1 && f.hour < 12) f.hour += 12;
        if (f.ampm == 0 && f.hour == 12) f.hour = 0;
    }
    if (!DateTime::IsValid(f.year, f.month, f.day, f.hour, f.minute, f.second)) return false;
    DateTime v(f.year, f.month, f.day, f.hour, f.minute, f.second);
    // The constructor takes whole seconds, so the fraction is added afterwards. It is less than
    // one second and cannot carry into the fields just checked.
    v = v.AddTicks(f.fraction);
    const bool adjust = HasFlag(styles, DateTimeStyles::AdjustToUniversal);
    if (f.hasZone) {
        // The written clock time minus its offset is UTC: 12:00 at +02:00 gives 10:00. The result
        // is then kept as UTC or turned into local time, depending on the styles.
        DateTime utc = DateTime(v.Ticks() - f.offset.Ticks(), DateTimeKind::Utc);
        if (adjust) out = utc;
        else if (HasFlag(styles, DateTimeStyles::RoundtripKind) && f.offset == TimeSpan::Zero) out = utc;
        else out = utc.ToLocalTime();
    } else if (HasFlag(styles, DateTimeStyles::AssumeUniversal)) {
        DateTime utc = DateTime::SpecifyKind(v, DateTimeKind::Utc);
        out = adjust ? utc : utc.ToLocalTime();
    } else if (HasFlag(styles, DateTimeStyles::AssumeLocal)) {
        DateTime local = DateTime::SpecifyKind(v, DateTimeKind::Local);
        out = adjust ? local.ToUniversalTime() : local;
    } else if (adjust) {
        // With no zone and no assumption, the clock time is taken as local before it is converted
        // to UTC.
        out = DateTime::SpecifyKind(DateTime::SpecifyKind(v, DateTimeKind::Local).ToUniversalTime(), DateTimeKind::Utc);
    } else {
        out = v;
    }
    return true;
}

// Matches one of `names` (case-insensitive) at the start of `s`; longest wins.
int MatchName(std::string_view s, const std::vector<std::string>& names, size_t& len) {
    int best = -1;
    size_t bestLen = 0;
    for (size_t k = 0; k < names.size(); k++) {
        const std::string& n = names[k];
        // Only a strictly longer name replaces the current best, so among equally long matches the
        // lowest index wins. Empty entries are skipped, as they would match any text.
        if (n.empty() || n.size() > s.size() || n.size() <= bestLen) continue;
        if (EqualsIgnoreCase(s.substr(0, n.size()), n)) {
            best = static_cast<int>(k);
            bestLen = n.size();
        }
    }
    // Length in bytes of the match, 0 if there was none. Callers compare it with the word length
    // or advance their cursor by it.
    len = bestLen;
    return best;
}

struct Token {
    enum Kind { Number, Word, Sep } kind;
    std::string text;
    long long value = 0;
    int digits = 0;
};

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (std::isdigit(b)) {
            Token t{Token::Number, {}, 0, 0};
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                // value stops growing after 18 digits so that it cannot overflow, while text and
                // digits go on recording the full run. Length checks must therefore use digits,
                // not value.
                if (t.digits < 18) t.value = t.value * 10 + (s[i] - '0');
                t.text += s[i];
                t.digits++;
                i++;
            }
            out.push_back(t);
            continue;
        }
        size_t start = i;
        char32_t c = NextCodePoint(s, i);
        if (IsLetter(c)) {
            size_t j = i;
            while (j < s.size()) {
                size_t k = j;
                char32_t d = NextCodePoint(s, k);
                // Combining marks belong to the word, so a name whose accents are separate code
                // points stays one token. A mark cannot start a word.
                if (!IsLetter(d) && !IsNonSpacingMark(d)) break;
                j = k;
            }
            out.push_back({Token::Word, std::string(s.substr(start, j - start)), 0, 0});
            i = j;
        } else if (IsSpaceLike(c)) {
            // Runs of space-like characters collapse into one " " token, so the parser can look at
            // fixed positions after a number without counting spaces.
            if (out.empty() || out.back().kind != Token::Sep || out.back().text != " ")
                out.push_back({Token::Sep, " ", 0, 0});
        } else {
            out.push_back({Token::Sep, std::string(s.substr(start, i - start)), 0, 0});
        }
    }
    return out;
}

// Works in two passes. The first walks the tokens, takes out time, offset, designators and names,
// and collects the remaining numbers; the second assigns those numbers to day, month and year by
// the culture's order. The second must wait, since a month name changes what the numbers mean and
// may come after them.
bool LenientParse(std::string_view text, const Culture& culture, DateTimeStyles styles, DateTime& out) {
    const DateTimeFormatInfo& dt = culture.DateTime();
    const DateTimeFormatInfo& inv = Culture::Invariant().DateTime();
    std::vector<Token> toks = Tokenize(text);
    Fields f;
    // Points into toks, which must not be modified from here on.
    std::vector<const Token*> nums;
    bool timeDone = false;
    size_t n = toks.size();
    auto sepAt = [&](size_t k, std::string_view s) {
        return k < n && toks[k].kind == Token::Sep && toks[k].text == s;
    };
    auto numAt = [&](size_t k) { return k < n && toks[k].kind == Token::Number; };
    const std::string& timeSep = dt.timeSeparator;
    // The culture's time separator is ignored when it equals the date separator; otherwise, with
    // '.' used for both, "12.05.2024" would be read as a time.
    auto isTimeSep = [&](size_t k) { return sepAt(k, ":") || (timeSep != dt.dateSeparator && sepAt(k, timeSep)); };
    for (size_t k = 0; k < n; k++) {
        const Token& t = toks[k];
        if (t.kind == Token::Number) {
            if (!timeDone && isTimeSep(k + 1) && numAt(k + 2)) {
                f.hour = static_cast<int>(t.value);
                f.minute = static_cast<int>(toks[k + 2].value);
                if (t.digits > 2 || toks[k + 2].digits > 2) return false;
                k += 2;
                if (isTimeSep(k + 1) && numAt(k + 2)) {
                    if (toks[k + 2].digits > 2) return false;
                    f.second = static_cast<int>(toks[k + 2].value);
                    k += 2;
                    if ((sepAt(k + 1, ".") || sepAt(k + 1, culture.Number().decimalSeparator)) && numAt(k + 2)) {
                        const std::string& digits = toks[k + 2].text;
                        int64_t frac = 0;
                        // Reads the digits from the text because leading zeros matter: "05" must
                        // become 0500000. Missing places count as 0 and digits after the seventh
                        // are ignored.
                        for (size_t q = 0; q < 7; q++) frac = frac * 10 + (q < digits.size() ? digits[q] - '0' : 0);
                        f.fraction = frac;
                        k += 2;
                    }
                }
                timeDone = true;
                continue;
            }
            nums.push_back(&t);
            // A date has at most three numbers once time and offset are taken out.
            if (nums.size() > 3) return false;
            continue;
        }
        if (t.kind == Token::Sep) {
            // A sign can start an offset only after the time has been read; before that, '-' is an
            // ordinary date separator as in "2024-05-06".
            if ((t.text == "+" || t.text == "-") && timeDone && !f.hasZone && numAt(k + 1)) {
                const Token& h = toks[k + 1];
                int hh, mm = 0;
                // Four digits pack hours and minutes: "0530" is 530 / 100 = 5 hours and 530 % 100
                // = 30 minutes. One or two digits are hours, with optional minutes after a colon.
                if (h.digits == 4) {
                    hh = static_cast<int>(h.value / 100);
                    mm = static_cast<int>(h.value % 100);
                    k += 1;
                } else if (h.digits <= 2) {
                    hh = static_cast<int>(h.value);
                    k += 1;
                    if (sepAt(k + 1, ":") && numAt(k + 2) && toks[k + 2].digits == 2) {
                        mm = static_cast<int>(toks[k + 2].value);
                        k += 2;
                    }
                } else {
                    return false;
                }
                if (hh > 14 || mm > 59) return false;
                TimeSpan off(hh, mm, 0);
                f.offset = t.text == "-" ? -off : off;
                f.hasZone = true;
            }
            continue;  // other separators only split fields
        }
        // Words.
        std::string_view w = t.text;
        size_t len;
        if (EqualsIgnoreCase(w, "T") && timeDone == false) continue;  // ISO date/time separator
        if (EqualsIgnoreCase(w, "Z") || EqualsIgnoreCase(w, "GMT") || EqualsIgnoreCase(w, "UTC")) {
            f.hasZone = true;
            f.offset = TimeSpan::Zero;
            continue;
        }
        if (EqualsIgnoreCase(w, dt.amDesignator) || EqualsIgnoreCase(w, inv.amDesignator)) {
            f.ampm = 0;
            continue;
        }
        if (EqualsIgnoreCase(w, dt.pmDesignator) || EqualsIgnoreCase(w, inv.pmDesignator)) {
            f.ampm = 1;
            continue;
        }
        int m = -1;
        // The culture's names are tried before the invariant ones, so they win if both know the
        // word. The match must cover the whole word; a mere prefix does not count.
        for (const auto* names : {&dt.monthNames, &dt.abbreviatedMonthNames, &inv.monthNames, &inv.abbreviatedMonthNames}) {
            int hit = MatchName(w, *names, len);
            if (hit >= 0 && len == w.size()) {
                m = hit;
                break;
            }
        }
        if (m >= 0) {
            if (f.month >= 0) return false;
            f.month = m + 1;
            continue;
        }
        bool dayName = false;
        for (const auto* names : {&dt.dayNames, &dt.abbreviatedDayNames, &inv.dayNames, &inv.abbreviatedDayNames}) {
            // A weekday name is recognized so that it does not count as an unknown word, but it is
            // not compared with the date.
            if (MatchName(w, *names, len) >= 0 && len == w.size()) dayName = true;
        }
        if (dayName) continue;
        return false;  // an unknown word
    }

    // Date fields from the numbers, in the culture's order.
    const std::string& sd = dt.shortDatePattern;
    // The order of the first 'y', 'M' and 'd' in the short date pattern decides how plain numbers
    // are read: "dd/MM/yyyy" sets dayFirst, "yyyy-MM-dd" sets yearFirst, and "M/d/yyyy" sets
    // neither.
    size_t py = sd.find('y'), pm = sd.find('M'), pd = sd.find('d');
    bool dayFirst = pd != std::string::npos && pm != std::string::npos && pd < pm;
    bool yearFirst = py != std::string::npos && (py < pm) && (py < pd);
    auto year = [&](const Token* t) {
        f.year = static_cast<int>(t->value);
        f.yearDigits = t->digits;
    };
    if (f.month >= 0) {
        if (nums.size() == 1) {
            f.day = static_cast<int>(nums[0]->value);
        } else if (nums.size() == 2) {
            // Beside a month name, the first number is the year if it has three or more digits or
            // is too big for a day. "2024 May 6" is year first, while "6 May 24" is day 6 of year
            // 24, which Build turns into 2024.
            bool firstIsYear = nums[0]->digits >= 3 || nums[0]->value > 31;
            if (firstIsYear) {
                year(nums[0]);
                f.day = static_cast<int>(nums[1]->value);
            } else {
                f.day = static_cast<int>(nums[0]->value);
                year(nums[1]);
            }
        } else if (!nums.empty()) {
            return false;
        }
        if (nums.empty()) return false;
    } else if (nums.size() == 3) {
        // A first number of three or more digits is taken as the year in any culture, so ISO dates
        // parse everywhere. Otherwise "05/06/07" is 5 June when dayFirst is set and May 6 in
        // month-first cultures.
        if (nums[0]->digits >= 3 || yearFirst) {
            year(nums[0]);
            f.month = static_cast<int>(nums[1]->value);
            f.day = static_cast<int>(nums[2]->value);
        } else if (dayFirst) {
            f.day = static_cast<int>(nums[0]->value);
            f.month = static_cast<int>(nums[1]->value);
            year(nums[2]);
        } else {
            f.month = static_cast<int>(nums[0]->value);
            f.day = static_cast<int>(nums[1]->value);
            year(nums[2]);
        }
    } else if (nums.size() == 2) {
        // Two numbers are day and month only; the year stays unset and Build takes the current
        // one.
        if (dayFirst) {
            f.day = static_cast<int>(nums[0]->value);
            f.month = static_cast<int>(nums[1]->value);
        } else {
            f.month = static_cast<int>(nums[0]->value);
            f.day = static_cast<int>(nums[1]->value);
        }
    } else if (!nums.empty()) {
        return false;
    }
    // Rejects years written with more than four digits, leading zeros included.
    if (f.year >= 0 && f.yearDigits > 4) return false;
    return Build(f, styles, out);
}

// ---- exact parsing ----

struct ExactReader {
    std::string_view s;
    size_t i = 0;
    bool allowWhite = false;

    // Takes as many digits as it may and never gives one back: "Mdd" on "111" reads month 11 and
    // then fails on the day. On failure the cursor may already have moved, so callers give up at
    // once.
    bool Digits(int minCount, int maxCount, long long& v) {
        v = 0;
        int count = 0;
        while (i < s.size() && count < maxCount && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i++] - '0');
            count++;
        }
        return count >= minCount;
    }
    bool Literal(std::string_view lit) {
        if (s.substr(i, lit.size()) == lit) {
            i += lit.size();
            return true;
        }
        return false;
    }
    void SkipWhite() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) i++;
    }
};

// Walks the pattern and the text side by side, each specifier consuming its part of the text, and
// returns false at the first mismatch. Fields are range-checked only at the end, in Build.
bool ExactParse(std::string_view text, std::string_view format, const Culture& culture, DateTimeStyles styles,
                DateTime& out) {
    const Culture* c = &culture;
    std::string pattern;
    if (format.size() == 1) {
        pattern = ExpandStandard(format[0], c, nullptr);
        if (pattern.empty()) return false;
    } else {
        pattern = std::string(format);
    }
    // Must be read through c after ExpandStandard has run, since standard forms such as "o" are
    // parsed with invariant names and separators whatever the caller passed.
    const DateTimeFormatInfo& dt = c->DateTime();
    ExactReader r{text, 0, HasFlag(styles, DateTimeStyles::AllowWhiteSpaces)};
    if (r.allowWhite) r.SkipWhite();
    Fields f;
    bool anyDate = false;
    std::string_view p = pattern;
    for (size_t i = 0; i < p.size(); i++) {
        char ch = p[i];
        int n = Repeat(p, i);
        long long v;
        switch (ch) {
            case 'y':
                if (n <= 2) {
                    // "y" takes one or two digits and "yy" exactly two. Recording two digits in
                    // both cases makes Build pick the century.
                    if (!r.Digits(n == 1 ? 1 : 2, 2, v)) return false;
                    f.yearDigits = 2;
                } else {
                    if (!r.Digits(n, n, v)) return false;
                    f.yearDigits = n;
                }
                f.year = static_cast<int>(v);
                anyDate = true;
                break;
            case 'M':
                if (n <= 2) {
                    if (!r.Digits(n, 2, v)) return false;
                    f.month = static_cast<int>(v);
                } else {
                    size_t len;
                    int m = MatchName(r.s.substr(r.i), n == 3 ? dt.abbreviatedMonthNames : dt.monthNames, len);
                    if (m < 0) return false;
                    r.i += len;
                    f.month = m + 1;
                }
                anyDate = true;
                break;
            case 'd':
                if (n <= 2) {
                    if (!r.Digits(n, 2, v)) return false;
                    f.day = static_cast<int>(v);
                    anyDate = true;
                } else {
                    size_t len;
                    // The name has to be present, but its value is dropped and does not count as a
                    // date field.
                    if (MatchName(r.s.substr(r.i), n == 3 ? dt.abbreviatedDayNames : dt.dayNames, len) < 0) return false;
                    r.i += len;
                }
                break;
            case 'H':
            case 'h':
                // 'H' and 'h' are read alike; the 12-hour rules apply later in Build, and only if
                // a designator was found.
                if (!r.Digits(n >= 2 ? 2 : 1, 2, v)) return false;
                f.hour = static_cast<int>(v);
                break;
            case 'm':
                if (!r.Digits(n >= 2 ? 2 : 1, 2, v)) return false;
                f.minute = static_cast<int>(v);
                // Marks a time as present, so a format with minutes or seconds alone is not taken
                // for one that read nothing.
                if (f.hour < 0) f.hour = 0;
                break;
            case 's':
                if (!r.Digits(n >= 2 ? 2 : 1, 2, v)) return false;
                f.second = static_cast<int>(v);
                if (f.hour < 0) f.hour = 0;
                break;
            case 'f':
            case 'F': {
                int k = n > 7 ? 7 : n;
                size_t start = r.i;
                // 'f' demands all k digits while 'F' accepts any number up to k, even none. The
                // loop below scales to ticks: "123" is multiplied by ten four times and gives
                // 1230000.
                if (!r.Digits(ch == 'f' ? k : 0, k, v)) return false;
                int got = static_cast<int>(r.i - start);
                for (int q = got; q < 7; q++) v *= 10;
                f.fraction = v;
                break;
            }
            case 't': {
                const std::string& am = dt.amDesignator;
                const std::string& pm = dt.pmDesignator;
                std::string_view rest = r.s.substr(r.i);
                if (n == 1) {
                    if (rest.empty()) return false;
                    char first = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
                    if (!am.empty() && first == std::toupper(static_cast<unsigned char>(am[0]))) f.ampm = 0;
                    else if (!pm.empty() && first == std::toupper(static_cast<unsigned char>(pm[0]))) f.ampm = 1;
                    else return false;
                    r.i++;
                } else if (rest.size() >= am.size() && !am.empty() && EqualsIgnoreCase(rest.substr(0, am.size()), am)) {
                    f.ampm = 0;
                    r.i += am.size();
                } else if (rest.size() >= pm.size() && !pm.empty() && EqualsIgnoreCase(rest.substr(0, pm.size()), pm)) {
                    f.ampm = 1;
                    r.i += pm.size();
                } else {
                    return false;
                }
                break;
            }
            case 'K':
            case 'z': {
                if (ch == 'K' && r.i < r.s.size() && (r.s[r.i] == 'Z' || r.s[r.i] == 'z')) {
                    r.i++;
                    f.hasZone = true;
                    f.offset = TimeSpan::Zero;
                    break;
                }
                if (r.i >= r.s.size() || (r.s[r.i] != '+' && r.s[r.i] != '-')) {
                    // 'K' may match nothing, which leaves the text without a zone; 'z' requires a
                    // sign.
                    if (ch == 'K') break;  // no zone
                    return false;
                }
                bool neg = r.s[r.i++] == '-';
                long long hh, mm = 0;
                if (!r.Digits(1, 2, hh)) return false;
                if (r.i < r.s.size() && r.s[r.i] == ':') {
                    r.i++;
                    if (!r.Digits(2, 2, mm)) return false;
                } else if (n >= 3 || ch == 'K') {
                    // Without a colon the minutes are optional: "+0530" gives 5 and 30, "+05"
                    // gives 5 and 0. The result needs no check because a minimum of 0 digits
                    // cannot fail.
                    r.Digits(0, 2, mm);
                }
                if (hh > 14 || mm > 59) return false;
                TimeSpan off(static_cast<int>(hh), static_cast<int>(mm), 0);
                f.offset = neg ? -off : off;
                f.hasZone = true;
                break;
            }
            case ':':
                if (!r.Literal(dt.timeSeparator)) return false;
                n = 1;
                break;
            case '/':
                if (!r.Literal(dt.dateSeparator)) return false;
                n = 1;
                break;
            case '\'':
            case '"': {
                std::string lit;
                // Uses the same helper as the formatter, so quotes and escapes mean the same in
                // both directions.
                i = AppendQuoted(lit, p, i);
                if (!r.Literal(lit)) return false;
                n = 1;
                break;
            }
            case '\\':
                if (i + 1 < p.size()) {
                    if (!r.Literal(p.substr(++i, 1))) return false;
                }
                n = 1;
                break;
            case '%': n = 1; break;
            default:
                n = 1;
                if (std::isspace(static_cast<unsigned char>(ch))) {
                    // With AllowWhiteSpaces, white space in the pattern matches any amount in the
                    // text, including none. Without it the very same character is required.
                    if (r.allowWhite) {
                        r.SkipWhite();
                    } else if (!r.Literal(std::string_view(&ch, 1))) {
                        return false;
                    }
                } else if (!r.Literal(std::string_view(&ch, 1))) {
                    return false;
                }
                break;
        }
        i += n - 1;
    }
    if (r.allowWhite) r.SkipWhite();
    // Text left over after the pattern is finished is an error.
    if (r.i != r.s.size()) return false;
    if (!anyDate && f.hour < 0) return false;
    // Parts the format does not mention start at 1, so "yyyy-MM" yields the first of the month.
    // With no date part at all the fields stay unset and Build supplies the date.
    if (anyDate && f.day < 0) f.day = 1;
    if (anyDate && f.month < 0) f.month = 1;
    if (anyDate && f.year < 0) {
        f.year = DateTime::Now().Year();
        f.yearDigits = 4;
    }
    if (f.yearDigits > 2) f.yearDigits = 4;  // "yyyy" reads the year as written
    return Build(f, styles, out);
}

}  // namespace

bool DateTime::TryParse(std::string_view text, DateTime& out, const Culture& culture, DateTimeStyles styles) {
    // Bounds the work by refusing text longer than 256 bytes before any of it is split into
    // tokens.
    if (text.size() > 256) return false;
    return LenientParse(text, culture, styles, out);
}

// Throwing form of TryParse: every reason for a false result, the length limit included, ends in
// the same FormatError.
DateTime DateTime::Parse(std::string_view text, const Culture& culture, DateTimeStyles styles) {
    DateTime d;
    if (!TryParse(text, d, culture, styles))
        throw FormatError("\"" + std::string(text) + "\" is not a valid date and time");
    return d;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out, const Culture& culture,
                             DateTimeStyles styles) {
    if (text.size() > 256) return false;
    return ExactParse(text, format, culture, styles, out);
}

// Relates to TryParseExact as Parse does to TryParse, with the format quoted in the error as well.
DateTime DateTime::ParseExact(std::string_view text, std::string_view format, const Culture& culture,
                              DateTimeStyles styles) {
    DateTime d;
    if (!TryParseExact(text, format, d, culture, styles))
        throw FormatError("\"" + std::string(text) + "\" does not match the date format \"" + std::string(format) + "\"");
    return d;
}

}  // namespace engine
