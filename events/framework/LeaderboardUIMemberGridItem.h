#pragma once
// A row of the leaderboard event's list: rank, name, stars and the player's
// avatar (a placeholder disc with the name's initial until social pictures
// are loaded).
#include "engine/object/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LeaderboardPlayerInfo;

class LeaderboardUIMemberGridItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> apples;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> avatarInitial;

    // Fills the row; stars are abbreviated ("1.5K").
    virtual void UpdateUIFromMember(const LeaderboardPlayerInfo& member);
};
