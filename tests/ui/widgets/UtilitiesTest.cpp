// Number abbreviations, timer texts and the child helpers of transforms.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/ComponentTransformExtensions.h"
#include "ui/widgets/GenericStringExtentions.h"
#include "ui/widgets/NumberAbbreviation.h"

namespace {

using engine::Decimal;
using engine::TimeSpan;

// Runs tables of values through the number and timer formatters, then tries the child helpers on
// live objects. The formatters need no engine and are checked by comparing text. The transform
// tests use the engine fixture, because a destroyed object only disappears when a frame is
// stepped. They build a parent with numbered children, and hang a grandchild below one of them
// where the reach of a helper matters.
TEST(NumberAbbreviationTest, UnitsAndRounding) {
    const struct {
        Decimal num;
        const char* text;
    } cases[] = {
        {Decimal(0), "0"},
        {Decimal(999), "999"},
        {Decimal(-5000), "-5000"},  // below 1000, so as it is
        {Decimal(1000), "1.0K"},
        {Decimal(1549), "1.5K"},
        {Decimal(1550), "1.6K"},  // midpoint away from zero
        {Decimal(12345), "12.3K"},
        {Decimal(999999), "1000.0K"},  // the unit is picked before rounding
        {Decimal(1000000), "1.0M"},
        {Decimal(2500000), "2.5M"},
        {Decimal(999999999), "1000.0M"},
        {Decimal(3000000000LL), "3.0B"},
        {Decimal(1250000000000LL), "1250.0B"},
        {Decimal::FromDouble(999.5), "999.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberAbbreviation::GetNumber(c.num), c.text);
    }
}

TEST(GenericStringExtentionsTest, TimerTexts) {
    // Formatted texts drop the hours while there are none and otherwise write them in full, so 26
    // hours stay 26. Unformatted ones keep the sign, the days before a dot and the fraction: 65 s
    // and 1234567 ticks give 00:01:05.1234567. Three numbers mean hours, minutes and seconds; a
    // fourth puts days in front.
    const struct {
        TimeSpan span;
        bool formatted;
        const char* text;
    } cases[] = {
        {TimeSpan(0, 59, 59), true, "59:59"},
        {TimeSpan(0, 4, 5), true, "04:05"},
        {TimeSpan(0, 0, 0), true, "00:00"},
        {TimeSpan(1, 0, 0), true, "01:00:00"},
        {TimeSpan(26, 3, 9), true, "26:03:09"},
        {TimeSpan(1, 0, 5, 0), true, "24:05:00"},  // days count into the hours
        {TimeSpan(0, -30, -15), true, "00:00"},    // negative under an hour
        {TimeSpan(0, -0, -1), true, "00:00"},
        {TimeSpan(1, 2, 3, 4), false, "1.02:03:04"},
        {TimeSpan(0, 4, 5), false, "00:04:05"},
        {TimeSpan(0, -4, -5), false, "-00:04:05"},
        {TimeSpan::FromTicks(TimeSpan::TicksPerSecond * 65 + 1234567), false, "00:01:05.1234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GenericStringExtentions::ToString(c.span, c.formatted), c.text);
    }
}

class TransformChildrenTest : public engine::testing::EngineTest {
protected:
    // Children are created in order, so GetChild(i) is "Child" followed by i.
    engine::GameObject* MakeParent(int children) {
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        for (int i = 0; i < children; ++i) engine::GameObject::Create("Child" + std::to_string(i), parent);
        return parent;
    }
};

// An empty component: only its type matters, as something that no object has until a test adds it.
class Marker : public engine::Behaviour {};

TEST_F(TransformChildrenTest, DestroyChildrenDestroysEveryChildButNotTheParent) {
    engine::GameObject* parent = MakeParent(3);
    engine::GameObject* grandchild = engine::GameObject::Create("Grandchild", &parent->transform().GetChild(1)->gameObject());
    // Refs turn false once their object is gone, so they can still be asked after the step, when
    // plain pointers would dangle.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < 3; ++i) children.emplace_back(&parent->transform().GetChild(i)->gameObject());
    engine::Ref<engine::GameObject> grandchildRef(grandchild);

    ComponentTransformExtensions::DestroyChildren(parent->transform());
    for (auto& child : children) EXPECT_TRUE(child->markedForDestroy());  // still there until the frame ends
    Step();

    for (auto& child : children) EXPECT_FALSE(child);
    EXPECT_FALSE(grandchildRef);  // goes with its parent
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_TRUE(parent->alive());
}

TEST_F(TransformChildrenTest, SetActiveChildrenSetsOnlyDirectChildren) {
    engine::GameObject* parent = MakeParent(3);
    // One child starts inactive, so the first pass has to deal with a mixed set and not just
    // repeat the state it finds.
    parent->transform().GetChild(0)->gameObject().SetActive(false);
    engine::GameObject* grandchild = engine::GameObject::Create("Grandchild", &parent->transform().GetChild(2)->gameObject());
    // Inactive from the start: a helper that went deeper than one level would switch it on in the
    // first pass.
    grandchild->SetActive(false);

    for (bool state : {true, false, true}) {
        ComponentTransformExtensions::SetActiveChildren(parent->transform(), state);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(parent->transform().GetChild(i)->gameObject().activeSelf(), state) << i;
        EXPECT_FALSE(grandchild->activeSelf());
        EXPECT_TRUE(parent->activeSelf());
    }
}

TEST_F(TransformChildrenTest, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::GameObject* object = engine::GameObject::Create("Holder");
    Marker& added = ComponentTransformExtensions::GetOrAddComponent<Marker>(*object);
    // Asks through the transform this time; both ways must lead to the same component on the same
    // object.
    Marker& again = ComponentTransformExtensions::GetOrAddComponent<Marker>(object->transform());
    EXPECT_EQ(&added, &again);
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

}  // namespace
