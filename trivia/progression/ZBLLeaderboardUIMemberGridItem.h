#pragma once
// The trivia leaderboard row: stars written out in full, and a medal in place
// of the rank number for the first three places.
#include <string>

#include "events/framework/LeaderboardUIMemberGridItem.h"

class ZBLLeaderboardUIMemberGridItem : public LeaderboardUIMemberGridItem {
public:
    // Picture names of the three medals.
    std::string firstPlaceBadge, secondPlaceBadge, thirdPlaceBadge;
    engine::Ref<engine::Image> awardImage;

    void UpdateUIFromMember(const LeaderboardPlayerInfo& member) override;

    static constexpr const char* kTemplatePath = "Prefabs/Leaderboard/ZBLLeaderboardUIMemberGridItem";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
