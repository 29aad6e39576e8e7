#pragma once
// The portraits the player has unlocked in portrait collections, by name. The
// collections fill it; the profile editor lists what it holds. Each
// collection's unlocked names are kept in one preference record.
#include <map>
#include <string>
#include <vector>

#include "core/app/Singletons.h"

class KVPortraitDataController : public MonoSingleton<KVPortraitDataController> {
public:
    static constexpr const char* kRecordKey = "portrait_collections_unlocked";
    static constexpr const char* kSpecialRewards = "Special Rewards";

    std::vector<std::string> unlockedPortraits;

    // Every name held, in the order unlocked.
    std::vector<std::string> GetAllUnlockedPortraits() const;

    // True when the collection's unlocked list holds a name containing `portraitName`.
    static bool IsPortraitCollected(const std::string& collectionName, const std::string& portraitName);
    // Unlocks the portrait in "Special Rewards" (once) and saves the record.
    static void SavePortraitToSpecialRewards(const std::string& portraitName, const std::string& reason);
    // The collection's unlocked names, from the preference record.
    static std::vector<std::string> UnlockedIn(const std::string& collectionName);

private:
    static std::map<std::string, std::vector<std::string>> LoadRecord();
};
