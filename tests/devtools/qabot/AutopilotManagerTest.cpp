// The QA bot's manager: marks on the pressable controls, the choice between
// an instruction and the least pressed control camera by camera, the press
// itself, counting and breadcrumbs, pauses, scene hooks, errors and the stop.
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devtools/qabot/AutopilotGameplay.h"
#include "devtools/qabot/AutopilotTools.h"
#include "devtools/qabot/ZBLAutopilotGameplay.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/devtools/qabot/QABotFixture.h"

namespace qabot_test {
namespace {

using harbrook::Autopilot::AutopilotGameplay;
using harbrook::Autopilot::ZBLAutopilotGameplay;

// Each test moves the bot by hand: Attach refreshes the marks and Choose takes one full step, so
// nothing is pressed between two checks unless the test asks for it.
class AutopilotManagerTest : public QABotTest {
protected:
    // Marks the controls, lets the marks start, then chooses and presses.
    void Attach() {
        // Positions must be settled before the controls are marked and pressed, because a press
        // depends on what lies under the tap, as the covered control further down shows.
        Layout();
        Manager().AttachButtonTracker();
        // AttachButtonTracker only adds the marks. They get this one frame to start, and the tests
        // read their route, camera and flags after it.
        Step(1);
        engine::UiSystem::UpdateLayoutAndOrder();
    }
    // Every call attaches again, so a control that was switched off since the last step is gone
    // from the list before the choice is made.
    void Choose() {
        Attach();
        Manager().ExecuteSelectableAction();
    }
    // Counts the clicks of each button given.
    struct ClickCount {
        int n = 0;
    };
    // The listener keeps a reference to the counter, so the ClickCount has to outlive every press
    // of the button. Passing a temporary or a counter from an inner scope would leave it dangling.
    static void Count(engine::Button& button, ClickCount& count) {
        button.onClick().AddListener([&count] { ++count.n; });
    }
};

// One control of each kind sits on the same canvas. The slider gets a mark too, but an excluded
// one, which is why the list holds four entries while only three can be pressed.
TEST_F(AutopilotManagerTest, AMarkKnowsItsControlRouteAndCamera) {
    engine::Button& button = AddButton("Play", *canvas);
    engine::GameObject& field = Box("Name", *canvas, {0, 300});
    field.AddComponent<engine::Image>();
    field.AddComponent<engine::InputField>();
    engine::GameObject& toggle = Box("Sound", *canvas, {0, -300});
    toggle.AddComponent<engine::Image>();
    toggle.AddComponent<engine::Toggle>();
    engine::GameObject& slider = Box("Volume", *canvas, {0, 600});
    slider.AddComponent<engine::Slider>();
    Attach();
    ASSERT_EQ(Manager().aButtons.size(), 4u);
    struct Case {
        engine::GameObject* object;
        std::string route;
        bool button, toggle, input, exclude;
    };
    const Case cases[] = {
        {&button.gameObject(), "/Canvas/Play", true, false, false, false},
        {&field, "/Canvas/Name", false, false, true, false},
        {&toggle, "/Canvas/Sound", false, true, false, false},
        {&slider, "/Canvas/Volume", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        AutopilotButton* mark = c.object->GetComponent<AutopilotButton>();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->route, c.route);
        EXPECT_EQ(static_cast<bool>(mark->button), c.button);
        EXPECT_EQ(static_cast<bool>(mark->toggle), c.toggle);
        EXPECT_EQ(static_cast<bool>(mark->inputField), c.input);
        EXPECT_EQ(mark->exclude, c.exclude);
        // For controls that are active and interactable, the exclude flag alone decides whether
        // they can be pressed.
        EXPECT_EQ(mark->CanBePressed(), !c.exclude);
        EXPECT_EQ(mark->CameraId, camera->GetInstanceID());
        EXPECT_EQ(mark->cameraName, "Main Camera");
        EXPECT_EQ(mark->CameraDepth, 0.0f);
    }
    AutopilotButton* mark = button.gameObject().GetComponent<AutopilotButton>();
    EXPECT_EQ(mark->ToString(), "Depth:0 Count:0 Name:Play Route:/Canvas/Play");
    // A long route shows its last 50 characters.
    engine::GameObject* deep = canvas;
    // Six nested holders make the route long enough to be cut: "/Canvas" has 7 characters, each
    // "/LevelNHolder" 13 and "/Deep" 5, so 7 + 78 + 5 = 90, and ToString drops the first 40.
    for (int i = 0; i < 6; ++i) deep = &Box("Level" + std::to_string(i) + "Holder", *deep, {0, 0}, {1080, 1920});
    AddButton("Deep", *deep, {300, 700});
    Attach();
    AutopilotButton* deepMark = nullptr;
    // The new mark is looked up by name and not by index, since its place in the list is not what
    // this test is about. Empty references are skipped before they are used.
    for (const auto& m : Manager().aButtons)
        if (m && m->gameObject().name() == "Deep") deepMark = m.get();
    ASSERT_NE(deepMark, nullptr);
    ASSERT_GT(deepMark->route.size(), 50u);
    EXPECT_EQ(deepMark->ToString(), "Depth:0 Count:0 Name:Deep Route:" + deepMark->route.substr(deepMark->route.size() - 50));
}

// High1 is added last and still comes first because its camera has depth 4 against 0. Low1 and
// Low2 share a camera and keep the order in which they were added; the three switched-off buttons
// between them leave no gap.
TEST_F(AutopilotManagerTest, OnlyActiveEnabledInteractableControlsAreMarkedByCameraDepth) {
    engine::Camera& high = AddCamera("High", 4);
    engine::GameObject& top = AddCanvas("Top", &high, 1);
    AddButton("Low1", *canvas, {-300, 0});
    engine::Button& off = AddButton("Off", *canvas, {300, 0});
    // The next three buttons fail one condition each: not interactable, inactive object, disabled
    // component. Any one of them is enough to keep a control out of the list.
    off.SetInteractable(false);
    engine::Button& hidden = AddButton("Hidden", *canvas, {0, 300});
    hidden.gameObject().SetActive(false);
    engine::Button& disabled = AddButton("Disabled", *canvas, {0, -300});
    disabled.SetEnabled(false);
    AddButton("Low2", *canvas, {0, 600});
    AddButton("High1", top, {0, -600});
    Attach();
    std::vector<std::string> names;
    for (const auto& m : Manager().aButtons) names.push_back(m->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"High1", "Low1", "Low2"}));
    EXPECT_EQ(Manager().aButtons.front()->CameraDepth, 4.0f);
}

