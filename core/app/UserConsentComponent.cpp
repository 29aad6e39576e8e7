/*
 * Passes both names to AppComponent and sets componentName, nothing more.
 */
#include "core/app/UserConsentComponent.h"

UserConsentComponent::UserConsentComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "UserConsentComponent";
}
