#pragma once
// The store, ads and game-of-the-day pages of the debug options: they drive
// the sales, the ad-free periods, the daily video count, the ad segment and
// the cross-promotion popup's timestamps by hand. Each returns to the title page.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

namespace engine {
class DateTime;
class TimeSpan;
}  // namespace engine

class SROptions_Store : public MaxaroonSROptionsParent<SROptions_Store> {
public:
    SROptions_Store();
    // The no-ads price after `price` in the cycle 2.99, 9.99, 5.99, 7.99; any
    // other price stays (compared within 0.001, since the price is a float).
    static float NextNoAdsPackagePrice(float price);
    static void ToggleNoAdsPackages();
};

class SROptions_Ads : public MaxaroonSROptionsParent<SROptions_Ads> {
public:
    static constexpr const char* kCooldownRow = "NoAdsCooldown";
    static constexpr const char* kWatchedRow = "VideosWatchedToday";
    static constexpr const char* kSegmentRow = "AdSegment";
    SROptions_Ads();

    // The ad-free time left: until the later end of the purchase and the
    // video periods, zero when neither runs.
    static engine::TimeSpan RemainingNoAdsTime();
    static std::string NoAdsCooldownText();
    static std::string VideosWatchedText();

    // Total purchased 0, both periods end at the server time, banner refresh.
    static void ShowAdsReset();
    // Total purchased 1, both periods end 10 days after the server time, banner refresh.
    static void HideAds();
    // Only while the purchase period runs: it ends 5 minutes from the server time.
    static void FinishNoAdsCooldown();
    static void FinishNoAdsVideoCooldown();
    static void RefreshBanner();
    // Stores the segment on the player, re-reads its row and starts a user sync.
    void ChangeSegment(const std::string& segment);
    void AddWatchedToday(int videos);
};

class SROptions_GameOfTheDay : public MaxaroonSROptionsParent<SROptions_GameOfTheDay> {
public:
    static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* kClickMessage = "Simulated ad click at {0}";
    SROptions_GameOfTheDay();

    // A stored UTC moment in local time, in the invariant form.
    static std::string LocalText(const engine::DateTime& utc);
    static std::string PromotedGamesText();
    // Stamps the ad click with the game clock's now, saves the property bag,
    // tells so for 3 s and re-reads its rows.
    void SimulateAdClick();
};
