#include "engagement/KVMoreGamesManager.h"

#include "engine/json/Json.h"

void KVMoreGamesManager::DigestMoreGamesKnobs(std::shared_ptr<engine::Json> table) {
    lastKnobs = std::move(table);
    ++digestCount;
}
