#pragma once
// The account and wallet record of the one local player. One live record per
// run, made by App from the title template's record class and loaded from the
// plain preference store (not the enciphered layer). Each member is saved
// under its own key; the rows next to the class (Player.cpp) give the key, the
// lite flag, the server name, the new value and the load default of each.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/PlayerProperties.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

template <class T>
class SavedRows;
template <class T>
class SavedMemberTable;
template <class T>
class EasySaver;

class Player {
public:
    static constexpr const char* key_created = "player_client_created";
    static constexpr const char* PP_P_DateCreated = "PP_P_DateCreated";
    // A merged record's "free_item", sent back with every later sync.
    static constexpr const char* key_got_free_item = "player_got_free_item";
    // Minutes between two reports of the banner revenue.
    static constexpr int BannerFlushThreshold = 2;
    static constexpr const char* hacker_purchase = "Purchase Fraud";
    static constexpr const char* hacker_time_traveler = "Time Traveler";
    // Coin sources that never count as free coins.
    static const std::vector<std::string> NotFreeCreditSources;
    // lifetimePlays stops here, so the next +1 cannot overflow.
    static constexpr int MaxLifetimePlays = 2147483646;

    Player();
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // ---- virtual operations, in slot order ----
    virtual int level() const { return _level; }
    // Stores the value and tells the debug option page that "Level" changed.
    virtual void SetLevel(int value);
    virtual int level_progress() const { return _leve_progl; }
    virtual void SetLevelProgress(int value) { _leve_progl = value; }
    // Writes the lite set and asks for a coalesced store write. The base only logs.
    virtual void SoftSave();
    // Writes every soft-saved member, without a store write. The base only logs.
    virtual void Save();
    // Adds the hard-saved members under their server names. The base only logs.
    virtual void AddHardSaves(engine::Json& dictionary);
    // The merge with the server's record (PlayerMerge.cpp): the trust
    // decision, the trusted merge and its test.
    virtual void ProcessRemainingAttributes(const engine::Json& diff);
    virtual void TrustServerData(const engine::Json& diff);
    // Reads every member from the store (see the rows), counts this start and
    // updates the play-frequency counters.
    virtual void LoadFromLocal();
    // No record in this system is read from a serialized form: always false.
    virtual bool TryParseSerializedObject(const std::string& serialized);
    // Builds the member saver; nothing in the base.
    virtual void BuildReflectedLists() {}
    virtual bool ShouldTakeServerData(const engine::Json& diff);
    // Every member to its new-player value, with the given id.
    virtual void CreateNewPlayer(const std::string& newId);

    // A new, empty record of this record's own class (the template side of App::Player).
    virtual std::shared_ptr<Player> CreateOfSameClass() const;

    // ---- life cycle ----
    // Loads the stored record or creates a new one, builds the saver and the
    // bag, then writes everything with one coalesced store write.
    void Load();
    // A fresh bag for a new record, else the bag read from the store.
    void CreateCustomProperties(bool isPlayerNew);
    // Save, the bag's save without a store write, then one coalesced store write.
    void SaveState();
    // A new record with the current id, and a fresh bag.
    void HardReset();

    // ---- wallet ----
    // Coins = max(0, amount); tells the debug option page that "Credits" changed.
    void SetCredits(const engine::Decimal& amount);
    // Coins = max(0, coins + amount), with the bookkeeping, tracking and lite save.
    virtual void AddCredits(const engine::Decimal& amount, const std::string& source, const std::string& subSource,
                            const engine::Json* externalParams, bool doTrack);
    // Coins = the title's initial coins.
    void ResetPlayerCredits();
    // Gems = max(0, gems + amount), tracked, then the lite save.
    virtual void AddGems(int amount, const std::string& source, const std::string& subsource);

    // ---- server record ----
    // The flat record for the user sync. Reports the banner revenue when more
    // than BannerFlushThreshold minutes passed since `lastEncodeDate`, and then
    // moves that date to now.
    engine::Json Encode(engine::DateTime& lastEncodeDate);
    // The device description for the user sync.
    engine::Json GetDeviceProperties();
    // Merges the "user" object of a sync answer: the identity and status values
    // always, the progress and wallet only when the server is trusted
    // (PlayerMerge.cpp).
    void UpdateData(const engine::Json& diff);
    // A uniform draw of 1..20 from the shared random source: "A" to "D" by fives.
    static std::string AssignNewBucket();

    // ---- analytics ----
    void TrackCreditsGained(const engine::Decimal& amount, const std::string& source,
                            const engine::Decimal& previousBalance, const std::string& subSource,
                            const engine::Json* externalParams);
    void TrackCreditsSpent(const engine::Decimal& amount, const std::string& source,
                           const engine::Decimal& previousBalance, const engine::Json* externalParams);
    void TrackGemsSpent(int amount, const std::string& source, int previousBalance);
    void TrackGoldenCurrencySpent(int amount, const std::string& source, const engine::Json* externalParams);
    // Empty texts are left out of the event.
    void TrackNonCoinReward(const std::string& source, const std::string& subSource, const std::string& rewardType,
                            const std::string& rewardAmount, const engine::Json* additionalParams);
    std::string GetLevelForTracking() const;
    std::string GetLevelNameForTracking() const;
    std::string GetDifficultyForTracking() const;
    std::string GetProgressForTracking() const;
    std::string GetProgressTypeForTracking() const;

