/*
 * Works out how far one quiz's stars move the portrait event's bar, then sets the bar to its end
 * state at once or animates fill and text towards it. On an inactive bar Init stores itself in
 * pendingSetup for OnEnable; otherwise it takes a Plan from MakePlan and runs two tweens with the
 * same start, end and duration. A plan with an unlock also starts a routine: one without a popup
 * on the new screen, one with a popup on the other. Both raise waitingForUnlock and lead back to
 * Init(false), which draws the state that follows.
 */
#include "social/competition/ZBLPortraitCollectionProgressbar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/app/App.h"
#include "core/util/TweenCoinsText.h"
#include "engine/object/GameObject.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionLevelCompleteButton.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/AvatarConfig.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

// The ready and unlock delays start in the same Init call as the fill. With the default fillTimer
// of 2 the fill ends at 2 s, the ready icon is fully visible at 2.6 s and the unlock follows at 3
// s, so a change to one of them can make the steps overlap.
constexpr float kReadyDelay = 2.5f;
constexpr float kReadyFade = 0.1f;
constexpr float kUnlockDelay = 3;
constexpr float kQuietHold = 2;

OMBPortraitCollectionController* Event() { return OMBPortraitCollectionController::Instance(); }

// Tests run from left to right, so the later calls are made on a non-null event, and a true result
// also promises that currentProgress() can be dereferenced.
bool EventOn(OMBPortraitCollectionController* event) {
    return event && event->currentProgress() && event->IsEnabled() && event->isEventActive();
}

// The stars the quiz on screen paid.
int QuizStars() {
    // Counts as 0 without a quiz on screen. A collected chest switches the source from the base
    // reward to the final one.
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller || !controller->currentGame) return 0;
    const ZBLQuizProgress& quiz = *controller->currentGame;
    return quiz.hasCollectedChest ? quiz.finalStarReward : quiz.GetQuizBaseStarReward();
}

}  // namespace

// ---- shared ----

bool PortraitCollectionBar::MakePlan(int levelStars, Plan& plan) {
    // Returns false without touching `plan` when there is no event or no progress; otherwise the
    // whole plan is overwritten.
    OMBPortraitCollectionController* event = Event();
    KVPortraitDataController* data = KVPortraitDataController::Instance();
    if (!event || !event->currentProgress()) return false;
    const OMBPortraitProgress& progress = *event->currentProgress();
    plan = Plan{};
    if (progress.showUnlockedPortrait) {
        plan.unlocked = true;
        // The unlock has already been paid out of starsCollected, so the price is added back to
        // find the start. With a price of 100, 20 stars left over and 50 from this level, start is
        // 20 + 100 - 50 = 70: the bar runs from 0.7 to full.
        plan.target = event->GetCollectionPreviousUnlockCost(progress.chosenCollection);
        const std::vector<std::string> unlocked =
            data ? data->GetUnlockedPortraitsByCollection(progress.chosenCollection) : std::vector<std::string>{};
        plan.portrait = unlocked.empty() ? std::string() : unlocked.back();
        plan.start = progress.starsCollected + plan.target - levelStars;
        plan.endFill = 1;
    } else {
        // Without an unlock the stars count towards the next price. With 60 collected, 25 of them
        // from this level, and a price of 200, the bar runs from 35 stars (0.175) to 60 (0.3).
        plan.target = event->GetCollectionNextUnlockCost();
        plan.portrait = event->GetNextUnlockedPortrait();
        plan.start = progress.starsCollected - levelStars;
        plan.endFill = plan.target > 0 ? static_cast<float>(progress.starsCollected) / plan.target : 0;
    }
    // A level that paid more than the recorded progress would give a negative start, so it is held
    // at 0. A price of 0 gives fill 0 instead of a division by zero.
    plan.start = std::max(0, plan.start);
    plan.startFill = plan.target > 0 ? static_cast<float>(plan.start) / plan.target : 0;
    plan.startFill = std::clamp(plan.startFill, 0.0f, 1.0f);
    plan.endFill = std::clamp(plan.endFill, 0.0f, 1.0f);
    return true;
}

void PortraitCollectionBar::OnEnable() {
    if (!pendingSetup) return;
    // Taken out and cleared before the call, because the set-up runs Init, which may postpone
    // itself again; clearing afterwards would throw that new set-up away.
    auto setup = std::move(pendingSetup);
    pendingSetup = nullptr;
    setup();
}

// True means the set-up was stored and the caller must return without drawing. A second call
// before the bar is shown replaces the first, so the latest `animate` wins.
bool PortraitCollectionBar::Postpone(bool animate) {
    if (gameObject().activeInHierarchy() && isActiveAndEnabled()) return false;
    engine::Ref<PortraitCollectionBar> self(this);
    pendingSetup = [self, animate] {
        if (self) self->Init(animate);
    };
    return true;
}

