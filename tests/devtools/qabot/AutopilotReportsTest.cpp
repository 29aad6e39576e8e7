// The QA bot's reports against the stand-in back-end: the event queue and its
// batches, the globals and device data of each event, the screenshot uploads
// one after the other, their failures, and the pinned key of the TLS
// listener (a key pair the test makes and throws away).
#include <httplib.h>

#include <cctype>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/SceneDictator.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/RequestTransport.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "devtools/qabot/AcceptAllCertificatesSignedWithASpecificKeyPublicKey.h"
#include "devtools/qabot/AutopilotRequester.h"
#include "devtools/qabot/AutopilotRun.h"
#include "devtools/qabot/AutopilotTools.h"
#include "devtools/qabot/AutopilotTracker.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Screen.h"
#include "tests/devtools/qabot/QABotFixture.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendThrowawayTls.h"

namespace qabot_test {
namespace {

using harbrook::Autopilot::AcceptAllCertificatesSignedWithASpecificKeyPublicKey;
using harbrook::Autopilot::AutopilotOptions;
using harbrook::Autopilot::AutopilotRequester;
using harbrook::Autopilot::AutopilotRun;
using harbrook::Autopilot::AutopilotTracker;
using Json = engine::Json;

// A small PNG the stand-in takes: the signature and a header chunk.
std::vector<uint8_t> Png(uint32_t width, uint32_t height) {
    // The lengths are given because the data holds zero bytes, at which a plain C string would
    // end. The header chunk announces 13 bytes (0x0d): 4 for the width, 4 for the height and the 5
    // added after the loop.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores its numbers with the highest byte first, so a width of 10 becomes 00 00 00 0a.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xff));
    // Bit depth 8 and colour type 2 (RGB) come first, then three zeros for compression, filter and
    // interlace. The 40 zeros after them are only filler, so this is no image a decoder could
    // show.
    b += std::string("\x08\x02\0\0\0", 5) + std::string(40, '\0');
    return {b.begin(), b.end()};
}

// Runs the bot against a real back-end process. Tests send through the game's own classes and then
// ask the back-end, over a second plain client, what arrived.
class AutopilotReportsTest : public QABotTest {
protected:
    void SetUp() override {
        // Writing to a socket the other side has closed raises SIGPIPE, which would end the whole
        // test program. Ignored, it becomes an ordinary error, which the dropped-connection case
        // needs.
        std::signal(SIGPIPE, SIG_IGN);
        QABotTest::SetUp();
        hbtest::BackendProcess::Options options;
        // The certificate and key must be in the options before the process is built, since they
        // are handed over at its start.
        options.automationTlsCert = tls.CertFile();
        options.automationTlsKey = tls.KeyFile();
        backend = std::make_unique<hbtest::BackendProcess>(options);
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend->BaseUrl() + "/api/", [] { App::ApiRequester()->Dequeue(); }, false, std::nullopt, false);
        // A tester's session in the game's cookie jar, as a user sync leaves it.
        engine::HttpRequest create;
        create.method = engine::HttpMethod::Post;
        create.url = backend->BaseUrl() + "/api/users";
        create.headers = {{"Content-Type", "application/json"}};
        create.body = R"({"device": "an-qa-reports", "bucket": "B", "ps_knobs": true})";
        bool done = false;
        std::string body;
        // The user is created through the game's client and not through Plain(), so that the
        // session cookie ends up in the jar the bot's requests use.
        App::ApiRequester()->Transport()->client().Send(create, [&](const engine::HttpResponse& r) {
            body = r.body;
            done = true;
        });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        const Json created = Json::parse(body, nullptr, false);
        ASSERT_TRUE(created.is_object() && created["user"].is_object()) << body;
        // The local player takes the id the back-end has just given out. Events carry this id, and
        // the back-end refuses a batch without one.
        App::Player()->id = created["user"]["id"].get<std::string>();
        App::Player()->playerBucket = "B";
        ASSERT_EQ(Plain().Put("/test/players/" + App::Player()->id + "/tester", R"({"tester": true})",
                              "application/json")
                      ->status,
                  200);
        // The pin is static and outlives a test, so it is cleared before and after each one. A pin
        // left over from a TLS test would otherwise reach the next.
        AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY.clear();
    }
    void TearDown() override {
        AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY.clear();
        // The bot goes first and gets a frame to be destroyed while the network manager still
        // exists; only then is the network manager released.
        if (manager) engine::Destroy(&manager->gameObject());
        Step(1);
        App::networkManager.reset();
        QABotTest::TearDown();
    }

