#pragma once
// The quiz style: adds the category popup background, the answer-button sprite
// names (looked up in the manager's sprite dictionary), the darkened question
// background and the question text's colour and shadow. Its two remote
// backgrounds are assigned crosswise: the picture named by
// gameplayBackgroundName becomes the category popup background and the one
// named by categoryPopupBackgroundName the gameplay background.
#include <string>

#include "ui/themes/HBHotSwapLookup.h"

class ZBLHotSwapLookup : public HBHotSwapLookup {
public:
    Sprite categoryPopupBackground;
    std::string gameplayBackgroundName;
    std::string categoryPopupBackgroundName;
    std::string answerBGSpriteRegular;
    std::string answerBGSpritePress;
    Sprite darkQuestionBG;
    engine::Color questionTextColor{1, 1, 1, 1};
    bool questionTextShadow = false;

    void DoBeginLogic() override;
    Sprite GetSprite(HotSwapSpriteType type) const override;
    engine::Color GetColor(HotSwapSpriteType type) const override;
    bool GetBool(HotSwapSpriteType type) const override;
    std::shared_ptr<HBHotSwapLookup> Clone() const override { return std::make_shared<ZBLHotSwapLookup>(*this); }

protected:
    // The delivered picture, as a sprite, into a slot of this style while it lives.
    ImageCallback IntoSlot(Sprite ZBLHotSwapLookup::*slot);
};
