#pragma once
// A tracker that keeps every event it is given, for tests that check what was tracked.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "services/Tracker.h"

namespace hbtest {

struct TrackedEvent {
    std::string name;
    engine::Json data;
};

class RecordingTracker : public Tracker {
public:
    RecordingTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back({eventName, data});
    }
    std::vector<const TrackedEvent*> Named(const std::string& name) const {
        std::vector<const TrackedEvent*> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(&e);
        return out;
    }
    // The data of every event named `name`, in the order tracked.
    std::vector<engine::Json> Of(const std::string& name) const {
        std::vector<engine::Json> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e.data);
        return out;
    }
    // The names of the events among `wanted`, in the order tracked.
    std::vector<std::string> Sequence(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            for (const auto& w : wanted)
                if (e.name == w) out.push_back(e.name);
        return out;
    }
    std::vector<TrackedEvent> events;
};

}  // namespace hbtest
