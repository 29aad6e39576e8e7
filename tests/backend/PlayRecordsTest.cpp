// The statistics sinks of the stand-in: what they take, what they refuse, and
// how test control reads, clears and faults them over HTTP.
#include "backend/PlayRecords.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds numbered request events and batches of them, then drives the record sinks in two ways:
// directly through a PlayRecords object, and over HTTP through a BackendProcess. The direct tests
// feed a table of bodies to one sink, check each status, and then read the list back to see that
// just the accepted bodies were kept, in order. The HTTP test sends the same kinds of body to the
// service routes, reads them through the /test routes, sets and clears faults, and finally empties
// both lists. Each test has its own sink or server, so no records carry over.
Json Event(int i) {
    return Json{{"method", "GET"},   {"url", "http://h/api/" + std::to_string(i)}, {"params", "{}"},
                {"duration_ms", 12}, {"response_code", 200},                         {"success", true},
                {"device_id", "dev"}};
}

// The events are numbered from 0 through their url, so a lost or swapped one shows on comparison:
// Batch(3) ends in the urls 0, 1 and 2. Starting from Json::array() keeps "events" a list even for
// a count of 0.
Json Batch(int events) {
    Json b{{"game", "zorbalee"}, {"events", Json::array()}};
    for (int i = 0; i < events; ++i) b["events"].push_back(Event(i));
    return b;
}

TEST(PlayRecords, LevelRecordsNeedTheirTypedKeys) {
    const Json good{{"version", 2}, {"game", "trivia"}, {"type", "LevelComplete"}, {"event_data", {{"id", "q"}}}};
    struct Case {
        std::string body;
        int status;
    };
    // Both helpers work on a copy of the good record, so each row differs from an accepted body in
    // one key and its status can be put down to that key.
    auto without = [&](const char* key) {
        Json b = good;
        b.erase(key);
        return b.dump();
    };
    auto with = [&](const char* key, Json value) {
        Json b = good;
        b[key] = std::move(value);
        return b.dump();
    };
    // A version of "2" or 2.5 is refused, so it must be a whole number and not just look like one.
    // An unknown key is no reason to refuse, and it has to survive storage.
    const Case table[] = {
        {good.dump(), 200},
        {"{not json", 400},
        {"[1, 2]", 400},
        {without("version"), 400},
        {without("game"), 400},
        {without("type"), 400},
        {without("event_data"), 400},
        {with("version", "2"), 400},
        {with("version", 2.5), 400},
        {with("game", 7), 400},
        {with("type", nullptr), 400},
        {with("event_data", "{}"), 400},
        {with("event_data", Json::array()), 400},
        {with("extra", "kept"), 200},
    };
    backend::PlayRecords records;
    int kept = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.body);
        const backend::Reply reply = records.AddLevelRecord(c.body);
        EXPECT_EQ(reply.status, c.status);
        const Json answer = Json::parse(reply.body);
        EXPECT_EQ(answer["success"], c.status == 200);
        if (c.status != 200) {
            EXPECT_TRUE(answer["error"].is_string());
        }
        // The comparison adds 1 for an accepted row and 0 otherwise, so the expected length
        // follows the table when rows are added.
        kept += c.status == 200;
    }
    const Json listed = Json::parse(records.LevelRecords().body);
    // This must stop the test on a mismatch, because indexing a const list past its end below
    // would be undefined.
    ASSERT_EQ(listed["records"].size(), static_cast<size_t>(kept));
    // The first and last rows are the accepted ones. They come back as neighbours 0 and 1, so the
    // refusals between them left no gaps.
    EXPECT_EQ(listed["records"][0], good);
    EXPECT_EQ(listed["records"][1]["extra"], "kept");
    records.ClearLevelRecords();
    EXPECT_TRUE(Json::parse(records.LevelRecords().body)["records"].empty());
}

