/*
 * Takes a powerup button from its fade-in to the tap and what follows. UpdateButton sets the price
 * and starts the fade, whose routine may open the first-use help and stop the clock. A tap that is
 * free or covered by the player's gems ends in the subclass's OnPowerupSuccess, by way of
 * HideFTUXAndRefresh if the help is up. Any other accepted tap goes to OnPowerupFailed, which
 * hides the question and opens the store, and ContinueGame later restores it. The powerup's
 * remainingTime links these paths: PlayReminderAnim stores it on a tick, and ContinueGame restarts
 * the clock from it.
 */
#include "trivia/quiz/ZBLPowerupButton.h"

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/KVFreeHintPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLPowerup.h"
#include "trivia/quiz/ZBLPowerupFtuxWindow.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowQueue.h"
#include "ui/windows/WindowTypeName.h"

namespace {

bool EventEntry() {
    ZBLMainController* controller = ZBLMainController::Instance();
    return controller && controller->eventEntryType();
}

bool QuestionOfTheDayPlays() {
    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    return qotd && qotd->IsPlaying();
}

// The window of type T waiting or shown in "queue_main", without loading one.
template <class T>
T* MainQueueWindow() {
    // A missing controller, manager or window each ends as nullptr, since dynamic_cast passes null
    // through. The cast also rejects a window of another type found under T's name.
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    JNXWindowManager* manager = queues ? queues->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue) : nullptr;
    MXRWindow* window = manager ? manager->queue().IsWindowInQueue(WindowTypeName<T>()) : nullptr;
    return dynamic_cast<T*>(window);
}

DynamicToolTip* PlaceToolTip() {
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    return placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
}

}  // namespace

engine::Button* ZBLPowerupButton::Widget() const {
    // The click listener is hooked at start; before that the object's button still answers.
    return button ? button.get() : GetComponent<engine::Button>();
}

bool ZBLPowerupButton::IsInteractable() const {
    engine::Button* b = Widget();
    return b && b->IsInteractable();
}

engine::GameObject& ZBLPowerupButton::ToolTipTarget() {
    engine::Transform* anchor = transform().Find(kToolTipAnchor);
    return anchor ? anchor->gameObject() : gameObject();
}

engine::CanvasGroup& ZBLPowerupButton::Group() { return gameObject().GetOrAddComponent<engine::CanvasGroup>(); }

void ZBLPowerupButton::OnDisable() {
    startedGlow = false;
    MyButton::OnDisable();
}

// OnButtonClick compares gems but deducts none; the subclasses pass this amount to the controller
// when the powerup applies.
int ZBLPowerupButton::CostNow() { return powerup().IsFreeCost() ? 0 : powerup().econ.cost; }

// ---- showing ----

bool ZBLPowerupButton::IsEligibleToShow() {
    return powerup().IsUnlocked() && (!QuestionOfTheDayPlays() || IsEligibleToShowInQOTD());
}

void ZBLPowerupButton::UpdateButton() {
    // An ineligible button is left as it stands, neither refreshed nor hidden.
    if (!IsEligibleToShow()) return;
    // Setup must come before the routine: it activates the object and sets the interactable state
    // that CheckFTUX reads during the fade-in.
    SetupButtonUI();
    StartRoutine(FadeInRoutine());
}

void ZBLPowerupButton::SetupButtonUI() {
    // An unavailable powerup is still shown, but it takes no taps and its price label and icon are
    // left unchanged.
    const bool available = IsPowerupAvailable();
    if (engine::Button* b = Widget()) b->SetInteractable(available);
    if (available) {
        const bool free = powerup().IsFreeCost();
        if (costText)
            costText->SetText(free ? Localization::Localize("free_upper", "FREE")
                                   : std::to_string(powerup().econ.cost));
        if (currencyIcon) currencyIcon->gameObject().SetActive(!free);
    } else {
        DisableButton();
    }
    gameObject().SetActive(true);
}

void ZBLPowerupButton::DisableButton() {
    if (engine::Button* b = Widget()) b->SetInteractable(false);
}

void ZBLPowerupButton::FadeOut() {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(FadeOutRoutine());
}

