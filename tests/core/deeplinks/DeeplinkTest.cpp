// Deep links: address parsing into the queue, payload claims and expiry, the
// signed grants and performing the state.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "backend/DeeplinkSigner.h"

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/net/DeeplinkDelegate.h"
#include "core/net/DeeplinkUri.h"
#include "engine/crypto/Encoding.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/net/AwardController.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/app/Bootstrapper.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engagement/KVInviteManager.h"
#include "engine/scene/SceneManager.h"
#include "services/Tracker.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/links/DeepLinkSource.h"
#include "platform/system/DeviceServices.h"
#include "services/AdjustTracking.h"
#include "services/HelpshiftPlugin.h"
#include "tests/support/EngineFixture.h"

namespace {

// Keeps every event it listens to.
class Probe : public Tracker {
public:
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.emplace_back(eventName, data);
    }
    // Copies come back in arrival order, so the size counts the events of that name and back() is
    // the latest.
    std::vector<engine::Json> Of(const std::string& name) const {
        std::vector<engine::Json> out;
        for (const auto& e : events)
            if (e.first == name) out.push_back(e.second);
        return out;
    }
    std::vector<std::pair<std::string, engine::Json>> events;
};

// Payloads travel as JSON text in URL-safe Base64. The tests compare the decoded text with dump()
// again, so it must come back byte for byte.
std::string Encode(const engine::Json& payload) { return DeeplinkAction::Base64ForUrlEncode(payload.dump()); }

// Links are signed the way the maintenance command signs them, with a pair
// made for the test as an installation makes its own.
class DeeplinkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        // A served signing key or an invite code kept in the preferences would change the outcome
        // of another test.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        CompanyDevices::Instance()->ReturnType(true);  // the diagnostic lines are written
        ZBLPromoCategoriesHandler::logPromoLogic = true;
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->deeplinkScheme = "zorbalee";
        App::config->appConfig->domainName = "harbrook-games.example";
        // The public half of this fixture's own pair, so that links signed with its private half
        // verify.
        App::config->appConfig->deeplinkSigningKey = keys.publicKey;
        ASSERT_FALSE(App::config->appConfig->deeplinkSigningKey.empty());
        links = new DeeplinkComponent("Zorbalee", "NativeCallbacks");  // the app's component list owns it
    }
    void TearDown() override {
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
        engine::Culture::SetCurrent(engine::Culture::Invariant());
    }
    int LogCount(const std::string& fragment) {
        int n = 0;
        // An entry containing the fragment adds one, however often the fragment occurs in it. The
        // count covers everything since the log was last cleared, so tests that expect an exact
        // number clear it or allow for earlier entries.
        for (const auto& e : log().Entries()) n += e.message.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> QueuedPayloads() {
        std::vector<std::string> out;
        for (auto& [id, action] : links->helper.actionDictionary) out.push_back(action.decodedAction);
        return out;
    }
    // The encoded link text of a payload signed with the back-end's key.
    std::string SignedLink(const engine::Json& payload, const std::string& privateKey) {
        std::string error;
        // A failed signing is recorded as a test failure with its reason and the text comes back
        // empty, so the caller goes on without reading an empty optional.
        auto link = backend::SignDeeplink(payload.dump(), privateKey, error);
        EXPECT_TRUE(link) << error;
        return link.value_or("");
    }
    engine::Json Signed(const engine::Json& payload) { return SignedWith(payload, keys.privateKey); }
    engine::Json SignedWith(const engine::Json& payload, const std::string& privateKey) {
        // The finished link is decoded back to JSON so that a test can change a field after
        // signing and encode it again. Parsing with exceptions off gives a discarded value on bad
        // text instead of throwing.
        return engine::Json::parse(DeeplinkAction::Base64ForUrlDecode(SignedLink(payload, privateKey)), nullptr,
                                   false);
    }
    // Performs one encoded payload; the rewards it granted.
    size_t Grant(const engine::Json& payload) {
        // A link without an identifier is ignored while one is queued, and leftover rewards would
        // add to the count, so both are emptied first. The dequeue succeeds for a refused grant
        // too; only the number of rewards tells the difference.
        links->helper.actionDictionary.clear();
        links->helper.currentRewards.clear();
        links->ParseDeeplink(DeeplinkAction(Encode(payload)), DeeplinkSource::PlainDeeplink);
        EXPECT_TRUE(links->DequeueDeeplinkAction());
        return links->CurrentReward().size();
    }
    DeeplinkComponent* links = nullptr;
    // GoogleTest builds a new fixture object for each test, so each test signs with a fresh pair.
    const backend::DeeplinkKeyPair keys = backend::GenerateDeeplinkKeyPair();
};

