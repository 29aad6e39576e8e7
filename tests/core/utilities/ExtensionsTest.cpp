// Anchor tables, bit operations, transform and scroll helpers, the end-of-frame
// call, map helpers, MaxBy/MinBy and the clipboard.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/util/ClipboardHelper.h"
#include "core/util/EnumerableExtentions.h"
#include "core/util/MonoExtensions.h"
#include "core/util/MoreLinq.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Covers small extension helpers: UI anchor presets, bit changes, local transform resets,
// scrolling, a call delayed by frames, map access, picking an element by key, and the clipboard.
// Most tests walk a table of inputs and expected results, with a trace naming the failing row. The
// layout tests build their rects under a canvas, and the clipboard test installs a platform device
// for part of its run and removes it again. The tests share no state of their own beyond the
// engine fixture.
class ExtensionsTest : public engine::testing::EngineTest {};

// One anchor with the result expected from each of the two setters.
struct AnchorCase {
    Anchor anchor;
    Vector2 point;        // SetUIAnchor: anchors and pivot
    Vector2 wronglyPoint; // SetUIAnchor_WRONGLY: anchors only
};

TEST_F(ExtensionsTest, AnchorTablesAsLayoutsExpectThem) {
    // Points are shares of the parent's size: x runs from 0 at the left to 1 at the right, y from
    // 0 at the bottom to 1 at the top. The two columns differ only in the centerRight row.
    const AnchorCase table[] = {
        {Anchor::topLeft, {0, 1}, {0, 1}},
        {Anchor::topCenter, {0.5f, 1}, {0.5f, 1}},
        {Anchor::topRight, {1, 1}, {1, 1}},
        {Anchor::centerLeft, {0, 0.5f}, {0, 0.5f}},
        {Anchor::centerCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {Anchor::centerRight, {1, 0.5f}, {0.5f, 1}},
        {Anchor::bottomLeft, {0, 0}, {0, 0}},
        {Anchor::bottomCenter, {0, 0.5f}, {0, 0.5f}},
        {Anchor::bottomRight, {0, 1}, {0, 1}},
    };
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // No row of the table uses this point, so a pivot that still holds it was not written.
    const Vector2 untouched{0.25f, 0.75f};
    for (const auto& c : table) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // New rects for each row, so no anchors carry over from the row before.
        auto& a = *GameObject::Create<RectTransform>("A", canvas)->GetComponent<RectTransform>();
        a.SetPivot(untouched);
        MonoExtensions::SetUIAnchor(a, c.anchor);
        EXPECT_EQ(a.anchorMin(), c.point);
        EXPECT_EQ(a.anchorMax(), c.point);
        EXPECT_EQ(a.pivot(), c.point);

        auto& b = *GameObject::Create<RectTransform>("B", canvas)->GetComponent<RectTransform>();
        b.SetPivot(untouched);
        MonoExtensions::SetUIAnchor_WRONGLY(b, c.anchor);
        EXPECT_EQ(b.anchorMin(), c.wronglyPoint);
        EXPECT_EQ(b.anchorMax(), c.wronglyPoint);
        EXPECT_EQ(b.pivot(), untouched);
    }
    // An explicit none and a number outside the table must both leave the rect as it was.
    for (Anchor none : {Anchor::none, static_cast<Anchor>(42)}) {
        auto& r = *GameObject::Create<RectTransform>("C", canvas)->GetComponent<RectTransform>();
        // Four different numbers, so a write to any single anchor component would show.
        r.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
        MonoExtensions::SetUIAnchor(r, none);
        MonoExtensions::SetUIAnchor_WRONGLY(r, none);
        EXPECT_EQ(r.anchorMin(), (Vector2{0.1f, 0.2f}));
        EXPECT_EQ(r.anchorMax(), (Vector2{0.3f, 0.4f}));
        // This rect's pivot was not set by the test, so the centre is its starting value.
        EXPECT_EQ(r.pivot(), (Vector2{0.5f, 0.5f}));
    }
}