    // Each call makes a new client with its own connection, independent of the game's cookies and
    // request queue.
    httplib::Client Plain() { return httplib::Client(backend->Host(), backend->Port()); }
    std::string TlsBase() const { return "https://127.0.0.1:" + std::to_string(backend->AutomationTlsPort()); }

    // A run against `server` (the back-end's plain port without one), started.
    AutopilotRequester& Run(const std::string& server = {}, const std::string& pin = {}) {
        AutopilotOptions options;
        options.server = server;
        options.pin = pin;
        manager = AutopilotRun::Start(options);
        EXPECT_TRUE(manager);
        Step(2);  // the requester starts
        EXPECT_TRUE(manager->requester && manager->requester->initialize);
        return *manager->requester;
    }
    // If the back-end gives no answer the result is a null value with size 0, so a loop waiting
    // for a number of batches simply asks again.
    Json Batches() {
        auto res = Plain().Get("/test/automated_tests/events");
        return res ? Json::parse(res->body)["batches"] : Json();
    }
    Json Shots() {
        auto res = Plain().Get("/test/automated_tests/screenshots");
        return res ? Json::parse(res->body)["screenshots"] : Json();
    }
    // Busy covers the whole queue, so this waits for all uploads and says nothing about their
    // success. Tests check that through the log lines and Shots().
    bool UploadsEnd(AutopilotRequester& r) {
        return StepUntil([&] { return !r.Busy(); });
    }
    // The log is not cleared between uploads, so this number only grows and tests compare it with
    // a running total.
    int Failures() { return LinesWith("[AUTOPILOT]:Error on uploading screenshot: "); }

    hbtest::ThrowawayTls tls;
    std::unique_ptr<hbtest::BackendProcess> backend;
};

// The queue is sent when it grows past ten, not when it reaches ten. An error or a stop does not
// wait for that and takes along whatever is queued.
TEST_F(AutopilotReportsTest, TenEventsWaitTheEleventhSendsAllAndAnErrorGoesAtOnceWithTheQueue) {
    AutopilotRequester& r = Run();
    EXPECT_EQ(r.eventServerUrl, backend->BaseUrl() + "/api/automated_tests/");
    EXPECT_EQ(r.screenshotServerUrl, backend->BaseUrl() + "/api/automated_tests/screenshots");
    TrackerManager* trackers = TrackerManager::Instance();
    for (int i = 0; i < 10; ++i) trackers->track("step", Json{{"n", i}});
    // Gives a batch sent too early the time to arrive, so that the empty list below means
    // something.
    Settle();
    EXPECT_EQ(r.events.size(), 10u);
    EXPECT_TRUE(Batches().empty()) << "ten stay queued";
    trackers->track("step", Json{{"n", 10}});
    EXPECT_TRUE(r.events.empty());
    ASSERT_TRUE(StepUntil([&] { return Batches().size() == 1; }));
    Json batch = Batches()[0];
    EXPECT_EQ(batch["valid"], "q7v");
    // The eleventh event travels with the ten before it, and n runs from 0 to 10 in the order of
    // the track calls.
    ASSERT_EQ(batch["events"].size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(batch["events"][i]["n"], i);

    // Three queued, then an error: all four at once, in order.
    for (int i = 0; i < 3; ++i) trackers->track("step", Json{{"n", 20 + i}});
    trackers->track("auto_errors", Json{{"message", "boom"}, {"timestamp", 1767000000}});
    ASSERT_TRUE(StepUntil([&] { return Batches().size() == 2; }));
    batch = Batches()[1];
    ASSERT_EQ(batch["events"].size(), 4u);
    EXPECT_EQ(batch["events"][3]["event_name"], "auto_errors");
    EXPECT_EQ(batch["events"][3]["timestamp"], 1767000000) << "an event's own timestamp stays";
    // The queue was empty after the error, so the stop goes out as a batch of one.
    trackers->track("auto_stop_actions", Json{{"timestamp", 1767000001}});
    ASSERT_TRUE(StepUntil([&] { return Batches().size() == 3; }));
    EXPECT_EQ(Batches()[2]["events"].size(), 1u);

    // Each event: its properties, then the device data, the stamp, the globals,
    // the name and the run's start.
    const Json e = Batches()[0]["events"][0];
    // The keys are collected in the order they were written, so the comparison pins the order as
    // well as the names.
    std::vector<std::string> keys;
    for (const auto& item : e.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "player_id", "device_id", "game", "env", "branch", "bucket",
                                              "platform", "client_version", "timestamp", "globals", "event_name",
                                              "start_time"}));
    EXPECT_EQ(e["player_id"], App::Player()->id);
    EXPECT_EQ(e["device_id"], DeviceIdPlugin::GetDeviceId());
    EXPECT_EQ(e["bucket"], "B");
    EXPECT_EQ(e["platform"], "android");
    EXPECT_EQ(e["env"], "PRODUCTION");
    EXPECT_EQ(e["client_version"], DeviceIdPlugin::GetClientVersion());
    // The start time is the same text in each event of a run and does not depend on the device's
    // language, because it is formatted with the invariant culture.
    EXPECT_EQ(e["start_time"], r.startSession.ToString("MM/dd/yyyy HH:mm:ss", engine::Culture::Invariant()));
    EXPECT_EQ(e["globals"].size(), 18u);
}

