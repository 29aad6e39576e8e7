/*
 * Drives backend::Service inside the test process, calling its request methods directly and
 * judging the status and JSON of each Reply. Most tests share a fixture with an in-memory store, a
 * fixed clock and a small set of knobs. They create a player, send syncs through UpdateUser, and
 * compare the answer with the record that ReadPlayer shows. Between syncs, control calls such as
 * EditPlayer, SetKnobs and QueueForPlayer change the server's side, so the order of calls within a
 * test matters. The storage test uses a real file instead, and the consent table runs on a service
 * of its own.
 */
#include "backend/Service.h"

#include <gtest/gtest.h>

#include <map>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "HbTestPaths.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// The fraction .25 is exact in binary, so it survives the trip through JSON and shows that the
// clock is not cut to whole seconds.
constexpr double kNow = 1700000000.25;

// A body that is not JSON is reported with its raw text, which says more than the failed key
// lookup that would follow.
Json Body(const Reply& reply) {
    Json j = Json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << reply.body;
    return j;
}

// "XX-XX-XX" of digits and capitals, the shape of the game's "00-00-00".
bool IsSupportCode(const std::string& s) {
    // The length is checked first, so the loop sees exactly eight characters.
    if (s.size() != 8) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // The comparison works both ways: a dash must stand at positions 2 and 5 and nowhere else.
        // "AB-12-CD" passes, while "AB12--CD" fails at position 2, where a dash is due and '1'
        // stands.
        bool dash = i == 2 || i == 5;
        if (dash != (s[i] == '-')) return false;
        // The cast matters because isdigit and isupper are undefined for negative values, which a
        // plain char can hold.
        if (!dash && !std::isdigit(static_cast<unsigned char>(s[i])) && !std::isupper(static_cast<unsigned char>(s[i])))
            return false;
    }
    return true;
}

// There is no `user` object here, so creating a player must work without one.
Json NewPlayerBody(const std::string& device) {
    return Json{{"versions", {{"knobs", "1"}}},
                {"device", device},
                {"bucket", "B"},
                {"device_properties", {{"model", "desk"}, {"os", "linux"}}},
                {"ps_knobs", true}};
}

// `_method` is always included, so the same body is accepted both as a PUT and as a POST. Tests
// erase it or add flags such as `no_update` and `hard_reset` afterwards.
Json SyncBody(const std::string& device, Json user) {
    return Json{{"versions", {{"knobs", "1"}}}, {"device", device},      {"user", std::move(user)},
                {"bucket", "B"},                {"device_properties", Json::object()},
                {"ps_knobs", true},             {"_method", "PUT"}};
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // With the clock fixed, the time in an answer can be compared with a known value.
        service.SetClock([] { return kNow; });
        std::string error;
        // Loading this set leaves the knobs at version "1", the number later tests count from. A
        // failed ASSERT in SetUp makes googletest skip the test body.
        ASSERT_TRUE(service.LoadKnobs(R"({"zezi_daraplay": {"initial_coins": 500, "hint_cost": 120},
                                          "gameplay": {"c_m": {"c_s": 100}},
                                          "update_prompt": {"android_version_code": "1.0.0"}})",
                                      error))
            << error;
    }

    // Creates a player for `device`; its id. The answer's session is kept in `sessions`.
    std::string Create(const std::string& device = "an-device-1") {
        Reply r = service.CreateUser(NewPlayerBody(device).dump());
        EXPECT_EQ(r.status, 200) << r.body;
        std::string id = Body(r)["user"]["id"].get<std::string>();
        // The session is handed out only in the Reply to the create call, and Settings needs it
        // later.
        sessions[id] = r.session;
        return id;
    }
    std::map<std::string, std::string> sessions;

    // The `false` marks the request as a real PUT, so no method override is needed. The body is
    // returned for refused syncs too, so callers can look at the error.
    Json Put(const std::string& id, const Json& body, int expected = 200) {
        Reply r = service.UpdateUser(id, body.dump(), false);
        EXPECT_EQ(r.status, expected) << r.body;
        return Body(r);
    }

    // This reads what the service kept, not what it answered. The client's record sits under
    // `user`, while `device`, `bucket` and `support` lie beside it.
    Json Stored(const std::string& id) {
        Reply r = service.ReadPlayer(id);
        EXPECT_EQ(r.status, 200) << r.body;
        return Body(r)["player"];
    }

    Service service{":memory:"};
};

