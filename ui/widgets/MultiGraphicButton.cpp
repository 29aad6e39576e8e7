/*
 * Drives the look of a button made of several parts. On waking it takes the project's defaults,
 * gathers the graphics to tint and records where its parts rest. Each later state change then
 * works out tint, overlays, offsets and scales from those recorded values, not from the parts'
 * current ones, so repeated presses do not add up. The engine's own transition follows after that.
 */
#include "ui/widgets/MultiGraphicButton.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void MultiGraphicButton::Awake() {
    engine::Button::Awake();
    ApplyEffectDefaults();
    if (autoGetTintGraphics) CollectTintGraphics();
    // Recorded last, because ApplyEffectDefaults may add the button's own rectangle to the scaled
    // parts.
    RecordRestValues();
}

void MultiGraphicButton::ApplyEffectDefaults() {
    // Without a configuration the button keeps the values set on its own fields. The three groups
    // below are switched independently.
    if (!App::config || !App::config->effectsConfig) return;
    const EffectsConfig& fx = *App::config->effectsConfig;
    if (fx.OverrideButtonTintGraphics()) {
        pressedTint = fx.ButtonPressedTint();
        disabledTint = fx.ButtonDisabledTint();
        tintFadeDuration = fx.ButtonFadeDuration();
    }
    if (fx.OverrideButtonPressScales()) {
        // Parts chosen for this button win; the button itself is scaled only when none were
        // listed.
        if (scalingTransforms.empty())
            if (auto* own = GetComponent<engine::RectTransform>()) scalingTransforms.push_back(own);
        pressedScalingType = fx.ButtonScaleTransformType();
        pressedScale = fx.PressedScale();
        scaleTransitionType = fx.ButtonScaleTransitionType();
        buttonScaleDuration = fx.ButtonScaleDuration();
        buttonScaleEase = fx.ButtonScaleEase();
    }
    if (fx.UseButtonSpritePivots()) {
        engine::Image* face = image();
        auto* rect = GetComponent<engine::RectTransform>();
        if (face && rect && face->sprite()) {
            // Our sprites carry no pivot of their own: theirs is the centre.
            SetPivotKeepingScreenPosition(*rect, {0.5f, 0.5f});
        }
    }
}

// With a size of 100 by 40, scale 1, no rotation and a pivot going from (0, 0) to (0.5, 0.5),
// delta is (0.5, 0.5) and the local position moves by (50, 20).
void MultiGraphicButton::SetPivotKeepingScreenPosition(engine::RectTransform& rect, engine::Vector2 pivot) {
    const engine::Vector2 delta = pivot - rect.pivot();
    // Compares the squared distance, so pivots less than 0.00001 apart count as equal and nothing
    // is written.
    if (delta.x * delta.x + delta.y * delta.y < 1e-10f) return;
    const engine::Vector2 size = rect.size();
    const engine::Vector3 scale = rect.localScale();
    // The local position is measured in the parent's space, so the shift has to be scaled and
    // rotated like the rectangle itself.
    const engine::Vector3 shift = rect.localRotation() *
                                  engine::Vector3(delta.x * size.x * scale.x, delta.y * size.y * scale.y, 0);
    // Read before SetPivot, so the sum below does not depend on what that call does to the
    // position.
    const engine::Vector3 position = rect.localPosition();
    rect.SetPivot(pivot);
    rect.SetLocalPosition(position + shift);
}

void MultiGraphicButton::CollectTintGraphics() {
    // Starts from an empty list, so collecting again does not tint a graphic twice.
    tintGraphicsRuntime.clear();
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        const bool excluded = std::any_of(dontTintGraphics.begin(), dontTintGraphics.end(),
                                          [g](const engine::Ref<engine::Graphic>& d) { return d.get() == g; });
        if (!excluded) tintGraphicsRuntime.push_back(g);
    }
}

// A null entry still gets a placeholder, (0, 0) or scale 1, so that index i means the same part in
// both the part list and its rest list.
void MultiGraphicButton::RecordRestValues() {
    initialOffsetTransformsPos.clear();
    for (const auto& rect : offsetTransforms) initialOffsetTransformsPos.push_back(rect ? rect->anchoredPosition() : engine::Vector2{});
    initialScalingTransformsValue.clear();
    for (const auto& rect : scalingTransforms)
        initialScalingTransformsValue.push_back(rect ? rect->localScale() : engine::Vector3(1, 1, 1));
    restRecorded_ = true;
}

