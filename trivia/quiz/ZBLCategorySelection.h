#pragma once
// The category selection window as the quiz controller opens it: the offered
// entries, whether they animate in, and whether a reroll is offered. Its
// screen comes with the category selection feature.
#include <vector>

#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "ui/windows/MXRWindow.h"

class ZBLCategorySelection : public MXRWindow {
public:
    void Init(std::vector<ZBLCategorySelectionInfo> entries, bool animate, bool rerollAllowed) {
        categories = std::move(entries);
        animateIn = animate;
        canReroll = rerollAllowed;
    }

    std::vector<ZBLCategorySelectionInfo> categories;
    bool animateIn = false;
    bool canReroll = false;
};
