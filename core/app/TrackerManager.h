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
    static TrackerManager* Instance();
    static void ResetStatics();

    // Sets a property sent with every later event, on every tracker.
    void superProperty(const std::string& propertyName, const std::string& propertyValue);

    // Adds at the end unless present / removes when present. Trackers are not owned.
    void addTracker(Tracker* tracker);
    void removeTracker(Tracker* tracker);
    // Drops the event while server connection is off for the run; otherwise
    // offers it to every tracker in list order (each sends only the names it
    // listens to).
    void track(const std::string& eventName, const engine::Json& data);

    std::vector<Tracker*> trackers;
};
