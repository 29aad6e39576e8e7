/*
 * Checks how an Event copes with listeners that destroy its owner or change the listener list
 * during a raise, and that a copy starts without listeners. Each test records or counts its calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Event.h"

using engine::Event;

TEST(Event, ListenerThatDestroysTheEventsOwnerEndsTheRaiseSafely) {
    struct Owner {
        Event<int> changed;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<int> calls;
    owner->changed.Add([&](int v) {
        calls.push_back(v);
        owner.reset();  // the event dies inside its own raise
    });
    owner->changed.Add([&](int v) { calls.push_back(v * 10); });
    owner->changed.Invoke(7);
    EXPECT_EQ(calls, std::vector<int>{7});  // the second listener belonged to a dead event
    EXPECT_EQ(owner, nullptr);
}

TEST(Event, RemovalAndAdditionDuringARaise) {
    Event<> e;
    std::vector<int> calls;
    int second = 0;
    e.Add([&] {
        calls.push_back(1);
        // Captured by reference because the id exists only after the next Add. On the second raise
        // the id is already gone, and the extra listener added then waits again, so 3 appears
        // once.
        e.Remove(second);
        e.Add([&] { calls.push_back(3); });
    });
    second = e.Add([&] { calls.push_back(2); });
    e.Invoke();
    EXPECT_EQ(calls, std::vector<int>{1});  // removed before its turn; the new one waits
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, CopiesDoNotShareListeners) {
    Event<> a;
    int n = 0;
    a.Add([&] { ++n; });
    Event<> b = a;
    b.Invoke();
    EXPECT_EQ(n, 0);
    EXPECT_EQ(b.count(), 0);
    a.Invoke();
    EXPECT_EQ(n, 1);
}
