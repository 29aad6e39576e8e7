#pragma once
// The bridge to the device's local-notification scheduler.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"

// Notification kinds; the value is the notification id.
enum class NotificationType { ZBL_EXTRA_LIFE = 25, ZBL_QUESTION_OF_THE_DAY = 26, ZBL_KEEP_PLAYING = 29, ZBL_MISSIONS = 36 };
enum class NotificationInterval { NO_INTERVAL = 0 };
enum class NotificationPriority { DEFAULT = 0 };

class LocalNotificationsPlugin {
public:
    using ExtraData = std::map<std::string, std::string>;
    // One scheduled notification as the game asked for it.
    struct Scheduled {
        NotificationType kind = NotificationType::ZBL_EXTRA_LIFE;
        engine::DateTime time;
        NotificationInterval interval = NotificationInterval::NO_INTERVAL;
        std::string title;
        std::string message;
        ExtraData extraData;
        NotificationPriority priority = NotificationPriority::DEFAULT;
        bool timeModifier = false;
    };

    // Schedules one notification of that kind at that time (no title, no repeat).
    static void PostNotification(NotificationType kind, engine::DateTime time, const std::string& message,
                                 const ExtraData& extraData);
    static void PostNotification(NotificationType kind, engine::DateTime time, const std::string& title,
                                 const std::string& message, const ExtraData& extraData);
    static void PostNotification(NotificationType kind, engine::DateTime time, NotificationInterval interval,
                                 const std::string& title, const std::string& message, const ExtraData& extraData,
                                 NotificationPriority priority, bool timeModifier);
    // Cancels the scheduled notifications of that kind.
    static void KillNotification(NotificationType kind);
    // What is scheduled now, per kind, in posting order (debug pages and tests).
    static std::vector<Scheduled> Pending(NotificationType kind);
    // How often a kind was cancelled.
    static int KillCount(NotificationType kind);

    // Connects the native plugin for this title; `available` says whether it may be used.
    static void Initialize(const std::string& gameName, bool available);
    // Cancels every scheduled notification while the plugin is available.
    static void Clear();
    static bool IsAvailable() { return available_; }
    // Whether notifications reach the player: the plugin is available, the
    // device lets this app show them and the player's switch is on.
    static bool IsNotificationEnabled();

    // The player's switch; true means on. Read from "player_notification_1"
    // by Initialize (absent reads as on).
    static inline bool notification_status = true;
    static constexpr const char* kStatusKey = "player_notification_1";
    // Switch the player's notifications on or off: stored (2 on, 1 off) and
    // saved, tracked and posted as "OnPushNotificationsChanged". Switching off
    // also clears what is scheduled, and does nothing while the plugin is not
    // available.
    static void EnableNotifications();
    static void DisableNotifications();
    static void ResetStatics();

private:
    static void StoreStatus(bool on);
    static inline bool available_ = false;
    static inline std::string gameName_;
    static inline std::map<int, std::vector<Scheduled>> scheduled_;
    static inline std::map<int, int> kills_;
};
