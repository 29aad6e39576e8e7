/*
 * Turns rectangles, sprites and text into draw records and passes each to Add; text is laid out
 * when added, so its record carries a finished layout.
 */
#include "engine/render/DrawList.h"

#include "engine/render/TextLayout.h"

namespace engine::render {

void DrawList::AddRect(const Rect& rect, Color color) {
    Quad q;
    q.rect = rect;
    q.color = color;
    Add(std::move(q));
}

void DrawList::AddSprite(const Rect& rect, std::shared_ptr<const Sprite> sprite, Color color, ImageType type) {
    Quad q;
    q.rect = rect;
    q.sprite = std::move(sprite);
    q.color = color;
    q.type = type;
    Add(std::move(q));
}

void DrawList::AddText(std::string_view text, const TextSettings& settings, const Rect& rect, Color color) {
    TextSettings s = settings;
    // Size and scale are overridden in a copy, so the rectangle decides the layout area and the
    // caller's settings stay unchanged.
    s.size = rect.size();
    s.pixelsPerUnit = 1;
    TextDraw t;
    t.layout = MakeTextLayout(text, s);
    t.origin = rect.position();
    t.color = color;
    Add(std::move(t));
}

}  // namespace engine::render
