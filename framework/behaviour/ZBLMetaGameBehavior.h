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

    // store, spending, texts and tracking
    DefinitionsFactory getDefinitions(const std::string& requestedType) const override;
    std::vector<PurchaseModel> FilterStoreCreditPacksPerGame(const std::vector<PurchaseModel>& packs) const override;
    std::vector<PurchaseModel> FilterStoreGemPacksPerGame(const std::vector<PurchaseModel>& packs) const override;
    engine::Json& FilterSubscriptionDictionary(engine::Json& package) const override;
    void DoStoreCloseVideoLogic(bool purchased, bool outOfCoins) override;
    // Counts towards "ltbtotal", at most 8 times per install.
    bool ShouldShowLTBPopup(int levelsSincePopup, int interval) override;
    std::string GetLevelForTracking() const override;
    std::string GetLevelNameForTracking() const override;
    std::string GetUrlSharePrefix() const override { return "https://{0}/"; }
    std::string GetShareTextScreenShot() const override { return "I found a new trivia game! {0}"; }
    std::string GetGoldenAppleNameForGame() const override { return "Stars"; }
    std::string GetGoldenAppleNameForGameUpper() const override { return "STARS"; }
    std::string GetSpecialCurrencyLocalizationKey() const override { return "stars_meta"; }
    std::vector<std::string> GetSupportedLanguageNames() const override { return {"en", "es"}; }
    std::vector<LocalizedText> LeagueHints() const override;
    void AppendGameSpecificProperties(engine::Json& playerProperties) override;
    void AppendUserProperties(const std::string& eventName, engine::Json& userProperties) override;
    void AppendPurchaseTracking(engine::Json& tracking, const PurchaseModel& purchase) override;
    void InjectGameSpecificGlobals(engine::Json& globals) override;
    void SetToCreditsStatViewPos(engine::RectTransform& rect) override;
    void SetToGemsStatViewPos(engine::RectTransform& rect) override;
    void SetToGoldenStatViewPos(engine::RectTransform& rect) override;
    void SetToExtraLifeStatViewPos(engine::RectTransform& rect) override;
    std::string NotifImgUrlDailyBonus() const override;
    std::string NotifImgUrlPostAd() const override;
    // The bundle pacing of the family; `counted`: the lifetime counter caps
    // and counts the allowed popups.
    bool LTBPopupRule(int levelsSincePopup, int interval, int unlockLevel, bool counted);
};
