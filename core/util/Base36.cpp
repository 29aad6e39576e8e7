#include "core/util/Base36.h"

#include <stdexcept>

namespace Base36Library {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

// A checked text split into its sign and its digits without leading zeros
// (zero has no digits and no sign), so texts compare by length and digits.
struct Parsed {
    std::string text;  // trimmed and upper-cased, for messages
    bool negative = false;
    size_t start = 0;  // where the significant digits begin in `text`
    std::string_view digits() const { return std::string_view(text).substr(start); }
};

Parsed Sanitise(std::optional<std::string_view> input) {
    if (!input) throw std::invalid_argument("An null string was passed.");
    std::string_view in = *input;
    while (!in.empty() && Blank(in.front())) in.remove_prefix(1);
    while (!in.empty() && Blank(in.back())) in.remove_suffix(1);
    Parsed p;
    p.text.reserve(in.size());
    for (char c : in) p.text.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    if (p.text.empty()) throw std::invalid_argument("An empty string was passed.");
    std::string_view body = p.text;
    if (body.front() == '-') {
        p.negative = true;
        body.remove_prefix(1);
    }
    // A sign with no digits is no number either.
    bool valid = !body.empty();
    for (char c : body)
        if (DigitValue(c) < 0) valid = false;
    if (!valid) throw std::invalid_argument("Invalid value: \"" + p.text + "\".");
    while (!body.empty() && body.front() == '0') body.remove_prefix(1);
    p.start = p.text.size() - body.size();
    if (body.empty()) p.negative = false;
    return p;
}

int CompareParsed(const Parsed& a, const Parsed& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    // Same sign: magnitudes by length, then digit by digit.
    const std::string_view da = a.digits(), db = b.digits();
    int magnitude = 0;
    if (da.size() != db.size())
        magnitude = da.size() < db.size() ? -1 : 1;
    else
        for (size_t i = 0; i < da.size() && magnitude == 0; ++i)
            if (da[i] != db[i]) magnitude = DigitValue(da[i]) < DigitValue(db[i]) ? -1 : 1;
    return a.negative ? -magnitude : magnitude;
}

const Parsed& MinParsed() {
    static const Parsed p = Sanitise(Base36::Min);
    return p;
}
const Parsed& MaxParsed() {
    static const Parsed p = Sanitise(Base36::Max);
    return p;
}

}  // namespace

std::string Base36::Encode(std::int64_t value) {
    if (value == INT64_MIN) return std::string(Min);
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::uint64_t rest = negative ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
    std::string out;
    while (rest > 0) {
        out.insert(out.begin(), Digits[rest % 36]);
        rest /= 36;
    }
    if (negative) out.insert(out.begin(), '-');
    return out;
}

std::int64_t Base36::Decode(std::optional<std::string_view> text) {
    const Parsed p = Sanitise(text);
    if (CompareParsed(p, MinParsed()) < 0)
        throw std::invalid_argument("Value \"" + p.text + "\" would overflow since it's less than long.MinValue.");
    if (CompareParsed(p, MaxParsed()) > 0)
        throw std::invalid_argument("Value \"" + p.text + "\" would overflow since it's greater than long.MaxValue.");
    // The magnitude of the smallest value is 2^63, which only fits unsigned.
    std::uint64_t magnitude = 0;
    for (char c : p.digits()) magnitude = magnitude * 36 + static_cast<std::uint64_t>(DigitValue(c));
    if (p.negative) magnitude = ~magnitude + 1;
    return static_cast<std::int64_t>(magnitude);
}

int Base36::Compare(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    const Parsed pa = Sanitise(a);
    const Parsed pb = Sanitise(b);
    return CompareParsed(pa, pb);
}

}  // namespace Base36Library
