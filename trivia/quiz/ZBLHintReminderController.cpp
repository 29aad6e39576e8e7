/*
 * Chains onto the quiz controller's question-begin hook and, when the checks pass, masks the
 * screen and lifts the powerup buttons and a tooltip above it. ShowPopup makes the present
 * powerups free and hangs a one-time click action on each button. That action leads to
 * OnReminderHintUsed, which withdraws the offer, closes the mask and lets play go on. The view
 * count and last level live in CPlayerPrefs and the purchase flag in PlayerPrefs, so the limits
 * don't depend on this object's lifetime.
 */
#include "trivia/quiz/ZBLHintReminderController.h"

#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLHintReminderPopup.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLPowerup.h"
#include "trivia/quiz/ZBLPowerupButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// Dereferenced unchecked, so the game's economy must be loaded before anything here runs.
ZBLEcon& Econ() { return *App::GetGameSpecificEcon<ZBLEcon>(); }
int Level() { return MetaGameBehavior::Current().PlayerLevel(); }

// Without a gameplay screen the list is empty, so loops over it simply do nothing.
std::vector<ZBLPowerupButton*> PresentButtons() {
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    return screen ? screen->getPowerupButtons() : std::vector<ZBLPowerupButton*>{};
}

void SetMask(GameMaskOverlay& overlay) {
    overlay.SetOptions(engine::Color(0, 0, 0, ZBLHintReminderController::kMaskAlpha),
                       ZBLHintReminderController::kMaskFadeIn, ZBLHintReminderController::kMaskFadeOut);
    overlay.SetBlockRaycasts(true);
    overlay.SetInteractable(true);
}

}  // namespace

// Once the flag is 1 CheckValid fails, and question starts bring no further reminder.
void ZBLHintReminderController::SpendGems() { engine::PlayerPrefs::SetInt(kPurchasedHintKey, 1); }

void ZBLHintReminderController::Start() {
    // Read once at start: switching the reminder on later in the scene installs no hook.
    if (!Econ().hintReminderEnabled) return;
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller) return;
    engine::Ref<ZBLHintReminderController> self(this);
    // The hook holds a single function, so the earlier handler is kept and called first; assigning
    // without it would cut off whoever set it.
    auto previous = controller->OnQuestionBegin;
    controller->OnQuestionBegin = [self, previous](const std::shared_ptr<ZBLQuizProgress>& quiz) {
        if (previous) previous(quiz);
        if (self) self->OnQuestionBegin(quiz);
    };
}

// The view limit is exclusive: with hintReminderMaxViews at 3, counts 0, 1 and 2 pass and 3 fails.
bool ZBLHintReminderController::CheckValid() const {
    const ZBLEcon& econ = Econ();
    return econ.hintReminderEnabled && GameEcon::IsEnabledAndLevelMet(Level(), econ.hintReminderUnlockLevel) &&
           engine::PlayerPrefs::GetInt(kPurchasedHintKey, 0) == 0 &&
           CPlayerPrefs::GetInt(kHintReminderNumKey, 0) < econ.hintReminderMaxViews;
}

bool ZBLHintReminderController::AnyButtonUsable() {
    for (ZBLPowerupButton* button : PresentButtons())
        if (button->IsEligibleToShow() && button->IsPowerupAvailable()) return true;
    return false;
}

void ZBLHintReminderController::OnQuestionBegin(const std::shared_ptr<ZBLQuizProgress>& quiz) {
    if (!CheckValid() || ZBLMainController::entryType != ZBLMainControllerEntry::normal) return;
    const ZBLEcon& econ = Econ();
    const int views = CPlayerPrefs::GetInt(kHintReminderNumKey, 0);
    if (views >= econ.hintReminderMaxViews) return;
    // With an interval of 5 and a last level of 12, level 16 gives 4 and returns, while level 17
    // gives 5 and goes on. An unset key reads as 0, so the first interval is measured from level
    // 0.
    if (Level() - CPlayerPrefs::GetInt(kLastPowerupUsedLevelKey, 0) < econ.hintReminderLevelInterval) return;
    // A reminder with nothing to tap would hold the question under the mask for good.
    if (!AnyButtonUsable()) return;
    ShowPopup();
    if (quiz) quiz->InjectTrackingInfo("Hint Reminder", true);
    // Counted here and not in ShowPopup, so a reminder brought back by the expert chooser uses up
    // no extra view.
    CPlayerPrefs::SetInt(kHintReminderNumKey, views + 1);
    // Starts the level interval anew, just as a paid powerup use does.
    CPlayerPrefs::SetInt(kLastPowerupUsedLevelKey, Level());
    CPlayerPrefs::Save();
}

