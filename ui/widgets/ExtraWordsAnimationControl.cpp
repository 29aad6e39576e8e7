/*
 * Queues the intro and a looping wave on one track, and replays both each time the object is
 * enabled again. StopAnimation clears the track and fades the last pose before the parent is
 * switched off.
 */
#include "ui/widgets/ExtraWordsAnimationControl.h"

#include "engine/media/SkeletalAnimation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void ExtraWordsAnimationControl::Awake() {
    if (!skAnima && !AnimationName.empty()) skAnima = GetComponent<engine::SkeletalAnimation>();
}

void ExtraWordsAnimationControl::Start() {
    PlayAnimation();
    hasStart = true;
}

void ExtraWordsAnimationControl::OnEnable() {
    // The first showing plays from Start, once the placed values are in.
    if (hasStart) PlayAnimation();
}

void ExtraWordsAnimationControl::OnDisable() {
    if (skAnima) skAnima->ClearTracks();
}

void ExtraWordsAnimationControl::PlayAnimation() {
    if (!skAnima) return;
    skAnima->SetAnimation(0, kAnimation, false);
    // Queued behind the intro on track 0, so the wave begins only when the intro has played
    // through.
    if (auto wave = skAnima->AddAnimation(0, kAnimation, true, 0)) {
        wave->SetAnimationStart(kWaveStart);
        wave->SetTimeScale(WaveSpeed);
    }
    // Undoes the alpha left by an earlier fade, which would keep the replay invisible.
    skAnima->SetColor(engine::Color::white());
}

void ExtraWordsAnimationControl::StopAnimation() {
    if (!skAnima) return;
    skAnima->ClearTracks();
    StartRoutine(FadeOut());
}

engine::Routine ExtraWordsAnimationControl::FadeOut() {
    for (;;) {
        co_await engine::NextFrame{};
        if (!skAnima) co_return;
        engine::Color c = skAnima->color();
        // From alpha 1 this takes 21 frames: 0.8^20 is about 0.0115, 0.8^21 about 0.0092.
        c.a *= kFadeKeep;
        skAnima->SetColor(c);
        if (c.a <= kHiddenAlpha) break;
    }
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}
