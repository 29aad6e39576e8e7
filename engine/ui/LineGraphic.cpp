/*
 * Keeps two end points and a thickness, marks the vertices dirty on every set, and turns them into
 * one quad when the mesh is next built.
 */
#include "engine/ui/LineGraphic.h"

#include <cmath>

namespace engine {

void LineGraphic::SetPositions(const Vector3& from, const Vector3& to) {
    points_ = {from, to};
    SetVerticesDirty();
}

void LineGraphic::SetThickness(float units) {
    thickness_ = units < 0 ? 0 : units;
    SetVerticesDirty();
}

void LineGraphic::OnPopulateMesh(VertexHelper& vh) const {
    const Vector2 a{points_[0].x, points_[0].y};
    const Vector2 b{points_[1].x, points_[1].y};
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Also keeps the divisions by length below from dividing by zero when the two points coincide
    // in x and y.
    if (length <= 0 || thickness_ <= 0) return;
    // Half the thickness on each side of the segment, square at both ends.
    const Vector2 side{-dy / length * thickness_ / 2, dx / length * thickness_ / 2};
    const Color c = color();
    // From (0, 0) to (10, 0) with thickness 6, side is (0, 3) and the corners are (0, -3), (10,
    // -3), (10, 3), (0, 3).
    vh.AddQuad({a - side, c, {0, 0}}, {b - side, c, {1, 0}}, {b + side, c, {1, 1}}, {a + side, c, {0, 1}});
}

}  // namespace engine
