#pragma once
// The base of the analytics trackers: each wraps one analytics service and
// forwards only the event names it was told to listen to. The service
// trackers (product analytics, attribution, mobile analytics) derive from it.
#include <map>
#include <memory>
#include <optional>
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
    // property name makes `track` send only that property's value. A name
    // already listened to keeps its first property.
    void AddEvent(const std::string& eventName, const std::string& propertyName = {});
    // Listens to every name the regular expression matches as a whole; its
    // counter is keyed by the pattern's text. False (logged) for a bad pattern.
    bool AddEventPattern(const std::string& pattern, const std::string& propertyName = {});
    // False for an empty name; true for a listened name or one a pattern matches.
    bool listens(const std::string& eventName) const;
    // The first pattern, in the order added, that matches the name.
    std::optional<std::string> getRegex(const std::string& eventName) const;
    // Sends and counts the event when the tracker listens to the name.
    void track(const std::string& eventName, const engine::Json& data);
    // Writes the event to the debug event log under `trackerName` when the
    // tracker listens to the name; nothing is sent.
    void stash(const std::string& trackerName, const std::string& eventName, const engine::Json& data);
    // Adds one to the name's counter, on the maker's test devices only: the
    // counters feed the debug pages.
    void CountEvent(const std::string& eventName);
    void ClearCounters();
    // tag + message to the engine log, while `logging` is on.
    void Log(const std::string& message) const;

    // Per listened name (or pattern text), the events forwarded in this run.
    std::map<std::string, int> EventCounter;
    // Listened names in the order added.
    const std::vector<std::string>& ListenedNames() const { return listenedNames_; }
    const std::vector<std::string>& regexEvents() const { return regexEvents_; }
    // The one property forwarded for a name, or for a pattern's matches.
    const std::map<std::string, std::string>& eventProperties() const { return propertyNames_; }
    const std::map<std::string, std::string>& regexProperties() const { return regexProperties_; }

    bool logging = false;
    std::string tag = "Tracker [info]: ";
    // Set by a concrete tracker once it has sent an event; shown in plugin status texts.
    bool isEventTrackingWorking() const { return eventTrackingWorking_; }
    void isEventTrackingWorking(bool working) { eventTrackingWorking_ = working; }

private:
    struct Pattern;
    std::vector<std::string> listenedNames_;
    std::map<std::string, std::string> propertyNames_;
    std::vector<std::string> regexEvents_;
    std::map<std::string, std::string> regexProperties_;
    std::vector<std::shared_ptr<const Pattern>> patterns_;
    bool eventTrackingWorking_ = false;
};
