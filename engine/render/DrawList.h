#pragma once
// A frame's drawing, as an ordered list of commands for a Renderer.
//
// Coordinates are screen pixels with the origin at the top-left, y down.
// UI space has its origin at the bottom-left with y up; UiToScreen converts.
// Rotations are in degrees, counter-clockwise as seen on screen (the UI's z
// rotation), about a pivot given in screen pixels. Alpha from canvas groups is
// multiplied into the colours by the caller.
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct TextLayout;
struct TextSettings;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct Quad {
    Rect rect;                    // before rotation
    float rotation = 0;
    Vector2 pivot;
    // Sprite, else texture (a raw image), else a flat colour.
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Texture> texture;
    Rect uv{0, 0, 1, 1};          // part of the sprite/texture, normalised, top-left origin
    Color color = Color::white();
    ImageType type = ImageType::Simple;
    float borderScale = 1;        // screen pixels per sprite pixel for sliced borders
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's shape inside rect, centred
};

// Shadow (one copy) or outline (four copies at +-x, +-y), drawn beneath the text.
struct TextEffect {
    Vector2 distance{1, 1};  // screen pixels, y down
    Color color{0, 0, 0, 0.5f};
    bool outline = false;
    bool useGraphicAlpha = true;  // multiply by the text colour's alpha
};

struct TextDraw {
    std::shared_ptr<const TextLayout> layout;
    Vector2 origin;               // where the layout's rect top-left lands
    Color color = Color::black(); // runs without a <color> tag; its alpha scales all
    float rotation = 0;
    Vector2 pivot;
    std::vector<TextEffect> effects;
};

struct PushClip {
    Rect rect;  // intersected with the clip already in force
};
struct PopClip {};

using DrawCommand = std::variant<Quad, TextDraw, PushClip, PopClip>;

class DrawList {
public:
    void Add(Quad quad) { commands_.emplace_back(std::move(quad)); }
    void Add(TextDraw text) { commands_.emplace_back(std::move(text)); }
    // Shorthands for the common cases.
    void AddRect(const Rect& rect, Color color);
    void AddSprite(const Rect& rect, std::shared_ptr<const Sprite> sprite, Color color = Color::white(),
                   ImageType type = ImageType::Simple);
    // Lays the text out at the rect's size (pixelsPerUnit 1) and draws it there.
    void AddText(std::string_view text, const TextSettings& settings, const Rect& rect, Color color);
    void PushClipRect(const Rect& rect) { commands_.emplace_back(PushClip{rect}); }
    void PopClipRect() { commands_.emplace_back(PopClip{}); }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    void Clear() { commands_.clear(); }

private:
    std::vector<DrawCommand> commands_;
};

// UI space (origin bottom-left, y up) to screen space, for a screen `height` tall.
inline Vector2 UiToScreen(Vector2 p, float height) { return {p.x, height - p.y}; }
inline Rect UiToScreen(const Rect& r, float height) { return {r.x, height - r.y - r.height, r.width, r.height}; }
// A UI uv rect (origin bottom-left) as the top-left-origin rect Quad::uv wants.
inline Rect UiUvToScreen(const Rect& uv) { return {uv.x, 1 - uv.y - uv.height, uv.width, uv.height}; }

}  // namespace engine::render
