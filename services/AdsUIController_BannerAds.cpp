/*
 * Reserves layout space for the ad banner and draws a strip over it. A request to show or hide
 * goes to the mediation wrapper; the wrapper's state event then comes back, sizes the region from
 * the banner's pixel height and switches it on or off. A banner that appears while banners are not
 * allowed is hidden again at once. Listeners hear of a new height through the bus and of a toggle
 * through onAdToggled. The template at the end builds the camera, canvases and strip, whose
 * measures the size calculation relies on.
 */
#include "services/AdsUIController_BannerAds.h"

#include <climits>
#include <cmath>

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"

namespace {
// Keeps the drawn strip as tall as the region's reserved space, and shown
// only while the region is.
class BannerStripView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> region;
    engine::Ref<engine::LayoutElement> layout;
    engine::Ref<engine::RectTransform> strip;

protected:
    void LateUpdate() override {
        if (!strip) return;
        // A region that is active but has no height yet counts as hidden, so no empty strip or
        // lone badge is drawn.
        const bool shown = region && region->activeSelf() && layout && layout->minHeight() > 0;
        // Both writes happen only on a difference, so a frame without a change leaves the strip's
        // layout untouched.
        if (strip->gameObject().activeSelf() != shown) strip->gameObject().SetActive(shown);
        if (shown && strip->sizeDelta().y != layout->minHeight()) strip->SetSizeDelta({0, layout->minHeight()});
    }
};
}  // namespace

// Fills only the references that are still empty, so parts wired by the template or by hand are
// kept. AdjustSize calls it again, which covers a region assigned after Init.
void AdsUIController_BannerAds::FindParts() {
    if (!adsRegion) return;
    if (!adsRegionCanvas)
        if (engine::Canvas* canvas = adsRegion->GetComponentInParent<engine::Canvas>(true))
            adsRegionCanvas = &canvas->gameObject();
    if (!_BannerLayout) _BannerLayout = adsRegion->GetComponent<engine::LayoutElement>();
}

void AdsUIController_BannerAds::Init() {
    FindParts();
    // The token doubles as the subscribed mark: 0 means not subscribed, so a second Init adds no
    // second handler.
    if (!stateToken_) {
        // The handler holds a Ref and tests it on each call instead of capturing the bare pointer,
        // as the event is static and can outlive this component.
        engine::Ref<AdsUIController_BannerAds> self(this);
        stateToken_ = ApplovinMaxPlugin::BannerAdsStateChanged.Add([self](bool showing) {
            if (AdsUIController_BannerAds* region = self.get()) region->OnBannerStateChanged(showing);
        });
    }
    hasInit = true;
}

void AdsUIController_BannerAds::Start() {
    if (!hasInit) Init();
}

void AdsUIController_BannerAds::OnDestroy() {
    if (stateToken_) ApplovinMaxPlugin::BannerAdsStateChanged.Remove(stateToken_);
    stateToken_ = 0;
}

void AdsUIController_BannerAds::ShowOrHideBanner() {
    // A caller may come before Start. The subscription must exist before the wrapper is asked, or
    // the state change that follows would not reach the region.
    if (!hasInit) Init();
    AdsUIController* ads = AdsUIController::Instance();
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    // A missing ad controller counts as not allowed, so the banner is then hidden.
    if (ads && ads->BannerAdsAllowed()) {
        if (wrapper) wrapper->ShowBanner();
    } else if (wrapper) {
        wrapper->HideBanner();
    }
}

float AdsUIController_BannerAds::GetBannerHeight() const {
    // The layout keeps its last height while the region is off, so the active test is what makes a
    // hidden banner answer 0.
    if (!adsRegion || !adsRegion->activeSelf() || !_BannerLayout) return 0;
    return _BannerLayout->minHeight();
}

float AdsUIController_BannerAds::GetBannerCanvasHeight() const {
    if (!adsRegionCanvas) return 0;
    auto* rect = adsRegionCanvas->GetComponent<engine::RectTransform>();
    return rect ? rect->rect().height : 0;
}

void AdsUIController_BannerAds::OnBannerStateChanged(bool showing) {
    // Size first, then activation, so the region appears with the new height. Without a wrapper
    // the previous height stays.
    if (showing)
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance())
            AdjustSize(static_cast<int>(wrapper->BannerDimensions().height));
    BannerAdStateChange(showing);
}

