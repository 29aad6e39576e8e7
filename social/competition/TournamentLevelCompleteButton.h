#pragma once
// The tournament panel of the level-complete screen: the player's rank with
// its ordinal suffix and the tier's badge, a pulse when stars arrive, and a
// count from the old rank to a better one.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TournamentLevelCompleteButton : public engine::Behaviour {
public:
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseHalf = 0.2f;
    static constexpr float kRankUpDuration = 1.5f;

    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Image> tierIcon;
    // Badge pictures by tier index, "Master" first.
    std::vector<std::string> tierSprites;

    // "12th" and the current tournament's tier badge; "--" without a rank (0 or less).
    void UpdateRankText(int rank);
    // Scales the button to 1.5 and back.
    void DoButtonPulse();
    // Counts the rank text from `oldRank` to `newRank`, pulsing at each step.
    void AnimateRankUp(int oldRank, int newRank);

    static std::string RankLabel(int rank);
    bool IsAnimating() const { return rankTween_.IsActive(); }
    int shownRank() const { return shownRank_; }

private:
    void ShowRank(int rank);

    int shownRank_ = -1;
    engine::Tween rankTween_;
    engine::Tween pulse_;
};
