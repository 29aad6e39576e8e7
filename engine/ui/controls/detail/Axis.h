#pragma once
// One component of a vector by axis number (0 = x, 1 = y), for controls that
// work along either axis.
#include "engine/base/Math.h"

namespace engine::detail {

inline float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace engine::detail
