#pragma once
// The portrait-collection bar of the level-complete screen: the event's stars
// before this quiz's award, then filled to the stars now collected (the award
// was counted when it was paid), against the next portrait's price. The
// unlock sequence comes with the collection screens.
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ZBLPortraitCollectionProgressbar : public engine::Behaviour {
public:
    static constexpr float kFillDuration = 1.0f;

    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> percentText;
    // Set while a portrait unlock is being shown (never here: no unlocks yet).
    bool waitingForUnlock = false;

    // Fill and percent from the stars collected less this quiz's reward.
    void SetCurrentFillState();
    // Fills up to the stars collected with this quiz's reward; with `animate`
    // the fill tweens there, else it jumps.
    void Init(bool animate);

    // 0..1: the next portrait's share collected, less `withoutStars` of them.
    static float FillFor(int withoutStars);
    float shownFill() const { return shownFill_; }

private:
    void Show(float value);

    float shownFill_ = 0;
    engine::Tween fillTween_;
};
