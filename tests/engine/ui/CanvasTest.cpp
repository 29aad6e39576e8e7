// Canvas fitting and scaling, cameras, and the order canvases are drawn in.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "UiTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/resources/Templates.h"
#include "engine/object/GameObject.h"

namespace engine::uitest {
namespace {

// Checks how canvases get their size and scale from the screen or a camera, how cameras convert
// points, and in which order canvases are drawn. The first tests set up a screen, canvas or
// camera, step a frame where layout has to run, and compare rectangles in pixels with y up. The
// draw order tests give each canvas one image with its own red value, build the draw list without
// a renderer, and read the reds back as the order.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

class ScalerTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// The scale factor is pixels per canvas unit, so the canvas size is the screen divided by it. The
// 720 x 1600 screen at 720 / 1080 gives a canvas of 1080 x 2400 units.
TEST_P(ScalerTest, ScaleFactorAndCanvasSizeFollowTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    GameObject* go = MakeCanvas();
    auto& scaler = go->AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    Step();
    Canvas* canvas = go->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4);
    auto* rt = go->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->size().x, c.screen.x / c.expected, 1e-2);
    EXPECT_NEAR(rt->size().y, c.screen.y / c.expected, 1e-2);
    // The canvas covers the screen exactly.
    EXPECT_TRUE(RectNear(WorldRect(*rt), {0, 0, c.screen.x, c.screen.y}, 0.05f));
}

