/*
 * Gathers what the analytics send about the player and the running game into JSON objects owned by
 * the caller. InjectRegularGlobals and InjectFeatureGlobals fill the user properties,
 * InjectMetaData completes the event's own properties, and InjectMetaBehaviorProperties lets the
 * title and the live events add to both. The first three log a standard exception and keep the
 * keys written before it; the last passes it on. The shared state changed here is
 * `lastFeatureAccessPoint`, which is written out once and then reset.
 */
#include "services/AmplitudePluginHelper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/persistence/Player.h"
#include "engagement/KVInviteManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdSegmentation.h"
#include "services/AdjustPlugin.h"
#include "services/AdsManager.h"
#include "services/DeeplinkPlugin.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/leagues/LeaguesTracker.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/audio/KVAudioController.h"

using engine::Json;
using Access = AmplitudePluginHelper::FeatureAccessPoints;

// Waits here until InjectFeatureGlobals writes its name into a set of globals and puts EMPTY back.
AmplitudePluginHelper::FeatureAccessPoints AmplitudePluginHelper::lastFeatureAccessPoint = Access::EMPTY;

namespace {

// Indexed by the enum's numeric value, so the order must match FeatureAccessPoints exactly: value
// 4 reads "game_lobby_play_button". An entry inserted in the middle of one list alone shifts the
// names after it. An entry beyond 104 fails to compile, while a missing one leaves an empty name
// at the end.
constexpr std::array<std::string_view, 104> kAccessPointNames{
    "EMPTY",
    "lobby_gameplaypause_home_button",
    "lobby_dcpause_home_button",
    "lobby_scpause_home_button",
    "game_lobby_play_button",
    "dc_lobbymenu_morning_button",
    "dc_gameplaypause_morningdcready_banner",
    "dc_scpause_morningdcready_banner",
    "dc_lobbymenu_evening_button",
    "dc_gameplaypause_eveningdcready_banner",
    "dc_scpause_eveningdcready_banner",
    "dc_lobby_morning_button",
    "dc_lobby_evening_button",
    "leagues_lobby_theleague_button",
    "leagues_gameplay_leagues_button",
    "leagues_dc_league_button",
    "www_lobby_event_button",
    "www_gameplay_event_button",
    "www_dc_event_button",
    "pc_lobby_event_button",
    "pc_gameplay_event_button",
    "pc_dc_event_button",
    "ecr_lobby_event_button",
    "ecr_gameplay_event_button",
    "ecr_dc_event_button",
    "lc_lobby_event_button",
    "lc_gameplay_event_button",
    "lc_dc_event_button",
    "sc_lobby_start_button",
    "sc_gameplay_event_button",
    "sc_dc_event_button",
    "os_gameplay_free_button",
    "os_dc_free_button",
    "os_sc_free_button",
    "os_levelclear_free_button",
    "mg_lobby_mg_button",
    "goals_gameplay_goal_button",
    "goals_dc_goal_button",
    "goals_sc_goal_button",
    "clubclash_lobby_event_button",
    "clubclash_gameplay_event_button",
    "applepicking_lobby_event_button",
    "applepicking_gameplay_event_button",
    "lb_lobby_event_button",
    "lb_gameplay_event_button",
    "lightningwords_home_event_button",
    "lightningwords_gameplay_event_button",
    "lobby_event_button",
    "gameplay_event_button",
    "iq_lvlcomplete_iq_stat",
    "wh_lobby_event_button",
    "wh_gameplay_event_button",
    "library_lobby_library_button",
    "library_lobbymenu_library_button",
    "library_gameplaypause_library_button",
    "chapters_gameplaypause_chapters_button",
    "chapters_dcpause_chapters_button",
    "chapters_lobbymenu_chapters_button",
    "library_dcpause_library_button",
    "library_chaptersmenu_library_button",
    "game_chaptersmenu_play_button",
    "categories_lobby_categories_button",
    "categories_settings_categories_button",
    "categories_pause_categories_button",
    "superstreak_home_event_button",
    "superstreak_gameplay_event_button",
    "hotstreaks_lobby_event_button",
    "hotstreaks_gameplay_event_button",
    "gg_lobby_event_button",
    "gg_gameplay_event_button",
    "lobby_gameplay_home_button",
    "hintmania_lobby_event_button",
    "hintmania_gameplay_event_button",
    "lightninglevels_lobby_event_button",
    "lightninglevels_gameplay_event_button",
    "onthetrail_lobby_event_button",
    "onthetrail_gameplay_event_button",
    "onthetrail_dc_event_button",
    "www_featuremenu_event_button",
    "pc_featuremenu_event_button",
    "ecr_featuremenu_event_button",
    "lc_featuremenu_event_button",
    "lb_featuremenu_event_button",
    "wh_featuremenu_event_button",
    "lightningwords_featuremenu_event_button",
    "superstreak_featuremenu_event_button",
    "hotstreaks_featuremenu_event_button",
    "gg_featuremenu_event_button",
    "hintmania_featuremenu_event_button",
    "applepicking_featuremenu_event_button",
    "clubclash_featuremenu_event_button",
    "lightninglevels_featuremenu_event_button",
    "onthetrail_featuremenu_event_button",
    "leagues_featuremenu_leagues_button",
    "adscontrol_featuremenu_adscontrol_button",
    "pets_lobby_pets_button",
    "pets_featuremenu_pets_button",
    "wfo_level_clear_forest_button",
    "bav_lobby_event_button",
    "bav_gameplay_event_button",
    "wfo_forest_popup",
    "letter_bank_event_leagues_entry",
    "bal_lobby_event_button",
    "bal_gameplay_event_button",
};

// What the analytics read of the player; a missing player fails the step that needs it.
::Player& RequirePlayer() {
    ::Player* player = App::Player();
    // Ends the calling method's try block, so the keys that would follow are left out.
    if (!player) throw std::runtime_error(AmplitudePluginHelper::kNoPlayer);
    return *player;
}

// Borrowed from the current behaviour, which keeps ownership. Null without a behaviour or without
// its gameplay part, so callers test it before asking what is supported.
const GameplayBehavior* Gameplay() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->gameplayBehavior.get() : nullptr;
}

