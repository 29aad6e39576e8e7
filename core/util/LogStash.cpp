/*
 * Keeps the latest events of each tracker in static maps. Both Stash forms end in the JSON one,
 * which numbers the event, puts it in front and drops the oldest beyond the limit.
 */
#include "core/util/LogStash.h"

std::map<std::string, std::deque<TrackedEvent>> LogStash::stashes;
std::map<std::string, int> LogStash::indexes;

void LogStash::Stash(const std::string& stash, const std::string& eventToTrack, const engine::Json& properties) {
    auto& list = stashes[stash];
    // The number counts all events since the last reset, not those kept: after 25 events the stash
    // holds numbers 25 down to 6.
    int& number = indexes[stash];
    ++number;
    list.emplace_front(eventToTrack, properties, number);
    while (static_cast<int>(list.size()) > MaxPerStash) list.pop_back();
}

void LogStash::Stash(const std::string& stash, const std::string& eventToTrack,
                     const std::map<std::string, std::string>& properties) {
    engine::Json object = engine::Json::object();
    for (const auto& [key, value] : properties) object[key] = value;
    Stash(stash, eventToTrack, object);
}

const std::deque<TrackedEvent>& LogStash::GetStash(const std::string& stashKey) {
    // A shared empty list lets an unknown key return a reference without creating a stash.
    static const std::deque<TrackedEvent> none;
    auto it = stashes.find(stashKey);
    return it == stashes.end() ? none : it->second;
}

void LogStash::ResetStatics() {
    stashes.clear();
    indexes.clear();
}
