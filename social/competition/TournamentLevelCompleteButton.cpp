#include "social/competition/TournamentLevelCompleteButton.h"

#include <cmath>
#include <memory>

#include "core/util/Ordinal.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/competition/TournamentsManager.h"

std::string TournamentLevelCompleteButton::RankLabel(int rank) {
    return rank > 0 ? Ordinal::GetOrdinalFormat(rank) : std::string("--");
}

void TournamentLevelCompleteButton::ShowRank(int rank) {
    shownRank_ = rank;
    if (rankText) rankText->SetText(RankLabel(rank));
}

void TournamentLevelCompleteButton::UpdateRankText(int rank) {
    ShowRank(rank);
    if (!tierIcon || tierSprites.empty()) return;
    TournamentsManager* tournaments = TournamentsManager::Instance();
    int tier = tournaments && tournaments->currentTournamentInfo ? tournaments->currentTournamentInfo->tierIndex : 0;
    if (tier < 0) tier = 0;
    if (tier >= static_cast<int>(tierSprites.size())) tier = static_cast<int>(tierSprites.size()) - 1;
    tierIcon->SetSprite(tierSprites[static_cast<size_t>(tier)]);
}

void TournamentLevelCompleteButton::DoButtonPulse() {
    engine::Transform& t = transform();
    pulse_.Kill(true);
    pulse_ = engine::Sequence::Create()
                 .Append(engine::tween::Scale(t, kPulseScale, kPulseHalf))
                 .Append(engine::tween::Scale(t, 1.0f, kPulseHalf))
                 .SetTarget(this);
}

void TournamentLevelCompleteButton::AnimateRankUp(int oldRank, int newRank) {
    rankTween_.Kill();
    ShowRank(oldRank);
    engine::Ref<TournamentLevelCompleteButton> self(this);
    auto value = std::make_shared<float>(static_cast<float>(oldRank));
    rankTween_ = engine::Tweens::To([value] { return *value; },
                                    [self, value](float v) {
                                        *value = v;
                                        if (!self) return;
                                        const int rank = static_cast<int>(std::lround(v));
                                        if (rank == self->shownRank_) return;
                                        self->ShowRank(rank);
                                        self->DoButtonPulse();
                                    },
                                    static_cast<float>(newRank), kRankUpDuration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self, newRank] {
                         if (self) self->ShowRank(newRank);
                     })
                     .SetTarget(this);
}
