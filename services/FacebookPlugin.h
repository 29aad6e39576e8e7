#pragma once
// The bridge to the social-network SDK.
#include <string>

enum class FBTasks { TASK_NONE = 0, TASK_LOGIN = 1, TASK_INVITE = 2, TASK_LIKE = 3, PUBLISH = 4 };

class FacebookPlugin {
public:
    // Starts the SDK once, answering to the native callback object `objectName`.
    static void init(const std::string& objectName, const std::string& gameName);
    static bool IsInitialized() { return initialized_; }
    // Asks for the app-scoped user id; the answer comes to NativeCallbacks.
    static void requestAppUserId();
    // Sends the player id and access token to the back-end.
    static void SendAccessToken();

    // Whether the SDK can perform `task` now: a login while the SDK is there
    // and no session exists (nor a login waits), anything else with a session.
    static bool TaskAvailable(FBTasks task);
    static bool IsLoggedIn();
    // Starts the task (only the login is wired). A login that ends links the
    // session's user id to the player when it succeeded; either way
    // "OnFacebookPluginUpdate" is posted.
    static void PerformTask(FBTasks task);
    static void ResetStatics();

private:
    static void OnLoginDone(bool ok, const std::string& userIdOrError);
    static inline bool initialized_ = false;
    static inline std::string objectName_;
    static inline std::string gameName_;
};
