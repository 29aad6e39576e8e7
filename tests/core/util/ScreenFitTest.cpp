// Fitting to the screen (camera fit, aspect scaling), texture effects and the
// run's UI input system.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/KVManagerLoader.h"
#include "core/util/CCamera.h"
#include "core/util/RawImageSkew.h"
#include "core/util/ScaleBasedOnAspectRatio.h"
#include "core/util/TextureScrollUV.h"
#include "core/util/UUI_EventsController.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/TestInput.h"
#include "engine/media/Material.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Adds nothing to the game fixture. Each test sets the screen size or density it depends on,
// usually before the component under test becomes active.
class ScreenFit : public hbtest::GameTest {};

// ---- camera fit ----

struct Design {
    bool landscape;
    // Limits of the visible area in design pixels. One axis has equal minimum and maximum and is
    // the fixed one; the other may vary between its limits.
    float minWidth, minHeight, maxWidth, maxHeight;
};
// The aspects noted here are the long side over the short one: 2048/1536 = 1.33 and 2048/1152 =
// 1.78 for landscape, but height over width for portrait.
constexpr Design kLandscapeFixedWidth{true, 2048, 1152, 2048, 1536};   // aspect 1.33 .. 1.78
constexpr Design kLandscapeFixedHeight{true, 1536, 1152, 2048, 1152};  // aspect 1.33 .. 1.78
constexpr Design kPortraitFixedWidth{false, 1080, 1440, 1080, 2340};   // aspect 1.33 .. 2.17
constexpr Design kPortraitFixedHeight{false, 1080, 1920, 1440, 1920};  // aspect 1.33 .. 1.78

struct FitCase {
    const char* name;
    Design design;
    int screenWidth, screenHeight;
    // World units, as half sizes at 100 design pixels per unit: a width of 2048 gives 2048 / 200 =
    // 10.24. Width and height stay within the design limits, while orthographicSize is the half
    // height the camera really shows.
    float width, height, orthographicSize;
    // The whole visible area in design pixels, which may exceed the design limits.
    int virtualWidth, virtualHeight;
};

TEST_F(ScreenFit, CameraFitsTheScreenWithinTheDesignRange) {
    // At 1200x1000 the aspect 1.2 is below 1.33, so the first row holds the width at 10.24, caps
    // the height at 7.68 and shows more above and below: 10.24 / 1.2 = 8.5333. At 1500x1000 the
    // height simply follows, 10.24 / 1.5 = 6.8267. At 2000x1000 the height stops at 5.76 and the
    // extra goes to the sides, 1152 * 2 = 2304 pixels wide. In portrait, 1000x2500 with fixed
    // width gives 5.4 * 2.5 = 13.5, although the height is capped at 11.7.
    const FitCase cases[] = {
        {"landscape, fixed width, narrow", kLandscapeFixedWidth, 1200, 1000, 10.24f, 7.68f, 8.5333f, 2048, 1707},
        {"landscape, fixed width, inside", kLandscapeFixedWidth, 1500, 1000, 10.24f, 6.8267f, 6.8267f, 2048, 1365},
        {"landscape, fixed width, wide", kLandscapeFixedWidth, 2000, 1000, 10.24f, 5.76f, 5.76f, 2304, 1152},
        {"landscape, fixed height, narrow", kLandscapeFixedHeight, 1200, 1000, 7.68f, 5.76f, 6.4f, 1536, 1280},
        {"landscape, fixed height, inside", kLandscapeFixedHeight, 1500, 1000, 8.64f, 5.76f, 5.76f, 1728, 1152},
        {"landscape, fixed height, wide", kLandscapeFixedHeight, 2000, 1000, 10.24f, 5.76f, 5.76f, 2304, 1152},
        {"portrait, fixed width, short", kPortraitFixedWidth, 1000, 1200, 5.4f, 7.2f, 7.2f, 1200, 1440},
        {"portrait, fixed width, inside", kPortraitFixedWidth, 1000, 1500, 5.4f, 8.1f, 8.1f, 1080, 1620},
        {"portrait, fixed width, tall", kPortraitFixedWidth, 1000, 2500, 5.4f, 11.7f, 13.5f, 1080, 2700},
        {"portrait, fixed height, short", kPortraitFixedHeight, 1000, 1200, 7.2f, 9.6f, 9.6f, 1600, 1920},
        {"portrait, fixed height, inside", kPortraitFixedHeight, 1000, 1500, 6.4f, 9.6f, 9.6f, 1280, 1920},
        {"portrait, fixed height, tall", kPortraitFixedHeight, 1000, 2500, 5.4f, 9.6f, 13.5f, 1080, 2700},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        GameObject* go = GameObject::Create("Camera");
        // Kept inactive until the limits are set, because the fit runs on activation and would
        // otherwise use the default limits.
        go->SetActive(false);
        auto& cam = go->AddComponent<engine::Camera>();
        auto& fit = go->AddComponent<CCamera>();
        fit.landscape = c.design.landscape;
        fit.minWidth = c.design.minWidth;
        fit.minHeight = c.design.minHeight;
        fit.maxWidth = c.design.maxWidth;
        fit.maxHeight = c.design.maxHeight;
        go->SetActive(true);  // fits when it is made
        // The matching axis is not set by the test; it is worked out from equal width limits.
        EXPECT_EQ(fit.matchWidth, c.design.minWidth == c.design.maxWidth);
        EXPECT_NEAR(fit.GetWidth(), c.width, 1e-3);
        EXPECT_NEAR(fit.GetHeight(), c.height, 1e-3);
        EXPECT_NEAR(cam.orthographicSize(), c.orthographicSize, 1e-3);
        // A tolerance of one pixel allows for whole-number sizes: 2048 / 1.2 is 1706.67.
        EXPECT_NEAR(fit.virtualWidth, c.virtualWidth, 1);
        EXPECT_NEAR(fit.virtualHeight, c.virtualHeight, 1);
        EXPECT_EQ(fit.screenWidth, c.screenWidth);
        // Destroyed at once, so that the next case starts without this camera.
        engine::DestroyImmediate(go);
    }
}

