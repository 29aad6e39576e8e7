#pragma once
// The piggy bank live event's handler; none while no such event runs.
#include "core/app/Singletons.h"

class PiggyBankHandler : public MonoSingleton<PiggyBankHandler> {
public:
    static inline bool EventEnded = false;
    static void ResetStatics() { EventEnded = false; }
};