void AdsUIController_BannerAds::AdjustSize(int height) {
    FindParts();
    if (!adsRegionCanvas || !_BannerLayout) return;
    auto* scaler = adsRegionCanvas->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    // On a camera-space canvas this is world units per canvas unit, which turns the world size
    // into layout units.
    const double scale = scaler->transform().localScale().y;
    // Example: with a scale equal to kUnitsPerPixel, a reference height of 1920 and a screen 3840
    // pixels high, a 150-pixel banner gives 1 * 0.5 * 150 = 75 units.
    const double product = (kUnitsPerPixel / scale) *
                           (double(scaler->referenceResolution().y) / double(engine::Screen::height())) * height;
    // Drops the fraction, so 75.9 reserves 75. The range is tested before the cast because
    // converting a double that does not fit an int is undefined in C++.
    const double whole = std::trunc(product);
    // What does not fit a whole number (an unscaled canvas) gives the smallest.
    const int units = std::isfinite(whole) && whole >= INT_MIN && whole <= INT_MAX ? int(whole) : INT_MIN;
    _BannerLayout->SetMinHeight(float(units));
    // Posted after the new minimum height is set. On a first show the region is still inactive
    // here, so GetBannerHeight answers 0 until BannerAdStateChange has run.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, "OnCanvasResized");
}

void AdsUIController_BannerAds::BannerAdStateChange(bool showing) {
    AdsUIController* ads = AdsUIController::Instance();
    bool hideAfter = false;
    // The refusal is only noted here: the show is carried through first, so listeners get a show
    // followed by a hide.
    if (showing && !(ads && ads->BannerAdsAllowed())) {
        engine::Log::Warning("AdsUIController_BannerAds: the banner has size while banners are not allowed");
        hideAfter = true;
    }
    // With dontResizeAgainOnceShown set, an ordinary hide leaves the region active and its space
    // reserved, which spares the screen a layout jump; listeners are still told. A forced hide
    // passes this test.
    if (!showing && dontResizeAgainOnceShown && !forcingHide_) {
        AdsUIController::onAdToggled.Invoke();
        return;
    }
    if (adsRegion) adsRegion->SetActive(showing);
    AdsUIController::onAdToggled.Invoke();
    if (!hideAfter) return;
    // The show is handled; now the hide, so no space stays without a banner.
    forcingHide_ = true;
    // The wrapper may report the hide from inside this call and so re-enter this method with
    // false; forcingHide_ lets that call switch the region off despite dontResizeAgainOnceShown.
    if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->HideBanner();
    // Covers the case where no such report came during the call. If it did, the region is already
    // off and onAdToggled is not raised twice.
    if (adsRegion && adsRegion->activeSelf()) {
        adsRegion->SetActive(false);
        AdsUIController::onAdToggled.Invoke();
    }
    forcingHide_ = false;
}

