#include "titles/RegisterTitles.h"

#include "titles/TitleLobby.h"
#include "titles/editions/OnboardingUiController.h"
#include "titles/phrase/OMBGameplayController.h"

void RegisterTitles() {
    OnboardingUiController::Register();
    TitleLobby::Register();
    OMBGameplayController::ResetStatics();
}
