#pragma once
// A text style of a theme: font, colour, size, outline and shadow, keyed by its
// use case. Content tools build styles from texts and compare them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Text;
}

class ThemeTextSettings {
public:
    std::string font;
    engine::Color color{1, 1, 1, 1};
    int size = 14;
    bool outline = false;
    engine::Color outlineColor{0, 0, 0, 0.5f};
    engine::Vector2 outlineOffset{1, -1};
    bool shadow = false;
    engine::Color shadowColor{0, 0, 0, 0.5f};
    engine::Vector2 shadowOffset{1, -1};
    std::string useCaseName;
    std::vector<std::string> usedBy;

    // Takes the look of `text` and its outline/shadow effects; notes its scene path.
    void Populate(const engine::Text& text);
    // Same font, colours within 1e-10 (squared RGBA distance), same outline and shadow flags.
    bool Matches(const ThemeTextSettings& other) const;
    // "<font>_<colorHex>" plus "_O" with an outline and "_S" with a shadow.
    std::string GetDescriptiveName(std::string_view colorHex) const;
};