// The payload is found after g=, as the first path segment, as the host of the game's own scheme,
// or inside a deep_link parameter that holds such an address. Rows are compared by the decoded
// text.
TEST_F(DeeplinkTest, AddressTable) {
    struct Case {
        std::string url;
        std::vector<std::string> queued;
    };
    const engine::Json j1 = {{"scene", "game"}}, j2 = {{"hint", "1"}};
    const std::string p1 = Encode(j1), p2 = Encode(j2);
    const Case cases[] = {
        {("https://harbrook-games.example/play?g=" + p1), {j1.dump()}},
        {"https://harbrook-games.example/abc/def", {}},
        {("https://harbrook-games.example/" + p1 + "/def"), {j1.dump()}},
        {("zorbalee://" + p2 + "?utm=x"), {j2.dump()}},
        {("https://go.example/?deep_link=zorbalee://" + p1), {j1.dump()}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // An entry left from the previous row would make the next link be ignored, as none here
        // has an identifier.
        links->helper.actionDictionary.clear();
        links->CheckForDeeplinkUrl(c.url, DeeplinkSource::Facebook);
        const auto queued = QueuedPayloads();
        // "abc" is no payload: it is dropped, not queued.
        if (c.url.find("/abc/") != std::string::npos) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(LogCount("DeeplinkAction. All good but unable to parse abc"), 1);
            continue;
        }
        EXPECT_EQ(queued, c.queued) << c.url;
    }
    log().Clear();
    links->CheckForDeeplinkUrl("not a link at all", DeeplinkSource::Adjust);
    EXPECT_EQ(LogCount("DeeplinkComponent.CheckForDeeplinkUrl. All good but unable to parse not a link at all"), 1);
}

// In the game's own scheme the host carries the Base64 payload, where upper and lower case are
// different characters, so a parser that lowers the host would ruin it. The path from this parser
// includes the host and ends with a slash; text with no scheme is not valid.
TEST_F(DeeplinkTest, OwnParserKeepsCaseAndQueryApart) {
    DeeplinkUri uri("zorbalee://AbC=?x=1", true);
    EXPECT_EQ(uri.Host(), "AbC=");
    EXPECT_EQ(uri.Query(), "?x=1");
    DeeplinkUri two("app://host/a/b?q", true);
    EXPECT_EQ(two.Host(), "host");
    EXPECT_EQ(two.Query(), "?q");
    EXPECT_EQ(two.AbsolutePath(), "/host/a/b/");
    EXPECT_FALSE(DeeplinkUri("nothing", true).Valid());
}

TEST_F(DeeplinkTest, SecondLinkWithoutIdentifierIsIgnoredWhileFirstIsQueued) {
    links->ParseDeeplink(DeeplinkAction(Encode({{"hint", "1"}})), DeeplinkSource::PlainDeeplink);
    links->ParseDeeplink(DeeplinkAction(Encode({{"hint", "2"}})), DeeplinkSource::PlainDeeplink);
    ASSERT_EQ(links->helper.actionDictionary.size(), 1u);
    EXPECT_EQ(links->helper.actionDictionary[0].second.source, "PlainDeeplink");
    ASSERT_TRUE(links->DequeueDeeplinkAction());
    // The value of the first link, 1, survives: the second neither replaced it nor was added to
    // it.
    EXPECT_EQ(links->helper.hints, 1);
}

