#pragma once
// The running leaderboard event's handler; `instance` is set while one exists.
#include "engine/object/Component.h"

class LeaderboardEventHandler : public engine::Behaviour {
public:
    static inline engine::Ref<LeaderboardEventHandler> instance;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }
};
