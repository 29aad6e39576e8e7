#pragma once
// The more-games window: the maker's other games in a scrolled list, the daily
// bonus for those installed with COLLECT, and the countdown to the next one.
// While a bonus waits to be collected the window has no close button. Its
// state is refreshed every 30 frames.
#include <vector>

#include "engine/text/Decimal.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine
class FrameSkipper;
class GridCoinCollectAnimationInstantiator;
class KVMoreGamesItem;

class KVMoreGamesPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVMoreGamesPopup";
    static constexpr const char* kCreditSource = "MoreGamesBonus";
    static constexpr int kUpdateFrames = 30;

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> currentBonusText;
    engine::Ref<engine::Text> countdownTimer;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> bonusRewardBox;
    engine::Ref<engine::GameObject> collectText;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimation;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Transform> rowParent;
    engine::Ref<FrameSkipper> frameSkipper;
    std::vector<engine::Ref<KVMoreGamesItem>> items;
    engine::Decimal curr_reward{0};

    void UpdateUI();
    void onClick_CollectButton();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The box, the collect state, the countdown and the close button.
    void UpdateState();
    engine::Routine ScrollToTopAtEndOfFrame();
    int refreshToken_ = 0;
    bool started_ = false;
};
