#pragma once
// Lets a renderer that canvas groups do not reach (a particle effect) fade with
// the nearest canvas group above it: every frame the material's colour
// property gets the colour the material had when this was created, with its
// alpha scaled by the group's (or replaced by it, with the switch off).
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class CanvasGroup;
class Material;
}

class RendererMatchCanvasAlpha : public engine::Behaviour {
public:
    bool multiplyByStoredAlpha = true;
    std::string colorProperty = "_TintColor";
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Color storedColor{1, 0, 1, 1};

    // The alpha written for a group alpha of `groupAlpha` (no group counts as 1).
    float TargetAlpha(float groupAlpha) const;
    // The material the colour goes to: a particle system's renderer material,
    // else the graphic's own copy (so graphics sharing one do not fade
    // together). Null when the object has neither.
    engine::Material* RendererMaterial();

protected:
    void Awake() override;
    void Update() override;
};
