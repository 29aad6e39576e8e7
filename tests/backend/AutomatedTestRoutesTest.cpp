// The test-automation records: who may report, the shapes of an event batch
// and of a screenshot form, what is kept in which order, and the TLS listener
// that serves these two routes alone.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AutomatedTests.h"
#include "backend/Service.h"
#include "engine/base/Log.h"
#include "engine/crypto/Digest.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendThrowawayTls.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::AutomatedTests;
using backend::Reply;
using backend::Service;
using hbtest::BackendProcess;

// Parsing with exceptions off gives a discarded value for text that is not JSON. Looking a key up
// in that value then throws a type error, so a test handed a non-JSON answer still fails.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

// The signature and a header chunk of a width x height picture, then filler.
std::string Png(std::uint32_t width, std::uint32_t height, size_t filler = 32) {
    // The finished picture is 33 bytes plus the filler: 8 of signature, 4 of chunk length, 4 of
    // chunk name, 13 of header data and 4 in the checksum's place. Tests that aim at an exact size
    // count on that 33.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the leading zero bytes, which a plain C string would end at. The
    // value 0x0d is 13, the header data that follows: two 4-byte sizes and 5 more bytes.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the high byte first, so the shift runs from 24 down to 0. A width of
    // 1080 (0x438) becomes the bytes 00 00 04 38.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xff));
    // Bit depth 8 and colour type 2, then the compression, filter and interlace bytes at zero. The
    // four zeros after them fill the checksum's place and are not computed, so this is a header to
    // be read, not a picture that decodes.
    b += std::string("\x08\x02\0\0\0", 5) + std::string(4, '\0');
    b += std::string(filler, '\x5a');
    return b;
}

// The session comes from the reply's own field, not from its JSON body, and is what the report
// calls take as proof of who is speaking.
struct Player {
    std::string id;
    std::string session;
};

class AutomatedTestsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    // Uses EXPECT because a function that returns a value cannot use ASSERT. The session is issued
    // before the tester mark is set, so tests that report with it also show that the mark counts
    // for a session already open.
    Player Create(const std::string& device, bool tester) {
        Reply created = service.CreateUser(Json{{"device", device}, {"bucket", "A"}, {"ps_knobs", true}}.dump());
        EXPECT_EQ(created.status, 200) << created.body;
        Player p{Body(created)["user"]["id"].get<std::string>(), created.session};
        if (tester) EXPECT_EQ(service.SetTester(p.id, R"({"tester": true})").status, 200);
        return p;
    }
    // The number n has no meaning to the tests beyond telling equal-looking events apart, which
    // lets a test check their order.
    static Json Event(const std::string& name, const std::string& player, int n = 0) {
        return Json{{"n", n}, {"player_id", player}, {"device_id", "an-1"}, {"event_name", name}};
    }
    // A form that is complete and acceptable as it stands. Each refusal case spoils one thing in a
    // copy, so the status it gets can be laid to that one thing.
    static AutomatedTests::ScreenshotForm Form(std::string bytes) {
        AutomatedTests::ScreenshotForm form;
        form.fields = {{"actionTimestamp", "1767000000"}, {"startTime", "12/29/2026 10:00:00"},
                       {"uniqueTag", "4242"},           {"game", "Zorbalee"},
                       {"valid", "q7v"}};
        form.hasFile = true;
        form.fileName = "1767000000.png";
        form.contentType = "image/png";
        form.bytes = std::move(bytes);
        return form;
    }

    // The order of these two members matters: tests is built from service, and members are built
    // in the order they are declared. GoogleTest makes a new fixture for each test, so no test
    // sees another's records.
    Service service{":memory:"};
    AutomatedTests tests{service};
};

