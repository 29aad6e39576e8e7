#pragma once
// The game-of-the-day promotion. Its installed-apps check and promoted game
// come with the engagement issue; until then whether it must show is a plain
// field.
#include "core/app/Singletons.h"

class GameOfTheDay : public MonoSingleton<GameOfTheDay> {
public:
    bool mustShow = false;
    bool isAvailableAndMustShow() const { return mustShow; }
};
