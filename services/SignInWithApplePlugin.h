#pragma once
// The platform's own account sign-in, which this platform does not offer: it
// answers "unsupported", never signs in, and clears the sign-in on logout.
// Made on first use.
#include <string>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"

class SignInWithApplePlugin : public MonoSingletonSelfGenerating<SignInWithApplePlugin> {
public:
    static bool IsSupported() { return false; }
    static bool IsSignInAvailable() { return false; }
    static int iOSVersion() { return 0; }
    // Nothing to start on this platform; the request is only counted.
    void LogIn() { ++loginRequests; }
    // The instance exists and holds a user.
    static bool IsLoggedIn();
    // Clears the player's e-mail and sign-in and names the profile "Player".
    void Logout();

    bool initialized = false;
    std::string appleUserId;
    // Sign-ins asked for in this run.
    int loginRequests = 0;

    // Raised with the outcome of a sign-in; never on this platform.
    static inline engine::Event<bool> OnSignInComplete;
};
