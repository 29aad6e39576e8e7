#pragma once
// The banner's region inside the scene's canvas: a layout element whose
// minimum height follows the banner the mediation SDK draws, so the layout
// keeps that strip free; "OnCanvasResized" follows every resize. Used where
// the scene has no banner camera controller.
#include "engine/object/Component.h"

namespace engine {
class Canvas;
class LayoutElement;
}  // namespace engine

class AdsUIController_BannerAds : public engine::Behaviour {
public:
    // Layout units per banner pixel on a camera-space canvas whose camera
    // shows ten world units over the screen height (1/192).
    static constexpr float kUnitsPerPixel = 0.005208333f;

    engine::Ref<engine::GameObject> adsRegion;
    engine::Ref<engine::GameObject> adsRegionCanvas;
    bool dontResizeAgainOnceShown = false;
    engine::Ref<engine::LayoutElement> _BannerLayout;
    bool hasInit = false;
    static inline float referenceCanvasScale = 1;

    // Shows the banner when the ad gating allows it, else hides it.
    void ShowOrHideBanner();
    // The reserved height while the region is active, else 0.
    float GetBannerHeight() const;
    // The height of the region's canvas; 0 without one.
    float GetBannerCanvasHeight() const;
    void Init();
    // The reserved height for a banner of `height` pixels.
    void AdjustSize(int height);
    void BannerAdStateChange(bool showing);

    // The game scene's region: a flat grey strip along the bottom of its own
    // canvas, with a small "AD" label standing for what the SDK draws.
    static constexpr const char* kTemplatePath = "Ads/BannerRegion";
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void OnBannerStateChanged(bool showing);
    int stateToken_ = 0;
    // The hide asked for after a banner showed while banners were not allowed.
    bool forcingHide_ = false;
};
