#pragma once
// The quiz screen and its question timer, as far as the shared rules read
// them: no unpause interstitial while the timer runs.
#include "core/app/Singletons.h"

class ZBLTimerDisplay : public engine::Behaviour {
public:
    // The question timer is counting down.
    bool playingGame = false;
};

class ZBLGameplayUI : public MonoSingleton<ZBLGameplayUI> {
public:
    engine::Ref<ZBLTimerDisplay> timer;
};
