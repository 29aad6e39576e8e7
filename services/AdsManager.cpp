#include "services/AdsManager.h"

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"

void AdsManager::HandlePurchase() {
    ::Player* player = App::Player();
    AdsManager* ads = Instance();
    if (!player || !ads) return;
    engine::DateTime& end = player->Properties().NoAdsEndTime;
    const engine::DateTime now = ServerHandler::ServerTime();
    end = (end > now ? end : now).AddMonths(ads->cooldownMonths);
    // The rewarded-video cap that depends on this period comes with the ads subsystem.
}
