// Feature settings: who gets which answer, the request limits, late and double
// registration, the test-device extras, the debug text and its overlay.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "core/net/FeatureSettings.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/SettingsHandler.h"
#include "core/net/SettingsHandlerDebugger.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "engine/text/DateTime.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Platform.h"
#include "tests/core/net/TestHttpServer.h"
#include "tests/support/EngineFixture.h"
#include "HbTestPaths.h"

namespace {

using engine::Json;
using engine::LogLevel;

// A feature component that registers the video-ads settings when told.
class VideoAdsSettings : public FeatureSettings {
public:
    // One entry per callback run. A null feature pointer is kept as nullopt, so "called without
    // data" stays distinct from "not called", and the Json is copied so an entry does not depend
    // on the handler's own object.
    std::vector<std::optional<Json>> heard;
    void RegisterFeature() override {
        // The callback captures this, so the component has to stay alive for as long as the
        // handler may still call it.
        SettingsHandler::Instance()->SubscribeFeature(FeatureSettingsIds::video_ads, [this](const Json* feature) {
            heard.push_back(feature ? std::optional<Json>(*feature) : std::nullopt);
        });
    }
};
// One that forgot to say what it registers.
class ForgetfulSettings : public FeatureSettings {};

// Runs a real SettingsHandler against a scripted local server, as player "p7" on an ordinary
// device, with the wall clock standing still. The first request leaves inside StartHandler, so a
// test that wants another reply, device type or player id has to set it before calling that.
class SettingsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        // Preferences can outlive an engine, so values from an earlier test are cleared before the
        // game registers.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        // The request limit is measured on this clock. Held fixed, it moves only when a test calls
        // Advance, so a slow run cannot slip past the one-minute limit by itself.
        engine::WallClock::SetFixed(engine::DateTime(2024, 5, 6, 12, 0, 0, engine::DateTimeKind::Utc));
        App::config = std::make_shared<AppConfigs>();
        // The callback looks the requester up through App when it runs and captures nothing,
        // because the requester does not exist yet while its own constructor arguments are built.
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            server.BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, true, std::nullopt, false);
        player = std::make_shared<Player>();
        player->id = "p7";
        App::player = player;
        CompanyDevices::Instance()->ReturnType(false);
        nettest::ScriptedReply settings;
        // One key for each way an entry can be sorted: video_ads is known and gets a subscriber in
        // most tests, banner_control is known but stays without one and ends in settingsUnparsed,
        // and foo is no known feature and shows up in neither list.
        settings.body = R"({"video_ads": {"x": 1}, "banner_control": 5, "foo": {}})";
        server.Script("/api/settings/p7", settings);
    }
    void TearDown() override {
        server.Release();
        App::networkManager.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        // The fixed time is global state and would still hold in the next test of the same
        // process.
        engine::WallClock::Reset();
        platform::Platform::Uninstall();
    }

    // A handler on its own object, started (its first request goes out).
    SettingsHandler& StartHandler() {
        handler = &engine::GameObject::Create("Settings")->AddComponent<SettingsHandler>();
        // This step initialises the handler. Before it, SubscribeFeature refuses every
        // registration, so tests subscribe only on the handler returned from here.
        Step(1);
        return *handler;
    }

    // Counts by path prefix: rfind with position 0 can match only at the start. "/api/settings/p7"
    // adds one with or without a query, while "/api/hacks/experiments/p7" adds nothing.
    size_t SettingsRequests() const {
        size_t n = 0;
        for (const auto& r : server.Received()) n += r.path.rfind("/api/settings/", 0) == 0;
        return n;
    }

    nettest::TestHttpServer server;
    std::shared_ptr<Player> player;
    // Not owned: the component belongs to its GameObject. After a DestroyImmediate on that object
    // the pointer dangles until the next handler is assigned.
    SettingsHandler* handler = nullptr;
};

