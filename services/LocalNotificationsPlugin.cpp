#include "services/LocalNotificationsPlugin.h"

#include <algorithm>
#include <cmath>

#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"

void LocalNotificationsPlugin::Initialize(const std::string& gameName, bool available) {
    gameName_ = gameName;
    auto* p = platform::Platform::Current();
    available_ = available && p && p->Notifications();
    notification_status = engine::PlayerPrefs::GetInt(kStatusKey, 2) > 1;
}

void LocalNotificationsPlugin::Clear() {
    if (!available_) return;
    if (auto* p = platform::Platform::Current())
        if (auto* n = p->Notifications()) n->ClearAll();
}

bool LocalNotificationsPlugin::IsNotificationEnabled() {
    if (!available_) return false;
    platform::Platform* p = platform::Platform::Current();
    platform::LocalNotifications* n = p ? p->Notifications() : nullptr;
    return n && n->AreNotificationsEnabled() && notification_status;
}

void LocalNotificationsPlugin::EnableNotifications() {
    if (auto* p = platform::Platform::Current())
        if (auto* n = p->Notifications()) n->EnableNotifications();
    StoreStatus(true);
}

void LocalNotificationsPlugin::DisableNotifications() {
    if (!available_) return;
    if (auto* p = platform::Platform::Current())
        if (auto* n = p->Notifications()) n->DisableNotifications();
    StoreStatus(false);
    Clear();
}

void LocalNotificationsPlugin::StoreStatus(bool on) {
    notification_status = on;
    engine::PlayerPrefs::SetInt(kStatusKey, on ? 2 : 1);
    engine::PlayerPrefs::Save();
    if (TrackerManager* trackers = TrackerManager::Instance())
        trackers->track("All notification changed", "AllNotificationsChanged", on ? "true" : "false");
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, "OnPushNotificationsChanged");
}

void LocalNotificationsPlugin::ResetStatics() {
    available_ = false;
    notification_status = true;
    gameName_.clear();
    scheduled_.clear();
    kills_.clear();
}

void LocalNotificationsPlugin::PostNotification(NotificationType kind, engine::DateTime time,
                                                const std::string& message, const ExtraData& extraData) {
    PostNotification(kind, time, NotificationInterval::NO_INTERVAL, "", message, extraData,
                     NotificationPriority::DEFAULT, false);
}

void LocalNotificationsPlugin::PostNotification(NotificationType kind, engine::DateTime time,
                                                const std::string& title, const std::string& message,
                                                const ExtraData& extraData) {
    PostNotification(kind, time, NotificationInterval::NO_INTERVAL, title, message, extraData,
                     NotificationPriority::DEFAULT, false);
}

void LocalNotificationsPlugin::PostNotification(NotificationType kind, engine::DateTime time,
                                                NotificationInterval interval, const std::string& title,
                                                const std::string& message, const ExtraData& extraData,
                                                NotificationPriority priority, bool timeModifier) {
    scheduled_[static_cast<int>(kind)].push_back({kind, time, interval, title, message, extraData, priority, timeModifier});
    if (!available_) return;
    platform::Platform* p = platform::Platform::Current();
    platform::LocalNotifications* n = p ? p->Notifications() : nullptr;
    if (!n) return;
    engine::Json extra = engine::Json::object();
    for (const auto& [key, value] : extraData) extra[key] = value;
    const double seconds = std::max(0.0, std::floor((time - engine::DateTime::UtcNow()).TotalSeconds()));
    platform::NotificationPost post;
    post.type = std::to_string(static_cast<int>(kind));
    post.title = title;
    post.message = message;
    post.seconds = std::to_string(static_cast<long long>(seconds));
    post.withInterval = interval == NotificationInterval::NO_INTERVAL ? "false" : "true";
    post.interval = std::to_string(static_cast<int>(interval));
    post.extraData = engine::Dump(extra);
    post.priority = std::to_string(static_cast<int>(priority));
    n->PostNotification(post);
}

void LocalNotificationsPlugin::KillNotification(NotificationType kind) {
    scheduled_.erase(static_cast<int>(kind));
    ++kills_[static_cast<int>(kind)];
    if (!available_) return;
    platform::Platform* p = platform::Platform::Current();
    if (platform::LocalNotifications* n = p ? p->Notifications() : nullptr)
        n->CancelNotification(std::to_string(static_cast<int>(kind)), "", "", "false");
}

std::vector<LocalNotificationsPlugin::Scheduled> LocalNotificationsPlugin::Pending(NotificationType kind) {
    auto it = scheduled_.find(static_cast<int>(kind));
    return it == scheduled_.end() ? std::vector<Scheduled>{} : it->second;
}

int LocalNotificationsPlugin::KillCount(NotificationType kind) {
    auto it = kills_.find(static_cast<int>(kind));
    return it == kills_.end() ? 0 : it->second;
}
