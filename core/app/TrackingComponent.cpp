/*
 * Starts the analytics plug-ins, feeds them device and player properties, and reports when
 * sessions begin and end. Start-up creates the plug-ins, tells each which events it listens to,
 * adds them to the tracker manager and finally releases events that were queued too early. Session
 * reporting shares a class-wide start time and pause intent: TrackSession and TrackLogin set the
 * time, and the end event measures from it. First-load state lives in the player preferences, so
 * it carries over between runs. This component owns the plug-ins, and its destructor takes them
 * off the manager's list.
 */
#include "core/app/TrackingComponent.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/AppLaunchTriggers.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "services/AdjustTracking.h"
#include "services/AmplitudePlugin.h"
#include "services/DeeplinkPlugin.h"
#include "services/DeviceIdPlugin.h"
#include "services/FirebasePlugin.h"
#include "services/HelpshiftPlugin.h"

namespace {
// The App's tracker comes first; without one the shared instance is used, and created if need be,
// so the result can be dereferenced directly.
TrackerManager* Manager() { return App::Tracker() ? App::Tracker() : TrackerManager::Instance(); }

std::vector<std::string> BuildAttributionEvents() {
    std::vector<std::string> names = {
        "daily_bonus", "hint_used", "hint_used_16", "hint_used_20", "hint_used_25", "hint_used_30", "hint_used_35",
        "hint_used_40", "hint_used_50", "dc_buy_guess", "struggle_hint_used", "subscription_purchase",
        "purchase_499_starter_pack", "revenue_iap", "first_purchase", "repeat_purchaser", "purchase_099",
        "purchase_199", "purchase_299", "purchase_399", "purchase_499", "purchase_599", "purchase_799",
        "purchase_999", "purchase_1199", "purchase_1499", "purchase_1699", "purchase_1999", "purchase_2999",
        "purchase_4999", "purchase_9999", "purchase_19999", "total_purchase_threshold_50",
        "total_purchase_threshold_100", "total_purchase_threshold_500", "total_purchase_threshold_1000",
        "purchase_gems", "purchase_bundle", "sound_on", "sound_off", "purchase_food", "purchase_2499",
        "purchase_piggy_nonbuyer", "purchase_piggy_lapse1", "purchase_piggy_lapse2", "purchase_piggy_lapse3",
        "d1_subscription_purchase", "d3_subscription_purchase", "ad_seen_non_rewarded", "fb_login", "ad_seen_all",
        "ad_seen_rewarded_video", "ad_seen_interstitial", "ad_seen_banner", "rewarded_video_05", "rewarded_video_10",
        "rewarded_video_15", "rewarded_video_20", "rewarded_video_25", "rewarded_video_50", "rewarded_video_100",
        "rewarded_video_250", "rewarded_video_500", "ad_clicked_05", "ad_clicked_10", "ad_clicked_15",
        "ad_clicked_20", "ad_clicked_30", "ad_clicked_50", "ad_clicked_100", "ad_disabled_rewarded",
        "d1_ad_clicked_10", "d3_ad_clicked_10", "d1_rewarded_video_05", "d3_rewarded_video_05", "retention_d1",
        "retention_d2", "retention_d3", "retention_d6", "retention_d7", "retention_d30", "retention_d2_consecutive",
        "retention_d3_consecutive", "retention_d6_consecutive", "retention_d7_consecutive",
        "purchase_retention_0101", "purchase_retention_1007"};
    // The steps widen with the level: 2 to 10 by one, 20 to 100 by ten, 200 to 1000 by a hundred,
    // then 1250, 1500 and 2000. That gives 9 + 9 + 9 + 3 = 30 names, from "level_2" to
    // "level_2000"; level 15, for instance, has none.
    std::vector<int> levels;
    for (int n = 2; n <= 10; ++n) levels.push_back(n);
    for (int n = 20; n <= 100; n += 10) levels.push_back(n);
    for (int n = 200; n <= 1000; n += 100) levels.push_back(n);
    for (int n : {1250, 1500, 2000}) levels.push_back(n);
    for (int n : levels) names.push_back("level_" + std::to_string(n));
    for (const char* n : {"d1_lvl_100", "d3_lvl_100", "iq_milestone_1", "iq_milestone_2", "iq_milestone_3",
                          "iq_milestone_4", "coin_spent2000", "coin_spent3000", "coin_spent4000",
                          "special_category_start_1", "special_category_start_2", "special_category_start_3"})
        names.push_back(n);
    return names;
}

// Null when no platform is current, so callers must check before reading.
platform::DeviceInfo* Device() {
    auto* p = platform::Platform::Current();
    return p ? p->Device() : nullptr;
}

void SetBoth(TrackerManager& manager, const std::string& name, const std::string& value) {
    manager.superProperty(name, value);
    manager.peopleProperty(name, value);
}
}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid.
const std::vector<std::string>& TrackingComponent::AttributionEvents() {
    static const std::vector<std::string> names = BuildAttributionEvents();
    return names;
}

