#pragma once
// The one road to the device's local notifications: every feature posts,
// replaces and cancels its kinds here, and the player's master switch lives
// here. A static class; the device keeps what is pending, not the bridge.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

namespace harbrook::plugins {

// The value is the notification's id on the device side.
enum class NotificationType {
    ALL = 0,
    GENERAL = 1,
    BONUS_CREDITS = 2,
    FREE_HINT_48 = 5,
    FREE_HINT_1 = 6,
    POST_AD = 7,
    INSTALL_RECAPTURE = 14,
    LEVEL_ANSWER = 15,
    DC_REMINDER_M = 16,
    DC_REMINDER_E = 17,
    PB_REMINDER = 18,
    GT_FREE_TRIAL = 19,
    NEW_LIBRARY_BOOKS = 20,
    LIVES_REMINDER = 21,
    LIFECYCLE_DRIP = 22,
    LIFECYCLE_COND = 23,
    GLF_PET_HUNGRY = 24,
    ZBL_EXTRA_LIFE = 25,
    ZBL_QUESTION_OF_THE_DAY = 26,
    SB_REMINDER = 27,
    TOURNAMENTS_ENDED = 28,
    ZBL_KEEP_PLAYING = 29,
    RES_OFFENSIVE_ACTIONS = 30,
    RES_SPIN_READY = 31,
    RES_RETURN_GAME_GIFT = 32,
    LOVE_STORIES_EVENT_START = 33,
    LOVE_STORIES_EVENT_END = 34,
    DAILY_BIBLE_VERSE = 35,
    ZBL_MISSIONS = 36,
    NEW_USER_REW = 37,
    ZBL_FLASH_SALE = 38,
    FREEBIES_START = 39,
    FREEBIES_END = 40,
    QUIZ_SHOW_START = 41,
    QUIZ_SHOW_END = 42,
};

// Repeat intervals in seconds (a month is 28 days).
enum class NotificationInterval { NO_INTERVAL = 0, DAILY = 86400, WEEKLY = 604800, MONTHLY = 2419200 };
enum class NotificationPriority { DEFAULT = 0, HIGH = 1 };

// The enumerator's name ("ZBL_EXTRA_LIFE"); the id in decimal for a value outside the table.
std::string NotificationTypeName(NotificationType type);

class LocalNotificationsPlugin {
public:
    using OptText = std::optional<std::string>;
    // The request handed to the poster: texts under fixed keys, in order; the
    // picture may be absent (null).
    using Request = std::vector<std::pair<std::string, OptText>>;

    static constexpr const char* kStatusKey = "player_notification_1";
    static constexpr const char* kAndroidClass = "com.harbrook.plugins.LocalNotificationsPlugin";
    static constexpr const char* kPushClass = "com.harbrook.plugins.gcm.RemoteNotificationPlugin";
    static constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";
    // Default message keys by id (0 to 32); empty where the kind has none.
    static constexpr int kMessageKeyCount = 33;
    static const char* DefaultMessageKey(NotificationType type);

    // ---- state (one copy per run) ----
    static inline std::string GAME_NAME;
    static inline bool initialized = false;
    static inline bool enabled = false;
    // The player's master switch.
    static inline bool notification_status = true;
    // Posts, cancels and switches, on the maker's test devices only.
    static inline std::vector<std::string> QAHACK_LPNsLog;

    // ---- posting; `when` of any kind, taken to UTC ----
    static void PostNotification(NotificationType tipo, engine::DateTime when, const OptText& optMessage,
                                 const engine::Json& extraData);
    static void PostNotification(NotificationType tipo, engine::DateTime when, const OptText& optTitle,
                                 const OptText& optMessage, const engine::Json& extraData);
    static void PostNotification(NotificationType tipo, engine::DateTime when, NotificationInterval interval,
                                 const OptText& optTitle, const OptText& optMessage, const engine::Json& extraData,
                                 NotificationPriority priority, bool useTimeModifier);
    static void PostNotifWithImage(NotificationType type, engine::DateTime when, NotificationInterval interval,
                                   const OptText& title, const OptText& message, const engine::Json& extraData,
                                   const OptText& imageUrl, NotificationPriority priority, bool useTimeModifier);
    // A random time between 09:00 and 18:00 local on the day of `when`, no night shift.
    static void PostRandomizedNotification(NotificationType tipo, engine::DateTime when, const OptText& optMessage,
                                           const engine::Json& extraData);

    // ---- cancelling and switching ----
    static void KillNotification(NotificationType tipo);
    static void Clear();
    static void EnableNotifications();
    static void DisableNotifications();
    static void EnableNotification(NotificationType tipo);
    static void DisableNotification(NotificationType tipo);
    static void ToggleNotification(bool val);

    // ---- queries and set-up ----
    static void Initialize(const std::string& gameName, bool available);
    static bool Available() { return enabled && initialized; }
    static bool IsNotificationEnabled() { return Available() && notification_status; }
    static bool IsInitialized() { return initialized; }
    static bool AllOn() { return notification_status; }
    static bool IsSingleInstanced(NotificationType tipo);
    static std::string Repeats(NotificationType) { return "1"; }
    static std::optional<NotificationType> ConvertIdToNotification(std::string_view id);
    static void RequestNotificationAccess();
    static bool PermissionRequested() { return true; }
    static bool NativeAreNotificationsEnabled();
    static void OpenDeviceSettings();
    // Moves a night time (23:00 to 07:59 local) forward by whole hours to 08 local.
    static engine::DateTime OfficeHours(engine::DateTime proposedTime);
    static bool AtNight(engine::DateTime time);
    static std::string LocalizeString(const std::string& message);

    static void ResetStatics();

private:
    static void Setup();
    static void Post(NotificationType tipo, engine::DateTime when, NotificationInterval interval,
                     const OptText& title, const OptText& message, bool useTimeModifier,
                     const engine::Json& extraData, const OptText& image, NotificationPriority priority);
    static void RefreshPushToken();

    // Bound by Initialize.
    static inline std::function<void(NotificationType, const Request&)> poster_;
    static inline std::function<void(NotificationType)> canceller_;
    static inline std::function<void()> switchOff_, switchOn_, clearer_, openSettings_;
    static inline std::function<bool()> enabledQuery_;
};

}  // namespace harbrook::plugins

// The short names every caller uses.
using harbrook::plugins::LocalNotificationsPlugin;
using harbrook::plugins::NotificationInterval;
using harbrook::plugins::NotificationPriority;
using harbrook::plugins::NotificationType;
