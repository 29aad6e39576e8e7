#pragma once
// The visual themes; the enumeration name is the theme's text form.
#include <optional>
#include <string_view>

enum class Themes { None = 0, Skeuomorphic = 1, Neon = 2, Photoreal = 3, Linear = 4, Flat = 5, Vov = 6, Corrowan = 7 };

std::string_view ThemeName(Themes theme);
std::optional<Themes> ThemeFromName(std::string_view name);
