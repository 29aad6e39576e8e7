/*
 * Runs in App's staged main-thread start and logs an error if the ads manager has no instance;
 * start-up goes on either way.
 */
#include "core/app/AdsComponent.h"

#include "engine/base/Log.h"
#include "services/AdsManager.h"

AdsComponent::AdsComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "AdsComponent";
}

void AdsComponent::initializeOnMainThread() {
    if (!AdsManager::Instance()) engine::Log::Error("AdsComponent: AdsManager.Instance was not created");
}
