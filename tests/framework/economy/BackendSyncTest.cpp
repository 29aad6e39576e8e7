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
#include "tests/framework/BackendFixture.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

using engine::Json;

class BackendSyncTest : public framework_test::BackendFrameworkTest {
protected:
    // Reads the default knobs file anew on each call, so a test edits its own copy in memory and
    // the file stays as it was.
    static Json ProjectKnobs() {
        std::ifstream in(hbtest::BackendProcess::DefaultKnobsFile());
        return engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    }

};

TEST_F(BackendSyncTest, ChangedHintCostArrivesWithTheNextSync) {
    framework_test::SyncCounter* listener = BootAndAwaitFirstSync();
    ASSERT_NE(listener, nullptr) << "no first sync";
    ASSERT_NE(dynamic_cast<ZBLEcon*>(App::getGameEcon()), nullptr);
    EXPECT_EQ(App::getGameEcon()->HintCost(), engine::Decimal(120));

    Json knobs = ProjectKnobs();
    knobs["zezi_daraplay"]["hint_cost"] = 90;
    httplib::Client client(backend.Host(), backend.Port());
    // Sends the whole section rather than the one changed key, so its other knobs travel along
    // with their default values.
    auto res = client.Put("/test/knobs", engine::Dump(Json{{"zezi_daraplay", knobs["zezi_daraplay"]}}),
                          "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;

    ServerHandler* sync = ServerHandler::Instance();
    ASSERT_NE(sync, nullptr);
    // A count of 2 means that one more sync has been heard after the first. The flush is asked for
    // again on every step because a request made too early is dropped, and a single one could
    // leave the test waiting for a sync that never starts.
    ASSERT_TRUE(StepUntil([&] {
        sync->RequestDataFlush(false, false);  // dropped while the first one is in flight
        return listener->heard >= 2;
    })) << "no second sync";
    EXPECT_EQ(App::getGameEcon()->HintCost(), engine::Decimal(90));
}

}  // namespace
