#include "ui/widgets/lobby/KVLobbyRightColUIController.h"

#include "engine/object/GameObject.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"

void KVLobbyRightColUIController::OnEnable() {
    if (isLevelComplete)
        if (AdsUIController* ads = AdsUIController::Instance()) ads->levelCompleteRightColUIController = this;
    if (!removeAdsButton) return;
    const bool showRemoveAds = AdsManager::Instance() && AdsManager::Instance()->ShowAdsControlButtons(false);
    removeAdsButton->SetActive(showRemoveAds);
    if (petsButton) petsButton->SetActive(!removeAdsButton->activeSelf());
}
