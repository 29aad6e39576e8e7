// The back-end's special categories: the player-scoped listing without ended
// and completed promos, the completion PUT and its refusals, the catalogue as
// given (malformed entries included), and the routes, the sample file and the
// fault table over HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "backend/SpecialCategories.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// 2027-01-15T08:00:00Z.
constexpr double kStart = 1'800'000'000.0;

Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

// Each test starts with a new in-memory service whose clock reads `now`, so promo ends are reached
// by assigning `now`.
class SpecialCategoriesRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        service.SetClock([this] { return now; });
    }
    struct Player {
        std::string id, session;
    };
    Player Create(const std::string& device) {
        Reply r = service.CreateUser(Json{{"device", device}, {"user", {{"level", "3"}}}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    // Replaces the whole catalogue. A failed ASSERT leaves only this helper, so the test itself
    // would still go on.
    void Catalogue(const Json& promos) {
        Reply r = service.SetSpecialCategories(Json{{"special_categories", promos}}.dump());
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // The query is the request's parameters written as a JSON object, as in
    // ?platform=android&bucket=B. The platform is required, as a listing without it is answered
    // 400; the bucket may be left out.
    Reply List(const Player& p, const std::string& query = R"({"platform": "android", "bucket": "B"})") {
        return service.SpecialCategories(p.session, p.id, query);
    }
    std::vector<Json> Listed(const Player& p) {
        Reply r = List(p);
        EXPECT_EQ(r.status, 200) << r.body;
        std::vector<Json> out;
        // The parsed answer needs a name: a range-for over a member of a temporary would walk
        // through an object already destroyed.
        const Json answer = Body(r);
        for (const auto& e : answer["special_categories"]) out.push_back(e);
        return out;
    }
    Reply Complete(const Player& p, Json body) { return service.PutSpecialCategory(p.session, p.id, body.dump()); }
    // A completion body that passes the checks. The refusal cases below change or remove one field
    // of it, so a 400 can be traced to that field.
    static Json Done(int id) { return Json{{"special_category_id", id}, {"rewarded", true}, {"platform", "android"}, {"bucket", "B"}}; }

    double now = kStart;
    Service service{":memory:"};
};

// The end is given as end_in, in seconds, and listed as end_time, a UTC text. It is a fixed
// moment: were it counted anew for each listing, Ocean Life would stay 60 seconds from its end for
// ever.
TEST_F(SpecialCategoriesRoutesTest, ListsTheCatalogueInOrderWithItsEndAsUtcText) {
    Catalogue(Json::array({Json{{"id", 12}, {"name", "Dinosaurs"}, {"end_in", 3600}, {"rewards", {{"2", 20}}}},
                           Json{{"id", 13}, {"name", "Ocean Life"}, {"end_in", 60}},
                           Json{{"id", 14}, {"name", "Open Ended"}}}));
    const Player p = Create("dev-a");
    Reply r = List(p);
    ASSERT_EQ(r.status, 200) << r.body;
    const Json answer = Body(r);
    EXPECT_EQ(answer["success"], true);
    ASSERT_EQ(answer["special_categories"].size(), 3u);
    const Json& dinos = answer["special_categories"][0];
    // Comparing key order works because ordered_json keeps the order of the text; the default json
    // type would sort the keys. It shows that end_time takes the position end_in had.
    std::vector<std::string> keys;
    for (auto it = dinos.begin(); it != dinos.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "end_time", "rewards"})) << "in the end's place";
    EXPECT_EQ(dinos["end_time"], backend::SpecialCategoryStore::IsoUtc(static_cast<std::int64_t>(kStart) + 3600));
    // The line above uses IsoUtc on the expected side, so a known pair of number and text checks
    // the conversion itself.
    EXPECT_EQ(backend::SpecialCategoryStore::IsoUtc(1769882400), "2026-01-31T18:00:00Z");

    // The server clock passes Ocean Life's end: it is no longer served.
    now += 60;
    // The clock is now exactly at kStart + 60, the moment Ocean Life ends, and that already counts
    // as ended. Open Ended has no end_in and stays listed.
    const auto listed = Listed(p);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["name"], "Dinosaurs");
    EXPECT_EQ(listed[1]["name"], "Open Ended");
}

