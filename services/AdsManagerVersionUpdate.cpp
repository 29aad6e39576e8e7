// The grants of the server's "client_upgrade" flag.
#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "services/AdsManager.h"

void AdsManager::AddAdsWatchedFromVersionUpdate() {
    AdsManager* ads = Instance();
    if (!ads) return;
    // Months go on top of a running period's end, so time already earned is kept.
    const engine::DateTime from = isInVideoCooldown() ? ads->AdsWatchedCooldownEnd() : ServerHandler::ServerTime();
    ads->SetAdsWatchedCooldownEnd(from.AddMonths(ads->cooldownMonths));
}

void AdsManager::AddPurchaseCooldownFromVersionUpdate() {
    ::Player* player = App::Player();
    AdsManager* ads = Instance();
    if (!player || !ads) return;
    // Counted from the last purchase: with one month, a purchase 10 days ago leaves about 20 days,
    // and one two months old grants nothing.
    const engine::DateTime end = player->last_purchase.AddMonths(ads->cooldownMonths);
    if (end > ServerHandler::ServerTime()) player->Properties().NoAdsEndTime = end;
}
