#pragma once
// One day of the new-player calendar: its title ("Today", "Tomorrow" or
// "DAY n"), the reward's text and picture, the scrim over past days, the
// check of a collected day, the cross of a missed one and today's two markers.
#include <string>
#include <vector>

#include "engagement/NewUserRewardsManager.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class NewUserRewardsRewardUI : public engine::Behaviour {
public:
    static constexpr float kJumpHeight = 24;
    static constexpr int kJumps = 3;
    static constexpr float kJumpSeconds = 1;

    std::vector<std::string> rewardImages;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::GameObject> scrimObject;
    engine::Ref<engine::GameObject> checkObject;
    engine::Ref<engine::GameObject> exObject;
    std::vector<engine::Ref<engine::GameObject>> todayObjects;

    void Setup(const NewUserReward& reward);
    // Jumps the picture, then marks the tile collected.
    void ShowCollected();
    bool IsJumping() const { return jump_.IsActive(); }

private:
    engine::Tween jump_;
};