TEST_F(DeeplinkTest, OneTimeKeysAndExpiry) {
    // Queues one payload and takes it straight away, with no delegate and no clock. The dequeue
    // returns true for a claimed or expired link as well; the difference shows in Consumed and
    // HasScene.
    auto take = [&](const engine::Json& payload) {
        links->helper.actionDictionary.clear();
        links->ParseDeeplink(DeeplinkAction(Encode(payload)), DeeplinkSource::PlainDeeplink);
        EXPECT_TRUE(links->DequeueDeeplinkAction());
    };
    take({{"onetimekey", "abc"}, {"scene", "g"}});
    EXPECT_FALSE(links->Consumed());
    EXPECT_TRUE(links->HasScene());
    // Takes the place of performing the link. After these two calls the key counts as claimed, so
    // the same payload comes back consumed.
    links->helper.SetConsumed();
    links->Flush();
    take({{"onetimekey", "abc"}, {"scene", "g"}});
    EXPECT_TRUE(links->Consumed());
    EXPECT_EQ(LogCount("DeeplinkComponentHelper: Already claimed"), 1);
    take({{"onetimekey", "ab"}, {"scene", "g"}});  // a part of a claimed key: plain text search
    EXPECT_EQ(LogCount("DeeplinkComponentHelper: Already claimed"), 2);
    // Ten seconds past its expiry the link is consumed on being taken, its scene is not passed on,
    // and it does not stay in the queue.
    take({{"expires", std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() - 10)}, {"scene", "g"}});
    EXPECT_TRUE(links->Consumed());
    EXPECT_FALSE(links->HasScene());
    EXPECT_TRUE(links->helper.actionDictionary.empty());
}