TEST_F(SettingsTest, AnswerGoesToTheRegisteredFeatureOnly) {
    SettingsHandler& h = StartHandler();
    std::vector<std::optional<Json>> heard;
    // It does not matter whether the answer has already landed by now. A cached answer is replayed
    // to a new subscriber and a later one is delivered on arrival, so exactly one call is expected
    // either way.
    h.SubscribeFeature(FeatureSettingsIds::video_ads, [&](const Json* f) {
        heard.push_back(f ? std::optional<Json>(*f) : std::nullopt);
    });
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse != nullptr; }));
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(heard[0]);
    EXPECT_EQ(*heard[0], Json::parse(R"({"x": 1})"));
    EXPECT_NE(h.settingsParsed.find("\"video_ads\""), std::string::npos);
    EXPECT_NE(h.settingsUnparsed.find("\"banner_control\""), std::string::npos);
    // An unknown key is left out of both lists, so neither text may mention foo.
    EXPECT_EQ(h.settingsParsed.find("foo"), std::string::npos);
    EXPECT_EQ(h.settingsUnparsed.find("foo"), std::string::npos);
    EXPECT_EQ(h.settingsUnparsed.find("video_ads"), std::string::npos);

    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].path, "/api/settings/p7");
    EXPECT_EQ(server.Received()[0].rawQuery, "") << "no debug suffix on an ordinary device";
}

// Timeline on the fixed clock: request 1 goes out at 0 s, resumes at 0 s and 59 s are held back, a
// tick at 61 s sends request 2, and a resume at 121 s sends request 3.
TEST_F(SettingsTest, ResumesWithinAMinuteSendNothingAndTheTickSendsOnceItHasPassed) {
    StartHandler();
    ASSERT_TRUE(StepUntil([&] { return SettingsRequests() == 1; }));
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(59));
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    // One frame more than the tick interval guarantees that at least one tick falls inside this
    // step, wherever the frame counter stood.
    Step(SettingsHandler::kFramesBetweenTicks + 1);  // a tick inside the minute sends nothing either
    // A request sent by mistake needs time to reach the server, so the count is read only after
    // settling.
    Settle();
    EXPECT_EQ(SettingsRequests(), 1u);

    // 59 + 2 = 61 seconds since the first request, just over the limit. No pause or resume
    // follows, so only the tick can send this one.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(2));
    Step(SettingsHandler::kFramesBetweenTicks + 1);
    ASSERT_TRUE(StepUntil([&] { return SettingsRequests() == 2; }));
    // Another minute on: a resume sends again.
    engine::WallClock::Advance(engine::TimeSpan::FromMinutes(1));
    // The clock now reads exactly 60 seconds after the second request, so this also pins the
    // boundary: an elapsed time equal to the limit is enough, and it counts from the latest
    // request, not the first.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return SettingsRequests() == 3; }));
}

TEST_F(SettingsTest, PlayerWithoutAServerIdNeverRequests) {
    // Both a single space and an empty string have to count as "no server id".
    for (const char* id : {" ", ""}) {
        SCOPED_TRACE(std::string("id '") + id + "'");
        player->id = id;
        SettingsHandler& h = StartHandler();
        // Two minutes take the request limit out of play, so only the missing id can be what holds
        // the resume and the tick back.
        engine::WallClock::Advance(engine::TimeSpan::FromMinutes(2));
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
        Step(SettingsHandler::kFramesBetweenTicks + 1);
        Settle();
        // Counts every path, not only the settings ones, so a stray experiments call would fail
        // here too.
        EXPECT_EQ(server.ReceivedCount(), 0u);
        // The second pass builds its own handler, so the first must be gone by then. The reference
        // h is invalid from here on.
        engine::Object::DestroyImmediate(&h.gameObject());
    }
}