engine::Routine ZBLPowerupButton::FadeInRoutine() {
    engine::CanvasGroup& group = Group();
    // A fade still running from FadeOutRoutine would pull the alpha the other way, so it is
    // stopped before the new one starts from 0.
    engine::Tweens::Kill(&group);
    group.SetAlpha(0);
    engine::tween::Fade(group, 1, kFadeDuration);
    CheckFTUX();
    // The co_await makes this function a coroutine; without it there would be no Routine to
    // return.
    co_await engine::NextFrame{};
}

engine::Routine ZBLPowerupButton::FadeOutRoutine() {
    // startedGlow is left set here; GlowRoutine clears it after its waits, or OnDisable does.
    if (startedGlow && glow) glow->Stop();
    engine::CanvasGroup& group = Group();
    engine::Tweens::Kill(&group);
    engine::tween::Fade(group, 0, kFadeDuration);
    co_await engine::NextFrame{};
}

// ---- first-use help ----

void ZBLPowerupButton::CheckFTUX() {
    // Only a button that takes the tap may hold the question under the mask:
    // otherwise nothing would let the player go on.
    if (!IsInteractable()) return;
    // The level must match exactly: with an ftuxLevel of 3, a player who reaches level 4 without
    // having seen the help is not shown it.
    if (MetaGameBehavior::Current().PlayerLevel() != powerup().econ.ftuxLevel) return;
    if (engine::PlayerPrefs::GetInt(pref_ftux_shown_key(), 0) == 1) return;
    if (EventEntry()) return;

    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPowerupFtuxWindow>(false);
    isShowingFTUX = true;
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StopTimer();
    // A tooltip from an earlier call is still up, so the clock is stopped again but no second
    // tooltip or mask is made.
    if (ftuxTooltip) return;

    DynamicToolTip* tip = PlaceToolTip();
    // isShowingFTUX stays set even without a tooltip, so the next accepted tap still goes through
    // HideFTUXAndRefresh, which starts the clock again.
    if (!tip) return;
    ftuxTooltip = &tip->gameObject();
    tip->ShowToolTip(ToolTipTarget(), GetFtuxText(), true, nullptr, false, {}, true, 10000, 800, 300, 0, 25, -1);
    if (GameMaskOverlay* overlay = GameMaskOverlay::Instance()) {
        overlay->SetOptions(engine::Color(0, 0, 0, 0.45f), 0.25f, 0.15f);
        overlay->SetBlockRaycasts(true);
        overlay->SetInteractable(true);
        overlay->ShowOverlay({&transform(), &tip->transform()});
    }
}

void ZBLPowerupButton::HideFTUXAndRefresh() {
    if (ftuxTooltip) engine::Destroy(ftuxTooltip.get());
    ftuxTooltip = nullptr;
    engine::Ref<ZBLPowerupButton> self(this);
    // One closure serves both endings: the overlay runs it once closed, or it runs at once when
    // there is no overlay. The button may be gone by the time the mask has faded, hence the test
    // of self.
    auto resume = [self] {
        if (!self) return;
        if (ZBLMainController* controller = ZBLMainController::Instance()) controller->StartQuiz();
        self->OnPowerupSuccess();
        if (ZBLPowerupFtuxWindow* window = MainQueueWindow<ZBLPowerupFtuxWindow>()) window->Close();
    };
    if (GameMaskOverlay* overlay = GameMaskOverlay::Instance())
        overlay->CloseOverlay(resume);
    else
        resume();
}

// ---- the tap ----

