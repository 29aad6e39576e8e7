#pragma once
// The leaderboard event's window: the time left (each second), the player's
// rank and picture, the ranked players and the reward tiers.
#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class AvatarSlotUGUI;
class LeaderboardTierGridView;
class LeaderboardUIMembersView;

class KVLeaderboardPopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaderboardPopup";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> rankText;
    engine::Ref<AvatarSlotUGUI> avatar;
    engine::Ref<LeaderboardUIMembersView> membersView;
    engine::Ref<LeaderboardTierGridView> tiersView;
    engine::Ref<engine::Button> closeButton;

    void Refresh();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The leaderboard event's result: a reward to collect for a rewarded rank,
// else the rank reached and OK. Closing marks the reward collected.
class KVLeaderboardCompletePopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaderboardCompletePopup";

    engine::Ref<engine::GameObject> winnerGroup;
    engine::Ref<engine::Text> winnerRankText;
    engine::Ref<engine::Text> winnerOrdinalText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> gemIcon;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::GameObject> otherGroup;
    engine::Ref<engine::Text> otherRankText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> closeButton;

    void Refresh();
    void OnClickCollect();
    // Stores the reward as collected and closes.
    void CloseStep();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool closing_ = false;
};
