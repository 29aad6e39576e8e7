#pragma once
// The title's strategy for everything outside a single level: feature switches,
// scenes and scene loading, store filters, spend tracking, window opening,
// texts and tracking properties. Titles subclass it; the base answers are the
// shared defaults. The virtual operations are declared in slot order.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/util/Anchor.h"
#include "engine/json/JsonFwd.h"
#include "framework/behaviour/SceneType.h"

namespace engine {
class Decimal;
class GameObject;
class RectTransform;
}  // namespace engine
class MXRWindow;
class PackageDefinitions;
class PurchaseModel;
enum class AdEntryTag : int;
enum class CurrencyRewardType : int;
namespace MXR::Social::Leagues {
class Guild;
}

class MetaGameBehavior {
public:
    // Server or local type name -> handler type name (looked up by name).
    using TypeNameMap = std::map<std::string, std::string>;
    // (localisation key, default text).
    using LocalizedText = std::pair<std::string, std::string>;
    // Builds a package catalogue object.
    using DefinitionsFactory = std::unique_ptr<PackageDefinitions> (*)();

    // Plain preferences of the install-day coin spending milestones.
    static constexpr const char* PP_P_CSpent = "PP_P_CSpent";
    static constexpr const char* PP_P_CSpent_2000 = "PP_P_CSpent_2000";
    static constexpr const char* PP_P_CSpent_3000 = "PP_P_CSpent_3000";
    static constexpr const char* PP_P_CSpent_4000 = "PP_P_CSpent_4000";

    virtual ~MetaGameBehavior() = default;

    // The ad plugins write the kind of the last ad ("Banner", "Rewarded"), the
    // network's name and the ad unit id here.
    std::string AdsType;
    std::string AdsNetwork;
    std::string AdsNetworkID;

    // ---- 1. registries ----
    // Server event type name -> handler type; none in the base.
    virtual std::optional<TypeNameMap> DefaultEventTypes() const { return std::nullopt; }
    virtual std::optional<TypeNameMap> EventHandlerTypeLookup() const { return std::nullopt; }
    // Local feature type -> proxy handler type; a new map on each call.
    virtual TypeNameMap LocalEventHandlerTypeLookup() const;
    // The factory of the title's package catalogue class for a requested base
    // class (by type key); the base answers the requested one itself (null
    // for an unknown key).
    virtual DefinitionsFactory getDefinitions(const std::string& requestedType) const;
    virtual MXRWindow* getWindowInQueueLevelComplete() const { return nullptr; }

    // ---- 2. level, share and tracking hooks ----
    virtual bool AdsAllowedByScene() const { return false; }
    virtual bool BannerAdsSkipPlayerLevelCheck() const { return false; }
    virtual bool levelClearShown() const { return false; }
    virtual void WildWeekedOnContinue();
    virtual void SaveLevelsFromChaptersCurrentGame(const engine::Json& chapters, const std::string& language);
    virtual bool UsesSingleScene() const { return false; }
    virtual void LoadSingleSceneGameplayScene() {}
    virtual std::string GetUrlSharePrefix() const;
    virtual std::string GetShareTextScreenShot() const { return "I found a new word game! {0}"; }
    virtual std::string GetLevelNameForTracking() const { return "Game Name Not Set"; }
    virtual std::string GetLevelForTracking() const { return "Game Name Not Set"; }
    virtual bool DailyChallengeSupported() const { return false; }
    virtual bool DailyChallengeRevamped() const { return false; }
    virtual bool StoryModeSupported() const { return false; }
    // The home button: quits in the lobby, else goes to the lobby.
    virtual void OnClickHome();
    virtual void SaveAllLevelsForCurrentGame(const engine::Json& responses);
    virtual void ShowFTUXWindow() {}

    // ---- 3. scene and player values ----
    // The kind of the active scene. Titles answer from its name; the base logs
    // that no title logic is set and answers Minigame.
    virtual SceneType getActiveSceneType() const;
    // The kind last loaded on top, as the scene dictator recorded it.
    virtual SceneType getOverlayedSceneType() const;
    // Title entries of the user-sync record; none in the base.
    virtual void AppendGameSpecificProperties(engine::Json& /*playerProperties*/) {}
    // The overlaid kind is above Game.
    virtual bool overlaySceneShowing() const;
    // The format that title labels are wrapped in.
    virtual std::string GetTitleFormat() const { return "{0}"; }
    // The player record's level; 1 while there is no record.
    virtual int PlayerLevel() const;
    virtual void SetPlayerLevel(int value);
    virtual int PlayerLevelHighest() const { return PlayerLevel(); }
    virtual double AdsDisplayValueMultiplier() const { return 2.0; }
    virtual int FTUXLevel() const { return 2; }
    virtual int DailyChallengeVersion() const { return 6; }
    virtual int RewardedVideoGemReward() const;
    // A piggy bank event runs and has not ended.
    virtual bool HasPiggyBank() const;
    virtual int PlayerStructureLevel() const { return PlayerLevel(); }
    virtual int HighestAvailableUniqueStructureLevel() const { return 999999; }
    // The balance the FOMO pack is measured against, and its currency's name.
    virtual engine::Decimal FOMOCurrency() const;
    virtual std::string FOMOCurrencyType() const { return "credits"; }

