/*
 * Computes one viewport from the banner's position and state and gives it to the other cameras,
 * while this object's own camera draws behind them. Scene loads and banner state changes both lead
 * to a routine that waits for the end of the frame before touching any camera. Start hooks up the
 * banner callback and prepares the own camera, but only when that camera and the ad wrapper both
 * exist; the update does nothing without them. The safe-area rectangles are static, so they are
 * shared and stay cached until the statics are reset.
 */
#include "services/BannerAdsCameraController.h"

#include <string>

#include "core/app/CompanyDevices.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/ApplovinMaxPlugin.h"
#include "ui/themes/KVResources.h"

namespace {
// Each object carries its own layer, so the children have to be set one by one; the own camera
// draws a single layer and would skip any child left on another.
void SetLayerRecursively(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    engine::Transform& t = go.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}
}  // namespace

// Clearing the flags is what forces the next request to measure the screen again.
void BannerAdsCameraController::ResetStatics() {
    bottomSafeRect_wasCalculated = false;
    topSafeRect_wasCalculated = false;
    bottomSafeRect = {};
    topSafeRect = {};
}

void BannerAdsCameraController::Register() {
    ResetStatics();
    // PrepareCamera looks the layer up by this name, so the name has to be set before a controller
    // starts.
    engine::LayerMask::SetLayerName(kLayer, kLayerName);
    engine::TypeRegistry::Register<BannerAdsCameraController>("BannerAdsCameraController");
    // The main title's strip background: a dark panel that fades downwards.
    engine::Templates::Register(std::string("game/Zorbalee/") + kBackgroundFolder + kBackgroundName,
                                [](engine::GameObject& root) {
                                    auto& rect = root.AddComponent<engine::RectTransform>();
                                    rect.SetAnchors({0, 0}, {1, 1});
                                    rect.SetSizeDelta({0, 0});
                                    constexpr int kBands = 12;
                                    // Band i covers i/12 to (i + 1)/12 of the height, so the
                                    // twelve bands tile the panel without gaps.
                                    for (int i = 0; i < kBands; ++i) {
                                        engine::GameObject* band = engine::GameObject::Create<engine::RectTransform>(
                                            "Band" + std::to_string(i), &root);
                                        auto* r = band->GetComponent<engine::RectTransform>();
                                        r->SetAnchors({0, float(i) / kBands}, {1, float(i + 1) / kBands});
                                        r->SetSizeDelta({0, 0});
                                        // Divided by 11, not 12, so t runs from exactly 0 to 1:
                                        // the bottom band is (0.05, 0.06, 0.12) and the top one
                                        // (0.15, 0.17, 0.28).
                                        const float t = float(i) / (kBands - 1);
                                        auto& image = band->AddComponent<engine::Image>();
                                        image.SetColor(engine::Color(0.05f + 0.1f * t, 0.06f + 0.11f * t,
                                                                     0.12f + 0.16f * t, 1));
                                        // The picture is decoration and must not catch touches.
                                        image.SetRaycastTarget(false);
                                    }
                                });
}

void BannerAdsCameraController::InitMonoSingleton() {
    engine::DontDestroyOnLoad(&gameObject());
    useCustomBG = MetaGameBehavior::Current().UseCustomBGForBannerAdsCam();
    // The handler holds a reference it checks on each call, so an event that arrives after this
    // object is gone does nothing.
    engine::Ref<BannerAdsCameraController> self(this);
    loadedToken_ = engine::SceneManager::sceneLoaded().Add([self](engine::Scene&, engine::LoadSceneMode) {
        if (BannerAdsCameraController* c = self.get()) c->ApplyAtEndOfFrame();
    });
}

void BannerAdsCameraController::OnDestroy() {
    // A token of 0 means no subscription, so this is skipped when there is nothing to remove.
    if (loadedToken_) engine::SceneManager::sceneLoaded().Remove(loadedToken_);
    loadedToken_ = 0;
}

void BannerAdsCameraController::Start() {
    myMainCamera = GetComponent<engine::Camera>();
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    // Without a camera or the wrapper no callback is set and the object keeps its name, tag and
    // camera settings.
    if (!myMainCamera || !wrapper) return;
    engine::Ref<BannerAdsCameraController> self(this);
    wrapper->BannerStateChangedCallback = [self] {
        if (BannerAdsCameraController* c = self.get()) c->ApplyAtEndOfFrame();
    };
    PrepareCamera();
}

