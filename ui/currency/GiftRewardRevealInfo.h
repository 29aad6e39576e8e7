#pragma once
// One prepared reward item: hidden until revealed, then its action runs.
#include <functional>

#include "engine/object/Object.h"

namespace engine {
class GameObject;
}

class GiftRewardRevealInfo {
public:
    engine::Ref<engine::GameObject> rewardObject;
    std::function<void()> rewardAction;
};
