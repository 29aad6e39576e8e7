#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "services/AdsManager.h"

void AdsManager::AddNoAdsCooldown(double seconds) {
    ::Player* player = App::Player();
    if (!player || !(seconds > 0)) return;
    engine::DateTime& end = player->Properties().NoAdsEndTime;
    const engine::DateTime now = ServerHandler::ServerTime();
    end = (end > now ? end : now).AddSeconds(seconds);
    // The rewarded-video cap that depends on this period comes with the ads subsystem.
}
