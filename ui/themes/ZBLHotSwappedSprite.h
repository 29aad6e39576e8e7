#pragma once
// A quiz screen element that takes a promo's style: under any style other
// than the switcher's default it shows that style's art for its slot; under
// the default style it keeps (or gets back) the screen's own art, which is the
// default look. An answer button's face also drops its tint while styled, so
// the style's button shows in its own colours.
#include <memory>

#include "engine/base/Math.h"
#include "ui/themes/HBHotSwappedSprite.h"

namespace engine::render {
struct Sprite;
}

class ZBLHotSwappedSprite : public HBHotSwappedSprite {
public:
    void SpriteSwap() override;
    // Showing the style's art rather than the screen's own.
    bool IsStyled() const { return styled_; }

protected:
    void Start() override { SpriteSwap(); }

private:
    bool saved_ = false;
    bool styled_ = false;
    std::shared_ptr<const engine::render::Sprite> ownSprite_;
    engine::Color ownColor_{1, 1, 1, 1};
    int ownType_ = 0;
};