TEST_F(ExtensionsTest, BitsTakeTheBitNumberModulo32) {
    // set and unset are the results of the two operations on value; wasSet describes value before
    // either.
    struct Case {
        std::int32_t value;
        int bit;
        std::int32_t set, unset;
        bool wasSet;
    };
    // Bit 31 is the sign bit: setting it in 0 gives INT32_MIN, clearing it in -1 gives INT32_MAX.
    // In 0b1010 bit 1 is already set, so setting changes nothing and clearing leaves 0b1000.
    const Case table[] = {
        {0, 0, 1, 0, false},
        {1, 0, 1, 0, true},
        {0b1010, 1, 0b1010, 0b1000, true},
        {0, 31, INT32_MIN, 0, false},
        {0, 33, 0b10, 0, false},          // 33 mod 32
        {-1, 31, -1, INT32_MAX, true},
        {0, -1, INT32_MIN, 0, false},     // -1 is bit 31
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::to_string(c.value) + " bit " + std::to_string(c.bit));
        EXPECT_EQ(MonoExtensions::SetBit(c.value, c.bit), c.set);
        EXPECT_EQ(MonoExtensions::UnsetBit(c.value, c.bit), c.unset);
        // The flag chooses between the two operations above, so the results must match theirs.
        EXPECT_EQ(MonoExtensions::SetUnsetBit(c.value, c.bit, true), c.set);
        EXPECT_EQ(MonoExtensions::SetUnsetBit(c.value, c.bit, false), c.unset);
        EXPECT_EQ(MonoExtensions::IsBitSet(c.value, c.bit), c.wasSet);
    }
}

