#pragma once
// The bridge to the social-network SDK.
#include <string>

class FacebookPlugin {
public:
    // Starts the SDK once, answering to the native callback object `objectName`.
    static void init(const std::string& objectName, const std::string& gameName);
    static bool IsInitialized() { return initialized_; }
    // Asks for the app-scoped user id; the answer comes to NativeCallbacks.
    static void requestAppUserId();
    // Sends the player id and access token to the back-end.
    static void SendAccessToken();
    static void ResetStatics();

private:
    static inline bool initialized_ = false;
    static inline std::string objectName_;
    static inline std::string gameName_;
};
