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

    // The automatic free-video and remove-ads offers. Their level gates, caps
    // and seen markers come with the ads issue; until then each answer is a
    // plain field.
    bool CanShowFreeHintPopup() const { return freeHintPopupDue; }
    bool VideoAdsAllowed() const { return videoAdsAllowed; }
    // `withWaterfallSale`: asked together with the waterfall sale.
    bool CanShowAdsControlPopup(bool withWaterfallSale) const {
        (void)withWaterfallSale;
        return adsControlPopupDue;
    }
    bool freeHintPopupDue = false;
    bool videoAdsAllowed = false;
    bool adsControlPopupDue = false;

    bool bannerShown = true;
    int rewardedButtonRefreshes = 0;

private:
    void RefreshRewardedVideoButton() { ++rewardedButtonRefreshes; }
};
