#include "services/SignInWithApplePlugin.h"

#include "engine/base/Log.h"

void SignInWithApplePlugin::LogIn() {
    ++loginRequests;
    engine::Log::Info("SignInWithApplePlugin: LogIn");
}
