// How a scene makes room for the banner: the banner region's reserved height
// and the content it shrinks, the screens that hide the banner while open,
// and the camera controller that keeps other cameras out of the banner strip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "services/AdsUIController_BannerAds.h"
#include "services/AdsUIController_HideBannerComponent.h"
#include "services/BannerAdsCameraController.h"
#include "services/ResizeForBannerAds.h"
#include "tests/services/ads/AdsFixture.h"
#include "tests/support/AdRoad.h"

namespace ads_test {
namespace {

// The main title in its game scene (the only scene it shows banners in).
class GameSceneMeta : public ZBLMetaGameBehavior {
public:
    // Both scene queries return the same field, so a test moves the title to another scene with
    // one assignment. Writing SceneType::Lobby to it is enough to make a banner not allowed.
    SceneType getActiveSceneType() const override { return scene; }
    SceneType getOverlayedSceneType() const override { return scene; }
    bool AlwaysShowAdsBanner() const override { return alwaysBanner; }
    bool UseCustomBGForBannerAdsCam() const override { return customBackground; }
    SceneType scene = SceneType::Game;
    bool alwaysBanner = false;
    bool customBackground = false;
};

// Counts the notifications it hears. The test registers Heard under a notification name instead of
// calling it, so a count above zero shows that the message went through the notification center.
class Resized : public engine::Behaviour {
public:
    void Heard(const Notification&) { ++count; }
    int count = 0;
};

// SetUp prepares only the title and the player; a test that needs the region and the content calls
// Stage itself. The camera fixture below derives from this one without using Stage, and its tests
// start the wrapper on their own.
class BannerLayout : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The fixture and App::myBehavior share this one object, so a field changed through meta
        // in the middle of a test is what the code under test reads the next time it asks.
        meta = std::make_shared<GameSceneMeta>();
        App::myBehavior->metaGameBehavior = meta;
        ThePlayer().SetLevel(12);
        hbtest::OpenAds();
    }
    void TearDown() override {
        // The safe area is static state of the screen, not of the fixture. Without this reset, the
        // insets set by a camera test would carry over into the next test's layout.
        engine::Screen::ClearSafeArea();
        AdsTest::TearDown();
    }

    // The wrapper started, the scene's controller with the game scene's banner
    // region, and a full-screen screen whose content makes room for it.
    void Stage() {
        // The ASSERT lines in here return from Stage alone, not from the test that called it.
        // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise a missing template
        // would let the test run on with null pointers.
        StartWrapper();
        controller = &engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
        engine::GameObject* region = engine::Templates::Instantiate(AdsUIController_BannerAds::kTemplatePath);
        ASSERT_NE(region, nullptr);
        banner = region->GetComponent<AdsUIController_BannerAds>();
        ASSERT_NE(banner, nullptr);
        controller->bannerController = banner;

        engine::GameObject* screen = engine::GameObject::Create<engine::RectTransform>("Screen");
        screen->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        screen->AddComponent<engine::Canvas>();
        auto& scaler = screen->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::GameObject* content = engine::GameObject::Create<engine::RectTransform>("Content", screen);
        // The anchors stretch the content over its whole parent, so its offsets are plain gaps to
        // the parent's edges. That is what lets ContentBottom read offsetMin.y as the space left
        // free under the content.
        content->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        resize = &screen->AddComponent<ResizeForBannerAds>();
        resize->contentRT = content->GetComponent<engine::RectTransform>();
        Step(2);
    }
    float ContentBottom() const { return resize->contentRT->offsetMin().y; }
    // The banner and its region are checked apart because they can differ: this reads the
    // wrapper's state, RegionShown the active flag of the region's object. With
    // dontResizeAgainOnceShown a hidden banner leaves its region active.
    bool BannerShown() const { return wrapper->currentBannerState == BannerState::Showing; }
    bool RegionShown() const { return banner->adsRegion->activeSelf(); }
    // One banner pixel in the region canvas's units.
    float UnitsPerPixel() const {
        // The scale factor is pixels per canvas unit, so its inverse is units per pixel. At a
        // scale factor of 2, a banner 100 pixels high takes 50 units.
        return 1.0f / banner->adsRegionCanvas->GetComponent<engine::Canvas>()->scaleFactor();
    }