TEST_F(DeeplinkTest, GrantsNeedAValidSignature) {
    const std::string future = std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() + 3600);
    struct Case {
        const char* name;
        engine::Json payload;
        bool sign;
        bool tamper;
        size_t rewards;
        int noAds;
        bool foreignKey = false;  // signed with a pair this installation did not make
    } cases[] = {
        {"signed coins", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k1"}, {"expires", future}}, true, false, 1, 0},
        {"unsigned coins", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k2"}, {"expires", future}}, false, false, 0, 0},
        {"wrong signature", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k3"}, {"expires", future}}, true, true, 0, 0},
        {"no credits", {{"awards", "1"}, {"onetimekey", "k4"}, {"expires", future}}, true, false, 0, 0},
        {"timed no ads", {{"no_ads", "1"}, {"no_ads_end", "86400"}, {"onetimekey", "k5"}, {"expires", future}}, true, false, 1, 1},
        {"unsigned no ads", {{"no_ads", "1"}, {"onetimekey", "k6"}, {"expires", future}}, false, false, 0, 0},
        {"coins signed with another key", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k7"}, {"expires", future}},
         true, false, 0, 0, true},
        {"no ads signed with another key", {{"no_ads", "1"}, {"onetimekey", "k8"}, {"expires", future}}, true, false, 0, 0,
         true},
    };
    const backend::DeeplinkKeyPair foreign = backend::GenerateDeeplinkKeyPair();
    for (auto& c : cases) {
        log().Clear();
        engine::Json payload = !c.sign ? c.payload : c.foreignKey ? SignedWith(c.payload, foreign.privateKey) : Signed(c.payload);
        // The amount goes from 500 to 5000 after signing while the signature stays, so it no
        // longer fits the content.
        if (c.tamper) payload["credits"] = "5000";
        links->helper.actionDictionary.clear();
        links->helper.currentRewards.clear();
        links->ParseDeeplink(DeeplinkAction(Encode(payload)), DeeplinkSource::PlainDeeplink);
        ASSERT_TRUE(links->DequeueDeeplinkAction()) << c.name;
        EXPECT_EQ(links->CurrentReward().size(), c.rewards) << c.name;
        // The refused no-ads rows expect 0 though their payload says 1, and the timed row just
        // before the unsigned one leaves it at 1, so the value must be set afresh for each link.
        EXPECT_EQ(links->helper.NoAds, c.noAds) << c.name;
        // The signed row without credits is not refused: it gives no reward, but the refusal line
        // must not be logged.
        const bool refused = !c.sign || c.tamper || c.foreignKey;
        EXPECT_EQ(LogCount(DeeplinkComponentHelper::kUnsignedRefused), refused ? 1 : 0) << c.name;
    }
}

// A build without a packaged key verifies with the key the back-end's settings
// answer named; with neither, every grant is refused.
TEST_F(DeeplinkTest, ServedKeyVerifiesWhenNoneIsPackaged) {
    const std::string future = std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() + 3600);
    auto coins = [&](const char* key) {
        return engine::Json{{"awards", "1"}, {"credits", "50"}, {"onetimekey", key}, {"expires", future}};
    };
    // With no key at all, even a correctly signed link gives nothing. Storing the public half as
    // the served key makes the same kind of link count, while a link from a third pair still
    // fails.
    App::config->appConfig->deeplinkSigningKey.clear();
    EXPECT_EQ(Grant(Signed(coins("s1"))), 0u);
    engine::PlayerPrefs::SetString(DeeplinkComponentHelper::kServedSigningKeyPref, keys.publicKey);
    EXPECT_EQ(Grant(Signed(coins("s2"))), 1u);
    EXPECT_EQ(Grant(SignedWith(coins("s3"), backend::GenerateDeeplinkKeyPair().privateKey)), 0u);
    // A packaged key wins over a served one.
    const backend::DeeplinkKeyPair packaged = backend::GenerateDeeplinkKeyPair();
    // The served key is still stored here, so the refused s4 shows that it is not tried as a
    // second choice once a packaged key exists.
    App::config->appConfig->deeplinkSigningKey = packaged.publicKey;
    EXPECT_EQ(Grant(Signed(coins("s4"))), 0u);
    EXPECT_EQ(Grant(SignedWith(coins("s5"), packaged.privateKey)), 1u);
}

TEST_F(DeeplinkTest, AllowedAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://harbrook-games.example/x", true}, {"https://news.harbrook-games.example/", true},
                 {"http://harbrook-games.example/", false},  {"https://evilharbrook-games.example/", false},
                 {"javascript://harbrook-games.example", false}};
    // The scheme has to be https, and the host the domain itself or a name ending in a dot and the
    // domain. One that merely ends in the same letters lacks the dot and is turned down.
    for (const auto& c : cases) EXPECT_EQ(DeeplinkComponent::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST_F(DeeplinkTest, PerformingHelpshiftAndUrl) {
    engine::Ref<DeeplinkDelegate> delegate = DeeplinkDelegate::Create(links);
    links->listener = delegate;
    links->ParseDeeplink(
        DeeplinkAction(Encode({{"notification_type", "helpshift"}, {"url", "https://harbrook-games.example/news"}})),
        DeeplinkSource::PlainDeeplink);
    links->ParseDeeplink(DeeplinkAction(Encode({{"hint", "3"}})), DeeplinkSource::PlainDeeplink);
    // Repeated triggers are gathered for about a tenth of a second of simulated time before
    // performing, and 0.2 s is past that. Both parts of the one payload, the support screen and
    // the address, are carried out.
    RunFor(0.2);
    EXPECT_EQ(HelpshiftPlugin::Instance()->supportShown, 1);
    const auto& opened = platform::Platform::Current()->Browser()->Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://harbrook-games.example/news");
    EXPECT_TRUE(links->helper.actionDictionary.empty());
}

// The performing delegate on the simulated clock, with a player, a probe on the
// tracker manager and the scene loader allowed to load.
class PerformTest : public DeeplinkTest {
protected:
    void SetUp() override {
        DeeplinkTest::SetUp();
        App::player = std::make_shared<Player>();
        CompanyDevices::TrackingAllowed = true;  // a tester's device that sends its events
        // The award controller of the managers list.
        engine::GameObject* managers = engine::GameObject::Create("AwardController");
        // Some tests load other scenes, and the controller has to outlive them.
        engine::DontDestroyOnLoad(managers);
        managers->AddComponent<AwardController>();
        probe.AddEvent("Start Session");
        probe.AddEvent("Deeplink Parsed");
        TrackerManager::Instance()->addTracker(&probe);
        TrackingComponent::hasFinishedInitializing = true;
        delegate = DeeplinkDelegate::Create(links);
        links->listener = delegate;
        Step();  // the delegate's own first query runs and finds nothing
        RunFor(0.2);
        // A perform step with nothing queued sends a Start Session too. Dropping what the first
        // query sent lets the counts in the tests start at zero.
        probe.events.clear();
    }
    void TearDown() override {
        // The manager was given a plain pointer to a member of this fixture, so it must drop it
        // before the fixture is destroyed.
        TrackerManager::Instance()->removeTracker(&probe);
        DeeplinkTest::TearDown();
    }
    void Send(const std::string& encoded) {
        // Only queues the link; the tests then let the clock run for it to be performed.
        links->ParseDeeplink(DeeplinkAction(encoded), DeeplinkSource::PlainDeeplink);
    }
    std::string Future() const {
        return std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() + 3600);
    }
    // The awards the controller has queued with the sync handler.
    std::vector<std::pair<std::string, std::string>> QueuedAwards() {
        std::vector<std::pair<std::string, std::string>> out;
        // No award list at all reads the same as an empty one. Amounts are compared as text.
        if (auto* awards = ServerHandler::Awards())
            for (const auto& a : *awards) out.emplace_back(a.kind, a.amount.ToString());
        return out;
    }
    std::string LastTrigger(const char* field) {
        // Three outcomes stay apart: no event, an event without the field, and an event with an
        // empty value, which is what a refused link reports.
        auto starts = probe.Of("Start Session");
        return starts.empty() ? std::string("<none>") : starts.back().value(field, "<absent>");
    }
    Probe probe;
    engine::Ref<DeeplinkDelegate> delegate;
};

TEST_F(PerformTest, SignedCoinsReachTheAwardsSevenSecondsLaterUnsignedOnesNever) {
    struct Case {
        const char* name;
        bool sign;
        bool tamper;
        bool granted;
    } cases[] = {{"signed", true, false, true}, {"unsigned", false, false, false}, {"wrong signature", true, true, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (auto* awards = ServerHandler::Awards()) awards->clear();
        log().Clear();
        const engine::Json payload = {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "coins-" + std::to_string(++n)},
                                      {"expires", Future()}};
        engine::Json sent = c.sign ? Signed(payload) : payload;
        if (c.tamper) sent["credits"] = "50000";
        Send(Encode(sent));
        RunFor(0.2);
        EXPECT_EQ(LogCount(DeeplinkComponentHelper::kUnsignedRefused), c.granted ? 0 : 1);
        // A refused link still runs a perform step and sends Start Session, with an empty trigger
        // value.
        EXPECT_EQ(LastTrigger("login_trigger_value"), c.granted ? "Currency_Reward" : "");
        RunFor(6.7);  // 6.9 s after the link was taken
        EXPECT_TRUE(QueuedAwards().empty());
        // 0.2 + 6.7 + 0.4 is 7.3 s, past the seven-second wait, so a signed reward has to be
        // queued by now. The current reward and the showing flag have to be cleared by then as
        // well, leaving nothing over for the next case.
        RunFor(0.4);
        const std::vector<std::pair<std::string, std::string>> expected =
            c.granted ? std::vector<std::pair<std::string, std::string>>{{"credits", "500"}}
                      : std::vector<std::pair<std::string, std::string>>{};
        EXPECT_EQ(QueuedAwards(), expected);
        EXPECT_FALSE(links->HasCurrentReward());
        EXPECT_FALSE(delegate->isShowingAward);
        EXPECT_TRUE(links->helper.actionDictionary.empty());
    }
}

TEST_F(PerformTest, AwardsWithoutCreditsAddNoPairAndAreSettled) {
    // The empty text leads to a payload with no credits field, the other to an amount that is not
    // a number. Both are properly signed, so what stops the reward is the amount and not the
    // signature.
    for (const char* credits : {"", "lots"}) {
        SCOPED_TRACE(credits);
        log().Clear();
        engine::Json payload = {{"awards", "1"}, {"onetimekey", std::string("nocredits-") + credits}, {"expires", Future()}};
        if (*credits) payload["credits"] = credits;
        Send(Encode(Signed(payload)));
        RunFor(0.2);
        EXPECT_FALSE(links->HasCurrentReward());
        EXPECT_EQ(LogCount("reward link without a readable credits amount"), 1);
        EXPECT_TRUE(links->Consumed());
        EXPECT_TRUE(links->helper.actionDictionary.empty());  // not left Processing
        // 7.7 s in all, longer than a granted award takes to be queued, so a late one would be
        // seen.
        RunFor(7.5);
        EXPECT_TRUE(QueuedAwards().empty());
    }
    // The queue is free: the next link is performed.
    Send(Encode({{"notification_type", "helpshift"}}));
    RunFor(0.2);
    EXPECT_EQ(HelpshiftPlugin::Instance()->supportShown, 1);
}

TEST_F(PerformTest, NoAdsForGoodOrForADayWithItsPair) {
    struct Case {
        const char* name;
        engine::Json extra;
        bool forGood;
        double cooldownSeconds;
        size_t pairs;
    } cases[] = {
        {"no end", engine::Json::object(), true, 0, 0},
        {"one day", {{"no_ads_end", "86400"}}, false, 86400, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player per case, since the first case removes ads for good and the second must
        // find them still on.
        App::player = std::make_shared<Player>();
        engine::Json payload = {{"no_ads", "1"}, {"onetimekey", "ads-" + std::to_string(++n)}, {"expires", Future()}};
        for (auto& [k, v] : c.extra.items()) payload[k] = v;
        Send(Encode(Signed(payload)));
        RunFor(0.2);
        EXPECT_EQ(App::Player()->RemovedAds(), c.forGood);
        // The end time is measured from the server clock: 86400 seconds after it for the timed
        // case. The tolerance of a second covers the 0.2 s that ran since the link was sent.
        const double cooldown = (App::Player()->Properties().NoAdsEndTime - ServerHandler::ServerTime()).TotalSeconds();
        if (c.cooldownSeconds > 0)
            EXPECT_NEAR(cooldown, c.cooldownSeconds, 1.0);
        else
            EXPECT_LE(cooldown, 0.0);
        // Only the timed form leaves a reward pair. The assertion stops the test before entry 0 of
        // an empty list could be read.
        ASSERT_EQ(links->CurrentReward().size(), c.pairs);
        if (c.pairs) {
            EXPECT_EQ(links->CurrentReward()[0].first, "no_ads");
            EXPECT_EQ(links->CurrentReward()[0].second.ToString(), "86400");
        }
        RunFor(7.5);
    }
    // Unsigned, nothing changes.
    App::player = std::make_shared<Player>();
    Send(Encode({{"no_ads", "1"}, {"onetimekey", "ads-x"}, {"expires", Future()}}));
    RunFor(0.2);
    EXPECT_FALSE(App::Player()->RemovedAds());
    EXPECT_EQ(LogCount(DeeplinkComponentHelper::kUnsignedRefused), 1);
}

TEST_F(PerformTest, SceneWithAllowedUrlOpensTheBrowserThenLoadsTheGameScene) {
    Bootstrapper* loader = &engine::GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    engine::DontDestroyOnLoad(&loader->gameObject());
    loader->canLoadScenes = true;
    // The leagues screen is open over the lobby.
    const std::string leagues = Bootstrapper::SceneNameFor(SceneType::Leagues);
    if (!engine::SceneManager::IsRegistered(leagues)) engine::SceneManager::RegisterScene(leagues, [](engine::Scene&) {});
    engine::SceneManager::LoadScene(leagues, engine::LoadSceneMode::Additive);
    Step(2);
    ASSERT_TRUE(engine::SceneManager::IsLoaded(leagues));

    Send(Encode({{"scene", "game"}, {"url", "https://harbrook-games.example/news"}}));
    RunFor(0.2);
    const auto& opened = platform::Platform::Current()->Browser()->Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://harbrook-games.example/news");
    // The open screen is closed within the first 0.2 s, well before the game scene starts to load.
    EXPECT_FALSE(engine::SceneManager::IsLoaded(leagues));
    EXPECT_EQ(LastTrigger("login_trigger"), "Deeplink");
    EXPECT_EQ(LastTrigger("login_trigger_value"), "Load_Scene");
    // The scene waits about three seconds: at 0.2 + 2.7 = 2.9 s it is not handled, at 3.2 s it is.
    RunFor(2.7);  // 2.9 s after the link was taken
    EXPECT_FALSE(loader->hasHandled);
    RunFor(0.3);
    EXPECT_TRUE(loader->hasHandled);
    EXPECT_TRUE(loader->IsLoadingScene || engine::SceneManager::IsLoaded(Bootstrapper::SceneNameFor(SceneType::Game)));
    Settle(120);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(Bootstrapper::SceneNameFor(SceneType::Game)));

    // An address outside the allowed hosts is skipped, the scene still loads.
    log().Clear();
    // Left true by the first link, so it must be cleared for the second to prove anything.
    loader->hasHandled = false;
    Send(Encode({{"scene", "game"}, {"url", "https://elsewhere.example/"}}));
    RunFor(3.3);
    // opened refers to the browser's own list, so the count would have risen to 2 had the address
    // been opened.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(LogCount("address not allowed, skipped: https://elsewhere.example/"), 1);
    EXPECT_TRUE(loader->hasHandled);
}

TEST_F(PerformTest, RepeatedTriggersWithinATenthOfASecondPerformOnce) {
    Send(Encode({{"notification_type", "helpshift"}}));
    // Parsing the link, three direct queries and the consent message all fall in one window and
    // lead to a single step, seen as one Start Session.
    for (int i = 0; i < 3; ++i) delegate->QueryDeeplinkComponent();
    delegate->OnGDPRConsented(Notification(nullptr, "GDPRConsented"));
    RunFor(0.2);
    EXPECT_EQ(HelpshiftPlugin::Instance()->supportShown, 1);
    EXPECT_EQ(probe.Of("Start Session").size(), 1u);  // one perform step
    EXPECT_EQ(LastTrigger("login_trigger"), "Push_Notification");
    EXPECT_EQ(LastTrigger("login_trigger_value"), "helpshift");
    // After the window a new trigger runs again (with nothing queued).
    delegate->QueryDeeplinkComponent();
    RunFor(0.2);
    EXPECT_EQ(probe.Of("Start Session").size(), 2u);
    EXPECT_EQ(HelpshiftPlugin::Instance()->supportShown, 1);
}

TEST_F(PerformTest, ConsentMessageIsObservedOnlyWhenConsentIsOwed) {
    // No build asks the consent question, so the message starts no perform step.
    ASSERT_FALSE(App::Player()->Properties().ShouldShowGdprConsent());
    // Posted through the center and not by calling the delegate, so the check covers whether it
    // observes the message at all. The flag stays down at once, and no step follows later.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "GDPRConsented");
    EXPECT_FALSE(delegate->isAsyncing);
    RunFor(0.2);
    EXPECT_TRUE(probe.Of("Start Session").empty());
}

// The source in the event is the payload's own where it has one, RPNs where it carries rpn without
// a source, and otherwise the one given to ParseDeeplink. The campaign field is left out entirely
// when there is none.
TEST_F(PerformTest, DeeplinkParsedCarriesTheCachedData) {
    struct Case {
        const char* name;
        engine::Json payload;
        const char* source;
        const char* campaign;
    } cases[] = {
        {"plain", {{"hint", "2"}}, "PlainDeeplink", nullptr},
        {"remote notification", {{"rpn", "lobby"}}, "RPNs", nullptr},
        {"own source and campaign", {{"rpn", "x"}, {"source", "email"}, {"campaign_type", "spring"}}, "email", "spring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe.events.clear();
        const std::string encoded = Encode(c.payload);
        Send(encoded);
        RunFor(0.2);
        const auto parsed = probe.Of("Deeplink Parsed");
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].value("encoded", ""), encoded);
        EXPECT_EQ(parsed[0].value("deeplink data", ""), c.payload.dump());
        EXPECT_EQ(parsed[0].value("source", ""), c.source);
        EXPECT_EQ(parsed[0].contains("campaign_type"), c.campaign != nullptr);
        if (c.campaign) {
            EXPECT_EQ(parsed[0].value("campaign_type", ""), c.campaign);
        }
        EXPECT_FALSE(DeeplinkComponentHelper::cachedTrackingData.has_value());  // dropped once sent
    }
}