    // ---- derived properties ----
    int stars() const { return _stars; }
    // Stores the value, mirrors it into the own league profile when there is
    // one, then the lite save.
    virtual void SetStars(int value);
    int monthlyStars() const { return _monthlyStars; }
    void SetMonthlyStars(int value);
    int bonusRewardPoints() const { return _bonusRewardPoints; }
    const engine::Decimal& experience() const { return _experience; }
    bool RemovedAds() const { return no_ads == 2; }
    virtual void SetRemovedAds(bool value) { no_ads = value ? 2 : 1; }
    bool RestoredTransactions() const { return restoredTransactions == 1; }
    void SetRestoredTransactions(bool value) { restoredTransactions = value ? 1 : 0; }
    bool NetworkPurchaser() const { return network_purchaser == "true"; }
    bool networkPurchaserExcludedFromAds() const { return NetworkPurchaser() && adExcludedNetworkPurchaser; }
    // The cached country; while empty, the device's answer is fetched and kept
    // when it is not empty.
    const std::string& Country();
    std::map<std::string, std::string>& PromotedGames() { return promotedGames; }
    float MaxPurchasePrice() const { return lastPurchasePrice; }
    std::string playerStats_json() const;
    std::string network_promo_json() const;
    bool SynchedGoldenCurrency() const { return synchedGoldenCurrency; }
    // Setting it true also stores "player_synched_gc".
    void SetSynchedGoldenCurrency(bool value);
    PlayerProperties& Properties() { return *properties_; }
    const PlayerProperties& Properties() const { return *properties_; }

    // The persisted members, one row each, in the order of the record's table.
    static const SavedRows<Player>& SavedMemberRows();
    // The saver table of those rows.
    static const SavedMemberTable<Player>& SavedMembers();

    // ---- saved members ----
    std::string id;
    std::string uuid;
    std::string support = "00-00-00";
    engine::Decimal credits;
    int _stars = 0;
    int _monthlyStars = 0;
    int _bonusRewardPoints = 0;
    int gems = 0;
    engine::Decimal _experience;
    engine::DateTime created_at;
    std::string playerBucket;
    int clientCreated = 0;
    int _level = 1;
    int _leve_progl = 0;
    int dcStars = 0;
    engine::DateTime last_daily_credits;
    int last_daily_amount = 0;
    int no_ads = 1;
    int restoredTransactions = 0;
    int lifetimePlays = 0;
    std::string email;
    engine::DateTime last_purchase;
    std::string max_item_purchased;
    std::string last_item_purchased;
    float lastItemPrice = 0;
    int levelsRemoved = 0;
    std::string network_purchaser = "false";
    float total_purchased = 0;
    int num_purchase = 0;
    int num_ad_clicks = 0;
    float transactionsAverageAmount = 0;
    engine::Decimal totalFreeCreditsCollected;
    float _avg_hours_played = 0;
    float _continue_played_days = 0;
    float _before_yesterday_played_days = 0;
    std::string _challengeData;
    float lastPurchasePrice = 0;
    bool samePurchases = true;
    bool isTroll = false;
    bool IsLapsingPurchaser = false;
    bool IsLapsingNonPurchaser = false;
    int rvp_progress = -1;
    std::string rvp_unlock_time;
    double lft_banner_rev = 0;
    double lft_rv_rev = 0;
    double lft_int_rev = 0;
    int total_revenue_sub = 0;
    std::map<std::string, engine::Decimal> playerStats;
    std::map<std::string, std::string> promotedGames;

    // ---- members that are not saved ----
    // True only for a record created in this run (cleared on the first resume).
    bool isNew = false;
    bool forceUpdateFromServer = false;
    // The coin balance before the last AddCredits.
    engine::Decimal prevBalance;
    bool playerCreated = false;
    bool playerLoaded = false;
    int totalRevenue = 0;
    std::string country;
    bool isHacker = false;
    std::string hackerType = "Unknown";
    // Banner revenue not reported yet.
    double banner_ad_revenue = 0;
    std::string experiment_name = "no_experiment";
    bool adExcludedNetworkPurchaser = false;
    bool synchedGoldenCurrency = false;
    // Each positive coin change, as a whole number.
    engine::Event<int> OnCreditsGained;
    // Lines for the debug tools, filled on test devices only.
    std::vector<std::string> QAHACK_FreeCoinsTrace;
    std::vector<std::string> QAHACK_NonCoinsAwardTrace;

protected:
    // Writes every member of the base rows to the store (no store write); for
    // title records that have no saver of their own yet.
    void WriteMembers();

    std::unique_ptr<PlayerProperties> properties_;

private:
    // The play-frequency counters of this start, from "player_last_login".
    void UpdatePlayFrequency();
    void AddToTrace(std::vector<std::string>& trace, const std::string& a, const std::string& b,
                    const std::string& c, const std::string& d);

    std::unique_ptr<EasySaver<Player>> baseSaver_;
};
