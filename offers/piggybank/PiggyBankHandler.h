#pragma once
// The piggy bank live event: once a lapsed player enters a quiz, every star
// they earn is counted toward a target; the counted stars move into the bank
// in an interstitial after play, and a full bank can be bought for a limited
// time. The handler keeps the bank's whole state (one record in the plain
// preference store) and opens its window in the view the moment needs.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "events/framework/KVEventHandler.h"
#include "offers/piggybank/PiggyBankShared.h"
#include "store/purchases/TrackerPurchasePoints.h"

class PiggyBankPopup;

class PiggyBankHandler : public KVEventHandler {
public:
    static constexpr const char* kEventType = "PiggyBank";
    static constexpr const char* kClassName = "PiggyBankHandler";
    static constexpr const char* kWindowType = "PiggyBankPopup";
    static constexpr const char* kKnob = "pb_iap";
    static constexpr const char* kRecordKey = "pbEventData";
    static constexpr const char* kNextReceiveKey = "pbNextReceive";
    static constexpr const char* kLastProgressKey = "pbLastProgress";
    static constexpr const char* kPurchaseFragment = piggy_banks::kPurchaseFragment;
    static constexpr const char* kReminderText = "Your Piggy Bank is bursting with Coins! Collect Now!";
    static constexpr double kLevelCompleteDelay = piggy_banks::kLevelCompleteDelay;

    // The handler that ran Init last; none before.
    static PiggyBankHandler* Instance() { return instance; }
    static inline PiggyBankHandler* instance = nullptr;
    // Developer switch: the player counts as lapsed.
    static inline bool hackIgnoreLastPurchase = false;
    static void ResetStatics();
    static void Register();

    PiggyBankHandler();
    ~PiggyBankHandler() override;

    // ---- economy ----
    int playerSpendLow = 399;
    int playerSpendHigh = 899;
    int playerLevelLow = 1125;
    int playerLevelHigh = 2000;
    int goldCurrencyTargetLow = 100;
    int goldCurrencyTargetMid = 230;
    int goldCurrencyTargetHigh = 450;
    double lapseDurationDays = 14;
    engine::Decimal coinBalanceCriterion{3500};
    double bundleDurationMinutes = 240;
    double promptCooldownSeconds = 120;
    double featureCooldownDays = 7;
    engine::TimeSpan lastCoinSpentDuration = engine::TimeSpan::FromDays(1);
    int unlockLevel = -1;
    // Read from the event data and used by nothing.
    int coinsSpentCriterion = 120;

    // ---- the bank ----
    int GoldCurrencyGained = 0;
    int GoldCurrencyPending = 0;
    int GoldCurrencyGainedOld = 0;
    int goldCurrencyTarget = -1;
    bool BundleReady = false;
    bool isTriggered = false;
    bool EventEnded = false;
    engine::DateTime bundleExpireTime = engine::DateTime::MaxValue;
    engine::DateTime piggyBankNextReceiveTime = engine::DateTime::MinValue;
    engine::DateTime promptCooldownTime = engine::DateTime::MinValue;
    bool shownApplicationLoadedAdvert = false;
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;
    // The windows listen here: true after a bought bank, false after a failed
    // or refused purchase.
    engine::Event<bool> OnPurchaseAttemptResult;

    // ---- the offer ----
    std::string PackageName;
    std::string PackageID;
    engine::Decimal CoinReward;
    int GoldReward = 0;
    int Discount = 0;
    std::string PriceUsual;
    std::shared_ptr<PurchaseModel> purchaseModel;

    // ---- overrides, in slot order ----
    bool SupportsGoldenApples() override { return true; }
    bool IsEventValid() override;
    bool IsEventHidden() override { return !isTriggered; }
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    bool OnMenuLoaded() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    bool IsRewardReadyToCollect() override { return BundleReady; }
    int LastProgressTimestamp() override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnEventEnded() override { ResetSaveData(); }
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    void OnLevelComplete(int levelsProgressed) override;
    void OnDailyChallengeRewardGranted() override { ShowInterstitialFromReward(); }
    void OnBonusGameGoldCurrencyRewardGranted() override { ShowInterstitialFromReward(); }
    void OnAppleAwarded(int amount) override;
    engine::DateTime GetTimeEnd() override;
    bool EventCompleted() override;
    void AppendLevelCompleteData(engine::Json& table) override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    void OnPurchaseCompleted(const PurchaseModel& purchase) override;
    void OnPurchaseFailure(const PurchaseModel& purchase) override;
    void OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase) override;
    void OnLevelCompleteRewardAnimFinished() override { LevelCompleteCheck(false); }

    // ---- own operations ----
    std::string PricePurchaseString() const;
    const std::string& PriceUsualString() const { return PriceUsual; }
    void TryPurchase();

    // No purchase yet, the developer switch, or the last purchase lapsed.
    bool IsLapsed() const;
    bool HasPassedCoinCriteria() const;
    bool HasExpired();
    bool CanShowReadyPopup();
    // The event data's economy: "econ" (form A), else "economy" (form B).
    void ReadEconomy(const engine::Json& data);
    // Picks the tier, band, target and rewards; resets and saves the bank.
    void DetermineBundle();
    void SetPurchaseModel();
    // Moves the pending stars into the bank; a full bank opens its purchase window.
    void CountInPending();
    // The level-complete check: as flyouts, or as main windows.
    void LevelCompleteCheck(bool asMonolith);

    // Spend tier key ("non", "l1", "l2", "l3") of a last item price in cents.
    std::string SpendTier(float priceCents) const;
    // Band key ("l", "m", "h") of a level.
    std::string LevelBand(int level) const;
    // (comparison - offer) / comparison in percent, halves to the even neighbour.
    static int ComputedDiscount(float comparisonPrice, float offerPrice);
    // The "Deal ends in" time text of what is left.
    static std::string DealTimeText(engine::TimeSpan left);

    void SaveData();
    void LoadSaveData();
    void ResetSaveData();

    // ---- developer tools ----
    void HackReInit();
    void HackResetProgress();
    void HackSetBundleAlmostReady();
    void HackSetBundleReady();
    void HackResetPromptCooldown();
    void HackSetExpire1Minute();
    static void HackResetFeatureCooldown();
    static void HackIgnoreLastPurchaseDate();
    static std::string HackNextAvailableDate();

private:
    using Way = piggy_banks::Way;
    PiggyBankPopup* OpenWindow(Way way);
    bool ShowReadyWindow(Way way);
    void ShowInterstitial(Way way);
    void ShowInterstitialFromReward();
    void ResetBank();
    bool Available();
    static engine::DateTime Now();
    bool UsesGems() const;

    // Lets a delayed check see whether this handler still lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
