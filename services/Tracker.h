#pragma once
// The base of the analytics trackers: each wraps one analytics service and
// forwards only the event names it was told to listen to. The service
// trackers (product analytics, attribution, mobile analytics) come with the
// ads and analytics subsystem.
#include <map>
#include <set>
#include <string>

#include "engine/json/JsonFwd.h"

class Tracker {
public:
    virtual ~Tracker() = default;

    // Sends one event to the service.
    virtual void trackEvent(const std::string& eventName, const engine::Json& data) = 0;

    // Listens to `eventName` from now on (once); its counter starts at 0.
    void AddEvent(const std::string& eventName);
    // False for an empty name.
    bool listens(const std::string& eventName) const;
    // Sends and counts the event when the tracker listens to the name.
    void track(const std::string& eventName, const engine::Json& data);

    // Per listened name, the events sent in this run.
    std::map<std::string, int> EventCounter;

private:
    std::set<std::string> listened_;
};