TEST_F(PerformTest, InviteCodeIsSentAgainByALaterLinkOfTheRun) {
    KVInviteManager* invites = &engine::GameObject::Create("KVInviteManager")->AddComponent<KVInviteManager>();
    Step();
    ASSERT_EQ(KVInviteManager::Instance(), invites);
    Send(Encode({{"a", "FRIEND7"}}));
    RunFor(0.2);
    EXPECT_EQ(engine::PlayerPrefs::GetString(KVInviteManager::kAmbCodePref, ""), "FRIEND7");
    EXPECT_EQ(invites->InstallCode, "FRIEND7");
    // The stored copy is deleted so that only the code remembered during the run can bring it
    // back; the next payload carries none. The trigger value stays Invite_Code for the same
    // reason.
    engine::PlayerPrefs::DeleteKey(KVInviteManager::kAmbCodePref);
    EXPECT_EQ(LastTrigger("login_trigger_value"), "Invite_Code");
    Send(Encode({{"hint", "1"}}));
    RunFor(0.2);
    EXPECT_EQ(engine::PlayerPrefs::GetString(KVInviteManager::kAmbCodePref, ""), "FRIEND7") << "stored again";
    EXPECT_EQ(LastTrigger("login_trigger_value"), "Invite_Code");
}

TEST_F(PerformTest, LobbyNotificationLoadsTheLobbyAndIsTrackedWithTheLogin) {
    // The notification's data waits in the platform until CheckForNormalDeeplink fetches it. The
    // source is checked before the clock runs, while the link is still in the queue.
    platform::Platform::Current()->DeepLinks()->SetNotificationData(engine::Json({{"notification_type", "lobby"}}).dump());
    links->CheckForNormalDeeplink();
    ASSERT_EQ(links->helper.actionDictionary.size(), 1u);
    EXPECT_EQ(links->helper.actionDictionary[0].second.source, "LPNs");
    RunFor(0.2);
    EXPECT_EQ(LastTrigger("login_trigger"), "Push_Notification");
    EXPECT_EQ(LastTrigger("login_trigger_value"), "lobby");
    Settle(120);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(Bootstrapper::SceneNameFor(SceneType::Lobby)));
}

