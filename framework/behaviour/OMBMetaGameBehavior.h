/*
 * Gives the shared MetaGameBehavior code one title's answers. Simple switches and fixed texts are
 * inline constants, so they can't change while the game runs; answers that depend on the scene,
 * the economy data or the player's club are only declared here. The class adds no fields to its
 * objects: its one piece of state is a static flag that the scene change hook uses to limit a
 * window to once per run.
 */
#pragma once
// The phrase game's meta behaviour.
#include "framework/behaviour/MetaGameBehavior.h"

// Apart from ResetStatics, each method overrides a base virtual, so a signature changed in the
// base stops the build here instead of quietly bringing back the base answer.
class OMBMetaGameBehavior : public MetaGameBehavior {
public:
    // The leagues benefits window was shown in this run.
    static inline bool hasShownBenefitsWindowThisSession = false;

    // The flag belongs to the class, so creating a new behaviour object doesn't clear it; this
    // call does, and the benefits window can then show again.
    static void ResetStatics() { hasShownBenefitsWindowThisSession = false; }

    // ---- switches and values ----
    bool supportsAdaptiveRewardedVideoReward() const override { return false; }
    bool supportsMiniSettingsPopupSoundButtons() const override { return false; }
    bool supportsEvents() const override { return true; }
    bool supportsEmailCollectPopup() const override { return false; }
    bool supportsRecommendPopup() const override { return false; }
    bool supportsChallenges() const override { return false; }
    bool supportsRecaptureNotifications() const override { return false; }
    bool supportsLocalization() const override { return true; }
    bool supportsFBShare() const override { return false; }
    // Coins stay out of the leagues in this title: they are neither a reward here nor, in the two
    // cost switches below, a price.
    bool leaguesRewardsCoins() const override { return false; }
    bool playMusicInLeaugues() const override { return false; }
    bool leaguesContributeCostCoins() const override { return false; }
    bool leaguesMultiplierCostCoins() const override { return false; }
    bool supportsLeaguesUnlockingAnimation() const override { return true; }
    bool alwaysForceReviewTracking() const override { return true; }
    bool supportAdsControlV2() const override { return true; }
    bool supportsLeaguesLowPointJoinLock() const override { return true; }
    bool supportsSilverTicketDisplay() const override { return false; }
    bool canShowGoldenTicketStoreItem() const override { return false; }
    bool subscriptionGrantsGems() const override { return true; }
    // Gems count as unlocked from the start, in line with the starting gems, the piggy bank and
    // the subscription, which all use them.
    bool GemsUnlocked() const override { return true; }
    bool LTB_V2() const override { return false; }
    bool PiggyBankUsesGems() const override { return true; }
    std::string BannerPlacement() const override { return "TOP"; }
    // True only in the game scene, so the lobby gets no ads by this rule.
    bool AdsAllowedByScene() const override;
    // This and the two starting balances are read from OMBEcon on each call; nothing is cached
    // here, so the economy object must exist before any of them is asked.
    int RewardedVideoGemReward() const override;
    engine::Decimal PlayerInitialCoins() const override;
    int PlayerInitialGems() const override;

    // ---- scenes and windows ----
    SceneType getActiveSceneType() const override;
    // Replaces the base handling only in the game scene, where the level is saved first.
    void OnClickHome() override;
    engine::GameObject* OnLeaguesEntryButtonClicked() override;
    // The leagues benefits window, once per run, in the lobby.
    bool ShowAdditionalSceneChangePopups(SceneType type) override;
    // The answer ignores the club passed in and depends only on whether the player already has
    // one.
    bool CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild* club) const override;
    // In the game scene only in the normal mode, not the daily phrase or promo categories.
    bool ArePopupsAllowedForSceneType(SceneType type) const override;
    bool supportsPortraitCollection() const override { return true; }
    Anchor DebugTriggerAlignment() const override { return Anchor::centerRight; }

    // store, spending, texts and tracking
    DefinitionsFactory getDefinitions(const std::string& requestedType) const override;
    // Takes the packs by const reference and returns a new list, so the caller's own list is left
    // as it was; the gem version has the same contract.
    std::vector<PurchaseModel> FilterStoreCreditPacksPerGame(const std::vector<PurchaseModel>& packs) const override;
    std::vector<PurchaseModel> FilterStoreGemPacksPerGame(const std::vector<PurchaseModel>& packs) const override;
    // Replaces the base's after-store steps, so the appreciation pack check and video offer there
    // run only if this override calls them.
    void DoStoreCloseVideoLogic(bool purchased, bool outOfCoins) override;
    std::string GetLevelForTracking() const override;
    std::string GetLevelNameForTracking() const override;
    std::string GetUrlSharePrefix() const override { return "https://{0}/"; }
    // Fixed English text in two spellings, separate from the localization key below; a renamed
    // currency needs all three looked at.
    std::string GetGoldenAppleNameForGame() const override { return "Stars"; }
    std::string GetGoldenAppleNameForGameUpper() const override { return "STARS"; }
    std::string GetSpecialCurrencyLocalizationKey() const override { return "stars_meta"; }
    std::string LeaguesBenefitsDescription() const override;
    std::vector<std::string> GetSupportedLanguageNames() const override { return {"en", "es", "de", "fr"}; }
    std::vector<LocalizedText> LeagueHints() const override;
    // The optional lets a title give no map at all, which is a different answer from an empty map.
    std::optional<TypeNameMap> DefaultEventTypes() const override;
    std::optional<TypeNameMap> EventHandlerTypeLookup() const override;
    // Adds to the caller's JSON in place, as the purchase version below does, so a key already
    // present can be overwritten.
    void AppendUserProperties(const std::string& eventName, engine::Json& userProperties) override;
    void AppendPurchaseTracking(engine::Json& tracking, const PurchaseModel& purchase) override;
    void SetToCreditsStatViewPos(engine::RectTransform& rect) override;
    void SetToGemsStatViewPos(engine::RectTransform& rect) override;
    void SetToGoldenStatViewPos(engine::RectTransform& rect) override;
    // Takes the place of the base version, which resolves the address from a GameConfig field.
    std::string NotifImgUrlDailyBonus() const override;
    std::string NotifImgUrlPostAd() const override;
    TypeNameMap LocalEventHandlerTypeLookup() const override;
};
