#include "services/AdsUIController.h"

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"

bool AdsUIController::AdsAllowedForPlayer() {
    ::Player* player = App::Player();
    if (!player) return true;
    return !player->RemovedAds() && player->Properties().NoAdsEndTime <= ServerHandler::ServerTime();
}

void AdsUIController::HandlePurchase() {
    if (!AdsAllowedForPlayer()) bannerShown = false;
    RefreshRewardedVideoButton();
}
