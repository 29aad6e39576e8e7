/*
 * Fills one reward row from a ZBLLevelReward: Init writes the two texts, has SetCurrencyImage
 * choose the currency's picture, and then shows or hides the card face, skipping every widget that
 * is not wired.
 */
#include "trivia/progression/ZBLLevelCompleteReward.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::Transform* ZBLLevelCompleteReward::rewardCurrencyLocation() const {
    return rewardCurrencyImage ? &rewardCurrencyImage->transform() : nullptr;
}

void ZBLLevelCompleteReward::Init(const ZBLLevelReward& reward) {
    if (rewardDescText) rewardDescText->SetText(reward.desc);
    if (rewardValueText) rewardValueText->SetText(std::to_string(reward.value));
    SetCurrencyImage(reward);
    if (!cardMultiImage) return;
    // Hiding and the SetActive(true) below both matter when a row is filled again: a reward
    // without a multiplier must not keep the previous reward's card.
    if (reward.cardMulti <= 0) {
        cardMultiImage->gameObject().SetActive(false);
        return;
    }
    cardMultiImage->gameObject().SetActive(true);
    // Multiplier 3 uses entry 2. A multiplier beyond the list leaves the card visible with the
    // picture it already had.
    const size_t face = static_cast<size_t>(reward.cardMulti - 1);
    if (face < cardSpecificSprites.size()) cardMultiImage->SetSprite(cardSpecificSprites[face]);
}

void ZBLLevelCompleteReward::SetCurrencyImage(const ZBLLevelReward& reward) {
    if (!rewardCurrencyImage) return;
    switch (reward.rewardType) {
        case ZBLLevelReward::RewardType::coins: rewardCurrencyImage->SetSprite(coinSprite); break;
        case ZBLLevelReward::RewardType::stars: rewardCurrencyImage->SetSprite(starSprite); break;
        case ZBLLevelReward::RewardType::gems: rewardCurrencyImage->SetSprite(gemSprite); break;
        default: break;
    }
}

void ZBLLevelCompleteReward::Register() {
    engine::TypeRegistry::Register<ZBLLevelCompleteReward>("ZBLLevelCompleteReward");
}
