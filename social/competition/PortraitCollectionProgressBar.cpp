/*
 * Draws the portrait event's bar after a phrase level, or just the player's star balance when the
 * event is off or its collection is done. Init settles the still parts first, then either jumps to
 * the planned end or runs a fill tween and a text tween side by side. When the text tween
 * completes, BalanceRefresh replaces the count with the balance.
 */
#include "social/competition/PortraitCollectionProgressBar.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "engine/object/GameObject.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "titles/phrase/OMBGameplayController.h"

int PortraitCollectionProgressBar::LevelStars() {
    OMBGameplayController* controller = OMBGameplayController::Instance();
    return controller && controller->currentGame ? controller->currentGame->GetTotalStarReward() : 0;
}

void PortraitCollectionProgressBar::ShowBalance() {
    if (progressText) progressText->Set(engine::Decimal(static_cast<long long>(App::player ? App::player->stars() : 0)));
}

void PortraitCollectionProgressBar::Init(bool animate) {
    if (Postpone(animate)) return;
    OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
    const bool on = event && event->currentProgress() && event->IsEnabled() && event->isEventActive();
    if (!on) {
        if (portraitImage) portraitImage->gameObject().SetActive(false);
        // progressBar is the fill image alone; in BuildPhraseBar's layout the track and the text
        // are separate objects, so the balance stays visible.
        if (progressBar) progressBar->gameObject().SetActive(false);
        ShowBalance();
        return;
    }
    const OMBPortraitProgress& progress = *event->currentProgress();
    // A completed collection still gets the normal drawing while showUnlockedPortrait is set, so
    // its last unlock can be shown.
    if (progress.collectionCompleted && !progress.showUnlockedPortrait) {
        if (portraitImage) portraitImage->gameObject().SetActive(false);
        SetFill(0);
        ShowBalance();
        return;
    }
    RefreshButton();
    ShowReady(false);
    Plan plan;
    MakePlan(LevelStars(), plan);
    ShowPortrait(plan.portrait);
    // Tweens from an earlier Init must stop first, or they would keep overwriting the fill and
    // text set below.
    fillTween_.Kill();
    textTween_.Kill();
    if (!animate) {
        SetFill(plan.endFill);
        ShowBalance();
        ShowReady(plan.unlocked);
        return;
    }
    SetFill(plan.startFill);
    SetText(StarsOf(plan.startFill, plan.target));
    if (progressBar) fillTween_ = engine::tween::FillAmount(*progressBar, plan.endFill, kFillTime);
    engine::Ref<PortraitCollectionProgressBar> self(this);
    const int target = plan.target;
    textTween_ = engine::Tweens::Value(plan.startFill, plan.endFill, kFillTime,
                                       [self, target](float value) {
                                           if (self) self->SetText(StarsOf(value, target));
                                       })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(this)
                     .OnComplete([self] {
                         if (self && self->isActiveAndEnabled()) self->StartRoutine(self->BalanceRefresh());
                     });
    if (plan.unlocked) {
        FadeInReady();
        if (gameObject().activeInHierarchy()) StartRoutine(UnlockSequence(false));
    }
}

// The second wait counts from the start of the 0.5 s fade, so the text is gone for about 0.25 s
// before the number changes. The balance is therefore set about 1.15 s after the count ends.
engine::Routine PortraitCollectionProgressBar::BalanceRefresh() {
    co_await engine::Seconds{0.4f};
    if (engine::Text* text = progressText ? progressText->getCoinText() : nullptr) engine::tween::Fade(*text, 0, 0.5f);
    co_await engine::Seconds{0.75f};
    ShowBalance();
    if (engine::Text* text = progressText ? progressText->getCoinText() : nullptr) engine::tween::Fade(*text, 1, 0.2f);
}
