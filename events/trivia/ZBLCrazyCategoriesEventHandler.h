#pragma once
// The crazy-categories live event: while it runs, one sub-category pays bonus
// stars. The class-wide instance is the running event (none otherwise); the
// event's rounds and rewards come with the live events.
#include <string>
#include <vector>

#include "events/framework/KVEventHandler.h"

class ZBLCrazyCategoriesEventHandler : public KVEventHandler {
public:
    // The running event, or null.
    static inline ZBLCrazyCategoriesEventHandler* Instance = nullptr;

    ZBLCrazyCategoriesEventHandler() { Instance = this; }
    ~ZBLCrazyCategoriesEventHandler() override {
        if (Instance == this) Instance = nullptr;
    }
    ZBLCrazyCategoriesEventHandler(const ZBLCrazyCategoriesEventHandler&) = delete;
    ZBLCrazyCategoriesEventHandler& operator=(const ZBLCrazyCategoriesEventHandler&) = delete;

    // The sub-category that pays bonus stars now; may be empty.
    std::string bonusCategory;
    // The star factor of a bonus-category quiz; only the texts show it.
    int multiplier = 2;
    // With a running event: one of the names, picked uniformly, becomes the
    // bonus category. Nothing without one or with no names.
    static void RollBonusCategory(const std::vector<std::string>& offer);
};