TEST_F(SettingsTest, LateRegistrationReplaysTheCachedAnswer) {
    SettingsHandler& h = StartHandler();
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse != nullptr; }));
    // With no subscriber yet, the known feature sits in the unparsed list. Subscribing below has
    // to take it out again, which the last check of this test confirms.
    EXPECT_NE(h.settingsUnparsed.find("\"video_ads\""), std::string::npos);
    std::vector<Json> heard;
    h.SubscribeFeature(FeatureSettingsIds::video_ads, [&](const Json* f) { heard.push_back(f ? *f : Json()); });
    // Checked without any step in between: the replay happens inside SubscribeFeature itself, so a
    // subscriber must be ready to be called before that method returns.
    ASSERT_EQ(heard.size(), 1u) << "heard at once, without a new request";
    EXPECT_EQ(heard[0], Json::parse(R"({"x": 1})"));
    EXPECT_EQ(server.ReceivedCount(), 1u);
    EXPECT_EQ(h.settingsUnparsed.find("video_ads"), std::string::npos);
}

TEST_F(SettingsTest, SecondRegistrationIsRefusedAndTheFirstCallbackStays) {
    SettingsHandler& h = StartHandler();
    int first = 0, second = 0;
    h.SubscribeFeature(FeatureSettingsIds::video_ads, [&](const Json*) { ++first; });
    // A refused registration is logged as an error and dropped. It neither replaces the first
    // callback nor is called beside it.
    h.SubscribeFeature(FeatureSettingsIds::video_ads, [&](const Json*) { ++second; });
    EXPECT_TRUE(log().Contains(LogLevel::Error,
                               "SettingsHandler.SubscribeFeature(). Feature \"video_ads\" has already subscribed!"));
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse != nullptr; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(SettingsTest, RegistrationBeforeInitializeIsRefused) {
    // Built by hand instead of through StartHandler, because that would step the engine and
    // initialise the handler before the registration.
    handler = &engine::GameObject::Create("Settings")->AddComponent<SettingsHandler>();
    int calls = 0;
    handler->SubscribeFeature(FeatureSettingsIds::banner_control, [&](const Json*) { ++calls; });
    EXPECT_TRUE(log().Contains(LogLevel::Error,
                               "SettingsHandler.SubscribeFeature(). Settings Handler hasn't initialized, subscribe to "
                               "SettingsHandler.OnSettingsHandlerReady or wait until the App has started."));
    // Initialising afterwards must not bring the refused callback back: it was dropped, not
    // queued, so featureCallbacks stays empty.
    Step(1);
    EXPECT_TRUE(handler->featureCallbacks.empty());
}

TEST_F(SettingsTest, TestDeviceAsksWithTheDebugSuffixAndFetchesItsExperiments) {
    CompanyDevices::Instance()->ReturnType(true);
    // The device type and the access value both have to be in place before StartHandler, whose
    // first request already carries the suffix.
    App::config->appConfig->Read(Json::parse(R"({"debugAccessValue": "q7v"})"));
    nettest::ScriptedReply experiments;
    // One true and one false flag, so that debugMessage has a green and a red verdict to check.
    experiments.body = R"({"success": true, "experiments": [{"name": "lobby_layout", "id": 1, "active": false}]})";
    server.Script("/api/hacks/experiments/p7", experiments);
    nettest::ScriptedReply settings;
    settings.body = R"({"video_ads": {"x": 1}, "debug_experiments": {"lobby_layout": "b"}})";
    server.Script("/api/settings/p7", settings);

    SettingsHandler& h = StartHandler();
    // The settings and the experiments travel as separate requests that may finish in either
    // order, so the wait covers both results.
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse && SettingsHandler::ExperimentsDebugInfo; }));
    auto received = server.Received();
    ASSERT_EQ(received.size(), 2u);
    bool experimentsCall = false, debugSettings = false;
    // The arrival order is not fixed either, so each flag collects its match over all requests
    // instead of relying on an index.
    for (const auto& r : received) {
        experimentsCall |= r.path == "/api/hacks/experiments/p7";
        debugSettings |= r.path == "/api/settings/p7" && r.rawQuery == "d=q7v";
    }
    EXPECT_TRUE(experimentsCall);
    EXPECT_TRUE(debugSettings);
    ASSERT_TRUE(SettingsHandler::experimentsActive);
    // The debug_experiments object of the settings answer becomes experimentsActive, whereas
    // experimentsMessage is checked for the name that came with the experiments answer.
    EXPECT_EQ(*SettingsHandler::experimentsActive, Json::parse(R"({"lobby_layout": "b"})"));
    EXPECT_NE(h.experimentsMessage.find("lobby_layout"), std::string::npos);
    // The keys a tester looks for in yellow, verdicts coloured, no quotes left.
    EXPECT_NE(h.debugMessage.find("<b><color=yellow>name</color></b>"), std::string::npos) << h.debugMessage;
    EXPECT_NE(h.debugMessage.find("<b><color=green>True</color></b>"), std::string::npos);
    EXPECT_NE(h.debugMessage.find("<color=red>False</color>"), std::string::npos);
    EXPECT_EQ(h.debugMessage.find('"'), std::string::npos);
}