TEST_F(ServiceTest, CreateAnswersServerRecordKnobsVersionsAndClock) {
    Reply r = service.CreateUser(NewPlayerBody("an-device-1").dump());
    ASSERT_EQ(r.status, 200) << r.body;
    Json a = Body(r);

    const Json& user = a["user"];
    ASSERT_TRUE(user["id"].is_string());
    EXPECT_FALSE(user["id"].get<std::string>().empty());
    // A single space would pass the check for an empty id, so it is ruled out separately.
    EXPECT_NE(user["id"], " ");
    EXPECT_TRUE(IsSupportCode(user["support"].get<std::string>())) << user["support"];
    EXPECT_EQ(user["hacker"], false);
    EXPECT_EQ(user["troll"], false);
    // Unlike the two flags above it, this value is the text "false" and not a boolean; the
    // comparison would fail on a JSON false.
    EXPECT_EQ(user["network_purchaser"], "false");
    // A new player's answer must not carry progress, or it would overwrite the device's.
    EXPECT_FALSE(user.contains("level"));

    EXPECT_EQ(a["meta"]["versions"]["knobs"], "1");
    ASSERT_TRUE(a["data"]["knobs"].is_object());
    std::vector<std::string> order;
    for (auto it = a["data"]["knobs"].begin(); it != a["data"]["knobs"].end(); ++it) order.push_back(it.key());
    // ordered_json keeps keys in the order they were read, so the sections must come back in the
    // order they were loaded and not sorted by name.
    EXPECT_EQ(order, (std::vector<std::string>{"zezi_daraplay", "gameplay", "update_prompt"}));
    EXPECT_EQ(a["data"]["knobs"]["zezi_daraplay"]["hint_cost"], 120);
    EXPECT_DOUBLE_EQ(a["srv_time"].get<double>(), kNow);
    EXPECT_FALSE(a.contains("no_server_data"));

    Json stored = Stored(user["id"]);
    EXPECT_EQ(stored["device"], "an-device-1");
    EXPECT_EQ(stored["bucket"], "B");
    EXPECT_EQ(stored["device_properties"]["model"], "desk");
}

TEST_F(ServiceTest, EarlyUnlockedCategoriesAreEmptyUntilSetForThePlayer) {
    std::string id = Create();
    EXPECT_EQ(Put(id, SyncBody("an-device-1", {{"level", "3"}}))["user"]["early_unlocked_categories"], Json::array());
    ASSERT_EQ(service.EditPlayer(id, R"({"user": {"early_unlocked_categories": ["Baseball", "Animals"]}})").status,
              200);
    // The sync does not send the list, so the answer has to take it from the server's record.
    EXPECT_EQ(Put(id, SyncBody("an-device-1", {{"level", "3"}}))["user"]["early_unlocked_categories"],
              Json::array({"Baseball", "Animals"}));
    // Another player keeps the empty default.
    std::string other = Create("an-device-2");
    EXPECT_EQ(Put(other, SyncBody("an-device-2", {{"level", "3"}}))["user"]["early_unlocked_categories"],
              Json::array());
}

