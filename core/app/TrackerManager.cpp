#include "core/app/TrackerManager.h"

#include <memory>

namespace {
std::unique_ptr<TrackerManager>& Slot() {
    static std::unique_ptr<TrackerManager> instance;
    return instance;
}
}  // namespace

TrackerManager* TrackerManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<TrackerManager>();
    return Slot().get();
}

void TrackerManager::ResetStatics() { Slot().reset(); }

// No tracker is registered before the tracking component creates them.
void TrackerManager::superProperty(const std::string&, const std::string&) {}
