#pragma once
// The waterfall sale: a gem pack whose price steps down the longer it runs.
// Once a paid hint was used in the run, the popup pass or the store's
// out-of-coins opening may show it; the step depends on the player's
// spending tier and on the intervals gone since the ladder started. Any
// purchase restarts the ladder at the next showing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/Json.h"
#include "engine/text/DateTime.h"

class KVWaterfallSalePopup;
class Notification;
class PurchaseModel;

class KVWaterfallSaleManager : public MonoSingleton<KVWaterfallSaleManager> {
public:
    static constexpr const char* kStartedKey = "waterfall_started";
    static constexpr const char* kLastSeenKey = "waterfall_last_seen";
    static constexpr const char* kIdFragment = "waterfall";
    static constexpr const char* kPackagePrefix = "id_waterfall_";
    static constexpr const char* kManagerTemplate = "Managers/KVWaterfallSaleManager";
    static constexpr const char* kFlyoutQueue = "queue_flyout";

    bool waterfallEnabled = true;
    int PriceReductionInterval = 5;
    int LevelLock = 10;
    int MinutesToDisplay = 10;
    bool waterfallOOC = false;
    bool hintUsed = false;
    bool waterFallSeen = false;
    int PriceReductionLevels = 8;
    std::vector<int> packageMapping{7, 6, 5, 0, 1, 2, 3, 4};
    std::shared_ptr<PurchaseModel> purchaseModel;
    std::shared_ptr<PurchaseModel> valueModel;
    bool canPurchase = true;
    engine::Ref<KVWaterfallSalePopup> currentPopup;
    // The store's close callback while the sale replaces the store: true when
    // the sale was bought, false when it closed without a purchase.
    std::function<void(bool)> KVStoreProxyAction;
    bool qahack_useMinutes = false;
    // Showings in this run.
    int popupsOpened = 0;

    bool CanPurchaseSale() const { return canPurchase; }
    bool IsFeatureEnabled() const;
    bool IsSaleWaterfallEnabled() const { return IsFeatureEnabled(); }

    bool CanDisplayWaterfallSale(bool oocFlow);
    // Stamps the dates, builds the models and opens the popup (a flyout in the
    // out-of-coins flow); `storeCloseCallback` may be empty.
    void ShowPopup(bool oocFlow, std::function<void(bool)> storeCloseCallback);
    // The package number of the current step, and the step index it comes from.
    int GetSaleInterval() const;
    int CurrentStepIndex() const;
    int SpendingTier() const;
    // False (models cleared) when the step's package or its gem pack is missing.
    bool GeneratePackages();
    void BuyWaterfallSpecial();
    std::string GetPrice() const;
    std::string GetValue() const;
    std::string GetGems() const;
    int GetSecondsRemainingForOffer() const { return MinutesToDisplay * 60; }

    // Message handlers.
    void OnHintUsed(const Notification& notification);
    void OnServerSync(const Notification& notification);
    // Takes each "sales_logic" key of the right JSON type.
    void ReadKnobs(const engine::Json& salesLogic);

    void PurchasesHandler_OnProcessPurchase(std::shared_ptr<PurchaseModel>& model);
    void PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model);
    void PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model);

    // The stored dates, on the server clock; absent ones as the earliest date.
    static bool HasStarted();
    static engine::DateTime StartedAt();
    static engine::DateTime LastSeenAt();
    static void StoreDate(const char* key, engine::DateTime value);

    // Developer tools.
    int QAHACK_Interval() const { return PriceReductionInterval; }
    int QAHACK_LevelReq() const { return LevelLock; }
    bool QAHACK_Enabled() const { return waterfallEnabled; }
    bool QAHACK_OOC_Enabled() const { return waterfallOOC; }
    bool QAHACK_SeenThisSession() const { return waterFallSeen; }
    int QAHACK_CurrentInterval() const { return GetSaleInterval(); }
    std::string QAHACK_CurrentShowLogic() const;
    bool QAHACK_UseMinutes() const { return qahack_useMinutes; }
    void QAHACK_UseMinutes(bool value) { qahack_useMinutes = value; }

    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    engine::TimeSpan Interval() const;
    // Opens the sale's window the way the last showing did, at the head of
    // the queue when `head`; keeps it as currentPopup.
    KVWaterfallSalePopup* OpenPopup(bool flyout, bool head);
    void OfferAgainAfterFailure(bool flyout);
    // Calls the held store callback once and forgets it.
    void AnswerStore(bool bought);

    int processToken_ = 0;
    int completedToken_ = 0;
    int failedToken_ = 0;
    bool listening_ = false;
    bool observing_ = false;
    bool missingLogged_ = false;
    std::string displayPrice_;
};
