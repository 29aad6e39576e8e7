#pragma once
// The leaderboard event's windows. The info popup shows the player's rank,
// name, picture and points, the time left (refreshed every few frames) and two
// tabs: the ranked players and the reward tiers. The end popup pays the
// player's prize (gems or coins, with their payout animation) or shows the
// rank reached; the prize is marked collected in the same step as its credit.
#include <string>

#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
class Toggle;
}  // namespace engine
class AvatarSlotUGUI;
class FrameSkipper;
class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class LeaderboardTierGridView;
class LeaderboardUIMembersView;

class KVLeaderboardPopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaderboardPopup";
    // The player's name comes from the ranked list up to this index.
    static constexpr int kListedNameIndex = 100;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rank;
    engine::Ref<AvatarSlotUGUI> avatar;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> apples;
    engine::Ref<engine::Text> leaderboardEndsText;
    engine::Ref<engine::Text> remainingTime;
    engine::Ref<engine::Button> closeButton;
    // The leaders tab's picture, and the prizes tab.
    engine::Ref<engine::Image> leaders;
    engine::Ref<engine::Toggle> prizes;
    std::string tab_disable_create;
    std::string tab_enabled;
    engine::Ref<FrameSkipper> frameSkipper;
    engine::Ref<LeaderboardUIMembersView> membersView;
    engine::Ref<LeaderboardTierGridView> tiersView;

    // "LEADERBOARDS ENDS:" in the main and premium trivia titles, else
    // "LEADERBOARD ENDS:".
    static std::string EndsLabel();
    void FillPlayerInfo();
    void UpdateRemainingTime();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPrizes(bool on);
};

class KVLeaderboardCompletePopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaderboardCompletePopup";

    engine::Ref<engine::GameObject> winner_section;
    engine::Ref<engine::HorizontalLayoutGroup> rank_group;
    engine::Ref<engine::Text> winner_rank;
    engine::Ref<engine::Text> winner_rank_suffix;
    engine::Ref<engine::Text> winner_reward;
    engine::Ref<engine::Button> collect_button;
    engine::Ref<engine::GameObject> gemIcon;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnim;
    engine::Ref<engine::GameObject> loser_section;
    engine::Ref<engine::Text> loser_rank;
    engine::Ref<engine::Button> continue_button;
    int playerReward = 0;
    int playerRank = 0;

    void Refresh();
    void PlayGemAnim();
    void PlayCoinAnim();
    // Marks the prize collected, lets the handler update and closes; once.
    void ClosePopup();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Pays the reward once: false when it was paid already.
    bool Credit(bool gems);
    bool closing_ = false;
    bool collected_ = false;
};