// A float as the short decimal it reads as (4.99f gives 4.99, not 4.989999...).
double FloatValue(float value) {
    // to_chars writes the shortest text that reads back as the same float, and parsing that text
    // as a double drops the widening noise. The size passed is one short because to_chars adds no
    // terminator and strtod needs one.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Text and not a JSON boolean. "purchaser" is sent this way while "repeat_purchaser" is a real
// boolean, so changing either changes the type the analytics receive.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A whole number of days or a day count kept as a float, as plain decimal text.
std::string CountText(float value) {
    // For example 3.0f gives "3" and 2.5f gives "2.5". The string is built from the range, so no
    // terminator is needed here.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(static_cast<long long>(value));
}

std::string PrefOr(const char* key, const char* fallback) {
    // The fallback stands for a missing key only; the key check keeps a stored value, even an
    // empty one, apart from one that was not set.
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key, fallback) : std::string(fallback);
}

// May give null, which is a normal case: PaidActive then answers false and the trial keys are left
// out.
SubscriptionHandler* ExistingSubscriptions() {
    if (SubscriptionHandler* held = SubscriptionHandler::_Instance.get()) return held;
    return engine::Object::FindObjectOfType<SubscriptionHandler>();
}

// Instance() is called only once InstanceExists() has confirmed one; otherwise the scene is
// searched. On null the caller leaves out "Ad Cap Reached".
AdsManager* ExistingAdsManager() {
    if (AdsManager::InstanceExists()) return AdsManager::Instance();
    return engine::Object::FindObjectOfType<AdsManager>();
}

// Active and not a trial.
bool PaidActive(SubscriptionHandler* subs, SubscriptionHandler::SubScriptionType type) {
    if (!subs || !subs->IsActive(type)) return false;
    // An active subscription without a model counts as paid; only a model marked as a trial turns
    // the answer to false.
    const SubscriptionModel* model = subs->getCurrentModel(type);
    return !(model && model->trial);
}

