#pragma once
// The leaderboard lists: the event's ranked players and its reward tiers, and
// the golden-currency leaderboard's players kept by the leaderboard manager.
// Each view names its row template and fills row i; the base builds the rows
// over several frames.
#include <string>

#include "core/util/UIListViewController.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AvatarSlotUGUI;
class LeaderboardPlayerInfo;
struct LeaderboardTier;

class LeaderboardTierGridItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tierRank;
    engine::Ref<engine::Text> tierReward;
    // "1", "2-10" or "11+", and the reward.
    void UpdateTier(const LeaderboardTier& tier);
};

// A golden-currency leaderboard row: medals for the first three places.
class LeaderboardMemberGridItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> medalGroup;
    engine::Ref<engine::Image> medalImage;
    std::string goldMedalSp, silverMedalSp, bronzeMedalSp;
    engine::Ref<engine::Text> rank;
    engine::Ref<AvatarSlotUGUI> profileImage;
    engine::Ref<engine::Text> profileName;
    engine::Ref<engine::Text> goldenCurrency;
    // Null hides the row.
    void UpdateUIFromMember(const LeaderboardPlayerInfo* info);
};

class LeaderboardUIMembersView : public UIListViewController {
public:
    void DisplayMembers();
    engine::GameObject* GetMemberItemPrefab() override;
    void SetupGridItem(int i) override;

protected:
    void OnEnable() override;
};

class LeaderboardTierGridView : public UIListViewController {
public:
    void DisplayPrizeTiers();
    engine::GameObject* GetMemberItemPrefab() override;
    void SetupGridItem(int i) override;

protected:
    void OnEnable() override;
};

class LeaderboardMembersListView : public UIListViewController {
public:
    bool allMembersLoaded = false;
    void RefreshMembers();
    void SetOnFinishedUISetup();
    void FinishedUIUpdate(bool done) { allMembersLoaded = done; }
    engine::GameObject* GetMemberItemPrefab() override;
    void SetupGridItem(int i) override;
};

namespace LeaderboardEventViews {
// The row templates in every title's folders.
void Register();
}  // namespace LeaderboardEventViews
