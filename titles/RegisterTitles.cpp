#include "titles/RegisterTitles.h"

#include "titles/editions/OnboardingUiController.h"

void RegisterTitles() {
    OnboardingUiController::Register();
}
