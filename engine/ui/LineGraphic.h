#pragma once
// A straight line between two points: one quad of `thickness` units along the
// segment, in the graphic's colour. The points are in the object's local space
// (units, y up, around the pivot); z is kept for callers that stack lines but
// plays no part in the drawing.
#include <array>

#include "engine/base/Math.h"
#include "engine/ui/MeshGraphic.h"

namespace engine {

class LineGraphic : public MeshGraphic {
public:
    const std::array<Vector3, 2>& points() const { return points_; }
    void SetPositions(const Vector3& from, const Vector3& to);
    float thickness() const { return thickness_; }
    void SetThickness(float units);

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    std::array<Vector3, 2> points_{};
    float thickness_ = 6;
};

}  // namespace engine