    std::shared_ptr<GameSceneMeta> meta;
    // These three point to components owned by their game objects and stay null until Stage has
    // run. ContentBottom, RegionShown and UnitsPerPixel dereference them without a check, so they
    // may be called only after it.
    AdsUIController* controller = nullptr;
    AdsUIController_BannerAds* banner = nullptr;
    ResizeForBannerAds* resize = nullptr;
};

TEST_F(BannerLayout, TheRegionReservesTheBannersHeightAndTheContentEndsAboveIt) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    // The name is bound to the handler for the type first, then the object is added as an
    // observer. Both happen before the banner shows, so the resize that the banner causes cannot
    // be missed.
    NotificationCenter::RegisterHandler<Resized>("OnCanvasResized", &Resized::Heard);
    auto& resized = engine::GameObject::Create("Resized")->AddComponent<Resized>();
    NotificationCenter::DefaultCenter()->AddObserver(&resized, "OnCanvasResized");
    EXPECT_EQ(controller->GetBannerAdHeight(), 0) << "nothing reserved before the banner shows";
    EXPECT_EQ(ContentBottom(), 0);

    controller->ShowOrHideBanner();
    ASSERT_TRUE(BannerShown());
    ASSERT_TRUE(RegionShown());
    // A height brought to whole units lies less than one unit from the exact one, hence the
    // tolerance of 1. For example, 100 pixels at a scale factor of 1.5 are 66.67 units, and either
    // 66 or 67 would pass here and in the whole-units check.
    const int pixels = static_cast<int>(wrapper->BannerDimensions().height);
    ASSERT_GT(pixels, 0);
    EXPECT_NEAR(controller->GetBannerAdHeight(), pixels * UnitsPerPixel(), 1.0f)
        << "the reserved height is the banner's, in the canvas's units";
    EXPECT_EQ(controller->GetBannerAdHeight(), std::trunc(controller->GetBannerAdHeight())) << "whole units";
    EXPECT_FLOAT_EQ(controller->GetBannerAdCanvasHeight(), 1920);
    EXPECT_GE(resized.count, 1) << "every resize is announced";
    // No frame has run since ShowOrHideBanner, so the content must already have moved when that
    // call returns. The strip's own rectangle is read only after the two steps that follow.
    EXPECT_FLOAT_EQ(ContentBottom(), controller->GetBannerAdHeight());
    Step(2);
    auto* strip = banner->adsRegion->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(strip->rect().height, controller->GetBannerAdHeight(), 0.5f) << "the strip is as tall as the space";
}

TEST_F(BannerLayout, TitleNineteenKeepsItsBannerSpaceAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    controller->ShowOrHideBanner();
    ASSERT_TRUE(RegionShown());
    App::SetGame(Kavelin::GameNames::Ombrisa);
    // Showing the banner has already raised the content's bottom. It is put back to 0 by hand so
    // that the last check proves that this title's branch leaves the bottom alone, and not that an
    // old value was kept.
    resize->contentRT->SetOffsetMin({0, 0});
    resize->OnCanvasResized();
    const float a = controller->GetBannerAdHeight();
    // offsetMax is measured from the parent's top edge, so a negative value lowers the content's
    // top. With 150 units reserved, the expected value is 1 - 150 = -149.
    EXPECT_FLOAT_EQ(resize->contentRT->offsetMax().y, 1 - a);
    EXPECT_EQ(ContentBottom(), 0) << "the bottom stays";
}

