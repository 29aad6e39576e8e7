/*
 * Drives the Animator state machine frame by frame and then checks how controllers are read from
 * JSON. Chest builds a small controller in code, NewAnimator attaches it to a fresh object and
 * records fired events, and tests set parameters, advance time and look at the resulting state.
 * Times inside a state are normalized: 1 is one full pass, and loops keep adding to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Animator.h"
#include "engine/media/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Idle (looping 1 s) -> Shake on the "Reward Available" trigger from any
// state; Shake (0.5 s) -> Idle at its end; Idle -> Fast while "hurry" is set
// and "level" is above 2.
std::shared_ptr<AnimatorController> Chest() {
    // No default state is named, so the first one added, Idle, is where animators start.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Reward Available", AnimatorParameterType::Trigger);
    c->AddParameter("hurry", AnimatorParameterType::Bool);
    c->AddParameter("level", AnimatorParameterType::Int);
    c->AddParameter("speed", AnimatorParameterType::Float);
    auto& idle = c->AddState("Idle", 1.0f, true);
    idle.events.push_back({0.5f, "OnHalf", "idle"});
    // Event times are normalized like exit times: 1.0 is the end of this half-second state, not
    // one second in.
    c->AddState("Shake", 0.5f).events.push_back({1.0f, "OnShaken", ""});
    c->AddState("Fast", 2.0f, true).speed = 2;
    c->AddAnyStateTransition("Shake").conditions.push_back({AnimatorConditionMode::If, "Reward Available", 0});
    auto* back = c->AddTransition("Shake", "Idle");
    back->hasExitTime = true;
    back->exitTime = 1.0f;
    auto* fast = c->AddTransition("Idle", "Fast");
    fast->conditions.push_back({AnimatorConditionMode::If, "hurry", 0});
    // Greater is strict, so level 2 does not pass and 3 does. Both conditions on this transition
    // must hold.
    fast->conditions.push_back({AnimatorConditionMode::Greater, "level", 2});
    return c;
}

class AnimatorTest : public engine::testing::EngineTest {
protected:
    // Events from every animator made in one test land in the same list, as "State:Function". The
    // object name is also fixed, so repeated calls create several chests.
    Animator& NewAnimator() {
        auto& a = GameObject::Create("chest")->AddComponent<Animator>();
        a.SetController(Chest());
        a.animationEvent().Add([this](const AnimationEvent& e) { events.push_back(e.state + ":" + e.function); });
        return a;
    }
    std::string State(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndCountsNormalizedTime) {
    auto& a = NewAnimator();
    auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Idle");
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    RunFor(0.25);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    a.SetSpeed(2);
    RunFor(0.5);
    // Half a second at speed 2 adds a whole pass to 0.25. The integer part therefore counts
    // completed loops.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-4f);  // loops keep counting
}

TEST_F(AnimatorTest, TriggerMovesFromAnyStateAndIsConsumed) {
    auto& a = NewAnimator();
    Step();
    a.SetTrigger("Reward Available");
    // A pending trigger reads as true through GetBool and goes back to false once a transition has
    // used it.
    EXPECT_TRUE(a.GetBool("Reward Available"));
    Step();
    EXPECT_EQ(State(a), "Shake");
    EXPECT_FALSE(a.GetBool("Reward Available"));
    // The frame that takes the transition does not also advance the new state, so Shake begins at
    // exactly 0. The exit time test relies on this.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    auto& a = NewAnimator();
    a.SetTrigger("Reward Available");
    a.ResetTrigger("Reward Available");
    Step(3);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesAtTheStateEnd) {
    auto& a = NewAnimator();
    a.SetTrigger("Reward Available");
    Step();
    ASSERT_EQ(State(a), "Shake");
    // Shake lasts 0.5 s, so this stops one sixtieth of a second short of its end and the next Step
    // completes it.
    RunFor(0.5 - 1.0 / 60);
    EXPECT_EQ(State(a), "Shake");
    Step();
    EXPECT_EQ(State(a), "Idle");
    // The event at the very end must fire before the exit transition leaves the state. Idle adds
    // nothing, as it never reached its half-way mark.
    EXPECT_EQ(events, (std::vector<std::string>{"Shake:OnShaken"}));
}

TEST_F(AnimatorTest, ConditionsMustAllHold) {
    struct Case {
        bool hurry;
        int level;
        const char* expected;
    };
    // The first case meets both conditions, the second fails on level alone and the third on hurry
    // alone.
    for (Case c : {Case{true, 3, "Fast"}, Case{true, 2, "Idle"}, Case{false, 5, "Idle"}}) {
        auto& a = NewAnimator();
        a.SetBool("hurry", c.hurry);
        a.SetInteger("level", c.level);
        Step();
        EXPECT_EQ(State(a), c.expected) << c.hurry << " " << c.level;
    }
}

TEST_F(AnimatorTest, StateSpeedScalesTime) {
    auto& a = NewAnimator();
    a.Play("Fast");
    // Half a second at speed 2 covers 1 s of the 2 s state. Fast has no outgoing transition, so it
    // stays there.
    RunFor(0.5);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);  // 2 s state at speed 2
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndKeepsTimeOfTheCurrentState) {
    auto& a = NewAnimator();
    RunFor(0.5);
    // Without a time argument, playing the current state is no restart; passing 0 below rewinds it
    // explicitly.
    a.Play("Idle");
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    a.Play("Idle", 0, 0.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // A layer of -1 finds the state as well, and the start time of 0.5 applies to the state being
    // entered.
    a.Play("Shake", -1, 0.5f);
    EXPECT_EQ(State(a), "Shake");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // An unknown name leaves the current state running and logs a warning.
    a.Play("Nowhere");
    EXPECT_EQ(State(a), "Shake");
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "\"Nowhere\" could not be found"));
}

TEST_F(AnimatorTest, StateInfoMatchesShortAndLayerQualifiedNames) {
    auto& a = NewAnimator();
    auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Shake"));
    EXPECT_FALSE(info.IsName("Base Layer.Shake"));
    // The separator has to be a real dot, so any other character in its place must not match.
    EXPECT_FALSE(info.IsName("Base LayerXIdle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("Shake"));

    // The controller has no layer 3, so the result is an empty info. IsName must still refuse the
    // empty string, although it equals the empty name.
    auto none = a.GetCurrentAnimatorStateInfo(3);
    EXPECT_TRUE(none.name.empty());
    EXPECT_FALSE(none.IsName(""));
}

TEST_F(AnimatorTest, EventsFireOncePerCycleInOrder) {
    auto& a = NewAnimator();
    RunFor(2.25);
    // In 2.25 passes the half-way mark is crossed at 0.5 and 1.5; the next, at 2.5, is not
    // reached.
    EXPECT_EQ(events, (std::vector<std::string>{"Idle:OnHalf", "Idle:OnHalf"}));
    events.clear();
    // A step long enough for two half-way marks still reports both.
    a.Advance(2.0f);
    // The single step goes from 2.25 to 4.25 and so crosses 2.5 and 3.5.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    auto& a = NewAnimator();
    a.SetFloat("missing", 1);
    a.SetFloat("hurry", 1);  // a bool, not a float
    // Setting a parameter through the wrong type's setter must not convert the value, so hurry
    // stays false. A missing float reads as 0.
    EXPECT_FALSE(a.GetBool("hurry"));
    EXPECT_FLOAT_EQ(a.GetFloat("missing"), 0.0f);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "parameter 'missing' does not exist"));
    EXPECT_TRUE(a.HasParameter("speed"));
    EXPECT_FALSE(a.HasParameter("missing"));
}

TEST_F(AnimatorTest, DisablingResetsUnlessStateIsKept) {
    // No frame runs between the calls, so transitions play no part in the outcome. A reset returns
    // both the state and the parameters to their defaults: level goes from 4 to 0.
    for (bool keep : {false, true}) {
        auto& a = NewAnimator();
        a.SetKeepStateOnDisable(keep);
        a.Play("Fast");
        a.SetInteger("level", 4);
        a.SetEnabled(false);
        a.SetEnabled(true);
        EXPECT_EQ(State(a), keep ? "Fast" : "Idle") << keep;
        EXPECT_EQ(a.GetInteger("level"), keep ? 4 : 0) << keep;
    }
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    auto& a = NewAnimator();
    // Keeps the disabling itself from resetting the time, so the final 0.25 shows that no time
    // passed while disabled.
    a.SetKeepStateOnDisable(true);
    RunFor(0.25);
    a.SetEnabled(false);
    RunFor(0.5);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, UnscaledModeRunsAtTimeScaleZero) {
    // Both animators go through the same frames, so the update mode is the only difference between
    // them.
    auto& scaled = NewAnimator();
    auto& unscaled = NewAnimator();
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AListenerMayDestroyTheAnimator) {
    auto& a = NewAnimator();
    // The listener holds the object pointer by value. Destroying the object also destroys the
    // animator that is calling the listener, so Advance must not touch its own state afterwards
    // without checking that it still exists.
    GameObject* go = &a.gameObject();
    a.animationEvent().Add([go](const AnimationEvent&) { Object::DestroyImmediate(go); });
    // The half-way event fires at 0.5 s, leaving further frames to run after the object is gone.
    RunFor(0.75);
    EXPECT_EQ(GameObject::Find("chest"), nullptr);
}

// ---- controllers as data ----

TEST(AnimatorControllerJson, ReadsStatesTransitionsAndParameters) {
    const char* text = R"({
      "name": "ExtraLife",
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "speed", "type": "float", "default": 1.5}],
      "layers": [{"name": "Base Layer", "default": "Idle",
        "states": [
          {"name": "Intro", "length": 0.2},
          {"name": "Idle", "length": 1, "loop": true,
           "transitions": [{"to": "ExtraLifeTransition", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
          {"name": "ExtraLifeTransition", "length": 0.75, "events": [{"time": 1, "function": "Done", "string": "x"}],
           "transitions": [{"to": "Idle", "exitTime": 1}]}],
        "anyState": []}]})";
    std::string error;
    auto c = AnimatorController::FromJson(text, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "ExtraLife");
    ASSERT_EQ(c->layers.size(), 1u);
    // Intro is listed first, so this shows that the named default wins over the order of states.
    EXPECT_EQ(c->layers[0].defaultStateDef()->name, "Idle");
    // The result points into the controller, so it is valid only while c is alive.
    const auto* t = c->layers[0].FindState("ExtraLifeTransition");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->length, 0.75f);
    // The JSON has no separate flag: giving an exitTime is what turns hasExitTime on.
    EXPECT_TRUE(t->transitions[0].hasExitTime);
    EXPECT_EQ(t->events[0].stringParameter, "x");
    EXPECT_FLOAT_EQ(c->FindParameter("speed")->defaultFloat, 1.5f);
}

TEST(AnimatorControllerJson, ReadsASingleLayerAtTheTop) {
    // With no "layers" key, the top-level object itself is read as one layer, which gets the name
    // "Base Layer". B is the default although A comes first.
    auto c = AnimatorController::FromJson(R"({"default": "B", "states": [{"name": "A"}, {"name": "B"}]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->layers[0].name, "Base Layer");
    EXPECT_EQ(c->layers[0].defaultStateDef()->name, "B");
}

TEST(AnimatorControllerJson, RefusesMalformedControllers) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The cases run from broken syntax, through wrong types and values, to names that refer to
    // nothing. Each one pairs its input with a fragment of the message it must produce.
    const Case cases[] = {
        {"[", "not valid JSON"},
        {"[]", "controller must be an object"},
        {R"({"states": [{"length": 1}]})", "missing \"name\""},
        {R"({"states": [{"name": "A", "length": "long"}]})", "\"length\" must be a number"},
        {R"({"states": [{"name": "A", "length": -1}]})", "must not be negative"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "duplicate state"},
        {R"({"default": "Z", "states": [{"name": "A"}]})", "unknown default state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})", "transition to unknown state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "p"}]}]}]})",
         "unknown parameter"},
        {R"({"parameters": [{"name": "p", "type": "colour"}]})", "unknown parameter type"},
        {R"({"parameters": [{"name": "p", "type": "bool"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "maybe"}]}]}]})",
         "unknown condition mode"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.json, &error)) << c.json;
        // Looks for a fragment only, so the full message is free to add where the problem was
        // found.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(AnimatorTest, LoadsControllersFromContent) {
    WriteContent("animators/door.json", R"({"states": [{"name": "Shut", "length": 2}]})");
    // Load takes the content name without the .json ending.
    auto c = AnimatorController::Load("animators/door");
    ASSERT_TRUE(c);
    auto& a = GameObject::Create("door")->AddComponent<Animator>();
    a.SetController(c);
    EXPECT_EQ(State(a), "Shut");

    // This is valid JSON of the wrong shape. Load has no error argument here, so it returns null
    // and reports the problem in the log under the content name.
    WriteContent("animators/bad.json", R"({"states": 3})");
    EXPECT_FALSE(AnimatorController::Load("animators/bad"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "animators/bad is malformed"));
}
