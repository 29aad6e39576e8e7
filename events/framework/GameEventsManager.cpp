#include "events/framework/GameEventsManager.h"

void GameEventsManager::CheckAndRequestServerEvents() {
    ++requestChecks;
    // Nothing to request with until the live-event feature initialises the manager.
    if (!initialised) return;
}
