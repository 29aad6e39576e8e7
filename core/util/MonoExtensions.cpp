/*
 * Small helpers for transforms, delayed calls, scroll views, UI anchors and the bits of an
 * integer. The anchor setters look up a point first and leave the rectangle untouched when the
 * anchor has none. The bit functions share one mask and work on unsigned values, so the sign bit
 * can be used like the others.
 */
#include "core/util/MonoExtensions.h"

#include <optional>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

namespace {

// The parameters are taken by value so that they live in the coroutine across its waits. A `count`
// of 0 or less waits for no frame, and an empty callback is skipped.
engine::Routine CallAfterEndsOfFrame(std::function<void()> callback, int count) {
    for (int i = 0; i < count; ++i) co_await engine::EndOfFrame{};
    if (callback) callback();
}

// Only the low five bits of `bit` count, which keeps the shift defined: 33 selects bit 1 and -1
// selects bit 31.
std::uint32_t Mask(int bit) { return 1u << (static_cast<unsigned>(bit) & 31u); }

std::optional<engine::Vector2> AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::topLeft: return engine::Vector2{0, 1};
        case Anchor::topCenter: return engine::Vector2{0.5f, 1};
        case Anchor::topRight: return engine::Vector2{1, 1};
        case Anchor::centerLeft: return engine::Vector2{0, 0.5f};
        case Anchor::centerCenter: return engine::Vector2{0.5f, 0.5f};
        case Anchor::centerRight: return engine::Vector2{1, 0.5f};
        case Anchor::bottomLeft: return engine::Vector2{0, 0};
        case Anchor::bottomCenter: return engine::Vector2{0, 0.5f};
        case Anchor::bottomRight: return engine::Vector2{0, 1};
        default: return std::nullopt;
    }
}

std::optional<engine::Vector2> AnchorPointWrongly(Anchor anchor) {
    if (anchor == Anchor::centerRight) return engine::Vector2{0.5f, 1};
    return AnchorPoint(anchor);
}

}  // namespace

void MonoExtensions::ResetLocal(engine::Transform& transform) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(engine::Quaternion::identity());
    transform.SetLocalScale({1, 1, 1});
}

engine::RoutineHandle MonoExtensions::DelayedCallEndOfFrame(engine::Behaviour& behaviour,
                                                            std::function<void()> callback, int count) {
    return behaviour.StartRoutine(CallAfterEndsOfFrame(std::move(callback), count));
}

// Vertical position 1 is the top and 0 the bottom; the horizontal position is set to 0 as well.
void MonoExtensions::ScrollToTop(engine::ScrollRect& scrollView) { scrollView.SetNormalizedPosition({0, 1}); }

void MonoExtensions::ScrollToBottom(engine::ScrollRect& scrollView) { scrollView.SetNormalizedPosition({0, 0}); }

void MonoExtensions::SetUIAnchor(engine::RectTransform& rect, Anchor anchor) {
    std::optional<engine::Vector2> point = AnchorPoint(anchor);
    if (!point) return;
    // The same point for both anchors means the rectangle doesn't stretch with its parent.
    rect.SetAnchors(*point, *point);
    rect.SetPivot(*point);
}

// Unlike SetUIAnchor, this leaves the pivot as it was.
void MonoExtensions::SetUIAnchor_WRONGLY(engine::RectTransform& rect, Anchor anchor) {
    std::optional<engine::Vector2> point = AnchorPointWrongly(anchor);
    if (!point) return;
    rect.SetAnchors(*point, *point);
}

// Setting bit 1 of 5 gives 7; UnsetBit turns that back into 5.
std::int32_t MonoExtensions::SetBit(std::int32_t value, int bit) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) | Mask(bit));
}

std::int32_t MonoExtensions::UnsetBit(std::int32_t value, int bit) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & ~Mask(bit));
}

std::int32_t MonoExtensions::SetUnsetBit(std::int32_t value, int bit, bool isOn) {
    return isOn ? SetBit(value, bit) : UnsetBit(value, bit);
}

bool MonoExtensions::IsBitSet(std::int32_t value, int bit) {
    // Compared with zero, because the masked value is the bit's weight and not 1.
    return (static_cast<std::uint32_t>(value) & Mask(bit)) != 0;
}