TEST_F(ScreenFit, CameraRefitsOncePerScreenSizeChange) {
    engine::Screen::SetSize(1000, 1500);
    GameObject* go = GameObject::Create("Camera");
    go->SetActive(false);
    auto& cam = go->AddComponent<engine::Camera>();
    auto& fit = go->AddComponent<WordUICamera>();
    fit.minWidth = fit.maxWidth = 1080;
    fit.minHeight = 1440;
    fit.maxHeight = 2340;
    int changes = 0;
    // Set before activation, so that the first fit is counted too and the count starts at 1.
    fit.onScreenSizeChanged = [&] { ++changes; };
    go->SetActive(true);
    EXPECT_EQ(WordUICamera::instance.get(), &fit);
    EXPECT_EQ(changes, 1);
    Step(3);
    EXPECT_EQ(changes, 1) << "an unchanged screen is not refitted";
    engine::Screen::SetSize(1000, 1200);
    // Three frames follow a single change, yet the count rises by one: the new size is remembered
    // after the first refit.
    Step(3);
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(cam.orthographicSize(), 7.2f, 1e-3);
    engine::Screen::SetSize(1000, 2500);
    Step();
    EXPECT_EQ(changes, 3);
    EXPECT_NEAR(cam.orthographicSize(), 13.5f, 1e-3);
}

// ---- aspect scaling ----

