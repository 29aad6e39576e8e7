// Cross-promotion, social credentials and error reports: who may ask, what
// bodies are refused, and what is kept (the credentials never are).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "HbTestPaths.h"
#include "engine/base/Log.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Tests the promotion, credentials and error-report methods of a Service that works on a database
// file of its own for each test. SetUp creates two players, so a call can be made with the right
// session, with another player's, or with none. Replies are parsed through Body and compared with
// what test control set up or with the network games file. The order of calls matters: players
// come before sessions, lists are replaced before they are read again, and the service is closed
// before its file is searched or removed.
Json Body(const Reply& reply) {
    Json j = Json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << reply.body;
    return j;
}

class PromotionRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The test's name is part of the file name, so different tests do not open the same
        // database.
        dbPath = (std::filesystem::temp_directory_path() /
                  ("hb-promotion-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite"))
                     .string();
        // A file left by a run that stopped before TearDown would bring its old players along.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(dbPath);
        // The database is a real file instead of one in memory, because the credentials test
        // searches its bytes and opens it a second time.
        service = std::make_unique<Service>(dbPath);
        for (auto* who : {&me, &other}) {
            // The comparison becomes 1 for me and 0 for other, so the two players get the devices
            // an-promo-1 and an-promo-0.
            Reply created = service->CreateUser(Json{{"device", "an-promo-" + std::to_string(who == &me)}}.dump());
            ASSERT_EQ(created.status, 200) << created.body;
            who->id = Body(created)["user"]["id"].get<std::string>();
            who->session = created.session;
        }
    }
    void TearDown() override {
        // The service goes first, so that its database is closed when the file is removed.
        service.reset();
        std::filesystem::remove(dbPath);
    }

    struct Who {
        std::string id, session;
    };
    // Builds a request the route accepts. The named user need not be the caller, which is how the
    // tests ask about one player with another's session.
    std::string Gotd(const Who& who) { return Json{{"user_id", who.id}, {"platform", "a"}}.dump(); }

    std::string dbPath;
    std::unique_ptr<Service> service;
    Who me, other;
};

