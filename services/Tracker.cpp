#include "services/Tracker.h"

#include "engine/json/Json.h"

void Tracker::AddEvent(const std::string& eventName) {
    if (listened_.insert(eventName).second) EventCounter[eventName] = 0;
}

bool Tracker::listens(const std::string& eventName) const {
    return !eventName.empty() && listened_.count(eventName) > 0;
}

void Tracker::track(const std::string& eventName, const engine::Json& data) {
    if (!listens(eventName)) return;
    trackEvent(eventName, data);
    ++EventCounter[eventName];
}
