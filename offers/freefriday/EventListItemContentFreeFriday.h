#pragma once
// The Free Friday row of the events list: three lines of text, no progress.
#include "events/framework/EventListItemContent.h"

class EventListItemContentFreeFriday : public EventListItemContentProgressbar {
public:
    void Setup(KVEventHandler* eventHandler) override;
    // The row's three lines, localised.
    static std::string RowText();
};
