#pragma once
// The double extra-lives offer: keeps the purchase model of its tier's package
// current (rebuilt at every server sync) and reports the offer's purchase
// results to one listener.
#include <functional>
#include <optional>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "offers/common/OfferPurchaseListeners.h"
#include "store/purchases/PurchaseModel.h"

class Notification;

class ZBL2xExtraLivesOfferController : public MonoSingleton<ZBL2xExtraLivesOfferController> {
public:
    static constexpr const char* PACKAGE_ID = "2x_lives_package_";
    static constexpr const char* kSyncMessage = "OnServerSync";
    static constexpr const char* kTemplatePath = "Managers/ZBL2xExtraLivesOfferController";

    int offerTier = 0;
    // Above 0 for a timed sale.
    int saleDuration = 0;
    engine::DateTime startDate{};
    int unlockLevel = 0;
    std::optional<PurchaseModel> currentModel;
    // Told (true, the model) after a completed purchase, (false, none) after a failed one.
    std::function<void(bool, const PurchaseModel*)> purchaseResult;
    std::function<void(bool)> OnPurchaseAttemptResult;

    bool isTimedSale() const { return saleDuration > 0; }
    // The model, built first when missing; none while the tier has no package.
    const PurchaseModel* getPurchaseModel();
    // Rebuilds the model from the tier's package; a missing package keeps the old one.
    void SetCurrentPurchaseModel();
    // Buys the model at the purchase point already set; false when there is none to buy.
    bool TryPurchase();

    void OnPurchaseSuccess(const PurchaseModel& model);
    void OnPurchaseFail();
    void PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model);
    void PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model);
    void OnServerSync(const Notification& notification);

    void InitMonoSingleton() override;
    void OnDestroy() override;

    static void Register();

private:
    static bool IsOffers(const PurchaseModel& model);
    OfferPurchaseListeners purchases_;
};
