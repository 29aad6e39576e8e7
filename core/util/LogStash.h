#pragma once
// A bounded in-memory record of tracked analytics events per tracker, newest
// first, for the debug views.
#include <deque>
#include <map>
#include <string>

#include "core/util/TrackedEvent.h"

class LogStash {
public:
    static constexpr int MaxPerStash = 20;

    // `properties` is a JSON object (property name to value).
    static void Stash(const std::string& stash, const std::string& eventToTrack, const engine::Json& properties);
    // The text-valued form.
    static void Stash(const std::string& stash, const std::string& eventToTrack,
                      const std::map<std::string, std::string>& properties);
    // The stash's events, newest first (empty for an unknown stash).
    static const std::deque<TrackedEvent>& GetStash(const std::string& stashKey);
    static const std::map<std::string, std::deque<TrackedEvent>>& GetEverything() { return stashes; }
    static void ResetStatics();

    static std::map<std::string, std::deque<TrackedEvent>> stashes;
    static std::map<std::string, int> indexes;
};
