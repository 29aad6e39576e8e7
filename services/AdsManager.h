#pragma once
// The account-level advertising rules of every title: the per-kind
// configuration read from the knob section "ad_display", the daily
// rewarded-video cap by payer class and its day boundary (07:00 server time),
// the no-ads period bought with a purchase, the ad-free period earned by
// watching videos, and the exclusions (purchasers, removed ads, subscribers,
// emulators, a refused server connection, network purchasers). Made on first
// use; it lives for the run.
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "services/InterstitialContext.h"

class Notification;

// The configuration of one ad kind.
struct AdConfig {
    int UnlockLevel = 26;
    // Minimum seconds between two level-complete interstitials (interstitial record only).
    int InterstitialSeconds = 60;
    bool Enabled = true;
    // When a level-complete interstitial was last allowed; in memory only.
    engine::DateTime LastInterstitial = engine::DateTime::MinValue;
    std::vector<InterstitialContext> AllowedContext{InterstitialContext::OnMinimize, InterstitialContext::OnLevelComplete,
                                                   InterstitialContext::OnAppQuit};

    // "[AdConfig] Enabled: ..., UnlockLevel: ..., Seconds: ..., AllowedContext: [..]".
    std::string ToString() const;
};

class AdsManager : public MonoSingletonSelfGenerating<AdsManager> {
public:
    static constexpr const char* kKnobSection = "ad_display";
    static constexpr const char* kVideoCapKey = "rewVidCap";
    static constexpr const char* kWatchedCountKey = "kv_ads_watched_count";
    static constexpr const char* kWatchedCooldownKey = "kv_ads_watched_cooldown";
    static constexpr const char* kAdsWatchedCooldownKey = kWatchedCooldownKey;
    static constexpr const char* kNoAdsStartLevelKey = "no_ads_start_lvl";
    // Hours added to the server clock so that the cap day starts at 07:00 server time.
    static constexpr int pstTimeOffet = 17;

    AdConfig videoConfig;
    AdConfig bannerConfig;
    AdConfig interstitialConfig;
    int cooldownMonths = 1;
    int cooldownHours = 24;
    int requiredVideos = 5;
    int nonClickerThreshold = 6;
    bool _offersEnabled = false;
    bool _surveysEnabled = false;
    int _surveyRequestLevel = 50;
    int _offerwallRequestLevel = 40;
    int _applovinRefreshRate = 3;
    bool rewVidCapInitd = false;
    int _rewardedVideoCap = -1;
    int _videosWatchedToday = 0;
    engine::DateTime lastCheckedVideoCap = engine::DateTime::MinValue;
    bool initialized = false;
    int ads_watched_count = -1;
    engine::DateTime ads_watched_cooldown_end = engine::DateTime::MinValue;

    static inline int playerLevel_gotd = 12;

    // ---- knobs ----
    void Initialize();
    void ReadFromKnobs();

    // ---- who may see ads ----
    // No purchase, ads not removed, no subscription, not an emulator, server connection allowed.
    static bool AdsAllowed();
    // AdsAllowed, outside both ad-free periods, not an excluded network purchaser, no consent pending.
    static bool AdsCanShow();
    // Not an emulator, and the server connection is allowed (when there is a server handler).
    static bool VideoAdsAllowed();
    // The ad gating's rewarded-video rule (configuration, device, unlock level).
    static bool VideoEnabledAndUnlocked();
    // VideoAdsAllowed and (title 20, or the player level reaches the video unlock level).
    bool VideoAllowedAndUnlocked() const;
    bool BannerEnabled();
    bool InterstitialEnabled();
    bool InterstitialContextEnabled(InterstitialContext context);
    bool AnyAdsLevelReached() const;
    bool AdsControlEnabled() const;
    static bool ShowAdsControlButtons(bool fromSettings);
    static bool ShowAdsControlMenuItem();
    static bool AdsAllowedByScene();

    // ---- the daily rewarded-video cap ----
    bool rewardVideoCapReached();
    int rewardedVideoCap() const { return _rewardedVideoCap; }
    // The server clock (the game clock on test devices) plus 17 hours.
    static engine::DateTime offsetServerTime();
    void CalculateCurrentVideoCap();
    void InitVideoCap();
    void SaveVideoCap();

    // ---- the no-ads period after a purchase ----
    static bool isInPurchaseCooldown();
    static engine::DateTime LastPurchaseCooldownEnd();
    static void HandlePurchase();
    static void AddNoAdsCooldown(double seconds);

    // ---- the ad-free period earned by videos ----
    static bool isInVideoCooldown();
    // End of the ad-free period that videos and subscriptions earn, kept
    // enciphered in the invariant date form; cached by the instance. Unset,
    // it starts at the server time (which is then stored).
    static engine::DateTime AdsWatchedCooldownEnd();
    static void SetAdsWatchedCooldownEnd(engine::DateTime end);
    static engine::DateTime AdsCooldownEnd();
    int AdsWatchedCount();
    void SetAdsWatchedCount(int value);
    static int AdsWatched();
    static void SetAdsWatched(int value);

    // ---- settings ----
    static int CooldownMonths();
    static int CooldownHours();
    static int RequiredVideos();
    static int getNonClickerThreshold();
    static bool offersEnabled();
    static bool surveysEnabled();
    static int SurveyRequestLevel();
    static int OfferwallRequestLevel();
    static int ApplovinRefreshRate();
    int InterstitialSeconds() const { return interstitialConfig.InterstitialSeconds; }
    static int noAdsStartLevel();
    static void SetNoAdsStartLevel(int level);

    // Grants of client updates for purchasers.
    static void AddAdsWatchedFromVersionUpdate();
    static void AddPurchaseCooldownFromVersionUpdate();

    // Debug hooks: a running ad-free period ends in 5 minutes; add to today's videos.
    void HackResetAdsWatchedCoolDown();
    int HackAdsWatchedToday(int increment);

    void OnDeferredReady(const Notification& n);
    void OnServerResponded(const Notification& n);
    void OnServerSync(const Notification& n);
    void OnVideoResponse(const Notification& n);

    static void ResetStatics() { playerLevel_gotd = 12; }
    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool PostLevelAdsControlRunning() const;
    bool observing_ = false;
};