TEST_F(DeeplinkTest, LaunchLinkTextTakesTheAddressOrThePendingActionRoad) {
    const engine::Json j1 = {{"scene", "game"}}, j2 = {{"hint", "1"}};
    const std::string p1 = Encode(j1), p2 = Encode(j2);
    struct Case {
        std::string text;
        std::string queued;
        size_t pendingAfter;  // the stand-in keeps an action until it is performed
    } cases[] = {
        {"https://harbrook-games.example/?g=" + p1, j1.dump(), 0},
        {"zorbalee://" + p2, j2.dump(), 0},
        {"https://go.example/?deep_link=zorbalee://" + p1, j1.dump(), 0},
        {p1, j1.dump(), 1},
        {engine::Json({{"identifier", "srv-1"}, {"action", p2}, {"parameters", engine::Json::object()}}).dump(), j2.dump(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new platform per row starts with no pending action, so the count belongs to this row.
        // The device pointer is fetched afterwards because the old link source goes with the old
        // platform.
        platform::Platform::Install([&] {
            platform::PlatformConfig pc;
            pc.dataFolder = dataDir;
            return pc;
        }());
        links->helper.actionDictionary.clear();
        auto* device = platform::Platform::Current()->DeepLinks();
        device->InjectAction(c.text);
        links->CheckForNormalDeeplink();
        ASSERT_EQ(QueuedPayloads(), std::vector<std::string>{c.queued});
        EXPECT_EQ(device->PendingCount(), c.pendingAfter);
        // Address rows leave nothing pending, the bare payload and the JSON action leave one, and
        // IsAddress has to sort the texts the same way.
        EXPECT_EQ(DeeplinkComponent::IsAddress(c.text), c.pendingAfter == 0);
    }
}

TEST_F(DeeplinkTest, DeferredLinkOfTheAttributionServiceIsQueuedAsAdjust) {
    const engine::Json j1 = {{"scene", "game"}};
    AdjustTracking attribution("adj-test");
    platform::Platform::Current()->AttributionService()->DeliverDeferredLink("zorbalee://" + Encode(j1));
    ASSERT_EQ(QueuedPayloads(), std::vector<std::string>{j1.dump()});
    EXPECT_EQ(links->helper.actionDictionary[0].second.source, "Adjust");
}

// A deferred link of the attribution service is a link like any other: a
// reward in it is granted only when it is signed.
TEST_F(DeeplinkTest, DeferredRewardLinkOfTheAttributionServiceNeedsItsSignature) {
    const std::string future = std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() + 3600);
    auto coins = [&](const char* key) {
        return engine::Json{{"awards", "1"}, {"credits", "500"}, {"onetimekey", key}, {"expires", future}};
    };
    AdjustTracking attribution("adj-test");
    platform::Attribution& service = *platform::Platform::Current()->AttributionService();
    const struct {
        const char* name;
        engine::Json payload;
        size_t rewards;
    } cases[] = {{"unsigned", coins("adj1"), 0}, {"signed", Signed(coins("adj2")), 1}};
    for (const auto& c : cases) {
        log().Clear();
        links->helper.actionDictionary.clear();
        links->helper.currentRewards.clear();
        const std::string url = "zorbalee://" + Encode(c.payload);
        service.DeliverDeferredLink(url);
        EXPECT_EQ(LogCount("Adjust - I got the deferred deeplink url " + url), 1) << c.name;
        // The unsigned link is queued as well: a signature that does not verify costs the reward,
        // not the link.
        ASSERT_EQ(links->helper.actionDictionary.size(), 1u) << c.name;
        EXPECT_EQ(links->helper.actionDictionary[0].second.source, "Adjust");
        ASSERT_TRUE(links->DequeueDeeplinkAction()) << c.name;
        EXPECT_EQ(links->CurrentReward().size(), c.rewards) << c.name;
        EXPECT_EQ(LogCount(DeeplinkComponentHelper::kUnsignedRefused), c.rewards ? 0 : 1) << c.name;
    }
}

}  // namespace
