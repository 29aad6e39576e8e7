#include "engagement/MysteryGiftManager.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

bool MysteryGiftManager::OnSceneChange() {
    ::Player* player = App::Player();
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!player || meta.PlayerLevel() != App::getGameEcon()->mysteryGiftUnlockLevel || !justLevelledUp ||
        !freeTrialAvailable || player->Properties().MysteryGiftReceived)
        return false;
    if (!meta.ShowUGUIMonolith("KVMysteryGiftPopup", false)) return false;
    player->Properties().MysteryGiftReceived = true;
    player->Properties().Save(true);
    return true;
}
