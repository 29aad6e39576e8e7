#pragma once
// The ads manager; made on first use (the ads subsystem completes it).
#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"

class AdsManager : public MonoSingletonSelfGenerating<AdsManager> {
public:
    // End of the rewarded-video cooldown; the earliest date while none ran.
    static engine::DateTime AdsCooldownEnd() { return adsCooldownEnd; }
    static inline engine::DateTime adsCooldownEnd{};

    static constexpr const char* kAdsWatchedCooldownKey = "kv_ads_watched_cooldown";
    // End of the ad-free period that videos and subscriptions earn, kept
    // enciphered in the invariant date form. Unset, it starts at the server
    // time (which is then stored).
    static engine::DateTime AdsWatchedCooldownEnd();
    static void SetAdsWatchedCooldownEnd(engine::DateTime end);

    // After a purchase (or a "no_ads" award): the player's no-ads period runs
    // cooldownMonths from its current end while it runs, else from the server time.
    static void HandlePurchase();
    // Moves the player's ad-free end to (the running ad-free end, else the
    // server clock) plus `seconds`; a deep link's timed ad-free grant.
    static void AddNoAdsCooldown(double seconds);
    // A client updated from an older version, for a purchaser: the rewarded-video
    // cooldown runs cooldownMonths from its running end, else from the server time;
    // the no-ads period becomes the last purchase plus cooldownMonths when that
    // lies after the server time.
    static void AddAdsWatchedFromVersionUpdate();
    static void AddPurchaseCooldownFromVersionUpdate();
    // Calendar months of no ads that a purchase gives.
    int cooldownMonths = 1;

    // The player levels at which interstitials and banners start; the ads
    // issue reads them from its knobs.
    int interstitialUnlockLevel = 6;
    int bannerUnlockLevel = 6;
    // The title offers ad control, ads are allowed for the player and the
    // player reached the lower of the two unlock levels.
    bool AdsControlEnabled() const;
    // Ads may show to this player (no purchase, no running no-ads period).
    static bool AdsAllowed();
    // The remove-ads buttons show (`fromSettings`: asked by the settings page).
    // Until the ads issue: exactly when ad control is enabled.
    bool ShowAdsControlButtons(bool fromSettings) const {
        (void)fromSettings;
        return AdsControlEnabled();
    }

    // Today's rewarded videos reached the daily cap. The count and the cap come
    // with the ads issue; until then a plain field.
    bool rewardVideoCapReached() const { return rewardVideoCapHit; }
    bool rewardVideoCapHit = false;

    // Rewarded video is enabled and unlocked for the player's level (the
    // scene's ads screen controller decides it; false without one).
    static bool VideoEnabledAndUnlocked();
};
