#pragma once
// The cross-promotion of the maker's other games. Least form: it keeps the
// knob table it was last given, the more-games unlock level and daily bonus,
// and whether the more-games window may show; the engagement issue reads the
// table's keys and runs the daily collect.
#include <memory>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

class KVMoreGamesManager {
public:
    // The "mo_ga" table, or null when the knob was not a dictionary.
    static void DigestMoreGamesKnobs(std::shared_ptr<engine::Json> table);

    // What the last DigestMoreGamesKnobs call was given, and how many calls came.
    static inline std::shared_ptr<engine::Json> lastKnobs;
    static inline int digestCount = 0;

    static inline int unlockLevel = 10;
    // The daily bonus of an installed game; 0: none.
    static inline int totalBonus = 0;
    // When the next daily bonus may be collected (game clock, UTC).
    static inline engine::DateTime nextCollectTime = engine::DateTime::MinValue;

    // The next daily collect time has passed.
    static bool CanCollect();
    // The level gate is met, the installed-apps check has answered and listed
    // games to check.
    static bool CanShowMoreGames();

    static void ResetStatics() {
        lastKnobs.reset();
        digestCount = 0;
        unlockLevel = 10;
        totalBonus = 0;
        nextCollectTime = engine::DateTime::MinValue;
    }
};
