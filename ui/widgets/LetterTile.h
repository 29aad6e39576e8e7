#pragma once
// One letter tile of a word board: its letter, and a highlight in the theme's
// tile colour that fades in and out.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}

class LetterTile : public engine::Behaviour {
public:
    static constexpr float kHighlightFadeSeconds = 0.2f;

    engine::Ref<engine::Text> letterText;
    engine::Ref<engine::Image> highlight;
    engine::Ref<engine::RectTransform> bgRect;
    bool isHiglighted = false;

    std::string letter() const;
    void SetLetter(const std::string& text);
    void SetHighlight(bool state);
    // The area that takes the drag over the tile.
    engine::RectTransform* CollisionRect() const { return bgRect.get(); }

protected:
    void Start() override;
};
