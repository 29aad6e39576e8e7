#pragma once
// The bridge between the store's views and the purchase road: builds the
// store's package lists from the catalogue, starts store purchases and turns
// the handler's results of store purchases into the screen's success
// animation or a failure message.
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"

class PurchaseModel;

class KVStoreController : public MonoSingletonSelfGenerating<KVStoreController> {
public:
    static constexpr const char* kStartedMessage = "OnInAppPurchaseStarted";

    // While it holds a handler, store-purchase failures go to it instead of the screen.
    engine::Event<const std::string&, const std::string&> OnStorePurchaseFailed;

    // Each retrieval builds new models, in catalogue order.
    std::vector<PurchaseModel> RetrievePurchasePacks();
    std::vector<PurchaseModel> RetrieveGemPurchasePacks();
    std::vector<PurchaseModel> RetrieveSpecialPackages();
    std::vector<PurchaseModel> RetrievePetsFoodPurchasePacks();
    std::vector<PurchaseModel> RetrieveDiceRollsPurchasePacks();

    // Marks the model a store purchase and starts it.
    void Purchase(PurchaseModel model);
    void HandlePurchaseFailed(const std::string& title, const std::string& message);
    // Shows the store proxy window; does not call its Init.
    bool OpenStore(bool forceShowNext);

    // The texts of the failures.
    static std::string PurchaseFailedTitle();
    static std::string PurchaseFailedMessage();
    static std::string InternetRequiredTitle();
    static std::string InternetRequiredMessage();
    static std::string PurchasePendingTitle();
    static std::string PurchasePendingMessage();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<PurchaseModel> Retrieve(const std::string& listName);
    void OnCompleted(const PurchaseModel& model);
    void OnFailure(const PurchaseModel& model);
    void OnPending(const PurchaseModel& model);

    int completedToken_ = 0;
    int failureToken_ = 0;
    int pendingToken_ = 0;
};
