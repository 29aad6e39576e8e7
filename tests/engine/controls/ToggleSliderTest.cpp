// Toggles and their groups, sliders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/resources/Templates.h"

namespace engine::controlstest {
namespace {

// Fixture whose Build() fills the members below. They start out null or empty, so a test calls
// Build() before it touches them. The listeners capture this and write to the one changes list,
// which therefore also shows the order in which different toggles reported.
class ToggleTest : public ControlsTest {
protected:
    // Three toggles in a group, each with a check mark, counting changes.
    void Build(bool allowSwitchOff, int initiallyOn) {
        canvas = MakeCanvas();
        group = &canvas->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            std::string name = "T" + std::to_string(i);
            // The x positions come out as 200, 500 and 800 for i = 0, 1, 2. With panels 200 wide
            // that leaves 100 between neighbours, so a tap on one cannot land on another.
            Image& bg = MakePanel(canvas, name, {200.0f + 300.0f * static_cast<float>(i), 960}, {200, 200});
            GameObject* check = GameObject::Create<RectTransform>("Check", &bg.gameObject());
            Image& mark = check->AddComponent<Image>();
            // The mark lies over the panel. Out of the raycast, it leaves the panel's own image as
            // the thing a tap hits.
            mark.SetRaycastTarget(false);
            Toggle& t = bg.gameObject().AddComponent<Toggle>();
            t.SetGraphic(&mark);
            // Without a fade the mark's alpha goes straight to 0 or 1, so tests can compare it
            // exactly right after a tap.
            t.SetToggleTransition(Toggle::ToggleTransition::None);
            // An initiallyOn of -1 matches no index and leaves all three off before they join the
            // group.
            t.SetIsOnWithoutNotify(i == initiallyOn);
            t.SetGroup(group);
            // Each entry is the toggle's index and its new state: "0-" means toggle 0 went off,
            // "2+" that toggle 2 went on. The index is captured by value because the loop variable
            // is gone when the listener runs.
            t.onValueChanged().AddListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&t);
        }
        Step();
        // Drops whatever was reported during set-up, so a test's expectations list only what the
        // test itself causes.
        changes.clear();
    }
    // Isolates the on states in creation order, so element i belongs to the panel named "T" plus
    // i.
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }

    GameObject* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, TappingAnotherToggleSwitchesTheGroupOver) {
    Build(false, 0);
    testing::Tap("Canvas/T2");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The order counts: the old choice reports going off before the new one reports going on, so a
    // listener shared by the group ends on the new choice.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // Check marks follow.
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->rendererAlpha(), 0);
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->rendererAlpha(), 1);
}

// One row of the table below. The expected changes use the same "1-" form that the fixture's
// listeners write.
struct SwitchOffCase {
    const char* name;
    bool allowSwitchOff;
    bool expectOn;
    std::vector<std::string> expectChanges;
};

class SwitchOffTest : public ToggleTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOffTest, TheLastToggleOnStaysOnUnlessTheGroupAllowsNone) {
    const SwitchOffCase& c = GetParam();
    Build(c.allowSwitchOff, 1);
    // Toggle 1 is already on, so this tap asks the group to end up with none on.
    testing::Tap("Canvas/T1");
    EXPECT_EQ(toggles[1]->isOn(), c.expectOn);
    EXPECT_EQ(changes, c.expectChanges);
}

