/*
 * Exact decimal arithmetic on a 96-bit unsigned mantissa, a sign and a scale from 0 to 28, where
 * the value is mantissa / 10^scale. Operations widen mantissas to U192, align scales by powers of
 * ten, compute exactly, and then shrink the result with Fit, which rounds half to even or reports
 * overflow. The helpers return false on failure; the Try methods pass that on, while operators and
 * conversions without Try turn it into exceptions. Floating-point and text input meet in
 * FromDigitString, and output goes through DigitsOf. DecimalAccess is how the free helpers read
 * and build the private fields.
 */
#include "engine/text/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/NumberFormat.h"
#include "engine/text/detail/NumberCore.h"

namespace engine {

namespace {

using u128 = unsigned __int128;
constexpr int kMaxScale = 28;
// The largest mantissa, 79228162514264337593543950335, which has 29 digits. Any 28-digit number
// fits, but not every 29-digit one.
const u128 kMax96 = (static_cast<u128>(1) << 96) - 1;

// Unsigned 192-bit integer, little-endian 64-bit words: room for a 96x96-bit
// product and for a mantissa scaled by 10^28.
struct U192 {
    uint64_t w[3] = {0, 0, 0};

    static U192 From(u128 v) {
        U192 r;
        r.w[0] = static_cast<uint64_t>(v);
        r.w[1] = static_cast<uint64_t>(v >> 64);
        return r;
    }
    bool IsZero() const { return (w[0] | w[1] | w[2]) == 0; }
    // The top word and the upper half of the middle word must be clear.
    bool Fits96() const { return w[2] == 0 && (w[1] >> 32) == 0; }
    // Ignores the top word, so call it once the value is known to be below 2^128, as after Fit.
    u128 Low128() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }
    bool IsOdd() const { return w[0] & 1; }

