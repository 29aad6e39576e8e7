#pragma once
// The coin piggy bank live event. Once a lapsed player enters a quiz, a bank
// of the tier their average purchase earns starts with its tier's coins; each
// star earned afterwards adds one coin up to the tier's ceiling. The bank can
// be bought at any time while it runs, for the tier's price, and pays the
// coins in it. It runs a fixed number of days, full or not; a bank that ends
// unbought is followed by one a tier lower. The handler keeps the whole state
// (one record in the plain preference store) and opens its window.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "events/framework/KVEventHandler.h"
#include "offers/piggybank/PiggyBankShared.h"
#include "offers/piggybank/PiggyBankV2Econ.h"
#include "store/purchases/TrackerPurchasePoints.h"

class PiggyBankV2Popup;

class PiggyBankV2Handler : public KVEventHandler {
public:
    static constexpr const char* kEventType = "PiggyBankV2";
    static constexpr const char* kClassName = "PiggyBankV2Handler";
    static constexpr const char* kWindowType = "PiggyBankV2Popup";
    static constexpr const char* kRecordKey = "pbv2EventData";
    static constexpr const char* kNextReceiveKey = "pbv2NextReceive";
    static constexpr const char* kNextTierKey = "pbv2NextPiggyTier";
    static constexpr const char* kLastProgressKey = "pbv2LastProgress";

    static PiggyBankV2Handler* Instance() { return instance; }
    static inline PiggyBankV2Handler* instance = nullptr;
    // Developer switch: the player counts as lapsed.
    static inline bool hackIgnoreLastPurchase = false;
    static void ResetStatics();
    static void Register();

    PiggyBankV2Handler();
    ~PiggyBankV2Handler() override;

    // ---- settings (the event data's top level) ----
    int lapseDurationDays = 14;
    int longTermNonPayer = 30;
    int eventDurationDays = 14;
    int promptCooldownSeconds = 120;
    int featureCooldownDays = 14;

    // ---- the bank ----
    int GoldCurrencyGained = 0;
    int GoldCurrencyPending = 0;
    int GoldCurrencyGainedOld = 0;
    int goldCurrencyTarget = -1;
    bool BankFull = false;
    bool isTriggered = false;
    bool EventEnded = false;
    int packageTier = 0;
    engine::Decimal initialBankAmount;
    engine::Decimal BankAmountMax;
    // The end of the whole bank, fixed when it is set up.
    engine::DateTime bundleExpireTime = engine::DateTime::MaxValue;
    engine::DateTime piggyBankNextReceiveTime = engine::DateTime::MinValue;
    engine::DateTime promptCooldownTime = engine::DateTime::MinValue;
    bool shownApplicationLoadedAdvert = false;
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;
    // How the last tier was chosen, for the developer tools.
    std::string lastPackageLogic = "undetermined";
    std::string PackageID;
    std::shared_ptr<PurchaseModel> purchaseModel;
    PiggyBankV2Econ econ;
    // The windows listen here: true after a bought bank, false after a failed
    // or refused purchase.
    engine::Event<bool> OnPurchaseAttemptResult;

    engine::Decimal BankAmountCurrent() const { return initialBankAmount + engine::Decimal(GoldCurrencyGained); }
    engine::Decimal BankAmountOld() const { return initialBankAmount + engine::Decimal(GoldCurrencyGainedOld); }

    // ---- overrides, in slot order ----
    bool SupportsGoldenApples() override { return true; }
    bool IsEventHidden() override;
    bool OverrideEventButton() override { return true; }
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    bool OnMenuLoaded() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    bool IsRewardReadyToCollect() override { return BankFull; }
    int LastProgressTimestamp() override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnEventEnded() override { ResetSaveData(); }
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    void OnLevelComplete(int levelsProgressed) override;
    void OnBonusGameGoldCurrencyRewardGranted() override;
    void OnAppleAwarded(int amount) override;
    engine::DateTime GetTimeEnd() override { return bundleExpireTime; }
    std::string GetCustomizedEventListItemTimerText() override;
    bool EventCompleted() override;
    void AppendLevelCompleteData(engine::Json& table) override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    void OnPurchaseCompleted(const PurchaseModel& purchase) override;
    void OnPurchaseFailure(const PurchaseModel& purchase) override;
    void OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase) override;

    // ---- own operations ----
    // The bank's local price text; empty without a purchase model.
    std::string PricePurchaseString() const;
    void TryPurchase();
    bool IsLapsed() const;
    // Ends the event once the bank's end has passed; answers whether it has.
    bool HasExpired();
    // The bank's time left: zero once it expired.
    engine::TimeSpan TimeRemaining() const;
    // The settings from the event data's top level.
    void ReadSettings(const engine::Json& data);
    // The tier the player's history earns and the logic text saying why.
    int ChooseTier(std::string& logic) const;
    // Chooses the tier and sets the bank up; false (nothing stored) when the
    // tier's package is missing from the catalogue.
    bool DetermineBundle();
    void SetPurchaseModel();
    // Moves the pending stars into the bank; the ceiling fills it.
    void CountInPending();
    void LevelCompleteCheck();
    // The coins in the bank as the economy writes whole numbers ("1,058").
    std::string BankAmountText() const;
    static std::string FormatCoins(const engine::Decimal& amount);
    // "{d}d {h}h {m}m" of what is left.
    static std::string ListTimerText(engine::TimeSpan left);

    void SaveData();
    void LoadSaveData();
    void ResetSaveData();

    // ---- developer tools ----
    void HackReInit();
    void HackResetProgress();
    void HackSetBankAlmostFull();
    void HackSetBundleReady();
    void HackResetPromptCooldown();
    void HackSetExpire1Minute();
    static void HackResetFeatureCooldown();
    static void HackIgnoreLastPurchaseDate();
    static std::string HackNextAvailableDate();
    engine::DateTime HackLongTimePurchaseDate() const;
    const std::string& HackLastPackageLogic() const { return lastPackageLogic; }

private:
    using Way = piggy_banks::Way;
    PiggyBankV2Popup* OpenWindow(Way way);
    void ShowMain();
    void ShowInterstitial();
    bool Available();
    // The tier's package, target, start and ceiling from the table.
    void TakeTier(int tier);
    static engine::DateTime Now();

    // Lets a delayed check see whether this handler still lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
