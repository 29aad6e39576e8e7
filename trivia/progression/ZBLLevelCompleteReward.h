#pragma once
// One row of a level's rewards: a description, an amount with its currency's
// picture and, when a card multiplier produced it, the card's face.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
namespace engine::render {
struct Sprite;
}

class ZBLLevelReward {
public:
    enum class RewardType { coins = 0, stars = 1, gems = 2 };

    ZBLLevelReward(std::string desc, int value, RewardType rewardType, int cardMulti)
        : desc(std::move(desc)), value(value), rewardType(rewardType), cardMulti(cardMulti) {}

    std::string desc;
    int value = 0;
    RewardType rewardType = RewardType::coins;
    // The card multiplier that produced the reward; 0 or less for none.
    int cardMulti = 0;
};

class ZBLLevelCompleteReward : public engine::Behaviour {
public:
    using Picture = std::shared_ptr<const engine::render::Sprite>;

    // ---- fields, in declared order ----
    engine::Ref<engine::Text> rewardDescText;
    engine::Ref<engine::Text> rewardValueText;
    engine::Ref<engine::Image> rewardCurrencyImage;
    engine::Ref<engine::Image> cardMultiImage;
    Picture coinSprite;
    Picture starSprite;
    Picture gemSprite;
    // The card face of multiplier m at m - 1.
    std::vector<Picture> cardSpecificSprites;

    // Where a fly-in effect of the reward lands; null without a currency image.
    engine::Transform* rewardCurrencyLocation() const;

    void Init(const ZBLLevelReward& reward);
    void SetCurrencyImage(const ZBLLevelReward& reward);

    static void Register();
};
