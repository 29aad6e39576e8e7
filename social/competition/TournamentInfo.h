#pragma once
// One tournament as the lobby shows it: its end, the player's rank and tier.
#include "engine/text/DateTime.h"

struct TournamentInfo {
    engine::DateTime endTime{};
    int rank = 0;
    // Index into the badge pictures, lowest tier first.
    int tier = 0;
};