TEST_F(SpecialCategoriesRoutesTest, ACompletionIsKeptOnceAndLeavesThePlayersListing) {
    Catalogue(Json::array({Json{{"id", 12}, {"name", "Dinosaurs"}, {"end_in", 3600}},
                           Json{{"id", 13}, {"name", "Ocean Life"}, {"end_in", 60}}}));
    const Player a = Create("dev-a");
    const Player b = Create("dev-b");
    Reply r = Complete(a, Done(12));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(Body(r)["success"], true);
    // The five seconds tell the two calls apart: completed_at must stay kStart, so a repeat that
    // overwrote the record with kStart + 5 would be caught.
    now += 5;
    r = Complete(a, Done(12));
    EXPECT_EQ(r.status, 200) << "a repeat answers success";
    // Completions are read back without a session, by player id alone.
    const Json completions = Body(service.ReadSpecialCategoryCompletions(a.id))["completions"];
    ASSERT_EQ(completions.size(), 1u) << "and records nothing more";
    EXPECT_EQ(completions[0]["special_category_id"], 12);
    EXPECT_EQ(completions[0]["completed_at"], static_cast<std::int64_t>(kStart));

    auto names = [](const std::vector<Json>& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e["name"]);
        return out;
    };
    EXPECT_EQ(names(Listed(a)), (std::vector<std::string>{"Ocean Life"}));
    EXPECT_EQ(names(Listed(b)), (std::vector<std::string>{"Dinosaurs", "Ocean Life"})) << "another player's stays";

    // An id missing from the catalogue is 404, while a promo that is there but has ended is 403
    // below.
    EXPECT_EQ(Complete(a, Done(99)).status, 404);
    now += 60;
    // The clock is at kStart + 65, five seconds after promo 13 ended. The player had it listed
    // before but did not complete it in time.
    EXPECT_EQ(Complete(b, Done(13)).status, 403) << "ended";
    EXPECT_TRUE(Body(service.ReadSpecialCategoryCompletions(b.id))["completions"].empty());
}

// Each refusal has its own status: 401 without a known session, 403 for another player's, 400 for
// a bad query or body. No refused PUT may leave a record, which the last line checks.
TEST_F(SpecialCategoriesRoutesTest, RefusesBadCallsAndOtherPlayersRecords) {
    Catalogue(Json::array({Json{{"id", 12}, {"name", "Dinosaurs"}, {"end_in", 3600}}}));
    const Player a = Create("dev-a");
    const Player b = Create("dev-b");
    EXPECT_EQ(service.SpecialCategories("", a.id, R"({"platform": "android"})").status, 401);
    EXPECT_EQ(service.SpecialCategories("not-a-session", a.id, R"({"platform": "android"})").status, 401);
    EXPECT_EQ(service.SpecialCategories(b.session, a.id, R"({"platform": "android"})").status, 403);
    Reply noPlatform = List(a, R"({"bucket": "B"})");
    EXPECT_EQ(noPlatform.status, 400);
    EXPECT_EQ(Body(noPlatform)["success"], false);
    EXPECT_TRUE(Body(noPlatform)["error"].is_string());

    EXPECT_EQ(service.PutSpecialCategory("", a.id, Done(12).dump()).status, 401);
    EXPECT_EQ(service.PutSpecialCategory(b.session, a.id, Done(12).dump()).status, 403);
    // The lambdas run at once and return a spoiled copy of Done(12). Types are strict: the id must
    // be a whole number, so "12" and 12.5 fail, and rewarded must be the boolean true.
    const struct {
        const char* name;
        std::string body;
    } bad[] = {
        {"not JSON", "{"},
        {"not an object", "[1]"},
        {"no id", Json{{"rewarded", true}, {"platform", "android"}, {"bucket", "B"}}.dump()},
        {"an id text", [] { Json d = Done(12); d["special_category_id"] = "12"; return d.dump(); }()},
        {"a fractional id", [] { Json d = Done(12); d["special_category_id"] = 12.5; return d.dump(); }()},
        {"rewarded false", [] { Json d = Done(12); d["rewarded"] = false; return d.dump(); }()},
        {"rewarded text", [] { Json d = Done(12); d["rewarded"] = "true"; return d.dump(); }()},
        {"no platform", [] { Json d = Done(12); d.erase("platform"); return d.dump(); }()},
        {"a numeric bucket", [] { Json d = Done(12); d["bucket"] = 2; return d.dump(); }()},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        // Session and player match here, so a 400 can come only from the body.
        Reply r = service.PutSpecialCategory(a.session, a.id, c.body);
        EXPECT_EQ(r.status, 400) << r.body;
        EXPECT_EQ(Body(r)["success"], false);
    }
    EXPECT_TRUE(Body(service.ReadSpecialCategoryCompletions(a.id))["completions"].empty());
}

