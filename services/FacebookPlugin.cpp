#include "services/FacebookPlugin.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/social/SocialNetwork.h"

namespace {
platform::SocialNetwork* Sdk() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Social() : nullptr;
}
}  // namespace

// The token upload comes with the plugins subsystem; until then nothing is asked or sent.
void FacebookPlugin::init(const std::string& objectName, const std::string& gameName) {
    if (initialized_) return;
    objectName_ = objectName;
    gameName_ = gameName;
    initialized_ = true;
}

void FacebookPlugin::requestAppUserId() {}

void FacebookPlugin::SendAccessToken() {}

bool FacebookPlugin::IsLoggedIn() {
    platform::SocialNetwork* sdk = Sdk();
    return sdk && sdk->LoggedIn();
}

bool FacebookPlugin::TaskAvailable(FBTasks task) {
    platform::SocialNetwork* sdk = Sdk();
    if (!sdk || !sdk->Available() || task == FBTasks::TASK_NONE) return false;
    if (task == FBTasks::TASK_LOGIN) return !sdk->LoggedIn() && !sdk->LoginPending();
    return sdk->LoggedIn();
}

void FacebookPlugin::PerformTask(FBTasks task) {
    if (task != FBTasks::TASK_LOGIN) {
        engine::Log::Warning("FacebookPlugin: task " + std::to_string(static_cast<int>(task)) + " is not available");
        return;
    }
    if (!TaskAvailable(task)) return;
    Sdk()->LogIn(&FacebookPlugin::OnLoginDone);
}

void FacebookPlugin::OnLoginDone(bool ok, const std::string& userIdOrError) {
    if (ok) {
        if (::Player* player = App::Player()) {
            player->Properties().online_fb_id = userIdOrError;
            player->Save();
        }
    } else {
        engine::Log::Info("FacebookPlugin: login ended without a session: " + userIdOrError);
    }
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, "OnFacebookPluginUpdate");
}

void FacebookPlugin::ResetStatics() {
    initialized_ = false;
    objectName_.clear();
    gameName_.clear();
}