const std::vector<std::string>& TrackingComponent::ProductAnalyticsEvents() {
    static const std::vector<std::string> names = {
        "Login", "Start Session", "End Session", "Transaction", "Transaction Failed", "Free Coins", "Out of Credits",
        "Level Up", "Level Complete", "Level End", "Deeplink Parsed", "Review Prompt", "Vip Points Collected",
        "Level Start", "Coins Spent", "Ad Display", "Ad Clicked", "Daily Challenges", "Speed Challenge End",
        "Speed Challenge Start", "GOTD Shown", "GOTD Clicked", "NonCoin Award", "Food Spent", "Cards Spent",
        "Leagues Join Reward", "Leagues Join Club", "Leagues Leave Club", "Leagues Daily Rollover",
        "Leagues Season Rollover", "Leagues Season Reward", "Leagues Contribution", "Mini Game Session",
        "Golden Currency Spent", "Gems Spent", "ZBL Level Start", "ZBL Level Complete", "Challenge Friend",
        "Challenge Friend End", "subscription_trial_start", "Initial Forest Entry", "Attack Complete", "Attacked",
        "Raid Complete", "Raided", "Slot Game Session Complete", "Tournament Rollover", "Interstitial Shown",
        "Ad Revenue", "Question Data", "Privacy Popup Shown"};
    return names;
}

const std::vector<std::string>& TrackingComponent::MobileAnalyticsEvents() {
    static const std::vector<std::string> names = {"ad_clicked_10", "ad_impression"};
    return names;
}

TrackingComponent::TrackingComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "TrackingComponent";
}

// The manager holds plain pointers, so the plug-ins must leave its list before the members are
// destroyed, which happens right after this body. Existing is used because a destructor running at
// shutdown must not create a manager. If start-up never ran, the pointers are null and the
// removals do nothing.
TrackingComponent::~TrackingComponent() {
    TrackerManager* manager = TrackerManager::Existing();
    if (!manager) return;
    manager->removeTracker(amplitude.get());
    manager->removeTracker(adjustTracking.get());
    manager->removeTracker(firebase.get());
}

std::string TrackingComponent::EconomyVersion() const { return DeviceIdPlugin::GetClientVersion(); }

// The start time becomes the present moment rather than an empty value, so a duration measured
// before the next session start stays meaningful.
void TrackingComponent::ResetStatics() {
    hasFinishedInitializing = false;
    finishedInitializingCallback = nullptr;
    loadingTime = 0;
    started = engine::DateTime::UtcNow();
    currentIntent = lastIntent = AppPauseIntent::None;
}

// Needs all three plug-ins to exist. Each gets its own list, which is how one tracked event can
// reach some services and not others.
void TrackingComponent::initializeGeneralEvents() {
    for (const auto& n : AttributionEvents()) adjustTracking->AddEvent(n);
    for (const auto& n : ProductAnalyticsEvents()) amplitude->AddEvent(n);
    for (const auto& n : MobileAnalyticsEvents()) firebase->AddEvent(n);
}