TEST_F(ServiceTest, CoinsStarsAndLevelOfASyncAreKeptAndReturnedOnTheNext) {
    // The JSON type must survive as well as the value: the text "6" and the number 6 do not
    // compare equal, so a service that converted one into the other would fail one of the two
    // cases.
    struct Case {
        const char* what;
        Json sent;
    } cases[] = {
        {"as text", {{"level", "6"}, {"credits", "1050"}, {"stars", "480"}}},
        {"as numbers", {{"level", 6}, {"credits", 1050}, {"stars", 480}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own device and player, so values kept by the first cannot satisfy the
        // second.
        const std::string device = "an-progress-" + std::to_string(++n);
        std::string id = Create(device);
        // These first values differ from both cases, so the sync after it has to overwrite them
        // and not merely fill gaps.
        Put(id, SyncBody(device, {{"level", "5"}, {"credits", "1000"}, {"stars", "420"}}));
        Put(id, SyncBody(device, c.sent));
        // A later sync that carries none of them gets the kept values back.
        Json next = Put(id, SyncBody(device, {{"email", ""}}));
        Json stored = Stored(id)["user"];
        for (const char* key : {"level", "credits", "stars"}) {
            EXPECT_EQ(next["user"][key], c.sent[key]) << key;
            EXPECT_EQ(stored[key], c.sent[key]) << key;
        }
    }
}

// The rewarded-video primer's progress and clock start travel with the record,
// so another device restores them.
TEST_F(ServiceTest, PrimerProgressAndStartAreKeptAndReturnedOnTheNext) {
    const std::string device = "an-primer-1";
    std::string id = Create(device);
    Put(id, SyncBody(device, {{"rvp_progress", "1"}, {"rvp_unlock_time", "2026-12-28T09:30:00Z"}}));
    // Only the progress is sent this time. It must move from "1" to "4" while the start time from
    // the first sync stays as it was.
    Put(id, SyncBody(device, {{"rvp_progress", "4"}}));
    Json next = Put(id, SyncBody(device, {{"email", ""}}));
    Json stored = Stored(id)["user"];
    EXPECT_EQ(next["user"]["rvp_progress"], "4");
    EXPECT_EQ(next["user"]["rvp_unlock_time"], "2026-12-28T09:30:00Z");
    EXPECT_EQ(stored["rvp_progress"], "4");
    EXPECT_EQ(stored["rvp_unlock_time"], "2026-12-28T09:30:00Z");
}

TEST_F(ServiceTest, ProjectKnobFileTunesThePrimer) {
    // The path is built from the source directory, so the test does not depend on where it is
    // started. If the file cannot be opened, the text stays empty, LoadKnobs refuses it and the
    // ASSERT below stops the test.
    std::ifstream in(HB_SOURCE_DIR "/backend/knobs/Zorbalee.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    ASSERT_TRUE(service.LoadKnobs(text, error)) << error;
    Json knobs = Body(service.CreateUser(NewPlayerBody("an-rvp").dump()))["data"]["knobs"];
    const Json& rvp = knobs["zezi_daraplay"]["rvp"];
    ASSERT_TRUE(rvp.is_object());
    EXPECT_EQ(rvp["pul"], 9999);
    EXPECT_EQ(rvp["ul"], 10);
    EXPECT_EQ(rvp["t"], 24);
}

TEST_F(ServiceTest, EachCreateMakesADistinctPlayer) {
    // The third player reuses the first one's device, which shows that creating does not look up
    // an existing player by device.
    std::string a = Create("an-a"), b = Create("an-b"), c = Create("an-a");
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(Stored(a)["support"], Stored(b)["support"]);
}

TEST_F(ServiceTest, UpdateMergesClientRecordButKeepsServerFields) {
    std::string id = Create();
    // The sync mixes ordinary progress with fields the server owns. `credits`, `level` and `gems`
    // must be taken over; the forged id, support code, hacker flag and override flag must not.
    Json first = Put(id, SyncBody("an-device-1", {{"credits", "900"},
                                                   {"level", "5"},
                                                   {"gems", "14"},
                                                   {"id", "forged"},
                                                   {"support", "AA-AA-AA"},
                                                   {"hacker", true},
                                                   {"override_user_data", true},
                                                   {"fb_access_token", "secret-token"},
                                                   {"deviceId", "an-device-1"}}));
    const Json& user = first["user"];
    EXPECT_EQ(user["id"], id);
    EXPECT_EQ(user["support"], Stored(id)["support"]);
    EXPECT_NE(user["support"], "AA-AA-AA");
    EXPECT_EQ(user["hacker"], false);
    EXPECT_FALSE(user.contains("override_user_data"));
    EXPECT_EQ(user["credits"], "900");
    EXPECT_EQ(user["level"], "5");
    EXPECT_EQ(first["meta"]["versions"]["knobs"], "1");

    // The access token is a credential: never kept, never echoed.
    EXPECT_FALSE(user.contains("fb_access_token"));
    // Searching the whole stored record as text finds the token under any key, not just under the
    // one it was sent with.
    EXPECT_EQ(Stored(id).dump().find("secret-token"), std::string::npos);

    // A later sync changes only what it sends.
    Json second = Put(id, SyncBody("an-device-1", {{"level", "6"}}));
    EXPECT_EQ(second["user"]["level"], "6");
    EXPECT_EQ(second["user"]["credits"], "900");
    EXPECT_EQ(second["user"]["gems"], "14");
}

TEST_F(ServiceTest, PostNeedsMethodOverrideToUpdate) {
    std::string id = Create();
    Json body = SyncBody("an-device-1", {{"level", "2"}});
    // The `true` marks the request as a POST, which is accepted as an update because the body
    // carries `_method` with the value PUT.
    Reply viaPost = service.UpdateUser(id, body.dump(), true);
    EXPECT_EQ(viaPost.status, 200) << viaPost.body;
    EXPECT_EQ(Body(viaPost)["user"]["level"], "2");

    body.erase("_method");
    body["user"]["level"] = "3";
    Reply plainPost = service.UpdateUser(id, body.dump(), true);
    EXPECT_EQ(plainPost.status, 405);
    EXPECT_EQ(Body(plainPost)["success"], false);
    // The refused POST asked for level "3", so the "2" of the accepted one must still be stored.
    EXPECT_EQ(Stored(id)["user"]["level"], "2");
}

TEST_F(ServiceTest, AnotherDeviceIsRefusedAndChangesNothing) {
    std::string id = Create("an-owner");
    Put(id, SyncBody("an-owner", {{"credits", "100"}}));
    // The player id is right and only the device differs, so knowing an id is not enough to change
    // its record.
    Json refused = Put(id, SyncBody("an-intruder", {{"credits", "99999"}}), 403);
    EXPECT_EQ(refused["success"], false);
    EXPECT_TRUE(refused["error"].is_string());
    EXPECT_EQ(Stored(id)["user"]["credits"], "100");
    EXPECT_EQ(Stored(id)["device"], "an-owner");
}

TEST_F(ServiceTest, UnknownPlayerIs404) {
    Json a = Put("0123456789abcdef01234567", SyncBody("an-x", Json::object()), 404);
    EXPECT_EQ(a["success"], false);
    // Settings takes the session first. With an empty one it answers 401 even for an unknown
    // player, where ReadPlayer answers 404.
    EXPECT_EQ(service.Settings({}, "nobody").status, 401);
    EXPECT_EQ(service.ReadPlayer("nobody").status, 404);
}

TEST_F(ServiceTest, BadBodiesAre400WithJsonError) {
    std::string id = Create("an-owner");
    Put(id, SyncBody("an-owner", {{"level", "4"}}));
    // A hundred opening and a hundred closing brackets make balanced, valid JSON, so the refusal
    // has to come from the depth.
    std::string deep(100, '[');
    deep += std::string(100, ']');
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"not JSON", "{\"device\": \"an-owner\","},
        {"empty", ""},
        {"a list", "[1, 2]"},
        {"a bare text", "\"an-owner\""},
        {"no device", R"({"user": {"level": "9"}})"},
        {"device a number", R"({"device": 12, "user": {"level": "9"}})"},
        {"device empty", R"({"device": "", "user": {"level": "9"}})"},
        {"user a text", R"({"device": "an-owner", "user": "level=9"})"},
        {"user a list", R"({"device": "an-owner", "user": [9]})"},
        {"versions a text", R"({"device": "an-owner", "versions": "1"})"},
        {"bucket a number", R"({"device": "an-owner", "bucket": 3})"},
        {"device properties a list", R"({"device": "an-owner", "device_properties": []})"},
        {"no_update a text", R"({"device": "an-owner", "no_update": "yes"})"},
        {"hard_reset a number", R"({"device": "an-owner", "hard_reset": 1})"},
        {"invalid UTF-8", "{\"device\": \"an-owner\", \"user\": {\"n\": \"\xff\xfe\"}}"},
        {"nested too deeply", R"({"device": "an-owner", "user": {"x": )" + deep + "}}"},
    };
    for (const auto& c : cases) {
        // Both entry points get every body, so they must apply the same checks, including for
        // fields such as `hard_reset` that matter to an update.
        for (bool create : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (create ? " (create)" : " (update)"));
            Reply r = create ? service.CreateUser(c.body) : service.UpdateUser(id, c.body, false);
            EXPECT_EQ(r.status, 400) << r.body;
            Json e = Body(r);
            EXPECT_EQ(e["success"], false);
            EXPECT_TRUE(e["error"].is_string() && !e["error"].get<std::string>().empty());
        }
    }
    // Several of the refused bodies carry level "9", so a partial update would show here.
    EXPECT_EQ(Stored(id)["user"]["level"], "4");
}

