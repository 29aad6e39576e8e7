/*
 * Passes both names to AppComponent, then sets the component's own name.
 */
#include "core/app/FacebookComponent.h"

FacebookComponent::FacebookComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "FacebookComponent";
}
