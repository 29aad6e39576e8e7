// Against the stand-in back-end: the trivia keys it serves reach the trivia
// economy with the user sync, and a changed value arrives with the next one.
#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/framework/BackendFixture.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

using engine::Json;

class BackendKnobsTest : public framework_test::BackendFrameworkTest {};

TEST_F(BackendKnobsTest, TriviaKnobsArriveAndAChangeFollowsTheNextSync) {
    NotificationCenter::RegisterHandler<framework_test::SyncCounter>("OnServerSync", &framework_test::SyncCounter::Heard);
    engine::SceneManager::LoadScene("Bootstrap");
    Step(3);
    auto& counter = engine::GameObject::Create("framework_test::SyncCounter")->AddComponent<framework_test::SyncCounter>();
    engine::Object::DontDestroyOnLoad(&counter.gameObject());
    ASSERT_NE(NotificationCenter::DefaultCenter(), nullptr);
    NotificationCenter::DefaultCenter()->AddObserver(&counter, "OnServerSync");
    ASSERT_TRUE(StepUntil([&] { return counter.heard >= 1; })) << "no first sync";
    Step(2);

    auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    ASSERT_NE(econ, nullptr);
    const Json served = *econ->GetGameplayKnobs();
    EXPECT_EQ(served.at("vpc").at("lvl"), -1);
    EXPECT_EQ(served.at("qec_c"), 100);
    EXPECT_EQ(econ->variableEntryUnlock, -1);
    EXPECT_FALSE(econ->entryCreditsEnabled);

    std::ifstream in(hbtest::BackendProcess::DefaultKnobsFile());
    Json knobs = engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    knobs["zezi_daraplay"]["vpc"]["lvl"] = 7;
    knobs["zezi_daraplay"]["credit_enabled"] = true;
    httplib::Client client(backend.Host(), backend.Port());
    auto res = client.Put("/test/knobs", engine::Dump(Json{{"zezi_daraplay", knobs["zezi_daraplay"]}}),
                          "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;

    ServerHandler* sync = ServerHandler::Instance();
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        sync->RequestDataFlush(false, false);
        return counter.heard >= 2;
    })) << "no second sync";
    econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    ASSERT_NE(econ, nullptr);
    EXPECT_EQ(econ->variableEntryUnlock, 7);
    EXPECT_TRUE(econ->entryCreditsEnabled);
}

}  // namespace
