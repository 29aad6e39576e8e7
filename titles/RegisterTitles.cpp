#include "titles/RegisterTitles.h"

#include "titles/editions/OnboardingUiController.h"
#include "titles/phrase/OMBGameplayController.h"

void RegisterTitles() {
    OnboardingUiController::Register();
    OMBGameplayController::ResetStatics();
}
