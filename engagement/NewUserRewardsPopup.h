#pragma once
// The new-player calendar: seven day tiles, today's highlighted, and COLLECT,
// which jumps today's tile, pays its reward with the matching currency flight
// and closes the window when the flight ends.
#include <array>

#include "engagement/NewUserRewardsManager.h"
#include "engine/tween/Tween.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;
class GoldenCurrencyCollectAnimationInstantiator;
class NewUserRewardsRewardUI;

class NewUserRewardsPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/NewUserRewardsPopup";
    // The close after a reward without a currency flight, in real time.
    static constexpr float kPlainCloseSeconds = 1.2f;

    engine::Ref<engine::GameObject> giftsParent;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Button> collectButton;
    std::array<engine::Ref<NewUserRewardsRewardUI>, NewUserRewardsManager::kDays> rewardUIs;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnim;
    engine::Ref<GoldenCurrencyCollectAnimationInstantiator> goldenAnim;
    engine::Ref<NewUserRewardsRewardUI> todaysReward;

    void OnClick_CollectButton();
    void DoCollectAnimations();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Tween plainClose_;
};
