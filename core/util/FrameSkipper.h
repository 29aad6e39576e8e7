#pragma once
// Runs its work once every `framesToSkip` frames: first on frame framesToSkip + 1.
#include <functional>

#include "engine/object/Component.h"

class FrameSkipper : public engine::Behaviour {
public:
    bool disableSkip = false;
    int frameSkipper = 0;
    int framesToSkip = 30;
    std::function<void()> updateLogic;

    virtual void UpdateLogic() {}

protected:
    void Update() override;
};
