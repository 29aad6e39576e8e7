#pragma once
// The end of a season: the result window pays the club's reward, the begin
// window shows the old tier turning into the new one.
#include "engine/text/Decimal.h"
#include "ui/windows/MXRWindow.h"

class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUIGuildListView;
class LeaguesUIGuildTierDisplay;

class SeasonResult_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/SeasonResult_Window";
    static constexpr const char* kRewardSource = "Leagues Season Reward";

    engine::Ref<engine::Text> seasonNumber;
    engine::Ref<LeaguesUIGuildTierDisplay> tierText;
    engine::Ref<engine::Text> rewardAmount;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<LeaguesUIGuildListView> listView;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimControl;
    bool isShowing = false;
    engine::Decimal reward;

    // Where the list stands so that my club is in view: 1 (top) for fewer than
    // two clubs, else 1 - (rank - 1) / (clubs - 1).
    static float ListPosition(int rank, int clubs);

    void Show();
    void OnCollectClicked();
    void OnCoinsAnimFinished();
    void OnListViewUpdate(engine::ScrollRect* scrollRect);

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool finished_ = false;
};

class SeasonBegin_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/SeasonBegin_Window";
    static constexpr float kFirstPhaseSeconds = 1.25f;
    static constexpr float kNewRankSeconds = 0.5f;

    engine::Ref<LeaguesUIGuildTierDisplay> tierDisplay;
    engine::Ref<engine::GameObject> promotionGroup;
    engine::Ref<engine::GameObject> demotionGroup;
    engine::Ref<engine::Button> closeButton;
    bool wasPromoted = false;
    bool wasDemoted = false;

    void Show();
    void NextPhase();
    void ShowNewRank();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterSeasonWindows();

}  // namespace MXR::Social::Leagues
