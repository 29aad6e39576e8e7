#pragma once
// Clips a particle effect to the rectangle of the nearest masked panel above
// it: the particle materials get "_IsClip" 1 and the clip area "_Area". The
// area is set once, at start; it does not follow a moving mask.
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class ParticleSystem;
class RectTransform;
class Transform;
}

class VFXClip : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTrans;
    // The particle renderers below, whose materials are clipped.
    std::vector<engine::Ref<engine::ParticleSystem>> materialList;
    engine::Ref<engine::Transform> canvas;
    float halfWidth = 0;
    float halfHeight = 0;
    float canvasScale = 0;

    // (x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight) around `position`.
    engine::Vector4 CalculateArea(engine::Vector3 position) const;

protected:
    void Awake() override;
    void Start() override;
};