// Entries are passed through untouched even when they are no objects, or when end_in is a text
// such as "soon". A numeric end_in is checked, though: 1.5 is refused with 400.
TEST_F(SpecialCategoriesRoutesTest, MalformedEntriesAreServedAsGiven) {
    const Json raw = Json::array({Json{{"id", nullptr}, {"name", "Null Id"}}, 7, "text",
                                  Json{{"id", "12x"}, {"end_in", "soon"}}});
    Catalogue(raw);
    const Player p = Create("dev-a");
    Reply r = List(p);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(Body(r)["special_categories"], raw);
    EXPECT_EQ(service.SetSpecialCategories(R"({"special_categories": {}})").status, 400);
    EXPECT_EQ(service.SetSpecialCategories(R"({"special_categories": [{"id": 1, "end_in": 1.5}]})").status, 400);
    EXPECT_EQ(service.SetSpecialCategories(R"({"promos": []})").status, 400);
    // Three refused catalogues came before this, so the same list shows that none of them replaced
    // or emptied it.
    EXPECT_EQ(Body(List(p))["special_categories"], raw) << "a refused catalogue leaves the old one";
}

// Over HTTP: the sample catalogue, the routes with the session cookie, and
// the fault table.
TEST(SpecialCategoriesHttp, ServesTheSampleCatalogueThroughTheRoutesAndFaults) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess::Options options;
    // Set before the process is built, because the options are handed to it at construction.
    options.samplePromos = true;
    hbtest::BackendProcess backend(options);
    httplib::Client http(backend.Host(), backend.Port());
    auto created = http.Post("/api/users", R"({"device": "dev-http", "bucket": "C", "user": {"level": "4"}})",
                             "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    const std::string id = Json::parse(created->body)["user"]["id"];
    const httplib::Headers cookie{{"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};

    auto listed = http.Get("/api/special_categories/" + id + "?platform=android&bucket=C", cookie);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->status, 200) << listed->body;
    const Json promos = Json::parse(listed->body)["special_categories"];
    ASSERT_EQ(promos.size(), 2u);
    EXPECT_EQ(promos[0]["name"], "Dinosaurs");
    EXPECT_EQ(promos[0]["id"], 12);
    EXPECT_TRUE(promos[0]["end_time"].is_string());
    // On the wire end_in has been replaced by end_time and is not sent beside it.
    EXPECT_FALSE(promos[0].contains("end_in"));
    EXPECT_EQ(promos[1]["campaign_ids"], Json::array({"cmp_ocean_spring"}));
    EXPECT_EQ(http.Get("/api/special_categories/" + id + "?platform=android")->status, 401) << "no cookie";

    auto put = http.Put("/api/special_categories/" + id, cookie, Json{{"special_category_id", 12}, {"rewarded", true},
                                                                      {"platform", "android"}, {"bucket", "C"}}.dump(),
                        "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << put->body;
    // The test route needs no cookie and returns the completion with the bucket sent in the PUT.
    const Json completions = Json::parse(http.Get("/test/special_categories/" + id)->body)["completions"];
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]["bucket"], "C");

    // The star covers the player id at the end of the path. While the fault is in place the
    // listing answers 503 even with a good cookie; deleting the faults brings the same request
    // back to 200.
    auto fault = http.Post("/test/faults", R"({"path": "/api/special_categories/*", "status": 503})", "application/json");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200);
    EXPECT_EQ(http.Get("/api/special_categories/" + id + "?platform=android", cookie)->status, 503);
    http.Delete("/test/faults");
    EXPECT_EQ(http.Get("/api/special_categories/" + id + "?platform=android", cookie)->status, 200);

    auto replaced = http.Put("/test/special_categories", R"({"special_categories": []})", "application/json");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->status, 200);
    // An emptied catalogue must still be listed as an empty array; a missing key would read as
    // null here and fail the comparison.
    EXPECT_EQ(Json::parse(http.Get("/api/special_categories/" + id + "?platform=android", cookie)->body)["special_categories"],
              Json::array());
}

}  // namespace
