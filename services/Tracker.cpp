/*
 * Filters analytics events by name before they reach a concrete tracker's trackEvent. Names and
 * patterns are registered first; track then looks for a listened name, falls back to the first
 * matching pattern, forwards either the whole table or one property, and counts the event.
 * Counters are keyed by the name or by the pattern's text, and stash applies the same filter
 * without sending or counting.
 */
#include "services/Tracker.h"

#include <algorithm>
// libstdc++ 12's regex trips a false uninitialised-member warning when inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include "core/app/CompanyDevices.h"
#include "core/util/LogStash.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

// Keeps the source text beside the compiled expression, because std::regex cannot give it back and
// the text is the key for counters and properties.
struct Tracker::Pattern {
    std::string text;
    std::regex regex;
    std::string propertyName;
};

void Tracker::identify(const std::string&) {}

void Tracker::trackEvent(const std::string& eventName, const std::string& propertyName,
                         const std::string& propertyValue) {
    engine::Json data = engine::Json::object();
    data[propertyName] = propertyValue;
    // Dispatches virtually, so a tracker that implements just the map form receives single
    // properties too.
    trackEvent(eventName, data);
}

void Tracker::increment(const std::string&, double) {}
void Tracker::peopleIncrement(const std::string&, double) {}
void Tracker::peopleProperty(const std::string&, const std::string&) {}
void Tracker::superProperty(const std::string&, const std::string&) {}
void Tracker::trackCharge(double, const engine::Json&) {}

void Tracker::AddEvent(const std::string& eventName, const std::string& propertyName) {
    if (eventName.empty()) return;
    // Returning here keeps a repeated registration from resetting the counter or replacing the
    // property.
    for (const auto& n : listenedNames_)
        if (n == eventName) return;
    listenedNames_.push_back(eventName);
    EventCounter[eventName] = 0;
    if (!propertyName.empty()) propertyNames_[eventName] = propertyName;
}

bool Tracker::AddEventPattern(const std::string& pattern, const std::string& propertyName) {
    if (pattern.empty()) return false;
    for (const auto& p : patterns_)
        if (p->text == pattern) return true;
    try {
        // Compiling comes before the other containers are touched, so a bad pattern leaves no
        // entry behind.
        patterns_.push_back(std::make_shared<const Pattern>(Pattern{pattern, std::regex(pattern), propertyName}));
    } catch (const std::regex_error&) {
        engine::Log::Warning("Tracker: bad event pattern " + pattern);
        return false;
    }
    regexEvents_.push_back(pattern);
    if (!propertyName.empty()) regexProperties_[pattern] = propertyName;
    EventCounter[pattern] = 0;
    return true;
}

std::optional<std::string> Tracker::getRegex(const std::string& eventName) const {
    for (const auto& p : patterns_)
        if (std::regex_match(eventName, p->regex)) return p->text;
    return std::nullopt;
}

bool Tracker::listens(const std::string& eventName) const {
    if (eventName.empty()) return false;
    for (const auto& n : listenedNames_)
        if (n == eventName) return true;
    return getRegex(eventName).has_value();
}

void Tracker::track(const std::string& eventName, const engine::Json& data) {
    if (!listens(eventName)) return;
    // Strings are passed as they are, since dumping them as JSON would add quotes; other values
    // are sent as their dumped text.
    auto textOf = [](const engine::Json& value) { return value.is_string() ? value.get<std::string>() : engine::Dump(value); };
    // A listened name wins over a pattern.
    if (auto named = propertyNames_.find(eventName); named != propertyNames_.end()) {
        const std::string& property = named->second;
        // Unlike a pattern, a listened name whose property is absent still sends its whole table.
        if (data.is_object() && data.contains(property))
            trackEvent(eventName, property, textOf(data[property]));
        else
            trackEvent(eventName, data);
        CountEvent(eventName);
        return;
    }
    if (std::find(listenedNames_.begin(), listenedNames_.end(), eventName) == listenedNames_.end()) {
        // A pattern's counter is its text. A pattern given a property forwards
        // that property alone and drops events without it; one without a
        // property forwards the whole table.
        const std::string pattern = *getRegex(eventName);
        if (auto prop = regexProperties_.find(pattern); prop != regexProperties_.end()) {
            if (!data.is_object() || !data.contains(prop->second)) return;
            trackEvent(eventName, prop->second, textOf(data[prop->second]));
        } else {
            trackEvent(eventName, data);
        }
        CountEvent(pattern);
        return;
    }
    trackEvent(eventName, data);
    CountEvent(eventName);
}

void Tracker::CountEvent(const std::string& eventName) {
    // On other devices the events are still sent, but their counters stay at 0.
    if (CompanyDevices::Instance()->CompanyDevice()) ++EventCounter[eventName];
}

void Tracker::ClearCounters() {
    // Zeroes the values and keeps the keys, so registered names stay visible with a count of 0.
    for (auto& [name, count] : EventCounter) count = 0;
}

void Tracker::Log(const std::string& message) const {
    if (logging) engine::Log::Info(tag + message);
}

void Tracker::stash(const std::string& trackerName, const std::string& eventName, const engine::Json& data) {
    if (!listens(eventName)) return;
    // Data that is not an object is replaced by an empty one, so the event name is still logged.
    LogStash::Stash(trackerName, eventName, data.is_object() ? data : engine::Json::object());
}
