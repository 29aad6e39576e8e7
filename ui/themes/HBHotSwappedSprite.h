#pragma once
// A screen element the hot-swap styles re-skin: image sprite, raw image
// texture, text colour or shadow, by its slot.
#include "engine/object/Component.h"
#include "ui/themes/HotSwapSpriteType.h"

class HBHotSwappedSprite : public engine::Behaviour {
public:
    HotSwapSpriteType myType = HotSwapSpriteType::background;

    virtual void SpriteSwap();
};

// The religious title's element, which takes its style as soon as it is created.
class HVSHBHotSwappedSprite : public HBHotSwappedSprite {
protected:
    void Awake() override { SpriteSwap(); }
};
