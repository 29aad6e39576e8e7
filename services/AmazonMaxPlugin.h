#pragma once
// The header-bidding wrapper the mediation wrapper owns. Before the first
// banner, the first interstitial and the first rewarded video it asks the
// header-bidding service for a bid and hands the answer (or its error) to the
// mediation service as a local extra parameter of the ad unit, then lets the
// mediation service load. Without an app id it stays uninitialised and every
// request goes direct.
#include <functional>
#include <memory>
#include <string>

namespace platform {
enum class BannerPosition;
}

class AmazonMaxPlugin {
public:
    static constexpr const char* kResponseKey = "amazon_ad_response";
    static constexpr const char* kErrorKey = "amazon_ad_error";

    AmazonMaxPlugin();
    ~AmazonMaxPlugin();

    bool _initialized = false;
    // The service's request handles; 0 for none.
    int bannerAdRequest = 0;
    int interstitialVideoAdRequest = 0;
    int rewardedVideoAdRequest = 0;
    std::string amazonAppID;
    std::string amazonBannerSlotId;
    std::string amzonInterstitialSlotId;
    std::string amazonInterstitialVideoSlotId;
    std::string amazonRewardedVideoSlotId;
    bool isFirstVideoInterstitialRequest = true;
    bool isFirstRewardedVideoRequest = true;

    static inline std::string bannerAdUnitId;
    static inline std::string rewardedAdUnitId;
    static inline std::string interstitialAdUnitId;

    // Sets up the configuration, then initialises the service with the app id
    // (stops with an empty one). Throws when the header-bidding service is
    // missing on the device.
    void Initialize();
    // The app id, the three slot ids and the three ad unit ids of the
    // product configuration.
    void SetupConfig();
    bool IsInitialized() const;

    // Each answers false when the request is not taken (not initialised, no
    // slot id, or, for the full-screen kinds, the first request was made).
    bool RequestBanner(platform::BannerPosition position);
    void CreateMaxBannerAd(platform::BannerPosition position);
    bool RequestInterstitialVideo();
    bool RequestRewardedVideo();

    // Runs after the banner was created once its bid was answered (the
    // owner shows it when it was asked to show meanwhile).
    std::function<void()> onBannerCreated;

    static void ResetStatics();

private:
    // Where the banner of the pending request goes once its bid is answered.
    platform::BannerPosition bannerPosition_{};
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
