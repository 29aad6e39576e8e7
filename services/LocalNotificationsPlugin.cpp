/*
 * Posts, cancels and switches the device's notifications through a set of function slots that
 * Initialize fills with calls to the platform. Every form of posting ends in Post, which checks
 * the switches, cancels an earlier notification of a replaced kind, settles the time and texts,
 * and hands a request made of strings to the poster slot. On company devices the slots are wrapped
 * so that they also write a log line. The player's choice lives in notification_status and is
 * stored in the prefs, apart from the `enabled` flag of the run.
 */
#include "services/LocalNotificationsPlugin.h"

#include <charconv>

#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/notifications/LocalNotifications.h"

namespace harbrook::plugins {
namespace {

// `replaced` marks a kind of which a new post first cancels the earlier one; kinds without it can
// pile up. `name` is used for log text.
struct Kind {
    NotificationType type;
    const char* name;
    bool replaced;
};

// Searched by type, so the order of rows does not matter. A type without a row still posts, but it
// is not replaced, shows its number as its name, and is refused by ConvertIdToNotification.
const Kind kKinds[] = {
    {NotificationType::ALL, "ALL", false},
    {NotificationType::GENERAL, "GENERAL", false},
    {NotificationType::BONUS_CREDITS, "BONUS_CREDITS", true},
    {NotificationType::FREE_HINT_48, "FREE_HINT_48", true},
    {NotificationType::FREE_HINT_1, "FREE_HINT_1", true},
    {NotificationType::POST_AD, "POST_AD", true},
    {NotificationType::INSTALL_RECAPTURE, "INSTALL_RECAPTURE", true},
    {NotificationType::LEVEL_ANSWER, "LEVEL_ANSWER", true},
    {NotificationType::DC_REMINDER_M, "DC_REMINDER_M", true},
    {NotificationType::DC_REMINDER_E, "DC_REMINDER_E", true},
    {NotificationType::PB_REMINDER, "PB_REMINDER", false},
    {NotificationType::GT_FREE_TRIAL, "GT_FREE_TRIAL", false},
    {NotificationType::NEW_LIBRARY_BOOKS, "NEW_LIBRARY_BOOKS", false},
    {NotificationType::LIVES_REMINDER, "LIVES_REMINDER", false},
    {NotificationType::LIFECYCLE_DRIP, "LIFECYCLE_DRIP", false},
    {NotificationType::LIFECYCLE_COND, "LIFECYCLE_COND", false},
    {NotificationType::GLF_PET_HUNGRY, "GLF_PET_HUNGRY", false},
    {NotificationType::ZBL_EXTRA_LIFE, "ZBL_EXTRA_LIFE", true},
    {NotificationType::ZBL_QUESTION_OF_THE_DAY, "ZBL_QUESTION_OF_THE_DAY", true},
    {NotificationType::SB_REMINDER, "SB_REMINDER", false},
    {NotificationType::TOURNAMENTS_ENDED, "TOURNAMENTS_ENDED", true},
    {NotificationType::ZBL_KEEP_PLAYING, "ZBL_KEEP_PLAYING", false},
    {NotificationType::RES_OFFENSIVE_ACTIONS, "RES_OFFENSIVE_ACTIONS", false},
    {NotificationType::RES_SPIN_READY, "RES_SPIN_READY", false},
    {NotificationType::RES_RETURN_GAME_GIFT, "RES_RETURN_GAME_GIFT", false},
    {NotificationType::LOVE_STORIES_EVENT_START, "LOVE_STORIES_EVENT_START", false},
    {NotificationType::LOVE_STORIES_EVENT_END, "LOVE_STORIES_EVENT_END", false},
    {NotificationType::DAILY_BIBLE_VERSE, "DAILY_BIBLE_VERSE", false},
    {NotificationType::ZBL_MISSIONS, "ZBL_MISSIONS", false},
    {NotificationType::NEW_USER_REW, "NEW_USER_REW", false},
    {NotificationType::ZBL_FLASH_SALE, "ZBL_FLASH_SALE", false},
    {NotificationType::FREEBIES_START, "FREEBIES_START", false},
    {NotificationType::FREEBIES_END, "FREEBIES_END", false},
    {NotificationType::QUIZ_SHOW_START, "QUIZ_SHOW_START", false},
    {NotificationType::QUIZ_SHOW_END, "QUIZ_SHOW_END", false},
};

// Indexed by id; ids no kind has hold empty texts.
const char* const kMessageKeys[LocalNotificationsPlugin::kMessageKeyCount] = {
    "ALL_NOTS", "GENERAL", "NM_BONUS", "", "", "NM_FREE_HINT_48", "NM_FREE_HINT_1", "POST_AD", "", "", "", "",
    "", "", "INSTALL_RECAPTURE", "LEVEL_ANSWER", "DC_REMINDER_M", "DC_REMINDER_E", "PB_REMINDER", "GT_FREE_TRIAL",
    "", "LIVES_REMINDER", "", "", "FEED_YOUR_PET", "EXTRA_LIFE_READY", "", "", "TOURNAMENTS_ENDED", "", "", "", "",
};

const Kind* Find(NotificationType type) {
    for (const Kind& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

int Id(NotificationType type) { return static_cast<int>(type); }

platform::LocalNotifications* Android() {
    // Looked up on each call and not kept, so a platform that appears or goes away is noticed.
    // Callers must expect null.
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Notifications() : nullptr;
}

// Null means either no such key or a key without a value. The pointer leads into the request and
// is good only as long as the request lives.
const std::string* Value(const LocalNotificationsPlugin::Request& request, const char* key) {
    for (const auto& [k, v] : request)
        if (k == key) return v ? &*v : nullptr;
    return nullptr;
}

void Log(const std::string& line) { LocalNotificationsPlugin::QAHACK_LPNsLog.push_back(line); }

void PostRequest(const LocalNotificationsPlugin::Request& request) {
    platform::LocalNotifications* android = Android();
    if (!android) return;
    auto text = [&](const char* key) {
        // Absent values become empty text here. The image below is treated differently: it is set
        // only when there is one, so "no image" stays distinct from an empty one.
        const std::string* v = Value(request, key);
        return v ? *v : std::string();
    };
    platform::NotificationPost post;
    post.type = text("type");
    post.title = text("title");
    post.message = text("message");
    post.seconds = text("seconds");
    post.withInterval = text("withInterval");
    post.interval = text("interval");
    post.extraData = text("extraData");
    if (const std::string* image = Value(request, "image")) post.image = *image;
    post.priority = text("priority");
    android->PostNotification(post);
}

}  // namespace

std::string NotificationTypeName(NotificationType type) {
    const Kind* k = Find(type);
    return k ? k->name : std::to_string(Id(type));
}

const char* LocalNotificationsPlugin::DefaultMessageKey(NotificationType type) {
    const int id = Id(type);
    // Two kinds of "no text" exist: null for an id outside the table, and an empty string for an
    // id inside it that has no message. Callers that need real text have to test both.
    return id >= 0 && id < kMessageKeyCount ? kMessageKeys[id] : nullptr;
}

std::string LocalNotificationsPlugin::LocalizeString(const std::string& message) {
    return Localization::Localize(message, "");
}

bool LocalNotificationsPlugin::IsSingleInstanced(NotificationType tipo) {
    const Kind* k = Find(tipo);
    return k && k->replaced;
}

std::optional<NotificationType> LocalNotificationsPlugin::ConvertIdToNotification(std::string_view id) {
    int value = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The whole text must be a number. "5" passes this test, while "", " 5", "+5", "5x" and a
    // number too large for int give none. Find then turns away numbers that belong to no listed
    // kind.
    if (ec != std::errc() || end != id.data() + id.size()) return std::nullopt;
    const Kind* k = Find(static_cast<NotificationType>(value));
    if (!k) return std::nullopt;
    return k->type;
}

// ---- start-up ----

void LocalNotificationsPlugin::Initialize(const std::string& gameName, bool available) {
    GAME_NAME = gameName;
    RefreshPushToken();

    // The plain slots are assigned afresh on each call, before the logging wrappers below. A
    // second Initialize therefore wraps them once and does not stack one wrapper on another.
    poster_ = [](NotificationType, const Request& request) { PostRequest(request); };
    canceller_ = [](NotificationType tipo) {
        platform::LocalNotifications* android = Android();
        if (!android) return;
        // The message is looked up at the time of cancelling, not remembered from the post. It
        // stays unset when the id lies outside the key table.
        OptText message;
        if (const char* key = DefaultMessageKey(tipo)) message = LocalizeString(key);
        android->CancelNotification(std::to_string(Id(tipo)), GAME_NAME, message, Repeats(tipo));
    };
    switchOff_ = [] {
        if (platform::LocalNotifications* android = Android()) android->DisableNotifications();
    };
    switchOn_ = [] {
        // Set before the platform is asked, so it takes effect even when there is no platform.
        enabled = true;
        if (platform::LocalNotifications* android = Android()) android->EnableNotifications();
    };
    // The device side keeps what is pending; there is nothing to clear.
    clearer_ = [] {};
    openSettings_ = [] {
        if (platform::LocalNotifications* android = Android()) android->OpenDeviceSettings();
    };
    enabledQuery_ = [] {
        platform::LocalNotifications* android = Android();
        return android && android->AreNotificationsEnabled();
    };

    CompanyDevices* devices = CompanyDevices::Instance();
    if (devices && devices->CompanyDevice()) {
        // Each wrapper captures a copy of the slot's present content before the slot is
        // overwritten, and calls that copy first. A capture of the slot itself would make the
        // wrapper call itself without end.
        poster_ = [post = poster_](NotificationType tipo, const Request& request) {
            post(tipo, request);
            const std::string* seconds = Value(request, "seconds");
            Log(engine::Format("<color=#23D5F5>Posting:</color>\n {0} in {1} seconds", NotificationTypeName(tipo),
                               seconds ? *seconds : std::string()));
        };
        canceller_ = [cancel = canceller_](NotificationType tipo) {
            cancel(tipo);
            Log(engine::Format("<color=#D7F377>Cancelling:</color>\n {0}", NotificationTypeName(tipo)));
        };
        switchOff_ = [off = switchOff_] {
            off();
            Log("--Disabling LPNs--");
        };
        switchOn_ = [on = switchOn_] {
            on();
            Log("--Enabling LPNs--");
        };
        clearer_ = [clear = clearer_] {
            clear();
            Log("--Clearing LPNs--");
        };
    }

    // The stored choice is read and `initialized` set only after all the slots are filled, so
    // nobody finds the plugin marked ready with an empty slot.
    Setup();
    enabled = available;
    initialized = true;
}

// With nothing stored the default 2 passes, so notifications start switched on. ToggleNotification
// stores 2 for on and 1 for off.
void LocalNotificationsPlugin::Setup() { notification_status = engine::PlayerPrefs::GetInt(kStatusKey, 2) > 1; }

void LocalNotificationsPlugin::RefreshPushToken() {
    platform::LocalNotifications* android = Android();
    // No token is refreshed while the device has notifications turned off.
    if (!android || !android->AreNotificationsEnabled()) return;
    platform::Platform* p = platform::Platform::Current();
    if (platform::PushRegistration* push = p ? p->Push() : nullptr) push->UpdateNotificationToken();
}

void LocalNotificationsPlugin::RequestNotificationAccess() {
    platform::LocalNotifications* android = Android();
    if (!android) return;
    // With the permission already held nothing is asked and the token is refreshed at once.
    // Otherwise the refresh waits for the answer, and a refusal changes nothing here.
    if (android->HasPermission(kPostPermission)) {
        RefreshPushToken();
        return;
    }
    android->RequestPermission(kPostPermission, [](bool granted) {
        if (granted) RefreshPushToken();
    });
}

// False before Initialize, when the slot is still empty, and false without a platform.
bool LocalNotificationsPlugin::NativeAreNotificationsEnabled() { return enabledQuery_ && enabledQuery_(); }

void LocalNotificationsPlugin::OpenDeviceSettings() {
    if (openSettings_) openSettings_();
}

// ---- posting ----

void LocalNotificationsPlugin::PostNotification(NotificationType tipo, engine::DateTime when,
                                                const OptText& optMessage, const engine::Json& extraData) {
    // The short forms turn the time modifier on, so a time at night is moved to the morning. Only
    // the forms that take useTimeModifier let the caller switch that off.
    Post(tipo, when, NotificationInterval::NO_INTERVAL, std::nullopt, optMessage, true, extraData, std::nullopt,
         NotificationPriority::DEFAULT);
}

void LocalNotificationsPlugin::PostNotification(NotificationType tipo, engine::DateTime when,
                                                const OptText& optTitle, const OptText& optMessage,
                                                const engine::Json& extraData) {
    Post(tipo, when, NotificationInterval::NO_INTERVAL, optTitle, optMessage, true, extraData, std::nullopt,
         NotificationPriority::DEFAULT);
}

void LocalNotificationsPlugin::PostNotification(NotificationType tipo, engine::DateTime when,
                                                NotificationInterval interval, const OptText& optTitle,
                                                const OptText& optMessage, const engine::Json& extraData,
                                                NotificationPriority priority, bool useTimeModifier) {
    Post(tipo, when, interval, optTitle, optMessage, useTimeModifier, extraData, std::nullopt, priority);
}

void LocalNotificationsPlugin::PostNotifWithImage(NotificationType type, engine::DateTime when,
                                                  NotificationInterval interval, const OptText& title,
                                                  const OptText& message, const engine::Json& extraData,
                                                  const OptText& imageUrl, NotificationPriority priority,
                                                  bool useTimeModifier) {
    Post(type, when, interval, title, message, useTimeModifier, extraData, imageUrl, priority);
}

void LocalNotificationsPlugin::PostRandomizedNotification(NotificationType tipo, engine::DateTime when,
                                                          const OptText& optMessage,
                                                          const engine::Json& extraData) {
    const engine::DateTime day = OfficeHours(when);
    // 09:00 local of that calendar day, back in UTC.
    const engine::DateTime nine =
        engine::DateTime::SpecifyKind(day.Date().AddHours(9), engine::DateTimeKind::Local).ToUniversalTime();
    // Spreads the posts over nine hours from 09:00. A Value() of 0.5 adds 4.5 hours and gives
    // 13:30 local time. The choice is already a daytime hour, so Post is told not to shift it.
    const double hours = 9.0 * engine::Random::Shared().Value();
    Post(tipo, nine.AddHours(hours), NotificationInterval::NO_INTERVAL, std::nullopt, optMessage, false, extraData,
         std::nullopt, NotificationPriority::DEFAULT);
}

void LocalNotificationsPlugin::Post(NotificationType tipo, engine::DateTime when, NotificationInterval interval,
                                    const OptText& title, const OptText& message, bool useTimeModifier,
                                    const engine::Json& extraData, const OptText& image,
                                    NotificationPriority priority) {
    // Comes before the cancelling below, so a post that is refused leaves an earlier notification
    // untouched.
    if (!Available() || !notification_status) return;
    // Must happen before the new one is posted, since the cancel goes by kind and would otherwise
    // take the new one with it.
    if (IsSingleInstanced(tipo)) KillNotification(tipo);
    const bool withInterval = static_cast<int>(interval) > 0;
    // Brought to UTC because the delay is a difference to UtcNow; a local time here would shift it
    // by the zone's offset.
    engine::DateTime due = when.Kind() == engine::DateTimeKind::Utc ? when : when.ToUniversalTime();
    if (useTimeModifier) due = OfficeHours(due);
    // The device clock, not the game clock: the device shows it on its own time.
    const long long delay = static_cast<long long>((due - engine::DateTime::UtcNow()).TotalSeconds());

    std::string messageText;
    // A message that is given is used as it is, even an empty one. Only a missing message falls
    // back to the kind's default text, and a kind without a key then posts with an empty message.
    if (message) {
        messageText = *message;
    } else if (const char* key = DefaultMessageKey(tipo); key && *key) {
        messageText = LocalizeString(key);
    }
    // Anything that is not an object, null included, becomes "{}", so the receiver gets the text
    // of an object either way.
    const std::string extraText = extraData.is_object() ? engine::Dump(extraData) : std::string("{}");

    // Every value travels as text. Unlike the message, an empty title also falls back to the
    // game's name. The delay was cut to whole seconds, 90.8 to 90, and a time already past is sent
    // as "0".
    const Request request = {
        {"title", title && !title->empty() ? *title : GAME_NAME},
        {"message", messageText},
        {"interval", std::to_string(static_cast<int>(interval))},
        {"type", std::to_string(Id(tipo))},
        {"withInterval", withInterval ? "true" : "false"},
        {"seconds", std::to_string(delay < 0 ? 0 : delay)},
        {"extraData", extraText},
        {"image", image},
        {"priority", std::to_string(static_cast<int>(priority))},
    };
    if (poster_) poster_(tipo, request);
}

// ---- night shift ----

bool LocalNotificationsPlugin::AtNight(engine::DateTime time) {
    const engine::DateTime local = time.Kind() == engine::DateTimeKind::Local ? time : time.ToLocalTime();
    // Night runs from 23:00 to 07:59 local time: 22:59 is still day because its hour is 22, and
    // 07:59 is still night because its hour is 7.
    return local.Hour() <= 7 || local.Hour() > 22;
}

engine::DateTime LocalNotificationsPlugin::OfficeHours(engine::DateTime proposedTime) {
    // Moves a time at night forward in whole hours until day, keeping the minutes: 23:40 becomes
    // 08:40 the next morning after nine steps, and 02:15 becomes 08:15 after six. A daytime value
    // passes unchanged.
    engine::DateTime local =
        proposedTime.Kind() == engine::DateTimeKind::Local ? proposedTime : proposedTime.ToLocalTime();
    // The Local mark lets AtNight read the hour directly; any other kind would be converted to
    // local time again.
    local = engine::DateTime::SpecifyKind(local, engine::DateTimeKind::Local);
    while (AtNight(local)) local = local.AddHours(1);
    // The result is in UTC whatever kind came in, so callers can subtract UtcNow from it.
    return engine::DateTime::SpecifyKind(local.ToUniversalTime(), engine::DateTimeKind::Utc);
}

// ---- cancelling and switching ----

void LocalNotificationsPlugin::KillNotification(NotificationType tipo) {
    if (!Available() || !canceller_) return;
    canceller_(tipo);
}

void LocalNotificationsPlugin::Clear() {
    // The plain clearer does nothing, so apart from a log line on company devices this has no
    // effect on what is pending.
    if (!Available() || !clearer_) return;
    clearer_();
}

void LocalNotificationsPlugin::EnableNotifications() {
    // Tests `initialized` alone, because the switchOn_ slot is what sets `enabled`. A run
    // initialized as not available can thus still be turned on here.
    if (!initialized) return;
    if (switchOn_) switchOn_();
    ToggleNotification(true);
    if (TrackerManager* trackers = TrackerManager::Instance())
        trackers->track("All notification changed", "AllNotificationsChanged", "true");
    // Sent last, so a listener that reads notification_status finds the new value already stored.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, "OnPushNotificationsChanged");
}

void LocalNotificationsPlugin::DisableNotifications() {
    if (!Available()) return;
    // This slot does not reset `enabled`; what blocks later posts is the status set by the next
    // call.
    if (switchOff_) switchOff_();
    ToggleNotification(false);
    if (TrackerManager* trackers = TrackerManager::Instance())
        trackers->track("All notification changed", "AllNotificationsChanged", "false");
    Clear();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, "OnPushNotificationsChanged");
}

void LocalNotificationsPlugin::ToggleNotification(bool val) {
    notification_status = val;
    // Writes the two values that Setup tells apart, then saves at once, so the choice does not
    // wait for some later save.
    engine::PlayerPrefs::SetInt(kStatusKey, val ? 2 : 1);
    PrefsSerializationManager::SavePlayerPrefs();
}

void LocalNotificationsPlugin::EnableNotification(NotificationType tipo) {
    // There is one status for all kinds, so this allows posting for every kind and not just for
    // `tipo`, which only decides whether the change is tracked. Neither the switch slot nor the
    // change event is used here.
    ToggleNotification(true);
    if (tipo == NotificationType::BONUS_CREDITS)
        if (TrackerManager* trackers = TrackerManager::Instance())
            trackers->track("Bonus credits notification changed", "BonusCreditsNotificationsChanged", "true");
}

void LocalNotificationsPlugin::DisableNotification(NotificationType tipo) {
    // Stops later posts of every kind as well, but asks to cancel only what is pending for `tipo`.
    ToggleNotification(false);
    KillNotification(tipo);
    if (tipo == NotificationType::BONUS_CREDITS)
        if (TrackerManager* trackers = TrackerManager::Instance())
            trackers->track("Bonus credits notification changed", "BonusCreditsNotificationsChanged", "false");
}

void LocalNotificationsPlugin::ResetStatics() {
    GAME_NAME.clear();
    initialized = false;
    enabled = false;
    // True matches what Setup finds when nothing is stored.
    notification_status = true;
    QAHACK_LPNsLog.clear();
    // Empty slots are a valid state: every method that uses one tests it first, so calls made
    // before the next Initialize do nothing.
    poster_ = nullptr;
    canceller_ = nullptr;
    switchOff_ = switchOn_ = clearer_ = openSettings_ = nullptr;
    enabledQuery_ = nullptr;
}

}  // namespace harbrook::plugins
