#include "titles/editions/OnboardingUiController.h"

#include "engine/object/TypeRegistry.h"

void OnboardingUiController::Register() {
    engine::TypeRegistry::Register<OnboardingUiController>("OnboardingUiController");
}
