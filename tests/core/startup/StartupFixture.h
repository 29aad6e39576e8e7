#pragma once
// The game booted against the stand-in back-end on a device whose client
// version is 2.5, with the helpers the start-up services' tests share.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "platform/Platform.h"
#include "tests/core/sync/SyncFixture.h"

namespace startup_test {

using Json = engine::Json;

class StartupTest : public sync_test::SyncTest {
protected:
    static constexpr const char* kClientVersion = "2.5";

    void SetUp() override {
        SyncTest::SetUp();
        // The same device with the client version the cases are written for.
        platform::Platform::Uninstall();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        pc.clientVersion = kClientVersion;
        platform::Platform::Install(std::move(pc));
    }

    // Requests of the journal for exactly `path`.
    int RequestsTo(const std::string& method, const std::string& path) {
        int n = 0;
        for (const auto& r : Requests(path)) n += r.method == method && r.path == path;
        return n;
    }
};

}  // namespace startup_test
