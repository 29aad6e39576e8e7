#pragma once
// One analytics event as the trackers saw it: its name, properties and its
// running number within its stash.
#include <string>

#include "engine/json/Json.h"

class TrackedEvent {
public:
    TrackedEvent() = default;
    TrackedEvent(std::string eventName, engine::Json properties, int number)
        : eventName(std::move(eventName)), properties(std::move(properties)), number(number) {}

    std::string eventName;
    // A JSON object: property name to value.
    engine::Json properties = engine::Json::object();
    int number = 0;

    // "<number>) <name> with: <properties as JSON>", a space after every "\",".
    std::string ToString() const;
};
