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
    // Whether the device lets this app show notifications; false while the
    // plugin is not available.
    static bool IsNotificationEnabled();
    static void ResetStatics();

private:
    static inline bool available_ = false;
    static inline std::string gameName_;
    static inline std::map<int, std::vector<Scheduled>> scheduled_;
    static inline std::map<int, int> kills_;
};
