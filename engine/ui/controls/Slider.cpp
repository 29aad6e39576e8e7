/*
 * Maps a value to the anchors of the fill and handle rects, and a pointer position back to a
 * value. A press or drag runs through UpdateDrag, SetNormalizedValue and Set, which clamps,
 * stores, redraws and then notifies. OnPointerDown must come before OnDrag, as it sets the grab
 * offset that the drag subtracts.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

#include "engine/input/EventData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/detail/Axis.h"
#include "engine/ui/controls/detail/CloneRefs.h"

namespace engine {

using detail::At;

// The index given to At: 0 for x, 1 for y.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

// True when the value grows against the axis, to the left or downwards.
bool Slider::reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    if (direction_ == d) return;
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    // Brings the value into the new range, and notifies if that moves it: with value 0.2, a
    // minimum of 0.5 gives 0.5.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    // Needed even when Set changes nothing, as it then returns before drawing. A value of 0.5 in
    // 0..1 stays 0.5 when the maximum becomes 2, but its place moves from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The minimum may be above the maximum, so the bounds are sorted first.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN and both infinities become the lower bound, so even positive infinity does not give the
    // upper one.
    if (!std::isfinite(v)) v = lo;
    float out = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) out = std::nearbyint(out);
    return out;
}

void Slider::Set(float v, bool sendCallback) {
    float next = ClampValue(v);
    // An unchanged value raises no callback, which also ends the recursion when a listener sets
    // the same value again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

// At n = 0.25, left to right, the fill spans anchors 0 to 0.25 and the handle sits at 0.25; right
// to left, the fill spans 0.75 to 1 and the handle sits at 0.75. The cross axis stays stretched
// over 0..1. A filled image keeps full anchors and shows n as its fill amount instead.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min{0, 0}, max{1, 1};
        Image* img = fill->GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else if (reverse()) {
            At(min, a) = 1 - n;
        } else {
            At(max, a) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min{0, 0}, max{1, 1};
        At(min, a) = At(max, a) = reverse() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* handle = handleRect_.get();
    RectTransform* fill = fillRect_.get();
    // Anchors are fractions of the parent, so the parent's rect is the track to measure against.
    // With neither rect set, the pointer cannot move the value.
    RectTransform* area = handle ? handle->parentRectTransform() : (fill ? fill->parentRectTransform() : nullptr);
    if (!area) return;
    int a = axis();
    Rect r = area->rect();
    float length = At(r.size(), a);
    if (length <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local)) return;
    // Measures from the rect's position instead of the local origin, less the grab offset. On a
    // track 200 long, 50 gives t = 0.25, or 0.75 when reversed.
    local = local - r.position() - offset_;
    float t = Mathf::Clamp01(At(local, a) / length);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each press, so an earlier grab does not shift a jump to a new point.
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect_.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                                     eventData.enterEventCamera())) {
        // Grabbing the handle keeps it under the finger instead of jumping.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     eventData.pressEventCamera(), local))
            offset_ = local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly, so enabling corrects the value without notifying listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

void Slider::CopyStateFrom(const Component& original) {
    // The base goes first with its own fields. The rects copied below use the same cloneRefs_,
    // which Selectable::Awake resolves. Listeners are not copied.
    Selectable::CopyStateFrom(original);
    auto* o = dynamic_cast<const Slider*>(&original);
    if (!o) return;
    cloneRefs_.Copy(original, o->fillRect_, fillRect_, *this);
    cloneRefs_.Copy(original, o->handleRect_, handleRect_, *this);
    direction_ = o->direction_;
    minValue_ = o->minValue_;
    maxValue_ = o->maxValue_;
    wholeNumbers_ = o->wholeNumbers_;
    value_ = o->value_;
}

}  // namespace engine
