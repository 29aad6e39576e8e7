#pragma once
// The subscription state and its offers (the store subsystem completes it).
#include "core/app/Singletons.h"

class SubscriptionHandler : public DefaultHandler<SubscriptionHandler> {
public:
    // Player levels between two golden-ticket adverts, and the level at which
    // the golden ticket is offered as an unlock popup.
    int goldenTicketIntervalLevels = 5;
    int goldenTicketPopupUnlockLevel = 13;
};
