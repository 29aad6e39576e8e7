#pragma once
// The tournaments. Here the results of a finished tournament: granted and shown
// once. The tournament itself comes with its issue; until then whether a
// finished one waits is a plain field, and the results window (which no Part
// names) is recorded as shown.
#include <memory>

#include "core/app/Singletons.h"
#include "social/competition/TournamentInfo.h"

class TournamentsManager : public MonoSingleton<TournamentsManager> {
public:
    // Off until the tournaments feature is built: nothing runs one yet.
    static inline bool IsEnabled = false;

    // A finished tournament's results wait.
    bool finishedTournamentWaiting = false;
    int resultsShown = 0;

    // Shows the waiting results; true when it did.
    bool ShowTournamentResults();

    // The player level from which tournaments open.
    int unlockLevel = 10;
    // The running tournament, none between tournaments.
    std::shared_ptr<TournamentInfo> currentTournamentInfo;
    // The finished tournament whose results wait, else null.
    const TournamentInfo* LastTournamentInfo() const {
        if (!finishedTournamentWaiting) return nullptr;
        return lastTournamentInfo ? lastTournamentInfo.get() : &kFinishedPlaceholder;
    }
    std::shared_ptr<TournamentInfo> lastTournamentInfo;

    static void ResetStatics() { IsEnabled = false; }

private:
    static inline const TournamentInfo kFinishedPlaceholder{};
};