float PortraitCollectionBar::shownFill() const { return progressBar ? progressBar->fillAmount() : 0; }

std::string PortraitCollectionBar::shownText() const {
    engine::Text* text = progressText ? progressText->getCoinText() : nullptr;
    return text ? text->text() : std::string();
}

void PortraitCollectionBar::RefreshButton() {
    if (levelCompleteButton) levelCompleteButton->UpdateState();
}

void PortraitCollectionBar::SetFill(float fill) {
    if (progressBar) progressBar->SetFillAmount(fill);
}

void PortraitCollectionBar::SetText(const std::string& text) {
    if (engine::Text* label = progressText ? progressText->getCoinText() : nullptr) label->SetText(text);
}

void PortraitCollectionBar::ShowPortrait(const std::string& name) {
    if (!portraitImage) return;
    portraitImage->gameObject().SetActive(true);
    auto pictures = PortraitScreens::MemberPictures();
    // With no name or no picture set the image keeps its former sprite, although it has just been
    // made visible.
    if (pictures && !name.empty()) portraitImage->SetSprite(pictures->GetPortraitSpriteByName(name));
}

void PortraitCollectionBar::ShowReady(bool shown) {
    if (readyToCollectionIcon) readyToCollectionIcon->SetActive(shown);
}

void PortraitCollectionBar::FadeInReady() {
    if (!readyToCollectionIcon) return;
    readyToCollectionIcon->SetActive(true);
    auto* group = readyToCollectionIcon->GetComponent<engine::CanvasGroup>();
    if (!group) group = &readyToCollectionIcon->AddComponent<engine::CanvasGroup>();
    // The icon is active during the whole delay, so alpha 0 is what hides it until the fade
    // begins.
    group->SetAlpha(0);
    engine::tween::Fade(*group, 1, kReadyFade).SetDelay(kReadyDelay);
}

std::string PortraitCollectionBar::Percent(float share) {
    // Rounds down, so 0.999 still reads 99% and does not claim a full bar early. The small addend
    // lifts products that float error leaves just under a whole number, such as 28.99995, to 29.
    return engine::Format("{0}%", static_cast<int>(std::floor(std::max(0.0f, share) * 100 + 1e-4f)));
}

std::string PortraitCollectionBar::StarsOf(float value, int target) {
    const GameEcon* econ = App::getGameEcon();
    const std::string format = econ ? econ->numberFormatInt : std::string("#,##0");
    // Rounds to the nearest star because the share is a float: 35 of 200 is stored slightly below
    // 0.175 and gives 34.9999994, which truncation would show as 34.
    const long long reached = std::llround(static_cast<double>(value) * target);
    return engine::Format("{0}/{1}", engine::Decimal(reached).ToString(format),
                          engine::Decimal(static_cast<long long>(target)).ToString(format));
}

engine::Routine PortraitCollectionBar::UnlockSequence(bool replayOnClose) {
    waitingForUnlock = true;
    co_await engine::Seconds{kUnlockDelay};
    OMBPortraitCollectionController* event = Event();
    KVPortraitDataController* data = KVPortraitDataController::Instance();
    // Read after the wait, so the popup is based on the progress as it stands when it opens.
    const std::string collection =
        event && event->currentProgress() ? event->currentProgress()->chosenCollection : std::string();
    const std::vector<std::string> unlocked =
        data ? data->GetUnlockedPortraitsByCollection(collection) : std::vector<std::string>{};
    // With no unlocked portrait no popup is opened, and the routine goes straight on to clear
    // waitingForUnlock.
    auto* popup = unlocked.empty() ? nullptr
                                   : MetaGameBehavior::Current().ShowUGUIFlyOut<PortraitCollectionPorgressPopup>(false);
    if (popup) {
        const std::string name = unlocked.back();
        popup->InitPortraitUnlocked(name, false);
        // The close handler can run long after this routine has ended, so it holds references it
        // can test instead of `this` and the raw popup pointer.
        engine::Ref<PortraitCollectionBar> self(this);
        engine::Ref<PortraitCollectionPorgressPopup> shown(popup);
        const bool complete = data && data->IsCollectionFullyUnlocked(collection);
        popup->OnCLose = [self, shown, name, complete, replayOnClose] {
            if (!shown) return;
            // Closing does not end the popup of a complete collection: it is filled again with the
            // flag set to true and stays open. For an incomplete one the bar is redrawn first and
            // the window is closed last.
            if (complete) {
                shown->InitPortraitUnlocked(name, true);
                shown->PlayShownEffects();
            } else if (replayOnClose) {
                shown->PlayShownEffects();
            }
            if (self) {
                self->Init(false);
                self->RefreshButton();
            }
            if (!complete) shown->CloseWindow();
        };
    }
    // Cleared once the popup is open, not when it closes, and also when there was none, so that
    // whoever waits on the flag is released on both paths.
    waitingForUnlock = false;
}

