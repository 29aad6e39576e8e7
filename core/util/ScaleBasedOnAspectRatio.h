#pragma once
// Scales its object by the screen's aspect ratio (width / height): scaleToAtMin
// at or below aspectRatioMin, scaleToAtMax at or above aspectRatioMax, linear
// between.
#include "engine/object/Component.h"

class ScaleBasedOnAspectRatio : public engine::Behaviour {
public:
    bool debugLog = false;
    float aspectRatioMin = 1;
    float aspectRatioMax = 1.33f;
    float scaleToAtMin = 1;
    float scaleToAtMax = 1.2f;
    float scale = 1;
    float currentAspectRatio = 1.33f;
    bool alsoScaleZAxis = false;
    // Removes the component after its first update.
    bool onlyUpdateOnce = false;

protected:
    void Update() override;
};
