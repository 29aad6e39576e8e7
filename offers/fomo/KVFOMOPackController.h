#pragma once
// A scene manager that can offer the FOMO pack with timer keys of its own.
// Nothing in the game opens it; its window reads its state from the FOMO
// pack event's handler, which must exist when it is shown.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "store/purchases/TrackerPurchasePoints.h"

class PurchaseModel;

class KVFOMOPackController : public MonoSingleton<KVFOMOPackController> {
public:
    // The end of the manager's window (first start plus the span); present
    // once its timer started.
    static constexpr const char* kEndKey = "FOMOPackLastShownAt";
    static constexpr const char* kShowedLevelKey = "FOMO_ShowedLevel";

    TrackerPurchasePoints _ap = TrackerPurchasePoints::Unknown;
    void setAccessPoint(TrackerPurchasePoints point) { _ap = point; }
    TrackerPurchasePoints getAccessPoint() const { return _ap; }
    std::function<void(bool, engine::Decimal)> purchaseResult;
    std::shared_ptr<PurchaseModel> purchaseModel;
    std::shared_ptr<PurchaseModel> valueModel;

    // The first failing test decides; test devices log why.
    static bool featureRelavent();
    static bool TimerStarted();
    // Stores now + the span once.
    static void SetTimeShown();
    // The stored end minus now; the whole span before the timer starts.
    static engine::TimeSpan timeRemaining();
    // Expired once the stored end is before now.
    static bool Expired();
    static int ShowedLevel();

    bool TryShowPopup();
    // False when the catalogue lacks the pack or its referenced package.
    bool GeneratePackages();
    std::string GetPrice() const;
    std::string GetValue() const;
    std::string GetCoins() const;
    void TryMakePurchase();
};