// The suffix carries whatever value the build's record holds; a build without
// one asks for the plain settings (the experiments call still goes out).
TEST_F(SettingsTest, DebugSuffixCarriesTheBuildsAccessValue) {
    CompanyDevices::Instance()->ReturnType(true);
    struct Case {
        const char* value;
        const char* query;
    } cases[] = {{"k2m", "d=k2m"}, {"", ""}};
    SettingsHandler* h = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        App::config->appConfig->debugAccessValue = c.value;
        // The suffix includes the question mark, while the server's rawQuery does not: "k2m" gives
        // "?d=k2m" here and "d=k2m" there. An empty value gives no suffix at all, not a bare
        // "?d=".
        EXPECT_EQ(SettingsHandler::DebugSuffix(), c.value[0] ? std::string("?") + c.query : std::string());
        const size_t before = server.ReceivedCount();
        // Only the first pass starts a handler; the second calls the same one directly. The clock
        // has not moved in between, so MakeAPICall itself must not be held back by the one-minute
        // limit that governs resumes and ticks.
        if (h)
            h->MakeAPICall();
        else
            h = &StartHandler();
        // Each pass causes two requests, settings and experiments. Counting from before keeps the
        // first pass's pair out of the second pass's checks.
        ASSERT_TRUE(StepUntil([&] { return server.ReceivedCount() >= before + 2; }));
        bool experiments = false, settings = false;
        const auto received = server.Received();
        for (size_t i = before; i < received.size(); ++i) {
            const auto& r = received[i];
            experiments |= r.path == "/api/hacks/experiments/p7";
            if (r.path == "/api/settings/p7") {
                settings = true;
                EXPECT_EQ(r.rawQuery, c.query);
            }
        }
        EXPECT_TRUE(experiments);
        EXPECT_TRUE(settings);
    }
    // DebugSuffix has to cope with a null configuration, not only with an empty value in an
    // existing one.
    App::config.reset();
    EXPECT_EQ(SettingsHandler::DebugSuffix(), "") << "no configuration, no value";
}

TEST_F(SettingsTest, DebugTextHasItsFourHeadedSections) {
    SettingsHandler& h = StartHandler();
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse != nullptr; }));
    const std::string& text = h.GetDebugInfo();
    const char* headings[] = {
        "\n\n<b><color=yellow> Experiments (in admin panel): </color></b>",
        "\n\n<b><color=yellow>Experiments (for this user): </color></b>",
        "\n\n<b><color=yellow>SettingsParsed : </color></b>",
        "\n\n<b><color=red>Settings NOT Parsed: </color></b>",
    };
    // Each search starts one character past the previous heading, so the loop proves the order of
    // the sections and not only their presence.
    size_t at = 0;
    for (const char* heading : headings) {
        size_t found = text.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found + 1;
    }
    // Searching from the last heading on shows that the unclaimed banner_control is listed under
    // "NOT Parsed" and not merely somewhere in the text.
    EXPECT_NE(text.find("banner_control", text.find(headings[3])), std::string::npos);
}

