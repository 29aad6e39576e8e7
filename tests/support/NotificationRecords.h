#pragma once
// Reads what the game asked of the device's notification scheduler: the
// pending notifications of a kind (as the stand-in holds them) and the
// cancels it received.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/LocalNotificationsPlugin.h"

namespace hbtest {

// Dereferences the current platform unchecked, so a platform must be installed first.
inline platform::LocalNotifications& DeviceNotifications() {
    return *platform::Platform::Current()->Notifications();
}

// Makes the bridge available, as the app's start-up does.
inline void StartNotifications(const std::string& gameName = "Test Trivia") {
    LocalNotificationsPlugin::Initialize(gameName, true);
}

// PendingOf fills this by position, so the field order must match its initialiser.
struct PendingNotification {
    engine::DateTime time;  // UTC
    std::string title;
    std::string message;
    engine::Json extraData;
    std::optional<std::string> image;
    bool repeats = false;
    std::int64_t interval = 0;
    int priority = 0;
};

inline std::vector<PendingNotification> PendingOf(NotificationType kind) {
    std::vector<PendingNotification> out;
    for (const platform::ScheduledNotification& n : DeviceNotifications().Scheduled()) {
        if (n.type != static_cast<int>(kind)) continue;
        // dueAt is in Unix seconds, and the result is marked as UTC.
        out.push_back({engine::DateTime::SpecifyKind(engine::DateTime::FromUnixTimeSeconds(n.dueAt),
                                                     engine::DateTimeKind::Utc),
                       n.title, n.message, engine::ParseJson(n.extraData), n.image, n.repeats, n.interval, n.priority});
    }
    return out;
}

inline int CancelsOf(NotificationType kind) {
    int count = 0;
    // Cancels and posts hold the kind as decimal text, unlike scheduled entries, which hold an
    // int: a kind of value 3 matches "3". Repeated cancels all count.
    for (const platform::NotificationCancel& c : DeviceNotifications().Cancels())
        if (c.type == std::to_string(static_cast<int>(kind))) ++count;
    return count;
}

inline std::vector<platform::NotificationPost> PostsOf(NotificationType kind) {
    std::vector<platform::NotificationPost> out;
    for (const platform::NotificationPost& p : DeviceNotifications().Posts())
        if (p.type == std::to_string(static_cast<int>(kind))) out.push_back(p);
    return out;
}

}  // namespace hbtest
