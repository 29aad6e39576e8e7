/*
 * Turns the running game's state into text for the debug window. The constructor builds its rows
 * from a table that pairs each row with a text builder, and pressing a row passes that builder to
 * the window. The player dump walks the lists of readable members and gathers them in a
 * DebugInfoDict, which fixes their order and merges equal keys. The other read-outs put their text
 * together directly.
 */
#include "devtools/pages/SROptions_UIs.h"

#include <functional>

#include "core/app/App.h"
#include "core/net/SettingsHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/ReadableMembers.h"
#include "core/util/LogStash.h"
#include "core/util/MXRDebug.h"
#include "core/util/PrettyPrint.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "engagement/KVMoreGamesManager.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "platform/debugconsole/DebugConsole.h"
#include "services/AmplitudePluginHelper.h"

namespace {

using platform::debugconsole::DebugService;
using platform::debugconsole::RowKind;

// The invariant culture keeps the result the same on every device; under Turkish rules, for
// example, "i" would not become a plain "I".
std::string UpperInvariant(const std::string& text) { return engine::Culture::Invariant().ToUpper(text); }

// One member's entries: tables under name + "\n", queues item by item (the
// last stays), other values under the name; empty values are skipped.
template <class T>
void AddMember(const ReadableMember<T>& member, const T& record, DebugInfoDict& dict) {
    switch (member.kind) {
        case ReadableKind::Dictionary:
        case ReadableKind::List:
            // The line break is part of the key, so the table's text starts below its name:
            // "name", then ": " and the table on the next line. It also keeps the entry apart from
            // a plain value of the same name. No test for empty text is made here.
            dict.Set(std::string(member.name) + "\n", member.text(record));
            break;
        case ReadableKind::TextQueue:
            // All items go under one key, so each replaces the one before: a queue of "a", "b" and
            // "" leaves "b".
            for (const std::string& item : member.items(record))
                if (!item.empty()) dict.Set(member.name, item);
            break;
        case ReadableKind::Value: {
            const std::string value = member.text(record);
            if (!value.empty()) dict.Set(member.name, value);
            break;
        }
        // A bag has no text of its own. PopulatePlayerAllInfoDict opens the player's bag before it
        // gets here, and a bag inside that one adds nothing.
        case ReadableKind::Bag:
            break;
    }
}

}  // namespace

// ---- the ordered dictionary ----

void DebugInfoDict::Set(const std::string& key, const std::string& value) {
    // A linear search keeps the insertion order without a second index. Setting a=1, b=2 and a=3
    // gives "a: 3" and then "b: 2".
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = value;
            return;
        }
    entries_.emplace_back(key, value);
}

std::string DebugInfoDict::Text() const {
    std::string text;
    for (const auto& [key, value] : entries_) text += key + ": " + value + "\n";
    return text;
}

// ---- the page ----

SROptions_UIs::SROptions_UIs() {
    AddBackRow("UIs", BackTarget::TitlePage);
    struct HudRow {
        const char* member;
        const char* caption;
        const char* category;
        int sort;
        const char* title;
        // A plain function pointer, so a lambda used here cannot capture anything, and each
        // builder has to find its data through globals or statics.
        std::string (*builder)();
        bool hidesPanel;
    };
    // Must stay static: the row actions below keep references into this table and use them long
    // after the constructor has returned.
    static const HudRow rows[] = {
        {"SettingsAndExperimentsHUD", "Settings and Experiments HUD", "Debug HUDs", 0, "Settings / Experiments HUD",
         [] {
             // The handler as it is: a read-out makes none.
             SettingsHandler* settings = SettingsHandler::_Instance.get();
             return settings ? settings->GetDebugInfo() : std::string();
         },
         true},
        {"PlayerAllDataHUD", "Player All Data HUD", "Debug HUDs", 11, "Player All Data HUD", &getPlayerAllInfoString,
         true},
        {"LeaguesTraceHUD", "Leagues Trace HUD", "Debug HUDs", 52, "Leagues Trace HUD",
         &DebugPanelInstantiator::getLeaguesTraceString, true},
        {"DebugStashedTrackingEvents", "Debug Stashed Tracking Events", "Debug HUDs", 53, "Debug Events",
         &getDataInDBEvents, true},
        {"DebugAmpFeatureGlobals", "Debug Amp Feature Globals", "Debug HUDs", 53, "Amp Feature Globals",
         &GetAmpFeatureGlobals, true},
        {"FeaturedOfferLogic", "Featured Offer Logic", "Debug HUDs", 53, "Featured Offer Logs",
         &DebugPanelInstantiator::GetFeaturedOfferLog, true},
        {"Miscellaneous", "Miscellaneous", "Debug HUDs", 54, "Miscellaneous Logs", [] { return MXRDebug::GetLogs(); },
         true},
        {"MoreGamesInfo", "More Games Info", "Debug HUDs", 55, "More Games Info", &KVMoreGamesManager::GetDebugData,
         true},
        {"QueuedWindowsHUD", "Queued Windows HUD", "UI", 100, "Queued Windows",
         &DebugPanelInstantiator::getQueuedWindowsString, true},
        {"KnobsInfoHUD", "Knobs Info HUD", "UI", 201, "Knobs Info HUD", &DebugPanelInstantiator::GetKnobsInfo, true},
        {"PlayerTrackingStatsHUD", "Player Tracking Stats HUD", "UI", 201, "Player Tracking Stats HUD",
         &GetTrackingInfo, true},
        {"PlayerAddedCoinsTrace", "Player Added Coins Trace", "UI", 202, "Player Coins Trace",
         &DebugPanelInstantiator::GetAddedCoinsTrace, true},
        // The tester watches the trace while awarding from the panel.
        {"PlayerNonCoinTrace", "Player Non Coin Trace", "UI", 203, "Player Non Coin Trace",
         &DebugPanelInstantiator::GetAddedNonCoinsTrace, false},
    };
    for (const HudRow& row : rows)
        AddAction(
            row.member, row.caption, row.category, row.sort,
            [&row] {
                // The panel is hidden before the window is set up. If the console service is
                // missing, the window is still opened.
                if (row.hidesPanel)
                    if (DebugService* service = DebugService::Instance()) service->HideDebugPanel();
                MXRHUDWindow::SetupHUD(row.title, row.builder);
            },
            RowKind::HUD);
}

