#include "core/app/TrackerManager.h"

#include <algorithm>
#include <memory>

#include "core/net/ServerHandler.h"
#include "engine/json/Json.h"
#include "services/Tracker.h"

namespace {
std::unique_ptr<TrackerManager>& Slot() {
    static std::unique_ptr<TrackerManager> instance;
    return instance;
}
}  // namespace

TrackerManager* TrackerManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<TrackerManager>();
    return Slot().get();
}

void TrackerManager::ResetStatics() { Slot().reset(); }

// No tracker is registered before the tracking component creates them.
void TrackerManager::superProperty(const std::string&, const std::string&) {}

void TrackerManager::addTracker(Tracker* tracker) {
    if (tracker && std::find(trackers.begin(), trackers.end(), tracker) == trackers.end()) trackers.push_back(tracker);
}

void TrackerManager::removeTracker(Tracker* tracker) {
    trackers.erase(std::remove(trackers.begin(), trackers.end(), tracker), trackers.end());
}

void TrackerManager::track(const std::string& eventName, const engine::Json& data) {
    if (ServerHandler* sync = ServerHandler::Existing(); sync && !sync->AllowServerConnection()) return;
    // A tracker may remove itself while it sends: walk a copy.
    const std::vector<Tracker*> current = trackers;
    for (Tracker* tracker : current) tracker->track(eventName, data);
}
