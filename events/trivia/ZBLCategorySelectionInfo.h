#pragma once
// A category offered for play and the live-event handlers tied to it.
#include <string>
#include <utility>
#include <vector>

class KVEventHandler;

class ZBLCategorySelectionInfo {
public:
    ZBLCategorySelectionInfo() = default;
    explicit ZBLCategorySelectionInfo(std::string name) : categoryName(std::move(name)) {}

    std::string categoryName;
    // Not owned: the handlers live with the live-event controller.
    std::vector<KVEventHandler*> associatedEvents;
};