void AdsUIController_BannerAds::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        // Its own camera: ten world units over the screen height, drawn above
        // the scene's screens and windows, as the SDK's banner is.
        engine::GameObject* cameraObject = engine::GameObject::Create("BannerCamera", &root);
        auto& camera = cameraObject->AddComponent<engine::Camera>();
        // Half the visible height: 2 * 5 = 10 world units, and 10 / 1920 is kUnitsPerPixel. Change
        // one without the other and AdjustSize reserves the wrong height.
        camera.SetOrthographicSize(5);
        camera.SetDepth(90);
        camera.SetClearFlags(engine::CameraClearFlags::Nothing);
        cameraObject->transform().SetPosition({0, 0, -1000});

        engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("BannerCanvas", &root);
        auto& canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas.SetPlaneDistance(100);
        canvas.SetWorldCamera(&camera);
        canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas.SetSortingOrder(500);
        auto& scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        // AdjustSize reads this height back; kUnitsPerPixel * 1920 gives the camera's ten units.
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        auto& column = canvasObject->AddComponent<engine::VerticalLayoutGroup>();
        column.SetChildAlignment(engine::TextAnchor::LowerCenter);
        column.SetChildControlWidth(true);
        column.SetChildControlHeight(true);
        column.SetChildForceExpandWidth(true);
        // Without forced expansion the region takes just its minimum height at the bottom edge,
        // not the whole column.
        column.SetChildForceExpandHeight(false);

        engine::GameObject* region = engine::GameObject::Create<engine::RectTransform>("AdsRegion", canvasObject);
        auto& layout = region->AddComponent<engine::LayoutElement>();
        layout.SetMinHeight(0);
        region->SetActive(false);

        // What the SDK would draw over the region: a flat grey strip with a
        // small "AD" badge, on an overlay canvas above everything else.
        engine::GameObject* stripCanvas = engine::GameObject::Create<engine::RectTransform>("StripCanvas", &root);
        auto& overlay = stripCanvas->AddComponent<engine::Canvas>();
        overlay.SetSortingOrder(500);
        auto& stripScaler = stripCanvas->AddComponent<engine::CanvasScaler>();
        // Same reference and match value as the region's canvas, so a unit is equally large on
        // both and the strip can copy the region's height unconverted.
        stripScaler.SetReferenceResolution({1080, 1920});
        stripScaler.SetMatchWidthOrHeight(0.5f);
        engine::GameObject* strip = engine::GameObject::Create<engine::RectTransform>("Strip", stripCanvas);
        auto* stripRect = strip->GetComponent<engine::RectTransform>();
        // Anchored across the bottom edge: a width delta of 0 means full width, and the height
        // delta is the height itself, growing upwards from the pivot.
        stripRect->SetAnchors({0, 0}, {1, 0});
        stripRect->SetPivot({0.5f, 0});
        stripRect->SetSizeDelta({0, 0});
        auto& bar = strip->AddComponent<engine::Image>();
        bar.SetColor(engine::Color(0.62f, 0.63f, 0.66f, 1));
        // The strip's graphics take no raycasts, so they do not catch taps.
        bar.SetRaycastTarget(false);
        engine::GameObject* edge = engine::GameObject::Create<engine::RectTransform>("TopEdge", strip);
        auto* edgeRect = edge->GetComponent<engine::RectTransform>();
        edgeRect->SetAnchors({0, 1}, {1, 1});
        edgeRect->SetPivot({0.5f, 1});
        edgeRect->SetSizeDelta({0, 4});
        auto& edgeImage = edge->AddComponent<engine::Image>();
        edgeImage.SetColor(engine::Color(0.45f, 0.46f, 0.5f, 1));
        edgeImage.SetRaycastTarget(false);
        engine::GameObject* label = engine::GameObject::Create<engine::RectTransform>("AdLabel", strip);
        auto* labelRect = label->GetComponent<engine::RectTransform>();
        labelRect->SetAnchors({0, 1}, {0, 1});
        labelRect->SetPivot({0, 1});
        labelRect->SetAnchoredPosition({18, -16});
        labelRect->SetSizeDelta({70, 38});
        auto& badge = label->AddComponent<engine::Image>();
        badge.SetSprite("shape/rounded_panel/24");
        badge.SetType(engine::Image::Type::Sliced);
        badge.SetColor(engine::Color(0.36f, 0.37f, 0.41f, 1));
        badge.SetRaycastTarget(false);
        // A sibling over the badge rather than its child: the strip's height
        // changes while it shows, and its direct children follow at once.
        engine::GameObject* text = engine::GameObject::Create<engine::RectTransform>("AdText", strip);
        // Must match the badge's rectangle above, or the caption leaves its badge.
        auto* textRect = text->GetComponent<engine::RectTransform>();
        textRect->SetAnchors({0, 1}, {0, 1});
        textRect->SetPivot({0, 1});
        textRect->SetAnchoredPosition({18, -16});
        textRect->SetSizeDelta({70, 38});
        auto& caption = text->AddComponent<engine::Text>();
        caption.SetText("AD");
        caption.SetFontSize(26);
        caption.SetFontStyle(engine::FontStyle::Bold);
        caption.SetAlignment(engine::TextAnchor::MiddleCenter);
        caption.SetColor(engine::Color(0.95f, 0.95f, 0.97f, 1));
        caption.SetRaycastTarget(false);
        // Sits on the canvas, not on the strip: it switches the strip off and must keep running to
        // switch it on again.
        auto& view = stripCanvas->AddComponent<BannerStripView>();
        view.region = region;
        view.layout = &layout;
        view.strip = stripRect;
        strip->SetActive(false);

        auto& banner = root.AddComponent<AdsUIController_BannerAds>();
        banner.adsRegion = region;
        banner.adsRegionCanvas = canvasObject;
        banner._BannerLayout = &layout;
    });
}
