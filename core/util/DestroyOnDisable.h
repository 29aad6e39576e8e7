#pragma once
// Destroys its object when the object is disabled.
#include "engine/object/Component.h"

class DestroyOnDisable : public engine::Behaviour {
protected:
    void OnDisable() override;
};
