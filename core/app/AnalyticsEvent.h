#pragma once
// One event for a batch analytics client: name, texts and the moment it was made.
#include <string>
#include <vector>

#include "engine/json/Json.h"

class AnalyticsEvent {
public:
    // The timestamp is taken now (wall clock, seconds since 1970-01-01 UTC).
    explicit AnalyticsEvent(std::string eventName, std::vector<std::string> parameters = {});

    // "eventName", "timestamp" and, when there are any, "parameters".
    engine::Json ToDictionary() const;

    std::string eventName;
    std::vector<std::string> parameters;
    double timestamp = 0;
};
