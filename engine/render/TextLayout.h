#pragma once
// Text layout: rich-text parsing, wrapping, alignment, best fit and truncation,
// giving glyph positions for drawing and per-character cells for measuring.
//
// Input sizes (font size, rect size) are in UI units; `pixelsPerUnit` (the canvas
// scale) turns them into pixels. Every position in the result is in pixels,
// relative to the rect's top-left corner, y down. Preferred sizes are in units.
//
// Rich text: <b>, <i>, <size=N>, <color=#RRGGBB[AA]> or <color=name>, nested.
// A tag without its matching close (or a close without its open) and any other
// tag are shown literally.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/TextTypes.h"

namespace engine::render {

class FontFace;
class FontLibrary;

// A glyph to draw: the pen sits on the baseline at `pen`.
struct PlacedGlyph {
    uint32_t codepoint;
    int face;           // index into TextLayout::faces
    Vector2 pen;
    Color color;
    bool hasColor;      // from a <color> tag; else the text's own colour applies
};

// Consecutive characters of one line sharing a style.
struct TextRun {
    std::string text;
    int line = 0;
    int face = 0;
    int fontSize = 0;   // units
    bool bold = false, italic = false;
    Color color;
    bool hasColor = false;
    Vector2 origin;     // pen at the run's start, on the baseline
    float width = 0;
};

struct TextLine {
    float top = 0, height = 0, baseline = 0;
    float x = 0, width = 0;       // after alignment
    size_t firstChar = 0, charCount = 0;  // into TextLayout::chars
};

// One per shown character (blanks included, line breaks not).
struct CharQuad {
    size_t byteOffset = 0;  // into plainText / displayedText
    uint32_t codepoint = 0;
    int line = 0;
    Rect rect;              // the character's cell: pen to pen + advance, line top to bottom
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    Vector2 corner(int i) const;
};

struct TextLayout {
    std::vector<std::shared_ptr<FontFace>> faces;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    std::vector<CharQuad> chars;
    std::string plainText;      // tags removed
    std::string displayedText;  // the prefix of plainText that is shown
    int fontSize = 0;           // units; the chosen size under best fit
    bool truncated = false;     // lines were dropped to fit the height
    Rect bounds;                // of the shown lines, pixels
    float pixelsPerUnit = 1;
    float preferredWidth = 0;   // units: unwrapped width at the set size
    float preferredHeight = 0;  // units: height when wrapped at the rect's width
};

// Without a library, FontLibrary::Default() provides the fonts.
TextLayout LayoutText(std::string_view text, const TextSettings& settings);
TextLayout LayoutText(std::string_view text, const TextSettings& settings, FontLibrary& fonts);
std::shared_ptr<const TextLayout> MakeTextLayout(std::string_view text, const TextSettings& settings);
std::shared_ptr<const TextLayout> MakeTextLayout(std::string_view text, const TextSettings& settings,
                                                 FontLibrary& fonts);

// UTF-8 decoding; invalid bytes come back as U+FFFD, one byte each.
uint32_t NextCodepoint(std::string_view text, size_t& index);

}  // namespace engine::render
