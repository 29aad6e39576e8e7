/*
 * Converts between Themes values and their text names through one table searched in both
 * directions.
 */
#include "ui/themes/Themes.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<std::string_view, Themes>, 8> kThemes{{
    {"None", Themes::None},
    {"Skeuomorphic", Themes::Skeuomorphic},
    {"Neon", Themes::Neon},
    {"Photoreal", Themes::Photoreal},
    {"Linear", Themes::Linear},
    {"Flat", Themes::Flat},
    {"Vov", Themes::Vov},
    {"Corrowan", Themes::Corrowan},
}};
}  // namespace

// An unlisted value gives an empty view; None gives "None".
std::string_view ThemeName(Themes theme) {
    for (const auto& [name, value] : kThemes)
        if (value == theme) return name;
    return {};
}

// The match is exact: "Neon" gives Themes::Neon, "neon" gives nullopt.
std::optional<Themes> ThemeFromName(std::string_view name) {
    for (const auto& [n, value] : kThemes)
        if (n == name) return value;
    return std::nullopt;
}
