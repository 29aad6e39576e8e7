#pragma once
// The appreciation pack: a one-hour coin sale for lapsed purchasers who are low
// on coins. Its rules come from the "a_p" knob at every check; its timer lives
// in the plain preference store in the invariant date form, so a culture
// change between runs cannot move a sale.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "offers/common/OfferPurchaseListeners.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/TrackerPurchasePoints.h"

class KVAppreciationPackManager : public MonoSingleton<KVAppreciationPackManager> {
public:
    static constexpr const char* PACKAGE_SKU = "appreciation";
    static constexpr const char* kKnob = "a_p";
    static constexpr const char* kTemplatePath = "Managers/KVAppreciationPackManager";
    static constexpr const char* kPopupWindow = "KVAppreciationPackPopup";
    // Preference keys.
    static constexpr const char* kTimerStartKey = "ap_last_stt";
    static constexpr const char* kTimerExpireKey = "ap_last_exp";
    static constexpr const char* kExpiredPackKey = "ap_last_ex";
    static constexpr const char* kPurchasedPackKey = "ap_last_pur";
    static constexpr const char* kLevelShownKey = "ap_last_lvl";
    static constexpr const char* kHasPickedKey = "ap_has_picked";

    // ---- settings; the knob's values replace them at every check ----
    int minLevel = 105;
    int lapsedPurchaseDays = 10;
    engine::Decimal maxBalance = engine::Decimal(900);
    int coolDownDays = 7;
    int lastAPPurchasedCooldownDays = -1;
    int levelInterval = 2;
    int timerHours = 1;
    std::string purchaseSKU = "id_appreciation1";

    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Appreciation_Purchase_Pack;
    // The open popup's result handler.
    std::function<void(bool)> OnPurchaseAttemptResult;

    // True when a window was opened. From the store's close with `oocFlow`.
    bool CheckAndShowPopup(bool oocFlow);
    void ParseGameplayKnobs();

    // Built once from `purchaseSKU`; null while that package is missing.
    PurchaseModel* GetPurchaseModel();
    void SetPurchaseModel(const std::string& packageId);
    // Starts the purchase; false when the store refused to start it.
    bool TryPurchase();

    void OnPlayerSelectedReward();
    bool HasPickedRewardThisSale() const;
    int GetSecondsRemainingOnTimer() const;

    // ---- the timer preferences ----
    engine::DateTime lastTimerStart() const { return ReadDate(kTimerStartKey); }
    engine::DateTime lastTimerExpire() const { return ReadDate(kTimerExpireKey); }
    engine::DateTime lastExpiredPack() const { return ReadDate(kExpiredPackKey); }
    engine::DateTime lastPurchasedPack() const { return ReadDate(kPurchasedPackKey); }
    int lastLevelShown() const;
    bool SaleRunning() const;

    void PurchasesHandler_OnProcessPurchase(std::shared_ptr<PurchaseModel>& model);
    void PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model);
    void PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model);

    // ---- developer tools ----
    bool QAHACK_ForceSale() const { return QAHACK_saleForced; }
    void QAHACK_ForceSale(bool on) { QAHACK_saleForced = on; }
    // Each rule with its values and whether it passes, one a line.
    std::string QAHACK_CurrentShowLogic();

    void InitMonoSingleton() override;
    static void Register();

protected:
    void OnDestroy() override;

private:
    static engine::DateTime ReadDate(const char* key);
    static void WriteDate(const char* key, engine::DateTime value);
    bool OpenPopup(bool atHead);
    bool PackageAvailable();

    bool QAHACK_saleForced = false;
    std::unique_ptr<PurchaseModel> purchaseModel_;
    bool modelBuilt_ = false;
    OfferPurchaseListeners purchases_;
    int processToken_ = 0;
};
