#pragma once
// The flash sale's row of the events list: a progress-bar row with no logic of
// its own; the row shows the sale's time left.
#include "events/framework/EventListItemContent.h"

class EventListItemContentFlashSale : public EventListItemContentProgressbar {};
