// The question screen's two powerups of the trivia core, the more-time
// placeholder and the first-use window.
#include <memory>

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLMoreTimeButton.h"
#include "trivia/quiz/ZBLPowerup.h"
#include "trivia/quiz/ZBLPowerupFtuxWindow.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"

// ---- 50/50 ----

void ZBLHintButton::Awake() {
    MyButton::Awake();
    // Called for its side effect: it creates the powerup now, so the tuning is read at start and
    // not at the first tick or tap.
    powerup();
}

ZBLPowerup& ZBLHintButton::powerup() {
    // The tuning is copied once, on the first call, and the same object is returned from then on.
    // That keeps remainingTime and forceFree between calls, but later changes to the economy don't
    // reach it.
    if (!powerup_) powerup_ = std::make_shared<ZBLPowerup>(ZBLPowerup::Make(ZBLPowerupType::REMOVE_WRONG_ANSWERS));
    return *powerup_;
}

std::string ZBLHintButton::GetFtuxText() const {
    return Localization::Localize("zbl_5050_ftux", "50 /50\nRemove 2 wrong answers.\nTry it now!");
}

void ZBLHintButton::OnPowerupSuccess() {
    // The controller gets 0 for a free use or the full price otherwise, with the seconds left at
    // the last stored tick. Without a controller nothing happens.
    if (ZBLMainController* controller = ZBLMainController::Instance())
        controller->RemoveTwo(CostNow(), powerup().remainingTime);
}

void ZBLHintButton::SetupButtonUI() {
    // Alone in its row during the question of the day: centred.
    if (ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance(); qotd && qotd->IsPlaying())
        transform().SetLocalPosition({0, 0, 0});
    // The base call activates the object, so the move above is done before the button appears.
    ZBLPowerupButton::SetupButtonUI();
}

// ---- question reroll ----

ZBLPowerup& ZBLRerollQuestionButton::powerup() {
    if (!powerup_) powerup_ = std::make_shared<ZBLPowerup>(ZBLPowerup::Make(ZBLPowerupType::REROLL_QUESTION));
    return *powerup_;
}

std::string ZBLRerollQuestionButton::GetFtuxText() const {
    return Localization::Localize("zbl_reroll_ftux", "Reroll Question\nGet a new question.\nTry it now!");
}

// Without a controller the reroll counts as available. A challenge rules it out; otherwise it is
// available until the current game's state marks it as used, and a missing game or state counts as
// not used.
bool ZBLRerollQuestionButton::IsPowerupAvailable() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller) return true;
    if (controller->IsPlayingChallenge()) return false;
    const auto& quiz = controller->currentGame;
    return !(quiz && quiz->currentGameplayState && quiz->currentGameplayState->rerollQuestionPowerupUsed);
}

void ZBLRerollQuestionButton::OnPowerupSuccess() {
    if (ZBLMainController* controller = ZBLMainController::Instance())
        controller->RerollQuestion(CostNow(), powerup().remainingTime);
}

// ---- more time ----

void ZBLMoreTimeButton::Awake() { gameObject().SetActive(false); }

// ---- first-use window ----

void ZBLPowerupFtuxWindow::Register() {
    engine::TypeRegistry::Register<ZBLPowerupFtuxWindow>("ZBLPowerupFtuxWindow");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        // Nothing to see: the tooltip and the mask carry the help.
        auto& rect = root.GetOrAddComponent<engine::RectTransform>();
        // Anchors on opposite corners with a zero size delta stretch the rect over its whole
        // parent, whatever the parent's size.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        root.AddComponent<ZBLPowerupFtuxWindow>();
    });
}
