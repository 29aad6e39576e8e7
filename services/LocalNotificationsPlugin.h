#pragma once
// The bridge to the device's local-notification scheduler.
#include <string>

class LocalNotificationsPlugin {
public:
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
};
