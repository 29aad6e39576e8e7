/*
 * Decides when the leagues button is hidden, locked or open, and plays a one-time unlock
 * animation. The level rules read the economy, while the animation starts from Start or from the
 * game UI's ready event, whichever finds its conditions met. During the animation the regular
 * evaluation is suspended through framesToSkip, and a stored preference keeps it from playing
 * again.
 */
#include "ui/widgets/lobby/UnlockableUILeagues.h"

#include "social/leagues/LeaguesEntryButton.h"
#include "ui/widgets/UGUINetworkedButton.h"

#include "core/app/Localization.h"
#include "core/app/SceneDictator.h"
#include "core/app/WordApp.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/widgets/lobby/UnlockableRules.h"
#include "ui/windows/JNXWindowQueueController.h"

using namespace unlockable_rules;

namespace {
// Reads the threshold without touching the exclamation mark, which UnlockLevel does as well.
int LeaguesUnlockLevel() {
    GameEcon* econ = Econ();
    return econ ? econ->leaguesUnlockLevel : 0;
}
}  // namespace

bool UnlockableUILeagues::FeatureHidden() {
    GameEcon* econ = Econ();
    if (!MetaGameBehavior::Current().supportsLeague() || !econ || econ->leaguesButtonDisplayLevel < 0) return true;
    // Reaching the unlock level wins over the display level. With unlock 10 and display 6 the
    // button is hidden at 5 and visible from 6; with unlock 3 and display 8 it is already visible
    // at 3.
    if (IsEnabledAndLevelMet(Level(), econ->leaguesUnlockLevel)) return false;
    return Level() < econ->leaguesButtonDisplayLevel;
}

bool UnlockableUILeagues::FeatureLocked() { return Level() < UnlockLevel(); }

int UnlockableUILeagues::UnlockLevel() {
    const int level = LeaguesUnlockLevel();
    // FeatureLocked asks for this level, so the mark is brought up to date with each such check.
    if (exclamationPoint) exclamationPoint->SetActive(Level() >= level);
    return level;
}

void UnlockableUILeagues::Start() {
    KVUnlockableUIElement::Start();
    engine::Ref<UnlockableUILeagues> self(this);
    // Subscribed before the check below, so a ready event cannot slip between the two.
    readyToken_ = WordApp::DeferredGameUIReadyEvent.Add([self] {
        if (self) self->TryStartUnlockAnimation();
    });
    // A lobby entered after the game UI got ready this run checks at once.
    if (WordApp::deferredEventHasFired) TryStartUnlockAnimation();
}

void UnlockableUILeagues::OnDestroy() {
    if (readyToken_) WordApp::DeferredGameUIReadyEvent.Remove(readyToken_);
    readyToken_ = 0;
}

void UnlockableUILeagues::TryStartUnlockAnimation() {
    // The ready event and Start may both get here; the second call must not start another run.
    if (animationRunning) return;
    MetaGameBehavior& title = MetaGameBehavior::Current();
    if (!title.supportsLeague() || !title.supportsLeaguesUnlockingAnimation()) return;
    SceneDictator* dictator = SceneDictator::Instance();
    if (!dictator || dictator->GetActiveSceneType() != SceneType::Lobby) return;
    if (Level() < LeaguesUnlockLevel()) return;
    if (CPlayerPrefs::GetBool(kUnlockShownKey, false)) return;
    // A hidden button does not use up the one showing: the preference is still unset, so a later
    // attempt can play it.
    if (!gameObject().activeInHierarchy()) return;
    animationRunning = true;
    StartRoutine(UnlockAnimation());
}

void UnlockableUILeagues::OnClickUnlocked() {
    // The template makes the networked button behave as a normal one, so the connection check has
    // to be started here, after the lock check has passed.
    if (auto* entry = GetComponent<MXR::Social::Leagues::LeaguesEntryButton>())
        if (UGUINetworkedButton* button = entry->networkedButton.get()) button->CheckConnectivity();
}

void UnlockableUILeagues::ShowLockWhite() {
    if (!lockImage) return;
    lockImage->gameObject().SetActive(true);
    lockImage->SetColor(engine::Color(1, 1, 1, 1));
}

engine::Routine UnlockableUILeagues::UnlockAnimation() {
    // Keeps the regular evaluation from hiding the lock halfway, since the level is already
    // reached and the state would be Unlocked.
    framesToSkip = kSuspendedFrames;
    // Its place on the button, to come back to after the burst.
    const engine::Vector3 lockHome = lockImage ? lockImage->transform().localPosition() : engine::Vector3{0, 0, 0};
    ShowLockWhite();
    co_await engine::Seconds{0.2f};

    // Waits for open and queued windows to go, so the animation is not played behind one. Without
    // a queue controller it goes on at once.
    co_await engine::Until{[] {
        JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
        return !queues || queues->GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kMainQueue) == 0;
    }};

    // Repeated after the wait because the lock may have been hidden or recoloured meanwhile. The
    // reference is also tested anew after each pause, as the image can be gone by then.
    ShowLockWhite();
    if (GameMaskOverlay* overlay = GameMaskOverlay::Instance()) {
        // The mask catches taps until CloseOverlay, so the button cannot be pressed during the
        // burst.
        overlay->SetBlockRaycasts(true);
        overlay->SetInteractable(true);
        overlay->SetOptions(engine::Color(0, 0, 0, 0.5f), 0.25f, 0.15f);
        overlay->ShowOverlay({&transform()});
    }
    co_await engine::Seconds{0.2f};

    ShowLockWhite();
    if (lockImage) {
        engine::tween::Scale(lockImage->transform(), 1.2f, 0.5f);
    }
    co_await engine::Seconds{0.5f};

    // The shake lasts 0.4 of the 1.0 seconds waited, leaving the lock still for a moment before it
    // bursts.
    if (lockImage) engine::tween::ShakeRotation(lockImage->transform(), 0.4f, engine::Vector3{0, 0, 50}, 30, 90, true);
    co_await engine::Seconds{1.0f};

    if (lockImage) {
        // The fade takes half as long as the growth, so the lock is gone from sight before it
        // reaches full size.
        engine::tween::Scale(lockImage->transform(), 1.5f, 0.2f);
        engine::tween::Fade(*lockImage, 0, 0.1f);
    }
    co_await engine::Seconds{0.2f};

    if (GameMaskOverlay* overlay = GameMaskOverlay::Instance()) overlay->CloseOverlay();
    // Evaluation resumes here, whether or not there is a lock image to reset.
    framesToSkip = kEvaluationFrames;
    if (lockImage) {
        // The burst may still be a frame from its end.
        engine::Tweens::Kill(&lockImage->transform());
        engine::Tweens::Kill(lockImage.get());
        lockImage->transform().SetLocalPosition(lockHome);
        lockImage->transform().SetLocalRotation(engine::Quaternion::identity());
        lockImage->transform().SetLocalScale({1, 1, 1});
        // The feature is open now: the burst lock goes, ready at full colour.
        lockImage->gameObject().SetActive(false);
        lockImage->SetColor(engine::Color(1, 1, 1, 1));
    }
    currentToolTip = ShowTooltipAtButton(
        Localization::Localize("leagues_unlocked_tooltip", "LEAGUES UNLOCKED!\nJOIN A CLUB NOW!"), topToolTip, 0,
        leaguesToolTipOffset);
    // Stored only at the end, so a run cut short earlier can play again on a later visit.
    CPlayerPrefs::SetBool(kUnlockShownKey, true);
    animationRunning = false;
}
