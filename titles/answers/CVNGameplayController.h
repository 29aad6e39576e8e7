#pragma once
// The guess-the-answers controller, as far as the shared rules use it: the
// running round and how it ends. The game itself comes with its issue.
#include <memory>
#include <vector>

#include "core/app/Singletons.h"

class CVNGame {
public:
    int trackingLevel = 0;
};

class CVNGameplayController : public MonoSingleton<CVNGameplayController> {
public:
    std::shared_ptr<CVNGame> currentGame;
    // How each round ended in this run: true when the player left.
    std::vector<bool> endedRounds;

    // Ends the current round; `leftGame`: ended by leaving.
    void ProcessEndPhase(bool leftGame) { endedRounds.push_back(leftGame); }
};