    // ---- 4. store filters and scenes ----
    virtual std::vector<PurchaseModel> FilterStoreCreditPacksPerGame(const std::vector<PurchaseModel>& packs) const;
    virtual std::vector<PurchaseModel> FilterStoreGemPacksPerGame(const std::vector<PurchaseModel>& packs) const;
    // Four gem packs: "id", "gems" and "sale_price".
    virtual std::vector<engine::Json> CustomGemCreditPacks() const;
    // Loads the active scene again under the current theme.
    virtual void ReloadScene(bool fadeOut);
    // Loads the scene of a kind behind the screen fade, or at once (Minigame, or
    // `immediate`), under the current theme.
    virtual void LoadScene(SceneType type, bool immediate);
    virtual std::string GetSceneNameFromSceneType(SceneType type) const;
    virtual SceneType GetSceneTypeFromSceneName(const std::string& name) const;
    // Automatic popups may show in the lobby and the game scene.
    virtual bool ArePopupsAllowedForSceneType(SceneType type) const;
    virtual void PlayGame();
    // Images of the daily bonus and post-ad notifications.
    virtual std::string NotifImgUrlDailyBonus() const;
    virtual std::string NotifImgUrlPostAd() const;

    // ---- 5. feature switches ----
    virtual bool supportsAdaptiveRewardedVideoReward() const { return true; }
    virtual bool supportsMiniSettingsPopupSoundButtons() const { return true; }
    virtual bool supportsSales() const { return true; }
    virtual bool supportsSeparatePlayerLevels() const { return false; }
    // Whether the title runs live events.
    virtual bool supportsEvents() const { return false; }
    // The player has reached the economy's events unlock level (-1: never).
    virtual bool isEventsDisplayable() const;
    virtual bool supportsGOTDPopup() const { return true; }
    virtual bool supportsDailyLoginRewardPopup() const { return true; }
    virtual bool supportsEmailCollectPopup() const { return true; }
    virtual bool supportsRecommendPopup() const { return true; }
    virtual bool supportsFriendInviter() const { return false; }
    virtual bool supportsFBConnect() const { return false; }
    virtual bool supportsExtraWordsList() const { return false; }
    virtual bool supportsChallenges() const { return true; }
    virtual bool supportsChallengeFLyout() const { return false; }
    virtual bool supportsSubscriptions() const { return true; }
    virtual bool supportsCategoryLevelPacks() const { return false; }
    virtual bool supportsRecaptureNotifications() const { return true; }
    virtual bool supportsFeatureMenu() const { return false; }
    virtual bool supportsNotificationLifecylce() const { return false; }
    // Whether the title offers a choice of language.
    virtual bool supportsLocalization() const { return false; }
    virtual bool supportsFBShare() const { return true; }
    virtual bool supportsRestoreProgression() const { return false; }
    virtual bool purchasesAlwaysRemoveAds() const { return true; }
    virtual bool supportsLeagues() const { return true; }
    virtual bool leaguesRewardsCoins() const { return true; }
    virtual bool playMusicInLeaugues() const { return true; }
    virtual bool leaguesContributeCostCoins() const { return true; }
    virtual bool leaguesMultiplierCostCoins() const { return true; }
    virtual bool supportExtraRequiredWords() const { return true; }
    virtual bool supportsDailyChallengeTutorial() const { return false; }
    virtual bool supportsTournaments() const { return false; }
    virtual bool supportsBonusRewards() const { return false; }
    virtual bool canShowGameSceneEventUpdates() const { return true; }
    // Title entries of an event's user properties; none in the base.
    virtual void AppendUserProperties(const std::string& /*eventName*/, engine::Json& /*userProperties*/) {}
    virtual bool supportsLeaguesUnlockingAnimation() const { return false; }
    virtual bool alwaysForceReviewTracking() const { return false; }
    virtual bool supportsPortraitCollection() const { return false; }
    virtual bool bannerAdsHardDisabled() const { return false; }
    virtual bool interstitialAdsHardDisabled() const { return false; }
    virtual bool paidGameWithNoAds() const { return bannerAdsHardDisabled() || interstitialAdsHardDisabled(); }
    virtual bool supportsLeague() const { return true; }
    virtual bool supportAdsControl() const { return true; }
    virtual bool supportAdsControlV2() const { return false; }
    virtual bool isKavelin() const { return false; }
    virtual bool supportsLeaguesLowPointJoinLock() const { return false; }
    virtual bool supportsSilverTicketDisplay() const { return true; }
    virtual bool canShowGoldenTicketStoreItem() const { return true; }

