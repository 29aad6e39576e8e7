/*
 * Builds a readable text for one event.
 */
#include "core/util/TrackedEvent.h"
#include "engine/json/Json.h"

std::string TrackedEvent::ToString() const {
    std::string json = engine::Dump(properties);
    std::string spaced;
    spaced.reserve(json.size() + 8);
    for (size_t i = 0; i < json.size(); ++i) {
        spaced += json[i];
        // Only a comma straight after a quote gets a space: "x","y" is spread out, while 1,"y"
        // stays as it is.
        if (json[i] == ',' && i > 0 && json[i - 1] == '"') spaced += ' ';
    }
    return std::to_string(number) + ") " + eventName + " with: " + spaced;
}
