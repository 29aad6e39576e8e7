/*
 * Loops in a routine that calls updateLogic, then UpdateLogic, and rereads updateInterval before
 * each wait.
 */
#include "core/util/FixedIntervalUpdater.h"

void FixedIntervalUpdater::Start() { StartRoutine(Run()); }

engine::Routine FixedIntervalUpdater::Run() {
    for (;;) {
        if (updateLogic) updateLogic();
        UpdateLogic();
        co_await engine::Seconds{updateInterval};
    }
}
