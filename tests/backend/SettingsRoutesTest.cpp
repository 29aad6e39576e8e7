// Feature settings from the settings file, the debug suffix, and the
// experiments route that answers testers only.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// A body that is not JSON is reported here with its raw text; the discarded value is still
// returned, because EXPECT does not stop the caller.
Json Body(const Reply& reply) {
    Json j = Json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << reply.body;
    return j;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, with no error of its own.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SettingsRoutesTest : public ::testing::Test {
protected:
    // The tests need loaded settings, a player and a live session, so a failure here is fatal and
    // GoogleTest then skips the test body.
    void SetUp() override {
        engine::Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(service.LoadSettings(ReadFile(hbtest::BackendProcess::DefaultSettingsFile()), error)) << error;
        Reply created = service.CreateUser(R"({"device": "an-settings-1", "bucket": "A", "ps_knobs": true})");
        ASSERT_EQ(created.status, 200) << created.body;
        id = Body(created)["user"]["id"].get<std::string>();
        session = created.session;
        ASSERT_FALSE(session.empty());
    }

    Service service{":memory:"};
    std::string id;
    std::string session;
};

// The third argument of Settings stands for the debug suffix; without it the experiments are left
// out of the answer altogether, not sent empty.
TEST_F(SettingsRoutesTest, PlayersGetTheFilesFeaturesAndTheDebugSuffixAddsTheExperiments) {
    Json plain = Body(service.Settings(session, id));
    for (const char* feature : {"video_ads", "banner_control", "remove_ads_forever_price_update"})
        EXPECT_TRUE(plain[feature].is_object()) << feature;
    EXPECT_FALSE(plain.contains("debug_experiments"));
    Json debug = Body(service.Settings(session, id, true));
    ASSERT_TRUE(debug["debug_experiments"].is_array());
    EXPECT_EQ(debug["debug_experiments"][0]["name"], "lobby_layout");
    // An id that does not exist is answered like another player's, 403, because the caller's
    // session does not belong to it.
    Reply unknown = service.Settings(session, "nobody", true);
    EXPECT_EQ(unknown.status, 403);
    EXPECT_EQ(Body(unknown)["success"], false);
}

struct BadFile {
    // The whole text of a settings file, passed to LoadSettings as it stands.
    const char* text;
    // A fragment that must occur in the reported message, not the full message.
    const char* error;
};

// The good settings from SetUp are in place before the first bad file. Features at the top level,
// without the "features" object around them, are refused with the same message as a list.
TEST_F(SettingsRoutesTest, UnusableSettingsFilesAreRefusedAndTheOldSettingsStay) {
    const BadFile cases[] = {
        {"not json", "malformed JSON body"},
        {"[]", "must be a JSON object"},
        {R"({"video_ads": {}})", "\"features\" must be a JSON object"},
        {R"({"features": []})", "\"features\" must be a JSON object"},
        {R"({"features": {}, "debug_experiments": {}})", "\"debug_experiments\" must be a list"},
    };
    for (const BadFile& c : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(service.LoadSettings(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
    EXPECT_TRUE(Body(service.Settings(session, id))["video_ads"].is_object());
}

// The same session gets 404, then 200, then 404 again as the flag changes, so the flag is looked
// up per call and is not fixed when the session is made.
TEST_F(SettingsRoutesTest, ExperimentsAnswerTestersOnly) {
    EXPECT_EQ(service.Experiments(session, id).status, 404);
    EXPECT_EQ(service.Experiments(session, "nobody").status, 403);
    ASSERT_EQ(service.SetTester(id, R"({"tester": true})").status, 200);
    Reply answer = service.Experiments(session, id);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Body(answer)["experiments"][0]["id"], 1);
    ASSERT_EQ(service.SetTester(id, R"({"tester": false})").status, 200);
    EXPECT_EQ(service.Experiments(session, id).status, 404);

    // SetTester takes no session, so an unknown player is a plain 404 here, while Experiments
    // answers 403 for the same id.
    EXPECT_EQ(service.SetTester("nobody", R"({"tester": true})").status, 404);
    // The flag must be a JSON boolean; the text "yes" is refused, not converted.
    EXPECT_EQ(service.SetTester(id, R"({"tester": "yes"})").status, 400);
    EXPECT_EQ(service.SetTester(id, "{").status, 400);
}

TEST(SettingsRoutesHttp, DebugSuffixAndTesterControlOverHttp) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", R"({"device": "an-settings-http", "ps_knobs": true})", "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200) << created->body;
    const std::string id = Json::parse(created->body)["user"]["id"].get<std::string>();
    // The session is passed by hand with the player-scoped requests below, as a Cookie header
    // built from the creation answer.
    const httplib::Headers session{
        {"Cookie", hbtest::BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"))}};

    // The value of d decides, not its presence: q7v adds the experiments, while other gets a
    // normal answer without them.
    auto debug = client.Get("/api/settings/" + id + "?d=q7v", session);
    ASSERT_TRUE(debug);
    EXPECT_TRUE(Json::parse(debug->body)["debug_experiments"].is_array());
    auto plain = client.Get("/api/settings/" + id + "?d=other", session);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(Json::parse(plain->body).contains("debug_experiments"));

    auto before = client.Get("/api/hacks/experiments/" + id, session);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->status, 404);
    // The test control is called without the cookie, unlike the experiments route before and after
    // it.
    auto marked = client.Put("/test/players/" + id + "/tester", R"({"tester": true})", "application/json");
    ASSERT_TRUE(marked);
    ASSERT_EQ(marked->status, 200) << marked->body;
    auto after = client.Get("/api/hacks/experiments/" + id, session);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
    EXPECT_EQ(Json::parse(after->body)["success"], true);
}

}  // namespace
