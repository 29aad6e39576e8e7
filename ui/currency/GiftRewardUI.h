#pragma once
// Reveals the rewards of a gift one by one inside a gift popup: each reward
// shows as an item in a row and its currency flies into the matching stat
// view; the next one follows when that payout has finished. Rows hold
// maxRevealedRewards items.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "ui/currency/GiftRewardRevealInfo.h"
#include "ui/currency/GiftRewardUIParams.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;

class GiftRewardUI : public engine::Behaviour {
public:
    static constexpr const char* kOpenGiftSound = "OpenGift";
    static constexpr float kFadeDuration = 0.1f;
    static constexpr float kAfterActionWait = 0.2f;
    static constexpr float kPerItemEndWait = 0.5f;

    engine::Ref<engine::Text> tapToOpen;
    engine::Ref<engine::Button> tapArea;
    engine::Ref<engine::GridLayoutGroup> upperLayout;
    int maxRevealedRewards = 4;
    engine::GameObject* coinRewardPrefab = nullptr;
    engine::GameObject* gemPrefab = nullptr;
    // Where the item templates are taken from when the fields above are not set.
    std::string coinRewardTemplatePath;
    std::string gemTemplatePath;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnim;
    std::vector<GiftRewardRevealInfo> rewardsToReveal;
    std::vector<engine::Ref<engine::GameObject>> revealedRewardObjects;
    bool waitingForCollectAnim = false;

    virtual void Setup(const std::vector<GiftRewardUIParams>& rewardsParams, std::function<void()> onAllRewardsRevealed);
    virtual void CreateRewardReveals(const std::vector<GiftRewardUIParams>& rewardsParams);

    void OnClick_RevealReward(std::function<void()> onAllRewardsRevealed);

protected:
    void Awake() override;
    void OnDestroy() override;
    // The reveal of a coin item: the coins fly into the coin view from the
    // start to the end balance; the next item waits until they have landed.
    std::function<void()> CoinRevealAction(const GiftRewardUIParams& params);

private:
    engine::Routine Reveal(GiftRewardRevealInfo item, std::function<void()> onAllRewardsRevealed);
    engine::GameObject* CreateItem(engine::GameObject* prefab, const engine::Decimal& amount);
    int tapListener_ = 0;
};