TEST_F(BannerLayout, TwoBlockingScreensKeepTheBannerHiddenUntilBothClosed) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    controller->ShowOrHideBanner();
    ASSERT_TRUE(BannerShown());
    engine::GameObject* first = engine::GameObject::Create("First");
    // Each object is made inactive before its component is added, so that the component takes
    // effect when the test activates the object and not while it is being set up.
    first->SetActive(false);
    first->AddComponent<AdsUIController_HideBannerComponent>();
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->SetActive(false);
    second->AddComponent<AdsUIController_HideBannerComponent>();
    engine::GameObject* old = engine::GameObject::Create("OldStyle");
    old->SetActive(false);
    old->AddComponent<AdsUIController_HideBannerComponent>().version2 = false;

    // This object stays active to the end of the test. The later counts of 2 and 0 therefore also
    // show that its component adds nothing to the number of blocking screens.
    old->SetActive(true);
    EXPECT_TRUE(BannerShown()) << "a component without version2 does nothing";
    first->SetActive(true);
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(RegionShown());
    EXPECT_EQ(ContentBottom(), 0) << "the content takes the whole screen while the banner is away";
    second->SetActive(true);
    // The field holds how many screens are blocking the banner at the moment: 2 with both open and
    // 0 once both are closed. A plain flag would bring the banner back when the first of them
    // closed.
    EXPECT_EQ(controller->bannerAdsUnblocked, 2);
    first->SetActive(false);
    EXPECT_FALSE(BannerShown()) << "one blocking screen is still open";
    second->SetActive(false);
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(RegionShown());
    EXPECT_EQ(controller->bannerAdsUnblocked, 0);
    EXPECT_GT(ContentBottom(), 0);
}

TEST_F(BannerLayout, APurchaseHidesTheBannerAndTheContentReturnsToFullSize) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    controller->ShowOrHideBanner();
    ASSERT_GT(ContentBottom(), 0);
    ThePlayer().total_purchased = 2.99f;
    controller->HandlePurchase();
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(RegionShown());
    EXPECT_EQ(ContentBottom(), 0);
    // Asking again matters: it shows that the decision comes from the player's purchases and is
    // not a single hide that the next request would undo.
    controller->ShowOrHideBanner();
    EXPECT_FALSE(BannerShown()) << "a purchaser gets no banner again";
}

TEST_F(BannerLayout, AHiddenReportKeepsTheSpaceWhenTheRegionDoesNotResizeAgain) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    // The flag is set before the first show. The region then takes its height once and keeps it,
    // and the hide below must leave both the height and the content's bottom unchanged.
    banner->dontResizeAgainOnceShown = true;
    controller->ShowOrHideBanner();
    const float reserved = controller->GetBannerAdHeight();
    ASSERT_GT(reserved, 0);
    int toggles = 0;
    // The callback list is static while the counter is a local captured by reference, so the
    // callback must be removed before the test ends. From here on the checks are EXPECT ones,
    // which do not return early and so cannot skip the removal.
    const int token = AdsUIController::onAdToggled.Add([&] { ++toggles; });
    controller->BannerAdsUnblocked(false);
    controller->ShowOrHideBanner();
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(RegionShown()) << "the region keeps its place";
    EXPECT_EQ(controller->GetBannerAdHeight(), reserved);
    EXPECT_EQ(ContentBottom(), reserved);
    EXPECT_GE(toggles, 1) << "the hide is still announced";
    AdsUIController::onAdToggled.Remove(token);
}

TEST_F(BannerLayout, ABannerShownWhileNotAllowedEndsHiddenWithoutSpace) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    banner->dontResizeAgainOnceShown = true;  // even so, no space stays for a banner that must not show
    meta->scene = SceneType::Lobby;
    // The capture has to exist before the banner is shown, because the warning is written during
    // that call. ShowBanner goes straight to the wrapper here, past the controller's
    // ShowOrHideBanner.
    engine::LogCapture log;
    wrapper->ShowBanner();  // the SDK shows one the rules do not allow
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "banners are not allowed"));
    EXPECT_FALSE(BannerShown()) << "the region asked for the hide";
    EXPECT_FALSE(RegionShown());
    EXPECT_EQ(controller->GetBannerAdHeight(), 0);
    EXPECT_EQ(ContentBottom(), 0);
}

