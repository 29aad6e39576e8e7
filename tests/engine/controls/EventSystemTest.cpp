// Raycasts and pointer events: what a tap reaches, what stops it, and how
// presses, drags and releases turn into clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/input/EventData.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine::controlstest {
namespace {

using testing::Tap;
using testing::TapAt;

// ---- what covers a button ----

struct CoverCase {
    // Also becomes the test's suffix through the lambda at the end of the table, so it has to be
    // unique there and made of letters and digits, as GoogleTest demands of parameter names.
    const char* name;
    // Applies to the group on the cover itself. When false, the cover is passed over even though
    // its image is still a raycast target, as in the GroupLetsRaysThrough row.
    bool groupBlocksRaycasts;
    bool coverIsRaycastTarget;
    bool expectClick;
    // Full path of the object the tap should land on. The fixture's canvas is named "Canvas" by
    // default, so both possible answers start with it.
    const char* expectHit;
};

class CoverTest : public ControlsTest, public ::testing::WithParamInterface<CoverCase> {};

// The two switches work independently: the cover takes the tap only if its group blocks raycasts
// and its image is a target. Turning off either one lets the tap through to the button, and the
// three rows cover both ways through plus the blocked one.
TEST_P(CoverTest, ATapReachesTheButtonOnlyWhenNothingAboveTakesIt) {
    const CoverCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    CountingButton below = MakeButton(canvas, "Button", {540, 960});
    // A full-screen panel drawn above the button, inside a canvas group.
    Image& cover = MakePanel(canvas, "Cover", {540, 960}, {1080, 1920});
    cover.SetRaycastTarget(c.coverIsRaycastTarget);
    cover.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(c.groupBlocksRaycasts);

    testing::TapResult r = Tap("Canvas/Button");
    // Delivery and arrival are separate results. In the GroupBlocks row the tap is still
    // delivered, but to the cover, so delivered is true while reachedTarget() is false and the
    // button counts no click.
    EXPECT_TRUE(r.delivered);
    EXPECT_EQ(*below.clicks, c.expectClick ? 1 : 0);
    EXPECT_EQ(r.hitPath, c.expectHit);
    // reachedTarget() compares with the path that was asked for, so it has to agree with the click
    // count in every row.
    EXPECT_EQ(r.reachedTarget(), c.expectClick);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoverTest,
    ::testing::Values(CoverCase{"GroupLetsRaysThrough", false, true, true, "Canvas/Button"},
                      CoverCase{"GroupBlocks", true, true, false, "Canvas/Cover"},
                      CoverCase{"CoverIsNoTarget", true, false, true, "Canvas/Button"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- interactability ----

struct InteractCase {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    bool expectClick;
};

class InteractTest : public ControlsTest, public ::testing::WithParamInterface<InteractCase> {};

// Two switches feed one answer: the button's own flag and the flag of the group above it.
// IsInteractable() must be true just when both are on, which the table checks with all four
// combinations.
TEST_P(InteractTest, OnlyAnInteractableButtonClicksAndADisabledOneStillTakesTheTap) {
    const InteractCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // Made before the group and at the same place and size, so it lies underneath. If a disabled
    // button let the tap through, this one would count a click.
    CountingButton under = MakeButton(canvas, "Under", {540, 960}, {400, 400});
    GameObject* group = &MakeRect(canvas, "Group", {540, 960}, {400, 400}).gameObject();
    group->AddComponent<CanvasGroup>().SetInteractable(c.groupInteractable);
    // The position is relative to the group, whose size is 400x400, so {200, 200} is its middle
    // and lands on the same screen point, {540, 960}, as the button underneath.
    CountingButton b = MakeButton(group, "Button", {200, 200});
    b.button->SetInteractable(c.buttonInteractable);

    testing::TapResult r = Tap("Canvas/Group/Button");
    EXPECT_EQ(*b.clicks, c.expectClick ? 1 : 0);
    EXPECT_EQ(b.button->IsInteractable(), c.expectClick);
    // A disabled button still covers what is below it.
    EXPECT_EQ(*under.clicks, 0);
    // The hit path is the same in all four rows. Being disabled changes whether the click counts,
    // not which object the raycast finds.
    EXPECT_EQ(r.hitPath, "Canvas/Group/Button");
}

INSTANTIATE_TEST_SUITE_P(Table, InteractTest,
                         ::testing::Values(InteractCase{"Interactable", true, true, true},
                                           InteractCase{"ButtonOff", false, true, false},
                                           InteractCase{"GroupOff", true, false, false},
                                           InteractCase{"BothOff", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The group sits on the canvas, two roles on one object, and the button is never told directly.
// Its state must follow from the change in the group above it, in both directions.
TEST_F(ControlsTest, AGroupTurnedNonInteractableShowsItsButtonsDisabled) {
    GameObject* canvas = MakeCanvas();
    CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    // Lets the button settle in its normal look first, so that the later colours come from the
    // switch and not from start-up.
    Step();
    group.SetInteractable(false);
    // The tint is read from the renderer, not from the image's own colour, and is given 0.2
    // seconds to reach its target before it is compared.
    RunFor(0.2);
    EXPECT_EQ(b.button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_TRUE(ColorNear(b.image->rendererColor(), b.button->colors().disabledColor));
    group.SetInteractable(true);
    RunFor(0.2);
    EXPECT_TRUE(ColorNear(b.image->rendererColor(), b.button->colors().normalColor));
}

// ---- the global switch ----

TEST_F(ControlsTest, TheGlobalInputSwitchBlocksTapsUntilSwitchedBackOn) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});

    events().SetEnabled(false);
    // A disabled event system is no longer the current one, so code that asks for current() has to
    // be ready for null.
    EXPECT_EQ(EventSystem::current(), nullptr);
    testing::TapResult off = Tap("Canvas/Button");
    EXPECT_FALSE(off.delivered);
    EXPECT_FALSE(off.error.empty());
    // Frame-driven input is switched off too.
    QueuePointer(InputAction::Kind::PointerDown, {540, 960});
    Step();
    QueuePointer(InputAction::Kind::PointerUp, {540, 960});
    Step();
    // The queued press and release are spent in the frames that ran while input was off. The count
    // of exactly one at the end shows that they are not replayed after the switch is turned back
    // on.
    EXPECT_EQ(*b.clicks, 0);

    events().SetEnabled(true);
    EXPECT_TRUE(Tap("Canvas/Button").delivered);
    EXPECT_EQ(*b.clicks, 1);
}

// A click handler that switches input off (as the game does while coins fly)
// gets one click, the button one release, and nothing stays pressed.
TEST_F(ControlsTest, SwitchingInputOffFromAClickEndsTheTapCleanly) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    EventSystem* es = &events();
    // Runs in the middle of the event system's own dispatch, so the tap has to finish while its
    // sender is already disabled. The pointer is taken beforehand because current() gives null
    // once the system is off.
    b.button->onClick().AddListener([es] { es->SetEnabled(false); });
    Tap("Canvas/Button");
    EXPECT_EQ(*b.clicks, 1);
    // If the release were lost along with the switched-off system, the button would stay in its
    // pressed state here.
    EXPECT_FALSE(b.button->isPointerDown());
    EXPECT_FALSE(es->isActiveAndEnabled());
}

// Disabling the event system has to drop the press in progress at once. The check after
// SetEnabled(false) comes without a Step between them, so the cleanup cannot wait for the next
// frame.
TEST_F(ControlsTest, SwitchingInputOffDuringAPressCancelsItWithoutAClick) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    QueuePointer(InputAction::Kind::PointerDown, {540, 960});
    Step();
    EXPECT_TRUE(b.button->isPointerDown());
    events().SetEnabled(false);
    EXPECT_FALSE(b.button->isPointerDown());
    events().SetEnabled(true);
    // This release arrives after the switch is back on, over the same button that was pressed. It
    // still makes no click, because the press it would have completed was cancelled.
    QueuePointer(InputAction::Kind::PointerUp, {540, 960});
    Step();
    EXPECT_EQ(*b.clicks, 0);
}

// DestroyImmediate removes the event system while it is still inside the call that delivers the
// click. Whatever runs after the handler returns must not touch the destroyed object, and the
// final Step checks that a frame can also run with no event system present.
TEST_F(ControlsTest, AClickThatDestroysTheEventSystemDoesNotCrash) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    // Fetched before the tap, since the listener must name the object without asking for the
    // current event system during dispatch.
    GameObject* esObject = &events().gameObject();
    b.button->onClick().AddListener([esObject] { Object::DestroyImmediate(esObject); });
    Tap("Canvas/Button");
    EXPECT_EQ(*b.clicks, 1);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Step();
}

// ---- masks ----

struct MaskCase {
    const char* name;
    bool rectMask;  // RectMask2D, else Mask
    // Screen position of the tap. The viewport covers x 340..740 and y 760..1160, and the wide
    // button covers x 140..940 and y 910..1010, so x 840 and x 240 are on the button's rectangle
    // but outside the viewport.
    Vector2 tap;
    const char* expectHit;
};

class MaskTest : public ControlsTest, public ::testing::WithParamInterface<MaskCase> {};

// A tap on a clipped part of the wide button must fall through to the full-screen button at the
// back, with either kind of mask. The two kinds differ in that Mask needs a graphic on the same
// object and RectMask2D does not.
TEST_P(MaskTest, MasksClipRaycastsToTheirRect) {
    const MaskCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    MakeButton(canvas, "Back", {540, 960}, {1080, 1920});
    // A 400x400 viewport at the centre holding a button twice as wide.
    RectTransform& view = MakeRect(canvas, "View", {540, 960}, {400, 400});
    if (c.rectMask) {
        view.gameObject().AddComponent<RectMask2D>();
    } else {
        view.gameObject().AddComponent<Image>();
        // Hiding the mask's graphic affects drawing, not raycasts. In the MaskOwnGraphic row the
        // tap at y 1100 is above the wide button, which ends at y 1010, and lands on the
        // viewport's own image.
        view.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    }
    MakeButton(&view.gameObject(), "Wide", {200, 200}, {800, 100});
    testing::TapResult r = TapAt(c.tap);
    EXPECT_EQ(r.hitPath, c.expectHit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskTest,
    ::testing::Values(MaskCase{"RectMaskInside", true, {540, 960}, "Canvas/View/Wide"},
                      MaskCase{"RectMaskOutside", true, {840, 960}, "Canvas/Back"},
                      MaskCase{"MaskInside", false, {700, 960}, "Canvas/View/Wide"},
                      MaskCase{"MaskOutside", false, {240, 960}, "Canvas/Back"},
                      MaskCase{"MaskOwnGraphic", false, {540, 1100}, "Canvas/View"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- order ----

TEST_F(ControlsTest, TheTopmostCanvasGetsTheTap) {
    // Three canvases: a camera canvas drawn by a deep camera, an overlay with a
    // high sorting order and one with a low one; the top overlay wins, and
    // without it the higher sorting order, then the camera canvas.
    GameObject* camObject = GameObject::Create("Cam");
    Camera& cam = camObject->AddComponent<Camera>();
    // The camera's depth orders what it draws against other cameras. It does not lift the camera
    // canvas over the overlays, which is why this canvas comes last in the probes.
    cam.SetDepth(5);
    GameObject* camCanvas = MakeCanvas("CamCanvas");
    camCanvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->GetComponent<Canvas>()->SetWorldCamera(&cam);
    GameObject* camPanel = GameObject::Create<RectTransform>("Panel", camCanvas);
    // Anchored to all four corners with no extra size, the panel fills its canvas whatever size
    // the camera gives it.
    camPanel->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    camPanel->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    camPanel->AddComponent<Image>();
    GameObject* low = MakeCanvas("Low", 1);
    MakePanel(low, "Panel", {540, 960}, {1080, 1920});
    GameObject* high = MakeCanvas("High", 7);
    MakePanel(high, "Panel", {540, 960}, {300, 300});
    // Siblings: the later one is drawn on top.
    MakePanel(high, "Later", {540, 960}, {100, 100});

    struct Probe {
        Vector2 at;
        const char* expect;
    };
    // The first point lies on both panels of the high canvas. The second, x 640, is outside the
    // small panel (490..590) but inside the larger one (390..690). The third misses both and falls
    // to the low canvas.
    for (const Probe& p : {Probe{{540, 960}, "High/Later"}, Probe{{640, 960}, "High/Panel"},
                           Probe{{900, 300}, "Low/Panel"}}) {
        EXPECT_EQ(TapAt(p.at).hitPath, p.expect) << p.expect;
    }
    // A disabled canvas drops out of raycasts, which uncovers the camera canvas at the same point
    // that the low canvas took a moment ago.
    low->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(TapAt({900, 300}).hitPath, "CamCanvas/Panel");

    std::vector<RaycastResult> all;
    EventSystem::RaycastAll({540, 960}, all);
    // Three hits remain at the centre: two from the high canvas and one from the camera canvas,
    // since the low one is still disabled. They come sorted from top to bottom. The ASSERT guards
    // the indexing that follows.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name(), "Later");
    EXPECT_EQ(all[0].sortingOrder, 7);
    EXPECT_EQ(all[2].eventCamera.get(), &cam);
}

// The label is the graphic on top and takes the raycast, but it has no click handler. The event
// then climbs the parents to the button, so hitPath and clickedPath differ.
TEST_F(ControlsTest, AClickGoesToTheNearestHandlerAboveTheHitGraphic) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    GameObject* label = GameObject::Create<RectTransform>("Label", &b.button->gameObject());
    label->AddComponent<Text>().SetText("OK");
    testing::TapResult r = Tap("Canvas/Button/Label");
    EXPECT_EQ(r.hitPath, "Canvas/Button/Label");
    EXPECT_EQ(r.clickedPath, "Canvas/Button");
    EXPECT_EQ(*b.clicks, 1);
}

// Two failures have to be told apart. A path that matches nothing gives found as false, while an
// object that exists but has no RectTransform is found and still cannot be tapped, with the reason
// in error.
TEST_F(ControlsTest, TappingAMissingOrNonUiObjectReportsWhy) {
    testing::TapResult missing = Tap("Canvas/Nothing");
    EXPECT_FALSE(missing.found);
    EXPECT_FALSE(missing.delivered);
    GameObject::Create("Plain");
    testing::TapResult plain = Tap("Plain");
    EXPECT_TRUE(plain.found);
    EXPECT_FALSE(plain.delivered);
    EXPECT_FALSE(plain.error.empty());
}

// ---- presses, drags and releases ----

struct DragCase {
    const char* name;
    // Offset of the release from the press, in screen pixels. Wobble moves {6, -6}, about 8.5
    // pixels in a straight line, and still counts as a tap, while 40 pixels already makes a
    // scroll.
    Vector2 move;
    bool expectClick;
};

class DragClickTest : public ControlsTest, public ::testing::WithParamInterface<DragCase> {};

// The press starts on the button, yet the scroll view above it handles drags. Once the drag
// begins, the button has to give up its press, or the release would both scroll and click.
TEST_P(DragClickTest, ADragPastTheThresholdDoesNotClick) {
    const DragCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // A button inside a scroll view: the drag goes to the scroll view.
    RectTransform& view = MakeRect(canvas, "View", {540, 960}, {600, 600});
    view.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = MakeChildRect(&view.gameObject(), "Content", {0, 0}, {600, 2000});
    scroll.SetContent(&content);
    CountingButton b = MakeButton(&content.gameObject(), "Button", {0, 0}, {300, 200});
    // Placed at the middle of the content. The press point is then asked for after a Step instead
    // of being written down, because it depends on where the scroll view puts its content.
    b.button->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Step();
    Vector2 from;
    ASSERT_TRUE(testing::ScreenCenter(b.button->gameObject(), from));
    testing::Drag(from, from + c.move, 4);
    EXPECT_EQ(*b.clicks, c.expectClick ? 1 : 0);
    EXPECT_FALSE(b.button->isPointerDown());
    // Both the button and the scroll view must be back at rest after the release, whichever of
    // them ended up owning the gesture.
    EXPECT_FALSE(scroll.dragging());
}

INSTANTIATE_TEST_SUITE_P(Table, DragClickTest,
                         ::testing::Values(DragCase{"Still", {0, 0}, true}, DragCase{"Wobble", {6, -6}, true},
                                           DragCase{"Scroll", {0, 40}, false}, DragCase{"Swipe", {0, 300}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same 25-pixel drag is made twice. With a threshold of 30 it remains a tap and clicks; with
// 10 it becomes a drag, so the count stays at 1 instead of reaching 2.
TEST_F(ControlsTest, TheDragThresholdIsAdjustable) {
    GameObject* canvas = MakeCanvas();
    RectTransform& view = MakeRect(canvas, "View", {540, 960}, {600, 600});
    view.gameObject().AddComponent<ScrollRect>().SetContent(&MakeChildRect(&view.gameObject(), "C", {0, 0}, {600, 2000}));
    CountingButton b = MakeButton(&view.gameObject(), "Button", {0, 0});
    b.button->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    events().SetPixelDragThreshold(30);
    testing::Drag({540, 960}, {540, 985}, 3);
    EXPECT_EQ(*b.clicks, 1);
    events().SetPixelDragThreshold(10);
    testing::Drag({540, 960}, {540, 985}, 3);
    EXPECT_EQ(*b.clicks, 1);
}

// A click needs the press and the release on the same handler. A gets the press but not the
// release, and B is under the release without having been pressed, so neither counts one.
TEST_F(ControlsTest, ReleasingOverAnotherObjectDoesNotClickEither) {
    GameObject* canvas = MakeCanvas();
    CountingButton a = MakeButton(canvas, "A", {300, 960});
    CountingButton b = MakeButton(canvas, "B", {800, 960});
    testing::Drag({300, 960}, {800, 960}, 2);
    EXPECT_EQ(*a.clicks, 0);
    EXPECT_EQ(*b.clicks, 0);
    EXPECT_FALSE(a.button->isPointerDown());
}

// Records the events one object gets, in order.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ISubmitHandler {
public:
    std::vector<std::string> events;
    int clickCount = 0;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& d) override {
        events.push_back("click");
        clickCount = d.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // Runs of drag events are folded into one entry, so the expected list does not depend on
        // how many moves the gesture is split into.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnSubmit(BaseEventData&) override { events.push_back("submit"); }
};

// The pad spans y 560..1360, so the drag to y 1200 ends on the same object. The click is missing
// from the second list because of the drag, not because the finger left the pad. The release also
// comes before the end of the drag.
TEST_F(ControlsTest, EventsArriveInPressDragReleaseOrder) {
    GameObject* canvas = MakeCanvas();
    Recorder& rec = MakePanel(canvas, "Pad", {540, 960}, {800, 800}).gameObject().AddComponent<Recorder>();

    testing::TapAt({540, 960});
    // Exit closes both lists although the finger never moved off the pad: a lifted finger is over
    // nothing.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    rec.events.clear();
    testing::Drag({540, 960}, {540, 1200}, 3);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "end", "exit"}));
}

// Repeated taps build up a count when they follow quickly: one frame apart gives 2. After half a
// second of rest the next tap starts again at 1.
TEST_F(ControlsTest, QuickTapsOnTheSameObjectCountClicks) {
    GameObject* canvas = MakeCanvas();
    Recorder& rec = MakePanel(canvas, "Pad", {540, 960}, {800, 800}).gameObject().AddComponent<Recorder>();
    testing::TapAt({540, 960});
    Step();
    testing::TapAt({540, 960});
    EXPECT_EQ(rec.clickCount, 2);
    RunFor(0.5);
    testing::TapAt({540, 960});
    EXPECT_EQ(rec.clickCount, 1);
}

TEST_F(ControlsTest, SubmitGoesToTheObjectItIsSentTo) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    // Submit is sent straight to an object with no pointer involved. A button answers it like a
    // click, and the return value says whether a handler was found, so a bare object and null both
    // give false.
    EXPECT_TRUE(events().SendSubmit(&b.button->gameObject()));
    EXPECT_EQ(*b.clicks, 1);
    EXPECT_EQ(b.button->currentSelectionState(), Selectable::SelectionState::Normal);
    GameObject* plain = GameObject::Create<RectTransform>("Plain", canvas);
    EXPECT_FALSE(events().SendSubmit(plain));
    EXPECT_FALSE(events().SendSubmit(nullptr));
}

// The recorder component is off, but its panel is still a raycast target. The pointer path and a
// direct Execute call must both skip the handler, and Execute reports that by returning false.
TEST_F(ControlsTest, InactiveOrDisabledHandlersGetNoEvents) {
    GameObject* canvas = MakeCanvas();
    Recorder& rec = MakePanel(canvas, "Pad", {540, 960}, {800, 800}).gameObject().AddComponent<Recorder>();
    rec.SetEnabled(false);
    testing::TapAt({540, 960});
    EXPECT_TRUE(rec.events.empty());
    BaseEventData data(&events());
    EXPECT_FALSE(ExecuteEvents::Execute(&rec.gameObject(), data, &ISubmitHandler::OnSubmit));
    EXPECT_TRUE(rec.events.empty());
}

// ---- frame-driven input ----

// Records what Input reports in each Update.
class InputProbe : public Behaviour {
public:
    // One sample per Update. The held flag describes a state, while down, up and back are edges
    // that should be true for a single frame.
    struct Frame {
        int touches;
        bool held, down, up, back;
        bool overUi;
    };
    std::vector<Frame> frames;

protected:
    void Update() override {
        EventSystem* es = EventSystem::current();
        // Guarded because current() is null while no event system is enabled.
        frames.push_back({Input::touchCount(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                          Input::GetMouseButtonUp(0), Input::GetKeyDown(KeyCode::Escape),
                          es && es->IsPointerOverGameObject()});
    }
};

// Queued input has to be applied before Update in the same Step, since the probe sees the press in
// the frame that consumes it. Five Steps give five samples: idle, press, move, release with the
// back key, idle.
TEST_F(ControlsTest, InputReportsFingersAndTheBackKeyFrameByFrame) {
    GameObject* canvas = MakeCanvas();
    MakePanel(canvas, "Panel", {540, 960}, {400, 400});
    InputProbe& probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
    Step();
    QueuePointer(InputAction::Kind::PointerDown, {540, 960});
    Step();
    QueuePointer(InputAction::Kind::PointerMove, {545, 965});
    Step();
    QueuePointer(InputAction::Kind::PointerUp, {545, 965});
    testing::PressBack();
    Step();
    Step();

    ASSERT_EQ(probe.frames.size(), 5u);
    using F = InputProbe::Frame;
    auto same = [](const F& a, const F& b) {
        return a.touches == b.touches && a.held == b.held && a.down == b.down && a.up == b.up && a.back == b.back &&
               a.overUi == b.overUi;
    };
    // In the release frame the finger still counts as a touch and is still over the panel,
    // although held is already false. One frame later everything is clear.
    const F expected[] = {{0, false, false, false, false, false},
                          {1, true, true, false, false, true},
                          {1, true, false, false, false, true},
                          {1, false, false, true, true, true},
                          {0, false, false, false, false, false}};
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(same(probe.frames[i], expected[i])) << "frame " << i;
    // The pointer position outlives the release and keeps the last reported point.
    EXPECT_EQ(Input::mousePosition(), (Vector2{545, 965}));
}

// With multi-touch off, the second finger's press and release are both dropped. Its release comes
// first here and must not end the first finger's press, which still goes on to click A.
TEST_F(ControlsTest, WithMultiTouchOffASecondFingerIsIgnored) {
    GameObject* canvas = MakeCanvas();
    CountingButton a = MakeButton(canvas, "A", {300, 960});
    CountingButton b = MakeButton(canvas, "B", {800, 960});
    ASSERT_FALSE(Input::multiTouchEnabled());
    QueuePointer(InputAction::Kind::PointerDown, {300, 960}, 0);
    QueuePointer(InputAction::Kind::PointerDown, {800, 960}, 1);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    QueuePointer(InputAction::Kind::PointerUp, {800, 960}, 1);
    QueuePointer(InputAction::Kind::PointerUp, {300, 960}, 0);
    Step();
    EXPECT_EQ(*a.clicks, 1);
    EXPECT_EQ(*b.clicks, 0);

    // The same two presses now count as two touches, so the difference comes from the switch and
    // not from the finger ids.
    Input::SetMultiTouchEnabled(true);
    QueuePointer(InputAction::Kind::PointerDown, {300, 960}, 0);
    QueuePointer(InputAction::Kind::PointerDown, {800, 960}, 1);
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
}

// Window events take a different way in from the queue used elsewhere. The button's centre is 100
// up from the bottom of a 1920-high screen, so the same point counted from the top is 1920 - 100 =
// 1820.
TEST_F(ControlsTest, WindowEventsArriveInFramePixelsAndQuitReachesTheApplication) {
    GameObject* canvas = MakeCanvas();
    // Near the bottom of the screen: frame pixels count from the top.
    CountingButton b = MakeButton(canvas, "Button", {540, 100});
    std::vector<render::InputEvent> pending;
    InputSystem::SetEventSource([&pending] {
        std::vector<render::InputEvent> out;
        // Swapping hands the events over and leaves the list empty, so a later poll does not
        // deliver them twice.
        out.swap(pending);
        return out;
    });
    using T = render::InputEventType;
    pending = {{T::PointerDown, {540, 1820}, 0, true}, {T::PointerUp, {540, 1820}, 0, false}};
    Step();
    EXPECT_EQ(*b.clicks, 1);
    pending = {{T::FocusLost, {}, 0, false}, {T::Quit, {}, 0, false}};
    Step();
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::quitRequested());
}

// The button is created after the last frame, and its press and release arrive together in the
// next one. The raycast must already see the new object, and both events must be handled in order
// within a single frame.
TEST_F(ControlsTest, ObjectsBuiltSinceTheLastFrameCanBeTappedAtOnce) {
    GameObject* canvas = MakeCanvas();
    Step();
    CountingButton b = MakeButton(canvas, "Late", {540, 960});
    QueuePointer(InputAction::Kind::PointerDown, {540, 960});
    QueuePointer(InputAction::Kind::PointerUp, {540, 960});
    Step();
    EXPECT_EQ(*b.clicks, 1);
}

}  // namespace
}  // namespace engine::controlstest
