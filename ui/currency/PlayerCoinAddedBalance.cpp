/*
 * Keeps a running "+N" total on screen while coins arrive. Each Add raises the total, shows the
 * counter if it is hidden and restarts the countdown that Update runs down until Hide. Show and
 * Hide move the same panel and fade the same group, so each kills the other's tweens before
 * starting its own.
 */
#include "ui/currency/PlayerCoinAddedBalance.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Decimal.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kSlideDuration = 0.25f;
constexpr float kFadeInDuration = 0.5f;
constexpr float kFadeOutDuration = 0.5f;
constexpr float kPartnersBackAfter = 0.5f;
constexpr float kBumpAt = 0.8f;
}  // namespace

void PlayerCoinAddedBalance::Start() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    if (slideOut) {
        // The authored position is the shown one and replaces the default in the header. The
        // hidden position keeps its y and uses x = 0.
        slideOutPosition = slideOut->anchoredPosition();
        slideInPosition = {0, slideOutPosition.y};
        slideOut->SetAnchoredPosition({0, slideOutPosition.y});
    }
    Punch(0.2f, 0.15f);
}

void PlayerCoinAddedBalance::OnEnable() { showingValue = 0; }

void PlayerCoinAddedBalance::OnDestroy() {
    for (auto& t : pendingAdds_) t.Kill();
    partnersCall_.Kill();
}

void PlayerCoinAddedBalance::Punch(float strength, float duration) {
    if (!text) return;
    // Ends the previous punch first, so two tweens never drive the same scale.
    punchScale.Kill(true);
    punchScale = engine::tween::PunchScale(text->transform(), {strength, strength, strength}, duration, 5, 8);
}

void PlayerCoinAddedBalance::Add(int addAmount) {
    // Amounts accumulate until Hide or OnEnable clears them: adding 1 and then 2 reads "+1", then
    // "+3".
    showingValue += addAmount;
    if (text) text->SetText("+" + engine::Decimal(showingValue).ToString("n0"));
    Punch(0.08f, 0.08f);
    if (!isShowing) Show();
    remainingTime = showDuration;
}

void PlayerCoinAddedBalance::Add(int addAmount, float delay) {
    engine::Ref<PlayerCoinAddedBalance> self(this);
    pendingAdds_.push_back(engine::Tweens::DelayedCall(delay, [self, addAmount] {
                               if (self) self->Add(addAmount);
                           }).SetTarget(this));
    // Drops finished timers so the list does not grow with every coin; those still pending stay so
    // that OnDestroy can kill them.
    std::erase_if(pendingAdds_, [](const engine::Tween& t) { return !t.IsActive(); });
}

void PlayerCoinAddedBalance::Update() {
    if (!isShowing) return;
    remainingTime -= engine::Time::deltaTime();
    if (remainingTime <= 0) {
        Hide();
        return;
    }
    // With a showDuration of 3 the threshold is 2.4 s left, which is 0.6 s after the last Add.
    if (!bumped && remainingTime < kBumpAt * showDuration) {
        bumped = true;
        Punch(0.2f, 0.15f);
    }
}

void PlayerCoinAddedBalance::Show() {
    // Cancels a pending return of the partners. If an Add comes 0.2 s after Hide, they would
    // otherwise reappear 0.3 s later, over the visible counter.
    partnersCall_.Kill();
    isShowing = true;
    if (slideOut) {
        slide_.Kill();
        slide_ = engine::tween::AnchorPos(*slideOut, slideOutPosition, kSlideDuration);
    }
    if (canvasGroup) {
        fade_.Kill();
        fade_ = engine::tween::Fade(*canvasGroup, 1, kFadeInDuration);
    }
    for (auto& partner : opposingPartners)
        if (partner) partner->SetActive(false);
}

void PlayerCoinAddedBalance::Hide() {
    if (canvasGroup) {
        fade_.Kill();
        fade_ = engine::tween::Fade(*canvasGroup, 0, kFadeOutDuration);
    }
    engine::Ref<PlayerCoinAddedBalance> self(this);
    partnersCall_.Kill();
    // The delay equals the fade-out time, so the partners return once the counter has faded.
    partnersCall_ = engine::Tweens::DelayedCall(kPartnersBackAfter, [self] {
                        if (!self) return;
                        for (auto& partner : self->opposingPartners)
                            if (partner) partner->SetActive(true);
                    }).SetTarget(this);
    if (slideOut) {
        slide_.Kill();
        slide_ = engine::tween::AnchorPos(*slideOut, slideInPosition, kSlideDuration);
    }
    // The text is not rewritten, so the last total stays readable while it fades out. The next Add
    // starts again from zero.
    showingValue = 0;
    isShowing = false;
}