// Part one compares the globals with a player whose values are known; part two takes the player
// away and checks that a missing record costs only the data, never the event.
TEST_F(AutopilotReportsTest, TheGlobalsFollowThePlayerAndWithoutOneTheFailureIsLogged) {
    Player& player = *App::Player();
    player.SetLevel(7);
    player.credits = engine::Decimal(1234);
    // The expected value is written as 4.99f as well. A float widened to double is not equal to
    // 4.99, so a double literal would fail the comparison.
    player.total_purchased = 4.99f;
    player.num_purchase = 1;
    player.isHacker = true;
    player.Properties().has_Active_Subscription_Silver = true;
    player.Properties().numSubscriptionsPurchased_Silver = 2;
    player.Properties().numSubscriptionsPurchased = 3;  // golden: no manager, so 0
    player.Properties().GoalUseHints = 4;
    player.Properties().PlayerIQ = 101.5f;
    Json g = Json::object();
    AutopilotTracker::AddGlobals(g);
    // The types matter as much as the values: the two purchaser flags and the coins are text,
    // while the hacker and subscription flags are real booleans. Goals that were not set above are
    // 0.
    const Json expected = {{"Purchaser", "True"},
                           {"Network Purchaser", "False"},
                           {"Level", 7},
                           {"Coins", "1234"},
                           {"Hacker", true},
                           {"total_transactions", 1},
                           {"total_purchase", 4.99f},
                           {"Vavede Zarade Sub Active", false},
                           {"Vavede Zarade Sub Purchases", 0},
                           {"Silver Ticket Sub Active", true},
                           {"Silver Ticket Sub Purchases", 2},
                           {"Goal Extra Words", 0},
                           {"Goal Use Hints", 4},
                           {"Goal Golden Currency", 0},
                           {"Goal Daily Challenge", 0},
                           {"Goal Twitter Post", 0},
                           {"Goal Friend Inviter", 0},
                           {"User IQ", 101.5f}};
    EXPECT_EQ(g, expected);

    // Without a player record the event still goes, with what was built.
    AutopilotRequester& r = Run();
    // The record is removed after the start, so only the building of the event meets the missing
    // player.
    App::player.reset();
    // An error event is chosen because it is sent at once; an ordinary one would just stay in the
    // queue.
    TrackerManager::Instance()->track("auto_errors", Json{{"message", "no player"}});
    EXPECT_EQ(LinesWith("globals of auto_errors: no player record"), 1);
    EXPECT_EQ(LinesWith("device data of auto_errors: no player record"), 1);
    EXPECT_TRUE(r.events.empty());
    // It went out with empty globals and no device data; the stand-in, which
    // needs the player id, refused it.
    Json sentBody;
    // A refused batch never shows up in Batches(), so the request itself is looked up in the
    // back-end's journal. Its body is stored as text there and has to be parsed a second time.
    ASSERT_TRUE(StepUntil([&] {
        auto journal = Plain().Get("/test/requests");
        if (!journal) return false;
        const Json requests = Json::parse(journal->body)["requests"];
        for (const Json& request : requests)
            if (request["path"] == "/api/automated_tests/events") sentBody = Json::parse(request["body"].get<std::string>());
        return sentBody.is_object();
    }));
    const Json& lone = sentBody["events"][0];
    EXPECT_EQ(lone["globals"], Json::object());
    EXPECT_EQ(lone["event_name"], "auto_errors");
    EXPECT_EQ(lone["message"], "no player");
    EXPECT_FALSE(lone.contains("player_id"));
    EXPECT_TRUE(Batches().empty());
}

