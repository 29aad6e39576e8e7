#pragma once
// The progressive sale: while it runs every completed quiz (or won level) is
// progress, and progress passes up to the knob list's tiers. Each tier sells a
// better package of the same price; any reached tier can be bought, and a
// purchase ends the offer. Progress and the purchase flag live in one saved
// document per event record.
//
// Two forms: this one counts category quizzes and follows its event record's
// end; KVProgressiveIAPHandler (the guess-the-answers title's) counts won
// levels, runs sale windows of its own with rests between them and picks the
// package group by the player's last purchase price.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "events/framework/KVEventHandler.h"
#include "store/purchases/TrackerPurchasePoints.h"

class ZBLProgressiveIAPHandler : public KVEventHandler {
public:
    static constexpr const char* kEventId = "ProgressiveIapSale";
    static constexpr const char* kTrackingId = "ZBLProgressiveIAP";
    static constexpr const char* kBonusKey = "BonusMulti";
    static constexpr const char* kPackageFragment = "progressive_sale";
    static constexpr const char* kProgressTimestampKey = "youBet_prog_ts";
    static constexpr const char* kPopupWindow = "ZBLProgressiveIAPPopup";
    static constexpr const char* kProgressWindow = "ZBLProgressiveIAPProgressPopup";

    // The current handler, set by Init.
    static inline ZBLProgressiveIAPHandler* Instance = nullptr;
    // Set by the offer window before it buys.
    static inline TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;
    static void ResetStatics();
    // Both handler classes, the spawners, the windows and the row.
    static void Register();

    ~ZBLProgressiveIAPHandler() override;

    std::string packagePrefix = "progressive_sale_";
    // The saved document as it is in memory.
    engine::Json myEventData = engine::Json::object();
    int playerProgress = 0;
    bool purchased = false;
    std::shared_ptr<PurchaseModel> currentModel;
    // The progress at which currentModel was built.
    int lastCheckedPurcahseModel = -1;
    // Set by the offer window before buying; told the outcome.
    std::function<void(bool)> OnPurchaseAttemptResult;

    // ---- overrides ----
    bool IsEventHidden() override;
    bool IsEventLocal() override { return true; }
    void Init(const Record& record) override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    void OnCategoryComplete() override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    bool EventCompleted() override { return purchased; }
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    void OnPurchaseCompleted(const PurchaseModel& purchase) override;
    void OnPurchaseFailure(const PurchaseModel& purchase) override;
    void OnLevelCompleteRewardAnimFinished() override;
    std::string EventContentItemButtonText() override;

    // ---- own operations ----
    // Opens the offer window behind the progress window.
    virtual void ShowSalePopup();
    // Buys the current tier's package. Without one nothing is bought and the
    // window hears of a failure, as it does when the store refuses the start.
    void TryPurchase();
    void SaveData();

    // The knob list of levels per tier and its running sums.
    static std::vector<int> RequiredLevels();
    static std::vector<int> TierSums();
    static int TotalRequiredLevels();
    int GetCurrentTier(int progress) const;
    int GetCurrentTierProgress(int progress) const;
    int GetCurrentTierRequirement(int progress) const;
    int NumberOfTiers() const { return static_cast<int>(RequiredLevels().size()); }

    // A tier's catalogue entry (a negative tier: the current one); none at tier 0.
    std::shared_ptr<engine::Json> GetCurrentJsonDictionary(int tier = -1);
    PurchaseModel* GetCurrentPurchaseModel();
    virtual int GetCurrentTierIAPIndex(int tier) { return tier; }
    bool SupportsGems();
    // The floor of 100 x a tier's "BonusMulti"; 0 without a package.
    int BonusPercent(int tier);

protected:
    // The form's own saved fields: added to a new document, read back, and
    // refreshed on every save.
    virtual void AddNewSaveFields(engine::Json& /*document*/) {}
    virtual void LoadSaveFields(const engine::Json& /*document*/) {}
    virtual void RefreshSaveFields(engine::Json& /*document*/) {}
    // Opens the offer window from an event button.
    void ShowOfferFromButton();

    static bool LevelGateMet();

private:
    bool NeedsNewData() const;
    void WriteNewData();
    void LoadData();
};

// The guess-the-answers title's form.
class KVProgressiveIAPHandler : public ZBLProgressiveIAPHandler {
public:
    static constexpr const char* kHighestPurchaseKey = "php";
    static constexpr const char* kSaleStartKey = "kvpiap_pss";
    // Real seconds between a counted level and its progress window.
    static constexpr float kProgressWindowDelay = 1.6f;

    // The price of the player's last purchase when the document was made.
    float playerHighestPurchase = 0;
    engine::DateTime saleStartTime = engine::DateTime::MinValue;

    bool IsEventHidden() override;
    bool EventCompleted() override { return IsEventHidden(); }
    void OnLevelComplete(int levelsProgressed) override;
    int GetCurrentTierIAPIndex(int tier) override;
    static int GetOfferGroupIndex(float price);
    engine::TimeSpan GetTimeLeft() override;
    bool ShowEventUI(int layoutType, int context) override;
    void OnMainMenuButtonPressed(bool connected) override;
    void ShowSalePopup() override;
    std::string GetEventDisplayName() override;
    std::string EventContentItemButtonText() override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    void HackAddLevels(int levels) override { playerProgress += levels; }

    // The sale window's start, read from "kvpiap_pss" while not cached.
    engine::DateTime SaleStartTime();
    // Days since the sale window started, fractions included.
    double DaysSinceSaleStart();
    // The rest after a window is over and a new one may start.
    bool ReadyToReset();

protected:
    void AddNewSaveFields(engine::Json& document) override;
    void LoadSaveFields(const engine::Json& document) override;
    void RefreshSaveFields(engine::Json& document) override;

private:
    void OpenProgressWindow();
    int progressWindowCall_ = 0;
};
