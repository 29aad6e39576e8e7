#pragma once
// The first-run onboarding overlay of the editions. Least form: whether the
// onboarding is done, which the automatic popups wait for while the controller
// exists; the editions' issue builds the overlay.
#include "core/app/Singletons.h"

class OnboardingUiController : public MonoSingleton<OnboardingUiController> {
public:
    bool CompletedOnboarding() const { return completedOnboarding; }
    void SetCompletedOnboarding(bool value) { completedOnboarding = value; }

    static void Register();

private:
    bool completedOnboarding = false;
};
