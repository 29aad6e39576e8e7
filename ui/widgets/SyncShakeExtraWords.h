#pragma once
// Keeps the extra-words button's shake in step with its reward: the animator
// hears "Reward Available" when this shows and "Reward Claimed" when it hides.
#include "engine/object/Component.h"

namespace engine {
class Animator;
}

class SyncShakeExtraWords : public engine::Behaviour {
public:
    static constexpr const char* kAvailableTrigger = "Reward Available";
    static constexpr const char* kClaimedTrigger = "Reward Claimed";

    engine::Ref<engine::Animator> extraWordAnimator;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
