#pragma once
// The bridge to the social-network SDK: start-up, login, the player's social
// ids and profile name, app links for the deep-link component, and the access
// token for the back-end. Class-wide state for the run; main thread only.
// The token is a secret: it is kept only in the player's protected storage
// and sent only to the back-end, never logged or shown.
#include <string>
#include <vector>

enum class FBTasks { TASK_NONE = 0, TASK_LOGIN = 1, TASK_INVITE = 2, TASK_LIKE = 3, PUBLISH = 4 };
enum class FBRequest { LOGIN = 0, USER_INFO = 1, GET_FRIENDS = 2, LIKES = 3, PUBLISH = 4 };

class FacebookPlugin {
public:
    static constexpr const char* kUpdateMessage = "OnFacebookPluginUpdate";
    static constexpr const char* kProfileQuery = "/me?fields=first_name,last_name,picture";

    // Once per run: keeps the names, reads the login permissions of the
    // configuration and starts the SDK.
    static void init(const std::string& gameObjectName, const std::string& gameName);
    static bool IsInitialized() { return initialized_; }
    // Nothing to ask on this platform.
    static void requestAppUserId() {}

    static bool IsLoggedIn();
    static bool TaskAvailable(FBTasks task);
    static void MakeTaskAvailable(FBTasks task);
    static void MakeTaskComplete(FBTasks task);
    // The login starts the SDK login with the read permissions; other tasks do nothing.
    static void PerformTask(FBTasks task);

    static const std::string& UserAccessToken() { return userAccessToken_; }
    // A token other than the player's stored one is kept, stored and marked
    // to be sent; the same token does nothing.
    static void SetUserAccessToken(const std::string& token);
    // Posts the player's token to the back-end once after it changed.
    static void SendAccessToken();
    // A changed token waits to be sent.
    static bool AccessTokenRefreshed() { return accessTokenRefreshed_; }

    static const std::string& userFbid() { return userFbid_; }
    static const std::vector<std::string>& LoginReadPermissions() { return loginReadPermissions_; }
    static const std::string& GameObjectName() { return gameObjectName_; }
    static const std::string& GameName() { return gameName_; }

    static void ResetStatics();

private:
    static void InitComplete();
    static void OnAppLink(const std::string& url, const std::string& targetUrl);
    static void LoginComplete(bool loggedIn);
    static void OnLoginActions();
    static void RetrieveBasicInfo();
    static void OnBasicInfo(const std::string& raw, const std::string& error);
    static void Post(bool success, FBRequest request);

    static inline bool initialized_ = false;
    static inline std::string gameObjectName_;
    static inline std::string gameName_;
    static inline std::string userFbid_;
    static inline std::string userAccessToken_;
    static inline bool accessTokenRefreshed_ = false;
    static inline std::vector<std::string> loginReadPermissions_;
    static inline std::vector<FBTasks> availableTasks_;
    static inline std::vector<FBTasks> completedTasks_;
};
