#pragma once
// The new-user flash sale: one coins-and-gems pack offered at a deep discount
// to players who never bought, once they pass a level (and, when a knob says
// so, to purchasers from a second level). It opens itself at most once a run
// after a completed category quiz, opens from the event buttons, and reminds
// the player on the sale's last day. Bought once, it is over on this device.
#include <functional>
#include <memory>
#include <string>

#include "events/framework/KVEventHandler.h"
#include "store/purchases/TrackerPurchasePoints.h"

class NewUserFlashSaleEventHandler : public KVEventHandler {
public:
    static constexpr const char* kEventType = "FlashSale";
    static constexpr const char* kPackageId = "id_flash_sale";
    static constexpr const char* kPurchasedKey = "PurchasedFlashSale";
    static constexpr const char* kValueText = "$19.99";
    static constexpr const char* kDiscountText = "75";
    static constexpr const char* kReminderText = "The 75% off Gems and Coins sale ends today";
    static constexpr const char* kPopupWindow = "NewUserFlashSalePopup";

    // The running sale's handler, set by a successful Init; none otherwise.
    static NewUserFlashSaleEventHandler* Instance() { return instance; }
    static inline NewUserFlashSaleEventHandler* instance = nullptr;
    // Entry point recorded with the next purchase.
    static inline TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;
    static void ResetStatics();
    static void Register();

    ~NewUserFlashSaleEventHandler() override;

    // ---- overrides, in slot order ----
    bool IsEventValid() override { return !EventCompleted(); }
    bool IsEventHidden() override;
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override { return TryAutoShow(); }
    bool OnMenuLoaded() override { return TryAutoShow(); }
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override { return "LIMITED TIME SALE"; }
    void OnCategoryComplete() override { hasCompletedLevel = true; }
    bool EventCompleted() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    std::string GetHackPanelEventData() override;
    std::string EventContentItemButtonText() override;

    // ---- own operations ----
    // Eligible to open by itself now.
    bool EligibleToAutoShow();
    // Opens the sale window; no eligibility test.
    void TryShowPopup();
    void TryPurchase();
    void SetCurrentPurchaseModel();
    void UpdatePushNotification();
    // When the reminder goes off: 12:00 on the day before the end's day.
    engine::DateTime ReminderTime();

    bool displayedSaleThisSession() const { return displayedSaleThisSession_; }
    void setDisplayedSaleThisSession(bool shown) { displayedSaleThisSession_ = shown; }

    std::shared_ptr<PurchaseModel> currentModel;
    // Set by the window before a purchase; told the outcome.
    std::function<void(bool, const PurchaseModel*)> purchaseResult;
    bool hasCompletedLevel = false;

private:
    bool TryAutoShow();
    bool IsPurchaser() const;
    // True when this player's level passes the gate for their kind.
    bool LevelGateMet() const;
    void HandlePurchaseCompleted(const PurchaseModel& purchase);
    void HandlePurchaseFailure(const PurchaseModel& purchase);

    bool displayedSaleThisSession_ = false;
    bool missingPackageLogged_ = false;
    int completedToken_ = 0;
    int failedToken_ = 0;
    bool listening_ = false;
};