TEST_F(SettingsTest, FeaturesRegisterWhenTheHandlerIsReady) {
    // The feature components exist before the handler does, so they have to wait for it instead of
    // subscribing at once.
    engine::GameObject* features = engine::GameObject::Create("Features");
    auto& video = features->AddComponent<VideoAdsSettings>();
    auto& forgetful = features->AddComponent<ForgetfulSettings>();
    SettingsHandler& h = StartHandler();
    // The two checks bracket the registration: not yet done after about 1.9 seconds, done after
    // about 2.1. Changing the delay in the feature component means moving these numbers.
    RunFor(1.9);
    EXPECT_FALSE(video.subscribed);
    RunFor(0.2);
    EXPECT_TRUE(video.subscribed);
    // A component without an override is still marked subscribed. The logged error is the only
    // sign that it registered nothing.
    EXPECT_TRUE(forgetful.subscribed);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "ForgetfulSettings has no Override for RegisterFeature."));
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse != nullptr; }));
    // Registration comes about two seconds in, so the answer may be replayed from the cache or
    // arrive later. The test therefore looks only at the latest call and does not fix how many
    // there were.
    ASSERT_FALSE(video.heard.empty());
    EXPECT_EQ(*video.heard.back(), Json::parse(R"({"x": 1})"));
}

