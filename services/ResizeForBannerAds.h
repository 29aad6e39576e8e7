#pragma once
// On a screen that must stay clear of the banner: its content rectangle
// shrinks by the banner region's height (at the top in title 19, whose banner
// sits there; at the bottom elsewhere) and returns to full size without one.
#include "engine/object/Component.h"

class Notification;
namespace engine {
class RectTransform;
}

class ResizeForBannerAds : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> contentRT;

    void OnCanvasResized();
    void OnCanvasResizedMessage(const Notification& n);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int toggledToken_ = 0;
    bool observing_ = false;
};
