#pragma once
// The phrase game's gameplay controller, as far as the shared rules use it:
// the gameplay mode, the running level and its save. The game itself comes
// with the phrase game's issue.
#include <memory>
#include <vector>

#include "core/app/Singletons.h"

enum class OMBGameplayMode { normal = 0, qotd = 1, promoCategories = 2 };

class OMBGame {
public:
    int trackingLevel = 0;
    bool hasCollectedChest = false;
};

class OMBGameplayController : public MonoSingleton<OMBGameplayController> {
public:
    static inline OMBGameplayMode currentGameplayMode = OMBGameplayMode::normal;

    std::shared_ptr<OMBGame> currentGame;
    // The levels saved in this run, in order.
    std::vector<int> savedLevels;

    // Saves the running level.
    void UpdateGameSave(const std::shared_ptr<OMBGame>& game) {
        if (game) savedLevels.push_back(game->trackingLevel);
    }

    static void ResetStatics() { currentGameplayMode = OMBGameplayMode::normal; }
};
