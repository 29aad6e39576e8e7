#include "engagement/KVInviteManager.h"

#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/windows/MXRWindow.h"

MXRWindow* KVInviteManager::ShowInvitePopup(KVInviteStatus) {
    if (!Instance()) return nullptr;
    // The invite window's state is handed over once that window exists.
    return MetaGameBehavior::Current().ShowUGUIMonolith("KVInvite", false);
}

void KVInviteManager::SafeSaveAndSend(const std::string& code) {
    KVInviteManager* manager = Instance();
    if (code.empty() || !manager) return;
    manager->sentCodes.push_back(code);
}