// The camera outranks the count. T1 is pressed twice while B1 and B2 still stand at 0, and the
// lower camera gets its turn only once T1 can no longer be pressed. From there the counts go 0/0,
// 1/0, 1/1 and 2/1.
TEST_F(AutopilotManagerTest, EqualCountsKeepTheListOrderAndTheHigherCameraGoesFirst) {
    engine::Camera& high = AddCamera("High", 4);
    engine::GameObject& top = AddCanvas("Top", &high, 1);
    ClickCount b1, b2, t1;
    Count(AddButton("B1", *canvas, {-300, 0}), b1);
    Count(AddButton("B2", *canvas, {300, 0}), b2);
    engine::Button& t = AddButton("T1", top, {0, -600});
    Count(t, t1);
    Choose();
    EXPECT_EQ(t1.n, 1) << "the higher camera's control first";
    Choose();
    EXPECT_EQ(t1.n, 2) << "a camera with a pressable candidate ends the step";
    // T1 loses its mark at the next Attach, so the higher camera has no candidate left and the
    // choice moves on to the canvas below.
    t.SetInteractable(false);
    Choose();
    EXPECT_EQ(b1.n, 1) << "equal counts: the list order";
    EXPECT_EQ(b2.n, 0);
    Choose();
    EXPECT_EQ(b2.n, 1) << "the least pressed";
    Choose();
    EXPECT_EQ(b1.n, 2) << "equal again: the list order";
    EXPECT_EQ(Manager().ButtonPressedCount("/Canvas/B1"), 2);
    EXPECT_EQ(Manager().ButtonPressedCount("/Canvas/B2"), 1);
    EXPECT_EQ(Manager().ButtonPressedCount("/Top/T1"), 2);
    // One breadcrumb for each press: two for T1, two for B1 and one for B2.
    EXPECT_EQ(events.Of("auto_breadcrumb").size(), 5u);
}

