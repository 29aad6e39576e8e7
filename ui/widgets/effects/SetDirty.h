#pragma once
// Rebuilds a graphic's vertices every frame, for graphics whose mesh reads
// values that change without telling it (a ray's colours set by an animation).
#include "engine/object/Component.h"

namespace engine {
class Graphic;
}

class SetDirty : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> m_graphic;

    // Takes the graphic on this object.
    void Reset();

protected:
    void Awake() override;
    void Update() override;
};
