#pragma once
// The portrait-collection bar of the level-complete screen: the current
// portrait's fill before this quiz's stars, then filled by them, against the
// next portrait's price. The unlock sequence comes with the collection screens.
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

    // Fill and percent from the stars collected before this quiz's reward.
    void SetCurrentFillState();
    // Fills up to the stars of this quiz's final reward; with `animate` the
    // fill tweens there, else it jumps.
    void Init(bool animate);

    // 0..1: the current portrait's share collected with `extraStars` more.
    static float FillFor(int extraStars);
    float shownFill() const { return shownFill_; }

private:
    void Show(float value);

    float shownFill_ = 0;
    engine::Tween fillTween_;
};