// A press made for an instruction is kept apart from the bot's own choices. It goes into the
// hidden count, so it does not make the control look used when the least pressed one is chosen
// later.
TEST_F(AutopilotManagerTest, AnInstructionPressIsHiddenAndLeavesTheInactivityClock) {
    ClickCount alpha, beta;
    Count(AddButton("Alpha", *canvas, {-300, 0}), alpha);
    Count(AddButton("Beta", *canvas, {300, 0}), beta);
    // The stamp lies 30 seconds back so that any write to lastAction would show as a difference.
    const engine::DateTime stamp = engine::DateTime::UtcNow().AddSeconds(-30);
    Manager().lastAction = stamp;
    Manager().AddInstruction({"Beta"}, true);
    Choose();
    EXPECT_EQ(beta.n, 1);
    EXPECT_EQ(alpha.n, 0);
    EXPECT_TRUE(Manager().instructions.empty());
    EXPECT_EQ(LinesWith("[AUTOPILOT]:Follow instruction: Beta"), 1);
    // Hidden and normal counts share one map. The prefix before the route is what separates them,
    // so the same control can have both entries.
    EXPECT_EQ(Manager().pressedBtn.at("[hidden_clicks] /Canvas/Beta"), 1);
    EXPECT_EQ(Manager().ButtonPressedCount("/Canvas/Beta", true), 1);
    EXPECT_EQ(Manager().ButtonPressedCount("/Canvas/Beta", false), 0);
    EXPECT_EQ(Manager().lastAction, stamp) << "an instruction press does not count as activity";
    const auto crumbs = events.Of("auto_breadcrumb");
    ASSERT_EQ(crumbs.size(), 1u);
    EXPECT_EQ(crumbs[0]["route"], "/Canvas/Beta");
    EXPECT_EQ(crumbs[0]["count"], 1);
    // The comparison is exact to the second, so the clock must not move on between the press and
    // this check.
    EXPECT_EQ(crumbs[0]["timestamp"].get<long long>(), engine::DateTime::UtcNow().ToUnixTimeSeconds());
    EXPECT_TRUE(crumbs[0]["unique_tag"].is_string());

    // A free press follows: Beta's normal count is still 0, so the list order.
    Choose();
    EXPECT_EQ(alpha.n, 1);
    EXPECT_GT(Manager().lastAction, stamp);
    EXPECT_EQ(Manager().ButtonPressedCount("/Canvas/Alpha"), 1);
    // Normal plus hidden in a breadcrumb's count.
    Choose();
    // Alpha now has a normal count of 1 and Beta one of 0, so Beta is chosen. Its breadcrumb says
    // 2: one hidden press from the instruction and one normal press from this step.
    EXPECT_EQ(beta.n, 2);
    EXPECT_EQ(events.Of("auto_breadcrumb").back()["count"], 2);
}

// While an instruction is queued, the step does not fall back to the free choice. Alpha stays
// unpressed although it is the only candidate, and the instruction remains in the list for the
// next step.
TEST_F(AutopilotManagerTest, APendingInstructionWaitsForItsControlAndPressesNothingElse) {
    ClickCount alpha;
    Count(AddButton("Alpha", *canvas), alpha);
    Manager().AddInstruction({"Missing"}, true);
    Choose();
    EXPECT_EQ(alpha.n, 0);
    EXPECT_EQ(Manager().instructions, (std::vector<std::string>{"Missing"}));
    EXPECT_EQ(LinesWith("No Buttons found!!"), 1);
    // Clearing the list replaces; otherwise instructions queue up.
    Manager().AddInstruction({"Alpha"}, false);
    EXPECT_EQ(Manager().instructions, (std::vector<std::string>{"Missing", "Alpha"}));
    // With true, the list is emptied before the new name goes in, so Missing no longer holds up
    // the step and Alpha is pressed at once.
    Manager().AddInstruction({"Alpha"}, true);
    Choose();
    EXPECT_EQ(alpha.n, 1);
}

