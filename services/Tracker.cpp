#include "services/Tracker.h"

#include "core/util/LogStash.h"
#include "engine/json/Json.h"

void Tracker::identify(const std::string&) {}

void Tracker::trackEvent(const std::string& eventName, const std::string& propertyName,
                         const std::string& propertyValue) {
    engine::Json data = engine::Json::object();
    data[propertyName] = propertyValue;
    trackEvent(eventName, data);
}

void Tracker::increment(const std::string&, double) {}
void Tracker::peopleIncrement(const std::string&, double) {}
void Tracker::peopleProperty(const std::string&, const std::string&) {}
void Tracker::superProperty(const std::string&, const std::string&) {}
void Tracker::trackCharge(double, const engine::Json&) {}

void Tracker::AddEvent(const std::string& eventName, const std::string& propertyName) {
    if (eventName.empty()) return;
    if (!listens(eventName)) {
        listenedNames_.push_back(eventName);
        EventCounter[eventName] = 0;
    }
    if (!propertyName.empty()) propertyNames_[eventName] = propertyName;
}

bool Tracker::listens(const std::string& eventName) const {
    if (eventName.empty()) return false;
    for (const auto& n : listenedNames_)
        if (n == eventName) return true;
    return false;
}

void Tracker::track(const std::string& eventName, const engine::Json& data) {
    if (!listens(eventName)) return;
    auto named = propertyNames_.find(eventName);
    if (named != propertyNames_.end() && data.is_object() && data.contains(named->second)) {
        const engine::Json& value = data[named->second];
        trackEvent(eventName, named->second, value.is_string() ? value.get<std::string>() : value.dump());
    } else {
        trackEvent(eventName, data);
    }
    CountEvent(eventName);
}

void Tracker::stash(const std::string& trackerName, const std::string& eventName, const engine::Json& data) {
    if (!listens(eventName)) return;
    LogStash::Stash(trackerName, eventName, data.is_object() ? data : engine::Json::object());
}
