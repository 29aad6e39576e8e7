#pragma once
// The bridge to the platform's own account sign-in; made on first use. The
// sign-in flow itself comes with the sign-in plugin; until then a request is
// only recorded.
#include "core/app/Singletons.h"

class SignInWithApplePlugin : public MonoSingletonSelfGenerating<SignInWithApplePlugin> {
public:
    // Starts the platform sign-in.
    void LogIn();
    // Sign-ins asked for in this run.
    int loginRequests = 0;
};