TEST_F(ServiceTest, KnobChangesAppearInNextSyncWithBumpedVersion) {
    std::string id = Create();
    // A named section is replaced whole, not merged: `gameplay` loses its `c_m` and holds just
    // `a`. A section that did not exist before, such as `sales_logic`, is added.
    Reply set = service.SetKnobs(R"({"gameplay": {"a": 1}, "sales_logic": {"kvwaterfall": 2}})");
    ASSERT_EQ(set.status, 200) << set.body;

    Json a = Put(id, SyncBody("an-device-1", Json::object()));
    EXPECT_EQ(a["meta"]["versions"]["knobs"], "2");
    EXPECT_EQ(a["data"]["knobs"]["gameplay"], (Json{{"a", 1}}));
    EXPECT_EQ(a["data"]["knobs"]["sales_logic"]["kvwaterfall"], 2);
    // Sections not named keep their content.
    EXPECT_EQ(a["data"]["knobs"]["zezi_daraplay"]["initial_coins"], 500);

    // A bad change is refused whole: nothing applied, version kept.
    Reply bad = service.SetKnobs(R"({"gameplay": {"b": 2}, "update_prompt": "2.0"})");
    // The `gameplay` part of this change is valid by itself and only `update_prompt` is not an
    // object. Applying sections one by one before checking them all would let `b` through.
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(service.SetKnobs("[]").status, 400);
    EXPECT_EQ(service.SetKnobs("{}").status, 400);
    Json b = Put(id, SyncBody("an-device-1", Json::object()));
    EXPECT_EQ(b["meta"]["versions"]["knobs"], "2");
    EXPECT_EQ(b["data"]["knobs"]["gameplay"], (Json{{"a", 1}}));
}

