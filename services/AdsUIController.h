#pragma once
// The ads screen controller of a scene: the banner and the rewarded-video
// button (the ads subsystem completes it).
#include "core/app/Singletons.h"

class AdsUIController : public MonoSingleton<AdsUIController> {
public:
    // After a purchase: the banner goes once ads are no longer allowed for the
    // player, then the rewarded-video button is refreshed.
    void HandlePurchase();
    // Ads may still be shown: the player neither removed them nor is inside a
    // no-ads period.
    static bool AdsAllowedForPlayer();

    bool bannerShown = true;
    int rewardedButtonRefreshes = 0;

private:
    void RefreshRewardedVideoButton() { ++rewardedButtonRefreshes; }
};
