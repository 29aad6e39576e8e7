#pragma once
// One light ray drawn as a single quad over the rect: narrowed at its source
// (the bottom edge) by `shrinkSource`, full width at its end (the top edge),
// fading from innerColor to outerColor. No texture draws white.
#include "engine/base/Math.h"
#include "engine/ui/MeshGraphic.h"

class BasicRay : public engine::MeshGraphic {
public:
    engine::Color innerColor{1, 0.92f, 0.54f, 1};
    engine::Color outerColor{1, 0.92f, 0.54f, 0.25f};
    // 0: the source spans the whole bottom edge; 1: it is a point at its middle.
    float shrinkSource = 0.5f;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) const override;
};
