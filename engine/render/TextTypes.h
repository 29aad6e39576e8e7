#pragma once
// The light part of text: style, alignment and overflow settings, for headers
// that hold them without needing fonts or layout.
#include <string>

#include "engine/base/Math.h"

namespace engine::render {

inline constexpr const char* kDefaultFontFamily = "DejaVuSans";

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
    std::string font = kDefaultFontFamily;
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;  // largest size in [minSize, maxSize] that fits the rect
    int minSize = 10;
    int maxSize = 40;
    Vector2 size;               // the rect, units
    float pixelsPerUnit = 1.0f;
};

}  // namespace engine::render
