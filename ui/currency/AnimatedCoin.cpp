/*
 * Restores, sparkles and hides one coin, reporting each sparkle and landing to the
 * CollectAnimation passed to Reset. Awake records the emitter's normal look and derives the
 * fainter one, and Sparkle and HideCoin each write their own look before playing the shared
 * emitter.
 */
#include "ui/currency/AnimatedCoin.h"

#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/currency/CollectAnimation.h"

void AnimatedCoin::Awake() {
    if (!particles) particles = GetComponentInChildren<engine::ParticleSystem>(true);
    if (particles) {
        originalLifetimeMultipler = particles->main.startLifetime.multiplier;
        originalParticleColor = particles->main.startColor.a;
    }
    hidingParticleColor = originalParticleColor;
    // Half the normal opacity: an alpha of 0.8 becomes 0.4.
    hidingParticleColor.a = originalParticleColor.a * 0.5f;
    if (!image) image = GetComponent<engine::Image>();
    canvasGroup = &GetOrAddComponent<engine::CanvasGroup>();
}

void AnimatedCoin::OnDestroy() { sparkleCall_.Kill(); }

void AnimatedCoin::Reset(CollectAnimation* grid) {
    sparkleCall_.Kill();
    transform().SetLocalPosition({0, 0, 0});
    if (image) image->SetEnabled(true);
    // A plain pointer: the owner must outlive the coin's use of it or be replaced by another
    // Reset.
    gridCoinCollectAnimation = grid;
}

void AnimatedCoin::PlaySparkle(float delay) {
    // At most one sparkle is pending; a new request replaces the old one.
    sparkleCall_.Kill();
    engine::Ref<AnimatedCoin> self(this);
    sparkleCall_ = engine::Tweens::DelayedCall(delay, [self] {
                       if (self) self->Sparkle();
                   }).SetTarget(this);
}

void AnimatedCoin::Sparkle() {
    if (particles) {
        // HideCoin leaves halved values on the emitter, so the normal ones are written back first.
        particles->main.startLifetime.multiplier = originalLifetimeMultipler;
        particles->main.startColor = engine::MinMaxColor(originalParticleColor);
        particles->Play();
    }
    if (gridCoinCollectAnimation) gridCoinCollectAnimation->OnSparkle();
}

void AnimatedCoin::HideCoin() {
    if (image) image->SetEnabled(false);
    if (particles) {
        particles->main.startLifetime.multiplier = originalLifetimeMultipler * 0.5f;
        particles->main.startColor = engine::MinMaxColor(hidingParticleColor);
        particles->Play();
    }
    if (gridCoinCollectAnimation) gridCoinCollectAnimation->OnCoinDeposited();
}

void AnimatedCoin::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}
