/*
 * Gives a test its own engine on a private temporary folder and takes both away afterwards. A
 * clock handed in early waits in a static slot until the next start claims it. The start makes the
 * folders, mutes and captures the log, then builds the engine on those paths; the stop works
 * backwards, engine first and folder last.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/runtime/Clock.h"
#include "tests/support/EngineClock.h"

namespace engine::testing {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<Clock>& NextClock() {
    static std::unique_ptr<Clock> clock;
    return clock;
}
}  // namespace

void UseClockForNextEngine(std::unique_ptr<Clock> clock) { NextClock() = std::move(clock); }

void EngineTest::StartEngine(const std::string& realContentDir) {
    std::string pattern = (fs::temp_directory_path() / "hb-engine-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in the string's own buffer, so pattern
    // then names the new folder.
    if (!mkdtemp(pattern.data())) FAIL() << "cannot make a temporary folder";
    tempDir = pattern;
    dataDir = tempDir / "data";
    contentDir = realContentDir.empty() ? tempDir / "content" : fs::path(realContentDir);
    fs::create_directories(dataDir);
    fs::create_directories(tempDir / "cache");
    if (realContentDir.empty()) fs::create_directories(contentDir);

    Log::SetEcho(false);
    log_ = std::make_unique<LogCapture>();
    EngineOptions options;
    // Moving empties the slot, so the following start falls back to the simulated clock.
    options.clock = std::move(NextClock());
    if (!options.clock) options.clock = std::make_unique<SimulatedClock>(1.0 / 60.0);
    options.contentRoot = contentDir.string();
    options.persistentDataPath = dataDir.string();
    options.temporaryCachePath = (tempDir / "cache").string();
    engine_ = std::make_unique<Engine>(std::move(options));
}

void EngineTest::StopEngine() {
    engine_.reset();
    log_.reset();
    if (!tempDir.empty()) {
        std::error_code ec;
        // The error_code overload does not throw.
        fs::remove_all(tempDir, ec);
    }
}

void EngineTest::WriteContent(const std::string& relativePath, const std::string& data) {
    fs::path p = contentDir / relativePath;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << data;
}

}  // namespace engine::testing