TEST_F(ScreenFit, AspectScalingWithTheDefaults) {
    struct Case {
        const char* name;
        int width, height;
        bool alsoZ;
        float scale;
    };
    // The scale is 1.0 for a square or narrower screen and 1.2 from 4:3 upwards. Between them it
    // rises with the aspect: 1165/1000 = 1.165 is about halfway from 1 to 1.33 and gives 1.1.
    const Case cases[] = {
        {"16:9 landscape", 1920, 1080, false, 1.2f}, {"4:3", 1440, 1080, true, 1.2f},
        {"square", 1000, 1000, false, 1.0f},         {"portrait", 1080, 1920, true, 1.0f},
        {"between the limits", 1165, 1000, false, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        GameObject* go = GameObject::Create("Scaled");
        auto& scaler = go->AddComponent<ScaleBasedOnAspectRatio>();
        // Can be set after the component is added, because the scaling is applied during the step.
        // Without it z stays at 1.
        scaler.alsoScaleZAxis = c.alsoZ;
        Step();
        EXPECT_NEAR(scaler.currentAspectRatio, static_cast<float>(c.width) / c.height, 1e-4);
        EXPECT_NEAR(scaler.scale, c.scale, 1e-3);
        const engine::Vector3 s = go->transform().localScale();
        EXPECT_NEAR(s.x, c.scale, 1e-3);
        EXPECT_NEAR(s.y, c.scale, 1e-3);
        EXPECT_NEAR(s.z, c.alsoZ ? c.scale : 1.0f, 1e-3);
        engine::DestroyImmediate(go);
    }
}

// With onlyUpdateOnce the component applies its scale in the first frame and then removes itself,
// so the scaler reference must not be used after that step.
TEST_F(ScreenFit, AspectScalingOnceRemovesItselfAndLogsOnRequest) {
    engine::Screen::SetSize(1920, 1080);
    GameObject* go = GameObject::Create("Scaled");
    auto& scaler = go->AddComponent<ScaleBasedOnAspectRatio>();
    scaler.onlyUpdateOnce = true;
    scaler.debugLog = true;
    Step();
    EXPECT_EQ(go->GetComponent<ScaleBasedOnAspectRatio>(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "scale 1.2"));
    // A square screen would give 1.0, so the scale still being 1.2 shows that nothing reacts any
    // more.
    engine::Screen::SetSize(1000, 1000);
    Step();
    EXPECT_NEAR(go->transform().localScale().x, 1.2f, 1e-3) << "no longer follows the screen";
}

// ---- texture scrolling ----

TEST_F(ScreenFit, ScrolledCoordinatesRestartAtZeroAtEitherLimit) {
    struct Case {
        Vector2 in, out;
    };
    // The limits 1 and -1 themselves already count as reached, and each axis is treated alone. The
    // overshoot is dropped, not carried over: 1.7 becomes 0, not 0.7.
    const Case cases[] = {
        {{0.5f, -0.5f}, {0.5f, -0.5f}}, {{1.0f, 0.2f}, {0, 0.2f}},  {{0.3f, -1.0f}, {0.3f, 0}},
        {{1.7f, -2.5f}, {0, 0}},        {{0.999f, -0.999f}, {0.999f, -0.999f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y);
        EXPECT_EQ(WrapScrolledUV(c.in), c.out);
    }
}

// A and B start with the same material. By default the scroller gives A a material of its own,
// leaving the common one at 0.25; with useSharedMaterial it moves the common one, and B with it.
TEST_F(ScreenFit, TextureScrollMovesOnlyItsOwnMaterialUnlessShared) {
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "own");
        auto material = std::make_shared<engine::Material>();
        material->SetMainTextureOffset({0.25f, 0});
        GameObject* a = GameObject::Create<engine::RectTransform>("A");
        GameObject* b = GameObject::Create<engine::RectTransform>("B");
        auto& imageA = a->AddComponent<engine::Image>();
        auto& imageB = b->AddComponent<engine::Image>();
        imageA.SetSharedMaterial(material);
        imageB.SetSharedMaterial(material);
        // The component must see useSharedMaterial before it is enabled. The starting offset has
        // been taken by the time activation returns, as the check of originalUV shows.
        a->SetActive(false);
        auto& scroll = a->AddComponent<TextureScrollUV>();
        scroll.useSharedMaterial = shared;
        scroll.scrollSpeed = {0.6f, 0};
        a->SetActive(true);
        EXPECT_EQ(scroll.originalUV, Vector2(0.25f, 0));
        RunFor(0.5);  // 0.25 + 0.3
        // A frame at 60 per second moves the offset by 0.01, so the tolerance allows about two
        // frames of difference in the run time.
        EXPECT_NEAR(scroll.currentUV.x, 0.55f, 0.02f);
        EXPECT_NEAR(imageA.sharedMaterial()->mainTextureOffset().x, scroll.currentUV.x, 1e-6);
        // Compares the pointers, not the contents: equal means the very same material object.
        EXPECT_EQ(imageA.sharedMaterial() == material, shared);
        EXPECT_NEAR(material->mainTextureOffset().x, shared ? scroll.currentUV.x : 0.25f, 1e-6);
        EXPECT_EQ(imageB.sharedMaterial(), material);
        engine::DestroyImmediate(a);
        engine::DestroyImmediate(b);
    }
}

