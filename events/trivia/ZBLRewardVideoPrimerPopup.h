#pragma once
// The rewarded-video primer's window: the time left and four reward cards side
// by side, each with its watch button. A watched video pays the current card
// (gems and coins fly into their balances, the portrait jumps and its flyout
// opens), then the next card unlocks; the last one closes the window.
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class ZBLRewardVideoPrimerButton;

class ZBLRewardVideoPrimerPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLRewardVideoPrimerPopup";
    static constexpr const char* kArtFolder = "game/Zorbalee/UI/Primer/";
    static constexpr const char* kPortraitSprite = "game/Zorbalee/UI/Primer/RewardVideoPrimer_Portrait";
    static constexpr float kPortraitJumpPower = 24;
    static constexpr int kPortraitJumps = 3;
    static constexpr float kPortraitJumpDuration = 1;

    engine::Ref<engine::GameObject> timer;
    engine::Ref<engine::Text> timerText;
    std::vector<engine::Ref<engine::Text>> rewardText;
    std::vector<engine::Ref<ZBLRewardVideoPrimerButton>> rewardButtons;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinCollector;
    engine::Ref<GemsCollectAnimationInstantiator> gemCollector;
    engine::Ref<engine::GameObject> gemReward4StartPos;
    engine::Ref<engine::Transform> portraitReward;
    engine::Ref<engine::Transform> portraitAniDestination;  // not used
    // The sprite of the portrait granted; the last part of its path is the portrait's name.
    std::string portraitRewardSprite;

    void UpdateTimer();
    // A video succeeded: pays the reward at the current progress.
    void CollectReward();
    void UnlockNextButton();
    void ClosePopup();

    // "RewardVideoPrimer_Portrait" for the sprite above.
    std::string PortraitName() const;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    void CollectCurrency(bool gems, int amount, int progress);
    void CollectPortrait();
};
