#pragma once
// The live-event list's owner. Until the live-event feature initialises the
// manager, a request for the server's event list is counted and nothing is sent.
#include "core/app/Singletons.h"

class GameEventsManager : public MonoSingleton<GameEventsManager> {
public:
    // Asks the server for its event list when the manager is initialised.
    void CheckAndRequestServerEvents();

    bool initialised = false;
    int requestChecks = 0;
};
