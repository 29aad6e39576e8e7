#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"

#include "core/app/Localization.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreUI.h"
#include "ui/widgets/UGUINetworkedButton.h"

std::string HVSLimitedTimeBundlePackDisplay::ExpiresText(const std::string& expireTime) {
    return Localization::Localize("offer_ends_c", "Offer Expires:") + " " + expireTime;
}

void HVSLimitedTimeBundlePackDisplay::Setup(const PurchaseModel& purchase, const PurchaseModel* valueModel,
                                            const engine::Json& bundlePack, int timesPurchased, bool isHot,
                                            bool isBest, const std::string& expireTime) {
    if (networked_button_purchase) networked_button_purchase->SetInteractable(true);
    LimitedTimeBundlePackDisplay::Setup(purchase, valueModel, bundlePack, timesPurchased, isHot, isBest, std::string());
    if (expireDateTxt) expireDateTxt->SetText(ExpiresText(expireTime));
}

void HVSLimitedTimeBundlePackDisplay::HandleConnectionClick(bool connected) {
    GameStoreUI* store = GameStoreUI::Instance();
    if (!connected) {
        // The store says it over itself; over any other screen the item says it.
        if (store)
            store->ShowConnectionRequired();
        else
            ShowConnectionRequired();
        return;
    }
    // Off until the popup's next set-up: one purchase at a time.
    if (networked_button_purchase) networked_button_purchase->SetInteractable(false);
    if (store) {
        store->PurchaseItemModel(purchaseModel);
        return;
    }
    PurchaseModel model = purchaseModel;
    if (PurchaseProxy::Purchase(model)) return;
    // Nothing started: nothing will set the item up again, so the button comes back now.
    engine::Log::Warning("HVSLimitedTimeBundlePackDisplay: the store did not start " + model.InternalId());
    if (networked_button_purchase) networked_button_purchase->SetInteractable(true);
}
