#pragma once
// The coin item of the gift reveal: an icon and the amount.
#include "engine/object/Component.h"
#include "engine/text/Decimal.h"

namespace engine {
class Text;
}

class GiftRewardUI_Coins : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rewardValue;
    // Title 20 writes the economy's whole-number format; the others the plain amount.
    virtual void Setup(const engine::Decimal& amount);
};
