/*
 * Marks a level-1 player as new when a server sync arrives, and later lets that player collect one
 * gift at the unlock level. The marks live in CPlayerPrefs, while IsServerSynced starts false in
 * each run and holds the popup back until a sync has come. OnServerSync writes the new-user mark,
 * ShowWelcomeGiftPopup tests it together with the level, and GiftCollected sets the mark that ends
 * the offer.
 */
#include "engagement/KVWelcomeGiftManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"

namespace {

int PlayerLevel() {
    ::Player* player = App::Player();
    // Level 0 stands for no player; it never equals 1, so a sync without a player marks nobody.
    return player ? player->level() : 0;
}

}  // namespace

bool KVWelcomeGiftManager::IsNewUser() {
    return CPlayerPrefs::HasKey(kNewUserPref) && CPlayerPrefs::GetBool(kNewUserPref);
}

bool KVWelcomeGiftManager::IsWelcomeGiftAvailable() {
    // The level must match exactly: with UnlockLevel 14, a new player at 13 or 15 gets false, so a
    // gift left uncollected at 14 lapses on the next level-up.
    return UnlockLevel != -1 && IsNewUser() && PlayerLevel() == UnlockLevel && !CPlayerPrefs::GetBool(kCollectedPref);
}

bool KVWelcomeGiftManager::HasWelcomeGiftAwarded() { return IsNewUser() && CPlayerPrefs::GetBool(kCollectedPref); }

void KVWelcomeGiftManager::GiftCollected() {
    CPlayerPrefs::SetBool(kCollectedPref, true);
    PrefsSerializationManager::SavePlayerPrefs();
}

bool KVWelcomeGiftManager::ShowWelcomeGiftPopup() {
    if (!IsServerSynced) {
        engine::Log::Error("Server not synced, don't check for welcome gift");
        return false;
    }
    if (!IsWelcomeGiftAvailable()) {
        engine::Log::Error("WELCOME GIFT NOT AVAILABLE");
        return false;
    }
    MetaGameBehavior::Current().ShowUGUIMonolith("KVWelcomeGiftPopup", false);
    return true;
}

void KVWelcomeGiftManager::OnServerSync(const Notification&) {
    if (!CPlayerPrefs::HasKey(kNewUserPref) && PlayerLevel() == 1) {
        CPlayerPrefs::SetBool(kNewUserPref, true);
        // A collected mark already stored is kept, so marking the player new can't reopen a gift.
        if (!CPlayerPrefs::HasKey(kCollectedPref)) CPlayerPrefs::SetBool(kCollectedPref, false);
        PrefsSerializationManager::SavePlayerPrefs();
    }
    IsServerSynced = true;
}

void KVWelcomeGiftManager::InitMonoSingleton() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
}

void KVWelcomeGiftManager::OnDestroy() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

void KVWelcomeGiftManager::Register() {
    engine::TypeRegistry::Register<KVWelcomeGiftManager>("KVWelcomeGiftManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<KVWelcomeGiftManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    NotificationCenter::RegisterHandler<KVWelcomeGiftManager>(kSyncMessage, &KVWelcomeGiftManager::OnServerSync);
}
