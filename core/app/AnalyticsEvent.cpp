/*
 * Captures an event with its creation time and turns it into JSON for sending.
 */
#include "core/app/AnalyticsEvent.h"

#include "engine/text/DateTime.h"

AnalyticsEvent::AnalyticsEvent(std::string name, std::vector<std::string> params)
    : eventName(std::move(name)), parameters(std::move(params)) {
    // Dividing by 1000.0 keeps the milliseconds as a fraction: 1500 ms becomes 1.5.
    timestamp = static_cast<double>(engine::DateTime::UtcNow().ToUnixTimeMilliseconds()) / 1000.0;
}

engine::Json AnalyticsEvent::ToDictionary() const {
    engine::Json out = engine::Json::object();
    out["eventName"] = eventName;
    out["timestamp"] = timestamp;
    if (!parameters.empty()) out["parameters"] = parameters;
    return out;
}
