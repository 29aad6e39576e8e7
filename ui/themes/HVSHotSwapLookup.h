#pragma once
// The religious title's style: adds a chapter background picture, which also
// becomes the gameplay background once delivered.
#include <string>

#include "ui/themes/ZBLHotSwapLookup.h"

class HVSHotSwapLookup : public ZBLHotSwapLookup {
public:
    std::string chapterBackground;

    void DoBeginLogic() override;
    Texture GetTexture(HotSwapSpriteType type) override;
    std::shared_ptr<HBHotSwapLookup> Clone() const override { return std::make_shared<HVSHotSwapLookup>(*this); }
};