// ---- read-outs ----

void SROptions_UIs::PopulatePlayerAllInfoDict(const Player& player, DebugInfoDict& dict) {
    // Both levels write into the same dictionary. A property in the bag with the same name and
    // form as an earlier player member therefore replaces that member's value and keeps its place.
    for (const ReadableMember<Player>& member : ReadableMembers<Player>()) {
        if (member.kind != ReadableKind::Bag) {
            AddMember(member, player, dict);
            continue;
        }
        // The bag's entries land at the point where the bag stands among the player's members, not
        // at the end.
        const PlayerProperties& bag = player.Properties();
        for (const ReadableMember<PlayerProperties>& inner : ReadableMembers<PlayerProperties>())
            AddMember(inner, bag, dict);
    }
}

// Without a player the text is empty; the same holds for GetTrackingInfo.
std::string SROptions_UIs::getPlayerAllInfoString() {
    Player* player = App::Player();
    if (!player) return {};
    DebugInfoDict dict;
    PopulatePlayerAllInfoDict(*player, dict);
    return dict.Text();
}

// A stash under "ads" prints " ADS: " and then one "--> " line per event, with blank lines
// between. A stash without events still prints its heading, and with no stashes only the title
// line remains.
std::string SROptions_UIs::getDataInDBEvents() {
    std::string text = "Tracked Events\n";
    for (const auto& [key, events] : LogStash::GetEverything()) {
        text += "\n " + UpperInvariant(key) + ": \n";
        for (const TrackedEvent& event : events) text += "\n--> " + event.ToString() + "\n";
    }
    return text;
}

std::string SROptions_UIs::GetAmpFeatureGlobals() {
    // Starts as an empty object instead of JSON null, so the result prints as an object even if
    // nothing is added.
    engine::Json globals = engine::Json::object();
    AmplitudePluginHelper::InjectFeatureGlobals(kFeatureGlobalsTag, globals);
    return PrettyPrint::printJSON(globals);
}

// The figures come from two places: ad clicks and purchases from the player record, videos and
// hints from its property bag. The lines are joined in a fixed order, and a zero is printed like
// any other number.
std::string SROptions_UIs::GetTrackingInfo() {
    Player* player = App::Player();
    if (!player) return {};
    const PlayerProperties& bag = player->Properties();
    const engine::Culture& invariant = engine::Culture::Invariant();
    return engine::Format(invariant, "Player Ads Clicked : {0}\n", player->num_ad_clicks) +
           engine::Format(invariant, "Player Videos Watched : {0}\n", bag.incentivisedVideosWatched) +
           engine::Format(invariant, "Lifetime Hints Used : {0}\n", bag.LifetimeHints) +
           engine::Format(invariant, "Lifetime Free Hints Used : {0}\n", bag.LifetimeFreeHints) +
           engine::Format(invariant, "Lifetime Purchases : {0}\n", player->total_purchased) +
           engine::Format(invariant, "Num Purchases : {0}\n", player->num_purchase);
}
