/*
 * Hands both names to the tracking base and sets the component name.
 */
#include "core/app/WordTrackingComponent.h"

WordTrackingComponent::WordTrackingComponent(std::string gameName, std::string objectName)
    : TrackingComponent(std::move(gameName), std::move(objectName)) {
    componentName = "WordTrackingComponent";
}
