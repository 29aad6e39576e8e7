#pragma once
// The tournaments button of the level-complete screens: the rank held before
// the quiz's stars, a pulse when they arrive, and a count up to a better rank
// with a flourish. The screen drives it, so it follows no tournament updates.
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "social/competition/TournamentsButton.h"

class TournamentLevelCompleteButton : public TournamentsButton {
public:
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseHalf = 0.3f;
    static constexpr float kRankUpScale = 1.2f;
    static constexpr float kRankUpHalf = 0.3f;
    static constexpr float kRankUpCount = 0.5f;

    engine::Ref<engine::ParticleSystem> flourishParticles;

    // "12th" and the current tournament's tier badge.
    void UpdateRankText(int rank);
    // `buttonImage` to 1.5 and back.
    void DoButtonPulse();
    // The old rank, a swell of the rank text with the flourish, and a count to the new rank.
    void AnimateRankUp(int oldRank, int newRank);

    // A burst of gold sparks over `parent`, for the templates; it plays when asked.
    static engine::ParticleSystem& AddFlourish(engine::GameObject& parent);

    bool IsAnimating() const { return rankCount_.IsActive() || rankSwell_.IsActive(); }
    int shownRank() const { return shownRank_; }

protected:
    void StartStep() override;

private:
    void ShowRank(int rank);

    int shownRank_ = -1;
    engine::Tween rankCount_;
    engine::Tween rankSwell_;
    engine::Tween pulse_;
};
