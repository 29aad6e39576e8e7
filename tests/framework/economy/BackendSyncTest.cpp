// Against the stand-in back-end: a sync that changes a knob reaches the
// economy once "OnServerSync" has run.
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/BackendProcess.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

using engine::Json;

class SyncListener : public engine::Behaviour {
public:
    int heard = 0;
    void Heard(const Notification&) { ++heard; }
};

class BackendSyncTest : public framework_test::FrameworkTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        FrameworkTest::SetUp();
        // The boot builds its own configuration and knob store.
        App::config.reset();
        App::storageManager.reset();
        AppConfigs::SetServerUrlOverride(backend.BaseUrl());
    }
    void TearDown() override {
        AppConfigs::SetServerUrlOverride("");
        FrameworkTest::TearDown();
        // The start-up components go while the plugin registry they leave still exists.
        App::ResetStatics();
    }

    static Json ProjectKnobs() {
        std::ifstream in(hbtest::BackendProcess::DefaultKnobsFile());
        return engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    hbtest::BackendProcess backend;
};

TEST_F(BackendSyncTest, ChangedHintCostArrivesWithTheNextSync) {
    NotificationCenter::RegisterHandler<SyncListener>("OnServerSync", &SyncListener::Heard);
    engine::SceneManager::LoadScene("Bootstrap");
    Step(3);
    auto& listener = engine::GameObject::Create("SyncListener")->AddComponent<SyncListener>();
    engine::Object::DontDestroyOnLoad(&listener.gameObject());
    ASSERT_NE(NotificationCenter::DefaultCenter(), nullptr);
    NotificationCenter::DefaultCenter()->AddObserver(&listener, "OnServerSync");

    ASSERT_TRUE(StepUntil([&] { return listener.heard >= 1; })) << "no first sync";
    Step(2);
    ASSERT_NE(dynamic_cast<ZBLEcon*>(App::getGameEcon()), nullptr);
    EXPECT_EQ(App::getGameEcon()->HintCost(), engine::Decimal(120));

    Json knobs = ProjectKnobs();
    knobs["zezi_daraplay"]["hint_cost"] = 90;
    httplib::Client client(backend.Host(), backend.Port());
    auto res = client.Put("/test/knobs", engine::Dump(Json{{"zezi_daraplay", knobs["zezi_daraplay"]}}),
                          "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;

    ServerHandler* sync = ServerHandler::Instance();
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        sync->RequestDataFlush(false, false);  // dropped while the first one is in flight
        return listener.heard >= 2;
    })) << "no second sync";
    EXPECT_EQ(App::getGameEcon()->HintCost(), engine::Decimal(90));
}

}  // namespace
