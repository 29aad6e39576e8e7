#pragma once
// A fresh engine per test on the simulated 1/60 s clock, and an event log that
// records what happened in which frame.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace engine::tweentest {

class TweenTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        UiSystem::Reset();
    }

    // "name@frame" entries in the order they happened.
    std::vector<std::string> events;
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace engine::tweentest
