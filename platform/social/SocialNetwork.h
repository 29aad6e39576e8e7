#pragma once
// The social-network SDK: start-up (succeeds or fails), one session with its
// access token, login with read permissions (succeeds, is cancelled or fails),
// the graph query of the user's profile, and the app links a launch carries.
// Every asynchronous call answers inside the call or, held, when the test
// releases it. What it records (calls, permissions, queries) never includes
// the token.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Completion.h"

namespace platform {

class SocialNetwork {
public:
    // The build version of the social SDK this stand-in plays.
    static constexpr const char* kSdkVersion = "stand-in 1.0";
    std::string SdkVersion() const { return kSdkVersion; }

    enum class LoginOutcome { Succeed, Cancel, Fail };
    // ok: a session now exists; userId is the app-scoped id then, else error.
    using Done = std::function<void(bool ok, const std::string& userIdOrError)>;
    struct AccessToken {
        std::string userId;
        std::string token;
    };
    // A graph answer: the raw JSON text, or an error text.
    struct GraphResult {
        std::string raw;
        std::string error;
    };
    struct AppLink {
        std::string url;
        std::string targetUrl;
    };
    struct Profile {
        std::string firstName = "Sam";
        std::string lastName = "Rivers";
        bool silhouette = false;
    };

    // Whether the SDK can start on this device (its start-up fails otherwise).
    bool Available() const { return available_; }
    // Starts the SDK; `done` runs when it has finished, whatever the outcome.
    void Init(std::function<void()> done);
    bool IsInitialized() const { return initialized_; }
    int InitCalls() const { return initCalls_; }

    bool LoggedIn() const { return !userId_.empty(); }
    const std::string& UserId() const { return userId_; }
    // Starts a login; one at a time (a second while one waits is refused at once).
    void LogIn(Done done) { LogInWithReadPermissions({}, std::move(done)); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done);
    void LogOut();
    int LoginCalls() const { return loginCalls_; }
    bool LoginPending() const { return loginPending_; }
    const std::vector<std::string>& LastPermissions() const { return lastPermissions_; }
    // The session's token; none while logged out.
    std::optional<AccessToken> CurrentAccessToken() const;

    // "/me?fields=..." with the method "GET": the profile of the session's user.
    void GraphQuery(const std::string& query, const std::string& method, std::function<void(const GraphResult&)> done);
    const std::vector<std::string>& Queries() const { return queries_; }

    void GetAppLink(std::function<void(const AppLink&)> done);
    void FetchDeferredAppLink(std::function<void(const AppLink&)> done);

    // Control surface.
    void SetAvailable(bool available) { available_ = available; }
    void SetLoginOutcome(LoginOutcome outcome, std::string userId = "sn-1000001") {
        outcome_ = outcome;
        nextUserId_ = std::move(userId);
    }
    // The token the next successful login hands out.
    void SetNextToken(std::string token) { nextToken_ = std::move(token); }
    void SetProfile(Profile profile) { profile_ = std::move(profile); }
    // A non-empty text makes every graph query fail with it.
    void SetGraphError(std::string error) { graphError_ = std::move(error); }
    void SetAppLink(AppLink link) { appLink_ = std::move(link); }
    void SetDeferredAppLink(AppLink link) { deferredLink_ = std::move(link); }
    void SetCompletion(Completion c) { completion_ = c; }
    // Answers every held call, oldest first.
    void Release();
    size_t HeldCount() const { return held_.size(); }

private:
    void Answer(std::function<void()> step);
    bool available_ = true;
    bool initialized_ = false;
    int initCalls_ = 0;
    std::string userId_;
    std::string token_;
    std::string nextUserId_ = "sn-1000001";
    std::string nextToken_ = "sn-token-7f3a91c2";
    LoginOutcome outcome_ = LoginOutcome::Succeed;
    Completion completion_ = Completion::Immediate;
    int loginCalls_ = 0;
    bool loginPending_ = false;
    std::vector<std::string> lastPermissions_;
    std::vector<std::string> queries_;
    Profile profile_;
    std::string graphError_;
    AppLink appLink_, deferredLink_;
    std::vector<std::function<void()>> held_;
};

}  // namespace platform
