#pragma once
// The phrase game's gameplay controller, as far as the shared rules use it:
// the gameplay mode, the running level and its save; the letter loop is
// still to come.
#include <memory>
#include <vector>

#include "core/app/Singletons.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayState.h"

enum class OMBGameplayMode { normal = 0, qotd = 1, promoCategories = 2 };

class OMBGameplayController : public MonoSingleton<OMBGameplayController> {
public:
    static inline OMBGameplayMode currentGameplayMode = OMBGameplayMode::normal;

    std::shared_ptr<OMBGameplayState> currentGame;
    // The levels saved in this run, in order.
    std::vector<int> savedLevels;

    // Saves the running level; none deletes the save.
    void UpdateGameSave(const std::shared_ptr<OMBGameplayState>& game) {
        if (game) savedLevels.push_back(game->trackingLevel);
        OMBDataParser::UpdateSavedLevel(game.get());
    }

    static void ResetStatics() { currentGameplayMode = OMBGameplayMode::normal; }
};
