#pragma once
// The one place every screen asks before an advertisement shows, and through
// which every interstitial and rewarded video starts. It joins the ad
// manager's account rules (purchases, ad-free periods, unlock levels, the
// daily video cap, consent) with the title's scene rules, hands the showing to
// the mediation wrapper, reposts the wrapper's results on the bus
// ("OnVideoResponse" {"success"}, "OnInterstitialResponse" {"displayed"}),
// keeps the scene's banner region in step with scene changes, data updates and
// purchases, toggles the screen's ad buttons and rules the remove-ads,
// free-hint and post-level offers. One per scene; most decisions only read the
// ad manager and the player, so they are static and work without a scene.
#include <string>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "services/AdEntryTag.h"
#include "services/InterstitialContext.h"
#include "store/purchases/TrackerPurchasePoints.h"

class AdsUIController_BannerAds;
class AdsUIController_Gameplay;
class KVLobbyRightColUIController;
class Notification;
enum class SceneType;
namespace engine {
class GameObject;
}

class AdsUIController : public MonoSingleton<AdsUIController> {
public:
    // Preference keys: the remove-ads offer's views and the day of the last
    // one (enciphered), the free-hint popup seen and the level of the last
    // post-level offer (plain).
    static constexpr const char* kSeenAdsControlKey = "seen_adscontrol";
    static constexpr const char* kSeenAdsDateKey = "seen_ads_date";
    static constexpr const char* kSeenFreeHintKey = "seen_freehint";
    static constexpr const char* kSeenPostLevelKey = "seen_postlevel";

    bool showAdsOnDataReady = true;
    bool toggleAdsOnSceneChange = true;
    engine::Ref<AdsUIController_BannerAds> bannerController;
    engine::Ref<AdsUIController_Gameplay> gameplayController;
    engine::Ref<KVLobbyRightColUIController> kvLobbyRightColUIController;
    // The level-complete screen's right column, once it registered itself.
    engine::Ref<KVLobbyRightColUIController> levelCompleteRightColUIController;
    // Open screens that block the banner.
    int bannerAdsUnblocked = 0;
    // Raised by the banner region whenever it shows or hides.
    static inline engine::Event<> onAdToggled;
    // The player's level when the scene's controller started; -1 before.
    static inline int sessionStartPlayerLevel = -1;

    // ---- queries ----
    static bool AdsAllowed();
    bool BannerAdsAllowed() const;
    bool BannerAdsBlockedByUI() const { return bannerAdsUnblocked > 0; }
    // true: one blocker fewer; false: one more.
    void BannerAdsUnblocked(bool unblocked) { bannerAdsUnblocked += unblocked ? -1 : 1; }
    bool IsBannerShowing() const;
    static bool InterstitialAdsAllowed();
    // For OnLevelComplete a passing ad-manager test stamps the spacing time,
    // even when a later test refuses.
    static bool InterstitialAdsAllowedByContext(InterstitialContext context);
    static bool VideoAdsAllowed();
    float GetBannerAdHeight() const;
    float GetBannerAdCanvasHeight() const;
    engine::GameObject* HintButtonGroup() const;
    engine::GameObject* FreeHintButtonGroup() const;

    // ---- actions ----
    static bool ShowInterstitial(InterstitialContext context);
    // Starts a rewarded video when videos are allowed and, unless
    // `adCapExempt`, today's cap is not reached. A true answer only means a
    // video started; the result comes as "OnVideoResponse" {"success": bool},
    // and a video closed early sends none.
    bool ShowIncentivizedVideo(AdEntryTag tag, bool adCapExempt);
    // Offers a rewarded video for the purchase point in the free-hint popup.
    static void TryShowPromptVideo(TrackerPurchasePoints entryPoint, bool showAsFlyout);
    void ShowOrHideBanner();
    void ToggleIncentivizedButton();
    void HandlePurchase();
    void AdControlVideoWatched();
    static void CheckOrFetchInterstitial();

    // ---- offers ----
    static bool CanShowAdsControlPopup(bool adWaterfallOn);
    static bool CanShowAdsControlV2();
    static void SawAdsControl();
    static bool CanShowFreeHintPopup();
    static void SawFreeHint();
    // Draws a new spacing on every call.
    static bool CanShowPostLevelOffer();
    static bool CanShowPostLevelRewardedVideo(int playerLevel);
    static void SawPostLevelOffer();
    static bool CanShowPostLevelAdsControlOffer(int playerLevel);

    // The rewarded-video offer for a purchase point: its entry tag, the
    // analytics event of a seen video and the reward currency.
    static AdEntryTag GetTagForPurchasePoint(TrackerPurchasePoints point);
    static std::string GetFreeCoinsEventForPurchasePoint(TrackerPurchasePoints point);
    static CurrencyRewardType GetCurrencyRewardForPurchasePoint(TrackerPurchasePoints point);

    // ---- the wrapper's callbacks and the bus ----
    void OnVideoAdWatched(bool success);
    void OnInterstitialDisplayed(bool displayed);
    void OnDeferredReady(const Notification& n);
    void OnServerSync(const Notification& n);
    void OnSceneChanged(SceneType sceneType);

    // A scene's controller, with its flags on.
    static engine::GameObject& BuildSceneContent(engine::GameObject* parent = nullptr);
    // The main title's lobby piece (the FREE video button and the NO ADS
    // column) and its game scene piece (the banner region).
    static void RegisterSceneTemplates();

    static void ResetStatics();
    static void Register();

protected:
    void InitMonoSingleton() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void DataReady();
    bool observing_ = false;
    int loadedToken_ = 0;
    int unloadedToken_ = 0;
};
