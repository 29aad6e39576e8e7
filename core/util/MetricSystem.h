#pragma once
// Shortens large amounts by groups of three digits with a suffix (12K, 1.5 M),
// optionally coloured for rich text or for the older bracket colour markup.
#include <array>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {
class Decimal;
}

class MetricSystem {
public:
    // Indexed by the group of three digits: 0 no suffix, 1 thousands, ... 8.
    static const std::array<std::string_view, 9> uncoloredAffix;
    static const std::array<std::string_view, 9> affixColor;
    static const std::array<std::string_view, 9> richTextAffix;
    static const std::array<std::string_view, 9> affix;

    // Amounts below `maxValueWithoutAbbr` are written whole; others keep at most
    // `maxSigFigs` significant digits of their whole part before the suffix.
    static std::string Abbreviate(const engine::Decimal& number, int maxSigFigs, bool round, bool useColor,
                                  const engine::Decimal& maxValueWithoutAbbr, bool useRichText, bool withSpaces);

    // "RRGGBB", upper-case; alpha is dropped.
    static std::string ColorToHex(engine::Color color);
};
