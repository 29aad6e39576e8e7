#pragma once
// A raw image drawn as one unit quad (top-left corner at the pivot, reaching
// one unit right and down) whose texture corners are pushed by skewAmount:
// the picture leans inside a straight frame.
#include "engine/base/Math.h"
#include "engine/ui/Image.h"

class RawImageSkew : public engine::RawImage {
public:
    engine::Vector2 skewAmount;

protected:
    bool OnPopulateMesh(engine::VertexHelper& vh) const override;
};
