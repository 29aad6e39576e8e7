#include "core/app/TrackingComponent.h"

TrackingComponent::TrackingComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "TrackingComponent";
}

// The session events go out once the trackers exist (the tracking issue).
void TrackingComponent::TrackSession(bool, bool) {}