// Includes the button's own scale: a sizeDelta of 200 by 80 at scale 0.5 gives 100 by 40. Without
// a rectangle the size is zero, and percentage offsets then move nothing.
engine::Vector2 MultiGraphicButton::ButtonSize() const {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return {};
    const engine::Vector3 scale = rect->localScale();
    return {rect->sizeDelta().x * scale.x, rect->sizeDelta().y * scale.y};
}

void MultiGraphicButton::ScalePart(engine::RectTransform& rect, engine::Vector3 scale, bool instant) {
    // A tween still running from the previous state would go on writing the scale and fight the
    // new one.
    engine::Tweens::Kill(&rect);
    if (instant || scaleTransitionType == ScaleTransitionType::Static) {
        rect.SetLocalScale(scale);
        return;
    }
    engine::tween::Scale(rect, scale, buttonScaleDuration).SetEase(buttonScaleEase).SetUpdate(true);
}

// Each flag guards its own list; with the flag off those images are left as they are, not switched
// off.
void MultiGraphicButton::SetOverlays(bool disabled, bool pressed) {
    if (useOverlay)
        for (const auto& o : overlays)
            if (o) o->SetEnabled(disabled);
    if (useOverlayWhenPressed)
        for (const auto& o : pressedOverlays)
            if (o) o->SetEnabled(pressed);
}

void MultiGraphicButton::ApplyMultiGraphicState(SelectionState state, bool instant) {
    // Records again when nothing is recorded yet or a list has changed length, since the loops
    // below index both lists together. Whatever the parts show at that moment becomes their rest,
    // and swapping a part for another at the same length is not noticed.
    if (!restRecorded_ || initialOffsetTransformsPos.size() != offsetTransforms.size() ||
        initialScalingTransformsValue.size() != scalingTransforms.size())
        RecordRestValues();

    const engine::Color tint = state == SelectionState::Pressed    ? pressedTint
                               : state == SelectionState::Disabled ? disabledTint
                                                                   : engine::Color::white();
    if (autoGetTintGraphics)
        for (const auto& g : tintGraphicsRuntime)
            if (g) g->CrossFadeColor(tint, instant ? 0 : tintFadeDuration, true, true);

    // An inactive button gets the tint but no overlays, offsets or scales.
    if (!gameObject().activeInHierarchy()) return;
    const bool pressed = state == SelectionState::Pressed;
    SetOverlays(state == SelectionState::Disabled, pressed);

    // Taken before the scaling loop, which may change the button's own scale.
    const engine::Vector2 size = ButtonSize();
    for (size_t i = 0; i < offsetTransforms.size(); ++i) {
        engine::RectTransform* rect = offsetTransforms[i].get();
        if (!rect) continue;
        engine::Vector2 target = initialOffsetTransformsPos[i];
        // A Pixel offset is added as it stands; otherwise it is a share of the button's size. An
        // offset of (0, -0.1) on a button 80 high moves the part down by 8. The move is immediate,
        // whatever `instant` says.
        if (pressed)
            target = target + (pressedOffsetType == TransformType::Pixel
                                   ? pressedOffset
                                   : engine::Vector2{pressedOffset.x * size.x, pressedOffset.y * size.y});
        rect->SetAnchoredPosition(target);
    }
    for (size_t i = 0; i < scalingTransforms.size(); ++i) {
        engine::RectTransform* rect = scalingTransforms[i].get();
        if (!rect) continue;
        const engine::Vector3 rest = initialScalingTransformsValue[i];
        engine::Vector3 target = rest;
        // For a rest scale of 2 and a pressedScale of 0.9, Pixel gives 0.9, replacing the rest
        // scale, while Percentage gives 1.8. A pressedScale of 0 shrinks the part to nothing in
        // both.
        if (pressed)
            target = pressedScalingType == TransformType::Pixel
                         ? engine::Vector3(pressedScale.x, pressedScale.y, 1)
                         : engine::Vector3(rest.x * pressedScale.x, rest.y * pressedScale.y, rest.z);
        ScalePart(*rect, target, instant);
    }
}

void MultiGraphicButton::DoStateTransition(SelectionState state, bool instant) {
    ApplyMultiGraphicState(state, instant);
    engine::Button::DoStateTransition(state, instant);
}

void MultiGraphicButton::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    // Raised after the base class has handled the press, with no check here of whether the button
    // is interactable.
    onClickDown.Invoke();
}

void MultiGraphicButton::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Button::OnPointerUp(eventData);
    onClickUp.Invoke();
}