// The count decides first: 0 gives "Pending" even while a subscription is active. With a count of
// 1, an active trial model gives "Active"; the same subscription without the trial mark, or no
// longer active, gives "Completed".
std::string TrialState(SubscriptionHandler& subs, SubscriptionHandler::SubScriptionType type, int trialsStarted) {
    if (trialsStarted == 0) return "Pending";
    const SubscriptionModel* model = subs.getCurrentModel(type);
    if (subs.IsActive(type) && model && model->trial) return "Active";
    return "Completed";
}

}  // namespace

std::string_view AmplitudePluginHelper::AccessPointName(FeatureAccessPoints point) {
    // A value outside the table, such as -1 or 104, gives an empty view. EMPTY itself is inside it
    // and gives the text "EMPTY". The views point at string literals, so they stay valid for the
    // whole run.
    const int index = static_cast<int>(point);
    if (index < 0 || index >= static_cast<int>(kAccessPointNames.size())) return {};
    return kAccessPointNames[size_t(index)];
}

void AmplitudePluginHelper::InjectRegularGlobals(const std::string& eventName, Json* globalsIn) {
    (void)eventName;
    if (!globalsIn) {
        engine::Log::Error(kNullData);
        return;
    }
    Json& globals = *globalsIn;
    // Replaces any other JSON value, such as null or an array, because the keyed writes below need
    // an object.
    if (!globals.is_object()) globals = Json::object();
    // One try covers all the keys, so their order matters: a throw leaves out everything after it.
    // The keys from "google_ad_id" to "Current Language" come before the player is needed and are
    // therefore sent even without one.
    try {
        MetaGameBehavior& meta = MetaGameBehavior::Current();
        globals["google_ad_id"] = DeviceIdPlugin::GetGoogleAdId();
        globals["fbauid"] = engine::PlayerPrefs::GetString("facebook_app_user_id", "");
        globals["alt_payer"] = engine::PlayerPrefs::GetInt("altPayer", 0) == 1;
        globals["zarvo_crashed"] = engine::PlayerPrefs::GetInt("zarvo_crashed", 0) == 1;
        globals["recommender"] = KVInviteManager::InviteSent();
        globals["Current Language"] = meta.GetCurrentLanguage();
        ::Player& player = RequirePlayer();
        const PlayerProperties& bag = player.Properties();
        globals["imported_user"] = static_cast<int>(bag.imported);
        globals["imported_old_support_id"] = bag.oldSupportId;
        const std::string segment = AdSegmentation::Segment();
        // Left out when empty, unlike the attribution keys below, which are written as "unset"
        // when nothing is stored.
        if (!segment.empty()) globals["Adjust Segment"] = segment;
        for (const char* key : {AdjustPlugin::AdAttr_NetworkK, AdjustPlugin::AdAttr_AdGroupK, AdjustPlugin::AdAttr_CampaignK,
                                AdjustPlugin::AdAttr_TrackerNameK, AdjustPlugin::AdAttr_TrackerTokenK})
            globals[key] = PrefOr(key, "unset");
        // The names are crossed on purpose: analytics has always read them this way round.
        if (KVAudioController* audio = KVAudioController::Instance()) {
            globals["Music On"] = audio->IsSoundEnabled();
            globals["Sound On"] = audio->IsMusicEnabled();
        }
        globals["Notifications On"] = LocalNotificationsPlugin::AllOn();
        if (!player.email.empty()) globals["user_email"] = player.email;
        // The cast cuts off the fraction: an account 2 days and 23 hours old has age 2.
        globals["User Age"] =
            static_cast<long long>(engine::DateTime::UtcNow().Subtract(player.created_at).TotalDays());
        // The days in a row win over the earlier count. With 3 and 5 the type is "C3", with 0 and
        // 2 it is "L2", and with neither above 0 the key is left out.
        if (player._continue_played_days > 0)
            globals["User Type"] = "C" + CountText(player._continue_played_days);
        else if (player._before_yesterday_played_days > 0)
            globals["User Type"] = "L" + CountText(player._before_yesterday_played_days);
        globals["ads_clicked"] = player.num_ad_clicks;
        globals["purchaser"] = TrueFalse(player.total_purchased > 0);
        globals["Network Purchaser"] = TrueFalse(player.NetworkPurchaser());
        globals["repeat_purchaser"] = player.num_purchase > 1;
        // The limits here are exclusive: a total of exactly 250 is not yet a "super_whale", and
        // "ad_whale" turns "True" at 30 clicks, not at 29.
        globals["super_whale"] = player.total_purchased > 250;
        globals["ad_whale"] = TrueFalse(player.num_ad_clicks > 29);
        globals["is_emulator"] = DeviceIdPlugin::IsEmulator();
        // A missing key means that the game doesn't support the connection; false means that it
        // does but no id is stored.
        if (meta.supportsFBConnect()) globals["connected_to_fb"] = !bag.offline_fb_id.empty();
        globals["Level"] = player.level();
        // Sent as text, in the same form InjectMetaData uses for "coins", so the two can be
        // compared.
        globals["coin_balance"] = player.credits.ToInvariantString();
        globals["Last Seen"] = bag.LastSeenDateString;
        globals["Hacker"] = player.isHacker;
        globals["Hacker Type"] = player.hackerType;
        globals["Hacker Local Purchases"] = bag.PurchaseHackUser();
        globals["Hacker Local Time"] = DeviceProperties::timeTraveler();
        globals["low_end_device"] = CompanyDevices::isLowEndDevice();
        globals["Lapsing Purchaser"] = player.IsLapsingPurchaser;
        globals["Lapsing Non-purchaser"] = player.IsLapsingNonPurchaser;
        globals["total_transactions"] = player.num_purchase;
        // Goes through FloatValue so that a total of 4.99f is not sent as 4.98999977.
        globals["total_purchase"] = FloatValue(player.total_purchased);
        // Sums six counters: with 5 original, 2 challenge, 1 picker, 0 mega, 0 check and 3 from
        // `MGHintsCount` it is 11. Free and struggle hints are reported below on their own and are
        // not added here. A new kind of hint has to be added to this sum by hand.
        globals["Lifetime Hint Usage"] = bag.LifetimeHints + bag.LifetimeDCHints + bag.LifetimeHintPickers +
                                         bag.LifetimeMegaHints + bag.LifetimeCheckHints + bag.MGHintsCount;
        globals["Lifetime Original Hints"] = bag.LifetimeHints;
        globals["Lifetime Free Hints"] = bag.LifetimeFreeHints;
        globals["Lifetime Struggle Hints"] = bag.LifetimeStruggleHints;
        // Only the separate keys depend on what the gameplay supports; the sum above counts these
        // hints in any case.
        if (const GameplayBehavior* gameplay = Gameplay()) {
            if (gameplay->SupportsPickerHint()) globals["Lifetime Picker Hints"] = bag.LifetimeHintPickers;
            if (gameplay->SupportsMegaHint()) globals["Lifetime Mega Hints"] = bag.LifetimeMegaHints;
            if (gameplay->SupportsCheckHint()) globals["Lifetime Checks Used"] = bag.LifetimeCheckHints;
        }
        globals["Gems"] = player.gems;
        globals["Lifetime Prize Balloon Tapped"] = bag.prizeBalloonTapped;
        globals["Lifetime Prize Balloon Appearance"] = bag.prizeBalloonAppeared;
        globals["Lifetime Remove Xs Usage"] = bag.LifetimeRemoveXsUsage;
        globals["Lifetime End Round Used"] = bag.LifetimeEndRound;
        globals["Experiment Name"] = player.experiment_name;
        const std::string referral = DeeplinkPlugin::GetMoreGamesReferal();
        if (!referral.empty()) globals["Install Params"] = referral;
        globals["banner_ad_revenue"] = player.lft_banner_rev;
        globals["video_ad_revenue"] = player.lft_rv_rev;
        globals["interstitial_ad_revenue"] = player.lft_int_rev;
        globals["total_purchase_sub"] = player.total_revenue_sub;
    } catch (const std::exception& e) {
        // Ends here, so the caller goes on with the keys written so far.
        engine::Log::Exception(std::string("InjectRegularGlobals: ") + e.what());
    }
}

