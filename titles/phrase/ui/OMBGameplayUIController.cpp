#include "titles/phrase/ui/OMBGameplayUIController.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/TypeRegistry.h"
#include "store/currency/GoldenApplesManager.h"
#include "titles/phrase/OMBGameplayController.h"

void OMBGameplayUIController::Register() {
    engine::TypeRegistry::Register<OMBGameplayUIController>("OMBGameplayUIController");
}

void OMBGameplayUIController::StartGameplay(const StatePtr&) {}

void OMBGameplayUIController::UpdateGameplayState(const StatePtr&) {}

void OMBGameplayUIController::AbortLevel() {}

void OMBGameplayUIController::ShowLevelFail(const std::string& failReason) {
    OMBGameplayController* game = OMBGameplayController::Instance();
    if (!game) return;
    if (const auto& state = game->currentGame; state && state->starsEarned > 0)
        if (GoldenApplesManager* stars = GoldenApplesManager::Instance())
            stars->CreditBalance(state->starsEarned, OMBGameplayController::kStarSource, false, "", false, nullptr);
    game->TrackLevelComplete(false, failReason);
    game->UpdateGameSave(nullptr);
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, GoldenApplesManager::ON_BALANCE_UPDATE);
}

void OMBGameplayUIController::OnIncorrectAnswerSubmitted() {}

void OMBGameplayUIController::ShowSolveButtonTutorial() {}
