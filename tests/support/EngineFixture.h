#pragma once
// A fresh engine per test: simulated 1/60 s clock, a temporary content root (or
// the real content/), a temporary data folder, log echo muted and captured.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "HbTestPaths.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    // Override to run against the packaged content/ instead of an empty folder.
    virtual bool UseRealContent() const { return false; }

    void SetUp() override {
#ifdef HB_CONTENT_DIR
        StartEngine(UseRealContent() ? std::string(HB_CONTENT_DIR) : std::string());
#else
        StartEngine(std::string());
#endif
    }
    void TearDown() override { StopEngine(); }

    Engine& engine() { return *engine_; }
    LogCapture& log() { return *log_; }
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    void RunFor(double seconds) { engine_->RunFor(seconds); }

    // For tests that talk over real sockets: steps frames until `done` holds,
    // giving the I/O threads real time in between; false after `limit` of real time.
    template <class F>
    bool StepUntil(F done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames with I/O time between them, after which anything under way would have shown up.
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Writes a file below the content root (folders made as needed).
    void WriteContent(const std::string& relativePath, const std::string& data);

    std::filesystem::path tempDir;
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;

    // For fixtures that need their own set-up around the engine.
    void StartEngine(const std::string& realContentDir);
    void StopEngine();

private:
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
