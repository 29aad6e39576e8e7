/*
 * Runs the platform's account sign-in and keeps the user id in two places, this instance and the
 * player's saved properties. LogIn answers later through a callback, which stores the id before it
 * raises the event, so listeners already see the new state.
 */
#include "services/SignInWithApplePlugin.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "platform/signin/PlatformSignIn.h"

namespace {
platform::PlatformSignIn* Service() { return &platform::PlatformSignIn::Current(); }
}  // namespace

bool SignInWithApplePlugin::IsSupported() {
    platform::PlatformSignIn* s = Service();
    return s && s->Supported();
}

bool SignInWithApplePlugin::IsSignInAvailable() {
    platform::PlatformSignIn* s = Service();
    return s && s->Available();
}

void SignInWithApplePlugin::LogIn() {
    ++loginRequests;
    platform::PlatformSignIn* s = Service();
    if (!s) {
        OnSignInComplete.Invoke(false);
        return;
    }
    engine::Ref<SignInWithApplePlugin> self(this);
    s->SignIn([self](bool success, const std::string& userId) {
        // The instance may be gone when the answer comes; then nothing is stored and no event is
        // raised.
        if (!self) return;
        if (success && !userId.empty()) {
            self->appleUserId = userId;
            if (::Player* player = App::Player()) {
                player->Properties().appleUserId = userId;
                player->SaveState();
            }
        }
        // A success without a user id is reported as a failure.
        OnSignInComplete.Invoke(success && !userId.empty());
    });
}

bool SignInWithApplePlugin::IsLoggedIn() {
    // Checks for the instance first, so that asking does not create one.
    return InstanceExists() && !instance->appleUserId.empty();
}

void SignInWithApplePlugin::Logout() {
    if (::Player* player = App::Player()) {
        player->email.clear();
        player->Properties().SetProfileName("Player");
        player->Properties().appleUserId.clear();
        player->SaveState();
    }
    // Runs even without a player. Logout raises no event.
    appleUserId.clear();
}