TEST_F(SettingsTest, FailedRequestRunsNoCallback) {
    nettest::ScriptedReply broken;
    broken.status = 500;
    broken.body = R"({"error": "down"})";
    // Scripting the same path again replaces the reply set in SetUp, so the handler's first
    // request already fails.
    server.Script("/api/settings/p7", broken);
    SettingsHandler& h = StartHandler();
    int calls = 0;
    h.SubscribeFeature(FeatureSettingsIds::video_ads, [&](const Json*) { ++calls; });
    // A failed answer fills cachedResponse as well, which makes it usable here as the sign that
    // the reply was processed. Code that needs real settings cannot take a non-null value as
    // success.
    ASSERT_TRUE(StepUntil([&] { return h.cachedResponse != nullptr; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(h.settingsUnparsed, h.settingsParsed) << "both empty lists";
}

// A nullopt id means that the key must not be recognised.
struct KeyCase {
    const char* key;
    std::optional<FeatureSettingsIds> id;
};

// A key matches by exact name or by number, so "video_ads" and "3" give the same feature.
// "Video_Ads" fails because case counts, "4" because no feature has that number. "none" is a
// recognised key, which differs from the nullopt of an unknown one.
TEST(FeatureSettingsIdsTest, KeysNameFeaturesByNameOrNumber) {
    const KeyCase cases[] = {
        {"video_ads", FeatureSettingsIds::video_ads},
        {"3", FeatureSettingsIds::video_ads},
        {"banner_control", FeatureSettingsIds::banner_control},
        {"2", FeatureSettingsIds::remove_ads_forever_price_update},
        {"none", FeatureSettingsIds::none},
        {"Video_Ads", std::nullopt},
        {"4", std::nullopt},
        {"", std::nullopt},
        {"foo", std::nullopt},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(ParseFeatureSettingsId(c.key), c.id) << c.key;
}

// Builds the handler from its template instead of a bare object, because the template supplies the
// visualDebugger with its canvas and text.
class SettingsOverlayTest : public SettingsTest {};

TEST_F(SettingsOverlayTest, OverlayIsHiddenOnOrdinaryDevicesAndShowsTheDebugTextOnTestDevices) {
    engine::Screen::SetSize(540, 960);
    for (bool testDevice : {false, true}) {
        SCOPED_TRACE(testDevice);
        CompanyDevices::Instance()->ReturnType(testDevice);
        engine::GameObject* made = engine::Templates::Instantiate(SettingsHandler::kTemplatePath);
        ASSERT_NE(made, nullptr);
        handler = made->GetComponent<SettingsHandler>();
        ASSERT_TRUE(handler->visualDebugger);
        // The canvas is checked only after a step, since the handler and its overlay have not run
        // before it.
        Step(1);
        EXPECT_EQ(handler->visualDebugger->canvas->enabled(), testDevice);
        if (!testDevice) {
            engine::Object::DestroyImmediate(made);
            // The instance pointer is static and outlives the destroyed object. It is cleared by
            // hand so that the test-device pass starts without one.
            SettingsHandler::_Instance.reset();
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return handler->cachedResponse != nullptr; }));
        // The experiments answer may land a frame after the settings; the overlay follows it.
        EXPECT_TRUE(StepUntil([&] { return handler->visualDebugger->debugText->text() == handler->GetDebugInfo(); }))
            << handler->visualDebugger->debugText->text();
        EXPECT_NE(handler->visualDebugger->debugText->text().find("Settings NOT Parsed"), std::string::npos);

        engine::render::OffscreenRenderer renderer;
        engine::UiSystem::SetRenderer(&renderer);
        // Draws one frame into the offscreen renderer, which both the screenshot and the pixel
        // checks below read.
        Step(1);
        const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/settings_overlay.png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(renderer.SaveScreenshot(path));
        engine::render::Image frame = renderer.Capture();
        // The renderer is local to this pass, so the UI system has to let go of it before it
        // leaves scope.
        engine::UiSystem::SetRenderer(nullptr);
        // The dark panel covers the lower third; the upper part stays clear.
        engine::Color low = frame.GetPixel(40, 900);
        // The three channels together stay below 0.8, under 0.27 each on average, so a bright
        // screen showing through would fail.
        EXPECT_LT(low.r + low.g + low.b, 0.8f);
        int light = 0;
        for (int y = 700; y < 940; ++y)
            for (int x = 30; x < 510; x += 3) {
                // The loops sample 240 rows by 160 columns, 38,400 points, and more than 50 must
                // be light. Testing red and green alone lets both white and yellow text count,
                // while red text does not.
                engine::Color c = frame.GetPixel(x, y);
                light += c.r > 0.7f && c.g > 0.7f;
            }
        EXPECT_GT(light, 50) << "no text drawn on the panel";
    }
}

TEST_F(SettingsOverlayTest, TapsOnATestDeviceGoThroughTheOverlayToTheScreenBelow) {
    engine::Screen::SetSize(540, 960);
    CompanyDevices::Instance()->ReturnType(true);
    engine::GameObject* made = engine::Templates::Instantiate(SettingsHandler::kTemplatePath);
    ASSERT_NE(made, nullptr);
    handler = made->GetComponent<SettingsHandler>();
    // A full-screen picture below the overlay, as a lobby's screen is.
    engine::GameObject* screen = engine::GameObject::Create<engine::RectTransform>("Screen");
    screen->AddComponent<engine::Canvas>();
    auto* rect = screen->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    engine::GameObject* below = engine::GameObject::Create<engine::RectTransform>("Below", screen);
    // The picture fills the whole screen, so it lies under every tested point and would take each
    // tap that the overlay lets through.
    auto* belowRect = below->GetComponent<engine::RectTransform>();
    belowRect->SetAnchors({0, 0}, {1, 1});
    below->AddComponent<engine::Image>();
    Step(2);
    // Raycasts depend on the current rectangles and canvas order, so both are brought up to date
    // before the first one.
    engine::UiSystem::UpdateLayoutAndOrder();
    // Guards the test itself: with a hidden overlay the taps would reach the picture anyway and
    // prove nothing.
    ASSERT_TRUE(handler->visualDebugger->canvas->enabled());
    // Points on the overlay's panel: the lower third.
    for (engine::Vector2 at : {engine::Vector2{270, 60}, engine::Vector2{40, 150}, engine::Vector2{500, 300}}) {
        // These points count y from the bottom edge, so 60 to 300 lies in the lower third of 960.
        // The pixel checks of the previous test count from the top, where the same area is 640 to
        // 960.
        const engine::RaycastResult top = engine::EventSystem::RaycastTop(at);
        ASSERT_TRUE(top.gameObject) << at.x << "," << at.y;
        EXPECT_EQ(top.gameObject.get(), below) << at.x << "," << at.y << " hit " << top.gameObject->name();
    }
}

}  // namespace