    // ---- 6. ----
    virtual void AppendCommonEventProperties(const std::string& /*eventName*/, engine::Json& /*eventProperties*/) {}

    // ---- 7. store close and spending ----
    virtual bool AlwaysShowOOCVideoPostStore(bool /*outOfCoinsLoop*/) const { return true; }
    virtual bool subscriptionGrantsGems() const { return false; }
    // The player has reached (is at) the economy's daily bonus first-use level.
    virtual bool IsDailyBonusAvailable() const;
    virtual bool IsDailyBonusFtuxAvailable() const;
    // The offer made after the store closes.
    virtual void DoStoreCloseVideoLogic(bool purchased, bool outOfCoins);
    // Spends are tracked with "Sink" (true) or "Source" (false) for their source.
    virtual bool AdoptNewCurrencySourcePropKey() const;
    // "Coins Spent", then the install-day milestones. A source of "Not
    // Tracked" sends and counts nothing; nothing here throws to the caller.
    virtual void TrackCreditsSpent(const engine::Decimal& amount, const std::string& source,
                                   const engine::Decimal& previousBalance, const engine::Json* extraParams);
    // Counts whole coins spent on the install day (plain preferences) towards
    // "coin_spent2000", "coin_spent3000" and "coin_spent4000", each sent once.
    virtual void TrackAmountSpendWithAdjust(const engine::Decimal& amount);
    virtual void TrackGemsSpent(int amount, const std::string& source, int previousBalance);
    virtual void TrackGoldenCurrencySpent(int amount, const std::string& source, const engine::Json* extraParams);

    // ---- 8. window opening (defined in MetaGameBehaviorWindows.cpp) ----
    // Opens a window of the named type (its template is named after it) in the
    // first window queue that can show it; with `showNext` it goes to the front.
    // Null when nothing opened.
    virtual MXRWindow* ShowUGUIMonolith(const std::string& windowType, bool showNext);
    template <class T>
    T* ShowUGUIMonolith(bool showNext) {
        return dynamic_cast<T*>(ShowUGUIMonolith(WindowTypeName(typeid(T)), showNext));
    }
    // The same for flyouts.
    virtual MXRWindow* ShowUGUIFlyOut(const std::string& windowType, bool showNext);
    template <class T>
    T* ShowUGUIFlyOut(bool showNext) {
        return dynamic_cast<T*>(ShowUGUIFlyOut(WindowTypeName(typeid(T)), showNext));
    }