TEST_F(BannerLayout, WithACameraControllerTheRegionReservesNothing) {
    ASSERT_NO_FATAL_FAILURE(Stage());
    controller->ShowOrHideBanner();
    // Space must be reserved before the camera controller appears. Otherwise the zeros below would
    // hold even if the controller had no effect on the region.
    ASSERT_GT(ContentBottom(), 0);
    engine::GameObject* cameraObject = engine::GameObject::Create("BannerCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<BannerAdsCameraController>();
    Step(1);
    EXPECT_EQ(controller->GetBannerAdHeight(), 0);
    EXPECT_EQ(controller->GetBannerAdCanvasHeight(), 0);
    EXPECT_FALSE(controller->IsBannerShowing()) << "the camera controller fits the screen instead";
    resize->OnCanvasResized();
    EXPECT_EQ(ContentBottom(), 0) << "the content is full size";
}

// ---- the banner camera controller ----

class BannerCameras : public BannerLayout {
protected:
    engine::Camera& Camera(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        return go->AddComponent<engine::Camera>();
    }
    BannerAdsCameraController& CameraController(BannerPosition position) {
        engine::GameObject* go = engine::GameObject::Create("BannerCam");
        go->AddComponent<engine::Camera>();
        auto& c = go->AddComponent<BannerAdsCameraController>();
        // The position is written after the component is added but before its first frame.
        // Settings the controller may need earlier, such as the title's custom background, have to
        // be in place before this helper is called.
        c.myBannerPosition = position;
        Step(1);
        return c;
    }
    static void ExpectRect(engine::Rect r, engine::Rect want) {
        // The values are fractions of the screen, and the tolerance only absorbs float rounding.
        // On a screen 1920 pixels high, 1e-5 is about a fiftieth of a pixel.
        EXPECT_NEAR(r.x, want.x, 1e-5);
        EXPECT_NEAR(r.y, want.y, 1e-5);
        EXPECT_NEAR(r.width, want.width, 1e-5);
        EXPECT_NEAR(r.height, want.height, 1e-5);
    }
};

TEST_F(BannerCameras, ABottomBannerStartsOtherCamerasAboveItsStripAndKeepsTheFirstRectangles) {
    const float h = float(engine::Screen::height());
    // This area leaves 48 pixels free at the bottom and 60 at the top. It is set before the
    // controller exists because the bottom rectangle is kept from its first use.
    engine::Screen::SetSafeArea({0, 48, float(engine::Screen::width()), h - 48 - 60});
    StartWrapper();
    engine::Camera& game = Camera("GameCamera");
    BannerAdsCameraController& bacc = CameraController(BannerPosition::bottom);
    EXPECT_NE(bacc.gameObject().name().find("[BACC]"), std::string::npos);
    EXPECT_EQ(bacc.myMainCamera->depth(), -100);
    EXPECT_EQ(bacc.myMainCamera->cullingMask(), 0) << "a plain strip draws no layers";
    EXPECT_EQ(bacc.myMainCamera->clearFlags(), engine::CameraClearFlags::SolidColor);

    wrapper->ShowBanner();
    Step(2);  // applied at the end of the frame of the change
    // The strip sits on top of the bottom inset. With a height of 1920 this is 48 / 1920 + 0.092 =
    // 0.117, which leaves the other cameras 0.883 of the screen.
    const float bottom = 48 / h + 0.092f;
    ExpectRect(BannerAdsCameraController::GetBottomBannerSafeRect(), {0, bottom, 1, 1});
    // The engine clips what runs past the top.
    ExpectRect(game.rect(), {0, bottom, 1, 1 - bottom});
    ExpectRect(bacc.myMainCamera->rect(), {0, 0, 1, 1});  // its own camera is left alone
    // This camera appears after the viewports were applied. No frame runs between the manual check
    // and the comparison, so CheckCamerManually must set the rectangle itself.
    engine::Camera& late = Camera("OverlayCamera");
    EXPECT_TRUE(bacc.CheckCamerManually(&late));
    ExpectRect(late.rect(), game.rect());

    // Turning the device moves the safe area; the first rectangles stay.
    engine::Screen::SetSafeArea({0, 0, float(engine::Screen::width()), h});
    wrapper->HideBanner();
    Step(2);
    ExpectRect(game.rect(), BannerAdsCameraController::NO_BANNER_RECT);
    wrapper->ShowBanner();
    Step(2);
    ExpectRect(game.rect(), {0, bottom, 1, 1 - bottom});
    const engine::Rect top = BannerAdsCameraController::GetTopBannerSafeRect();
    // The top one is taken from the safe area of its first use.
    ExpectRect(top, {0, 0, 1, 1 - 0.092f});
}

TEST_F(BannerCameras, TheTopRectangleEndsTheStripBelowTheSafeAreasTop) {
    const float h = float(engine::Screen::height());
    engine::Screen::SetSafeArea({0, 0, float(engine::Screen::width()), h - 90});
    StartWrapper();
    engine::Camera& game = Camera("GameCamera");
    CameraController(BannerPosition::top);
    wrapper->ShowBanner();
    Step(2);
    // The inset above the safe area and the strip both come off the top. With a height of 1920
    // this is 1830 / 1920 - 1 + 0.908 = 0.861.
    ExpectRect(game.rect(), {0, 0, 1, (h - 90) / h - 1 + 0.908f});
}

TEST_F(BannerCameras, WithoutABannerPositionEveryCameraKeepsTheFullViewport) {
    StartWrapper();
    engine::Camera& game = Camera("GameCamera");
    BannerAdsCameraController& bacc = CameraController(BannerPosition::none);
    wrapper->ShowBanner();
    Step(2);
    // The banner must really be showing, or the full viewport below would prove nothing about the
    // position. The always-show setting is then tried as well, with UpdateLogic called directly
    // instead of waiting for a frame.
    ASSERT_TRUE(bacc.isShowingBanner());
    ExpectRect(game.rect(), BannerAdsCameraController::NO_BANNER_RECT);
    meta->alwaysBanner = true;
    bacc.UpdateLogic();
    ExpectRect(game.rect(), BannerAdsCameraController::NO_BANNER_RECT);
}

TEST_F(BannerCameras, ASceneLoadAppliesTheViewportAtTheEndOfThatFrame) {
    StartWrapper();
    // Loading a scene destroys the objects of the old one, so the wrapper is marked to stay. The
    // controller gets no such mark here; the test holds it through a Ref, which can tell whether
    // the object still exists after the load.
    engine::DontDestroyOnLoad(&wrapper->gameObject());
    // ShowBanner is not called in this test. The always-show setting alone has to make the
    // controller reserve the strip for the new scene's camera.
    meta->alwaysBanner = true;
    engine::Ref<BannerAdsCameraController> bacc(&CameraController(BannerPosition::bottom));
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {
        engine::GameObject::Create("NextCamera")->AddComponent<engine::Camera>();
    });
    engine::SceneManager::LoadScene("Next");
    Step(2);
    ASSERT_TRUE(bacc) << "the controller survives the load";
    engine::Camera* next = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->gameObject().name() == "NextCamera") next = c;
    ASSERT_NE(next, nullptr);
    const float bottom = BannerAdsCameraController::GetBottomBannerSafeRect().y;
    EXPECT_GT(bottom, 0.09f);
    ExpectRect(next->rect(), {0, bottom, 1, 1 - bottom});
}

