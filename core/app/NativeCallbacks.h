#pragma once
// The scene object the native plugins address their callbacks to, by its name
// "NativeCallbacks". Kept across scenes; a copy in a later scene removes itself.
#include <string>

#include "core/app/Singletons.h"

class Notification;

class NativeCallbacks : public MonoSingleton<NativeCallbacks> {
public:
    void InitMonoSingleton() override;

    // ---- message handlers ----
    void OnDeferredReady(const Notification& notification);

    // ---- native callbacks ----
    // Kept only while "adxReferral" is still "none".
    void OnAdxReferral(const std::string& referral);
    // The social SDK's app user id; "fail" is stored as "sent".
    void OnFacebookRequestAppUserId(const std::string& message);
    void setVideoWatcher();
    void updateDeviceToken();
    void ReceivedLowMemWarning(const std::string& text);
    void IOSDidRegisterForNotifications(const std::string& message);
    int tapMultiplier(int taps) const { return taps; }
    void OnAppRated() {}
    void OnLowMemory() {}

    static bool created;
    static engine::Ref<engine::GameObject> objectContainer;
    static bool tokenReceived;
    static bool sentLowMemoryWarning;

    // A native message by name, through the table of handlers; an unknown
    // name is logged as a warning.
    void Receive(const std::string& name, const std::string& argument);

    static void Register();
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    int sceneLoadedToken_ = 0;
    int receiverToken_ = 0;
};