// The requester starts one frame after the run. Calls made before that are dropped and not kept
// for later, so neither list holds anything afterwards.
TEST_F(AutopilotReportsTest, BeforeItsStartTheRequesterIgnoresSendsAndAScreenshotOnlyResumesTheBot) {
    // Run() is not used here because it steps two frames, and the requester would already have
    // started.
    manager = AutopilotRun::Start({});
    ASSERT_TRUE(manager && manager->requester);
    AutopilotRequester& r = *manager->requester;
    ASSERT_FALSE(r.initialize) << "it starts in the next frame";
    // Paused on purpose. TakeScreenshot has to resume the bot even when it cannot take a picture,
    // or the bot would stay paused with nothing left to wake it.
    manager->PauseAutomation(true);
    r.SendEvent(Json{{"event_name", "early"}}, true);
    r.AddScreenShoot(1, "t", "Zorbalee", Png(2, 2));
    r.TakeScreenshot(1, "t", "Zorbalee");
    EXPECT_FALSE(manager->pauseAutomation) << "resumed at once";
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(r.screenshots.empty());
    EXPECT_FALSE(r.Busy());

    // The tracker's other operations send nothing.
    Step(2);
    ASSERT_TRUE(r.initialize);
    AutopilotTracker& tracker = *manager->tracker;
    tracker.trackEvent("one", "property", "value");
    tracker.increment("a", 1);
    tracker.peopleIncrement("b", 2);
    tracker.peopleProperty("c", "d");
    tracker.superProperty("e", "f");
    tracker.trackCharge(9.99, Json::object());
    EXPECT_TRUE(r.events.empty());
}

// Uploads share one queue and one routine. A failure removes its screenshot like a success does,
// so a bad upload cannot block those behind it.
TEST_F(AutopilotReportsTest, ScreenshotsGoOneAfterTheOtherAndAFailedOneIsLoggedAndDropped) {
    AutopilotRequester& r = Run();
    // Three at once: one routine sends them in turn.
    r.AddScreenShoot(1767000010, "a", "Zorbalee", Png(10, 20));
    r.AddScreenShoot(1767000011, "b", "Zorbalee", Png(11, 21));
    r.AddScreenShoot(1767000012, "c", "Zorbalee", Png(12, 22));
    EXPECT_TRUE(r.screenshotRunning);
    ASSERT_TRUE(UploadsEnd(r));
    EXPECT_EQ(LinesWith("[AUTOPILOT]:Sending "), 1) << "one routine for all";
    EXPECT_EQ(LinesWith("[AUTOPILOT]: Form upload complete!"), 3);
    Json shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Time stamp, tag and width all rise by one with each picture, so a swapped order or
        // mixed-up form fields would show here.
        EXPECT_EQ(shots[i]["actionTimestamp"], 1767000010 + i);
        EXPECT_EQ(shots[i]["uniqueTag"], std::string(1, char('a' + i)));
        EXPECT_EQ(shots[i]["file_name"], std::to_string(1767000010 + i) + ".png");
        EXPECT_EQ(shots[i]["width"], 10 + i);
        EXPECT_EQ(shots[i]["startTime"], r.StartTimeText());
        EXPECT_EQ(shots[i]["valid"], "q7v");
    }

    // An injected 500, then a dropped connection: each is logged and dropped,
    // and the next one is sent.
    struct Fault {
        const char* json;
        const char* error;
    } faults[] = {{R"({"path": "/api/automated_tests/screenshots", "status": 500})", "HTTP 500"},
                  {R"({"path": "/api/automated_tests/screenshots", "drop": true})", ""}};
    int expectedFailures = 0;
    for (const Fault& f : faults) {
        ASSERT_EQ(Plain().Post("/test/faults", f.json, "application/json")->status, 200);
        r.AddScreenShoot(1767000020, "x", "Zorbalee", Png(2, 2));
        // Waits for the log line of this failure, counted on top of those from earlier rounds.
        ASSERT_TRUE(StepUntil([&] { return Failures() == expectedFailures + 1; })) << f.json;
        ++expectedFailures;
        EXPECT_EQ(LinesWith(std::string("Error on uploading screenshot: 1767000020, error: ") + f.error), expectedFailures)
            << f.json;
        // The fault is taken away before the next upload, which must succeed to show that the
        // queue goes on after a failure.
        ASSERT_EQ(Plain().Delete("/test/faults")->status, 200);
        r.AddScreenShoot(1767000030, "y", "Zorbalee", Png(3, 3));
        ASSERT_TRUE(UploadsEnd(r));
        EXPECT_TRUE(r.screenshots.empty()) << "not tried again";
    }
    shots = Shots();
    // Three from the start and one good upload from each of the two rounds. The two that failed,
    // with the stamp ending in 20, never appear.
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[3]["actionTimestamp"], 1767000030);
    EXPECT_EQ(shots[4]["actionTimestamp"], 1767000030);
}

