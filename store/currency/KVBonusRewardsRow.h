#pragma once
// One line of the bonus tier list: the level badge and the three percentages.
#include "engine/object/Component.h"

namespace engine {
class Text;
}
class BonusRewardsContainer;

class KVBonusRewardsRow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> goldenCurrencyText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> coinText;

    void Setup(const BonusRewardsContainer& tier);
};