    // ---- 9. title specifics ----
    virtual std::string GetGoldenAppleNameForGame() const { return "League Points"; }
    virtual std::string GetGoldenAppleNameForGameUpper() const { return "LEAGUE POINTS"; }
    virtual void AddSessionEndProperties(engine::Json& /*eventProperties*/) {}
    virtual bool GemsUnlocked() const { return false; }
    // The feature menu, as the next window; its object, or null.
    virtual engine::GameObject* OpenPauseMenu();
    virtual bool SupportsGoldenMultiplierManager() const { return false; }
    virtual bool CanAccessLimitedTimeBundles() const { return false; }
    virtual bool ShouldShowLTBPopup(int levelsSincePopup, int interval) { return levelsSincePopup >= interval; }
    virtual bool LTB_V2() const { return true; }
    virtual std::vector<std::string> GetSupportedLanguageNames() const { return {"en"}; }
    // Opens the leagues entry window; its object, or null.
    virtual engine::GameObject* OnLeaguesEntryButtonClicked();
    virtual bool ShowAdditionalSceneChangePopups(SceneType /*type*/) { return false; }
    virtual std::string LeaguesBenefitsDescription() const;
    virtual std::vector<LocalizedText> LeagueHints() const;
    // Whether the join button shows for that club: always without a club of
    // the player's own, else for another club than the player's.
    virtual bool CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild* club) const;
    virtual engine::Json& FilterSubscriptionDictionary(engine::Json& package) const { return package; }
    // The economy's starting balances for a new record.
    virtual engine::Decimal PlayerInitialCoins() const;
    virtual int PlayerInitialGems() const;
    virtual int PlayerInitialGoldenCurrency() const;
    virtual bool PiggyBankUsesGems() const { return false; }
    virtual bool SuperBundleUsesGems() const { return false; }
    virtual bool CanShowUnPauseInterstitial() const { return true; }
    virtual void AppendPurchaseTracking(engine::Json& /*tracking*/, const PurchaseModel& /*purchase*/) {}
    // Where the currency counters of fly-in animations sit; nothing in the base.
    virtual void SetToCreditsStatViewPos(engine::RectTransform& /*rect*/) {}
    virtual void SetToGemsStatViewPos(engine::RectTransform& /*rect*/) {}
    virtual void SetToGoldenStatViewPos(engine::RectTransform& /*rect*/) {}
    virtual void SetToSpinsStatViewPos(engine::RectTransform& /*rect*/) {}
    virtual void SetToExtraLifeStatViewPos(engine::RectTransform& /*rect*/) {}
    virtual void ShowDailyBonusPopup(bool showNext);
    virtual std::string GetDailyBonusNotificationTitle() const { return "DAILY BONUS IS READY"; }
    virtual std::string GetDailyBonusNotificationMessage() const {
        return "Your Free Coins are ready to be collected! Log in now!";
    }
    virtual std::string GetSpecialCurrencyLocalizationKey() const { return "golden_apples_meta"; }
    virtual std::string GetCoinStoreBannerText() const;
    virtual void OnLevelAwarded();
    virtual float WindowManagerBackgroundAlpha() const { return 0.745f; }
    virtual bool ShowV2PickerHintTutorial() const { return false; }
    virtual bool ShowV2HintTutorial() const { return false; }
    virtual int HintTutorialLevel() const;
    virtual bool SupportsFreeHints() const { return true; }
    // The game scene is showing.
    virtual bool InNormalGameMode() const;
    virtual bool SkipTutorialEligible() const { return true; }
    virtual void InjectGameSpecificGlobals(engine::Json& /*globals*/) {}
    virtual void InjectAdditionalLevelStartTrackings(engine::Json& /*eventData*/) {}
    virtual bool ShowGameSpecificPopup() { return false; }
    // Title fields of a "NonCoin Award" event; none in every title.
    virtual void TrackAdditionalNonCoinAwardParams(engine::Json& /*data*/) {}
    virtual bool ExtraWordGameplayUpdate() const { return false; }
    virtual int WordStreakStartCount() const { return 2; }
    virtual bool SupportsNonAlphabeticalOrder() const { return false; }
    virtual std::string BannerPlacement() const { return "BOTTOM"; }
    // Where the debug console's trigger sits.
    virtual Anchor DebugTriggerAlignment() const { return Anchor::topCenter; }
    virtual std::string RemoteAssetsURL() const;
    virtual bool GameIsThemed() const { return false; }
    virtual int GetStoreCategoryOrderIndexByCategoryName(const std::string& categoryName) const;
    virtual void AppendAdditionalInterstitialContexts(const engine::Json& /*interstitialKnobs*/,
                                                      std::vector<int>& /*contexts*/) {}
    virtual bool CanShowNoAdsBtn() const { return false; }
    virtual bool AvailableLimitedTimeBundlesHeader() const { return true; }
    virtual int SubscriptionVersion() const { return 1; }
    virtual std::string GoldenSubscriptionName() const { return "golden"; }
    virtual std::string SilverSubscriptionName() const { return "silver"; }
    virtual bool SupportsGameEntryCredits() const { return false; }
    virtual bool IsMeetGoldenTicketAdvertiseInterval() const;
    virtual bool IsMeetSubscriptionUnlockedLevel() const;
    virtual bool AlwaysShowAdsBanner() const { return false; }
    virtual bool UseCustomBGForBannerAdsCam() const { return false; }
    virtual bool IsV2LevelComplete() const { return false; }
    virtual bool AutoDailyBonusPopupWhenNotReady() const { return true; }
    virtual bool DailyBonusWatchAnotherEnabled() const { return true; }
    virtual bool Use2XCoinGiftRewardValue() const { return true; }

    // ---- non-virtual operations ----
    // A scene load behind the fader is running.
    bool IsLoadingScene() const;
    // The localisation's language while the title supports localisation and a
    // language is loaded, else "en".
    std::string GetCurrentLanguage() const;
    bool suppressPopups() const { return false; }
    // The one entry into the popup priority queue: runs it when the active
    // scene allows popups, the deferred start has completed, onboarding (where
    // the title has it) is done and the queue exists.
    void ShowAvailablePopups(bool fromMinimize, const std::string& entry);

    // A window type's name: the class name with its namespace (the window
    // queues' cache key; templates and objects are named without it).
    static std::string WindowTypeName(const std::type_info& type);
    // The running title's meta behaviour; the shared base one while the title
    // has none.
    static MetaGameBehavior& Current();

    // store, spending, texts and tracking
    // The account was created today by the game clock ("PP_P_DateCreated" in
    // the invariant culture; the smallest date when it does not parse).
    virtual bool DayZero() const;
    // Offers a rewarded video for the store's current purchase point.
    void OfferVideo(bool showAsFlyout) const;
    // Opens the free-video window (as a flyout or a window) and sets it up.
    void OpenFreeVideoWindow(bool asFlyout, bool showNext, AdEntryTag tag, const std::string& eventName,
                             CurrencyRewardType reward);
};
