#pragma once
// A sunburst of `rayCount` rays around the pivot, each covering half of its
// angular step. The radii are negative, so ray i shows on the opposite side of
// its angle; with the pivot in the middle a ray runs from 5 units off the
// centre to half the smaller side. No texture draws white.
#include "engine/base/Math.h"
#include "engine/ui/MeshGraphic.h"

class UIRadialRays : public engine::MeshGraphic {
public:
    engine::Color innerColor{1, 1, 1, 1};
    engine::Color outerColor{1, 1, 1, 1};
    // The glow pass these feed builds quads without area, so they show nothing;
    // kept so placed values survive.
    engine::Color innerGlowColor{1, 1, 1, 0.75f};
    float innerGlowRadius = 0.75f;
    int rayCount = 16;
    float rotation = 0;  // degrees

    // The smaller of the rect's width and height.
    float size() const;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) const override;
};