TEST_F(ScreenFit, TextureScrollWrapsAndReturnsToItsOriginOnEnable) {
    GameObject* go = GameObject::Create<engine::RectTransform>("Scroller");
    auto& image = go->AddComponent<engine::Image>();
    // Set before the scroller exists, because this offset becomes the origin it returns to.
    image.sharedMaterial()->SetMainTextureOffset({0, 0.5f});
    go->SetActive(false);
    auto& scroll = go->AddComponent<TextureScrollUV>();
    scroll.scrollSpeed = {0, 1.2f};
    scroll.resetOnEnable = true;
    go->SetActive(true);
    // Long enough to reach the limit but not to climb back to 0.5, so a value below 0.5 can only
    // come from the restart.
    RunFor(0.45);  // 0.5 + 0.54 passes 1
    EXPECT_LT(scroll.currentUV.y, 0.5f) << "restarted at 0 after reaching 1";
    EXPECT_GE(scroll.currentUV.y, 0.0f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(scroll.currentUV, Vector2(0, 0.5f));

    scroll.resetOnEnable = false;
    // Moves the offset about 0.12 away from the origin; without this, keeping the place and
    // returning to the origin would look the same.
    RunFor(0.1);
    const Vector2 moved = scroll.currentUV;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(scroll.currentUV, moved) << "without resetOnEnable it goes on where it was";
    // Returns to the origin on demand, whatever resetOnEnable says.
    scroll.SynchronizeUVs();
    EXPECT_EQ(scroll.currentUV, Vector2(0, 0.5f));
}

TEST_F(ScreenFit, RawImageScrollMovesTheUvRectangleAndKeepsItsSize) {
    GameObject* go = GameObject::Create<engine::RectTransform>("Raw");
    auto& raw = go->AddComponent<engine::RawImage>();
    raw.SetUvRect({0.1f, 0.2f, 0.5f, 0.25f});
    go->SetActive(false);
    auto& scroll = go->AddComponent<UGUIRawImageScrollUV>();
    scroll.scrollSpeed = {-0.6f, 0};
    go->SetActive(true);
    RunFor(0.5);
    EXPECT_NEAR(raw.uvRect().x, -0.2f, 0.02f);
    EXPECT_NEAR(raw.uvRect().y, 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(raw.uvRect().width, 0.5f);
    EXPECT_FLOAT_EQ(raw.uvRect().height, 0.25f);
    // At 2 s in total x would be -1.1. It reaches -1 after about 1.83 s, restarts at 0 and ends
    // near -0.1, inside the range checked below.
    RunFor(1.5);  // passes -1 once
    EXPECT_GT(raw.uvRect().x, -1.0f);
    EXPECT_LT(raw.uvRect().x, 0.0f);
}

// ---- skewed image ----

TEST_F(ScreenFit, SkewedImageIsOneQuadWithShiftedTextureCorners) {
    GameObject* go = GameObject::Create<engine::RectTransform>("Skew");
    auto& skew = go->AddComponent<RawImageSkew>();
    const engine::Color colour{0.2f, 0.7f, 0.6f, 1};
    skew.SetColor(colour);
    skew.skewAmount = {0.1f, 0};
    struct Case {
        engine::Rect uv;
        Vector2 skew;
        Vector2 expected[4];
    };
    // Corners run top right, bottom right, bottom left, top left. A skew in x is added to the top
    // corners and taken from the bottom ones: 1 becomes 1.1 and 0.9. A skew in y is added on the
    // right and taken on the left: 0.75 becomes 0.95 and 0.55. The amount is not scaled by the
    // size of the UV rectangle.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0.1f, 0}, {{1.1f, 1}, {0.9f, 0}, {-0.1f, 0}, {0.1f, 1}}},
        {{0.5f, 0.25f, 0.5f, 0.5f}, {0, 0.2f}, {{1, 0.95f}, {1, 0.45f}, {0.5f, 0.05f}, {0.5f, 0.55f}}},
    };
    // The same for both cases: the skew shifts only the texture coordinates, never the corners of
    // the quad.
    const Vector2 positions[4] = {{1, 0}, {1, -1}, {0, -1}, {0, 0}};
    for (const Case& c : cases) {
        skew.SetUvRect(c.uv);
        skew.skewAmount = c.skew;
        const engine::VertexHelper mesh = skew.mesh();
        ASSERT_EQ(mesh.quadCount(), 1);
        const auto& quad = mesh.quads()[0];
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(quad[i].position, positions[i]);
            EXPECT_NEAR(quad[i].uv.x, c.expected[i].x, 1e-6);
            EXPECT_NEAR(quad[i].uv.y, c.expected[i].y, 1e-6);
            EXPECT_EQ(quad[i].color, colour);
        }
    }
}

