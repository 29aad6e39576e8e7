#pragma once
// The free-video offer of a free-gems button: the same window as the free-hint
// offer, with the choice between the gem reward and the low-gems variant.
#include "services/KVFreeHintPopup.h"

class KVRewardedVideoPopup : public KVFreeHintPopup {
public:
    bool lowGems = false;

    // The reward becomes gems (`isLowGems` false) and the popup is set up.
    void InitAsLowGems(bool isLowGems) {
        lowGems = isLowGems;
        InitWithTag(initTag, currFreeCoinEvent, CurrencyRewardType::Gems);
    }
};