TEST_F(AutomatedTestsTest, OnlyATestersOwnSessionMayReport) {
    const Player tester = Create("an-auto-tester", true);
    const Player ordinary = Create("an-auto-ordinary", false);
    // The same batch, naming the tester, goes out under every session. The screenshot form names
    // no player at all, so its answers hang on the session alone.
    const std::string batch = Json{{"events", {Event("auto_errors", tester.id)}}, {"valid", "q7v"}}.dump();
    struct Case {
        const char* what;
        std::string session;
        int events, screenshots;
    } cases[] = {
        {"no session", "", 401, 401},
        {"a made-up session", "0123456789abcdef", 401, 401},
        {"a player not marked a tester", ordinary.session, 403, 403},
        {"the tester", tester.session, 200, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tests.AddEvents(c.session, batch).status, c.events) << c.what;
        EXPECT_EQ(tests.AddScreenshot(c.session, Form(Png(4, 3))).status, c.screenshots) << c.what;
    }
    // Four attempts of each kind were made and one record of each is left, so the three refused
    // callers stored nothing.
    EXPECT_EQ(Body(tests.Events())["batches"].size(), 1u);
    EXPECT_EQ(Body(tests.Screenshots())["screenshots"].size(), 1u);

    // The tester's events may not speak for another player.
    Json foreign = Json{{"events", {Event("a", tester.id), Event("b", ordinary.id)}}, {"valid", "q7v"}};
    // The first event is the tester's own and only the second is not. The whole batch has to be
    // checked before anything is stored, or the first event would be left behind.
    Reply refused = tests.AddEvents(tester.session, foreign.dump());
    EXPECT_EQ(refused.status, 403) << refused.body;
    EXPECT_EQ(Body(tests.Events())["batches"].size(), 1u) << "nothing of a refused batch is kept";
}