TEST_F(PromotionRoutesTest, EachRouteChecksWhoIsAsking) {
    // This body and the report below both name the first player, so sending them with the second
    // player's session must give a 403.
    const std::string credentials = Json{{"user_id", me.id}, {"access_token", "tok-123"}}.dump();
    const std::string report = Json{{"errorLog", Json::array()}, {"user_id", me.id}}.dump();
    const struct {
        const char* name;
        // Each route is reduced to a call that takes only a session, so one loop can put the same
        // four callers through all of them.
        std::function<Reply(const std::string& session)> call;
    } routes[] = {
        {"gotd", [&](const std::string& s) { return service->GameOfTheDay(s, Gotd(me)); }},
        {"network games", [&](const std::string& s) { return service->NetworkGames(s); }},
        {"credentials", [&](const std::string& s) { return service->SocialCredentials(s, credentials); }},
        {"errors", [&](const std::string& s) { return service->ErrorReport(s, report); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.call("").status, 401);
        EXPECT_EQ(r.call("0123456789abcdef0123456789abcdef").status, 401);
        EXPECT_EQ(r.call(me.session).status, 200);
        const int otherStatus = r.call(other.session).status;
        // The network list names no player: any live session may read it.
        EXPECT_EQ(otherStatus, std::string_view(r.name) == "network games" ? 200 : 403);
    }
    // A report that names no player comes from a device without a session.
    EXPECT_EQ(service->ErrorReport("", R"({"errorLog": []})").status, 200);
}

TEST_F(PromotionRoutesTest, BadBodiesAreRefused) {
    // One byte over the limit, and all spaces, which is not valid JSON either. Expecting 413 and
    // not 400 therefore shows that the size is checked before the text is parsed.
    const std::string big(Service::kMaxFeatureBody + 1, ' ');
    const std::string longToken(Service::kMaxAccessToken + 1, 't');
    Json tooMany = Json{{"errorLog", Json::array()}};
    // The loop runs up to and including the limit, so it adds one entry more than allowed. Each
    // entry is valid by itself, which leaves the count as the reason for refusal.
    for (size_t i = 0; i <= Service::kMaxErrorEntries; ++i) tooMany["errorLog"].push_back(Json{{"exception", "x"}});
    // The calls are made while the table is being built, before the loop starts. The loop only
    // inspects the replies, and the count of reports after it covers every refused one.
    const struct {
        const char* name;
        Reply reply;
        int status;
    } cases[] = {
        {"gotd not JSON", service->GameOfTheDay(me.session, "{"), 400},
        {"gotd without user", service->GameOfTheDay(me.session, R"({"platform": "a"})"), 400},
        {"gotd click as text", service->GameOfTheDay(me.session, Json{{"user_id", me.id}, {"platform", "a"},
                                                                       {"ad_clicked_at", "yesterday"}}.dump()), 400},
        {"gotd too big", service->GameOfTheDay(me.session, big), 413},
        {"credentials empty token", service->SocialCredentials(me.session, Json{{"user_id", me.id}, {"access_token", ""}}.dump()), 400},
        {"credentials token too long", service->SocialCredentials(me.session, Json{{"user_id", me.id}, {"access_token", longToken}}.dump()), 400},
        {"credentials token a number", service->SocialCredentials(me.session, Json{{"user_id", me.id}, {"access_token", 7}}.dump()), 400},
        {"errors without list", service->ErrorReport("", R"({"deviceId": "d"})"), 400},
        {"errors too many", service->ErrorReport("", tooMany.dump()), 400},
        {"errors entry not texts", service->ErrorReport("", R"({"errorLog": [{"time": 3}]})"), 400},
        {"errors too big", service->ErrorReport("", big), 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reply.status, c.status) << c.reply.body;
        EXPECT_EQ(Body(c.reply)["success"], false);
        EXPECT_TRUE(Body(c.reply)["error"].is_string());
    }
    EXPECT_EQ(Body(service->ReadErrorReports())["reports"].size(), 0u);
}

TEST_F(PromotionRoutesTest, ListsAndStatusByDefaultAndByTestControl) {
    // The second argument is the title of the calling game, which is taken out of the list it
    // gets.
    Json games = Body(service->NetworkGames(me.session, "Ombrisa"))["network_games"];
    ASSERT_EQ(games.size(), 5u);
    // The spaces around this package name belong to the data and must come through untrimmed.
    EXPECT_EQ(games[0]["package_name"], "  com.harbrook.zorbalee ");
    for (const auto& g : games) EXPECT_NE(g["name"], "Ombrisa") << "the caller's own title is not listed";
    EXPECT_EQ(games[1], (Json{{"name", "Corvane"}, {"package_name", "com.harbrook.corvane"}, {"asset", "corvane.png"}}));

    // Every listed game is a promotion, in the list's order.
    Json gotd = Body(service->GameOfTheDay(me.session, Gotd(me), "Ombrisa"));
    EXPECT_EQ(gotd["success"], true);
    EXPECT_EQ(gotd["status"], "active");
    ASSERT_EQ(gotd["promos"].size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(gotd["promos"][i]["name"], games[i]["name"]);
        EXPECT_EQ(gotd["promos"][i]["package_name"], games[i]["package_name"]);
        EXPECT_EQ(gotd["promos"][i]["asset"], games[i]["asset"]);
        // No file has been loaded here, so there is no manual flag to pass on.
        EXPECT_FALSE(gotd["promos"][i].contains("manual"));
    }

    // This sets the answer for one player. The empty list must be respected and not replaced by
    // the default promotions, and the other player must still get "active".
    ASSERT_EQ(service->SetGameOfTheDay(Json{{"user_id", me.id}, {"status", "lapsed_non_purchaser"},
                                            {"promos", Json::array()}}.dump()).status, 200);
    gotd = Body(service->GameOfTheDay(me.session, Gotd(me)));
    EXPECT_EQ(gotd["status"], "lapsed_non_purchaser");
    EXPECT_TRUE(gotd["promos"].empty());
    EXPECT_EQ(Body(service->GameOfTheDay(other.session, Gotd(other)))["status"], "active") << "per player";

    ASSERT_EQ(service->SetNetworkGames(R"({"network_games": [{"name": "N", "package_name": "p", "asset": "n"}]})").status,
              200);
    EXPECT_EQ(Body(service->NetworkGames(other.session))["network_games"].size(), 1u);
    // The second player has no promotions set, so the answer follows the replaced network list at
    // once.
    EXPECT_EQ(Body(service->GameOfTheDay(other.session, Gotd(other)))["promos"][0]["package_name"], "p");
    // An object where a list belongs is refused, even though it is just as empty.
    EXPECT_EQ(service->SetNetworkGames(R"({"network_games": {}})").status, 400);
}

TEST_F(PromotionRoutesTest, BothRoutesReadTheNetworkGamesFile) {
    std::ifstream in(std::string(HB_BACKEND_SOURCE_DIR) + "/network_games.json", std::ios::binary);
    // The extra parentheses around the first iterator make this a string definition; without them
    // it would be read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    ASSERT_TRUE(service->LoadNetworkGames(text, error)) << error;
    const Json file = Json::parse(text);
    // The file lists every title, including the caller's. Leaving that one out turns these 6
    // entries into the 5 expected below.
    ASSERT_EQ(file["network_games"].size(), 6u) << "every title";

    // Without a title the caller is the main title, which is left out; the
    // old entry's spaces stay for the others.
    Json games = Body(service->NetworkGames(me.session))["network_games"];
    ASSERT_EQ(games.size(), 5u);
    EXPECT_EQ(games[0]["name"], "Ombrisa");
    Json listed = Body(service->NetworkGames(me.session, "Ombrisa"))["network_games"];
    EXPECT_EQ(listed[0]["package_name"], "  com.harbrook.zorbalee ");
    for (const auto& g : listed) {
        EXPECT_NE(g["name"], "Ombrisa");
        // Assets are plain file names without a folder.
        EXPECT_EQ(g["asset"].get<std::string>().find('/'), std::string::npos);
    }
    Json promos = Body(service->GameOfTheDay(me.session, Gotd(me), "Ombrisa"))["promos"];
    ASSERT_EQ(promos.size(), 5u);
    EXPECT_EQ(promos[0]["manual"], false) << "the file says so";
    EXPECT_FALSE(promos[1].contains("manual")) << "only the first promotion carries it";

    // Test control replaces the file's list, its manual flag with it.
    ASSERT_EQ(service->SetNetworkGames(R"({"manual": true, "network_games": [
        {"name": "Corvane", "package_name": "com.harbrook.corvane", "asset": "corvane.png"},
        {"name": "Halvesta", "package_name": "com.harbrook.halvesta", "asset": "halvesta.png"}]})").status, 200);
    promos = Body(service->GameOfTheDay(me.session, Gotd(me), "Ombrisa"))["promos"];
    // The caller's title is not among the two new entries, so nothing is left out and both are
    // promoted.
    ASSERT_EQ(promos.size(), 2u);
    EXPECT_EQ(promos[0]["manual"], true);

    // Each text breaks one rule: the outer value must be an object, the JSON must be complete, the
    // list must be present, its entries must be objects with an asset, and manual must be a
    // boolean. Loading and test control both have to refuse them.
    const char* bad[] = {"[]", "{", R"({"manual": false})", R"({"network_games": [3]})",
                         R"({"network_games": [{"name": "N", "package_name": "p"}]})",
                         R"({"manual": "yes", "network_games": []})"};
    for (const char* file : bad) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(service->LoadNetworkGames(file, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(service->SetNetworkGames(file).status, 400);
    }
    // Two promotions are still the list set before the loop, so a refused text replaces nothing.
    EXPECT_EQ(Body(service->GameOfTheDay(me.session, Gotd(me), "Ombrisa"))["promos"].size(), 2u) << "kept";
}

TEST_F(PromotionRoutesTest, CredentialsArriveButTheTokenIsNeverKept) {
    const std::string token = "EAAT-very-secret-token-0042";
    // The flag has to start as false, or the later true would not prove that the call set it.
    EXPECT_FALSE(Body(service->ReadPlayer(me.id))["player"]["fb_credentials"].get<bool>());
    ASSERT_EQ(service->SocialCredentials(me.session, Json{{"user_id", me.id}, {"access_token", token}}.dump()).status,
              200);
    EXPECT_TRUE(Body(service->ReadPlayer(me.id))["player"]["fb_credentials"].get<bool>());
    EXPECT_FALSE(Body(service->ReadPlayer(other.id))["player"]["fb_credentials"].get<bool>());
    // The player answer may say that credentials arrived, but must not contain the token itself.
    EXPECT_EQ(service->ReadPlayer(me.id).body.find(token), std::string::npos);
    service.reset();  // every write is on disk now
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dbPath).parent_path())) {
        // Takes every file whose path begins with the database path, not just the exact one,
        // because SQLite can keep journal files beside a database under the same name with a
        // suffix.
        if (entry.path().string().rfind(dbPath, 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
    }
    // Opens the same file again, so the flag can only come from what was written to disk.
    service = std::make_unique<Service>(dbPath);
    EXPECT_TRUE(Body(service->ReadPlayer(me.id))["player"]["fb_credentials"].get<bool>()) << "kept across a restart";
}

TEST_F(PromotionRoutesTest, ReportsAreKeptInOrderForTestControl) {
    for (const char* text : {"first", "second"}) {
        // The report names no user, so it is accepted without a session. The platform is read back
        // from the second report to show that more than the error list is kept.
        Json report{{"errorLog", Json::array({Json{{"exception", text}, {"stack", ""}}})}, {"platform", "android"}};
        ASSERT_EQ(service->ErrorReport("", report.dump()).status, 200);
    }
    Json reports = Body(service->ReadErrorReports())["reports"];
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["errorLog"][0]["exception"], "first");
    EXPECT_EQ(reports[1]["platform"], "android");
}

}  // namespace
