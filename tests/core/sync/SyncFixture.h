#pragma once
// The whole game, headless on the simulated clock, booted from the first scene
// against the real back-end (a child process on an ephemeral loopback port with
// its own database). Answers come through real sockets, so waiting for them
// steps frames while the I/O runs; the limits bound real time only as a guard
// against a hang, nothing measures it.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EngineFixture.h"

namespace sync_test {

using Json = engine::Json;

// Messages heard on the bus, in order, with their data.
struct Heard {
    std::string name;
    std::shared_ptr<Json> data;
    int frame = 0;
};

class BusRecorder : public engine::Behaviour {
public:
    static inline std::vector<Heard>* sink = nullptr;
    void Hear(const Notification& n) {
        if (sink) sink->push_back({n.name, n.data, engine::Time::frameCount()});
    }
};

class SyncTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();  // the memory-only store outlives an engine
        engine::WallClock::SetFixed(engine::DateTime(2024, 3, 5, 14, 7, 9, engine::DateTimeKind::Utc));
        AppConfigs::SetServerUrlOverride(backend.BaseUrl());
        RegisterGame();
        BusRecorder::sink = &heard;
    }

    void TearDown() override {
        BusRecorder::sink = nullptr;
        EngineTest::TearDown();
        AppConfigs::SetServerUrlOverride("");
        engine::WallClock::Reset();
        platform::Platform::Uninstall();
    }

    // Listens to `names` on the bus from now on.
    void Listen(std::initializer_list<const char*> names) {
        auto* go = engine::GameObject::Create("BusRecorder");
        engine::DontDestroyOnLoad(go);
        auto& recorder = go->AddComponent<BusRecorder>();
        for (const char* name : names) {
            NotificationCenter::RegisterHandler<BusRecorder>(name, &BusRecorder::Hear);
            NotificationCenter::DefaultCenter()->AddObserver(&recorder, name);
        }
    }

    // Starts the game from its first scene and waits for its first sync to be answered.
    void Boot() {
        Listen({"OnServerResponded", "OnServerFailed", "OnServerSync", "TrustingServerData",
                "OnServerDataReceived", "OnServerImportResponded"});
        engine::SceneManager::LoadScene("Bootstrap");
        ASSERT_TRUE(StepUntil([this] { return Count("OnServerResponded") + Count("OnServerFailed") >= 1; }))
            << backend.ReadLog();
        Idle();
    }

    // Steps until no normal sync is in flight and the scene flow has settled.
    void Idle() {
        ASSERT_TRUE(StepUntil([] { return Sync() && !Sync()->InRequesting(); }));
        Settle(30);
        ASSERT_TRUE(StepUntil([] { return Sync() && !Sync()->InRequesting(); }));
    }

    // Asks for a sync and waits for its answer (answered or failed).
    void SyncNow(bool reset = false) {
        const int before = Count("OnServerResponded") + Count("OnServerFailed");
        Sync()->RequestDataFlush(false, reset);
        ASSERT_TRUE(StepUntil([&] { return Count("OnServerResponded") + Count("OnServerFailed") > before; }));
    }

    static ServerHandler* Sync() { return ServerHandler::Existing(); }
    static ::Player& Me() { return *App::Player(); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard) n += h.name == name;
        return n;
    }
    const Heard* Last(const std::string& name) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // ---- the back-end's side ----
    httplib::Client Client() {
        httplib::Client c(backend.Host(), backend.Port());
        c.set_read_timeout(std::chrono::seconds(20));
        return c;
    }
    // The game's requests as the back-end received them; bodies parsed in order.
    struct Request {
        std::string method, path;
        Json body;
    };
    std::vector<Request> Requests(const std::string& pathPrefix = "/api/users") {
        auto res = Client().Get("/test/requests");
        std::vector<Request> out;
        if (!res || res->status != 200) {
            ADD_FAILURE() << "journal unavailable";
            return out;
        }
        const Json journal = Json::parse(res->body);
        for (const auto& r : journal["requests"]) {
            std::string path = r["path"].get<std::string>();
            if (path.rfind(pathPrefix, 0) != 0) continue;
            Json body = Json::parse(r["body"].get<std::string>(), nullptr, false);
            out.push_back({r["method"].get<std::string>(), path, body});
        }
        return out;
    }
    void Control(const std::string& method, const std::string& path, const Json& body = Json()) {
        auto c = Client();
        std::string text = body.is_null() ? std::string() : body.dump();
        httplib::Result res = method == "PUT"    ? c.Put(path, text, "application/json")
                              : method == "POST" ? c.Post(path, text, "application/json")
                                                 : c.Delete(path);
        ASSERT_TRUE(res) << method << " " << path;
        ASSERT_EQ(res->status, 200) << method << " " << path << ": " << res->body;
    }
    // For the next update answer of the player: {"no_server_data": true}, {"status": 503}, ...
    void QueueForMe(const Json& body) { Control("POST", "/test/players/" + Me().id + "/queue", body); }
    // Server-side values of the player's record.
    void ServerValues(const Json& user) { Control("PUT", "/test/players/" + Me().id, Json{{"user", user}}); }

    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    hbtest::BackendProcess backend;
    std::vector<Heard> heard;
};

}  // namespace sync_test
