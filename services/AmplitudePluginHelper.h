#pragma once
// The product-analytics tables: the player's user properties (regular and
// feature ones), the level and coins of every event, and what the title and
// the live events add. It changes nothing but the last feature access point,
// which the next event sent consumes.
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

class AmplitudePluginHelper {
public:
    // The entry buttons through which a player reached a feature; sent as the name.
    enum class FeatureAccessPoints {
        EMPTY = 0,
        lobby_gameplaypause_home_button = 1,
        lobby_dcpause_home_button = 2,
        lobby_scpause_home_button = 3,
        game_lobby_play_button = 4,
        dc_lobbymenu_morning_button = 5,
        dc_gameplaypause_morningdcready_banner = 6,
        dc_scpause_morningdcready_banner = 7,
        dc_lobbymenu_evening_button = 8,
        dc_gameplaypause_eveningdcready_banner = 9,
        dc_scpause_eveningdcready_banner = 10,
        dc_lobby_morning_button = 11,
        dc_lobby_evening_button = 12,
        leagues_lobby_theleague_button = 13,
        leagues_gameplay_leagues_button = 14,
        leagues_dc_league_button = 15,
        www_lobby_event_button = 16,
        www_gameplay_event_button = 17,
        www_dc_event_button = 18,
        pc_lobby_event_button = 19,
        pc_gameplay_event_button = 20,
        pc_dc_event_button = 21,
        ecr_lobby_event_button = 22,
        ecr_gameplay_event_button = 23,
        ecr_dc_event_button = 24,
        lc_lobby_event_button = 25,
        lc_gameplay_event_button = 26,
        lc_dc_event_button = 27,
        sc_lobby_start_button = 28,
        sc_gameplay_event_button = 29,
        sc_dc_event_button = 30,
        os_gameplay_free_button = 31,
        os_dc_free_button = 32,
        os_sc_free_button = 33,
        os_levelclear_free_button = 34,
        mg_lobby_mg_button = 35,
        goals_gameplay_goal_button = 36,
        goals_dc_goal_button = 37,
        goals_sc_goal_button = 38,
        clubclash_lobby_event_button = 39,
        clubclash_gameplay_event_button = 40,
        applepicking_lobby_event_button = 41,
        applepicking_gameplay_event_button = 42,
        lb_lobby_event_button = 43,
        lb_gameplay_event_button = 44,
        lightningwords_home_event_button = 45,
        lightningwords_gameplay_event_button = 46,
        lobby_event_button = 47,
        gameplay_event_button = 48,
        iq_lvlcomplete_iq_stat = 49,
        wh_lobby_event_button = 50,
        wh_gameplay_event_button = 51,
        library_lobby_library_button = 52,
        library_lobbymenu_library_button = 53,
        library_gameplaypause_library_button = 54,
        chapters_gameplaypause_chapters_button = 55,
        chapters_dcpause_chapters_button = 56,
        chapters_lobbymenu_chapters_button = 57,
        library_dcpause_library_button = 58,
        library_chaptersmenu_library_button = 59,
        game_chaptersmenu_play_button = 60,
        categories_lobby_categories_button = 61,
        categories_settings_categories_button = 62,
        categories_pause_categories_button = 63,
        superstreak_home_event_button = 64,
        superstreak_gameplay_event_button = 65,
        hotstreaks_lobby_event_button = 66,
        hotstreaks_gameplay_event_button = 67,
        gg_lobby_event_button = 68,
        gg_gameplay_event_button = 69,
        lobby_gameplay_home_button = 70,
        hintmania_lobby_event_button = 71,
        hintmania_gameplay_event_button = 72,
        lightninglevels_lobby_event_button = 73,
        lightninglevels_gameplay_event_button = 74,
        onthetrail_lobby_event_button = 75,
        onthetrail_gameplay_event_button = 76,
        onthetrail_dc_event_button = 77,
        www_featuremenu_event_button = 78,
        pc_featuremenu_event_button = 79,
        ecr_featuremenu_event_button = 80,
        lc_featuremenu_event_button = 81,
        lb_featuremenu_event_button = 82,
        wh_featuremenu_event_button = 83,
        lightningwords_featuremenu_event_button = 84,
        superstreak_featuremenu_event_button = 85,
        hotstreaks_featuremenu_event_button = 86,
        gg_featuremenu_event_button = 87,
        hintmania_featuremenu_event_button = 88,
        applepicking_featuremenu_event_button = 89,
        clubclash_featuremenu_event_button = 90,
        lightninglevels_featuremenu_event_button = 91,
        onthetrail_featuremenu_event_button = 92,
        leagues_featuremenu_leagues_button = 93,
        adscontrol_featuremenu_adscontrol_button = 94,
        pets_lobby_pets_button = 95,
        pets_featuremenu_pets_button = 96,
        wfo_level_clear_forest_button = 97,
        bav_lobby_event_button = 98,
        bav_gameplay_event_button = 99,
        wfo_forest_popup = 100,
        letter_bank_event_leagues_entry = 101,
        bal_lobby_event_button = 102,
        bal_gameplay_event_button = 103,
    };

    // The access point's name ("EMPTY" for none; "" for a value outside the list).
    static std::string_view AccessPointName(FeatureAccessPoints point);

    // Set by the buttons of many features; EMPTY at start.
    static FeatureAccessPoints lastFeatureAccessPoint;
    static FeatureAccessPoints LastFeatureAccessPoint() { return lastFeatureAccessPoint; }
    static void LastFeatureAccessPoint(FeatureAccessPoints point) { lastFeatureAccessPoint = point; }

    // Each adds to `globals` (a missing table, not an object, gets nothing and a
    // logged error). The regular, feature and meta-data operations catch any
    // failure, log it and keep what they had added.
    static void InjectRegularGlobals(const std::string& eventName, engine::Json* globals);
    // Also consumes the access point into "Access Point" when the table has none.
    static void InjectFeatureGlobals(const std::string& eventName, engine::Json* globals);
    // "level" and "coins" on the event's own properties, unless they are there.
    static void InjectMetaData(const std::string& eventName, engine::Json* data);
    // The title behaviour's and the live events' additions; failures reach the caller.
    static void InjectMetaBehaviorProperties(const std::string& eventName, engine::Json& globals, engine::Json& data);

    // Table forms of the above, for callers that own their table.
    static void InjectRegularGlobals(const std::string& eventName, engine::Json& globals) {
        InjectRegularGlobals(eventName, &globals);
    }
    static void InjectFeatureGlobals(const std::string& eventName, engine::Json& globals) {
        InjectFeatureGlobals(eventName, &globals);
    }
    static void InjectMetaData(const std::string& eventName, engine::Json& data) { InjectMetaData(eventName, &data); }

    static constexpr const char* kNullData = "Trying to inject tracking data on null data";
    static constexpr const char* kNoPlayer = "trying to get tracking data with no Player";

    static void ResetStatics() { lastFeatureAccessPoint = FeatureAccessPoints::EMPTY; }
};

