#pragma once
// The tournaments. Here the results of a finished tournament: granted and shown
// once. The tournament itself comes with its issue; until then whether a
// finished one waits is a plain field, and the results window (which no Part
// names) is recorded as shown.
#include "core/app/Singletons.h"

class TournamentsManager : public MonoSingleton<TournamentsManager> {
public:
    static inline bool IsEnabled = true;

    // A finished tournament's results wait.
    bool finishedTournamentWaiting = false;
    int resultsShown = 0;

    // Shows the waiting results; true when it did.
    bool ShowTournamentResults();

    static void ResetStatics() { IsEnabled = true; }
};
