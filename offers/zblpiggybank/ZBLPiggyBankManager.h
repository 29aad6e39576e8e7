#pragma once
// The gem piggy bank: starts at 360 gems, gains the economy's gems per banked
// level up to 720, and sells what it holds for the price of one package. The
// balance and the two daily show dates live in the plain preference store.
#include <string>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "offers/common/OfferPurchaseListeners.h"
#include "store/purchases/TrackerPurchasePoints.h"

class PurchaseModel;

class ZBLPiggyBankManager : public MonoSingleton<ZBLPiggyBankManager> {
public:
    static constexpr int kInitialGems = 360;
    static constexpr int kFullBank = 720;
    static constexpr const char* kBalanceKey = "PiggyBankTotalBanked";
    static constexpr const char* kAutoShowKey = "date_piggy_bank_show";
    static constexpr const char* kLevelCompleteShowKey = "date_piggy_bank_show_level_complete";
    static constexpr const char* kPackageId = "id_piggy_bank_tier1";
    static constexpr const char* kPurchaseFragment = "piggy_bank";
    static constexpr const char* kUpdateButtonMessage = "UpdateZBLPiggyBankButton";

    // Gems put into the last purchase, for the popup's count-up.
    int CollectedGems = 0;
    // Told true after a completed bank purchase, false after a failed or refused one.
    engine::Event<bool> OnPurchaseAttemptResult;
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;
    engine::DateTime showTime{};
    engine::DateTime levleCompleteShowTime{};
    // Levels banked in this run; never saved, so the popup queue waits for one.
    int playedLevel = 0;

    bool IsUnlocked() const;
    bool IsBankFull() const;
    int GetBankedPercent() const;
    // Which of the three pig icons shows: filling, nearly full, full.
    int IconIndex() const;
    static int IconIndexFor(int percent);
    // The stored balance read capped at 720.
    int CurrentTotallyBanked() const;
    // Stores the balance without saving it.
    void SetCurrentTotallyBanked(int gems);
    void CollectGemsToBank();

    bool CanShowLevelComplete() const;
    void RecordLevelCompeletShow();
    bool CanAutoShow() const;
    void RecordAutoShow();
    void SetTrackerPurchasePoints(TrackerPurchasePoints point) { purchasePoint = point; }

    // The local price of the bank's package; empty where the catalogue lacks it.
    std::string PricePurchaseString() const;
    // Starts the purchase of the banked gems. A refused start, or no package,
    // tells the listeners false at once.
    void TryPurchase();

    std::string GetPiggyBankInfo() const;
    void HackMaxout();

    void OnPurchaseCompleted(const PurchaseModel& model);
    void OnPurchaseFailure(const PurchaseModel& model);

    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    static int StoredBalance();
    static void SaveBalance();
    static engine::DateTime Yesterday();
    static engine::DateTime LoadDate(const char* key);
    static void SaveDate(const char* key, engine::DateTime day);
    int UnlockLevel() const;
    int GemsPerLevel() const;

    OfferPurchaseListeners purchases_;
};
