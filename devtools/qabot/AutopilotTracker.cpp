/*
 * Turns a tracked analytics event into one JSON object and hands it to the QA bot's requester. The
 * event starts as a copy of the caller's data, gains the device data and a timestamp, then a
 * "globals" object built from the player's record, and last its name. The two builders run under
 * separate catches, so a missing player or configuration costs the event some keys but not its
 * delivery. The device id and client version come from an earlier identify call; events tracked
 * before it carry both as empty strings.
 */
#include "devtools/qabot/AutopilotTracker.h"

#include <stdexcept>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "devtools/qabot/AutopilotManager.h"
#include "devtools/qabot/AutopilotRequester.h"
#include "devtools/qabot/AutopilotTools.h"
#include "engine/json/Json.h"
#include "engine/object/Object.h"
#include "engine/text/DateTime.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"

namespace harbrook::Autopilot {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Throws instead of returning null, so a builder stops at its first line; trackEvent catches and
// logs it.
const ::Player& ReadPlayer() {
    const ::Player* player = App::Player();
    if (!player) throw std::runtime_error("no player record");
    return *player;
}

const ApplicationConfig& ReadConfig() {
    AppConfigs* configs = App::Configuration();
    if (!configs || !configs->appConfig) throw std::runtime_error("no application configuration");
    return *configs->appConfig;
}

// Prefers the handler already held and searches the live objects only when there is none; the
// result can still be null.
SubscriptionHandler* ExistingHandler() {
    if (SubscriptionHandler* held = SubscriptionHandler::_Instance.get()) return held;
    return engine::Object::FindObjectOfType<SubscriptionHandler>();
}

// The golden ticket is held, and not as a trial.
bool GoldenTicketPaid() {
    if (!(KVSubscriptionManager::Instance() != nullptr)) return false;
    using Type = SubscriptionHandler::SubScriptionType;
    SubscriptionHandler* subs = ExistingHandler();
    if (!subs || !subs->IsActive(Type::GOLDEN_TICKET)) return false;
    const SubscriptionModel* model = subs->getCurrentModel(Type::GOLDEN_TICKET);
    // Only a model marked as trial turns an active ticket down. An active ticket without a model
    // counts as paid.
    return !(model && model->trial);
}

}  // namespace

AutopilotTracker::AutopilotTracker() { AddEventPattern(".*"); }

void AutopilotTracker::identify(const std::string& id) {
    deviceId = id;
    // Read once here and repeated in later events until identify runs again.
    clientVersion = DeviceIdPlugin::GetClientVersion();
}

void AutopilotTracker::AddGlobals(engine::Json& g) {
    const ::Player& player = ReadPlayer();
    const PlayerProperties& bag = player.Properties();
    // These two go out as the texts "True" and "False", while the GoldenTicketPaid flag further
    // down is a JSON boolean; whoever reads the events sees two kinds of flag.
    g["Purchaser"] = TrueFalse(player.total_purchased > 0);
    g["Network Purchaser"] = TrueFalse(player.NetworkPurchaser());
    g["Level"] = player.level();
    // The balance is a Decimal and is sent as text, so a large amount isn't squeezed into a JSON
    // number.
    g["Coins"] = player.credits.ToString();
    g["Hacker"] = player.isHacker;
    g["total_transactions"] = player.num_purchase;
    g["total_purchase"] = player.total_purchased;
    g["Vavede Zarade Sub Active"] = GoldenTicketPaid();
    g["Vavede Zarade Sub Purchases"] = (KVSubscriptionManager::Instance() != nullptr) ? bag.numSubscriptionsPurchased : 0;
    g["Silver Ticket Sub Active"] = bag.has_Active_Subscription_Silver;
    g["Silver Ticket Sub Purchases"] = bag.numSubscriptionsPurchased_Silver;
    g["Goal Extra Words"] = bag.GoalExtraWords;
    g["Goal Use Hints"] = bag.GoalUseHints;
    g["Goal Golden Currency"] = bag.GoalGoldenCurrency;
    g["Goal Daily Challenge"] = bag.GoalDailyChallenge;
    g["Goal Twitter Post"] = bag.GoalTwitterPosts;
    g["Goal Friend Inviter"] = bag.GoalFriendInvites;
    g["User IQ"] = bag.PlayerIQ;
}

// Writes over keys of the same name in the caller's data. The order decides what survives a throw:
// with no player nothing is added, and with a player but no configuration "player_id" and
// "device_id" stay while "game" and the keys after it are absent.
void AutopilotTracker::AddDeviceData(engine::Json& event) const {
    const ::Player& player = ReadPlayer();
    event["player_id"] = player.id;
    event["device_id"] = deviceId;
    const ApplicationConfig& config = ReadConfig();
    event["game"] = config.gameName;
    event["env"] = config.Environment();
    event["branch"] = config.GitBranch;
    event["bucket"] = player.playerBucket;
    event["platform"] = DeviceProperties::Platform();
    event["client_version"] = clientVersion;
}

void AutopilotTracker::trackEvent(const std::string& eventName, const engine::Json& data) {
    AutopilotRequester* requester = AutopilotManager::Requester();
    // Without a manager or a requester the event is dropped before anything is built or logged.
    if (!AutopilotManager::Instance() || !requester) return;
    // The caller's data is copied, so it stays unchanged. Data that is not an object gives way to
    // an empty one, because the steps below store by key.
    engine::Json event = data.is_object() ? data : engine::Json::object();
    engine::Json globals = engine::Json::object();
    try {
        // Filled in place rather than returned, so the keys written before a throw are still sent.
        AddGlobals(globals);
    } catch (const std::exception& e) {
        AutopilotTools::LogError(std::string("globals of ") + eventName + ": " + e.what());
    }
    try {
        AddDeviceData(event);
    } catch (const std::exception& e) {
        AutopilotTools::LogError(std::string("device data of ") + eventName + ": " + e.what());
    }
    // A timestamp supplied by the caller wins; otherwise it is the current UTC time in whole
    // seconds.
    if (!event.contains("timestamp")) event["timestamp"] = engine::DateTime::UtcNow().ToUnixTimeSeconds();
    // Set after the caller's data is in, so a "globals" or "event_name" key in that data is
    // replaced.
    event["globals"] = std::move(globals);
    event["event_name"] = eventName;
    requester->SendEvent(std::move(event), eventName == kErrorsEvent || eventName == kStopEvent);
}

void AutopilotTracker::trackEvent(const std::string&, const std::string&, const std::string&) {}
void AutopilotTracker::increment(const std::string&, double) {}
void AutopilotTracker::peopleIncrement(const std::string&, double) {}
void AutopilotTracker::peopleProperty(const std::string&, const std::string&) {}
void AutopilotTracker::superProperty(const std::string&, const std::string&) {}
void AutopilotTracker::trackCharge(double, const engine::Json&) {}

}  // namespace harbrook::Autopilot
