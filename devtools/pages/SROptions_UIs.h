#pragma once
// The UIs page: each row opens the debug text window on one read-out of the
// running game. The page's own read-outs (the player dump, the stashed
// analytics events, the feature globals, the tracking stats) live here.
#include <string>
#include <utility>
#include <vector>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class Player;

// Text keys to values in insertion order; setting a key again replaces its
// value in place.
class DebugInfoDict {
public:
    void Set(const std::string& key, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
    // key + ": " + value + "\n" per entry.
    std::string Text() const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

class SROptions_UIs : public MaxaroonSROptionsParent<SROptions_UIs> {
public:
    SROptions_UIs();

    // The player record and its property bag, one line per readable member.
    static std::string getPlayerAllInfoString();
    static void PopulatePlayerAllInfoDict(const Player& player, DebugInfoDict& dict);
    // Every analytics stash, its key upper-cased, with its events.
    static std::string getDataInDBEvents();
    // The feature user properties sent with analytics, as pretty-printed JSON.
    static std::string GetAmpFeatureGlobals();
    // Ad clicks, videos, hints and purchases of the player.
    static std::string GetTrackingInfo();

    static constexpr const char* kFeatureGlobalsTag = "TESTFeatureGlobals";
};
