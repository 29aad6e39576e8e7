#pragma once
// The FOMO pack event. Least form: the running event's handler and its popup
// request, recorded; the offers issue adds the event and its popup.
#include <vector>

class FOMOPackEventHandler {
public:
    // The running event's handler; none while no FOMO event runs.
    static FOMOPackEventHandler* Instance() { return instance; }
    static inline FOMOPackEventHandler* instance = nullptr;

    // `outOfContext`: asked outside an out-of-currency flow. Each request is
    // recorded with its flag.
    void TryShowPopup(bool outOfContext) { popupRequests.push_back(outOfContext); }
    std::vector<bool> popupRequests;

    static void ResetStatics() { instance = nullptr; }
};
