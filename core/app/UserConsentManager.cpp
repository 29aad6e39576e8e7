/*
 * Holds scene loading until the consent question is settled. Start asks GDPRHelper; its answer
 * either posts "UnlockSceneLoading" at once or subscribes to "GDPRConsented", whose handler posts
 * the same unlock.
 */
#include "core/app/UserConsentManager.h"

#include "core/app/GDPRHelper.h"
#include "core/app/KVUserConsentComponent.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/TypeRegistry.h"

void UserConsentManager::Register() {
    engine::TypeRegistry::Register<UserConsentManager>("UserConsentManager");
    engine::TypeRegistry::Register<KVUserConsentComponent>("KVUserConsentComponent");
    NotificationCenter::RegisterHandler<UserConsentManager>("GDPRConsented", &UserConsentManager::GDPRConsented);
}

void UserConsentManager::Start() {
    // The callback may outlive this object, so it holds a Ref and tests it before the call.
    engine::Ref<UserConsentManager> self(this);
    GDPRHelper::AddRequestListener([self](bool consentNeeded) {
        if (self) self->OnRequestCompleted(consentNeeded);
    });
}

void UserConsentManager::OnRequestCompleted(bool consentNeeded) {
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    if (!consentNeeded) {
        bus->PostNotification(this, "UnlockSceneLoading");
        return;
    }
    bus->AddObserver(this, "GDPRConsented");
    // Set only after subscribing, so OnDestroy removes an observer only where one was added.
    observing_ = true;
}

void UserConsentManager::GDPRConsented(const Notification&) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, "UnlockSceneLoading");
}

void UserConsentManager::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, "GDPRConsented");
    observing_ = false;
}
