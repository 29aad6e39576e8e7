/*
 * Keeps the notification prompt's next due date and showing count in CPlayerPrefs, and asks the
 * system for notification access when the singleton is set up or the prompt is made visible.
 * SetPromptSeen moves both stored values on together.
 */
#include "services/KVNotificationPromptManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/economy/GameEcon.h"
#include "services/LocalNotificationsPlugin.h"

void KVNotificationPromptManager::InitMonoSingleton() { LocalNotificationsPlugin::RequestNotificationAccess(); }

engine::DateTime KVNotificationPromptManager::notifyAtDate() const {
    return MXRDateTime::Parse(CPlayerPrefs::GetString(notifPromptTracking), engine::DateTime::MinValue);
}

void KVNotificationPromptManager::setNotifyAtDate(engine::DateTime value) {
    CPlayerPrefs::SetString(notifPromptTracking, value.ToString());
}

int KVNotificationPromptManager::numTimesSeen() const { return CPlayerPrefs::GetInt(timesPrompted, 0); }

void KVNotificationPromptManager::setNumTimesSeen(int value) { CPlayerPrefs::SetInt(timesPrompted, value); }

// An unlock level of zero or less turns the prompt off, as does a missing economy.
bool KVNotificationPromptManager::promptEnabled() const {
    GameEcon* econ = App::getGameEcon();
    return econ && econ->notificationPromptUnlockLevel > 0;
}

void KVNotificationPromptManager::SetPromptSeen() {
    GameEcon* econ = App::getGameEcon();
    // Without an economy the interval is 0 days, so the prompt is due again at once.
    const int days = econ ? econ->notificationUnlockInterval : 0;
    setNotifyAtDate(DateTimeCheat::Now().AddDays(days));
    setNumTimesSeen(numTimesSeen() + 1);
    // The setters do not save, so one call here writes out both values.
    CPlayerPrefs::Save();
}

void KVNotificationPromptManager::SetNotifVisibility(bool show) {
    // Hiding needs no action; only showing asks for access.
    if (show) LocalNotificationsPlugin::RequestNotificationAccess();
}

void KVNotificationPromptManager::Register() {
    engine::TypeRegistry::Register<KVNotificationPromptManager>("KVNotificationPromptManager");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<KVNotificationPromptManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
