#pragma once
// The main quiz's meta behaviour (title 17); the premium, religious and sports
// editions derive from it.
#include <string>

#include "framework/behaviour/MetaGameBehavior.h"

class ZBLEcon;

class ZBLMetaGameBehavior : public MetaGameBehavior {
public:
    static constexpr const char* kLtbTotalKey = "ltbtotal";

    // Image of the freebies chest notification.
    virtual std::string FreebiesLPN_URL() const;

    // How often the limited-time bundle popup was allowed, in the protected
    // preference "ltbtotal"; every write is saved at once.
    int timesShownThisSession() const;
    void SetTimesShownThisSession(int value);

    // ---- switches and values ----
    bool AdsAllowedByScene() const override;
    int RewardedVideoGemReward() const override;
    engine::Decimal FOMOCurrency() const override;
    std::string FOMOCurrencyType() const override { return "gems"; }
    bool supportsAdaptiveRewardedVideoReward() const override { return false; }
    bool supportsMiniSettingsPopupSoundButtons() const override { return false; }
    bool supportsEvents() const override { return true; }
    bool supportsGOTDPopup() const override { return false; }
    bool supportsEmailCollectPopup() const override { return false; }
    bool supportsRecommendPopup() const override { return false; }
    bool supportsChallenges() const override { return false; }
    bool supportsRecaptureNotifications() const override { return false; }
    bool supportsLocalization() const override { return true; }
    bool supportsFBShare() const override { return false; }
    bool leaguesRewardsCoins() const override { return false; }
    bool playMusicInLeaugues() const override { return false; }
    bool supportsTournaments() const override { return true; }
    bool supportsBonusRewards() const override { return true; }
    // Event updates show in the quiz scene only when it was entered normally.
    bool canShowGameSceneEventUpdates() const override;
    bool supportsLeaguesUnlockingAnimation() const override { return true; }
    bool supportsPortraitCollection() const override { return true; }
    bool supportAdsControlV2() const override { return true; }
    bool supportsLeaguesLowPointJoinLock() const override { return true; }
    bool supportsSilverTicketDisplay() const override { return false; }
    // Not while the player holds the golden ticket.
    bool canShowGoldenTicketStoreItem() const override;
    bool subscriptionGrantsGems() const override { return true; }
    bool GemsUnlocked() const override { return true; }
    bool CanAccessLimitedTimeBundles() const override { return true; }
    bool LTB_V2() const override { return false; }
    bool PiggyBankUsesGems() const override { return true; }
    // Not while the question timer runs.
    bool CanShowUnPauseInterstitial() const override;
    float WindowManagerBackgroundAlpha() const override { return 0.6f; }
    // From the economy's level on, without removed ads, in a title with ads.
    bool CanShowNoAdsBtn() const override;
    int SubscriptionVersion() const override { return 2; }
    bool SupportsGameEntryCredits() const override { return true; }
    bool IsV2LevelComplete() const override { return true; }
    bool AutoDailyBonusPopupWhenNotReady() const override { return false; }
    bool DailyBonusWatchAnotherEnabled() const override { return false; }
    bool Use2XCoinGiftRewardValue() const override { return false; }
    engine::Decimal PlayerInitialCoins() const override;
    int PlayerInitialGems() const override;

    // ---- scenes and windows ----
    SceneType getActiveSceneType() const override;
    // Allowed unless a quiz runs outside the lobby whose chest is not collected.
    bool ArePopupsAllowedForSceneType(SceneType type) const override;
    // During a challenge outside the lobby it asks before leaving.
    void OnClickHome() override;
    engine::GameObject* OnLeaguesEntryButtonClicked() override;
    // The more-categories popup, once, at its level in the quiz scene.
    bool ShowGameSpecificPopup() override;
    void OnLevelAwarded() override {}
    bool CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild* club) const override;

    // The economy with the starting balances (the sports edition has its own class).
    virtual const ZBLEcon* StartingEcon() const;
    // The main quiz's no-ads button rule.
    bool CanShowNoAdsBtnByLevel() const;

};
