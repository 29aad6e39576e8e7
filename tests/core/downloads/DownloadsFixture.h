#pragma once
// A fresh engine with the game registered, the real back-end as content server
// and a requester pointed at it. Answers come through real sockets, so waits
// step frames while the I/O runs.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/JsonApiRequester.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EngineFixture.h"

namespace downloads_test {

class DownloadsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        StartRun();
    }
    void TearDown() override {
        EndRun();
        EngineTest::TearDown();
    }

    void StartRun() {
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->ProductionServerURL = backend->BaseUrl();
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend->BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, true, std::nullopt, true);
    }
    void EndRun() {
        App::networkManager.reset();
        App::config.reset();
        platform::Platform::Uninstall();
    }
    // A new run over the same data folder and preference store.
    void Restart() {
        EndRun();
        const std::filesystem::path keep = tempDir.string() + "-kept";
        std::filesystem::rename(dataDir, keep);
        StopEngine();
        StartEngine(std::string());
        std::filesystem::remove_all(dataDir);
        std::filesystem::rename(keep, dataDir);
        StartRun();
    }

    // Makes requests for `path` fail with `status` until cleared.
    void FailPath(const std::string& path, int status = 500) {
        httplib::Client control(backend->Host(), backend->Port());
        auto r =
            control.Post("/test/faults", R"({"path": ")" + path + R"(", "status": )" + std::to_string(status) + "}",
                         "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    }
    void ClearFaults() {
        httplib::Client control(backend->Host(), backend->Port());
        auto r = control.Delete("/test/faults");
        ASSERT_TRUE(r);
    }

    std::string ContentUrl(const std::string& path) const { return backend->BaseUrl() + "/content/" + path; }

    std::unique_ptr<hbtest::BackendProcess> backend = std::make_unique<hbtest::BackendProcess>();
};

}  // namespace downloads_test
