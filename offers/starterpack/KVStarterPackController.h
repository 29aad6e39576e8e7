#pragma once
// The starter pack: a one-time coin offer for players who never bought
// anything. It unlocks at one level and runs on a countdown whose end instant
// E is stored once, the first time the player meets the offer at that level.
// Everything shown (popup, lobby button, store item) is derived from E, the
// player's purchases and the economy's knobs.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "framework/behaviour/SceneType.h"
#include "engine/object/Object.h"
#include "engine/text/Decimal.h"
#include "engine/text/DateTime.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "offers/common/OfferPurchaseListeners.h"

class PurchaseModel;
class KVStarterPackStoreItem;

class KVStarterPackController : public MonoSingleton<KVStarterPackController> {
public:
    static constexpr const char* kPromptedKey = "starterPackPrompted";
    static constexpr const char* kEndKey = "starterPackLastShownAt";
    static constexpr const char* kPackageId = "id_starter_pack";
    static constexpr const char* kIdFragment = "starter_pack";

    // Whether the offer may be offered now; the first failing test decides.
    static bool featureRelevant();
    // The catalogue lacks the starter package or the coin pack it names.
    static bool PackageMissing();

    // Derived from E and the game clock's UTC now.
    static bool starterPackTimerStarted();
    static engine::DateTime starterPackShownAt();
    static engine::TimeSpan timeRemaining();
    static bool HasSeenExpiredStarterPack();
    static engine::DateTime starterPackEndedAt();
    static bool StarterPackActive();
    static bool IsInStarterPackDelay();

    // Stores E = now + the offer's span, once.
    static void SetTimeShown();
    // The offer's model, built from the catalogue on every call; none when
    // the starter package is missing.
    static std::shared_ptr<PurchaseModel> GetStarterPack();
    std::shared_ptr<PurchaseModel> Store_DetermineStarterPack() const;

    // The purchase point of the next starter pack purchase.
    TrackerPurchasePoints ap = TrackerPurchasePoints::Unknown;
    // Told (success, coins) of a starter pack purchase; the popup installs it.
    std::function<void(bool, engine::Decimal)> purchaseResult;

    // Opens KVStarterPackPopup once, at the unlock level, while relevant.
    bool TryShowPopup();
    // Buys the offer through the purchase road while it is relevant; false
    // when nothing was started.
    bool TryMakePurchase();

    void OnPurchaseSuccess(const PurchaseModel& model);
    void OnPurchaseFail();
    void PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model);
    void PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model);

    // The store's hooks: place, refresh and remove the "COIN DEALS" item.
    void Store_OnCreatePackItems();
    void Store_OnRefreshDisplay();
    engine::Ref<KVStarterPackStoreItem> storeItemInstance;

    void InitMonoSingleton() override;
    void OnDestroy() override;

    static void ResetStatics() {}

private:
    void PlaceStoreItem();
    SceneType StartingScene() const;
    int createToken_ = 0;
    int refreshToken_ = 0;
    OfferPurchaseListeners purchases_;
    int processToken_ = 0;
};
