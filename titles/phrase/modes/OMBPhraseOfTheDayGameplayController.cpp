/*
 * Adapts the standard level loop to a daily phrase by handing setup, saving and the end of the
 * phrase to the daily controller. Init has that controller fill the game state and then starts the
 * screen; CheckAnswer reports the result, and ProcessLevelComplete or RevealAnswer passes the
 * outcome back.
 */
#include "titles/phrase/modes/OMBPhraseOfTheDayGameplayController.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"

namespace {

OMBPhraseOfTheDayController* Daily() { return OMBPhraseOfTheDayController::Instance(); }

}  // namespace

void OMBPhraseOfTheDayGameplayController::Start() {
    // Beside the standard controller in another mode it stays silent.
    if (ChosenForMode())
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->AddObserver(this, kOnLocalize);
            observing_ = true;
        }
    OMBGameplayController::Start();
}

void OMBPhraseOfTheDayGameplayController::OnDisable() {
    // Start registers in the daily mode only, so the flag makes sure just that registration is
    // undone.
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kOnLocalize);
    observing_ = false;
    OMBGameplayController::OnDisable();
}

void OMBPhraseOfTheDayGameplayController::OnLocalize(const Notification&) {
    // Only the controller that plays the level leaves it: the one the mode picks.
    if (Instance() != this) return;
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
}

void OMBPhraseOfTheDayGameplayController::Init() {
    currentGame = std::make_shared<OMBGameplayState>();
    IsSolveModeOn = false;
    CaretIndex = -1;
    tutorialActionOnCorrectLetterGuessed = nullptr;
    // SetupLevel takes the pointer by reference and may put another state in it, so read
    // currentGame afterwards, not a copy made before.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->SetupLevel(currentGame);
    // When no phrase could be drawn the state has none, and the method ends before the screen
    // starts or a level start is tracked.
    if (!Playing()) {
        ShowNoPhrases();
        return;
    }
    if (OMBGameplayUIController* screen = OMBGameplayUIController::Instance()) screen->StartGameplay(currentGame);
    engine::Json p = engine::Json::object();
    p["Daily Phrases"] = true;
    // The space at the end is part of the key; without it the value would be reported under
    // another name.
    p["Phrase ID "] = currentGame->levelData->id;
    TrackerManager::Instance()->track("Level Start", p);
}

bool OMBPhraseOfTheDayGameplayController::CheckAnswer(bool triggerCallbackOnlyOnCorrect, bool solveModeUsed) {
    if (!Playing()) return false;
    // Compared before solve mode is left, so the result cannot depend on what the exit does to the
    // displayed letters.
    const bool right = currentGame->IsCurrentDisplayCorrectAnswer();
    SolveModeExit(false);
    // A daily phrase pays its own reward: no stars and no level here.
    if (right) currentGame->solveModeUsedToAnswer = solveModeUsed;
    // A wrong answer stays silent here: the caller gets false and no listener hears of it. Without
    // the flag, listeners get wrong answers too.
    if (!right && triggerCallbackOnlyOnCorrect) return false;
    OnAnswerSubmitted.Invoke(right);
    return right;
}

void OMBPhraseOfTheDayGameplayController::RevealAnswer() {
    if (!Playing()) return;
    OMBGameplayState& game = *currentGame;
    for (size_t i = 0; i < game.phraseSlotState.size(); ++i) {
        game.phraseSlotState[i] = OMBLetterSlotState::Confirmed;
        game.phraseSlotDisplayValue[i] = game.phraseSlotCorrectValue[i];
    }
    RefreshScreen();
    // The save is emptied first because CompleteQuestion(false) writes the status. The other way
    // round, the revealed phrase would stay in the stored status. A reveal counts as a wrong
    // answer and ends the day's set.
    UpdateGameSave(nullptr);
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->CompleteQuestion(false);
}

void OMBPhraseOfTheDayGameplayController::SpendGems(int gems, const std::string&) {
    // Spending is a negative gain: 20 gems are booked as -20. The caller's source is ignored in
    // favour of the daily one.
    if (Player* player = App::Player()) player->AddGems(-gems, kTrackingSource, "");
}

void OMBPhraseOfTheDayGameplayController::ProcessLevelComplete(bool success) {
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->CompleteQuestion(success);
}

void OMBPhraseOfTheDayGameplayController::UpdateGameSave(const StatePtr& updatedData) {
    // A null state passes through and empties the day's save. The raw pointer is needed just for
    // the call, as the state is turned into text there.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->UpdateSavedGame(updatedData.get());
}

void OMBPhraseOfTheDayGameplayController::Register() {
    engine::TypeRegistry::Register<OMBPhraseOfTheDayGameplayController>("OMBPhraseOfTheDayGameplayController");
    // AddObserver in Start gives just the name; the method that answers it is bound here.
    NotificationCenter::RegisterHandler<OMBPhraseOfTheDayGameplayController>(
        kOnLocalize, &OMBPhraseOfTheDayGameplayController::OnLocalize);
}
