/*
 * Runs one promo level on top of the standard phrase game. Init makes a fresh state, lets the
 * promo handler fill it, then passes it to the level listeners and the screen. However the level
 * ends, by an answer or by a reveal, it goes back to that handler through CompleteQuestion, which
 * does the counting. A language change heard between Start and OnDisable leaves the level for the
 * lobby.
 */
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "titles/phrase/modes/OMBPromoCategoriesHandler.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"

namespace {

// Null when there is no handler or when the live one is another title's subclass, so callers test
// the result before using it.
OMBPromoCategoriesHandler* Handler() {
    return dynamic_cast<OMBPromoCategoriesHandler*>(ZBLPromoCategoriesHandler::Instance());
}

}  // namespace

// Start subscribes with the bare name kLocalize; this registration is what ties that name to
// OnLocalize.
void OMBPromoCategoriesGameplayController::Register() {
    engine::TypeRegistry::Register<OMBPromoCategoriesGameplayController>("OMBPromoCategoriesGameplayController");
    NotificationCenter::RegisterHandler<OMBPromoCategoriesGameplayController>(
        kLocalize, &OMBPromoCategoriesGameplayController::OnLocalize);
}

// The pointer is borrowed from the shared state and must not outlive it. An empty state gives
// null, as does a level of another mode.
OMBPromoCategoriesGameplayState* OMBPromoCategoriesGameplayController::PromoState(const StatePtr& state) {
    return dynamic_cast<OMBPromoCategoriesGameplayState*>(state.get());
}

OMBPromoCategoriesGameplayState* OMBPromoCategoriesGameplayController::PromoState(
    const OMBGameplayController* controller) {
    return controller ? PromoState(controller->currentGame) : nullptr;
}

// ---- life cycle ----

void OMBPromoCategoriesGameplayController::Start() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kLocalize);
        observing_ = true;
    }
    OMBGameplayController::Start();
}

void OMBPromoCategoriesGameplayController::OnDisable() {
    StopObserving();
    OMBGameplayController::OnDisable();
}

void OMBPromoCategoriesGameplayController::StopObserving() {
    // The flag makes a repeated call harmless and skips the removal when Start never found a
    // notification center.
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kLocalize);
    observing_ = false;
}

// Before Init has made a state PromoState is null, so a language change that early does nothing.
void OMBPromoCategoriesGameplayController::OnLocalize(const Notification&) {
    // Only the controller that plays the level leaves it: the one the mode picks.
    if (Instance() != this || !PromoState(this)) return;
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
}

// ---- the level ----

void OMBPromoCategoriesGameplayController::Init() {
    auto state = std::make_shared<OMBPromoCategoriesGameplayState>();
    // currentGame and state share one object, so what SetupLevel writes through the typed pointer
    // is what Playing() and the listeners see.
    currentGame = state;
    IsSolveModeOn = false;
    CaretIndex = -1;
    tutorialActionOnCorrectLetterGuessed = nullptr;
    if (OMBPromoCategoriesHandler* handler = Handler()) handler->SetupLevel(*state);
    // SetupLevel returns nothing; a state left without a phrase is its sign of failure. Leaving
    // here keeps listeners from getting an empty level and protects the levelData access further
    // down.
    if (!Playing()) {
        engine::Log::Error(kCannotStart);
        currentGameplayMode = OMBGameplayMode::normal;
        MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
        return;
    }
    OnLevelLoaded.Invoke(currentGame);
    if (OMBGameplayUIController* screen = OMBGameplayUIController::Instance()) screen->StartGameplay(currentGame);

    engine::Json p = engine::Json::object();
    // The trailing space is part of the tracked key; trimming it would report under a different
    // property.
    p["Phrase ID "] = currentGame->levelData->id;
    p["Category"] = state->currentCategory;
    TrackerManager::Instance()->track("Level Start", p);
}

// A right answer fires OnAnswerSubmitted whatever the flag says. A wrong one fires it with false,
// unless triggerCallbackOnlyOnCorrect is set; then the caller just gets false and the level goes
// on.
bool OMBPromoCategoriesGameplayController::CheckAnswer(bool triggerCallbackOnlyOnCorrect, bool solveModeUsed) {
    if (!Playing()) return false;
    OMBGameplayState& game = *currentGame;
    // The verdict is read before SolveModeExit, so nothing that call does to the displayed letters
    // can change it.
    const bool right = game.IsCurrentDisplayCorrectAnswer();
    SolveModeExit(false);
    if (right) {
        // The board shows the phrase's own letters, accents included; no
        // stars and no level: a promo level pays only towards its promo.
        ConfirmEverySlot(game);
        game.solveModeUsedToAnswer = solveModeUsed;
    }
    if (!right && triggerCallbackOnlyOnCorrect) return false;
    OnAnswerSubmitted.Invoke(right);
    return right;
}

// A revealed phrase counts as a failed level. It reaches the handler directly, without
// OnAnswerSubmitted.
void OMBPromoCategoriesGameplayController::RevealAnswer() {
    if (!Playing()) return;
    ConfirmEverySlot(*currentGame);
    RefreshScreen();
    if (OMBPromoCategoriesHandler* handler = Handler()) handler->CompleteQuestion(false);
}

// The caller's source is ignored and the spend is booked under kGemSource. The amount comes in
// positive and is negated: 25 becomes AddGems(-25).
void OMBPromoCategoriesGameplayController::SpendGems(int gems, const std::string&) {
    if (Player* player = App::Player()) player->AddGems(-gems, kGemSource, "");
}

void OMBPromoCategoriesGameplayController::ProcessLevelComplete(bool success) {
    if (OMBPromoCategoriesHandler* handler = Handler()) handler->CompleteQuestion(success);
}

// The empty body keeps the base class's saving from running on a promo state.
void OMBPromoCategoriesGameplayController::UpdateGameSave(const StatePtr&) {}

engine::Json OMBPromoCategoriesGameplayController::GatherLevelCompleteTrackingData(bool isSuccess,
                                                                                   const std::string& failReason) {
    engine::Json p = OMBGameplayController::GatherLevelCompleteTrackingData(isSuccess, failReason);
    const OMBPromoCategoriesGameplayState* state = PromoState(this);
    // The key is present even when the current game is not a promo level; its value is then an
    // empty string.
    p["Category"] = state ? state->currentCategory : std::string();
    return p;
}
