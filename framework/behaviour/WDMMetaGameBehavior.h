#pragma once
// The premium edition's meta behaviour: the main quiz without ads, entry
// credits or the second level-complete screen, on the first subscription
// generation.
#include "framework/behaviour/ZBLMetaGameBehavior.h"

class WDMMetaGameBehavior : public ZBLMetaGameBehavior {
public:
    bool bannerAdsHardDisabled() const override { return true; }
    bool interstitialAdsHardDisabled() const override { return true; }
    int SubscriptionVersion() const override { return 1; }
    bool SupportsGameEntryCredits() const override { return false; }
    bool IsV2LevelComplete() const override { return false; }
};
