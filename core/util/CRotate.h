#pragma once
// Spins its object about the screen axis while enabled: `speed` degrees a
// second, clockwise unless counterClockwise.
#include "engine/object/Component.h"

class CRotate : public engine::Behaviour {
public:
    float speed = 90;
    bool counterClockwise = false;

protected:
    void Update() override;
};