using M = CanvasScaler::ScreenMatchMode;
// Against the 1080 x 1920 reference, the square screen has a width ratio of 1 and a height ratio
// of 0.5625. Match 0 takes the first and 1 the second; 0.5 blends them geometrically, sqrt(1 *
// 0.5625) = 0.75, where a plain average would give 0.78. Expand takes the smaller ratio so that
// the whole reference area fits, Shrink the larger.
INSTANTIATE_TEST_SUITE_P(Table, ScalerTest,
                         ::testing::Values(ScaleCase{"HalfSizeByWidth", {540, 960}, M::MatchWidthOrHeight, 0, 0.5f},
                                           ScaleCase{"SquareByWidth", {1080, 1080}, M::MatchWidthOrHeight, 0, 1.0f},
                                           ScaleCase{"SquareByHeight", {1080, 1080}, M::MatchWidthOrHeight, 1, 0.5625f},
                                           ScaleCase{"SquareHalfway", {1080, 1080}, M::MatchWidthOrHeight, 0.5f, 0.75f},
                                           ScaleCase{"SquareExpand", {1080, 1080}, M::Expand, 0, 0.5625f},
                                           ScaleCase{"SquareShrink", {1080, 1080}, M::Shrink, 0, 1.0f},
                                           ScaleCase{"TallPhone", {720, 1600}, M::MatchWidthOrHeight, 0, 720.0f / 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// At half the screen size the scale drops to 0.5: the world rectangle halves with the screen,
// while the local one keeps its 1080 x 1920 units around the centred pivot.
TEST_F(UiTest, CanvasRefitsWhenTheScreenChanges) {
    GameObject* go = MakeCanvas();
    go->AddComponent<CanvasScaler>();
    RectTransform& full = MakeRect(go, "Full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    Step();
    EXPECT_TRUE(RectNear(WorldRect(full), {0, 0, 1080, 1920}));
    Screen::SetSize(540, 960);
    Step();
    EXPECT_TRUE(RectNear(WorldRect(full), {0, 0, 540, 960}));
    EXPECT_TRUE(RectNear(full.rect(), {-540, -960, 1080, 1920}));  // still reference units
}

TEST_F(UiTest, CameraConvertsBetweenWorldScreenAndViewport) {
    GameObject* go = GameObject::Create("Cam");
    auto& cam = go->AddComponent<Camera>();
    go->transform().SetPosition({2, 1, -10});
    cam.SetOrthographicSize(5);  // 10 units over 1920 pixels
    // 1920 / 10 is 192 pixels per unit, and the point lies one unit right of and above the camera,
    // which maps to the screen centre (540, 960). The z result is the distance in front of the
    // camera.
    Vector3 s = cam.WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(s.x, 540 + 192, 1e-3);
    EXPECT_NEAR(s.y, 960 + 192, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);
    Vector3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    Vector3 v = cam.WorldToViewportPoint({2, 1, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5);
    EXPECT_NEAR(v.y, 0.5f, 1e-5);

    // A camera on the upper half of the screen.
    cam.SetRect({0, 0.5f, 1, 0.5f});
    EXPECT_TRUE(RectNear(cam.pixelRect(), {0, 960, 1080, 960}));
    // The camera's own position now maps to the middle of the upper half, 960 + 480 = 1440.
    Vector3 centre = cam.WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(centre.y, 1440, 1e-3);
    EXPECT_NEAR(cam.ViewportToScreenPoint({1, 1, 0}).y, 1920, 1e-3);
}

// The cameras are made in another order than their depths, so creation order cannot pass for
// sorting. Disabled and destroyed cameras leave the list without a frame in between, and main
// stays null until a camera has the tag.
TEST_F(UiTest, AllCamerasAreSortedByDepthAndMainIsTagged) {
    auto make = [](const char* name, float depth) {
        GameObject* go = GameObject::Create(name);
        auto& c = go->AddComponent<Camera>();
        c.SetDepth(depth);
        return &c;
    };
    Camera* a = make("A", 3);
    Camera* b = make("B", -1);
    Camera* c = make("C", 1);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
    EXPECT_EQ(Camera::main(), nullptr);
    a->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    c->SetEnabled(false);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    Object::DestroyImmediate(&b->gameObject());
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
}

TEST_F(UiTest, CameraCanvasCoversItsCameraViewport) {
    GameObject* camGo = GameObject::Create("Cam");
    auto& cam = camGo->AddComponent<Camera>();
    camGo->transform().SetPosition({5, 5, -10});
    cam.SetRect({0, 0.5f, 1, 0.5f});
    GameObject* go = MakeCanvas();
    auto& canvas = *go->GetComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&cam);
    RectTransform& full = MakeRect(go, "Full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // 108 x 96 units in the canvas's lower left corner. With the camera on the upper half of the
    // screen, that corner lies at pixel (0, 960), not at the screen's origin.
    RectTransform& corner = MakeRect(go, "Corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {108, 96});
    Step();
    EXPECT_EQ(canvas.eventCamera(), &cam);
    EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(full, &cam), {0, 960, 1080, 960}, 0.05f));
    EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(corner, &cam), {0, 960, 108, 96}, 0.05f));
    EXPECT_NEAR(full.position().z, 90, 1e-3);  // planeDistance in front of the camera
    // The corner covers y 960 to 1056, so 1000 hits it and 900 falls below the viewport.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(corner, {50, 1000}, &cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(corner, {50, 900}, &cam));
}

TEST_F(UiTest, ATemplatesCopyDrawsThroughItsOwnCameraElseThroughTheOriginals) {
    Templates::Register("Tests/CameraCanvas", [](GameObject& root) {
        auto& cam = GameObject::Create("Cam", &root)->AddComponent<Camera>();
        GameObject* canvasGo = GameObject::Create<RectTransform>("Canvas", &root);
        auto& canvas = canvasGo->AddComponent<Canvas>();
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&cam);
    });
    // The builder links canvas and camera inside the template. Each copy must point at the camera
    // made with it, so the link has to be moved over on every copy and not just on the first.
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* made = Templates::Instantiate("Tests/CameraCanvas");
        ASSERT_NE(made, nullptr);
        Camera* own = made->GetComponentInChildren<Camera>();
        Canvas* canvas = made->GetComponentInChildren<Canvas>();
        ASSERT_TRUE(own && canvas);
        EXPECT_EQ(canvas->worldCamera(), own) << "copy " << copy;
    }
    // A canvas whose builder gave it no camera takes the original's.
    Templates::Register("Tests/SceneCameraCanvas", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().SetRenderMode(RenderMode::ScreenSpaceCamera);
    });
    auto& sceneCam = GameObject::Create("SceneCam")->AddComponent<Camera>();
    GameObject* first = Templates::Instantiate("Tests/SceneCameraCanvas");
    ASSERT_NE(first, nullptr);
    first->GetComponent<Canvas>()->SetWorldCamera(&sceneCam);
    // The camera lies outside the copied hierarchy and has no counterpart in the copy, so the link
    // must stay on the same camera.
    GameObject* copied = Instantiate(first);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(copied->GetComponent<Canvas>()->worldCamera(), &sceneCam);
}

// ---- draw order ----

// Each canvas holds one full-screen image of a distinct red value; the order
// of those values in the draw list is the draw order.
class DrawOrderTest : public UiTest {
protected:
    // Tags should be distinct tenths, because Order rounds to one decimal. A parent makes the
    // canvas a nested one.
    GameObject* Add(const char* name, float tag, int order, const char* layer = "Default", GameObject* parent = nullptr) {
        GameObject* go = parent ? GameObject::Create<RectTransform>(name, parent) : GameObject::Create<RectTransform>(name);
        auto& c = go->AddComponent<Canvas>();
        c.SetSortingOrder(order);
        c.SetSortingLayerName(layer);
        MakeRect(go, std::string(name) + "Image", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0})
            .gameObject()
            .AddComponent<Image>()
            .SetColor({tag, 0, 0, 1});
        return go;
    }
    // Builds the real draw list and keeps the quads alone; other commands give null from get_if
    // and are skipped. Rounding to tenths yields the same floats as the literals in the tests, so
    // the vectors can be compared exactly.
    std::vector<float> Order() {
        render::DrawList list;
        UiSystem::BuildDrawList(list);
        std::vector<float> out;
        for (const auto& cmd : list.commands())
            if (auto* q = std::get_if<render::Quad>(&cmd)) out.push_back(std::round(q->color.r * 10) / 10);
        return out;
    }
};

