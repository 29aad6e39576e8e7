#pragma once
// The bridge to the maker's deep-link plugin.
class DeeplinkPlugin {
public:
    // Forwards a deferred deep link to the attribution service.
    static void SendDeferredLinkToAdjust();
};
