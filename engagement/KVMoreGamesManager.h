#pragma once
// The cross-promotion of the maker's other games. Least form: it keeps the
// knob table it was last given; the engagement issue reads the table's keys.
#include <memory>

#include "engine/json/JsonFwd.h"

class KVMoreGamesManager {
public:
    // The "mo_ga" table, or null when the knob was not a dictionary.
    static void DigestMoreGamesKnobs(std::shared_ptr<engine::Json> table);

    // What the last DigestMoreGamesKnobs call was given, and how many calls came.
    static inline std::shared_ptr<engine::Json> lastKnobs;
    static inline int digestCount = 0;

    static void ResetStatics() {
        lastKnobs.reset();
        digestCount = 0;
    }
};
