#pragma once
// The FOMO pack: a discounted pack of the title's FOMO currency offered for a
// short time to low-balance players who never bought anything. The client
// makes its event itself (FOMOPackEventFeature); the handler never shows a
// button or row, and opens the sale window on its triggers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "events/framework/KVEventHandler.h"
#include "offers/fomo/FOMOPackProgress.h"
#include "store/purchases/TrackerPurchasePoints.h"

class PurchaseModel;

class FOMOPackEventHandler : public KVEventHandler, public std::enable_shared_from_this<FOMOPackEventHandler> {
public:
    static constexpr const char* kEventType = "FOMO pack";
    static constexpr const char* kPackageId = "id_fomo_pack";
    static constexpr const char* kIdFragment = "fomo_pack";

    // The current handler; set by Init and kept after the controller drops it.
    static FOMOPackEventHandler* Instance() { return instance; }
    static inline FOMOPackEventHandler* instance = nullptr;

    FOMOPackProgress progressData;
    TrackerPurchasePoints AccessPoint = TrackerPurchasePoints::Unknown;
    // Told (success, amount) of a pack purchase; the window installs it.
    std::function<void(bool, engine::Decimal)> purchaseResult;
    // The pack, rebuilt before each showing; null until then or when the
    // catalogue lacks it.
    std::shared_ptr<PurchaseModel> purchaseModel;
    bool isEventInitialized = false;

    ~FOMOPackEventHandler() override;

    void Init(const Record& record) override;
    void OnDataUpdated(const Record& record) override;
    bool IsEventValid() override;
    bool EventCompleted() override;
    bool IsEventHidden() override { return true; }
    int UnlockLevel() override;
    std::string GetHackPanelEventData() override;

    bool AvailableShow();
    // The player gained at least the economy's level interval since ShowedLevel.
    bool CanLevelShow() const;
    int ShowedLevel() const { return progressData.ShowedLevel; }
    void SetShowedLevel();

    // `isOOC`: the window opens because the player ran out of currency; it is
    // handed on when the window reopens. True when the window opened.
    bool TryShowPopup(bool isOOC);
    // Every request, with its flag, answered or not.
    std::vector<bool> popupRequests;

    // The pack timer, on the game clock's UTC now.
    bool PackTimerStarted() const { return !progressData.LastShownAt.empty(); }
    void SetTimeShown();
    engine::DateTime PackShownAt() const;
    engine::DateTime PackEndedAt() const;
    engine::TimeSpan timeRemaining() const;

    // The catalogue lacks the pack or the package it takes its amount from.
    static bool PackageMissing();
    // Rebuilds purchaseModel from the catalogue; false when it cannot sell.
    bool GeneratePackages();
    std::string GetAmount();
    std::string GetPrice();
    void TryMakePurchase();

    void PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model);
    void PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model);

    static void ResetStatics();

private:
    void SetupEvent();
    void StopListening();

    // Keeps a controller-made handler alive once the controller drops it.
    static inline std::shared_ptr<FOMOPackEventHandler> held_;
    int processToken_ = 0;
    int completedToken_ = 0;
    int failedToken_ = 0;
    bool listening_ = false;
    bool missingLogged_ = false;
};
