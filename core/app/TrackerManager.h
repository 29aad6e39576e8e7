#pragma once
// The analytics fan-out: every call goes to the trackers in the order they were
// added. The trackers themselves come with the tracking start-up component.
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

class Tracker;

class TrackerManager {
public:
    // The one manager, made on first use.
    TrackerManager();
    ~TrackerManager();

    static TrackerManager* Instance();
    // The manager when one exists; makes none.
    static TrackerManager* Existing();
    // Also clears the tracking component's and the plug-in list's run state.
    static void ResetStatics();

    // Adds at the end unless present / removes when present. Trackers are not owned.
    void addTracker(Tracker* tracker);
    void removeTracker(Tracker* tracker);

    void identify(const std::string& id);
    // Some tracker has sent `id` at least once in this run.
    bool find(const std::string& id) const;

    // Drops the event while server connection is off for the run; on a test
    // device with tracking off it only goes to the debug event log. Otherwise
    // it is offered to every tracker in list order (each sends only the names
    // it listens to), and offered again once the tracking component has
    // finished its start work when that is still to come.
    void track(const std::string& eventName, const engine::Json& data);
    void track(const std::string& eventName);
    void track(const std::string& eventName, const std::string& propertyName, const std::string& propertyValue);
    // Tracks only the first time per run.
    void trackOnce(const std::string& eventName);
    void trackOnce(const std::string& eventName, const std::string& propertyName, const std::string& propertyValue);

    // These reach every tracker, always.
    void peopleProperty(const std::string& propertyName, const std::string& propertyValue);
    void superProperty(const std::string& propertyName, const std::string& propertyValue);
    void increment(const std::string& eventName, double eventValue);
    void peopleIncrement(const std::string& eventName, double eventValue);

    // Nothing on a test device with tracking off.
    void trackCharge(double quantity, const engine::Json& data);
    void flush() {}
    void clearCache();

    std::vector<Tracker*> trackers;
    std::vector<engine::Json> cachedEvents;
    bool logging = false;
    bool queueing = false;
    std::vector<std::string> trackOnceEventsFired;

private:
    // A test device whose tracking switch is off.
    static bool TrackingMuted();
};
