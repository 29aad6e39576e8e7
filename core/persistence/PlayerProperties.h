#pragma once
// The player's bag of further members: counters, feature state, profile,
// consent, subscriptions and category pack progress. Written whole to the plain
// preference store by its own saver; its hard-saved members go into the user
// sync record. The social-network access token is kept in the platform's
// protected storage instead of the preference store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

template <class T>
class SavedRows;
template <class T>
class SavedMemberTable;
template <class T>
class EasySaver;

class PlayerProperties {
public:
    // A placeholder bag with the new values and its saver; reads and writes nothing.
    PlayerProperties();
    // The new values, then CreateNew for a new player or LoadFromLocal, then the saver.
    explicit PlayerProperties(bool isPlayerNew);
    ~PlayerProperties();
    PlayerProperties(const PlayerProperties&) = delete;
    PlayerProperties& operator=(const PlayerProperties&) = delete;

    // Profile back to avatar -1 and "Player"; clears the purchase-hack flag, the
    // social ids and the access token (also in protected storage), the coins
    // purchased and the gems spent; no-ads end to the earliest date.
    void CreateNew();
    // Reads every member with the defaults of the rows; dates fall back to the
    // earliest date, decimals accept any number style.
    void LoadFromLocal();
    // Writes every soft-saved member; with `writePrefs` also asks for a
    // coalesced store write.
    void Save(bool writePrefs);
    // Reads the category document {"ctpk_lvls": {...}, "ctpk_rewcur": n, "ctpk_rewtar": n}.
    void ParseCategoryPacksPlayerData(const std::string& json);
    // The bag's record entries come from its hard-saved members: nothing to add.
    void Encode(engine::Json& jsonPlayer) { (void)jsonPlayer; }
    // The bag's share of the merge with the server's record
    // (PlayerPropertiesMerge.cpp): three values with every answer, the rest in a
    // trusted merge, which ends by posting "OnServerDataReceived".
    void UpdateData(const engine::Json& diff);
    void TrustServerData(const engine::Json& diff);

    EasySaver<PlayerProperties>& getSaver() { return *mySaver; }

    static const SavedRows<PlayerProperties>& SavedMemberRows();
    static const SavedMemberTable<PlayerProperties>& SavedMembers();

    // ---- properties ----
    const std::string& profile_name() const { return _profile_name; }
    void SetProfileName(std::string value) { _profile_name = std::move(value); }
    const std::string& fb_access_token() const { return _fb_access_token; }
    // Kept at once in protected storage; an empty token removes it there.
    void SetFbAccessToken(const std::string& value);
    bool PurchaseHackUser() const { return _purchaseHackUser; }
    void SetPurchaseHackUser(bool value) { _purchaseHackUser = value; }
    bool WWWEventCollected() const { return wWWEventCollected == 1; }
    // The consent rule of the consent helper.
    bool ShouldShowGdprConsent() const;
    void SetWWWEventCollected(bool value) { wWWEventCollected = value ? 1 : 0; }
    const engine::Decimal& CreditsPurchased() const { return credits_purchased; }
    // Keeps the larger of 0 and the value.
    void SetCreditsPurchased(const engine::Decimal& value);
    int GemsSpent() const { return gems_spent; }
    void SetGemsSpent(int value) { gems_spent = value < 0 ? 0 : value; }
    // Keeps the larger of the value and the current streak.
    void SetLifetimeLargestStreak(int value) {
        if (value > LifetimeLargestStreak) LifetimeLargestStreak = value;
    }
    std::map<int, int>& CategoryPacksProgress() { return cpPackProgress; }
    const std::map<int, int>& CategoryPacksProgress() const { return cpPackProgress; }
    // The stored target clamped to the economy's categoryCompletionGoal .. categoryCompletionGoalMax.
    int CategoryRewardTargetPacks() const;
    void SetCategoryRewardTargetPacks(int value) { cpRewardTargetPacks = value; }
    int CategoryRewardCurrentPacks() const { return cpRewardCurrentPacks; }
    void SetCategoryRewardCurrentPacks(int value) { cpRewardCurrentPacks = value; }
    // Sent values: the no-ads end and the ads manager's cooldown end in whole
    // seconds since the Unix epoch, and the category document.
    long long noAdsEndTimestamp() const;
    long long adsWatchedCooldown() const;
    std::string CategoriesJson() const;

