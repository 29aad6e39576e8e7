#pragma once
// Runs its work at start and then every `updateInterval` seconds of scaled time.
#include <functional>

#include "engine/object/Component.h"

class FixedIntervalUpdater : public engine::Behaviour {
public:
    float updateInterval = 1.0f;
    std::function<void()> updateLogic;

    virtual void UpdateLogic() {}

protected:
    void Start() override;

private:
    engine::Routine Run();
};
