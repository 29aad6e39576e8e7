#pragma once
// The base of the analytics trackers: each wraps one analytics service and
// forwards only the event names it was told to listen to. The service
// trackers (product analytics, attribution, mobile analytics) derive from it.
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

class Tracker {
public:
    virtual ~Tracker() = default;

    // ---- service operations, in slot order (empty unless a service has them) ----
    virtual void identify(const std::string& id);
    virtual void trackEvent(const std::string& eventName, const engine::Json& data) = 0;
    // The one-property form; by default the map form with that single entry.
    virtual void trackEvent(const std::string& eventName, const std::string& propertyName,
                            const std::string& propertyValue);
    virtual void increment(const std::string& eventName, double eventValue);
    virtual void peopleIncrement(const std::string& eventName, double eventValue);
    virtual void peopleProperty(const std::string& propertyName, const std::string& propertyValue);
    virtual void superProperty(const std::string& propertyName, const std::string& propertyValue);
    virtual void trackCharge(double quantity, const engine::Json& data);

    // Listens to `eventName` from now on (once); its counter starts at 0. A
    // property name makes `track` send only that property's value.
    void AddEvent(const std::string& eventName, const std::string& propertyName = {});
    // False for an empty name.
    bool listens(const std::string& eventName) const;
    // Sends and counts the event when the tracker listens to the name.
    void track(const std::string& eventName, const engine::Json& data);
    // Writes the event to the debug event log under `trackerName` when the
    // tracker listens to the name; nothing is sent.
    void stash(const std::string& trackerName, const std::string& eventName, const engine::Json& data);
    void CountEvent(const std::string& eventName) { ++EventCounter[eventName]; }

    // Per listened name, the events sent in this run.
    std::map<std::string, int> EventCounter;
    // Listened names in the order added.
    const std::vector<std::string>& ListenedNames() const { return listenedNames_; }

private:
    std::vector<std::string> listenedNames_;
    std::map<std::string, std::string> propertyNames_;
};
