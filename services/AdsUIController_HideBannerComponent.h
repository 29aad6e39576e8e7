#pragma once
// On a screen whose content reaches the bottom edge: the banner stays hidden
// while the screen is open. Each open screen counts as one blocker, so the
// banner returns only when the last of them closed.
#include "engine/object/Component.h"

class AdsUIController_HideBannerComponent : public engine::Behaviour {
public:
    bool version2 = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether this screen's blocker is counted now.
    bool counted_ = false;
};