void BannerAdsCameraController::PrepareCamera() {
    engine::Camera& camera = *myMainCamera;
    gameObject().SetName(gameObject().name() + " [BACC]");
    gameObject().SetTag("Untagged");
    // The low depth makes this camera draw before those with a higher depth, so their viewports
    // land on top of its fill.
    camera.SetDepth(-100);
    camera.SetBackgroundColor(engine::Color(0, 0, 0, 1));
    if (!useCustomBG) {
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        CompanyDevices* devices = CompanyDevices::Instance();
        // A company device gets a red strip, which makes the reserved area easy to see; others, or
        // a missing device list, get black.
        camera.SetBackgroundColor(devices && devices->CompanyDevice() ? engine::Color(1, 0, 0, 1)
                                                                      : engine::Color(0, 0, 0, 1));
        // An empty mask draws no objects, so only the clear colour fills the strip.
        camera.SetCullingMask(0);
        return;
    }
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    const int layer = engine::LayerMask::NameToLayer(kLayerName);
    // Only the banner layer is drawn, which is why the canvas and the whole background below are
    // moved onto it.
    camera.SetCullingMask(engine::LayerMask::GetMask({kLayerName}));
    engine::GameObject* canvasObject =
        engine::GameObject::Create<engine::RectTransform>("bg_canvas [BACC]", &gameObject());
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas.SetWorldCamera(&camera);
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // A negative index means the name is not a known layer; the objects then keep the layer they
    // have.
    if (layer >= 0) canvasObject->SetLayer(layer);
    if (engine::GameObject* asset = KVResources::Load(std::string(kBackgroundFolder) + kBackgroundName, ".prefab"))
        if (engine::GameObject* bg = engine::Instantiate(asset, &canvasObject->transform()); bg && layer >= 0)
            SetLayerRecursively(*bg, layer);
}

bool BannerAdsCameraController::isShowingBanner() const {
    // The title's setting wins before the wrapper is asked, so it holds even when there is no
    // wrapper.
    if (MetaGameBehavior::Current().AlwaysShowAdsBanner()) return true;
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    return wrapper && wrapper->currentBannerState == BannerState::Showing;
}

engine::Rect BannerAdsCameraController::GetRekt() const {
    // With no position or no banner showing, the other cameras get the full screen.
    if (myBannerPosition == BannerPosition::none || !isShowingBanner()) return NO_BANNER_RECT;
    return myBannerPosition == BannerPosition::bottom ? GetBottomBannerSafeRect() : GetTopBannerSafeRect();
}

engine::Rect BannerAdsCameraController::GetTopBannerSafeRect() {
    if (!topSafeRect_wasCalculated) {
        const engine::Rect safe = engine::Screen::safeArea();
        const float h = float(engine::Screen::height());
        // The inset above the safe area and the banner's share both come off the top. On a 2000
        // high screen with a safe area from 100 to 1900: 0.95 - 1 + 0.908 = 0.858 of the height is
        // left.
        topSafeRect = {0, 0, 1, (safe.y + safe.height) / h - 1 + (1 - kBannerShare)};
        topSafeRect_wasCalculated = true;
    }
    return topSafeRect;
}

engine::Rect BannerAdsCameraController::GetBottomBannerSafeRect() {
    if (!bottomSafeRect_wasCalculated) {
        const engine::Rect safe = engine::Screen::safeArea();
        // The viewport starts above the bottom inset plus the banner's share: with an inset of 100
        // on a height of 2000, 0.05 + 0.092 = 0.142.
        bottomSafeRect = {0, safe.y / float(engine::Screen::height()) + kBannerShare, 1, 1};
        bottomSafeRect_wasCalculated = true;
    }
    return bottomSafeRect;
}

void BannerAdsCameraController::UpdateLogic() {
    if (!myMainCamera || !ApplovinMaxPlugin::Instance()) return;
    const engine::Rect viewport = GetRekt();
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        // The own camera keeps its viewport, since it has to fill the strip the others leave.
        if (camera == myMainCamera.get()) continue;
        camera->SetRect(viewport);
        // Clearing depth alone keeps the background picture already drawn; a colour clear would
        // paint over it.
        if (useCustomBG) camera->SetClearFlags(engine::CameraClearFlags::Depth);
    }
}

bool BannerAdsCameraController::CheckCamerManually(engine::Camera* camera) {
    // False can also mean the camera was left untouched: it is null, it is the own camera, or the
    // controller is not ready.
    if (!myMainCamera || !ApplovinMaxPlugin::Instance() || !camera || camera == myMainCamera.get()) return false;
    camera->SetRect(GetRekt());
    return isShowingBanner();
}

void BannerAdsCameraController::ApplyAtEndOfFrame() {
    // The routine is started only while the component is active and enabled; otherwise this
    // request is dropped.
    if (isActiveAndEnabled()) StartRoutine(ApplyRoutine());
}

engine::Routine BannerAdsCameraController::ApplyRoutine() {
    co_await engine::EndOfFrame{};
    UpdateLogic();
}
