#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"

#include "core/app/Localization.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UGUINetworkedButton.h"

std::string HVSLimitedTimeBundlePackDisplay::ExpiresText(const std::string& expireTime) {
    return Localization::Localize("offer_ends_c", "Offer Expires:") + " " + expireTime;
}

void HVSLimitedTimeBundlePackDisplay::Setup(const PurchaseModel& purchase, const PurchaseModel* valueModel,
                                            const engine::Json& bundlePack, int timesPurchased, bool isHot,
                                            bool isBest, const std::string& expireTime) {
    LimitedTimeBundlePackDisplay::Setup(purchase, valueModel, bundlePack, timesPurchased, isHot, isBest, expireTime);
    if (networked_button_purchase) networked_button_purchase->SetInteractable(true);
    if (text_offer_expires) text_offer_expires->SetText(ExpiresText(expireTime));
}

void HVSLimitedTimeBundlePackDisplay::HandleConnectionClick(bool connected) {
    // Off until the popup's next set-up: one purchase at a time.
    if (connected && networked_button_purchase) networked_button_purchase->SetInteractable(false);
    LimitedTimeBundlePackDisplay::HandleConnectionClick(connected);
}