TEST_F(AutomatedTestsTest, BatchesOfTheWrongShapeAreRefusedAndTheRestKeptInArrivalOrder) {
    const Player me = Create("an-auto-shapes", true);
    Json tooMany = Json::array();
    // One more than the 200 events that the full batch further down is allowed to hold, so the two
    // together pin the limit from both sides.
    for (int i = 0; i < 201; ++i) tooMany.push_back(Event("e", me.id, i));
    // In turn: not JSON, not an object, "valid" missing, "valid" not a text, no events, too many
    // events, an event that is not an object, one without a name, a player id that is a number, a
    // name that is a number. The numeric player id must give 400 and not the 403 of a foreign
    // player, so shape is judged before ownership.
    const std::vector<std::string> bad = {
        "not json",
        "[]",
        Json{{"events", {Event("a", me.id)}}}.dump(),
        Json{{"events", {Event("a", me.id)}}, {"valid", 7}}.dump(),
        Json{{"events", Json::array()}, {"valid", "q7v"}}.dump(),
        Json{{"events", tooMany}, {"valid", "q7v"}}.dump(),
        Json{{"events", {"text"}}, {"valid", "q7v"}}.dump(),
        Json{{"events", {Json{{"player_id", me.id}}}}, {"valid", "q7v"}}.dump(),
        Json{{"events", {Json{{"event_name", "a"}, {"player_id", 5}}}}, {"valid", "q7v"}}.dump(),
        Json{{"events", {Json{{"event_name", 1}, {"player_id", me.id}}}}, {"valid", "q7v"}}.dump(),
    };
    for (const std::string& body : bad) {
        Reply r = tests.AddEvents(me.session, body);
        // The message is cut to 120 characters because the body with 201 events would otherwise
        // flood the output.
        EXPECT_EQ(r.status, 400) << body.substr(0, 120);
        EXPECT_EQ(Body(r)["success"], false) << r.body;
        EXPECT_TRUE(Body(r)["error"].is_string()) << r.body;
    }

    // Two batches, the second at the limit; keys keep their order.
    Json first = Json{{"events", {Event("z_first", me.id, 0), Event("a_second", me.id, 1)}}, {"valid", "q7v"}};
    Json full = Json::array();
    for (int i = 0; i < 200; ++i) full.push_back(Event("e", me.id, i));
    Reply one = tests.AddEvents(me.session, first.dump());
    ASSERT_EQ(one.status, 200) << one.body;
    // The extra parentheses keep the macro from splitting the braces at their commas. "stored"
    // counts the events of this batch, not the batches kept so far.
    EXPECT_EQ(Body(one), (Json{{"success", true}, {"stored", 2}}));
    EXPECT_EQ(Body(tests.AddEvents(me.session, Json{{"events", full}, {"valid", "xyz"}}.dump()))["stored"], 200);

    const Json batches = Body(tests.Events())["batches"];
    // Two batches and no more, which also proves that none of the ten refused bodies above was
    // kept.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0]["valid"], "q7v");
    EXPECT_EQ(batches[1]["valid"], "xyz");
    EXPECT_EQ(batches[0]["player_id"], me.id);
    EXPECT_EQ(batches[0]["events"], first["events"]);
    EXPECT_EQ(batches[0]["events"][0].dump(), first["events"][0].dump()) << "the object as received, keys in order";
    ASSERT_EQ(batches[1]["events"].size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(batches[1]["events"][i]["n"], i);

    EXPECT_EQ(tests.ClearEvents().status, 200);
    EXPECT_TRUE(Body(tests.Events())["batches"].empty());
}

TEST_F(AutomatedTestsTest, AScreenshotMustBeAPngOfAtMostEightMebibytesWithEveryField) {
    const Player me = Create("an-auto-shots", true);
    struct Case {
        const char* what;
        AutomatedTests::ScreenshotForm form;
        int status;
    };
    std::vector<Case> cases;
    // Leaves out one text field at a time, so that each of the five is shown to be required by
    // itself. The field's name doubles as the label in a failure message.
    for (const char* field : {"actionTimestamp", "startTime", "uniqueTag", "game", "valid"}) {
        auto form = Form(Png(2, 2));
        form.fields.erase(field);
        cases.push_back({field, form, 400});
    }
    // Empty, digits with a letter behind them, a fraction, and a whole number too large for 64
    // bits (about 1e20 against a top of about 1.8e19). A parser that stops at the first odd
    // character would accept "12a" as 12.
    for (const char* stamp : {"", "12a", "1.5", "99999999999999999999"}) {
        auto form = Form(Png(2, 2));
        form.fields["actionTimestamp"] = stamp;
        cases.push_back({"timestamp", form, 400});
    }
    auto noFile = Form(Png(2, 2));
    // The bytes and the type stay in place, so the flag alone has to cause the refusal.
    noFile.hasFile = false;
    cases.push_back({"no file", noFile, 400});
    auto jpeg = Form(Png(2, 2));
    // The bytes are still a PNG here and only the declared type differs. The next case turns that
    // round, with the right type on bytes that are no PNG, so both have to be checked.
    jpeg.contentType = "image/jpeg";
    cases.push_back({"not image/png", jpeg, 400});
    cases.push_back({"not PNG bytes", Form("GIF89a, not a picture of ours"), 400});
    // Eight bytes match the signature but end before the header that holds width and height, so
    // the length must be checked before those are read.
    cases.push_back({"a signature alone", Form(std::string("\x89PNG\r\n\x1a\n", 8)), 400});
    // The filler alone is as long as the limit, so the picture is 33 bytes over it. Size has a
    // status of its own, 413 instead of 400.
    cases.push_back({"over 8 MiB", Form(Png(2, 2, AutomatedTests::kMaxScreenshotBytes)), 413});
    for (const Case& c : cases) EXPECT_EQ(tests.AddScreenshot(me.session, c.form).status, c.status) << c.what;
    EXPECT_TRUE(Body(tests.Screenshots())["screenshots"].empty());

    // At the limit it is kept with its fields, size, digest and picture size;
    // the client's file name is only a text.
    const std::string big = Png(1080, 1920, AutomatedTests::kMaxScreenshotBytes - 33);
    ASSERT_EQ(big.size(), AutomatedTests::kMaxScreenshotBytes);
    auto form = Form(big);
    form.fileName = "../../etc/passwd";
    Reply kept = tests.AddScreenshot(me.session, form);
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_EQ(Body(kept), (Json{{"success", true}}));
    const Json shots = Body(tests.Screenshots())["screenshots"];
    ASSERT_EQ(shots.size(), 1u);
    const Json& s = shots[0];
    EXPECT_EQ(s["player_id"], me.id);
    // The timestamp was sent as text and comes back as a number, while uniqueTag stays a text
    // although it is all digits.
    EXPECT_EQ(s["actionTimestamp"], 1767000000);
    EXPECT_EQ(s["startTime"], "12/29/2026 10:00:00");
    EXPECT_EQ(s["uniqueTag"], "4242");
    EXPECT_EQ(s["game"], "Zorbalee");
    EXPECT_EQ(s["valid"], "q7v");
    EXPECT_EQ(s["file_name"], "../../etc/passwd");
    EXPECT_EQ(s["size"], big.size());
    EXPECT_EQ(s["sha256"], engine::Digest::Sha256Hex(big));
    EXPECT_EQ(s["width"], 1080);
    EXPECT_EQ(s["height"], 1920);
    EXPECT_EQ(tests.ClearScreenshots().status, 200);
    EXPECT_TRUE(Body(tests.Screenshots())["screenshots"].empty());
}

// The built program: the same routes over HTTP and over the TLS listener.
class AutomatedTestsHttp : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A refused upload may be cut off while the client still writes it.
        std::signal(SIGPIPE, SIG_IGN);
        // The certificate and key paths have to be in the options before the process is built,
        // which is why backend is a pointer filled in here and not a plain member.
        BackendProcess::Options options;
        options.automationTlsCert = tls.CertFile();
        options.automationTlsKey = tls.KeyFile();
        backend = std::make_unique<BackendProcess>(options);
        ASSERT_GT(backend->AutomationTlsPort(), 0);
        // With one shared port, Plain and Secure would reach the same listener and the tests that
        // compare the two would prove nothing.
        ASSERT_NE(backend->AutomationTlsPort(), backend->Port());
        httplib::Client c(backend->Host(), backend->Port());
        auto created = c.Post("/api/users", Json{{"device", "an-auto-http"}, {"bucket", "A"}, {"ps_knobs", true}}.dump(),
                              "application/json");
        // A result is empty when the request failed in transport, so it is tested before its
        // status is read. The other requests here follow the same pattern.
        ASSERT_TRUE(created && created->status == 200);
        id = Json::parse(created->body)["user"]["id"].get<std::string>();
        cookie = BackendProcess::SessionCookie(created->get_header_value("Set-Cookie"));
        auto tester = c.Put("/test/players/" + id + "/tester", R"({"tester": true})", "application/json");
        ASSERT_TRUE(tester && tester->status == 200);
    }
    // Each call makes a new client, so requests do not share a connection. The result owns its
    // response and can be used after the temporary client is gone.
    httplib::Client Plain() { return httplib::Client(backend->Host(), backend->Port()); }
    std::unique_ptr<httplib::SSLClient> Secure() {
        auto c = std::make_unique<httplib::SSLClient>(backend->Host(), backend->AutomationTlsPort());
        c->enable_server_certificate_verification(false);  // the throwaway certificate
        return c;
    }
    // The last two values of each item are file name and content type. Left empty they make a
    // plain text field; only fileUpload has them filled, which makes it the file part.
    httplib::MultipartFormDataItems Form(const std::string& bytes, const std::string& stamp = "1767000001") {
        return {{"actionTimestamp", stamp, "", ""}, {"startTime", "12/29/2026 10:00:00", "", ""},
                {"uniqueTag", "77", "", ""},        {"game", "Zorbalee", "", ""},
                {"valid", "q7v", "", ""},           {"fileUpload", bytes, stamp + ".png", "image/png"}};
    }
    // Reads the player id that SetUp stores and so fits only the session cookie from the same
    // answer.
    std::string Batch() const {
        return Json{{"events", {{{"event_name", "auto_errors"}, {"player_id", id}}}}, {"valid", "q7v"}}.dump();
    }

    // Members are destroyed in reverse order, so tls outlives the backend that was given its file
    // paths.
    hbtest::ThrowawayTls tls;
    std::unique_ptr<BackendProcess> backend;
    std::string id, cookie;
};