// The ignore list filters only the free choice. PlayButton gets both free presses even though
// HomeButton still has a count of 0, and an instruction reaches HomeButton all the same.
TEST_F(AutopilotManagerTest, TheIgnoredNamesAreLeftByTheFreeChoiceButNotByInstructions) {
    ClickCount home, play;
    Count(AddButton("HomeButton", *canvas, {-300, 0}), home);
    Count(AddButton("PlayButton", *canvas, {300, 0}), play);
    Manager().AddIgnore("HomeButton");
    Choose();
    Choose();
    EXPECT_EQ(home.n, 0);
    EXPECT_EQ(play.n, 2);
    Manager().AddInstruction({"HomeButton"}, true);
    Choose();
    EXPECT_EQ(home.n, 1);
    // The second argument drops the names added before, so HomeButton is no longer ignored and
    // only PlayButton remains.
    Manager().AddIgnore("PlayButton", true);
    EXPECT_EQ(Manager().ignoreButtons, (std::set<std::string>{"PlayButton"}));
    Manager().ClearIgnore();
    EXPECT_TRUE(Manager().ignoreButtons.empty());
}

// A control below the console's root object is still marked, but with exclude set. That flag holds
// against both ways of choosing, unlike the ignore list, which an instruction can pass.
TEST_F(AutopilotManagerTest, TheDebugConsolesControlsAreNeverPressed) {
    engine::GameObject& console = Box("DebugConsoleRoot", *canvas, {0, 0}, {1080, 1920});
    ClickCount close;
    Count(AddButton("Close", console), close);
    Attach();
    ASSERT_EQ(Manager().aButtons.size(), 1u);
    EXPECT_TRUE(Manager().aButtons[0]->exclude);
    EXPECT_FALSE(Manager().aButtons[0]->CanBePressed());
    Manager().ExecuteSelectableAction();
    Manager().AddInstruction({"Close"}, true);
    Manager().ExecuteSelectableAction();
    EXPECT_EQ(close.n, 0);
    // One line for the free step and one for the instruction step. Neither found a control it
    // could press, so no breadcrumb was sent either.
    EXPECT_EQ(LinesWith("No Buttons found!!"), 2);
    EXPECT_TRUE(events.Of("auto_breadcrumb").empty());
}

// Two reasons to refuse a press in one step: Free belongs to a canvas without a camera, and
// Covered lies under a full-screen image on a canvas with order 20. The log line comes once for
// the step, not once for each refused control.
TEST_F(AutopilotManagerTest, ControlsOnOverlaysAndCoveredControlsAreNotPressed) {
    engine::GameObject& overlay = AddCanvas("Overlay", nullptr, 5);
    ClickCount free, covered;
    Count(AddButton("Free", overlay, {0, 600}), free);
    Count(AddButton("Covered", *canvas), covered);
    engine::GameObject& popup = AddCanvas("Popup", camera.get(), 20);
    Box("Shade", popup, {0, 0}, {1080, 1920}).AddComponent<engine::Image>();
    Choose();
    EXPECT_EQ(free.n, 0) << "no camera";
    EXPECT_EQ(covered.n, 0) << "the shade takes the tap";
    EXPECT_EQ(LinesWith("No Buttons found!!"), 1);
    // A refused press must leave the counters alone, or the control would look used without ever
    // having received a tap.
    EXPECT_TRUE(Manager().pressedBtn.empty());
}

