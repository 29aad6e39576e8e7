#pragma once
// The wrapper over the ad-mediation service: initialises it once per run,
// owns the banner, interstitial and rewarded-video units, loads and shows
// ads, keeps the banner's asked and applied state, retries failed loads after
// 10 s, mutes the game's audio while a full-screen ad runs, counts and tracks
// impressions, clicks and revenue, and reports results through single
// callbacks and two events. Whether an ad may show is decided elsewhere: this
// only shows what it is asked to. A manager of every scene, so one instance
// and its statics live for the run. Every answer of the service arrives in a
// later frame, on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/runtime/Event.h"
#include "services/AdEntryTag.h"
#include "services/InterstitialContext.h"

class AmazonMaxPlugin;
namespace platform {
struct AdInfo;
enum class AdKind;
}  // namespace platform

enum class BannerState { Showing = 1, Hidden = 2 };

class ApplovinMaxPlugin : public MonoSingleton<ApplovinMaxPlugin> {
public:
    static constexpr const char* kTemplatePath = "Managers/ApplovinMaxPlugin";
    // Seconds before a failed or finished ad loads again.
    static constexpr int RetryLoadAd = 10;

    ApplovinMaxPlugin();
    ~ApplovinMaxPlugin() override;

    std::unique_ptr<AmazonMaxPlugin> amazonMaxPlugin;
    BannerState currentBannerState = BannerState::Hidden;
    BannerState setBannerState = BannerState::Hidden;
    // After every applied banner change.
    std::function<void()> BannerStateChangedCallback;
    bool forceRefresh = false;
    // Banner shown (true) or hidden (false); raised while no banner camera
    // controller exists.
    static inline engine::Event<bool> BannerAdsStateChanged;
    // A rewarded video loaded (true) or failed to load (false).
    static inline engine::Event<bool> RewardVideoLoaded;
    engine::Rect bannerDimenions;
    std::function<void(bool)> IncentivizedVideoCallback;
    AdEntryTag currentVideoAdTag = AdEntryTag::unknown;
    bool hack_noVideoAdsAvailable = false;
    std::function<void(bool)> InterstitialCallback;

    static inline int frameSkipValue = 90;
    static inline std::string bannerAdUnitId;
    static inline std::string rewardedAdUnitId;
    static inline std::string interstitialAdUnitId;
    static inline bool adUnitsSet = false;
    static inline bool initialized = false;
    static inline bool bannersFetched = false;

    void ShowBanner();
    void HideBanner();
    engine::Rect BannerDimensions() const { return bannerDimenions; }
    // The diagonal in inches (pixels over the screen density) is 6.5 or more.
    static bool IsTablet();
    static float tabletBannerHeight();
    static float phoneBannerHeight();

    // Starts a rewarded video for the entry point; false when none can show.
    bool ShowVideo(AdEntryTag tag);
    // A rewarded video is ready; asking while initialised and none is ready starts a load.
    bool IsVideoAvailable();
    void LoadRewardedVideo();
    bool ShowInterstitial(InterstitialContext context);
    void CheckInterstitialAvailable();
    void LoadInterstitial();
    void SetIncentivizedVideoCallback(std::function<void(bool)> callback) { IncentivizedVideoCallback = std::move(callback); }
    void SetInterstitialCallback(std::function<void(bool)> callback) { InterstitialCallback = std::move(callback); }

    // Mutes the scene's sound and music while an ad shows (true) and restores
    // them from the settings afterwards (false); nothing without an audio controller.
    static void PauseAudio(bool pause);
    // The mediation debugger, on test devices only.
    void ShowAdMediationSuite();
    // Debug hooks: flip the no-video switch; count one rewarded video with its milestones.
    void Hack_NoVideoAdsAvailable() { hack_noVideoAdsAvailable = !hack_noVideoAdsAvailable; }
    void Hack_TestVideoRewardSeen();
    // Starts the initialisation routine again.
    void InitializeMediation();

    static void ResetStatics();
    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeRoutine();
    engine::Routine RewardedStartup();
    engine::Routine InterstitialStartup();
    engine::Routine BannerStartup();
    void OnSdkInitialized();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void SubscribeBanner();
    void ConsumeBannerState();
    void ShowBannerFromMediation();
    void HideBannerFromMediation(bool destroy);
    void LoadRewardedLater();
    void LoadInterstitialLater();
    // Counters and tracking shared by the three kinds.
    void CountClick(const char* adType, const char* clickedType);
    void TrackImpression(const platform::AdInfo& info);
    void RewardGranted();
    void TrackVideoMilestone();

    bool routineRunning_ = false;
};