void AmplitudePluginHelper::InjectFeatureGlobals(const std::string& eventName, Json* globalsIn) {
    if (!globalsIn) {
        engine::Log::Error(kNullData);
        return;
    }
    Json& globals = *globalsIn;
    if (!globals.is_object()) globals = Json::object();
    try {
        // The player is fetched before any key is written, so without one this method adds nothing
        // and a pending access point stays for a later event.
        MetaGameBehavior& meta = MetaGameBehavior::Current();
        const GameplayBehavior* gameplay = Gameplay();
        ::Player& player = RequirePlayer();
        const PlayerProperties& bag = player.Properties();

        if (meta.DailyChallengeSupported()) {
            globals["Lifetime DC Stars"] = player.dcStars;
            globals["Lifetime Challenge Hints"] = bag.LifetimeDCHints;
            globals["Daily Challenge Tutorial Status"] = bag.DailyChallengeTutorialStatus;
        }
        // Without a gameplay behaviour the key is left out, just as when the feature is not
        // supported.
        if (gameplay && gameplay->SupportSkipTutorial()) globals["Skip Tutorial"] = bag.SkippedTutorial;
        if (gameplay && gameplay->SupportAdvancedPlayerPopup()) globals["Skip Advanced Used"] = bag.AdvancedSkipLevel;
        // Writes straight into the same object. If it throws, all the keys further down are
        // missing from this event, the access point included.
        if (meta.supportsEvents()) KavelinEventsController::InjectEventsTrackingData(globals, false);
        MXR::Social::Leagues::LeaguesTracker::InjectLeaguesPlayerGlobals(globals);

        globals["Number Friends Invited"] = KVInviteManager::invitesSend();
        globals["Was Invited"] = KVInviteManager::isInvited();
        globals["Lifetime Total Number of Valid Invites"] = KVInviteManager::TotalValidInvites();
        globals["Friend Code Redeemed Manually"] = KVInviteManager::CodeManuallyEntered();

        globals["Lifetime Definitions Viewed"] = bag.LifetimeDefinitionsViewed;
        globals["Goal Extra Words"] = bag.GoalExtraWords;
        globals["Goal Use Hints"] = bag.GoalUseHints;
        globals["Goal Golden Currency"] = bag.GoalGoldenCurrency;
        globals["Goal Daily Challenge"] = bag.GoalDailyChallenge;
        globals["Goal Twitter Post"] = bag.GoalTwitterPosts;
        globals["Goal Friend Inviter"] = bag.GoalFriendInvites;
        globals["Story Mode Vote"] = bag.story_mode_vote;
        globals["Lifetime Alphabet Collections Completed"] = bag.ab_totalCollectionsComplete;
        globals["Lifetime Alphabet Redraw Used"] = bag.ab_lifeftime_redraws;
        globals["Levels Removed"] = player.levelsRemoved;
        globals["Lifetime VIP Purchases"] = bag.LifetimeVipPartyPurchases;
        globals["Lifetime Largest Word Streak"] = bag.LifetimeLargestStreak;
        globals["Has Piggy Bank"] = meta.HasPiggyBank();

        // The next event sent takes the access point, and only that one.
        if (!globals.contains("Access Point")) {
            const Access point = lastFeatureAccessPoint;
            const std::string name(AccessPointName(point));
            if (point != Access::EMPTY)
                engine::Log::Warning(eventName + " is using up Access Point: " + name);
            // Written for EMPTY too, so the key is present on later events. After a tap stored as
            // value 4, one event carries "game_lobby_play_button" and the next one "EMPTY".
            globals["Access Point"] = name;
            // Reset right after the write and not at the end of the method, so a failure in a
            // later step cannot make the same access point count twice.
            lastFeatureAccessPoint = Access::EMPTY;
        }

        using Type = SubscriptionHandler::SubScriptionType;
        SubscriptionHandler* subs = ExistingSubscriptions();
        globals["Vavede Zarade Sub Active"] = PaidActive(subs, Type::GOLDEN_TICKET);
        globals["Silver Ticket Sub Active"] = PaidActive(subs, Type::SILVER_TICKET);
        // The purchase counts come from the player's own properties, so they are sent even when no
        // subscription handler exists.
        globals["Vavede Zarade Sub Purchases"] = bag.numSubscriptionsPurchased;
        globals["Silver Ticket Sub Purchases"] = bag.numSubscriptionsPurchased_Silver;
        if (subs) {
            globals["Vavede Zarade Trial"] = TrialState(*subs, Type::GOLDEN_TICKET, bag.numTrialSubs);
            globals["Silver Ticket Trial"] = TrialState(*subs, Type::SILVER_TICKET, bag.numTrialSubs_Silver);
        }

        if (ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance())
            globals["EA Question of the Day"] = qotd->IsPlaying();

        if (meta.supportsTournaments()) {
            TournamentsManager* tournaments = TournamentsManager::Instance();
            // Rank and tier are sent only while a tournament is loaded; otherwise both keys are
            // left out and not set to 0.
            if (tournaments && tournaments->currentTournamentInfo) {
                const TournamentInfo& info = *tournaments->currentTournamentInfo;
                globals["Current Tournament Rank"] = info.myRank;  // counted from 1 already
                globals["Current Tournament Tier"] = TournamentsEconomy::TierName(info.tierIndex);
            }
        }

        if (ZBLDataParser* parser = ZBLDataParser::Instance()) {
            float percent = 0;
            // The check on the seen questions also prevents a division by zero. A player who has
            // seen none is sent as 0.
            if (parser->playerPersistance && parser->playerPersistance->totalSeenQuestions > 0) {
                // Turned into double before dividing, so whole counts keep their fraction: 2 of 3
                // gives 66.67 and is sent as 67.
                const double share = double(parser->playerPersistance->totalCorrectQuestions) /
                                     double(parser->playerPersistance->totalSeenQuestions) * 100.0;
                // In the default rounding mode 1 of 8, which is 12.5, becomes 12, while 3 of 8,
                // which is 37.5, becomes 38.
                percent = static_cast<float>(std::nearbyint(share));  // halves to even
            }
            globals["Correct Answer Percentage"] = percent;
        }

        if (AdsManager* ads = ExistingAdsManager()) globals["Ad Cap Reached"] = ads->rewardVideoCapReached();

        // Comes last, when the shared keys are already in the object the title is given.
        meta.InjectGameSpecificGlobals(globals);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InjectFeatureGlobalsError: ") + e.what());
        engine::Log::Exception(e.what());
    }
}

