#pragma once
// The platform's account sign-in service. This platform does not offer one:
// by default it reports itself unsupported and unavailable and never signs
// in. Tests switch it to supported, with a scripted user id to hand out or a
// failure, to exercise the buttons that stay dormant in the shipped game.
#include <functional>
#include <string>

namespace platform {

class PlatformSignIn {
public:
    // The device's one service, made on first use.
    static PlatformSignIn& Current();
    // Back to the shipped state: unsupported, nothing scripted.
    static void Reset();

    // The outcome of a sign-in: success and the platform user id.
    using Done = std::function<void(bool success, const std::string& userId)>;

    bool Supported() const { return supported_; }
    bool Available() const { return supported_ && available_; }
    // Starts a sign-in; unsupported, it fails at once.
    void SignIn(Done done);
    int SignInCalls() const { return signInCalls_; }

    // Control surface.
    void SetSupported(bool supported, bool available = true) {
        supported_ = supported;
        available_ = available;
    }
    void ScriptUser(std::string userId) {
        scriptedUser_ = std::move(userId);
        fails_ = false;
    }
    void ScriptFailure() { fails_ = true; }

private:
    bool supported_ = false;
    bool available_ = false;
    bool fails_ = false;
    std::string scriptedUser_;
    int signInCalls_ = 0;
};

}  // namespace platform
