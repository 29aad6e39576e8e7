#pragma once
// First-scene component: initialises the platform's online services once per
// run without holding up the frame. A failure is logged and the game goes on
// without them.
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

class InitializeGameServices : public engine::Behaviour {
public:
    static constexpr const char* kEnvironment = "production";
    std::string environment;

protected:
    void Start() override;

private:
    engine::Routine Initialize();
};