    // this = this * m + add; m < 2^64. Returns false on overflow past 192 bits.
    bool MulAdd(uint64_t m, uint64_t add = 0) {
        // A 64x64-bit product plus a 64-bit carry still fits 128 bits, so no step loses anything.
        // On a false return the words hold the result cut to 192 bits.
        u128 carry = add;
        for (auto& word : w) {
            u128 p = static_cast<u128>(word) * m + carry;
            word = static_cast<uint64_t>(p);
            carry = p >> 64;
        }
        return carry == 0;
    }
    // this /= d; returns the remainder.
    uint64_t DivSmall(uint64_t d) {
        // Long division from the top word down. The remainder is below d, so each partial quotient
        // fits one word.
        u128 rem = 0;
        for (int i = 2; i >= 0; i--) {
            u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint64_t>(rem);
    }
    void AddOne() {
        for (auto& word : w) {
            // Goes on to the next word only when this one wrapped to zero.
            if (++word != 0) break;
        }
    }
    int Compare(const U192& o) const {
        for (int i = 2; i >= 0; i--) {
            if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
        }
        return 0;
    }
    // A carry out of the top word would be lost. Aligned mantissas are below 2^190, so their sum
    // leaves room.
    void Add(const U192& o) {
        u128 carry = 0;
        for (int i = 0; i < 3; i++) {
            u128 s = static_cast<u128>(w[i]) + o.w[i] + carry;
            w[i] = static_cast<uint64_t>(s);
            carry = s >> 64;
        }
    }
    void Sub(const U192& o) {  // requires this >= o
        uint64_t borrow = 0;
        for (int i = 0; i < 3; i++) {
            uint64_t a = w[i], b = o.w[i];
            uint64_t d = a - b - borrow;
            // A borrow arises when a is smaller than b, or when they are equal and a borrow was
            // already pending.
            borrow = (a < b || (a - b) < borrow) ? 1 : 0;
            w[i] = d;
        }
    }
    void ShiftLeft1() {
        // Works from the top down because each word takes the high bit of the one below before
        // that one is shifted.
        w[2] = (w[2] << 1) | (w[1] >> 63);
        w[1] = (w[1] << 1) | (w[0] >> 63);
        w[0] <<= 1;
    }
    bool Bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    void SetBit(int i) { w[i / 64] |= 1ULL << (i % 64); }
};

// Schoolbook multiplication on 64-bit halves: p00 has weight 1, p01 and p10 have weight 2^64, and
// p11 has weight 2^128.
U192 Mul(u128 a, u128 b) {
    // a, b < 2^96: split into 64-bit halves.
    uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    u128 p00 = static_cast<u128>(a0) * b0;
    u128 p01 = static_cast<u128>(a0) * b1;
    u128 p10 = static_cast<u128>(a1) * b0;
    u128 p11 = static_cast<u128>(a1) * b1;
    U192 r;
    r.w[0] = static_cast<uint64_t>(p00);
    // Three terms below 2^64 cannot overflow 128 bits. What exceeds the middle word is carried
    // into high.
    u128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    r.w[1] = static_cast<uint64_t>(mid);
    u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
    r.w[2] = static_cast<uint64_t>(high);
    return r;
}

// Multiplies by 10^n (n <= 56).
bool MulPow10(U192& v, int n) {
    // 10^19 is the largest power of ten that fits 64 bits, hence the steps of at most 19: a factor
    // of 10^28 is applied as 10^19 and then 10^9.
    static const uint64_t kPow[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL,
                                    10000000000000000000ULL};
    while (n > 0) {
        int k = n > 19 ? 19 : n;
        if (!v.MulAdd(kPow[k])) return false;
        n -= k;
    }
    return true;
}

// 10^38 is the last power that fits 128 bits; callers here stay within the maximum scale of 28.
u128 Pow10(int n) {
    u128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Quotient and remainder of 192-bit numbers, by shift and subtract.
void DivMod(const U192& a, const U192& b, U192& q, U192& r) {
    // Both outputs are cleared first, so neither may be the same object as a or b. b must not be
    // zero; the public operations test for that beforehand.
    q = U192{};
    r = U192{};
    // Brings down one bit of a at a time, from the top. For 5 / 2, bits 1, 0, 1 make r 1, then 2
    // (subtract, set bit 1 of q), then 1, leaving quotient 2 and remainder 1.
    for (int i = 191; i >= 0; i--) {
        r.ShiftLeft1();
        if (a.Bit(i)) r.w[0] |= 1;
        if (r.Compare(b) >= 0) {
            r.Sub(b);
            q.SetBit(i);
        }
    }
}

// Drops digits until the mantissa fits 96 bits and the scale is at most 28,
// rounding half to even over everything dropped. False if it cannot fit.
bool Fit(U192& m, int& scale) {
    // The outer loop runs again only when rounding up pushed the mantissa beyond 96 bits.
    while (!m.Fits96() || scale > kMaxScale) {
        // last is the most recently dropped digit and sticky records whether a non-zero digit was
        // dropped before it. Together they tell an exact half from slightly more.
        uint64_t last = 0;
        bool sticky = false;
        bool dropped = false;
        while (!m.Fits96() || scale > kMaxScale) {
            // With no fraction digits left, dropping another would change the magnitude, so this
            // is overflow. m and scale may already have been altered by then.
            if (scale == 0) return false;
            if (dropped) sticky |= last != 0;
            last = m.DivSmall(10);
            scale--;
            dropped = true;
        }
        // Dropping two digits of 1250 leaves 12 with an exact half, and 12 is even, so it stays.
        // With 1251 the lost 1 makes sticky true and the result is 13.
        if (dropped && (last > 5 || (last == 5 && (sticky || m.IsOdd())))) m.AddOne();
        // Rounding up can carry past 96 bits; the loop then drops one more digit.
    }
    return true;
}

}  // namespace

// Access to the private representation for this file's helpers.
struct DecimalAccess {
    static u128 Mant(const Decimal& d) {
        return (static_cast<u128>(d.hi_) << 64) | (static_cast<u128>(d.mid_) << 32) | d.lo_;
    }
    // The mantissa must be below 2^96 and the scale within 0 to 28, as the casts would silently
    // cut larger ones. A zero mantissa loses its sign, so results such as -1 + 1 do not become
    // negative zero.
    static Decimal Make(u128 m, int scale, bool negative) {
        Decimal d;
        d.lo_ = static_cast<uint32_t>(m);
        d.mid_ = static_cast<uint32_t>(m >> 32);
        d.hi_ = static_cast<uint32_t>(m >> 64);
        d.scale_ = static_cast<uint8_t>(scale);
        d.negative_ = negative && m != 0;
        return d;
    }
    static bool Neg(const Decimal& d) { return d.negative_; }
};

namespace {
using A = DecimalAccess;

// Brings both operands to the larger scale, then adds or subtracts magnitudes: 1.5 + 2.25 becomes
// 150 + 225 = 375 at scale 2. The scale survives cancellation, so 1.50 - 1.50 is 0.00.
bool AddImpl(const Decimal& a, const Decimal& b, bool negateB, Decimal& out) {
    int s = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    U192 x = U192::From(A::Mant(a));
    U192 y = U192::From(A::Mant(b));
    // The result can be ignored: a 96-bit mantissa times at most 10^28 is below 2^190.
    MulPow10(x, s - a.Scale());
    MulPow10(y, s - b.Scale());
    bool na = A::Neg(a);
    // Subtraction is addition with b's sign flipped.
    bool nb = A::Neg(b) != negateB;
    bool neg;
    U192 r;
    if (na == nb) {
        r = x;
        r.Add(y);
        neg = na;
    } else if (x.Compare(y) >= 0) {
        r = x;
        // The smaller magnitude is taken from the larger, as Sub requires, and the larger one
        // decides the sign.
        r.Sub(y);
        neg = na;
    } else {
        r = y;
        r.Sub(x);
        neg = nb;
    }
    // May shed fraction digits and lower s when the sum is too wide. out is written only after
    // this succeeds.
    if (!Fit(r, s)) return false;
    out = A::Make(r.Low128(), s, neg);
    return true;
}

// Mantissas multiply and scales add: 1.20 * 3.0 is 120 * 30 = 3600 at scale 3, or 3.600. The scale
// can reach 56 before Fit brings it down.
bool MulImpl(const Decimal& a, const Decimal& b, Decimal& out) {
    U192 r = Mul(A::Mant(a), A::Mant(b));
    int s = a.Scale() + b.Scale();
    if (!Fit(r, s)) return false;
    out = A::Make(r.Low128(), s, A::Neg(a) != A::Neg(b));
    return true;
}

// Quotient with as many digits as fit (up to scale 28), last digit rounded
// half to even: 1/3 = 0.3333333333333333333333333333, 1/2 = 0.5, 1.00/1 = 1.00.
bool DivImpl(const Decimal& a, const Decimal& b, Decimal& out) {
    // Must not be zero; callers check.
    u128 divisor = A::Mant(b);
    bool neg = A::Neg(a) != A::Neg(b);
    int scale = a.Scale() - b.Scale();
    U192 dividend = U192::From(A::Mant(a));
    // A negative scale is removed by enlarging the dividend. For 1 / 0.5 the scale is -1, so 10 /
    // 5 gives 2 at scale 0.
    if (scale < 0) {
        MulPow10(dividend, -scale);
        scale = 0;
    }
    U192 q, r192;
    DivMod(dividend, U192::From(divisor), q, r192);
    // An unscaled dividend fits 96 bits and so does its quotient. Being too large is therefore
    // possible only after the enlargement above, when the scale is 0 and there are no fraction
    // digits to give up.
    if (!q.Fits96()) return false;
    u128 quot = q.Low128();
    u128 rem = r192.Low128();
    // Long division continues one decimal digit at a time. For 1 / 8 the digits are 1, 2, 5 with
    // remainders 2, 4, 0, giving 125 at scale 3. The remainder stays below the 96-bit divisor, so
    // rem * 10 fits 128 bits.
    while (rem != 0 && scale < kMaxScale) {
        u128 r10 = rem * 10;
        u128 digit = r10 / divisor;
        u128 next = quot * 10 + digit;
        // Stops before changing quot or rem, so the pair stays consistent for the rounding below.
        if (next > kMax96) break;
        quot = next;
        rem = r10 - digit * divisor;
        scale++;
    }
    U192 result = U192::From(quot);
    if (rem != 0) {
        // Comparing twice the remainder with the divisor decides the half exactly, without
        // computing a further digit.
        u128 twice = rem * 2;
        if (twice > divisor || (twice == divisor && (quot & 1))) result.AddOne();
        // The added one can carry past 96 bits, which costs a fraction digit or, at scale 0,
        // fails.
        if (!Fit(result, scale)) return false;
    }
    out = A::Make(result.Low128(), scale, neg);
    return true;
}

// Takes the remainder of the aligned mantissas and gives it the dividend's sign: 5.5 % 2 is 55 %
// 20 = 15 at scale 1, or 1.5, and -7 % 3 is -1. b must not be zero.
bool RemImpl(const Decimal& a, const Decimal& b, Decimal& out) {
    int s = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    U192 x = U192::From(A::Mant(a));
    U192 y = U192::From(A::Mant(b));
    MulPow10(x, s - a.Scale());
    MulPow10(y, s - b.Scale());
    U192 q, r;
    DivMod(x, y, q, r);
    // The remainder is no larger than either aligned mantissa, and at least one of those was not
    // enlarged, so no digits are lost here.
    if (!Fit(r, s)) return false;
    out = A::Make(r.Low128(), s, A::Neg(a));
    return true;
}

// Builds a decimal from a digit string and a scale (value = digits / 10^scale),
// rounding away excess digits half to even. False when the whole part is too large.
bool FromDigitString(const std::string& digits, long scale, bool negative, Decimal& out) {
    std::string d = digits;
    // A negative scale stands for trailing zeros: "12" with scale -2 becomes "1200" with scale 0.
    if (scale < 0) {
        if (d.empty()) {
            out = A::Make(0, 0, false);
            return true;
        }
        // More than 29 digits before the point cannot fit. Testing first also keeps a huge
        // exponent from appending a huge run of zeros.
        if (static_cast<long>(d.size()) - scale > 29) return false;
        d.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    // Digits to drop from the right: enough to reach scale 28, then while too long.
    long drop = scale > kMaxScale ? scale - kMaxScale : 0;
    auto valueOf = [&](size_t keep, U192& v) {
        v = U192{};
        for (size_t k = 0; k < keep; k++) v.MulAdd(10, static_cast<uint64_t>(d[k] - '0'));
    };
    // Digits that survive the drop, or none when the drop covers the whole string.
    size_t keep = static_cast<long>(d.size()) > drop ? d.size() - static_cast<size_t>(drop) : 0;
    if (keep > 29) {
        drop += static_cast<long>(keep - 29);
        keep = 29;
    }
    U192 v;
    // "5" at scale 30 needs two digits dropped but has one, so it is worth 0.05 of the last place
    // and becomes zero at scale 28. When drop equals the length, the first digit can still round
    // up to 1, so that case goes on below.
    if (drop > static_cast<long>(d.size())) {
        // Everything lies below half of the last kept place: the value is zero.
        if (drop > scale) return false;
        out = A::Make(0, static_cast<int>(scale - drop), false);
        return true;
    }
    valueOf(keep, v);
    // 29 digits may or may not fit 96 bits; 28 always do, so removing one is enough.
    if (!v.Fits96() && keep > 0) {
        keep--;
        drop++;
        valueOf(keep, v);
    }
    if (drop > scale) return false;  // the whole part itself does not fit
    int s = static_cast<int>(scale - drop);
    // Rounds once, from the original digits: the first dropped one decides, and any later non-zero
    // digit turns a 5 into more than half.
    if (keep < d.size()) {
        char next = d[keep];
        bool sticky = false;
        for (size_t k = keep + 1; k < d.size() && !sticky; k++) sticky = d[k] != '0';
        if (next > '5' || (next == '5' && (sticky || v.IsOdd()))) {
            v.AddOne();
            // Rounding the largest mantissa up takes it past 96 bits, so it must be fitted again.
            if (!Fit(v, s)) return false;
        }
    }
    out = A::Make(v.Low128(), s, negative);
    return true;
}

// Prints the value with the given number of significant digits and converts that text, which
// removes binary noise: with 15 digits, 0.30000000000000004 becomes 0.3.
bool FromFloating(double v, int digits, Decimal& out) {
    if (!std::isfinite(v)) return false;
    if (v == 0) {
        out = Decimal();
        return true;
    }
    // About 2^96, the first magnitude too large for the mantissa.
    if (std::fabs(v) >= 7.9228162514264338e28) return false;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    // "-d.ddde+XX"
    const char* p = buf;
    bool neg = *p == '-';
    if (neg) p++;
    std::string mant;
    int exp = 0;
    for (; p < res.ptr; p++) {
        if (*p >= '0' && *p <= '9') mant += *p;
        else if (*p == 'e') {
            // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
            std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp);
            break;
        }
    }
    // One digit stands before the point, so "125" with exponent 0 has scale 2 and means 1.25.
    long scale = static_cast<long>(mant.size()) - 1 - exp;
    Decimal d;
    if (!FromDigitString(mant, scale, neg, d)) return false;
    // Drop trailing zeros of the fraction: (decimal)1.0 is 1, 0.1 is 0.1.
    u128 m = A::Mant(d);
    int s = d.Scale();
    while (s > 0 && m != 0 && m % 10 == 0) {
        m /= 10;
        s--;
    }
    // A value too small for scale 28 has rounded to zero and becomes plain 0.
    if (m == 0) s = 0;
    out = A::Make(m, s, neg);
    return true;
}

// The scale in the result is the position of the decimal point from the left, not the number of
// fraction digits: 1.25 gives "125" and 1, while 0.05 gives "5" and -1. Zero gives no digits at
// all.
detail::Digits DigitsOf(const Decimal& d) {
    detail::Digits out;
    out.negative = d.IsNegative();
    u128 m = A::Mant(d);
    std::string s;
    while (m != 0) {
        s += static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    }
    // Digits were produced from the lowest up, so they are copied in reverse.
    out.digits.assign(s.rbegin(), s.rend());
    out.scale = static_cast<int>(out.digits.size()) - d.Scale();
    return out;
}

}  // namespace

const Decimal Decimal::MaxValue(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0);
const Decimal Decimal::MinValue(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0);
const Decimal Decimal::Zero(0);
const Decimal Decimal::One(1);
const Decimal Decimal::MinusOne(-1);

Decimal::Decimal(long long v) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
    // not fit the signed type.
    unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    lo_ = static_cast<uint32_t>(mag);
    mid_ = static_cast<uint32_t>(mag >> 32);
    negative_ = v < 0;
}

Decimal::Decimal(unsigned long long v) {
    lo_ = static_cast<uint32_t>(v);
    mid_ = static_cast<uint32_t>(v >> 32);
}

// A scale outside 0 to 28 is clamped, not rejected, so that the helpers can rely on that range.
Decimal::Decimal(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale)
    : lo_(lo), mid_(mid), hi_(hi), scale_(static_cast<uint8_t>(scale < 0 ? 0 : (scale > kMaxScale ? kMaxScale : scale))),
      negative_(negative) {}

// 15 and 7 are the significant decimal digits that a double and a float can be trusted to carry,
// so digits beyond them are rounded away.
bool Decimal::TryFromDouble(double v, Decimal& out) { return FromFloating(v, 15, out); }
bool Decimal::TryFromFloat(float v, Decimal& out) { return FromFloating(static_cast<double>(v), 7, out); }

Decimal Decimal::FromDouble(double v) {
    Decimal d;
    if (!TryFromDouble(v, d)) throw DecimalOverflow();
    return d;
}

Decimal Decimal::FromFloat(float v) {
    Decimal d;
    if (!TryFromFloat(v, d)) throw DecimalOverflow();
    return d;
}

// Goes through decimal text such as "125e-2" for 1.25, so that std::from_chars rounds once to the
// nearest double. Dividing a converted mantissa by a power of ten could round twice.
double Decimal::ToDouble() const {
    u128 m = A::Mant(*this);
    // DigitsOf returns an empty string for zero, which would leave no number to parse.
    if (m == 0) return 0.0;
    std::string s = DigitsOf(*this).digits + "e-" + std::to_string(scale_);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return negative_ ? -v : v;
}

float Decimal::ToFloat() const {
    u128 m = A::Mant(*this);
    if (m == 0) return 0.0f;
    std::string s = DigitsOf(*this).digits + "e-" + std::to_string(scale_);
    // Parsed directly as float, since going through double could round twice.
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return negative_ ? -v : v;
}

// The fraction is cut off toward zero, so -1.9 gives -1. out is left alone on failure.
bool Decimal::TryToLong(long long& out) const {
    u128 whole = A::Mant(*this) / Pow10(scale_);
    if (negative_) {
        // The negative side reaches one further, to 2^63, and the negation below is unsigned so
        // that this value converts without overflow.
        if (whole > static_cast<u128>(std::numeric_limits<long long>::max()) + 1) return false;
        out = static_cast<long long>(0ULL - static_cast<unsigned long long>(whole));
    } else {
        if (whole > static_cast<u128>(std::numeric_limits<long long>::max())) return false;
        out = static_cast<long long>(whole);
    }
    return true;
}

bool Decimal::TryToInt(int& out) const {
    long long v;
    // v has no value until TryToLong succeeds, so that call must come first.
    if (!TryToLong(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

long long Decimal::ToLong() const {
    long long v;
    if (!TryToLong(v)) throw DecimalOverflow("value was either too large or too small for a 64-bit integer");
    return v;
}

int Decimal::ToInt() const {
    int v;
    if (!TryToInt(v)) throw DecimalOverflow("value was either too large or too small for a 32-bit integer");
    return v;
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    // Zero is kept without a sign.
    d.negative_ = !negative_ && !IsZero();
    return d;
}

Decimal Decimal::Abs(const Decimal& d) {
    Decimal r = d;
    r.negative_ = false;
    return r;
}

bool Decimal::TryAdd(const Decimal& a, const Decimal& b, Decimal& out) { return AddImpl(a, b, false, out); }
bool Decimal::TrySubtract(const Decimal& a, const Decimal& b, Decimal& out) { return AddImpl(a, b, true, out); }
bool Decimal::TryMultiply(const Decimal& a, const Decimal& b, Decimal& out) { return MulImpl(a, b, out); }
bool Decimal::TryDivide(const Decimal& a, const Decimal& b, Decimal& out) {
    // The zero test must come first, as DivImpl does not check its divisor.
    return !b.IsZero() && DivImpl(a, b, out);
}
bool Decimal::TryRemainder(const Decimal& a, const Decimal& b, Decimal& out) {
    return !b.IsZero() && RemImpl(a, b, out);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!AddImpl(a, b, false, r)) throw DecimalOverflow();
    return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!AddImpl(a, b, true, r)) throw DecimalOverflow();
    return r;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!MulImpl(a, b, r)) throw DecimalOverflow();
    return r;
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    // Tested separately so that a zero divisor raises its own exception and not the overflow one.
    if (b.IsZero()) throw DecimalDivideByZero();
    Decimal r;
    if (!DivImpl(a, b, r)) throw DecimalOverflow();
    return r;
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DecimalDivideByZero();
    Decimal r;
    if (!RemImpl(a, b, r)) throw DecimalOverflow();
    return r;
}

// Compares values and not representations: 1.0 and 1.00 are aligned to 100 and 100 and are equal.
int Decimal::Compare(const Decimal& a, const Decimal& b) {
    bool az = a.IsZero(), bz = b.IsZero();
    // Settled before looking at signs, so zeros are equal whatever their sign or scale.
    if (az && bz) return 0;
    bool na = a.IsNegative(), nb = b.IsNegative();
    if (na != nb) return na ? -1 : 1;
    int s = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    U192 x = U192::From(A::Mant(a));
    U192 y = U192::From(A::Mant(b));
    MulPow10(x, s - a.Scale());
    MulPow10(y, s - b.Scale());
    int c = x.Compare(y);
    // For two negatives the larger magnitude is the smaller value, so the result is reversed.
    return na ? -c : c;
}

Decimal Decimal::Round(const Decimal& d, int decimals, MidpointRounding mode) {
    if (decimals < 0) decimals = 0;
    // Rounding does not add digits: 1.5 rounded to three places stays 1.5. From here on div is at
    // least 10.
    if (decimals >= d.Scale()) return d;
    u128 div = Pow10(d.Scale() - decimals);
    u128 m = A::Mant(d);
    u128 q = m / div, r = m % div;
    // div is a power of ten, hence even, so the half is exact. Rounding 2.345 to two places gives
    // q = 234 and r = 5, a tie: ToEven keeps 2.34 and AwayFromZero gives 2.35.
    u128 half = div / 2;
    bool neg = A::Neg(d);
    bool up = false;
    switch (mode) {
        case MidpointRounding::ToEven: up = r > half || (r == half && (q & 1)); break;
        case MidpointRounding::AwayFromZero: up = r >= half; break;
        case MidpointRounding::ToZero: up = false; break;
        // q is a magnitude, so moving toward negative infinity means raising it for negative
        // values: -1.21 to one place becomes -1.3. The next mode mirrors this.
        case MidpointRounding::ToNegativeInfinity: up = neg && r != 0; break;
        case MidpointRounding::ToPositiveInfinity: up = !neg && r != 0; break;
    }
    // At least one digit was removed, so q has room for the increment within 96 bits.
    if (up) q++;
    return A::Make(q, decimals, neg);
}

bool Decimal::TryParse(std::string_view text, Decimal& out, NumberStyles styles, const Culture& culture) {
    detail::ParsedNumber p;
    // Hexadecimal text is not supported, so the flag fails the parse whatever the text is.
    if (HasFlag(styles, NumberStyles::AllowHexSpecifier)) return false;
    if (!detail::ParseNumber(text, styles, culture.Number(), p)) return false;
    // The exponent moves the point: digits "15" with one fraction digit and exponent 3 have scale
    // -2, which is 1500.
    long scale = static_cast<long>(p.fractionDigits) - p.exponent;
    Decimal d;
    if (p.digits.empty()) {
        // Zero keeps the written scale ("0.00").
        long s = scale < 0 ? 0 : (scale > kMaxScale ? kMaxScale : scale);
        out = A::Make(0, static_cast<int>(s), false);
        return true;
    }
    if (!FromDigitString(p.digits, scale, p.negative, d)) return false;
    out = d;
    return true;
}

Decimal Decimal::Parse(std::string_view text, NumberStyles styles, const Culture& culture) {
    Decimal d;
    if (TryParse(text, d, styles, culture)) return d;
    detail::ParsedNumber p;
    // Parses a second time just to choose the exception: text that is a well-formed number must
    // have failed for its size, anything else is a format error.
    if (!HasFlag(styles, NumberStyles::AllowHexSpecifier) && detail::ParseNumber(text, styles, culture.Number(), p))
        throw DecimalOverflow();
    throw FormatError("\"" + std::string(text) + "\" is not a valid decimal number");
}

std::string Decimal::ToString() const { return ToString({}, Culture::Current()); }

std::string Decimal::ToString(std::string_view format, const Culture& culture) const {
    return detail::FormatDigits(DigitsOf(*this), detail::NumberKind::Decimal, format, culture, scale_);
}

// Does not depend on the current culture, unlike ToString without arguments.
std::string Decimal::ToInvariantString() const { return ToString({}, Culture::Invariant()); }

}  // namespace engine
