#pragma once
// Grows a button in when it first shows: from nothing to its own scale, with
// a slight overshoot, after a short delay.
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Ease.h"

class KVButtonDelayShow : public engine::Behaviour {
public:
    static constexpr float kGrowSeconds = 0.5f;

    float delay = 0.2f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    engine::Vector3 rememberedScale{1, 1, 1};

protected:
    void Start() override;
};
