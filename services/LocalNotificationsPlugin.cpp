#include "services/LocalNotificationsPlugin.h"

#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"

void LocalNotificationsPlugin::Initialize(const std::string& gameName, bool available) {
    gameName_ = gameName;
    auto* p = platform::Platform::Current();
    available_ = available && p && p->Notifications();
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
    return n && n->AreNotificationsEnabled();
}

void LocalNotificationsPlugin::ResetStatics() {
    available_ = false;
    gameName_.clear();
}
