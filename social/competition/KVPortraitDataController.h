#pragma once
// The portraits the player has unlocked in portrait collections, by name. The
// collections fill it; the profile editor lists what it holds.
#include <string>
#include <vector>

#include "core/app/Singletons.h"

class KVPortraitDataController : public MonoSingleton<KVPortraitDataController> {
public:
    std::vector<std::string> unlockedPortraits;

    // Every name held, in the order unlocked.
    std::vector<std::string> GetAllUnlockedPortraits() const { return unlockedPortraits; }
};
