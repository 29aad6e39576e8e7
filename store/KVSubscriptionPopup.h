#pragma once
// The subscription window; opened to collect the daily reward or, with
// `showingAdvertisement`, as an advert of the golden ticket.
#include "ui/windows/MXRWindow.h"

class KVSubscriptionPopup : public MXRWindow {
public:
    bool showingAdvertisement = false;
};
