/*
 * Base fixture for the platform tests that makes a temporary folder before each test and deletes
 * it with all its contents afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace platformtest {

// A fresh data folder and a hand-set clock per test.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        char tmpl[] = "/tmp/hb-platform-XXXXXX";
        // mkdtemp writes the final name over the X characters, so tmpl must be a writable array.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::function<std::int64_t()> Clock() {
        // Captures the fixture and not the value, so a service sees a changed now_ on its next
        // reading. The function must not outlive the fixture.
        return [this] { return now_; };
    }

    std::filesystem::path dir_;
    std::int64_t now_ = 1'700'000'000;
};

}  // namespace platformtest
