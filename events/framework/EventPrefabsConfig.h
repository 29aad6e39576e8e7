#pragma once
// The live events' shared templates, held by the event controller (the
// template "Events" of the title's "Events" folder): one button template and
// one progress template per event type that shows on the event panels.
#include <string>

#include "engine/object/Component.h"

class EventPrefabsConfig : public engine::Behaviour {
public:
    // Template paths; empty means none.
    std::string evtBtnWildWordWeekend, evtProgressWildWordWeekend;
    std::string evtBtnPiggyBank, evtProgressPiggyBank;
    std::string evtBtnPiggyBankV2, evtProgressPiggyBankV2;
    std::string evtBtnLeaderboard, evtProgressLeaderboard;
    std::string evtBtnProgressiveIAP, evtProgressProgressiveIAP;

    // Logs "EVENT ID: <id>" first. The template asset, or null for another type.
    const engine::GameObject* GetEventButtonPrefab(const std::string& eventId) const;
    const engine::GameObject* GetEventProgressPrefab(const std::string& eventId) const;

    // The field names of the lookups, for a type: null for a type it does not know.
    const std::string* ButtonPath(const std::string& eventId) const;
    const std::string* ProgressPath(const std::string& eventId) const;

};