void AmplitudePluginHelper::InjectMetaData(const std::string& eventName, Json* dataIn) {
    (void)eventName;
    try {
        if (!dataIn) {
            engine::Log::Error(kNullData);
            return;
        }
        ::Player* player = App::Player();
        // Returns before the data is touched, so without a player even a value that is no object
        // stays as it is.
        if (!player) {
            engine::Log::Error(kNoPlayer);
            return;
        }
        Json& data = *dataIn;
        if (!data.is_object()) data = Json::object();
        // What the event brought along wins: data with "level" 7 keeps 7, whatever the player's
        // level is now. The same goes for "coins".
        if (!data.contains("level")) data["level"] = player->GetLevelForTracking();
        if (!data.contains("coins")) data["coins"] = player->credits.ToInvariantString();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("InjectMetaData: ") + e.what());
    }
}

// Has no try of its own, so a throw from one step skips the steps after it and reaches the caller.
// The event name lets the title choose its additions per event. The live events come last and
// write to the user properties, not to the event's data.
void AmplitudePluginHelper::InjectMetaBehaviorProperties(const std::string& eventName, Json& globals, Json& data) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    meta.AppendUserProperties(eventName, globals);
    meta.AppendCommonEventProperties(eventName, data);
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->AppendAmplitudeUserProperties(globals);
}
