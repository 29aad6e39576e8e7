#pragma once
// The religious edition's bundle item: it shows when the offer expires and
// keeps its buy button off while a purchase is under way.
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"

class HVSLimitedTimeBundlePackDisplay : public LimitedTimeBundlePackDisplay {
public:
    engine::Ref<engine::Text> expireDateTxt;

    // Connected: the button goes off, then the pack is bought through the
    // store screen when it is open, else through the purchase proxy.
    void HandleConnectionClick(bool connected) override;
    // The button comes back on with every set-up.
    void Setup(const PurchaseModel& purchase, const PurchaseModel* valueModel, const engine::Json& bundlePack,
               int timesPurchased, bool isHot, bool isBest, const std::string& expireTime) override;

    // "Offer Expires:", a blank and the expiry text.
    static std::string ExpiresText(const std::string& expireTime);
};
