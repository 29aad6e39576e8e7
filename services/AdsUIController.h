#pragma once
// The ads screen controller of a scene: the banner and the rewarded-video
// button (the ads subsystem completes it).
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "services/AdEntryTag.h"
#include "services/InterstitialContext.h"
#include "store/purchases/TrackerPurchasePoints.h"

class KVLobbyRightColUIController;

class AdsUIController : public MonoSingleton<AdsUIController> {
public:
    // The right column of the level-complete screen, once it registered itself.
    engine::Ref<KVLobbyRightColUIController> levelCompleteRightColUIController;
    // After a purchase: the banner goes once ads are no longer allowed for the
    // player, then the rewarded-video button is refreshed.
    void HandlePurchase();
    // Ads may show now, as the ad manager rules (AdsManager::AdsCanShow).
    static bool AdsAllowedForPlayer();

    // Starts a rewarded video through the mediation wrapper when the ad
    // manager allows videos and, unless `adCapExempt`, today's cap is not
    // reached. A true answer only means a video started; the result comes as
    // "OnVideoResponse" {"success": bool}, and a video closed early sends none.
    bool ShowIncentivizedVideo(AdEntryTag tag, bool adCapExempt);
    // The wrapper's rewarded callback: refresh the buttons, post the result.
    void OnVideoAdWatched(bool success);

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

    // The rewarded-video offer for a purchase point: its entry tag, the
    // analytics event of a seen video and the reward currency.
    static AdEntryTag GetTagForPurchasePoint(TrackerPurchasePoints point);
    static std::string GetFreeCoinsEventForPurchasePoint(TrackerPurchasePoints point);
    static CurrencyRewardType GetCurrencyRewardForPurchasePoint(TrackerPurchasePoints point);
    // Offers a rewarded video for the point. Until the ads issue opens the
    // offer, each call is recorded.
    struct PromptVideoCall {
        TrackerPurchasePoints point;
        bool showAsFlyout;
    };
    void TryShowPromptVideo(TrackerPurchasePoints point, bool showAsFlyout) {
        promptVideoCalls.push_back({point, showAsFlyout});
    }
    std::vector<PromptVideoCall> promptVideoCalls;

    // Shows an interstitial for the context when it is due. Until the ads
    // issue brings the ad itself, each request is recorded and none shows.
    bool ShowInterstitial(InterstitialContext context) {
        interstitialRequests.push_back(context);
        return false;
    }
    std::vector<InterstitialContext> interstitialRequests;

    // Raised when the banner is shown or hidden.
    static inline engine::Event<> onAdToggled;
    // The banner's height in canvas units (none until the ads issue brings the banner).
    float GetBannerAdHeight() const { return bannerAdHeight; }
    float bannerAdHeight = 0;

    bool bannerShown = true;
    int rewardedButtonRefreshes = 0;

private:
    void RefreshRewardedVideoButton() { ++rewardedButtonRefreshes; }
};
