/*
 * Maps an event type to its button or progress template in two steps: a path lookup by exact type
 * name, then a load that gives null when there is nothing to load.
 */
#include "events/framework/EventPrefabsConfig.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace {

const engine::GameObject* Asset(const std::string* path) {
    // Existence is checked before loading, so an unknown type, an empty path and a path without a
    // template all end as null, which the event panel takes as no button.
    if (!path || path->empty() || !engine::Templates::Exists(*path)) return nullptr;
    return engine::Resources::LoadTemplate(*path);
}

}  // namespace

// Returns the address of the field, so it is valid only while this component lives. A new event
// type needs a branch here and in ProgressPath.
const std::string* EventPrefabsConfig::ButtonPath(const std::string& eventId) const {
    if (eventId == "WildWordWeekend") return &evtBtnWildWordWeekend;
    if (eventId == "PiggyBank") return &evtBtnPiggyBank;
    if (eventId == "PiggyBankV2") return &evtBtnPiggyBankV2;
    if (eventId == "Leaderboard") return &evtBtnLeaderboard;
    if (eventId == "ProgressiveIapSale") return &evtBtnProgressiveIAP;
    return nullptr;
}

const std::string* EventPrefabsConfig::ProgressPath(const std::string& eventId) const {
    if (eventId == "WildWordWeekend") return &evtProgressWildWordWeekend;
    if (eventId == "PiggyBank") return &evtProgressPiggyBank;
    if (eventId == "PiggyBankV2") return &evtProgressPiggyBankV2;
    if (eventId == "Leaderboard") return &evtProgressLeaderboard;
    if (eventId == "ProgressiveIapSale") return &evtProgressProgressiveIAP;
    return nullptr;
}

const engine::GameObject* EventPrefabsConfig::GetEventButtonPrefab(const std::string& eventId) const {
    engine::Log::Warning("EVENT ID: " + eventId);
    return Asset(ButtonPath(eventId));
}

const engine::GameObject* EventPrefabsConfig::GetEventProgressPrefab(const std::string& eventId) const {
    return Asset(ProgressPath(eventId));
}