// ---- the main title's bar ----

void ZBLPortraitCollectionProgressbar::SetCurrentFillState() {
    // A tween still running would write over the values set below. The tweens stop even when no
    // plan can be made.
    fillTween_.Kill();
    textTween_.Kill();
    Plan plan;
    if (!MakePlan(QuizStars(), plan)) return;
    SetFill(plan.startFill);
    SetText(Percent(plan.startFill));
}

void ZBLPortraitCollectionProgressbar::Init(bool animate) {
    if (Postpone(animate)) return;
    OMBPortraitCollectionController* event = Event();
    if (!EventOn(event)) {
        gameObject().SetActive(false);
        return;
    }
    const int levelStars = QuizStars();
    // A still set-up without stars from this level leaves fill, text and portrait as they are.
    if (!animate && levelStars == 0) {
        RefreshButton();
        return;
    }
    const OMBPortraitProgress& progress = *event->currentProgress();
    // A finished collection has no next price, so the bar is simply full and shows the reward
    // portrait. While the last unlock is still to be shown, this branch is skipped and the normal
    // animation runs.
    if (progress.collectionCompleted && !progress.showUnlockedPortrait) {
        SetFill(1);
        SetText("100%");
        ShowReady(false);
        ShowPortrait(event->GetCollectionRewardPotrait(progress.chosenCollection));
        return;
    }
    ShowReady(false);
    Plan plan;
    // The result needs no check, since EventOn has already found the event and its progress.
    MakePlan(levelStars, plan);
    ShowPortrait(plan.portrait);
    // Stopped before the bar is written, so an earlier animation cannot move it off the new
    // values.
    fillTween_.Kill();
    textTween_.Kill();
    if (!animate) {
        SetFill(plan.endFill);
        SetText(Percent(plan.endFill));
        ShowReady(plan.unlocked);
        return;
    }
    // The text starts where the fill does, not at whatever the bar showed last.
    SetFill(plan.startFill);
    SetText(isV2LevelComplete ? Percent(plan.startFill) : StarsOf(plan.startFill, plan.target));
    if (progressBar) fillTween_ = engine::tween::FillAmount(*progressBar, plan.endFill, fillTimer);
    engine::Ref<ZBLPortraitCollectionProgressbar> self(this);
    // Copied into locals because the plan is gone by the time the tween calls back.
    const bool v2 = isV2LevelComplete;
    const int target = plan.target;
    textTween_ = engine::Tweens::Value(plan.startFill, plan.endFill, fillTimer,
                                       [self, v2, target](float value) {
                                           if (!self) return;
                                           self->SetText(v2 ? Percent(value) : StarsOf(value, target));
                                       })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(this)
                     .OnComplete([self] {
                         // The bar may have been hidden during the fill, so the follow-up routine
                         // starts only on an active, enabled bar.
                         if (self && self->isActiveAndEnabled()) self->StartRoutine(self->TextRefresh());
                     });
    const bool active = gameObject().activeInHierarchy();
    if (isV2LevelComplete) {
        // The new screen gets no ready icon or popup during the animation, only the quiet
        // sequence.
        if (plan.unlocked && active) StartRoutine(QuietUnlockSequence());
        return;
    }
    if (readyToCollectionIcon) {
        auto* group = readyToCollectionIcon->GetComponent<engine::CanvasGroup>();
        if (!group) group = &readyToCollectionIcon->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
    }
    if (plan.unlocked) {
        FadeInReady();
        if (active) StartRoutine(UnlockSequence(true));
    }
}

// Runs once the text tween has finished. On the old screen the text fades out over 0.5 s, stays
// blank for 0.25 s and fades in again; the button is refreshed last, 1.15 s after the tween, or
// 0.4 s on the new screen.
engine::Routine ZBLPortraitCollectionProgressbar::TextRefresh() {
    co_await engine::Seconds{0.4f};
    engine::Text* text = progressText ? progressText->getCoinText() : nullptr;
    if (!isV2LevelComplete && text) {
        engine::tween::Fade(*text, 0, 0.5f);
        co_await engine::Seconds{0.75f};
        // Looked up again because the label may have gone during the wait.
        if (progressText && progressText->getCoinText()) engine::tween::Fade(*progressText->getCoinText(), 1, 0.2f);
    }
    RefreshButton();
}

engine::Routine ZBLPortraitCollectionProgressbar::QuietUnlockSequence() {
    waitingForUnlock = true;
    co_await engine::Seconds{kUnlockDelay};
    // Comes before Init(false), so the bar is drawn from the progress as this call leaves it.
    if (OMBPortraitCollectionController* event = Event()) event->OnProgressSeen();
    Init(false);
    RefreshButton();
    // The flag stays up while the settled bar is on view, which makes 5 s from start to end.
    co_await engine::Seconds{kQuietHold};
    waitingForUnlock = false;
}
