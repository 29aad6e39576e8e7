#include "core/app/DeeplinkComponent.h"

#include "core/net/DeeplinkDelegate.h"

DeeplinkComponent::DeeplinkComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "DeeplinkComponent";
}

void DeeplinkComponent::initializeOnMainThread() {
    if (!listener) listener = DeeplinkDelegate::Create(this);
    CheckForPendingDeeplink();
}

void DeeplinkComponent::onApplicationPause(bool pauseStatus) {
    if (!pauseStatus) CheckForPendingDeeplink();
}

// Reading and acting on the link comes with the deep-link issue.
void DeeplinkComponent::CheckForPendingDeeplink() {}
