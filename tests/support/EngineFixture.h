#pragma once
// A fresh engine per test: simulated 1/60 s clock, a temporary content root (or
// the real content/), a temporary data folder, log echo muted and captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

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