void ZBLHintReminderController::ShowPopup() {
    if (ZBLMainController::QAHACK_HURRY && CompanyDevices::Instance()->CompanyDevice()) return;
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLHintReminderPopup>(false);
    if (!popup) return;
    const bool sportsUnlocked = App::Game() == Kavelin::GameNames::Brockvale &&
                                GameEcon::IsEnabledAndLevelMet(Level(), Econ().hintReminderUnlockLevel);
    popup->SetUpContent(sportsUnlocked
                            ? Localization::Localize("zbl_hint_ftux", "Remove 2 wrong answers. Try it now!")
                            : Localization::Localize("zbl_powerup_ftux", "Don\u2019t forget to use Hints. Try one now!"));
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    engine::GameObject* root = screen ? screen->BoosterButtonRoot() : nullptr;
    if (root) popup->transform().SetPosition(root->transform().position());

    GameMaskOverlay* overlay = GameMaskOverlay::Instance();
    if (overlay) SetMask(*overlay);
    std::vector<engine::Transform*> lifted;
    engine::Ref<ZBLHintReminderController> self(this);
    for (ZBLPowerupButton* button : PresentButtons()) {
        // Set before UpdateButton, so the button refreshes with the free state already in place.
        button->powerup().forceFree = true;
        button->UpdateButton();
        engine::Ref<ZBLPowerupButton> pressed(button);
        button->supplmentalOneTimeOnClickAction = [self, pressed] {
            if (self) self->OnReminderHintUsed(pressed.get());
        };
        lifted.push_back(&button->transform());
    }
    // The tooltip joins the buttons on the list, or it would stay under the mask.
    lifted.push_back(&popup->transform());
    if (overlay) overlay->ShowOverlay(lifted);
    popup->ShowToolTip(lifted);
    if (root) popup->transform().SetPosition(root->transform().position());
    // The clock stands still while the offer waits; the resume step in OnReminderHintUsed sets it
    // going again.
    if (screen) screen->StopTimer();
}

void ZBLHintReminderController::OnReminderHintUsed(ZBLPowerupButton* pressedButton) {
    const std::vector<ZBLPowerupButton*> buttons = PresentButtons();
    // Cleared on each present button, not just the pressed one, so the offers that weren't taken
    // end too.
    for (ZBLPowerupButton* button : buttons) {
        button->powerup().forceFree = false;
        button->supplmentalOneTimeOnClickAction = nullptr;
    }
    // The free offer taken on ask-an-expert opened its chooser: asking from it
    // stays free, and closing it without asking brings the reminder back.
    if (ZBLExpertsController::Instance())
        if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
            if (queues->ShowingWindowForQueue<ZBLAskExpertPopup>(JNXWindowQueueController::kFlyoutQueue))
                if (engine::GameObject* shown = queues->CurrentWindowForQueue(JNXWindowQueueController::kFlyoutQueue))
                    if (auto* chooser = shown->GetComponent<ZBLAskExpertPopup>()) {
                        engine::Ref<ZBLHintReminderController> self(this);
                        chooser->onRefundAction = [self] {
                            if (self) self->ShowPopup();
                        };
                        // The powerup's own flag was cleared above, so the free use has to travel
                        // on with the chooser.
                        chooser->forceFree = true;
                    }
    // Runs after the flags are cleared, so the other buttons refresh without the free offer.
    for (ZBLPowerupButton* button : buttons)
        if (button != pressedButton) button->UpdateButton();

    // The cast also gives null for a null button, which then counts as no reroll.
    const bool reroll = dynamic_cast<ZBLRerollQuestionButton*>(pressedButton) != nullptr;
    // Captures only the flag and looks the singletons up when it runs, so it doesn't need this
    // controller to be alive by then.
    auto resume = [reroll] {
        // A rerolled question starts its own clock once its answers are revealed.
        if (!reroll)
            if (ZBLMainController* controller = ZBLMainController::Instance()) controller->StartQuiz();
        if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
            if (JNXWindowManager* main = queues->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue))
                main->CloseAllWindows();
    };
    // With an overlay the resume step is handed to its closing; without one it runs directly, so
    // the question goes on either way.
    if (GameMaskOverlay* overlay = GameMaskOverlay::Instance())
        overlay->CloseOverlay(true, resume);
    else
        resume();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, kHintFtuxUsed);
}
