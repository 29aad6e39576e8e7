#pragma once
// The game-of-the-day promotion. Its installed-apps check and promoted game
// come with the engagement issue; until then whether it must show is a plain
// field. The status of the player's last game-of-the-day answer is shared
// with the installed-apps wrapper, which writes it.
#include <string>

#include "core/app/Singletons.h"

class GameOfTheDay : public MonoSingleton<GameOfTheDay> {
public:
    bool mustShow = false;
    bool isAvailableAndMustShow() const { return mustShow; }

    // "active", "lapsed_purchaser", "lapsed_non_purchaser", ...; empty before an answer.
    static inline std::string currentStatus;
    static void ResetStatics() { currentStatus.clear(); }
};
