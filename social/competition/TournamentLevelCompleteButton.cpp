/*
 * Shows a rank handed in by the caller and animates its change, leaving the base button's tier
 * badge and click handling in use. Each display path ends in ShowRank, which also records the
 * number last shown. A rank-up runs two tweens side by side, a swell of the text container and a
 * count of the number, while the pulse is separate and works on the button image. Starting an
 * animation first ends its predecessor, so a repeated call does not leave two tweens driving one
 * target.
 */
#include "social/competition/TournamentLevelCompleteButton.h"

#include <cmath>
#include <memory>

#include "core/util/Ordinal.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TournamentLevelCompleteButton::StartStep() {
    // Unlike the base step, this neither subscribes to OnTournamentUpdate nor calls UpdateButton,
    // so an arriving update cannot replace the rank in the middle of a count.
    if (!PassesStartChecks()) return;
    RouteClicks();
}

void TournamentLevelCompleteButton::ShowRank(int rank) {
    // Recorded even when there is no text to write to, so shownRank() follows the count either
    // way.
    shownRank_ = rank;
    // No rank yet (no own row): a dash rather than "-1th".
    if (text_tournament_place)
        text_tournament_place->SetText(rank > 0 ? engine::Format("{0}{1}", rank, Ordinal::AddOrdinal(rank))
                                                : std::string("--"));
}

void TournamentLevelCompleteButton::UpdateRankText(int rank) {
    ShowRank(rank);
    ShowTierSprite();
}

void TournamentLevelCompleteButton::DoButtonPulse() {
    engine::Transform& t = buttonImage ? *buttonImage : transform();
    pulse_.Kill(true);
    pulse_ = engine::Sequence::Create()
                 .Append(engine::tween::Scale(t, kPulseScale, kPulseHalf))
                 .Append(engine::tween::Scale(t, 1.0f, kPulseHalf))
                 .SetTarget(this);
}

void TournamentLevelCompleteButton::AnimateRankUp(int oldRank, int newRank) {
    // The old count goes first, since its callbacks would otherwise keep writing ranks over the
    // new start value.
    rankCount_.Kill();
    rankSwell_.Kill(true);
    ShowRank(oldRank);
    // The callbacks hold a Ref and test it, because a tween may still call back after the button
    // is gone.
    engine::Ref<TournamentLevelCompleteButton> self(this);
    engine::Transform& container = rankTextContainer ? *rankTextContainer : transform();
    rankSwell_ = engine::Sequence::Create()
                     .Append(engine::tween::Scale(container, kRankUpScale, kRankUpHalf))
                     .AppendCallback([self] {
                         if (self && self->flourishParticles) self->flourishParticles->Play();
                     })
                     .Append(engine::tween::Scale(container, 1.0f, kRankUpHalf))
                     .SetTarget(this);
    // The count takes 0.5 s, inside the 0.6 s of the swell. Truncation shapes what is seen: from
    // 12 to 8, a value of 11.9 already reads 11, and 8 appears once the value drops below 9.
    rankCount_ = engine::Tweens::Value(static_cast<float>(oldRank), static_cast<float>(newRank), kRankUpCount,
                                       [self](float v) {
                                           // The whole part of the count, as the rank reads.
                                           if (self) self->ShowRank(static_cast<int>(v));
                                       })
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self, newRank] {
                         // Sets the exact target, whatever the last interpolated float truncated
                         // to.
                         if (self) self->ShowRank(newRank);
                     })
                     .SetTarget(this);
}

engine::ParticleSystem& TournamentLevelCompleteButton::AddFlourish(engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("FlourishParticles", &parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto& sparks = go->AddComponent<engine::ParticleSystem>();
    sparks.SetRaycastTarget(false);
    // The sparks wait for the Play call in the middle of AnimateRankUp's swell.
    sparks.main.playOnAwake = false;
    sparks.main.loop = false;
    sparks.main.duration = 0.4f;
    sparks.main.startLifetime = engine::MinMax{0.6f};
    sparks.main.startSpeed = engine::MinMax{160, 260};
    sparks.main.startSize = engine::MinMax{10, 18};
    sparks.main.startColor = engine::MinMaxColor{engine::Color(1, 0.85f, 0.3f, 1)};
    sparks.main.maxParticles = 30;
    // No steady emission: the single burst of 24 is the whole effect and fits under the limit of
    // 30 particles.
    sparks.emission.rateOverTime = 0;
    engine::ParticleBurst burst;
    burst.count = 24;
    sparks.emission.bursts.push_back(burst);
    sparks.shape.shapeType = engine::ParticleShapeType::Circle;
    sparks.shape.radius = 40;
    return sparks;
}
