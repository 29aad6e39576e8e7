#include "engagement/KVInviteManager.h"

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "ui/windows/MXRWindow.h"

MXRWindow* KVInviteManager::ShowInvitePopup(KVInviteStatus) {
    if (!Instance()) return nullptr;
    // The invite window's state is handed over once that window exists.
    return MetaGameBehavior::Current().ShowUGUIMonolith(UsesFriendCodes ? "KVInviteV2" : "KVInvite", false);
}

bool KVInviteManager::CanShowFTUX() {
    const GameEcon& econ = *App::getGameEcon();
    return econ.FInviterEnabled && MetaGameBehavior::Current().PlayerLevel() >= econ.FInviterFTUX &&
           CPlayerPrefs::GetInt(kFtuxKey, 0) == 0;
}

bool KVInviteManager::ShowFTUX() {
    CPlayerPrefs::SetInt(kFtuxKey, 1);
    CPlayerPrefs::Save();
    return ShowInvitePopup(KVInviteStatus::INVITE) != nullptr;
}

bool KVInviteManager::RewardAvailable() {
    KVInviteManager* manager = Instance();
    return manager && manager->friendsAwaitingReward > 0;
}

bool KVInviteManager::ShowRecommendPopupWhenReady() {
    if (!recommendDue) return false;
    recommendDue = false;
    ++recommendShown;
    return true;
}

void KVInviteManager::SafeSaveAndSend(const std::string& code) {
    KVInviteManager* manager = Instance();
    if (code.empty() || !manager) return;
    manager->sentCodes.push_back(code);
}
