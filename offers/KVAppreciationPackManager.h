#pragma once
// The appreciation pack for earlier purchasers. Its offer window and timing
// come with the offers issue; until then whether the offer is due is a plain
// field, and the offer window (which no Part names) is recorded as opened.
#include "core/app/Singletons.h"

class KVAppreciationPackManager : public MonoSingleton<KVAppreciationPackManager> {
public:
    bool offerDue = false;
    int popupsOpened = 0;

    // `fromOutOfCoins`: asked from an out-of-coins flow. True when it opened.
    bool CheckAndShowPopup(bool fromOutOfCoins) {
        (void)fromOutOfCoins;
        if (!offerDue) return false;
        offerDue = false;
        ++popupsOpened;
        return true;
    }
};