void ZBLPowerupButton::OnButtonClick() {
    // A fully transparent button ignores the tap before anything else happens, so the one-time
    // action is kept too. During a fade the alpha is above 0 and the tap counts.
    if (auto* group = GetComponent<engine::CanvasGroup>(); group && group->alpha() == 0) return;
    MyButton::OnButtonClick();
    Player* player = App::Player();
    // No player counts as 0 gems, which still lets a free powerup through.
    const int gems = player ? player->gems : 0;
    if (gems >= powerup().econ.cost || powerup().IsFreeCost()) {
        // Disabled before the powerup applies, so that a quick second tap can't use it twice.
        DisableButton();
        if (isShowingFTUX) {
            // The help is marked as seen on this tap and not when it opens, so a player who leaves
            // before tapping can get it again.
            engine::PlayerPrefs::SetInt(pref_ftux_shown_key(), 1);
            isShowingFTUX = false;
            HideFTUXAndRefresh();
        } else {
            // Neither a free use nor the first-use tap above records the level.
            if (!powerup().IsFreeCost())
                CPlayerPrefs::SetInt("lastPowerupUsedLevel", MetaGameBehavior::Current().PlayerLevel());
            OnPowerupSuccess();
        }
    } else {
        // While the earlier tooltip exists, further taps don't stack another on it, but they still
        // lead to the store.
        if (!notEnoughCoinsTooltip)
            if (DynamicToolTip* tip = PlaceToolTip()) {
                notEnoughCoinsTooltip = &tip->gameObject();
                tip->ShowToolTip(ToolTipTarget(), "NOT ENOUGH GEMS!", true, nullptr, false, {}, true,
                                 kNotEnoughGemsSeconds, 0, 0, 0, 0, -1);
            }
        OnPowerupFailed();
    }
    // Runs after a success and after a failure alike. The action is moved out and the member
    // cleared before the call, so an action that sets a new one does not have it wiped afterwards.
    if (supplmentalOneTimeOnClickAction) {
        std::function<void()> action = std::move(supplmentalOneTimeOnClickAction);
        supplmentalOneTimeOnClickAction = nullptr;
        action();
    }
}

// ---- short of gems: the store and the way back ----

void ZBLPowerupButton::OnPowerupFailed() {
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) {
        screen->StopTimer();
        screen->SetGameplayAlpha(false);
    }
    // The store's category and the purchase point are set before the store is shown, so both are
    // in place when it opens.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Gameplay_Hint_OOG;
    KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true);
    if (!store) {
        // No store to detour to: the question goes on as it was.
        ContinueGame();
        return;
    }
    engine::Ref<ZBLPowerupButton> self(this);
    store->Init(true, [self] {
        if (self) self->CheckOOC();
    });
}

void ZBLPowerupButton::CheckOOC() { StartRoutine(WaitForStoreClosed()); }

engine::Routine ZBLPowerupButton::WaitForStoreClosed() {
    co_await engine::Seconds{0.2f};
    KVFreeHintPopup* offer = MainQueueWindow<KVFreeHintPopup>();
    // An offer that is only waiting in the queue does not hold the question back: it must be
    // active and enabled.
    if (offer && offer->gameObject().activeInHierarchy() && offer->enabled()) {
        engine::Ref<ZBLPowerupButton> self(this);
        // This assignment replaces any handler the offer already had.
        offer->OnClose = [self] {
            if (self) self->ContinueGame();
        };
    } else {
        ContinueGame();
    }
}

void ZBLPowerupButton::ContinueGame() {
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    if (!screen) return;
    screen->SetGameplayAlpha(true);
    // Before the first stored tick this is the value from Make: a 20-second question would resume
    // at 19.
    screen->ContinueTimer(powerup().remainingTime);
}

// ---- the glow ----

void ZBLPowerupButton::PlayReminderAnim(int remainingTime) {
    // A hidden or disabled button skips the tick, so its stored time stays at the last value it
    // took.
    if (!gameObject().activeInHierarchy() || !IsInteractable()) return;
    powerup().remainingTime = static_cast<float>(remainingTime);
    // The glow starts on one exact tick: with a reminder time of 5 it starts at 5, and not at 4 if
    // that tick was missed.
    if (remainingTime == powerup().econ.reminderTimeRemaining && !startedGlow) StartRoutine(GlowRoutine());
}

engine::Routine ZBLPowerupButton::GlowRoutine() {
    // The flag stays set for 0.5 s of glow and 0.5 s of rest, so a repeated tick with the same
    // value in that second starts no second routine.
    startedGlow = true;
    if (glow) glow->Play();
    co_await engine::Seconds{kGlowSeconds};
    if (glow) glow->Stop();
    co_await engine::Seconds{kGlowSeconds};
    startedGlow = false;
}
