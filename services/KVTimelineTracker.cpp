#include "services/KVTimelineTracker.h"

#include "engine/json/Json.h"

KVTimelineTracker::KVTimelineTracker() = default;

KVTimelineTracker::~KVTimelineTracker() {
    if (instance == this) instance = nullptr;
}

void KVTimelineTracker::LevelComplete(const engine::Json& properties) {
    if (enabled) levelCompleteEvents.push_back(properties);
}
