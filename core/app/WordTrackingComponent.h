#pragma once
// The titles' analytics start-up component.
#include "core/app/TrackingComponent.h"

class WordTrackingComponent : public TrackingComponent {
public:
    WordTrackingComponent(std::string gameName, std::string objectName);
};
