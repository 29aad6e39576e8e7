/*
 * Gives the column's top slot to one of two buttons, choosing again each time the component is
 * enabled or its toggle is called.
 */
#include "ui/widgets/lobby/KVLobbyRightColUIController.h"

#include "engine/object/GameObject.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"

void KVLobbyRightColUIController::OnEnable() {
    if (isLevelComplete)
        if (AdsUIController* ads = AdsUIController::Instance()) ads->levelCompleteRightColUIController = this;
    ToggleTopSlotButtons();
}

void KVLobbyRightColUIController::ToggleTopSlotButtons() {
    if (removeAdsButton) removeAdsButton->SetActive(AdsManager::ShowAdsControlButtons(false));
    // Reads the state just set above, so the order matters. Without a remove-ads button the pets
    // button is shown.
    if (petsButton) petsButton->SetActive(!removeAdsButton || !removeAdsButton->activeSelf());
}