// The order of the steps is the contract: create the plug-ins, register event names, link tokens,
// add the plug-ins to the manager, identify the device, then send. An event sent before its name
// is registered would not be one the plug-in listens to.
void TrackingComponent::initializeOnMainThread() {
    const engine::DateTime startedWork = engine::DateTime::UtcNow();
    AppConfigs* configs = App::Configuration();
    const ApplicationConfig* app = configs ? configs->appConfig.get() : nullptr;
    const std::string deviceId = DeviceIdPlugin::GetDeviceId();
    // A missing configuration or a missing key both give an empty string, so start-up goes on
    // without them.
    const auto key = [app](const char* name) { return app ? app->Key(name).value_or("") : std::string(); };

    amplitude = std::make_unique<AmplitudePlugin>(app ? app->amplitudeApiKey : std::string(), deviceId);
    adjustTracking = std::make_unique<AdjustTracking>(key("adjustAppToken"));
    firebase = std::make_unique<FirebasePlugin>();

    initializeGeneralEvents();
    // Runs after the general names are registered, so that tokens are attached to events already
    // known.
    if (configs && configs->adjustConfig)
        configs->adjustConfig->LinkTokens(
            [this](const std::string& name, const std::string& token) { adjustTracking->AddEventToken(name, token); });
    initializeSpecificEvents();

    TrackerManager& manager = *Manager();
    // The order of adding is the order in which each later call reaches the plug-ins.
    manager.addTracker(amplitude.get());
    manager.addTracker(adjustTracking.get());
    manager.addTracker(firebase.get());
    postTrackerLogic();

    // Comes before the first event so that the plug-ins already know the device when it arrives.
    manager.identify(deviceId);
    manager.track("app_launched", "Count", "1");

    ::Player* player = App::Player();
    // Sent even without a player, then with an empty value. The hardware properties below are
    // skipped altogether when there is no device.
    SetBoth(manager, "Bucket", player ? player->playerBucket : std::string());
    if (platform::DeviceInfo* device = Device()) {
        SetBoth(manager, "Processor Type", device->ProcessorType());
        SetBoth(manager, "Processor Count", std::to_string(device->ProcessorCount()));
        SetBoth(manager, "System Memory Size", std::to_string(device->SystemMemoryMB()));
        SetBoth(manager, "Graphics Memory Size", std::to_string(device->GraphicsMemoryMB()));
        SetBoth(manager, "Graphics Device Name", device->GraphicsDeviceName());
        SetBoth(manager, "Graphics Device Vendor", device->GraphicsDeviceVendor());
    }

    if (HelpshiftPlugin* support = HelpshiftPlugin::Instance())
        support->Init(objectName, key("helpshiftApiKey"), key("helpshiftDomainName"), key("helpshiftAppId"),
                      [this] { return getPlayerVirtualCurrencies(); });

    // Must be set before the callback runs: the replayed events go through track again, and with
    // the flag still false they would queue themselves once more.
    hasFinishedInitializing = true;
    if (finishedInitializingCallback) {
        // The callback is moved out and the static cleared before the call, so a callback
        // installed while it runs is kept instead of being wiped afterwards.
        std::function<void()> callback = std::move(finishedInitializingCallback);
        finishedInitializingCallback = nullptr;
        callback();
    }
    // In seconds, and it includes the replay of queued events. TrackLogin reports it as "Loading
    // Time", so a login sent earlier than this carries the former value.
    loadingTime = engine::DateTime::UtcNow().Subtract(startedWork).TotalSeconds();
}

void TrackingComponent::onInitialServerUpdate() {
    TrackerManager& manager = *Manager();
    ::Player* player = App::Player();
    // The else branch also covers having no player at all, not just a returning one.
    if (player && player->isNew) {
        SetBoth(manager, "Current Level", std::to_string(MetaGameBehavior::Current().PlayerLevel()));
        manager.flush();
    } else {
        manager.clearCache();
    }
}

void TrackingComponent::onServerUpdate() { Manager()->flush(); }

// Going to the background ends the session as a minimise, not as a quit. Coming back does nothing
// here.
void TrackingComponent::onApplicationPause(bool pauseStatus) {
    if (pauseStatus) TrackSession(true, false);
}

// True until a value has been stored, so a fresh installation counts as a first load.
bool TrackingComponent::IsFirstLoad() { return CPlayerPrefs::GetBool(kFirstLoadPref, true); }

std::string TrackingComponent::FirstLoadTime() { return CPlayerPrefs::GetString(kFirstLoadTimePref, ""); }

namespace {
// The session's deep-link state is settled and reset.
void FlushDeeplinkState(bool markConsumed) {
    DeeplinkComponent* links = DeeplinkComponent::instance;
    if (!links) return;
    // Marking comes before Flush, so the helper is settled while the link state is still there.
    if (markConsumed) links->helper.SetConsumed();
    links->Flush();
}
}  // namespace

