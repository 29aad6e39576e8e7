#include "engagement/KVMoreGamesManager.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "services/InstalledAppsPlugin.h"

void KVMoreGamesManager::DigestMoreGamesKnobs(std::shared_ptr<engine::Json> table) {
    lastKnobs = std::move(table);
    ++digestCount;
}

bool KVMoreGamesManager::CanCollect() { return DateTimeCheat::UtcNow() >= nextCollectTime; }

bool KVMoreGamesManager::CanShowMoreGames() {
    ::Player* player = App::Player();
    if (!player || player->level() < unlockLevel) return false;
    // Asked only once answered: the package list would start the check.
    using harbrook::plugins::InstalledAppsPlugin;
    return InstalledAppsPlugin::Fetched() && !InstalledAppsPlugin::PackagesToCheck().empty();
}
