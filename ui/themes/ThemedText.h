#pragma once
// A text that takes a theme's text style: font, colour, outline and shadow (the
// style's size is left alone), and can copy its look back into a style.
#include <string>

#include "engine/object/Component.h"

class ThemeTextSettings;

class ThemedText : public engine::Behaviour {
public:
    std::string textTypeTag;

    // Missing effects the style uses are added once; unused ones are disabled.
    void ApplyThemeTextSettings(const ThemeTextSettings& style);
    void UpdateThemeTextSettings(ThemeTextSettings& style) const;
};
