#pragma once
// Small operations on transforms, scroll views, UI anchors and bit fields.
#include <cstdint>
#include <functional>

#include "core/util/Anchor.h"
#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class MonoExtensions {
public:
    // Local position and rotation zero, local scale one.
    static void ResetLocal(engine::Transform& transform);
    // Runs `callback` on `behaviour` after `count` ends of frame; at once when
    // count <= 0.
    static engine::RoutineHandle DelayedCallEndOfFrame(engine::Behaviour& behaviour, std::function<void()> callback,
                                                       int count);
    static void ScrollToTop(engine::ScrollRect& scrollView);
    static void ScrollToBottom(engine::ScrollRect& scrollView);

    // Anchors and pivot to one point. Layouts are built on this table as it
    // stands: bottomCenter is (0, 0.5) and bottomRight is (0, 1).
    static void SetUIAnchor(engine::RectTransform& rect, Anchor anchor);
    // The anchors only (the older stat-view placement relies on this table:
    // centerRight is (0.5, 1), bottomCenter (0, 0.5), bottomRight (0, 1)).
    static void SetUIAnchor_WRONGLY(engine::RectTransform& rect, Anchor anchor);

    // The bit number is taken modulo 32.
    static std::int32_t SetBit(std::int32_t value, int bit);
    static std::int32_t UnsetBit(std::int32_t value, int bit);
    static std::int32_t SetUnsetBit(std::int32_t value, int bit, bool isOn);
    static bool IsBitSet(std::int32_t value, int bit);
};
