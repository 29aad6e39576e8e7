// The game and the back-end's session: a player-scoped call refused with 401
// (no session yet, or an ended one) syncs first and is sent once more.
#include "core/net/SettingsHandler.h"
#include "tests/core/sync/SyncFixture.h"

namespace {

class SessionRetryTest : public sync_test::SyncTest {};

TEST_F(SessionRetryTest, RefusedSettingsCallSyncsFirstAndRetriesOnce) {
    Boot();
    SettingsHandler* settings = SettingsHandler::Instance();
    ASSERT_NE(settings, nullptr);
    Idle();
    Control("DELETE", "/test/sessions");
    Control("DELETE", "/test/requests");
    const int syncsBefore = Count("OnServerResponded");
    settings->cachedResponse.reset();
    settings->ForceUpdate();
    ASSERT_TRUE(StepUntil([&] { return settings->cachedResponse != nullptr; }));
    EXPECT_TRUE((*settings->cachedResponse)["video_ads"].is_object()) << engine::Dump(*settings->cachedResponse);
    EXPECT_GE(Count("OnServerResponded"), syncsBefore + 1);

    // What went out: the refused call, the sync that set a new session, the call
    // again. The game's own syncs may follow at any time; they are cut off.
    std::vector<std::string> order;
    int settingsCalls = 0;
    for (const auto& r : Requests("/api/")) {
        if (settingsCalls == 2) break;
        if (r.path.rfind("/api/settings/", 0) == 0) ++settingsCalls;
        if (r.path.rfind("/api/settings/", 0) == 0 || r.path.rfind("/api/users", 0) == 0) {
            std::string call = r.method + " " + r.path.substr(0, r.path.find('/', 5));
            // A sync of the game's own may land right beside the one the refusal asked for.
            if (!order.empty() && order.back() == call && call == "PUT /api/users") continue;
            order.push_back(std::move(call));
        }
    }
    const std::vector<std::string> expected = {"GET /api/settings", "PUT /api/users", "GET /api/settings"};
    EXPECT_EQ(order, expected);
    // With the session in place the next call needs no sync.
    Control("DELETE", "/test/requests");
    settings->cachedResponse.reset();
    settings->ForceUpdate();
    ASSERT_TRUE(StepUntil([&] { return settings->cachedResponse != nullptr; }));
    EXPECT_EQ(Requests("/api/users").size(), 0u);
    EXPECT_TRUE((*settings->cachedResponse)["video_ads"].is_object());
}

}  // namespace
