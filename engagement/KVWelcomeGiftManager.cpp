#include "engagement/KVWelcomeGiftManager.h"

#include "core/app/App.h"
#include "engine/base/Log.h"
#include "framework/behaviour/MetaGameBehavior.h"

bool KVWelcomeGiftManager::ShowWelcomeGiftPopup() {
    if (!App::initialServerCallDone) {
        engine::Log::Info("Server not synced, don't check for welcome gift");
        return false;
    }
    if (!giftAvailable) {
        engine::Log::Info("WELCOME GIFT NOT AVAILABLE");
        return false;
    }
    return MetaGameBehavior::Current().ShowUGUIMonolith("KVWelcomeGiftPopup", false) != nullptr;
}