// When none is forbidden, the tap is refused without any report, hence the empty list. When it is
// allowed, toggle 1 goes off and reports once.
INSTANTIATE_TEST_SUITE_P(Table, SwitchOffTest,
                         ::testing::Values(SwitchOffCase{"Forbidden", false, true, {}},
                                           SwitchOffCase{"Allowed", true, false, {"1-"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleTest, AGroupThatMayNotBeEmptyTurnsItsFirstToggleOn) {
    Build(false, -1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // This call may empty the group even though a tap may not. Only toggle 0 was on, so it alone
    // reports.
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"0-"}));
}

TEST_F(ToggleTest, TurningOneOnFromCodeTurnsTheOthersOffWithoutNotifyWhenAsked) {
    Build(false, 0);
    // The silence covers the whole switch: toggle 0 is turned off by the group and does not report
    // either.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
    // Toggle 1 is now the one that is on, so the normal setter reports it going off first.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"1-", "2+"}));
}

TEST_F(ToggleTest, AToggleLeavingTheGroupIsFreeAgain) {
    Build(false, 0);
    // Toggle 0 takes its on state along. The group no longer reaches it, so turning toggle 1 on
    // leaves both on.
    toggles[0]->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    // Inside the group this could be refused as the last one on; outside it nothing holds the
    // toggle on.
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(toggles[0]->isOn());
    // A member that goes inactive no longer counts.
    toggles[2]->gameObject().SetActive(false);
    // An active member turned on here would have switched toggle 1 off.
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(ToggleTest, SubmitFlipsAToggleAndANonInteractableOneIgnoresTaps) {
    // Allowing none keeps the group from turning toggle 0 on by itself, so the submit below is a
    // real change from off to on.
    Build(true, -1);
    events().SendSubmit(&toggles[0]->gameObject());
    EXPECT_TRUE(toggles[0]->isOn());
    toggles[1]->SetInteractable(false);
    testing::Tap("Canvas/T1");
    EXPECT_FALSE(toggles[1]->isOn());
}

// Lists clone their rows node by node: a row's toggle must drive its own
// check mark and stay in the group above it.
TEST_F(ToggleTest, AClonedToggleKeepsItsGroupAndItsOwnCheckMark) {
    Build(false, 0);
    GameObject* copy = Instantiate(&toggles[1]->gameObject(), &canvas->transform());
    ASSERT_NE(copy, nullptr);
    auto* t = copy->GetComponent<Toggle>();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->graphic(), nullptr);
    // The first child of the copy is its own "Check" object. A reference copied unchanged would
    // still lead to the mark under toggle 1.
    EXPECT_EQ(&t->graphic()->gameObject(), &copy->transform().GetChild(0)->gameObject());
    // The group sits on the canvas, outside the cloned subtree, so this reference has to stay as
    // it was.
    EXPECT_EQ(t->group(), group);
    t->SetIsOn(true);
    // Toggle 0 was on and goes off, which shows that the copy really takes part in the group. The
    // list covers the three originals only.
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(t->graphic()->rendererAlpha(), 1);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->rendererAlpha(), 0);
}

// ---- sliders ----

struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float input;
    float expectValue;
    float expectNormalized;
};

class SliderValueTest : public ControlsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, ValuesAreClampedAndRounded) {
    const SliderCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    Slider& s = MakeRect(canvas, "Slider", {540, 960}, {800, 60}).gameObject().AddComponent<Slider>();
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.whole);
    // The input goes in last, so it meets the final range and rounding mode.
    s.SetValue(c.input);
    EXPECT_FLOAT_EQ(s.value(), c.expectValue);
    // The normalized value follows from the stored value, not the raw input: 3.4 in 0 to 10 is
    // stored as 3 and gives 3 / 10 = 0.3.
    EXPECT_NEAR(s.normalizedValue(), c.expectNormalized, 1e-5);
}

