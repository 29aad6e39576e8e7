#pragma once
// A button that tints all its graphics together, shows overlay images while
// disabled or pressed, and moves or scales parts of itself while pressed. The
// project's button defaults (EffectsConfig) apply when it wakes.
#include <vector>

#include "core/app/EffectsConfig.h"
#include "engine/base/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

class MultiGraphicButton : public engine::Button {
public:
    using TransformType = EffectsConfig::TransformType;
    using ScaleTransitionType = EffectsConfig::ScaleTransitionType;

    bool autoGetTintGraphics = false;
    engine::Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    engine::Color disabledTint{0.7f, 0.7f, 0.7f, 1};
    float tintFadeDuration = 0.07f;
    std::vector<engine::Ref<engine::Graphic>> dontTintGraphics;

    bool useOverlay = false;
    std::vector<engine::Ref<engine::Image>> overlays;
    bool useOverlayWhenPressed = false;
    std::vector<engine::Ref<engine::Image>> pressedOverlays;

    std::vector<engine::Ref<engine::RectTransform>> offsetTransforms;
    TransformType pressedOffsetType = TransformType::Percentage;
    engine::Vector2 pressedOffset{0, 0};

    std::vector<engine::Ref<engine::RectTransform>> scalingTransforms;
    TransformType pressedScalingType = TransformType::Percentage;
    ScaleTransitionType scaleTransitionType = ScaleTransitionType::Static;
    engine::Vector2 pressedScale{0, 0};
    float buttonScaleDuration = 0.2f;
    engine::Ease buttonScaleEase = engine::Ease::OutElastic;

    engine::UIEvent<> onClickDown;
    engine::UIEvent<> onClickUp;

    // Runtime: the graphics tinted and the parts' rest values.
    std::vector<engine::Ref<engine::Graphic>> tintGraphicsRuntime;
    std::vector<engine::Vector2> initialOffsetTransformsPos;
    std::vector<engine::Vector3> initialScalingTransformsValue;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Moves the pivot and shifts the local position so that the rectangle stays
    // where it is on screen.
    static void SetPivotKeepingScreenPosition(engine::RectTransform& rect, engine::Vector2 pivot);

protected:
    void Awake() override;
    void DoStateTransition(SelectionState state, bool instant) override;
    // The multi-graphic look of `state`, without the engine's own transition.
    void ApplyMultiGraphicState(SelectionState state, bool instant);
    void SetOverlays(bool disabled, bool pressed);

private:
    void ApplyEffectDefaults();
    void CollectTintGraphics();
    void RecordRestValues();
    engine::Vector2 ButtonSize() const;
    void ScalePart(engine::RectTransform& rect, engine::Vector3 scale, bool instant);
    bool restRecorded_ = false;
};