TEST_F(AutomatedTestsHttp, BothListenersTakeReportsAndOnlyTheScreenshotMayBeLarge) {
    const httplib::Headers session{{"Cookie", cookie}};
    auto plainEvents = Plain().Post("/api/automated_tests/events", session, Batch(), "application/json");
    ASSERT_TRUE(plainEvents);
    EXPECT_EQ(plainEvents->status, 200) << plainEvents->body;
    auto secureEvents = Secure()->Post("/api/automated_tests/events", session, Batch(), "application/json");
    ASSERT_TRUE(secureEvents);
    EXPECT_EQ(secureEvents->status, 200) << secureEvents->body;
    // The same batch without the cookie: the TLS listener asks for a session just as the plain one
    // does.
    auto anonymous = Secure()->Post("/api/automated_tests/events", Batch(), "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);

    // A 2 MiB picture goes through on both; the same size elsewhere is refused.
    const std::string picture = Png(1080, 1920, 2 << 20);
    auto plainShot = Plain().Post("/api/automated_tests/screenshots", session, Form(picture, "1767000001"));
    ASSERT_TRUE(plainShot);
    EXPECT_EQ(plainShot->status, 200) << plainShot->body;
    auto secureShot = Secure()->Post("/api/automated_tests/screenshots", session, Form(picture, "1767000002"));
    ASSERT_TRUE(secureShot);
    EXPECT_EQ(secureShot->status, 200) << secureShot->body;
    // Two MiB of spaces are not JSON either, so 413 instead of 400 shows that the size is judged
    // before the content.
    auto bigBatch = Plain().Post("/api/automated_tests/events", session, std::string(2 << 20, ' '), "application/json");
    ASSERT_TRUE(bigBatch);
    EXPECT_EQ(bigBatch->status, 413);
    auto tooBig = Secure()->Post("/api/automated_tests/screenshots", session,
                                Form(Png(2, 2, AutomatedTests::kMaxScreenshotForm), "1767000003"));
    if (tooBig) EXPECT_EQ(tooBig->status, 413);  // the server may hang up before reading it all
    // The right bytes and the right type, but as a bare body and not as a multipart form.
    auto notForm = Plain().Post("/api/automated_tests/screenshots", session, picture, "image/png");
    ASSERT_TRUE(notForm);
    EXPECT_EQ(notForm->status, 400);

    // The TLS listener serves nothing else, and takes no test control.
    for (const char* path : {"/api/gdpr", "/test/automated_tests/events", "/ping"}) {
        auto other = Secure()->Get(path);
        // An answer must arrive: the 404 has to come from the listener itself, not from a dropped
        // connection. The events path does answer on the plain port just below.
        ASSERT_TRUE(other) << path;
        EXPECT_EQ(other->status, 404) << path;
    }

    auto events = Plain().Get("/test/automated_tests/events");
    ASSERT_TRUE(events && events->status == 200);
    // One batch came in through each listener, so both write to the same store. The anonymous and
    // the oversized batch are not in it.
    EXPECT_EQ(Json::parse(events->body)["batches"].size(), 2u);
    auto shots = Plain().Get("/test/automated_tests/screenshots");
    ASSERT_TRUE(shots && shots->status == 200);
    const Json list = Json::parse(shots->body)["screenshots"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["actionTimestamp"], 1767000001);
    EXPECT_EQ(list[1]["actionTimestamp"], 1767000002);
    // This picture came over TLS, so an equal digest means that all of its bytes, over 2 MiB,
    // arrived unchanged.
    EXPECT_EQ(list[1]["sha256"], engine::Digest::Sha256Hex(picture));
    EXPECT_EQ(list[1]["width"], 1080);
    EXPECT_EQ(list[1]["height"], 1920);
    for (const char* path : {"/test/automated_tests/events", "/test/automated_tests/screenshots"}) {
        auto cleared = Plain().Delete(path);
        ASSERT_TRUE(cleared && cleared->status == 200) << path;
    }
    EXPECT_TRUE(Json::parse(Plain().Get("/test/automated_tests/events")->body)["batches"].empty());
    EXPECT_TRUE(Json::parse(Plain().Get("/test/automated_tests/screenshots")->body)["screenshots"].empty());
}

TEST_F(AutomatedTestsHttp, TheFaultTableReachesTheTlsListener) {
    // The fault is set on the plain port, and its pattern covers the paths of both report routes.
    auto fault = Plain().Post("/test/faults", R"({"path": "/api/automated_tests/*", "status": 500})", "application/json");
    ASSERT_TRUE(fault && fault->status == 200) << (fault ? fault->body : "");
    const httplib::Headers session{{"Cookie", cookie}};
    for (auto* listener : {"plain", "tls"}) {
        // The loop variable is a character pointer, so it is made a string first; comparing
        // pointers would not compare the text.
        auto res = std::string(listener) == "tls"
                       ? Secure()->Post("/api/automated_tests/screenshots", session, Form(Png(2, 2)))
                       : Plain().Post("/api/automated_tests/screenshots", session, Form(Png(2, 2)));
        ASSERT_TRUE(res) << listener;
        EXPECT_EQ(res->status, 500) << listener;
    }
    ASSERT_TRUE(Plain().Delete("/test/faults"));
    auto after = Secure()->Post("/api/automated_tests/events", session, Batch(), "application/json");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
    // Both forms were acceptable, yet none was kept: a faulted request is answered without
    // reaching the store.
    EXPECT_TRUE(Json::parse(Plain().Get("/test/automated_tests/screenshots")->body)["screenshots"].empty());
}

}  // namespace