TEST_F(BannerCameras, ACustomBackgroundDrawsTheTitlesPanelOnItsOwnLayer) {
    meta->customBackground = true;
    // The title's resources folder, as its packaged configuration names it.
    App::config->appConfig->gamePathName = "Zorbalee";
    StartWrapper();
    engine::Camera& game = Camera("GameCamera");
    BannerAdsCameraController& bacc = CameraController(BannerPosition::bottom);
    const int layer = engine::LayerMask::NameToLayer("BACC");
    // The check comes before the shift because a negative layer number cannot be shifted by. Layer
    // 5, for example, gives the mask 32, so the camera draws that one layer and no other.
    ASSERT_GE(layer, 0);
    EXPECT_EQ(bacc.myMainCamera->cullingMask(), 1 << layer);
    EXPECT_EQ(bacc.myMainCamera->clearFlags(), engine::CameraClearFlags::Depth);
    engine::Transform* canvas = bacc.transform().Find("bg_canvas [BACC]");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->gameObject().layer(), layer);
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->worldCamera(), bacc.myMainCamera.get());
    ASSERT_GE(canvas->childCount(), 1) << "the background template was made under the canvas";
    EXPECT_EQ(canvas->GetChild(0)->gameObject().layer(), layer);
    wrapper->ShowBanner();
    Step(2);
    EXPECT_EQ(game.clearFlags(), engine::CameraClearFlags::Depth) << "the others draw over the background";
}

}  // namespace
}  // namespace ads_test
