#pragma once
// The platform's own account sign-in, over the platform's sign-in service
// (unsupported on this platform unless a test switches it on): the sign-in
// hands its user id to the player's properties; logout clears it. Made on
// first use.
#include <string>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"

class SignInWithApplePlugin : public MonoSingletonSelfGenerating<SignInWithApplePlugin> {
public:
    static bool IsSupported();
    static bool IsSignInAvailable();
    static int iOSVersion() { return 0; }
    // Starts the platform's sign-in; its outcome comes through OnSignInComplete.
    void LogIn();
    // The instance exists and holds a user.
    static bool IsLoggedIn();
    // Clears the player's e-mail and sign-in and names the profile "Player".
    void Logout();

    bool initialized = false;
    std::string appleUserId;
    // Sign-ins asked for in this run.
    int loginRequests = 0;

    // Raised with the outcome of a sign-in.
    static inline engine::Event<bool> OnSignInComplete;
};