// Rows worth knowing: -5 in 10 to 20 clamps to 10, which is (10 - 10) / 10 = 0. A half goes to the
// even neighbour, so 2.5 becomes 2. An empty range reports 0 instead of dividing by zero, and a
// NaN input ends at 0 instead of being stored.
INSTANTIATE_TEST_SUITE_P(Table, SliderValueTest,
                         ::testing::Values(SliderCase{"InRange", 0, 1, false, 0.25f, 0.25f, 0.25f},
                                           SliderCase{"Above", 0, 1, false, 3, 1, 1},
                                           SliderCase{"Below", 10, 20, false, -5, 10, 0},
                                           SliderCase{"WholeRoundsDown", 0, 10, true, 3.4f, 3, 0.3f},
                                           SliderCase{"WholeRoundsUp", 0, 10, true, 3.6f, 4, 0.4f},
                                           SliderCase{"WholeHalfToEven", 0, 10, true, 2.5f, 2, 0.2f},
                                           SliderCase{"WholeClamped", 0, 10, true, 12.7f, 10, 1},
                                           SliderCase{"EmptyRange", 5, 5, false, 9, 5, 0},
                                           SliderCase{"NotANumber", 0, 1, false, std::nanf(""), 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, SliderReportsChangesOnlyAndMovesItsFillAndHandle) {
    GameObject* canvas = MakeCanvas();
    RectTransform& area = MakeRect(canvas, "Slider", {540, 960}, {800, 60});
    Slider& s = area.gameObject().AddComponent<Slider>();
    RectTransform& fill = MakeChildRect(&area.gameObject(), "Fill", {0, 0}, {0, 0});
    fill.gameObject().AddComponent<Image>();
    RectTransform& handle = MakeChildRect(&area.gameObject(), "Handle", {0, 0}, {40, 60});
    s.SetFillRect(&fill);
    s.SetHandleRect(&handle);
    std::vector<float> seen;
    s.onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(0.75f);
    s.SetValue(0.75f);
    // The silent setter still moves the fill and handle, as the anchors below show, but adds
    // nothing to seen. The repeated 0.75 adds nothing either, so one entry remains.
    s.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.75f}));
    EXPECT_EQ(fill.anchorMax(), (Vector2{0.5f, 1}));
    EXPECT_EQ(handle.anchorMin(), (Vector2{0.5f, 0}));
    s.SetDirection(Slider::Direction::RightToLeft);
    s.SetValue(0.25f);
    // From right to left the fill is mirrored: a value of 0.25 covers 1 - 0.25 = 0.75 up to 1.
    EXPECT_EQ(fill.anchorMin(), (Vector2{0.75f, 0}));
    EXPECT_EQ(fill.anchorMax(), (Vector2{1, 1}));
    // Raising the minimum past the value moves the value with it.
    s.SetMinValue(0.5f);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    // A value moved by a change of range is reported like any other change.
    EXPECT_EQ(seen.back(), 0.5f);
}

TEST_F(ControlsTest, PressingAndDraggingASliderSetsItFromThePointer) {
    GameObject* canvas = MakeCanvas();
    // 800 wide, from x = 140 to 940.
    RectTransform& area = MakeRect(canvas, "Slider", {540, 960}, {800, 60});
    area.gameObject().AddComponent<Image>();
    Slider& s = area.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = MakeChildRect(&area.gameObject(), "FillArea", {0, 0}, {800, 60});
    RectTransform& fill = MakeChildRect(&fillArea.gameObject(), "Fill", {0, 0}, {0, 0});
    s.SetFillRect(&fill);
    s.SetMinValue(0);
    s.SetMaxValue(100);
    s.SetWholeNumbers(true);
    Step();
    // (340 - 140) / 800 = 0.25, which is 25 in the range 0 to 100.
    testing::TapAt({340, 960});
    EXPECT_FLOAT_EQ(s.value(), 25);
    // Drags follow from the first movement, without a threshold.
    testing::Drag({340, 960}, {345, 960}, 1);
    // (345 - 140) / 800 * 100 = 25.625, which rounds to 26. Five units of movement are enough to
    // change the value.
    EXPECT_FLOAT_EQ(s.value(), 26);
    // The drag ends far beyond the right edge at 940, so the value stops at the maximum.
    testing::Drag({540, 960}, {2000, 960}, 3);
    EXPECT_FLOAT_EQ(s.value(), 100);
    s.SetInteractable(false);
    // On an interactable slider this tap would give 25 again.
    testing::TapAt({340, 960});
    EXPECT_FLOAT_EQ(s.value(), 100);
}

}  // namespace
}  // namespace engine::controlstest
