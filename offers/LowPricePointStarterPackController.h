#pragma once
// The low-price starter pack. Here its automatic popup in the game scene; the
// offer and its timers come with the offers issue, until then whether it is
// active is a plain field.
#include "core/app/Singletons.h"

class LowPricePointStarterPackController : public MonoSingleton<LowPricePointStarterPackController> {
public:
    bool offerActive = false;
    // The offer's timers were started this many times.
    int timerStarts = 0;

    // Opens LowPricePointStarterPackPopup while the offer is active, the game
    // scene is showing and the store is not overlaid; true when it opened.
    bool TryShowPopup();
};