TEST_F(ServiceTest, LoadKnobsRefusesWhatIsNotSections) {
    // The fourth text has one good section before a bad one, so a check of the first section alone
    // would not do.
    for (const char* text : {"", "[]", "{\"a\": 1}", "{\"a\": {}, \"b\": [1]}", "{\"a\": {"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(service.LoadKnobs(text, error));
        EXPECT_FALSE(error.empty());
    }
}

// Each title's syncs carry its own sections; a title without a set shares the
// main title's, a change to one title's set leaves the others alone.
TEST_F(ServiceTest, KnobSectionsFollowTheCallingTitle) {
    std::string error;
    ASSERT_TRUE(service.LoadKnobs("Ombrisa", R"({"zezi_daraplay": {"initial_coins": 900, "hint_cost": 60}})", error))
        << error;
    // One player is used for every title below, which shows that the sections follow the title
    // given with the call and not the player.
    const std::string id = Create();
    struct Case {
        const char* title;
        int coins;
    } cases[] = {{"", 500}, {"Zorbalee", 500}, {"Ombrisa", 900}, {"Corvane", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Json created = Body(service.CreateUser(NewPlayerBody(std::string("an-t-") + c.title).dump(), c.title));
        EXPECT_EQ(created["data"]["knobs"]["zezi_daraplay"]["initial_coins"], c.coins);
        Json updated = Body(service.UpdateUser(id, SyncBody("an-device-1", Json::object()).dump(), false, c.title));
        EXPECT_EQ(updated["data"]["knobs"]["zezi_daraplay"]["initial_coins"], c.coins);
        // A title's own set is whole: no section of the main set leaks into it.
        EXPECT_EQ(updated["data"]["knobs"].contains("gameplay"), std::string(c.title) != "Ombrisa");
    }

    // A change to one title's set: only that title sees it.
    ASSERT_EQ(service.SetKnobs(R"({"gameplay": {"c_m": {"c_s": 7}}})", "Ombrisa").status, 200);
    // The lambda returns a copy, since the parsed answer it reads from is gone once the call ends.
    auto gameplayOf = [&](const char* title) {
        return Body(service.UpdateUser(id, SyncBody("an-device-1", Json::object()).dump(), false, title))["data"]
                                      ["knobs"]["gameplay"];
    };
    EXPECT_EQ(gameplayOf("Ombrisa"), (Json{{"c_m", {{"c_s", 7}}}}));
    EXPECT_EQ(gameplayOf("Zorbalee"), (Json{{"c_m", {{"c_s", 100}}}}));
    // A change to a title without a set starts it from the main set.
    ASSERT_EQ(service.SetKnobs(R"({"gameplay": {"c_m": {"c_s": 3}}})", "Halvesta").status, 200);
    // Halvesta had no set until this change. It now has its own `gameplay`, and the coins below
    // come from the copy of the main set it started with.
    EXPECT_EQ(gameplayOf("Halvesta"), (Json{{"c_m", {{"c_s", 3}}}}));
    EXPECT_EQ(Body(service.UpdateUser(id, SyncBody("an-device-1", Json::object()).dump(), false, "Halvesta"))["data"]
                  ["knobs"]["zezi_daraplay"]["initial_coins"],
              500);
    EXPECT_EQ(gameplayOf("Zorbalee"), (Json{{"c_m", {{"c_s", 100}}}}));
    // The main set's change reaches the titles that share it.
    ASSERT_EQ(service.SetKnobs(R"({"gameplay": {"c_m": {"c_s": 5}}})").status, 200);
    // Corvane still has no set, so it sees the main change from 100 to 5, while Ombrisa keeps its
    // own 7.
    EXPECT_EQ(gameplayOf("Corvane"), (Json{{"c_m", {{"c_s", 5}}}}));
    EXPECT_EQ(gameplayOf("Ombrisa"), (Json{{"c_m", {{"c_s", 7}}}}));
}

TEST_F(ServiceTest, TitleNamesAreLettersAndDigits) {
    // The limits tested are a length of 1 to 32, with no space, slash, dot or line break. A name
    // of 32 letters passes and one of 33 does not.
    struct Case {
        std::string title;
        bool valid;
    } cases[] = {{"Zorbalee", true},   {"Title2", true},         {"", false},
                 {"Zor balee", false}, {"../Zorbalee", false},   {"Zorbalee\n", false},
                 {std::string(32, 'a'), true}, {std::string(33, 'a'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Service::IsTitleName(c.title), c.valid);
        std::string error;
        // LoadKnobs with a title refuses an empty name, although the create and sync calls accept
        // one and answer with the main set.
        EXPECT_EQ(service.LoadKnobs(c.title, R"({"gameplay": {}})", error), c.valid) << error;
        if (!c.title.empty()) {
            EXPECT_EQ(service.SetKnobs(R"({"gameplay": {}})", c.title).status, c.valid ? 200 : 400);
        }
    }
}

TEST_F(ServiceTest, ProjectKnobFileHoldsTheSectionsTheGameReads) {
    std::ifstream in(HB_SOURCE_DIR "/backend/knobs/Zorbalee.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // This replaces the fixture's small set, so the sections checked below come from the project
    // file.
    ASSERT_TRUE(service.LoadKnobs(text, error)) << error;
    Json knobs = Body(service.CreateUser(NewPlayerBody("an-k").dump()))["data"]["knobs"];
    for (const char* id :
         {"zezi_daraplay", "gameplay", "sales_logic", "generic_notifications", "update_prompt", "installrecapture"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(knobs.contains(id) && knobs[id].is_object());
    }
    // The economy ignores a word-game section with fewer than two keys.
    EXPECT_GE(knobs["zezi_daraplay"].size(), 2u);
    EXPECT_TRUE(knobs["update_prompt"]["android_version_code"].is_string());
    EXPECT_TRUE(knobs["update_prompt"]["android_url"].is_string());
    for (const auto& tier : knobs["zezi_daraplay"]["dly_bn_v2"]["cbt"]) {
        // Each tier needs `cb` as text and a `cr` that is not empty.
        EXPECT_TRUE(tier["cb"].is_string());
        EXPECT_FALSE(tier["cr"].empty());
    }
}

TEST_F(ServiceTest, ServerAheadKeepsItsRecordUntilTheClientCatchesUp) {
    std::string id = Create();
    Put(id, SyncBody("an-device-1", {{"level", "10"}, {"credits", "300"}, {"total_purchase", "0"}}));
    ASSERT_EQ(service.EditPlayer(id, R"({"user": {"level": "12", "credits": "5000"}})").status, 200);

    // The device is behind: the answer carries the server's progress, and the
    // device's older copy does not overwrite it.
    Json behind = Put(id, SyncBody("an-device-1", {{"level", "10"}, {"credits", "250"}}));
    EXPECT_EQ(behind["user"]["level"], "12");
    EXPECT_EQ(behind["user"]["credits"], "5000");
    EXPECT_EQ(Stored(id)["user"]["credits"], "5000");

    // Caught up: ordinary merging again.
    Json caughtUp = Put(id, SyncBody("an-device-1", {{"level", "12"}, {"credits", "4800"}}));
    EXPECT_EQ(caughtUp["user"]["credits"], "4800");

    // Total purchases count as progress too, numbers or texts alike.
    ASSERT_EQ(service.EditPlayer(id, R"({"user": {"total_purchase": 4.99}})").status, 200);
    // The levels are equal, but the server's 4.99 in purchases is more than the device's "0". The
    // server's record wins again and the credit of "1" is ignored.
    Json purchases = Put(id, SyncBody("an-device-1", {{"level", "12"}, {"total_purchase", "0"}, {"credits", "1"}}));
    EXPECT_EQ(purchases["user"]["credits"], "4800");
}

TEST_F(ServiceTest, OverrideFlagSendsServerRecordOnce) {
    std::string id = Create();
    Put(id, SyncBody("an-device-1", {{"level", "8"}, {"credits", "700"}}));
    // The edit puts the player back from level 8 to 3. The server is then behind the device, so
    // without the flag an ordinary sync would merge the device's values over the edit.
    ASSERT_EQ(service.EditPlayer(id, R"({"user": {"level": "3", "credits": "50", "override_user_data": true}})").status,
              200);

    // An answer the client will not read does not use the flag up.
    Json ignored = SyncBody("an-device-1", {{"level", "8"}});
    ignored["no_update"] = true;
    // With `no_update` set the client says it will drop the answer, so the flag must still be
    // stored afterwards.
    Put(id, ignored);
    EXPECT_EQ(Stored(id)["user"]["override_user_data"], true);

    // The forced answer ignores the device's level 8 and 700 credits, and sending it uses the flag
    // up.
    Json forced = Put(id, SyncBody("an-device-1", {{"level", "8"}, {"credits", "700"}}));
    EXPECT_EQ(forced["user"]["override_user_data"], true);
    EXPECT_EQ(forced["user"]["level"], "3");
    EXPECT_EQ(forced["user"]["credits"], "50");

    // The device now reports what it was given plus ten credits, and the 60 is merged as in any
    // other sync.
    Json after = Put(id, SyncBody("an-device-1", {{"level", "3"}, {"credits", "60"}}));
    EXPECT_FALSE(after["user"].contains("override_user_data"));
    EXPECT_EQ(after["user"]["credits"], "60");
}

TEST_F(ServiceTest, HardResetStartsTheRecordOver) {
    std::string id = Create();
    Put(id, SyncBody("an-device-1", {{"level", "30"}, {"challenge_data", "abc"}}));
    Json body = SyncBody("an-device-1", {{"level", "1"}});
    // Level 1 is below the stored 30, which would normally let the server's record win. The reset
    // has to take precedence over that rule and also drop fields the sync does not name, while the
    // id stays.
    body["hard_reset"] = true;
    Json reset = Put(id, body);
    EXPECT_EQ(reset["user"]["level"], "1");
    EXPECT_FALSE(reset["user"].contains("challenge_data"));
    EXPECT_EQ(reset["user"]["id"], id);
}

TEST_F(ServiceTest, AwardsAndNoticesAreDeliveredOnceInOrder) {
    std::string id = Create();
    // Queued items wait in the player's record until a sync answer carries them, and the two
    // awards must arrive in the order given here.
    Reply queued = service.QueueForPlayer(id, R"({"awards": [{"kind": "credits", "amount": 500},
                                                              {"kind": "gems", "amount": 5}],
                                                   "notices": [{"msg": "Hello", "ack": "OK", "loc": false}]})");
    ASSERT_EQ(queued.status, 200) << queued.body;

    // Not handed over with an answer the client has said it will ignore.
    Json ignoredBody = SyncBody("an-device-1", Json::object());
    ignoredBody["no_update"] = true;
    // The awards stay queued after this answer, as the next sync proves by receiving both of them.
    EXPECT_FALSE(Put(id, ignoredBody)["user"].contains("awards"));

    Json a = Put(id, SyncBody("an-device-1", Json::object()));
    ASSERT_EQ(a["user"]["awards"].size(), 2u);
    EXPECT_EQ(a["user"]["awards"][0]["kind"], "credits");
    EXPECT_EQ(a["user"]["awards"][0]["amount"], 500);
    EXPECT_EQ(a["user"]["awards"][1]["kind"], "gems");
    ASSERT_EQ(a["user"]["notices"].size(), 1u);
    EXPECT_EQ(a["user"]["notices"][0]["msg"], "Hello");

    // The previous answer delivered everything, so both keys are absent rather than present as
    // empty lists. A client can therefore not receive an award twice.
    Json b = Put(id, SyncBody("an-device-1", Json::object()));
    EXPECT_FALSE(b["user"].contains("awards"));
    EXPECT_FALSE(b["user"].contains("notices"));

    // The refused bodies are one that queues nothing, awards that are not a list, an award without
    // a `kind` and a notice whose `msg` is not text.
    struct Case {
        const char* body;
        int status;
    } cases[] = {
        {R"({})", 400},
        {R"({"awards": {"kind": "gems"}})", 400},
        {R"({"awards": [{"amount": 5}]})", 400},
        {R"({"notices": [{"msg": 3}]})", 400},
    };
    for (const auto& c : cases) EXPECT_EQ(service.QueueForPlayer(id, c.body).status, c.status) << c.body;
    // The body is valid here, so the 404 can only come from the unknown player.
    EXPECT_EQ(service.QueueForPlayer("nobody", R"({"awards": [{"kind": "gems"}]})").status, 404);
}

TEST_F(ServiceTest, SettingsConsentAndNoServerDataAnswers) {
    std::string id = Create();
    const std::string session = sessions[id];
    Json settings = Body(service.Settings(session, id));
    EXPECT_EQ(settings["video_ads"]["va_rew_gems"], 15);
    EXPECT_EQ(settings["video_ads"]["va_rew"]["np"], 25);
    EXPECT_DOUBLE_EQ(settings["remove_ads_forever_price_update"]["raf_p"].get<double>(), 4.99);
    // Only the price section is named, so the video values read afterwards must be unchanged.
    ASSERT_EQ(service.SetSettings(R"({"remove_ads_forever_price_update": {"raf_p": 2.99}})").status, 200);
    EXPECT_DOUBLE_EQ(Body(service.Settings(session, id))["remove_ads_forever_price_update"]["raf_p"].get<double>(), 2.99);
    EXPECT_EQ(Body(service.Settings(session, id))["video_ads"]["va_rew_gems"], 15);

    Json gdpr = Body(service.Gdpr());
    EXPECT_EQ(gdpr["success"], true);
    // The answer gives `show` as text, while the control call takes a boolean and refuses the text
    // "true".
    EXPECT_EQ(gdpr["show"], "false");
    ASSERT_EQ(service.SetGdpr(R"({"show": true})").status, 200);
    EXPECT_EQ(Body(service.Gdpr())["show"], "true");
    EXPECT_EQ(service.SetGdpr(R"({"show": "true"})").status, 400);

    // The switch applies to the whole service and not to one player. The sync still succeeds and
    // still carries the versions.
    ASSERT_EQ(service.SetSync(R"({"no_server_data": true})").status, 200);
    Json a = Put(id, SyncBody("an-device-1", Json::object()));
    EXPECT_EQ(a["no_server_data"], true);
    EXPECT_TRUE(a["meta"]["versions"].is_object());
}

TEST(ServiceStorage, PlayersSurviveReopeningTheFile) {
    engine::Log::SetEcho(false);
    // The process id gives each running test program its own directory. The fixture is not used
    // because its in-memory store would be lost with the service.
    auto dir = std::filesystem::temp_directory_path() / ("hb-service-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "players.sqlite").string();
    std::string id;
    {
        // Each Service lives in its own block, so the first is destroyed, and its hold on the file
        // ended, before the second opens the same path.
        Service service(path);
        Reply r = service.CreateUser(NewPlayerBody("an-persist").dump());
        ASSERT_EQ(r.status, 200);
        id = Json::parse(r.body)["user"]["id"];
        ASSERT_EQ(service.UpdateUser(id, SyncBody("an-persist", {{"level", "7"}}).dump(), false).status, 200);
        // No sync follows in this block, so the award is still undelivered when the service goes
        // away and has to be found in the file later.
        ASSERT_EQ(service.QueueForPlayer(id, R"({"awards": [{"kind": "gems", "amount": 3}]})").status, 200);
    }
    {
        Service service(path);
        Json player = Json::parse(service.ReadPlayer(id).body)["player"];
        EXPECT_EQ(player["user"]["level"], "7");
        EXPECT_EQ(player["device"], "an-persist");
        EXPECT_EQ(player["pending"]["awards"].size(), 1u);
        // The owning device must be restored too, or any device could take the player over after a
        // restart.
        EXPECT_EQ(service.UpdateUser(id, SyncBody("an-other", Json::object()).dump(), false).status, 403);
    }
    // Both services are gone by now, so the database is no longer in use when its directory is
    // deleted.
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace backend_gdpr_test {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// The consent answer the test control sets, and the bodies it refuses.
TEST(ServiceGdpr, AnswersWhatTheTestControlSet) {
    // These tests run without the fixture, so the log echo has to be switched off here as well.
    engine::Log::SetEcho(false);
    Service service(":memory:");
    // One service runs through all the rows, so each answer depends on the rows before it and
    // their order matters. The value 1 set in the third row is hidden while `success` is false and
    // returns in the fifth. From the sixth row on the state is "false", which every refused body
    // must leave alone.
    const struct {
        const char* control;
        int status;
        const char* answer;  // the whole body of GET /api/gdpr afterwards
    } cases[] = {
        {R"({"show": true})", 200, R"({"success":true,"show":"true"})"},
        {R"({"show_value": "maybe"})", 200, R"({"success":true,"show":"maybe"})"},
        {R"({"show_value": 1})", 200, R"({"success":true,"show":1})"},
        {R"({"success": false})", 200, R"({"success":false})"},
        {R"({"success": true})", 200, R"({"success":true,"show":1})"},  // the value stays
        {R"({"show": false, "success": true})", 200, R"({"success":true,"show":"false"})"},
        {R"({"show": "true"})", 400, R"({"success":true,"show":"false"})"},
        {R"({"show": true, "show_value": "x"})", 400, R"({"success":true,"show":"false"})"},
        {R"({"success": "no"})", 400, R"({"success":true,"show":"false"})"},
        {R"({})", 400, R"({"success":true,"show":"false"})"},
        {R"([true])", 400, R"({"success":true,"show":"false"})"},
        {R"({"show": tr)", 400, R"({"success":true,"show":"false"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Reply set = service.SetGdpr(c.control);
        EXPECT_EQ(set.status, c.status) << set.body;
        if (c.status == 400) {
            const Json error = Json::parse(set.body, nullptr, false);
            // The default of true makes an error body without a `success` key fail the check.
            EXPECT_TRUE(error.is_object() && error.value("success", true) == false) << set.body;
        }
        // Parsing both sides makes spacing irrelevant, but types still count: the number 1 and the
        // text "1" would differ. The check also runs after refused controls, to show that they
        // changed nothing.
        EXPECT_EQ(Json::parse(service.Gdpr().body), Json::parse(c.answer));
    }
}

}  // namespace backend_gdpr_test
