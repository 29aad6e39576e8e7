/*
 * Turns an amount into a short text by counting the digits of its whole part, picking a suffix per
 * three digits and scaling the value to match. The limit on significant digits affects the
 * decimals only: digits before the point are not cut, so 123456 with a limit of 2 still gives "123
 * K". The four suffix tables share one index and must stay aligned.
 */
#include "core/util/MetricSystem.h"

#include <algorithm>

#include "engine/text/Decimal.h"

const std::array<std::string_view, 9> MetricSystem::uncoloredAffix = {"", " K", " M", " B", " T",
                                                                      " q", " Q", " s", " S"};
const std::array<std::string_view, 9> MetricSystem::affixColor = {"000000", "aca4f4", "7bdaff", "b6ffac", "ebff43",
                                                                  "ff9854", "fe615e", "ff9cc7", "c6c6c6"};
const std::array<std::string_view, 9> MetricSystem::richTextAffix = {
    "",
    "<color=#aca4f4> K</color>",
    "<color=#7bdaff> M</color>",
    "<color=#b6ffac> B</color>",
    "<color=#ebff43> T</color>",
    "<color=#ff9854> q</color>",
    "<color=#fe615e> Q</color>",
    "<color=#ff9cc7> s</color>",
    "<color=#c6c6c6> S</color>",
};
const std::array<std::string_view, 9> MetricSystem::affix = {
    "",          "[aca4f4] K[-]", "[7bdaff] M[-]", "[b6ffac] B[-]", "[ebff43] T[-]",
    "[ff9854] q[-]", "[fe615e] Q[-]", "[ff9cc7] s[-]", "[c6c6c6] S[-]",
};

namespace {

using engine::Decimal;

// 10^n for 0 <= n <= 28 (the decimal's range).
Decimal PowerOfTen(int n) {
    // Repeated multiplication stays within Decimal and so is exact.
    Decimal p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// "###." followed by `decimals` optional digits.
std::string PointFormat(int decimals) { return "###." + std::string(static_cast<size_t>(std::max(decimals, 0)), '#'); }

}  // namespace

std::string MetricSystem::Abbreviate(const Decimal& number, int maxSigFigs, bool round, bool useColor,
                                     const Decimal& maxValueWithoutAbbr, bool useRichText, bool withSpaces) {
    // Handled first because the "###" format writes nothing for zero.
    if (number.IsZero()) return "0";
    if (number < maxValueWithoutAbbr) return number.ToString("###");

    // Digits of the whole part, and its trailing zeros while the amount has no fraction.
    int digits = 0, zeros = 0;
    const Decimal ten = 10;
    for (Decimal v = number; v >= Decimal::One; v /= ten) {
        // `digits == zeros` holds only while each digit so far was a zero, so just the unbroken
        // run at the right end counts: 1020 has one. A fraction makes the first remainder nonzero,
        // so 1200.5 has none.
        if (digits == zeros && (v % ten).IsZero()) ++zeros;
        ++digits;
    }
    const int significant = digits - zeros;
    const int kept = std::min(significant, maxSigFigs);
    // For 1234567, seven digits give index 2 and one digit before the point. Numbers of 28 or 29
    // digits stay at the last suffix and show four or five digits before it.
    const int index = std::clamp((digits - 1) / 3, 0, 8);
    const int beforePoint = digits - 3 * index;

    Decimal value;
    std::string format;
    if (round) {
        // With 1234567 and a limit of 3 this is 2 decimals, giving "1.23 M".
        const int decimals = std::max(kept - beforePoint, 0);
        value = Decimal::Round(number / PowerOfTen(3 * index), decimals, engine::MidpointRounding::ToEven);
        format = PointFormat(decimals);
    } else {
        const int leading = kept <= 0 ? beforePoint : std::max(kept, beforePoint);
        // Cuts the surplus digits off before the point is put back: 1299999 with a limit of 2
        // becomes 12, then 1.2, where rounding would give 1.3.
        value = Decimal::Truncate(number / PowerOfTen(digits - leading));
        if (kept > beforePoint) {
            value /= PowerOfTen(kept - beforePoint);
            format = PointFormat(kept - beforePoint);
        } else {
            format = PointFormat(0);
        }
    }

    std::string text = value.ToString(format);
    if (!useColor)
        text += uncoloredAffix[static_cast<size_t>(index)];
    else if (useRichText)
        text += richTextAffix[static_cast<size_t>(index)];
    else
        text += affix[static_cast<size_t>(index)];
    if (!withSpaces) text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::string MetricSystem::ColorToHex(engine::Color color) { return color.ToHtmlRGBA().substr(0, 6); }
