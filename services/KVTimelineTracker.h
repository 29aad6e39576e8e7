#pragma once
// The timeline tracker: keeps level-complete events while enabled. Class-wide
// and absent unless a title's tracker was made.
#include <vector>

#include "engine/json/JsonFwd.h"

class KVTimelineTracker {
public:
    KVTimelineTracker();
    virtual ~KVTimelineTracker();

    static inline KVTimelineTracker* instance = nullptr;

    // Records a copy of the properties while enabled.
    virtual void LevelComplete(const engine::Json& properties);

    bool enabled = true;
    std::vector<engine::Json> levelCompleteEvents;
};
