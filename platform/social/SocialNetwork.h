#pragma once
// The social-network SDK: whether it can be used on this device, one session
// and a login that succeeds, is cancelled or fails on command. The sharing,
// friends and token parts join with the plugins that use them.
#include <functional>
#include <string>

#include "platform/Completion.h"

namespace platform {

class SocialNetwork {
public:
    enum class LoginOutcome { Succeed, Cancel, Fail };
    // ok: a session now exists; userId is the app-scoped id then, else error.
    using Done = std::function<void(bool ok, const std::string& userIdOrError)>;

    bool Available() const { return available_; }
    bool LoggedIn() const { return !userId_.empty(); }
    const std::string& UserId() const { return userId_; }
    // Starts a login; one at a time (a second while one waits is refused at once).
    void LogIn(Done done);
    void LogOut() { userId_.clear(); }
    int LoginCalls() const { return loginCalls_; }
    bool LoginPending() const { return static_cast<bool>(pending_); }

    // Control surface.
    void SetAvailable(bool available) { available_ = available; }
    void SetLoginOutcome(LoginOutcome outcome, std::string userId = "sn-1000001") {
        outcome_ = outcome;
        nextUserId_ = std::move(userId);
    }
    void SetCompletion(Completion c) { completion_ = c; }
    // Answers the held login.
    void Release();

private:
    void Finish();
    bool available_ = true;
    std::string userId_;
    std::string nextUserId_ = "sn-1000001";
    LoginOutcome outcome_ = LoginOutcome::Succeed;
    Completion completion_ = Completion::Immediate;
    int loginCalls_ = 0;
    Done pending_;
};

}  // namespace platform
