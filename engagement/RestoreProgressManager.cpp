#include "engagement/RestoreProgressManager.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"

void RestoreProgressManager::Register() {
    engine::TypeRegistry::Register<RestoreProgressManager>("RestoreProgressManager");
}

void RestoreProgressManager::ImportUser(const std::shared_ptr<engine::Json>& answer) {
    engine::PlayerPrefs::DeleteKey(kPreviousProgressionKey);
    if (::Player* player = App::Player()) {
        PlayerProperties& bag = player->Properties();
        bag.imported = true;
        bag.oldSupportId = answer ? harbrook::storage::JsonDictionary::FromValue(*answer).getString("old_support_id")
                                  : std::string();
    }
    if (ServerHandler* sync = ServerHandler::Instance()) sync->UpdatedFromServer(answer, true);
    auto data = std::make_shared<engine::Json>(engine::Json::object());
    (*data)["response"] = answer ? *answer : engine::Json();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, "OnServerImportResponded", data);
}

bool RestoreProgressManager::HasPreviousProgression() { return engine::PlayerPrefs::HasKey(kPreviousProgressionKey); }

bool RestoreProgressManager::ShouldShowReminder() const {
    return !signedIn && MetaGameBehavior::Current().PlayerLevel() >= kReminderLevel &&
           !engine::PlayerPrefs::HasKey(kReminderShownKey);
}

void RestoreProgressManager::ShowSignInReminder() {
    MetaGameBehavior::Current().ShowUGUIMonolith("KVRestoreProgressionPopup", false);
    engine::PlayerPrefs::SetInt(kReminderShownKey, 1);
    engine::PlayerPrefs::Save();
}
