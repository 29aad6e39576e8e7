/*
 * Joins three views of one running game: plain HTTP calls that prepare rivals and faults on the
 * back-end, the request journal filtered to the leaderboard paths, and static readers of the live
 * manager and window. The readers look the window up again on each call, so they can serve as
 * RunUntil conditions while it opens and closes. A failed ASSERT in a void helper returns from
 * that helper alone, which is why the tests wrap such calls in ASSERT_NO_FATAL_FAILURE.
 */
#pragma once
// The stars leaderboards on a whole game against the stand-in back-end: a
// prepared player, rivals registered over plain HTTP from their own devices,
// the back-end's request journal, and the leaderboard window's state.
#include <httplib.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/LeaderboardEventViews.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/competition/KVLeaderboardWindow.h"
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {

// Has no SetUp of its own: a derived fixture sets `road` and then calls DeviceTest::SetUp itself.
class LeaderboardRoadFixture : public DeviceTest {
protected:
    using Json = engine::Json;

    // One journal entry. `body` is a null Json when the recorded text does not parse.
    struct Request {
        std::string method, path, query;
        Json body;
    };

    // Another player from its own device: synced with `user`, registered on
    // the leaderboards and resynchronised.
    void AddRival(const std::string& device, const Json& user) {
        httplib::Client client(backend.Host(), backend.Port());
        auto synced = client.Post("/api/users", engine::Dump(Json{{"device", device}, {"user", user}}), "application/json");
        ASSERT_TRUE(synced);
        ASSERT_EQ(synced->status, 200) << synced->body;
        const std::string id = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
        // The client keeps no cookies between calls, so the session from the sync reply is passed
        // by hand to both later requests.
        httplib::Headers headers{{"Cookie", hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"))}};
        auto registered = client.Post("/api/leaderboards", headers, engine::Dump(Json{{"user_id", id}}), "application/json");
        ASSERT_TRUE(registered);
        ASSERT_EQ(registered->status, 200) << registered->body;
        // The flag is the string "true", not a boolean, just as in the body the road test expects
        // from the game's own boot.
        auto resynced = client.Put("/api/leaderboards/" + id, headers, R"({"value": 0, "update_lifetime": "true"})",
                                   "application/json");
        ASSERT_TRUE(resynced);
        ASSERT_EQ(resynced->status, 200) << resynced->body;
    }

    // The journal's leaderboard requests, oldest first.
    std::vector<Request> LeaderboardRequests() const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/requests");
        std::vector<Request> out;
        // Without a reply the list is empty and Count gives 0, so a caller that takes back()
        // relies on at least one request being there.
        if (!res) return out;
        const Json journal = engine::ParseJson(res->body);
        for (const auto& r : journal["requests"]) {
            const std::string path = r["path"].get<std::string>();
            // rfind from position 0 is a prefix test: "/api/leaderboards/42" stays, "/api/users"
            // is skipped.
            if (path.rfind("/api/leaderboards", 0) != 0) continue;
            bool ok = false;
            Json body = engine::ParseJson(r["body"].get<std::string>(), &ok);
            out.push_back({r["method"].get<std::string>(), path, r["query"].get<std::string>(), ok ? body : Json()});
        }
        return out;
    }
    // Counts the requests of all players, rivals too: one AddRival adds a POST and a PUT. Tests
    // therefore compare against a count taken earlier.
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& r : LeaderboardRequests()) n += r.method == method;
        return n;
    }
    void SetFault(const Json& fault) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Post("/test/faults", engine::Dump(fault), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    void ClearFaults() {
        httplib::Client client(backend.Host(), backend.Port());
        ASSERT_TRUE(client.Delete("/test/faults"));
    }

    static KVLeaderboardManager* Manager() { return KVLeaderboardManager::Instance(); }
    static KVLeaderboardWindow* Window() { return Open<KVLeaderboardWindow>(); }
    // The window has its rows and its own row, and its spinners are down.
    static bool Loaded() {
        KVLeaderboardWindow* w = Window();
        return w && w->ListLoaded() && !w->spin->activeSelf() && !w->playerInfoSpin->activeSelf() &&
               w->playerInfo->gameObject().activeSelf();
    }
    // The names of the list's shown rows, top down.
    static std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        KVLeaderboardWindow* w = Window();
        if (!w) return names;
        // Missing and inactive rows are skipped, so an index in the result is a place among the
        // shown rows, not an index into memberGridItems.
        for (const auto& row : w->listMembers->memberGridItems) {
            if (!row || !row->activeSelf()) continue;
            if (auto* item = row->GetComponent<LeaderboardMemberGridItem>()) names.push_back(item->profileName->text());
        }
        return names;
    }
    // Gives the topmost match, or -1 when the name is absent. Since -1 is below any real place,
    // check presence before comparing two positions.
    static int PositionOf(const std::vector<std::string>& names, const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
    // Taps the lobby's RANKS button once a tap reaches it.
    ::testing::AssertionResult OpenFromLobby() {
        if (!RunUntil([] { return ButtonLabelled("RANKS") != nullptr; }, 10.0))
            return ::testing::AssertionFailure() << "no RANKS button to tap; shown: " << VisibleLabels();
        auto result = TapLabelled("RANKS");
        if (!result) return result;
        // Success means only that the window exists; its list may still be loading, so tests wait
        // for Loaded() next.
        if (!RunUntil([] { return Window() != nullptr; }, 5.0))
            return ::testing::AssertionFailure() << "the leaderboard window did not open";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace e2e