TEST_F(DrawOrderTest, SortingOrderThenHierarchyDecides) {
    Add("A", 0.1f, 5);
    Add("B", 0.2f, -1);
    Add("C", 0.3f, 2);
    Add("D", 0.4f, 2);  // same order as C, later in the hierarchy: on top of it
    EXPECT_EQ(Order(), (std::vector<float>{0.2f, 0.3f, 0.4f, 0.1f}));
}

// The position in the layer list decides first: Top draws last despite its order of -100, and Back
// first despite 500. The order counts only within a layer, which puts Unknown (0) before Mid
// (100).
TEST_F(DrawOrderTest, SortingLayersComeBeforeOrders) {
    SortingLayer::SetLayers({"Background", "Default", "Immediate"});
    Add("Top", 0.1f, -100, "Immediate");
    Add("Mid", 0.2f, 100, "Default");
    Add("Back", 0.3f, 500, "Background");
    Add("Unknown", 0.4f, 0, "NoSuchLayer");  // sorts as Default, logged
    EXPECT_EQ(Order(), (std::vector<float>{0.3f, 0.4f, 0.2f, 0.1f}));
    EXPECT_TRUE(log().Contains("NoSuchLayer"));
}

// InPlace asks for order -50 but has no override, so the number is ignored and it draws after its
// parent's image.
TEST_F(DrawOrderTest, NestedCanvasesDrawInPlaceUnlessTheyOverrideSorting) {
    GameObject* root = Add("Root", 0.1f, 0);
    GameObject* inPlace = Add("InPlace", 0.2f, -50, "Default", root);
    GameObject* own = Add("Own", 0.3f, -5, "Default", root);
    own->GetComponent<Canvas>()->SetOverrideSorting(true);
    (void)inPlace;
    // The override canvas sorts before the root (order -5 < 0); the other one
    // follows its parent's image in hierarchy order.
    EXPECT_EQ(Order(), (std::vector<float>{0.3f, 0.1f, 0.2f}));
    // The render order counts the canvases as sorted, from 0 at the back.
    EXPECT_EQ(own->GetComponent<Canvas>()->renderOrder(), 0);
    EXPECT_EQ(root->GetComponent<Canvas>()->renderOrder(), 1);

    // A disabled canvas hides what it holds, override or not.
    root->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Order().empty());
}

// Camera depth outranks the canvas order: OnLow draws before OnHigh although its order is 100
// against 0. The overlay comes last even with -10.
TEST_F(DrawOrderTest, CameraCanvasesByDepthComeBeforeOverlays) {
    auto cam = [](const char* name, float depth) {
        GameObject* go = GameObject::Create(name);
        auto& c = go->AddComponent<Camera>();
        c.SetDepth(depth);
        c.SetClearFlags(CameraClearFlags::Depth);
        return &c;
    };
    Camera* low = cam("Low", 0);
    Camera* high = cam("High", 5);
    GameObject* overlay = Add("Overlay", 0.1f, -10);
    GameObject* onHigh = Add("OnHigh", 0.2f, 0);
    GameObject* onLow = Add("OnLow", 0.3f, 100);
    for (auto [go, c] : {std::pair{onHigh, high}, std::pair{onLow, low}}) {
        go->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
        go->GetComponent<Canvas>()->SetWorldCamera(c);
    }
    (void)overlay;
    EXPECT_EQ(Order(), (std::vector<float>{0.3f, 0.2f, 0.1f}));
    // A disabled camera draws none of its canvases.
    high->SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<float>{0.3f, 0.1f}));
}

TEST_F(DrawOrderTest, GraphicsAreListedBackToFrontForRaycasts) {
    GameObject* a = Add("A", 0.1f, 1);
    GameObject* b = Add("B", 0.2f, 0);
    // No frame is stepped and no draw list is built here, so the order has to be computed before
    // it is read.
    UiSystem::UpdateLayoutAndOrder();
    const auto& graphics = UiSystem::graphicsInDrawOrder();
    ASSERT_EQ(graphics.size(), 2u);
    // Child 0 is the image that Add put under the canvas.
    EXPECT_EQ(&graphics[0]->gameObject(), &b->transform().GetChild(0)->gameObject());
    EXPECT_EQ(graphics[0]->depth(), 0);
    EXPECT_EQ(&graphics[1]->gameObject(), &a->transform().GetChild(0)->gameObject());
    // A destroyed graphic drops out of the list at once.
    Object::DestroyImmediate(&a->transform().GetChild(0)->gameObject());
    EXPECT_EQ(UiSystem::graphicsInDrawOrder().size(), 1u);
}

}  // namespace
}  // namespace engine::uitest