TEST_F(AutopilotManagerTest, PressesFillTextFieldsFlipTogglesAndClickButtons) {
    engine::GameObject& fieldObject = Box("Name", *canvas, {0, 300});
    fieldObject.AddComponent<engine::Image>();
    auto& field = fieldObject.AddComponent<engine::InputField>();
    engine::GameObject& toggleObject = Box("Sound", *canvas, {0, -300});
    toggleObject.AddComponent<engine::Image>();
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    // The toggle starts off, so the press has to turn it on. A press that had no effect would
    // leave it off and be noticed below.
    toggle.SetIsOn(false);
    ClickCount clicks;
    engine::Button& button = AddButton("Play", *canvas, {0, 700});
    Count(button, clicks);
    Attach();
    for (engine::GameObject* object : {&fieldObject, &toggleObject, &button.gameObject()}) {
        AutopilotButton* mark = object->GetComponent<AutopilotButton>();
        ASSERT_NE(mark, nullptr) << object->name();
        // SimulateClick is called directly, past the choice, and the last argument false books the
        // press in the normal count. The toggle's own value change during the press does not add a
        // second one.
        EXPECT_TRUE(Manager().SimulateClick(*mark, camera.get(), false)) << object->name();
        EXPECT_EQ(Manager().ButtonPressedCount(mark->route), 1) << object->name();
    }
    EXPECT_EQ(field.text(), AutopilotButton::TEST_TEXT);
    EXPECT_TRUE(toggle.isOn()) << "the submit flips a toggle";
    EXPECT_EQ(clicks.n, 1);
    // The newline at the end ties the match to the full route, so a longer route that begins the
    // same way would not be counted.
    EXPECT_EQ(LinesWith("<color=green>OnClick:</color> /Canvas/Play\n"), 1);

    // A value change to on counts as a press; to off it does not.
    AutopilotButton* mark = toggleObject.GetComponent<AutopilotButton>();
    // Called by hand here, the change to on raises the count from 1 to 2; the change to off leaves
    // it at 2. A toggle flipped on and back therefore counts once.
    mark->OnValueChanged(true);
    EXPECT_EQ(Manager().ButtonPressedCount(mark->route), 2);
    EXPECT_EQ(mark->GetTotalCount(), 2);
    mark->OnValueChanged(false);
    EXPECT_EQ(Manager().ButtonPressedCount(mark->route), 2);
}

// UpdateCounter takes the normal count and then the hidden one. Reading a path that was never
// stored, or an empty path, answers 0 for both kinds.
TEST_F(AutopilotManagerTest, CountersKeepTheHiddenCountApartAndAnswerZeroForNothing) {
    AutopilotManager& m = Manager();
    m.UpdateCounter("/A", 3, 0);
    m.UpdateCounter("/B", 0, 2);
    struct Case {
        std::string path;
        bool hidden;
        int count;
    };
    const Case cases[] = {{"/A", false, 3}, {"/A", true, 0}, {"/B", false, 0}, {"/B", true, 2},
                          {"/C", false, 0}, {"", false, 0},  {"", true, 0}};
    for (const Case& c : cases) EXPECT_EQ(m.ButtonPressedCount(c.path, c.hidden), c.count) << c.path << c.hidden;
    EXPECT_FALSE(m.pressedBtn.count("[hidden_clicks] /A")) << "a hidden count of 0 is not stored";
}

