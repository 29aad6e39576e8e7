#pragma once
// The small windows of the CLUB panel: how leagues work, the club options
// (league info, contribute, leave, edit) and the season rewards by tier.
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
}

namespace MXR::Social::Leagues {

class LeaguesUIGuildTierDisplay;
class LeaguesUI_TierRewardDisplay;

class LeaguesHelp_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeaguesHelp_Window";
    engine::Ref<engine::Button> closeButton;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
};

class LeaguesUI_OptionsWindow : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeaguesUI_OptionsWindow";
    engine::Ref<engine::Button> leagueInfoButton;
    engine::Ref<engine::Button> contributeButton;
    engine::Ref<engine::Button> leaveClubButton;
    engine::Ref<engine::Button> editClubButton;

    void OnLeagueInfoClick();
    void OnContributeClick();
    void OnLeaveClubClick();
    void OnEditClubClick();
    void CloseWindow();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    // Hides this window, then queues `type` in the leagues window queue.
    void HideAndQueue(const char* type);
};

class LeaguesRewards_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeaguesRewards_Window";
    static constexpr int kTiers = 15;

    engine::Ref<LeaguesUIGuildTierDisplay> mainTierDisplay;
    engine::Ref<LeaguesUIGuildTierDisplay> prevButtonDisplay;
    engine::Ref<LeaguesUIGuildTierDisplay> nextButtonDisplay;
    std::vector<engine::Ref<LeaguesUI_TierRewardDisplay>> rewards;
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> closeButton;
    int currentTier = -1;

    int buttonIndex() const { return currentTier - 1; }
    // Where previous leads (one tier down the ladder; 15 wraps to 1) and where
    // next leads (one tier up; 1 wraps to 15).
    static int PreviousTier(int tier);
    static int NextTier(int tier);

    void UpdateUITier();
    void OnClick_Previous();
    void OnClick_Next();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
    void OnEnable() override;
};

void RegisterLeaguesInfoWindows();

}  // namespace MXR::Social::Leagues