TEST_F(ExtensionsTest, ResetLocal) {
    GameObject* parent = GameObject::Create("Parent");
    // With a scaled parent, a reset of world values would not give a local scale of 1.
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", parent);
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalEulerAngles({0, 0, 45});
    child->transform().SetLocalScale({3, 1, 1});
    MonoExtensions::ResetLocal(child->transform());
    EXPECT_EQ(child->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(child->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(child->transform().localRotation(), engine::Quaternion::identity());
}

TEST_F(ExtensionsTest, ScrollToTopAndBottom) {
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* view = GameObject::Create<RectTransform>("View", canvas);
    // A 200 high view on 1000 high content leaves 800 units to scroll.
    view->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    GameObject* content = GameObject::Create<RectTransform>("Content", view);
    auto& contentRect = *content->GetComponent<RectTransform>();
    contentRect.SetSizeDelta({200, 1000});
    auto& scroll = view->AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    MonoExtensions::ScrollToBottom(scroll);
    // The normalised position is 0 at the bottom and 1 at the top.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    const float bottomY = contentRect.anchoredPosition().y;
    MonoExtensions::ScrollToTop(scroll);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    // The content sits 800 units higher when its end is in view. The difference is checked, so the
    // starting offset does not matter.
    EXPECT_NEAR(bottomY - contentRect.anchoredPosition().y, 800.0f, 0.5f);
}

TEST_F(ExtensionsTest, DelayedCallEndOfFrame) {
    // An empty behaviour, used only as the object the delayed call belongs to.
    struct Host : engine::Behaviour {};
    Host& host = GameObject::Create("Host")->AddComponent<Host>();
    struct Case {
        int count;
        int framesBeforeCall;  // frames stepped before it has run
    };
    // Counts of 0 and below run the action inside the call itself, before any frame. A count of 3
    // runs it during the third step.
    const Case table[] = {{0, 0}, {-3, 0}, {1, 1}, {3, 3}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.count);
        int calls = 0;
        MonoExtensions::DelayedCallEndOfFrame(host, [&] { ++calls; }, c.count);
        int stepped = 0;
        // The limit of 10 ends the loop if the action never runs, and the checks below then fail.
        while (calls == 0 && stepped < 10) {
            Step(1);
            ++stepped;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(stepped, c.framesBeforeCall);
        // Further frames would expose an action that repeats.
        Step(3);
        EXPECT_EQ(calls, 1);  // once
    }
}

TEST_F(ExtensionsTest, GetOrDefaultGrowsTheMap) {
    std::map<std::string, int> m{{"a", 1}};
    EXPECT_EQ(EnumerableExtentions::GetOrDefault(m, "a", 9), 1);
    // A missing key is stored with the default, so this read changes the map: its size goes from 1
    // to 2.
    EXPECT_EQ(EnumerableExtentions::GetOrDefault(m, "b", 9), 9);
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at("b"), 9);
    EXPECT_EQ(EnumerableExtentions::GetOrDefault(m, "b", 5), 9);  // stored now

    std::unordered_map<int, std::string> u;
    EnumerableExtentions::SetOrAdd(u, 3, "x");
    // A second write to key 3 replaces "x".
    EnumerableExtentions::SetOrAdd(u, 3, "y");
    EnumerableExtentions::SetOrAdd(u, 4, "z");
    EXPECT_EQ(u, (std::unordered_map<int, std::string>{{3, "y"}, {4, "z"}}));
}

TEST_F(ExtensionsTest, MaxByAndMinBy) {
    struct Entry {
        std::string name;
        int score;
    };
    // b and c tie for the highest score and d and e for the lowest, which shows which of equal
    // elements is returned.
    const std::vector<Entry> entries{{"a", 3}, {"b", 7}, {"c", 7}, {"d", 1}, {"e", 1}};
    auto score = [](const Entry& e) { return e.score; };
    EXPECT_EQ(MoreLinq::MaxBy(entries, score).name, "b");  // the first of equal keys
    EXPECT_EQ(MoreLinq::MinBy(entries, score).name, "d");
    // Explicit comparers: reversed, and by distance from 4.
    auto reversed = [](const int& x, const int& y) { return y - x; };
    // Under the reversed order the lowest score counts as the greatest, so the results swap: d for
    // the maximum, b for the minimum.
    EXPECT_EQ(MoreLinq::MaxBy(entries, score, reversed).name, "d");
    EXPECT_EQ(MoreLinq::MinBy(entries, score, reversed).name, "b");
    auto fromFour = [](const int& x, const int& y) { return std::abs(x - 4) - std::abs(y - 4); };
    // The distances from 4 are 1 for a and 3 for all the others.
    EXPECT_EQ(MoreLinq::MinBy(entries, score, fromFour).name, "a");
    // The element is returned, not its key: 5 and not -5.
    EXPECT_EQ(MoreLinq::MaxBy(std::vector<int>{5}, [](int x) { return -x; }), 5);

    const std::vector<Entry> none;
    // Written out instead of using EXPECT_THROW, because the message is checked too.
    try {
        MoreLinq::MaxBy(none, score);
        ADD_FAILURE() << "no throw";
    } catch (const MoreLinq::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Sequence contains no elements");
    }
    EXPECT_THROW(MoreLinq::MinBy(none, score), MoreLinq::InvalidOperation);

    // Returns the name of the argument the call complained about, or "no throw" if it returned
    // normally. Other exception types pass through and fail the test.
    auto paramOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const MoreLinq::ArgumentNull& e) {
            return e.paramName;
        }
        return "no throw";
    };
    // The functions also take a pointer to the sequence, which is the only way to pass a missing
    // one.
    const std::vector<Entry>* missing = nullptr;
    EXPECT_EQ(paramOf([&] { MoreLinq::MaxBy(missing, score); }), "source");
    EXPECT_EQ(paramOf([&] { MoreLinq::MinBy(missing, score); }), "source");
    // An empty std::function would throw bad_function_call when used, so the named error shows
    // that it is checked first.
    std::function<int(const Entry&)> noSelector;
    EXPECT_EQ(paramOf([&] { MoreLinq::MaxBy(entries, noSelector); }), "selector");
    std::function<int(const int&, const int&)> noComparer;
    EXPECT_EQ(paramOf([&] { MoreLinq::MinBy(entries, score, noComparer); }), "comparer");
}

TEST_F(ExtensionsTest, ClipboardRoundTrips) {
    EXPECT_EQ(ClipboardHelper::clipBoard(), "");  // no device: nothing, and no crash
    // This text has nowhere to go. The copy count of 1 further down shows that it was not kept and
    // delivered later.
    ClipboardHelper::SetClipBoard("lost");
    platform::PlatformConfig pc;
    pc.dataFolder = dataDir;
    platform::Platform& device = platform::Platform::Install(std::move(pc));
    ClipboardHelper::SetClipBoard("error 42: details");
    EXPECT_EQ(ClipboardHelper::clipBoard(), "error 42: details");
    EXPECT_EQ(device.Clip()->Text(), "error 42: details");
    EXPECT_EQ(device.Clip()->CopyCount(), 1);
    // The device is installed globally, so it is removed here to leave later tests without one.
    platform::Platform::Uninstall();
}

}  // namespace
