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
    framework_test::SyncCounter* counter = BootAndAwaitFirstSync();
    ASSERT_NE(counter, nullptr) << "no first sync";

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
    // A sync already in flight when the knobs changed may still answer with
    // the old values; the one after it was sent after the change.
    const int heardAtChange = counter->heard;
    ASSERT_TRUE(StepUntil([&] {
        sync->RequestDataFlush(false, false);
        return counter->heard >= heardAtChange + 2;
    })) << "no sync after the change";
    econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    ASSERT_NE(econ, nullptr);
    EXPECT_EQ(econ->variableEntryUnlock, 7);
    EXPECT_TRUE(econ->entryCreditsEnabled);
}

}  // namespace