// One method for both ends of a session. A start records the time and decides whether this is the
// first load, sending no event; an end sends "End Session" and settles the state. While the App is
// quitting neither happens.
void TrackingComponent::TrackSession(bool sessionEnded, bool quitButton) {
    if (App::IsQuitting()) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (!sessionEnded) {
        started = now;
        const std::string firstTime = FirstLoadTime();
        engine::DateTime firstDate;
        const bool parsed = !firstTime.empty() && engine::DateTime::TryParse(firstTime, firstDate);
        // The first-load time is written anew when it is missing, unreadable or lies on a later
        // day than now, as after the clock was set back. Only the day counts: stored day 10 at
        // 15:00 with now day 10 at 09:00 is kept, but with now day 9 at 20:00 it is replaced and
        // the load counts as first.
        if (!parsed || firstDate.Date() > now) {
            CPlayerPrefs::SetString(kFirstLoadTimePref, started.ToString());
            CPlayerPrefs::SetBool(kFirstLoadPref, true);
        } else {
            CPlayerPrefs::SetBool(kFirstLoadPref, false);
        }
        return;
    }
    engine::Json data = engine::Json::object();
    // Exactly one of the two keys is present, so the event tells how the session ended by which
    // key it has.
    data[quitButton ? "Quit Button" : "Minimize App"] = true;
    // Whole seconds with thousands separators, sent as text: 3725 seconds become "3,725".
    data["Session Duration"] = engine::ToString(now.Subtract(started).TotalSeconds(), "##,##0");
    data["Intent"] = std::string(AppPauseIntentName(currentIntent));
    MetaGameBehavior::Current().AddSessionEndProperties(data);
    Manager()->track("End Session", data);
    // The intent moves on only after the event has read it. Clearing it keeps the next pause from
    // being reported with this one's reason.
    lastIntent = currentIntent;
    currentIntent = AppPauseIntent::None;
    CPlayerPrefs::SetBool(kFirstLoadPref, false);
    FlushDeeplinkState(true);
}

// Picks one launch reason by priority: a notification beats a deep link, and a deep link beats the
// referral text. With none of them the trigger stays Organic with an empty value.
void TrackingComponent::TrackLogin(const std::string& fromDeeplink, const std::string& notificationType) {
    AppLaunchTriggers trigger = AppLaunchTriggers::Organic;
    std::string value;
    if (!notificationType.empty()) {
        trigger = AppLaunchTriggers::Push_Notification;
        value = notificationType;
    } else if (!fromDeeplink.empty()) {
        trigger = AppLaunchTriggers::Deeplink;
        value = fromDeeplink;
    } else {
        const std::string referral = DeeplinkPlugin::GetMoreGamesReferal();
        static const std::string kBonus = "networkbonus", kWeek = "gameoftheweek";
        // The value is whatever follows the marker: "networkbonus25" gives MoreGames with "25".
        if (auto at = referral.find(kBonus); at != std::string::npos) {
            trigger = AppLaunchTriggers::MoreGames;
            value = referral.substr(at + kBonus.size());
        }
        // Checked separately rather than as an else, so this marker wins when both occur:
        // "networkbonus25gameoftheweek7" ends as GameOfTheWeek with "7". Searching from the end
        // takes the text after the last occurrence.
        if (auto at = referral.rfind(kWeek); at != std::string::npos) {
            trigger = AppLaunchTriggers::GameOfTheWeek;
            value = referral.substr(at + kWeek.size());
        }
    }
    engine::Json data = engine::Json::object();
    data["local_time"] = engine::DateTime::Now().ToString();
    data["login_trigger"] = std::string(AppLaunchTriggersName(trigger));
    data["login_trigger_value"] = value;
    // Reads the start time set earlier, so it has to come before the reset at the end of this
    // method.
    data["Time Started"] = started.ToString();
    // Reflects what the latest TrackSession stored, so a session start should be recorded before
    // the login.
    data["First Load"] = IsFirstLoad();
    data["Loading Time"] = engine::ToString(loadingTime);
    TrackerManager& manager = *Manager();
    manager.track("Start Session", data);
    // An extra event whose name includes the type: "daily" is sent as "Notification Opened daily".
    if (trigger == AppLaunchTriggers::Push_Notification) {
        engine::Json count = engine::Json::object();
        count["Count"] = 1;
        manager.track("Notification Opened " + notificationType, count);
    }
    // Clears the link state without marking it consumed, unlike the end of a session.
    FlushDeeplinkState(false);
    // From here the session is timed from the login, so "Session Duration" leaves out the time
    // before it.
    started = engine::DateTime::UtcNow();
}