    // ---- identity, social login and profile ----
    std::string offline_fb_id;
    std::string online_fb_id;
    std::string appleUserId;
    bool verifiedEmail = false;
    std::string _profile_name = "Player";
    int profile_avatar_id = -1;
    std::string profile_location;
    int LifetimeProfileAvatarChanges = 0;
    int LifetimeProfileNameChanges = 0;
    int ProfileChangeCollectionButton = 0;
    int ProfileChangeEventButton = 0;
    int ProfileChangeLeaguesButton = 0;
    int ProfileChangeCollectionCompleteButton = 0;
    bool imported = false;
    std::string oldSupportId;
    bool gdprConsent = false;
    std::string WHDPlayerVarsTokenized;
    std::string story_mode_vote = "None";

    // ---- mini-game, hints and play counters ----
    bool InstalledFromMGDeeplink = false;
    int MGPlaysCount = 0;
    engine::Decimal MGCoinsRewarded;
    int MGAdsCount = 0;
    int MGHintsCount = 0;
    int LifetimeHints = 0;
    int LifetimeFreeHints = 0;
    int LifetimeStruggleHints = 0;
    int LifetimeDCHints = 0;
    int LifetimeHintPickers = 0;
    int LifetimeMegaHints = 0;
    int LifetimeCheckHints = 0;
    int ChaptersPlayedWithoutHints = 0;
    int HintsUsedOnCurrentChapter = 0;
    int LifetimeDefinitionsViewed = 0;
    int LifetimeApplesEarnedFromExtraWords = 0;
    float PlayerIQ = 0;
    int LifetimeLargestStreak = 0;
    int LifetimeRemoveXsUsage = 0;
    int LifetimeEndRound = 0;
    float GoldenMultiplier = -1;
    int DailyChallengeTutorialStatus = 0;
    bool SkippedTutorial = false;
    int AdvancedSkipLevel = 0;
    float gridSize = 10;
    int prizeBalloonTapped = 0;
    int prizeBalloonAppeared = 0;
    std::string treasure_chest = "{}";
    bool MysteryGiftReceived = false;
    bool FTUXWasBlockedByKnob = false;

    // ---- goals ----
    int GoalExtraWords = 0;
    int GoalUseHints = 0;
    int GoalGoldenCurrency = 0;
    int GoalDailyChallenge = 0;
    int GoalTwitterPosts = 0;
    int GoalFriendInvites = 0;

    // ---- timed collection event ("alphabet_progress" on the server) ----
    int ab_currentCollectionIndex = 0;
    int ab_totalCollectionsComplete = 0;
    engine::Decimal ab_currentCollectionBonus;
    std::vector<std::string> ab_currentCollectionBox;
    std::vector<std::string> ab_currentCollectionProgress;
    int ab_nextLevel = 0;
    std::string ab_currentLanguage;
    int ab_lifeftime_redraws = 0;

    // ---- server-driven event ----
    int WWWServerTimestamp = -1;
    int WWWEventProgress = -1;
    int wWWEventCollected = 0;

    // ---- advertising, purchases and subscriptions ----
    int adsNotClicked = 0;
    engine::DateTime AdsLastClickedTime;
    std::string ads_segment;
    int incentivisedVideosWatched = 0;
    int LevelsPlayedPostPurchase = -1;
    engine::DateTime NoAdsEndTime;
    engine::Decimal credits_purchased;
    int gems_spent = 0;
    engine::DateTime LastCoinSpent;
    engine::DateTime LastGemSpent;
    int LifetimeVipPartyPurchases = 0;
    bool has_Active_Subscription = false;
    int numSubscriptionsPurchased = 0;
    int numTrialSubs = 0;
    bool has_Active_Subscription_Silver = false;
    int numSubscriptionsPurchased_Silver = 0;
    int numTrialSubs_Silver = 0;

    // ---- cross-promotion ("game of the day") ----
    engine::DateTime GOTDLastShownTime;
    int GOTDDaysSeenWoInstallation = 0;
    engine::DateTime GOTDDontShowUntil;
    std::string LastSeenDateString = "unknown";

    // ---- category packs (one document, "categories") ----
    std::map<int, int> cpPackProgress;
    int cpRewardTargetPacks = 2;
    int cpRewardCurrentPacks = 0;

private:
    static SavedRows<PlayerProperties> BuildRows();
    // The bag's soft-saved lists; a list that does not parse empties both.
    void LoadCollectionLists();

    std::string _fb_access_token;
    bool _purchaseHackUser = false;
    std::unique_ptr<EasySaver<PlayerProperties>> mySaver;
};
