// Selection states and their transitions, buttons, and the controls' event.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/media/Animator.h"
#include "engine/media/AnimatorController.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/runtime/Time.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine::controlstest {
namespace {

using State = Selectable::SelectionState;

// ---- colour tint ----

struct TintCase {
    const char* name;
    // Runs after the first frame, once the button has settled, and brings it into the state under
    // test. Captureless lambdas convert to these plain function pointers.
    void (*act)(Button&, CanvasGroup&);
    State expectState;
    Color (*expectColor)(const ColorBlock&);
};

class TintTest : public ControlsTest, public ::testing::WithParamInterface<TintCase> {};

// Each row is run on a fresh canvas and button; the action is applied, the fade is left to finish,
// and then state and rendered colour are compared.
TEST_P(TintTest, TheTargetGraphicShowsTheStateColour) {
    const TintCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    ColorBlock colors = b.button->colors();
    // A multiplier other than 1 makes the test notice if the product is left out: a channel of 0.5
    // has to be rendered as 0.6.
    colors.colorMultiplier = 1.2f;
    b.button->SetColors(colors);
    b.image->SetColor(Color{0.2f, 0.4f, 0.6f, 1});
    Step();
    c.act(*b.button, group);
    RunFor(0.25);  // past the fade
    EXPECT_EQ(b.button->currentSelectionState(), c.expectState);
    EXPECT_TRUE(ColorNear(b.image->rendererColor(), c.expectColor(colors) * colors.colorMultiplier));
    // The tint goes to the renderer colour; the graphic's own colour stays.
    EXPECT_EQ(b.image->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TintTest,
    ::testing::Values(
        TintCase{"Normal", [](Button&, CanvasGroup&) {}, State::Normal,
                 [](const ColorBlock& c) { return c.normalColor; }},
        TintCase{"Pressed",
                 [](Button&, CanvasGroup&) {
                     // No release is queued, so the pointer is still down when the state is read.
                     InputSystem::Queue({InputAction::Kind::PointerDown, {540, 960}, 0});
                 },
                 State::Pressed, [](const ColorBlock& c) { return c.pressedColor; }},
        TintCase{"SelectedAfterATap", [](Button&, CanvasGroup&) { testing::Tap("Canvas/Button"); }, State::Selected,
                 [](const ColorBlock& c) { return c.selectedColor; }},
        TintCase{"Disabled", [](Button& b, CanvasGroup&) { b.SetInteractable(false); }, State::Disabled,
                 [](const ColorBlock& c) { return c.disabledColor; }},
        TintCase{"DisabledByGroup", [](Button&, CanvasGroup& g) { g.SetInteractable(false); }, State::Disabled,
                 [](const ColorBlock& c) { return c.disabledColor; }},
        TintCase{"DeselectedByTappingElsewhere",
                 [](Button&, CanvasGroup&) {
                     // The first tap selects the button and the second, on an empty spot, clears
                     // the selection, which brings the state back to normal.
                     testing::Tap("Canvas/Button");
                     testing::TapAt({100, 100});
                 },
                 State::Normal, [](const ColorBlock& c) { return c.normalColor; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TintsFadeOverTheFadeDurationOnUnscaledTime) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    Step();
    // With scaled time frozen, a fade that used it would never leave the start colour.
    Time::SetTimeScale(0);
    b.button->SetInteractable(false);
    Color from = b.button->colors().normalColor, to = b.button->colors().disabledColor;
    Step(3);  // 0.05 s of the 0.1 s fade
    Color mid = b.image->rendererColor();
    // The 0.05 margins on both sides reject a jump straight to the end colour as well as a fade
    // that has not begun. They rely on the disabled colour having the lower alpha.
    EXPECT_LT(mid.a, from.a - 0.05f);
    EXPECT_GT(mid.a, to.a + 0.05f);
    // Nine frames in all, 0.15 s at this step, which is past the 0.1 s fade.
    Step(6);
    EXPECT_TRUE(ColorNear(b.image->rendererColor(), to));
}

TEST_F(ControlsTest, SpriteSwapShowsTheStateSpriteAndRestoresTheImagesOwn) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    b.image->SetSprite("shape/rounded_panel");
    b.button->SetTransition(Selectable::Transition::SpriteSwap);
    SpriteState sprites;
    sprites.pressedSprite = "shape/circle";
    sprites.disabledSprite = "shape/cross";
    b.button->SetSpriteState(sprites);
    Step();
    InputSystem::Queue({InputAction::Kind::PointerDown, {540, 960}, 0});
    Step();
    EXPECT_EQ(b.image->spriteName(), "shape/circle");
    InputSystem::Queue({InputAction::Kind::PointerUp, {540, 960}, 0});
    Step();
    // Selected has no sprite of its own: the image's shows again.
    EXPECT_EQ(b.image->spriteName(), "shape/rounded_panel");
    // No frame is stepped from here on: changing interactability swaps the sprite within the call
    // itself.
    b.button->SetInteractable(false);
    EXPECT_EQ(b.image->spriteName(), "shape/cross");
    b.button->SetInteractable(true);
    // The override never replaced the image's own sprite, so leaving the disabled state brings
    // back the rounded panel.
    EXPECT_EQ(b.image->spriteName(), "shape/rounded_panel");
}

TEST_F(ControlsTest, AnimationTransitionSetsTheStateTriggerTheControllerHas) {
    auto controller = std::make_shared<AnimatorController>();
    // No "Highlighted" trigger: that state is simply not shown.
    for (const char* s : {"Normal", "Pressed", "Selected", "Disabled"}) {
        // Parameter, state and transition condition share one name, so setting a trigger moves the
        // animator to the state of that name and the test can read it back.
        controller->AddParameter(s, AnimatorParameterType::Trigger);
        controller->AddState(s, 1, true);
        controller->AddAnyStateTransition(s).conditions.push_back({AnimatorConditionMode::If, s, 0});
    }
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    Animator& animator = b.button->gameObject().AddComponent<Animator>();
    animator.SetController(controller);
    b.button->SetTransition(Selectable::Transition::Animation);
    Step();
    auto state = [&] { return animator.GetCurrentAnimatorStateInfo(0).name; };
    InputSystem::Queue({InputAction::Kind::PointerDown, {540, 960}, 0});
    Step(2);
    EXPECT_EQ(state(), "Pressed");
    InputSystem::Queue({InputAction::Kind::PointerUp, {540, 960}, 0});
    Step(2);
    EXPECT_EQ(state(), "Selected");
    b.button->SetInteractable(false);
    Step(2);
    EXPECT_EQ(state(), "Disabled");
    // The trigger that the controller lacks must be passed over quietly, without a warning in the
    // log.
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
}

// A button that shows its state its own way, as the game's multi-graphic
// buttons do: it sees the engine's state changes in order.
class StateLoggingButton : public Button {
public:
    std::vector<State> states;

protected:
    // Records only the changes that are not instant, then hands every call on to the base, which
    // still has to apply the configured transition.
    void DoStateTransition(SelectionState state, bool instant) override {
        if (!instant) states.push_back(state);
        Button::DoStateTransition(state, instant);
    }
};

TEST_F(ControlsTest, SubclassesSeeEveryStateChangeOfATap) {
    GameObject* canvas = MakeCanvas();
    // Built from a bare panel because MakeButton would add a plain Button. No target graphic is
    // set, so the last check shows that the button picks up the image on its own object.
    Image& img = MakePanel(canvas, "Button", {540, 960}, {200, 100});
    auto& button = img.gameObject().AddComponent<StateLoggingButton>();
    Step();
    testing::Tap("Canvas/Button");
    // Enter shows highlighted, the press pressed, the release leaves it selected.
    ASSERT_FALSE(button.states.empty());
    // Only the first and last entries are fixed by position; Pressed may stand anywhere between
    // them, so repeated states do not break the test.
    EXPECT_EQ(button.states.front(), State::Highlighted);
    EXPECT_NE(std::find(button.states.begin(), button.states.end(), State::Pressed), button.states.end());
    EXPECT_EQ(button.states.back(), State::Selected);
    EXPECT_EQ(button.targetGraphic(), &img);
}

TEST_F(ControlsTest, PressClicksOnlyWhenActiveAndInteractable) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    b.button->Press();
    EXPECT_EQ(*b.clicks, 1);
    b.button->SetInteractable(false);
    b.button->Press();
    EXPECT_EQ(*b.clicks, 1);
    b.button->onClick().Invoke();  // straight through the event
    EXPECT_EQ(*b.clicks, 2);
    b.button->SetInteractable(true);
    // Interactable was switched back on first, so the inactive object is the one reason left for
    // the press to be refused.
    b.button->gameObject().SetActive(false);
    b.button->Press();
    EXPECT_EQ(*b.clicks, 2);
}

TEST_F(ControlsTest, AllSelectablesListsTheActiveOnes) {
    GameObject* canvas = MakeCanvas();
    CountingButton a = MakeButton(canvas, "A", {300, 960});
    CountingButton b = MakeButton(canvas, "B", {800, 960});
    EXPECT_EQ(Selectable::allSelectableCount(), 2);
    b.button->gameObject().SetActive(false);
    // The list follows deactivation at once, with no frame in between. The assertion stops the
    // test here because front() on an empty list would be undefined.
    ASSERT_EQ(Selectable::allSelectableCount(), 1);
    EXPECT_EQ(Selectable::allSelectables().front(), a.button);
}

TEST_F(ControlsTest, ClonedButtonsTintTheirOwnGraphicAndKeepNoListeners) {
    GameObject* canvas = MakeCanvas();
    CountingButton b = MakeButton(canvas, "Button", {540, 960});
    GameObject* icon = GameObject::Create<RectTransform>("Icon", &b.button->gameObject());
    Image& iconImage = icon->AddComponent<Image>();
    // The target sits on a child object, so the clone has to point its reference at its own copy
    // of that child instead of keeping the old pointer.
    b.button->SetTargetGraphic(&iconImage);
    b.button->SetInteractable(false);

    GameObject* copy = Instantiate(&b.button->gameObject(), &canvas->transform());
    ASSERT_NE(copy, nullptr);
    auto* cloned = copy->GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned->targetGraphic(), nullptr);
    // The clone's own icon, not the original's.
    EXPECT_EQ(&cloned->targetGraphic()->gameObject(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(cloned->interactable());
    // Needed before the press: the clone copied the disabled flag, and a refused press would leave
    // the count at 0 whether or not listeners were copied.
    cloned->SetInteractable(true);
    cloned->Press();
    // The original's listener holds the shared counter, so a copied listener would have raised
    // this very number.
    EXPECT_EQ(*b.clicks, 0);
}

// ---- the controls' event ----

TEST(UIEventTest, PersistentListenersRunFirstAndSurviveRemoveAll) {
    UIEvent<int> e;
    std::vector<std::string> calls;
    // Added before the persistent one yet expected after it, so the order comes from the kind of
    // listener and not from the order of adding.
    e.AddListener([&](int v) { calls.push_back("runtime" + std::to_string(v)); });
    e.AddPersistentListener([&](int v) { calls.push_back("persistent" + std::to_string(v)); });
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent1", "runtime1"}));
    calls.clear();
    e.RemoveAllListeners();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent2"}));
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
    EXPECT_EQ(e.GetRuntimeEventCount(), 0);
}

TEST(UIEventTest, ListenersMayChangeTheListWhileItIsRaised) {
    UIEvent<> e;
    std::vector<std::string> calls;
    int second = 0;
    // The lambda reads the second id by reference; it is 0 here and gets its real value below,
    // before the event is raised.
    int first = e.AddListener([&] {
        calls.push_back("first");
        e.RemoveListener(second);                         // skipped this time
        e.AddListener([&] { calls.push_back("added"); });  // waits for the next raise
    });
    second = e.AddListener([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // Removal tells whether the id was still registered: true the first time, false once it is
    // gone.
    EXPECT_TRUE(e.RemoveListener(first));
    EXPECT_FALSE(e.RemoveListener(first));
    calls.clear();
    e.Invoke();
    // The first raise removed one listener and added another, and the first listener was just
    // removed by id, so a single one is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// A listener that takes itself out, raises the event again and puts itself
// back (the game's locked-feature check) runs the others once per raise.
TEST(UIEventTest, AReentrantRaiseRunsEachListenerOncePerRaise) {
    UIEvent<> e;
    int others = 0, checks = 0;
    e.AddPersistentListener([&] { ++others; });
    int self = 0;
    // Held in a std::function so that the body can name itself when it registers again; it must
    // outlive the raises, as it is captured by reference.
    std::function<void()> check = [&] {
        ++checks;
        // Has to come before the nested raise, or the check would call itself without end.
        e.RemoveListener(self);
        e.Invoke();
        // Adding gives a new id, so it is stored for the next removal. The outer raise does not
        // run the new entry, which keeps the check count at 1.
        self = e.AddListener(check);
    };
    self = e.AddListener(check);
    e.AddListener([&] { ++others; });
    // Traced: the outer raise runs the persistent listener (1), then the check, whose inner raise
    // runs both others (2, 3); back in the outer raise the last listener runs (4).
    e.Invoke();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(others, 4);  // two listeners, each in the outer and the inner raise
}

TEST(UIEventTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    Log::SetEcho(false);
    LogCapture log;
    UIEvent<> e;
    int ran = 0;
    // Registered first, so the counter below shows that the raise goes on after the exception.
    e.AddListener([] { throw std::runtime_error("boom"); });
    e.AddListener([&] { ++ran; });
    e.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace engine::controlstest
