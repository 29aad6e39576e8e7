#pragma once
// The reveal of a trivia gift: a coin bag whose coins fly into the coin view,
// and an expert card whose progress bar takes the new card. The next item
// waits until the current one's animation has ended.
#include <string>
#include <vector>

#include "ui/currency/GiftRewardUI.h"

class ZBLGiftRewardUI : public GiftRewardUI {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/ZBLGiftRewardUI";
    static constexpr const char* kCoinBagTemplatePath = "Prefabs/UI/ZBLGiftCoinBag";

    // The expert card of the expert screens, and the coin bag (a picture over its amount label).
    std::string expertCardTemplate;
    std::string coinBagTemplate = kCoinBagTemplatePath;

    void CreateRewardReveals(const std::vector<GiftRewardUIParams>& rewardsParams) override;

    GiftRewardRevealInfo AddCoinReward(const GiftRewardUIParams& params);
    GiftRewardRevealInfo AddExpertReward(const GiftRewardUIParams& params);
    // Columns of the item grid for `items` items in all.
    void FitColumns(int items);

    static void BuildTemplate(engine::GameObject& root);
    static void BuildCoinBag(engine::GameObject& root);

protected:
    void Awake() override;

private:
    engine::Transform& ItemParent();
};
