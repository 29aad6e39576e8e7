#include "titles/RegisterTitles.h"

#include "titles/TitleLobby.h"
#include "titles/editions/OnboardingUiController.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/crossword/Crossword.h"
#include "titles/phrase/crossword/CrosswordDisplay.h"

void RegisterTitles() {
    OnboardingUiController::Register();
    TitleLobby::Register();
    OMBGameplayController::ResetStatics();
    CrosswordCreator::Crossword::Crossword::Crosspoint::Clear();
    CrosswordCreator::Crossword::CrosswordDisplay::Register();
}