TEST(PlayRecords, RequestLogsTakeAtMostFiveWellFormedRecords) {
    auto eventWith = [](const char* key, Json value) {
        Json b = Batch(2);
        // Just the second of two events is spoiled, so the sink has to look past a good first
        // event, and one bad event must refuse the whole batch.
        b["events"][1][key] = std::move(value);
        return b.dump();
    };
    auto eventWithout = [](const char* key) {
        Json b = Batch(2);
        b["events"][1].erase(key);
        return b.dump();
    };
    struct Case {
        std::string body;
        // The limit is tested from both sides: five events pass and six do not. In the last row,
        // {1} becomes the list [1], whose element is a number instead of an object.
        int status;
    } cases[] = {
        {Batch(5).dump(), 200},
        {Batch(1).dump(), 200},
        {Batch(6).dump(), 400},
        {Json{{"events", Json::array()}}.dump(), 400},
        {Json{{"game", "g"}, {"events", "[]"}}.dump(), 400},
        {"nope", 400},
        {eventWith("duration_ms", 1.5), 400},
        {eventWith("response_code", "200"), 400},
        {eventWith("success", 1), 400},
        {eventWith("params", Json::object()), 400},
        {eventWithout("device_id"), 400},
        {eventWithout("method"), 400},
        {Json{{"game", "g"}, {"events", {1}}}.dump(), 400},
    };
    backend::PlayRecords records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(records.AddRequestLog(c.body).status, c.status);
    }
    const Json listed = Json::parse(records.RequestLogs().body);
    // Batch(5) and Batch(1) are the two accepted rows. The larger went in first, so it is batch 0
    // and its last event is Event(4).
    ASSERT_EQ(listed["batches"].size(), 2u);
    EXPECT_EQ(listed["batches"][0]["events"].size(), 5u);
    EXPECT_EQ(listed["batches"][0]["events"][4], Event(4));
}

TEST(PlayRecordsRoutes, TheServiceRoutesKeepTestControlListsAndFaultsApply) {
    hbtest::BackendProcess backend;
    httplib::Client c(backend.Host(), backend.Port());
    const Json record{{"version", 1}, {"game", "wpx"}, {"type", "LevelComplete"}, {"event_data", Json::object()}};

    auto put = c.Put("/levelgen/", record.dump(), "application/json");
    // An httplib result is false when no response arrived, so it has to be asserted before it is
    // dereferenced.
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    EXPECT_EQ(Json::parse(put->body), (Json{{"success", true}}));
    auto bad = c.Put("/levelgen/", R"({"game": "wpx"})", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    auto post = c.Post("/reqlog/", Batch(3).dump(), "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 200);
    auto tooMany = c.Post("/reqlog/", Batch(6).dump(), "application/json");
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->status, 400);

    auto records = c.Get("/test/levelgen");
    ASSERT_TRUE(records);
    // Comparing the whole list also proves that the refused PUT above, which had only a game, was
    // not added.
    EXPECT_EQ(Json::parse(records->body)["records"], Json::array({record}));
    auto batches = c.Get("/test/reqlog");
    ASSERT_TRUE(batches);
    EXPECT_EQ(Json::parse(batches->body)["batches"], Json::array({Batch(3)}));

    // Faults reach both routes; a refused record is not kept.
    for (const char* path : {"/levelgen/", "/reqlog/"}) {
        auto set = c.Post("/test/faults", Json{{"path", path}, {"status", 503}}.dump(), "application/json");
        ASSERT_TRUE(set && set->status == 200);
    }
    auto faultedPut = c.Put("/levelgen/", record.dump(), "application/json");
    ASSERT_TRUE(faultedPut);
    EXPECT_EQ(faultedPut->status, 503);
    auto faultedPost = c.Post("/reqlog/", Batch(1).dump(), "application/json");
    ASSERT_TRUE(faultedPost);
    EXPECT_EQ(faultedPost->status, 503);
    // The faults go first, so that the count below is read from a server answering normally. It is
    // still 1: the first record, without the one sent under the fault.
    ASSERT_TRUE(c.Delete("/test/faults"));
    EXPECT_EQ(Json::parse(c.Get("/test/levelgen")->body)["records"].size(), 1u);

    ASSERT_TRUE(c.Delete("/test/levelgen"));
    ASSERT_TRUE(c.Delete("/test/reqlog"));
    EXPECT_TRUE(Json::parse(c.Get("/test/levelgen")->body)["records"].empty());
    EXPECT_TRUE(Json::parse(c.Get("/test/reqlog")->body)["batches"].empty());
}

}  // namespace
