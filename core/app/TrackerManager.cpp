/*
 * Passes analytics calls on to a list of trackers it does not own. Events go through a gate first:
 * they can be dropped, stashed, or sent and also queued for replay after the tracking start-up.
 * The simpler track and trackOnce forms end in the same main track method, so the gate holds for
 * them too. Identity, property and increment calls skip the gate. The single instance sits in a
 * static slot, beside a plain pointer that can be read without creating a manager.
 */
#include "core/app/TrackerManager.h"

#include <algorithm>
#include <memory>

#include "core/app/CompanyDevices.h"
#include "core/app/PluginObserverManager.h"
#include "core/app/TrackingComponent.h"
#include "core/net/ServerHandler.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "services/Tracker.h"

namespace {
// The live manager; a plain pointer so that it can be asked during shutdown.
constinit TrackerManager* g_live = nullptr;

// A function-local static, so the slot is ready whenever the first caller arrives, whatever the
// order of static initialisation.
std::unique_ptr<TrackerManager>& Slot() {
    static std::unique_ptr<TrackerManager> instance;
    return instance;
}
}  // namespace

TrackerManager::TrackerManager() { g_live = this; }
TrackerManager::~TrackerManager() {
    // The check matters when a second manager was constructed later: destroying the older one must
    // not clear the pointer to the newer.
    if (g_live == this) g_live = nullptr;
}

TrackerManager* TrackerManager::Existing() { return g_live; }

void TrackerManager::clearCache() { cachedEvents.clear(); }

TrackerManager* TrackerManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<TrackerManager>();
    return Slot().get();
}

// Destroying the manager also forgets its tracker list and the events already fired once, so
// trackOnce sends them again afterwards.
void TrackerManager::ResetStatics() {
    Slot().reset();
    TrackingComponent::ResetStatics();
    PluginObserverManager::ResetStatics();
}

// The device check is asked only while tracking is not allowed; otherwise the test ends at the
// first operand.
bool TrackerManager::TrackingMuted() {
    return !CompanyDevices::TrackingAllowed && CompanyDevices::Instance()->CompanyDevice();
}

void TrackerManager::addTracker(Tracker* tracker) {
    if (tracker && std::find(trackers.begin(), trackers.end(), tracker) == trackers.end()) trackers.push_back(tracker);
}

// A tracker that is absent, or a null pointer, changes nothing; the others keep their order.
void TrackerManager::removeTracker(Tracker* tracker) {
    trackers.erase(std::remove(trackers.begin(), trackers.end(), tracker), trackers.end());
}

void TrackerManager::identify(const std::string& id) {
    for (Tracker* t : std::vector<Tracker*>(trackers)) t->identify(id);
}

bool TrackerManager::find(const std::string& id) const {
    for (const Tracker* t : trackers) {
        auto it = t->EventCounter.find(id);
        if (it != t->EventCounter.end() && it->second >= 1) return true;
    }
    return false;
}

void TrackerManager::track(const std::string& eventName, const engine::Json& data) {
    // With no ServerHandler in existence the event goes on.
    if (ServerHandler* sync = ServerHandler::Existing(); sync && !sync->AllowServerConnection()) return;
    // A tracker may remove itself while it sends: walk a copy.
    const std::vector<Tracker*> current = trackers;
    // Stashed events return here, before the queueing step, so they are not replayed later.
    if (TrackingMuted()) {
        for (Tracker* tracker : current) tracker->stash("Tracker", eventName, data);
        return;
    }
    if (!TrackingComponent::hasFinishedInitializing) {
        engine::Log::Warning(eventName + " Attempted to be Tracked before TrackingComponent Init!");
        // Each early event wraps the callback before it, so replay keeps the calling order: after
        // A and then B, the callback first runs A's and then tracks B. Name and data are captured
        // by value because the caller's objects may be gone by then. The replay passes through the
        // whole gate again.
        std::function<void()> earlier = std::move(TrackingComponent::finishedInitializingCallback);
        TrackingComponent::finishedInitializingCallback = [earlier = std::move(earlier), eventName, data] {
            if (earlier) earlier();
            TrackerManager::Instance()->track(eventName, data);
        };
    }
    for (Tracker* tracker : current) tracker->track(eventName, data);
}

void TrackerManager::track(const std::string& eventName) { track(eventName, engine::Json::object()); }

void TrackerManager::track(const std::string& eventName, const std::string& propertyName,
                           const std::string& propertyValue) {
    engine::Json data = engine::Json::object();
    data[propertyName] = propertyValue;
    track(eventName, data);
}

// Both overloads share one list keyed by event name alone, so a second call with another property
// value sends nothing.
void TrackerManager::trackOnce(const std::string& eventName) {
    if (std::find(trackOnceEventsFired.begin(), trackOnceEventsFired.end(), eventName) != trackOnceEventsFired.end())
        return;
    track(eventName);
    trackOnceEventsFired.push_back(eventName);
}

void TrackerManager::trackOnce(const std::string& eventName, const std::string& propertyName,
                               const std::string& propertyValue) {
    if (std::find(trackOnceEventsFired.begin(), trackOnceEventsFired.end(), eventName) != trackOnceEventsFired.end())
        return;
    track(eventName, propertyName, propertyValue);
    trackOnceEventsFired.push_back(eventName);
}

void TrackerManager::peopleProperty(const std::string& propertyName, const std::string& propertyValue) {
    for (Tracker* t : std::vector<Tracker*>(trackers)) t->peopleProperty(propertyName, propertyValue);
}

void TrackerManager::superProperty(const std::string& propertyName, const std::string& propertyValue) {
    for (Tracker* t : std::vector<Tracker*>(trackers)) t->superProperty(propertyName, propertyValue);
}

void TrackerManager::increment(const std::string& eventName, double eventValue) {
    for (Tracker* t : std::vector<Tracker*>(trackers)) t->increment(eventName, eventValue);
}

void TrackerManager::peopleIncrement(const std::string& eventName, double eventValue) {
    for (Tracker* t : std::vector<Tracker*>(trackers)) t->peopleIncrement(eventName, eventValue);
}

// Applies the test-device rule but, unlike track, does not ask about the server connection.
void TrackerManager::trackCharge(double quantity, const engine::Json& data) {
    if (TrackingMuted()) return;
    for (Tracker* t : std::vector<Tracker*>(trackers)) t->trackCharge(quantity, data);
}