// Three moments are checked: paused until the frame ends, resumed as soon as the picture is
// queued, and the upload finished some time after that.
TEST_F(AutopilotReportsTest, AScreenshotIsTheWholeScreenInRgbAndResumesTheBotOnceQueued) {
    engine::render::OffscreenRenderer renderer;
    // Gives the capture real pixels to read. The renderer is local to this test, so it is taken
    // out of the UI system again before the test ends.
    engine::UiSystem::SetRenderer(&renderer);
    AutopilotRequester& r = Run();
    Step(1);
    manager->PauseAutomation(true);
    r.TakeScreenshot(1767000040, "shot", "Zorbalee");
    EXPECT_TRUE(manager->pauseAutomation) << "the capture waits for the end of the frame";
    EXPECT_TRUE(r.Busy());
    Step(1);
    EXPECT_FALSE(manager->pauseAutomation);
    ASSERT_TRUE(UploadsEnd(r));
    // A second capture made directly, while the renderer is still set, because the back-end's list
    // is used here only for the size and not for the bytes.
    const std::vector<uint8_t> png = harbrook::Autopilot::AutopilotTools::TakeScreenshot();
    engine::UiSystem::SetRenderer(nullptr);
    const Json shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["width"], engine::Screen::width());
    EXPECT_EQ(shots[0]["height"], engine::Screen::height());
    ASSERT_GT(png.size(), 26u);
    // Byte 24 follows 8 bytes of signature, 4 of length, 4 of chunk name and 8 of width and
    // height. It holds the bit depth, and byte 25 the colour type.
    EXPECT_EQ(png[24], 8) << "8 bits a channel";
    EXPECT_EQ(png[25], 2) << "RGB, no alpha";
}

TEST_F(AutopilotReportsTest, OverTlsOnlyTheExactPinnedKeyUploads) {
    // Changes the case of the first letter only. Base64 tells upper from lower case, so the text
    // looks almost the same but stands for different key bytes.
    std::string flipped = tls.PublicKeyBase64();
    for (char& c : flipped)
        if (std::isalpha(static_cast<unsigned char>(c))) {
            c = std::islower(static_cast<unsigned char>(c)) ? char(std::toupper(c)) : char(std::tolower(c));
            break;
        }
    // A second, unrelated key pair: its pin is well formed but does not belong to the certificate
    // the back-end shows.
    hbtest::ThrowawayTls other;
    struct Case {
        const char* what;
        std::string server, pin;
        bool uploads;
    } cases[] = {
        {"the matching pin", TlsBase(), tls.PublicKeyBase64(), true},
        {"another key", TlsBase(), other.PublicKeyBase64(), false},
        {"the pin in another letter case", TlsBase(), flipped, false},
        {"no pin", TlsBase(), "", false},
        {"plain http to another host", "http://192.0.2.1:8080", tls.PublicKeyBase64(), false},
    };
    // Log and back-end keep the results of earlier cases, so both totals run through the loop.
    // After the second case they stand at one upload and one failure.
    int uploaded = 0, failed = 0;
    for (const Case& c : cases) {
        // Without this the pin of the case before could still be in place, and the case with no
        // pin would not test what it says.
        AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY.clear();
        AutopilotRequester& r = Run(c.server, c.pin);
        EXPECT_EQ(r.screenshotServerUrl, c.server + "/api/automated_tests/screenshots");
        r.AddScreenShoot(1767000050, c.what, "Zorbalee", Png(5, 5));
        ASSERT_TRUE(UploadsEnd(r)) << c.what;
        c.uploads ? ++uploaded : ++failed;
        EXPECT_EQ(Failures(), failed) << c.what;
        EXPECT_EQ(static_cast<int>(Shots().size()), uploaded) << c.what;
        // The old bot must be gone before the next Run starts another one with a different server
        // and pin.
        engine::Destroy(&manager->gameObject());
        Step(2);
    }
    // Another key, the changed letter and the missing pin fail at the certificate. The plain http
    // case stops earlier with its own message, which makes four failures in all.
    EXPECT_EQ(LinesWith("error: TlsCertificate"), 3);
    EXPECT_EQ(LinesWith("error: plain http is only for a loopback host"), 1);

    // The handler alone: the pin's bytes, not its text.
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY = tls.PublicKeyBase64();
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey handler;
    EXPECT_FALSE(handler.ValidateCertificate(""));
    EXPECT_FALSE(handler.ValidateCertificate("not a certificate"));
}

