/*
 * Adds a banner blocker on enable, removes it on disable, and has the banner re-evaluated after
 * each change.
 */
#include "services/AdsUIController_HideBannerComponent.h"

#include "services/AdsUIController.h"

void AdsUIController_HideBannerComponent::OnEnable() {
    if (!version2) return;
    AdsUIController* ads = AdsUIController::Instance();
    if (!ads) return;
    ads->BannerAdsUnblocked(false);
    counted_ = true;
    ads->ShowOrHideBanner();
}

void AdsUIController_HideBannerComponent::OnDisable() {
    // A screen enabled without a controller added no blocker, so it must remove none.
    if (!version2 || !counted_) return;
    counted_ = false;
    AdsUIController* ads = AdsUIController::Instance();
    if (!ads) return;
    ads->BannerAdsUnblocked(true);
    ads->ShowOrHideBanner();
}