// ---- the run's input system ----

TEST_F(ScreenFit, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int threshold, expected;
    };
    // The threshold is scaled by dpi / 160, cut to a whole number and never lowered: 10 * 480 /
    // 160 = 30, 5 * 400 / 160 = 12.5 becomes 12, and at 120 dpi the 7.5 is ignored in favour of
    // 10.
    for (const Case c : {Case{480, 10, 30}, Case{120, 10, 10}, Case{160, 10, 10}, Case{400, 5, 12}}) {
        SCOPED_TRACE(c.dpi);
        // A new engine for each case, so that no event system or controller from the last one
        // remains current.
        StopEngine();
        SetUp();
        engine::Screen::SetDpi(c.dpi);
        // Switched on first, so that finding it off later proves the controller did it.
        engine::Input::SetMultiTouchEnabled(true);
        GameObject* go = GameObject::Create("Input");
        go->SetActive(false);
        auto& system = go->AddComponent<engine::EventSystem>();
        // Must be set before activation, since the controller scales the value it finds; set
        // later, it would overwrite the scaled one.
        system.SetPixelDragThreshold(c.threshold);
        go->AddComponent<UUI_EventsController>();
        go->SetActive(true);
        Step();
        EXPECT_EQ(system.pixelDragThreshold(), c.expected);
        EXPECT_EQ(engine::EventSystem::current(), &system);
        EXPECT_FALSE(system.sendNavigationEvents());
        EXPECT_FALSE(engine::Input::multiTouchEnabled());
    }
}

// Both scenes instantiate the loader template, as any scene of the game may be the first. The
// controller and event system from the first load must survive the second, with no second copy
// beside them.
TEST_F(ScreenFit, TheManagersInputSystemServesEveryScene) {
    int clicks = 0;
    // The scene builders hold clicks by reference, so they may run only while this test does.
    const auto scene = [&clicks](engine::Scene&) {
        engine::Templates::Instantiate(KVManagerLoader::kLoaderTemplate);
        GameObject* canvas = GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* button = GameObject::Create<engine::RectTransform>("Play", canvas);
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 120});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>().onClick().AddListener([&clicks] { ++clicks; });
    };
    engine::SceneManager::RegisterScene("First", scene);
    engine::SceneManager::RegisterScene("Second", scene);
    engine::SceneManager::LoadScene("First");
    Step(2);
    UUI_EventsController* controller = UUI_EventsController::Instance();
    ASSERT_NE(controller, nullptr);
    // Kept as a raw pointer to compare identity after the second load; a replacement system would
    // fail that comparison.
    engine::EventSystem* system = controller->eventSystem.get();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(engine::EventSystem::current(), system);
    EXPECT_EQ(controller->transform().parent(), nullptr) << "kept at the scene root";

    engine::SceneManager::LoadScene("Second");
    Step(2);
    EXPECT_EQ(UUI_EventsController::Instance(), controller);
    EXPECT_EQ(engine::Object::FindObjectsOfType<UUI_EventsController>().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
    EXPECT_EQ(engine::EventSystem::current(), system);
    // The object path is made of the names given in the builder. The button belongs to the second
    // scene, so the tap shows that the surviving system also serves objects created after it.
    const engine::testing::TapResult tap = engine::testing::Tap("Canvas/Play");
    EXPECT_TRUE(tap.delivered) << tap.error;
    EXPECT_EQ(clicks, 1);
}

}  // namespace