// The game's run: once the bot stops, the game quits when the stop's
// screenshot is out, or after 10 s when the server holds it.
class QuitAfterTheStopTest : public AutopilotReportsTest {
protected:
    // Follows a whole run from launcher to quit. It returns void because fatal assertions need
    // that, and since they leave only this function, the callers wrap it to end the test as well.
    void StopAndWatchTheQuit(bool serverHolds) {
        engine::render::OffscreenRenderer renderer;
        engine::UiSystem::SetRenderer(&renderer);
        SceneDictator::lastOverlayedScene = SceneType::Lobby;
        if (serverHolds)
            ASSERT_EQ(Plain()
                          .Post("/test/faults", R"({"path": "/api/automated_tests/screenshots", "hang": true})",
                                "application/json")
                          ->status,
                      200);
        // The reference turns empty when the launcher is destroyed, which is how the end of this
        // function sees that it has finished.
        engine::Ref<harbrook::Autopilot::AutopilotLauncher> launcher(
            &harbrook::Autopilot::AutopilotLauncher::Create({}));
        Step(3);
        manager = AutopilotManager::Instance();
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->requester->initialize);
        // The stop takes a last screenshot, and two frames later its upload is under way. The quit
        // has to wait for it, or the picture would be lost with the process.
        manager->StopAutomation();
        Step(2);
        EXPECT_TRUE(manager->requester->Busy());
        EXPECT_FALSE(engine::Application::quitRequested()) << "the stop's screenshot first";
        if (!serverHolds) {
            // How long the back-end takes to answer is not fixed, so this steps until the quit is
            // requested instead of running for a set time.
            ASSERT_TRUE(StepUntil([&] { return engine::Application::quitRequested(); }));
            EXPECT_EQ(Shots().size(), 1u);
            EXPECT_EQ(LinesWith("[AUTOPILOT]: Form upload complete!"), 1);
        } else {
            // With a wait of 10 seconds this runs 9, at which point the game must still be
            // waiting, and then 2 more, which take it past the limit while the upload still hangs.
            RunFor(AutopilotRun::kQuitWaitSeconds - 1);
            EXPECT_TRUE(manager->requester->Busy());
            EXPECT_FALSE(engine::Application::quitRequested());
            RunFor(2);
            EXPECT_TRUE(engine::Application::quitRequested());
        }
        // The launcher needs one more frame after the quit request to be destroyed.
        Step(1);
        EXPECT_FALSE(launcher) << "the launcher is done";
        engine::UiSystem::SetRenderer(nullptr);
    }
};

TEST_F(QuitAfterTheStopTest, TheGameQuitsOnceTheStopsScreenshotIsOut) {
    ASSERT_NO_FATAL_FAILURE(StopAndWatchTheQuit(false));
}

TEST_F(QuitAfterTheStopTest, AHeldUploadKeepsTheGameTenSecondsAtMost) {
    ASSERT_NO_FATAL_FAILURE(StopAndWatchTheQuit(true));
}

}  // namespace
}  // namespace qabot_test
