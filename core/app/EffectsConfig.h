/*
 * Keeps the values in three groups, popup transitions, button tints and button press scaling, each
 * headed by its flag. The getters return copies, so a value taken before Read does not follow a
 * later change. Read updates the same object in place, key by key, which means a record may name
 * just the fields it wants to alter.
 */
#pragma once
// Project-wide defaults for popup transitions and button feedback. Window
// transitions and multi-graphic buttons copy them when they start, each group
// only when its override flag is set.
#include "engine/base/Math.h"
#include "engine/json/JsonFwd.h"
#include "engine/tween/Ease.h"

class EffectsConfig {
public:
    // The JSON carries these numbers and Read casts them, so renumbering changes what existing
    // records mean.
    enum class TransformType { Percentage = 0, Pixel = 1 };
    enum class ScaleTransitionType { Static = 0, Animated = 1 };

    // On from the start, while both button flags start off: without a record, the popup group
    // alone overrides.
    bool overridePopupTransitions = true;
    engine::Vector3 popupEaseInFromScale{0.7f, 0.7f, 0.7f};
    engine::Vector3 popupEaseOutToScale{0, 0, 0};
    float popupEaseInDuration = 0.3f;
    float popupEaseOutDuration = 0.2f;
    // OutBack runs past its end value before settling, so the scale briefly exceeds its target.
    engine::Ease popupEaseInType = engine::Ease::OutBack;
    // InCubic starts slowly: halfway through the 0.2 seconds it has covered 0.5 cubed, one eighth
    // of the change.
    engine::Ease popupEaseOutType = engine::Ease::InCubic;
    bool overrideButtonTintGraphics = false;
    engine::Color buttonPressedTint{0.85f, 0.85f, 0.85f, 1};
    engine::Color buttonDisabledTint{0.7f, 0.7f, 0.7f, 1};
    float buttonFadeDuration = 0.07f;
    bool overrideButtonPressScales = false;
    // Read treats each key alone: a record that sets only this to Pixel keeps 0.92 in
    // pressedScale.
    TransformType buttonScaleTransformType = TransformType::Percentage;
    ScaleTransitionType buttonScaleTransitionType = ScaleTransitionType::Animated;
    engine::Vector2 pressedScale{0.92f, 0.92f};
    float buttonScaleDuration = 0.2f;
    engine::Ease buttonScaleEase = engine::Ease::OutElastic;
    bool useButtonSpritePivots = false;

    bool OverridePopupTransitions() const { return overridePopupTransitions; }
    engine::Vector3 PopupEaseInFromScale() const { return popupEaseInFromScale; }
    engine::Vector3 PopupEaseOutToScale() const { return popupEaseOutToScale; }
    float PopupEaseInDuration() const { return popupEaseInDuration; }
    float PopupEaseOutDuration() const { return popupEaseOutDuration; }
    engine::Ease PopupEaseInType() const { return popupEaseInType; }
    engine::Ease PopupEaseOutType() const { return popupEaseOutType; }
    bool OverrideButtonTintGraphics() const { return overrideButtonTintGraphics; }
    engine::Color ButtonPressedTint() const { return buttonPressedTint; }
    engine::Color ButtonDisabledTint() const { return buttonDisabledTint; }
    float ButtonFadeDuration() const { return buttonFadeDuration; }
    bool OverrideButtonPressScales() const { return overrideButtonPressScales; }
    TransformType ButtonScaleTransformType() const { return buttonScaleTransformType; }
    ScaleTransitionType ButtonScaleTransitionType() const { return buttonScaleTransitionType; }
    engine::Vector2 PressedScale() const { return pressedScale; }
    float ButtonScaleDuration() const { return buttonScaleDuration; }
    engine::Ease ButtonScaleEase() const { return buttonScaleEase; }
    bool UseButtonSpritePivots() const { return useButtonSpritePivots; }

    // Reads the record; an absent or mistyped key keeps its value (mistyped: a warning).
    void Read(const engine::Json& json);
};