// Pausing and resuming both count as activity: each writes its log line, sets the flag and stamps
// lastAction.
TEST_F(AutopilotManagerTest, PauseLinesFlagAndStamp) {
    struct Case {
        bool pause;
        const char* line;
    };
    const Case cases[] = {{true, "[AUTOPILOT]: PAUSE AUTOMATION"}, {false, "[AUTOPILOT]: RESUME AUTOMATION"}};
    for (const Case& c : cases) {
        // Both cases start from the smallest date and an empty log, so the stamp and the single
        // line can only come from the call under test.
        Manager().lastAction = engine::DateTime::MinValue;
        log().Clear();
        Manager().PauseAutomation(c.pause);
        EXPECT_EQ(LinesWith(c.line), 1);
        EXPECT_EQ(Manager().pauseAutomation, c.pause);
        EXPECT_EQ(Manager().lastAction, engine::DateTime::UtcNow());
    }
    // Paused: breadcrumbs and errors are dropped.
    Manager().PauseAutomation(true);
    AddButton("Play", *canvas);
    Attach();
    // The mark's click handler is called directly, because the question is whether a press that
    // does arrive during the pause is reported.
    Manager().aButtons[0]->OnButtonClick(false);
    Manager().TrackError(engine::Json{{"message", "x"}});
    EXPECT_TRUE(events.Of("auto_breadcrumb").empty());
    EXPECT_TRUE(events.Of("auto_errors").empty());
}

// The pause after a scene change is separate from PauseAutomation and ends by itself. While it
// lasts, ExecutePilot neither marks nor presses anything.
TEST_F(AutopilotManagerTest, ASceneChangePausesForThreeSecondsAndAnUnloadDropsTheMarks) {
    Manager().GetAutopilotGameplay();
    auto* rules = dynamic_cast<ZBLAutopilotGameplay*>(Manager().gameplay.get());
    ASSERT_NE(rules, nullptr);
    AddButton("Play", *canvas);
    Manager().lastAction = engine::DateTime::UtcNow();
    Manager().OnSceneChange(SceneType::Game);
    EXPECT_TRUE(Manager().pauseSceneChange);
    EXPECT_EQ(rules->sceneType, SceneType::Game);
    Manager().ExecutePilot();
    // A step that had been taken would press its control within these frames, so a shorter wait
    // could miss it.
    Step(3);
    EXPECT_TRUE(events.Of("auto_breadcrumb").empty()) << "no step while the scene settles";
    EXPECT_TRUE(Manager().aButtons.empty());
    // Three frames and 2.9 seconds are still short of the three seconds; the next 0.2 go past
    // them.
    RunFor(2.9);
    EXPECT_TRUE(Manager().pauseSceneChange);
    RunFor(0.2);
    EXPECT_FALSE(Manager().pauseSceneChange);

    Attach();
    ASSERT_FALSE(Manager().aButtons.empty());
    // The marks belong to objects of the scene that is going away, so the list is emptied at once
    // instead of at the next attach.
    Manager().OnSceneUnloaded(SceneType::Game);
    EXPECT_TRUE(Manager().aButtons.empty());
}

// ExecutePilot asks the rules first. If they are executable they take the whole step and no
// control is pressed; otherwise the manager marks the controls and presses one a little later.
TEST_F(AutopilotManagerTest, AStepRunsTheRulesOrAttachesAndPressesAfterTwoFrames) {
    // Rules that take the step themselves.
    struct Acting : AutopilotGameplay {
        bool IsExecutable() override { return true; }
        void RunAction() override { ++runs; }
        int runs = 0;
    };
    ClickCount play;
    Count(AddButton("Play", *canvas), play);
    Layout();
    Acting& acting = Manager().gameObject().AddComponent<Acting>();
    Manager().gameplay = &acting;
    Manager().lastAction = engine::DateTime::UtcNow().AddSeconds(-10);
    const engine::DateTime before = Manager().lastAction;
    Manager().ExecutePilot();
    EXPECT_EQ(acting.runs, 1);
    // A step taken by the rules counts as activity, unlike a press made for an instruction.
    EXPECT_GT(Manager().lastAction, before);
    Step(3);
    EXPECT_EQ(play.n, 0);

    // The base rules do not claim the step, so the same call now goes down the other path.
    Manager().gameplay = &Manager().gameObject().AddComponent<AutopilotGameplay>();
    Manager().ExecutePilot();
    EXPECT_FALSE(Manager().aButtons.empty()) << "marked at once";
    EXPECT_EQ(play.n, 0) << "the press waits for the frame's end";
    Step(3);
    EXPECT_EQ(play.n, 1);
}

