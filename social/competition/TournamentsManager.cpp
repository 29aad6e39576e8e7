#include "social/competition/TournamentsManager.h"

bool TournamentsManager::ShowTournamentResults() {
    if (!finishedTournamentWaiting) return false;
    finishedTournamentWaiting = false;
    ++resultsShown;
    return true;
}
