#include "services/SignInWithApplePlugin.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"

bool SignInWithApplePlugin::IsLoggedIn() {
    return InstanceExists() && !instance->appleUserId.empty();
}

void SignInWithApplePlugin::Logout() {
    if (::Player* player = App::Player()) {
        player->email.clear();
        player->Properties().SetProfileName("Player");
        player->Properties().appleUserId.clear();
        player->SaveState();
    }
    appleUserId.clear();
}