// The manager pauses itself to report an error and resumes afterwards. Since errors that arrive
// during a pause are dropped, the check for a pause has to come before its own.
TEST_F(AutopilotManagerTest, ErrorsArePausedReportedWithAStampAndResumed) {
    Manager().TrackError(engine::Json{{"message", "It broke"}, {"level", "Error"}});
    const auto errors = events.Of("auto_errors");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["message"], "It broke");
    EXPECT_EQ(errors[0]["level"], "Error");
    EXPECT_EQ(errors[0]["timestamp"].get<long long>(), engine::DateTime::UtcNow().ToUnixTimeSeconds());
    EXPECT_TRUE(errors[0]["unique_tag"].is_string());
    EXPECT_EQ(LinesWith("PAUSE AUTOMATION"), 1);
    EXPECT_EQ(LinesWith("RESUME AUTOMATION"), 1) << "no reporter to wait for";
    EXPECT_FALSE(Manager().pauseAutomation);
}

// The stop has to cancel the stored invoke. The first call is due after 1 second, so 1.5 seconds
// give one step, and the 3 seconds after the stop would have brought more.
TEST_F(AutopilotManagerTest, TheStopLogsTracksAndCancelsTheRepeatedStep) {
    int steps = 0;
    Manager().pilotInvoke = Manager().InvokeRepeating([&steps] { ++steps; }, 1, 1);
    RunFor(1.5);
    ASSERT_EQ(steps, 1);
    Manager().StopAutomation();
    EXPECT_EQ(LinesWith("[AUTOPILOT]: STOP AUTOMATION"), 1);
    const auto stops = events.Of("auto_stop_actions");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].contains("timestamp") && stops[0].contains("unique_tag"));
    RunFor(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(Manager().stopped);
}

TEST_F(AutopilotManagerTest, TheTitlesRulesComeFromTheRunningTitle) {
    struct Case {
        Kavelin::GameNames game;
        bool mainQuiz;
    };
    const Case cases[] = {
        {Kavelin::GameNames::Zorbalee, true},  {Kavelin::GameNames::Wendmark, true},
        {Kavelin::GameNames::Brockvale, true}, {Kavelin::GameNames::Ombrisa, false},
        {Kavelin::GameNames::Corvane, false},  {Kavelin::GameNames::Halvesta, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Kavelin::NameOf(c.game));
        App::SetGame(c.game);
        // Each title gets a new bot, because the rules are kept on the object once they are made
        // and would not follow a change of title.
        engine::GameObject* go = engine::GameObject::Create("Bot");
        auto& m = go->AddComponent<AutopilotManager>();
        AutopilotGameplay* rules = m.GetAutopilotGameplay();
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(dynamic_cast<ZBLAutopilotGameplay*>(rules) != nullptr, c.mainQuiz);
        EXPECT_EQ(m.GetAutopilotGameplay(), rules) << "kept on the object";
        EXPECT_EQ(go->GetComponents<AutopilotGameplay>().size(), 1u);
        engine::Destroy(go);
        // The frame lets the destroyed bot go before the next title's manager is added.
        Step(1);
    }
}

// The static accessors can be asked at any time: without a manager or its parts they answer null.
// The requester stays null even after the rules exist, since asking for the rules does not create
// one.
TEST_F(AutopilotManagerTest, TheStaticsAnswerForTheSingleton) {
    EXPECT_EQ(AutopilotManager::Gameplay(), nullptr);
    EXPECT_EQ(AutopilotManager::Requester(), nullptr);
    AutopilotGameplay* rules = Manager().GetAutopilotGameplay();
    EXPECT_EQ(AutopilotManager::Gameplay(), rules);
    EXPECT_EQ(AutopilotManager::Requester(), nullptr);
    EXPECT_TRUE(Manager().initialized);
    EXPECT_EQ(Manager().defaultLevels, 130);
}

}  // namespace
}  // namespace qabot_test
