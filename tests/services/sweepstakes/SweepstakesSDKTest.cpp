// The client against a scripted server: construction checks, identifiers and
// headers, request signing, and how each kind of reply changes its state.
#include <algorithm>
#include <set>

#include "core/app/AnalyticsEvent.h"
#include "core/net/JsonApiRequester.h"
#include "engine/crypto/Digest.h"
#include "engine/random/Random.h"
#include "services/sweepstakes/Security.h"
#include "tests/core/net/TestHttpServer.h"
#include "tests/services/sweepstakes/SweepstakesFixture.h"

namespace sweepstakes_test {
namespace {

using harbrook::sweepstakes::Security;

// Key and secret are exactly 32 characters: one letter, ten digits and the 21 letters from a to u.
// The length tests cut or add one character, and the differing first letter keeps the two apart.
const std::string kKey = "K0123456789abcdefghijklmnopqrstu";
const std::string kSecret = "S0123456789abcdefghijklmnopqrstu";

// Reverses bytes, which is enough for the ASCII parameters used here. It is kept apart from the
// client's own helper so that the expected signature does not lean on the code under test.
std::string Rev(std::string s) {
    std::reverse(s.begin(), s.end());
    return s;
}

// The signature written out on its own: S + SHA-512(P) + S over SHA-512.
std::string Expected(const std::vector<std::string>& parameters, const std::string& payloadText) {
    std::string s;
    // Each parameter is reversed by itself while their order stays: "ab" and "12" give "ba21", not
    // "21ba".
    for (const auto& p : parameters) s += Rev(p);
    return engine::Digest::Sha512Hex(s + engine::Digest::Sha512Hex(payloadText) + s);
}

// Tests script a reply per endpoint, open a session with Open, call the client and step frames
// until the callback count is reached. They then compare the client's state with the requests the
// server kept. Request 0 and callback 0 belong to Open's initialize when a test opens a single
// session.
class SweepstakesSDKTest : public SweepstakesFixture {
protected:
    void TearDown() override {
        // Replies still held back are let go before the base fixture shuts down, so none stays
        // waiting on the server.
        server.Release();
        SweepstakesFixture::TearDown();
    }

    // The client appends the version and endpoint to this address, which is why Script uses the
    // longer path "/sweepstakes/v1/" plus the endpoint.
    std::string Base() const { return server.BaseUrl() + "/sweepstakes"; }
    std::unique_ptr<SweepstakesSDK> Client() { return MakeClient(Base(), kKey, kSecret); }

    // Scripting an endpoint again changes what its next request gets, so tests can give the same
    // call several answers in turn.
    void Script(const std::string& endpoint, const Json& reply) {
        nettest::ScriptedReply r;
        r.body = engine::Dump(reply);
        server.Script("/sweepstakes/v1/" + endpoint, r);
    }

    // The body of the n-th request the server received.
    Json Body(size_t n) const {
        auto received = server.Received();
        // A request that has not arrived yields null, and a body that does not parse yields a
        // discarded value instead of an exception, so the comparison in the test fails rather than
        // the access.
        if (n >= received.size()) return Json();
        return Json::parse(received[n].body, nullptr, false);
    }

    // Opens a session "s-1" on device hash "h-1".
    void Open(SweepstakesSDK& client) {
        Script("initialize", {{"response", {{"error", false}, {"endpoint", "initialize"}, {"session", "s-1"}}},
                              {"payload", {{"device", {{"hash", "h-1"}}}}}});
        // Tests that open several clients share one list of callbacks, so the wait counts from
        // what was already heard. A fixed count would be met at once by an earlier client's
        // callback.
        const size_t before = heard.size();
        client.Initialize(Record());
        ASSERT_TRUE(HeardAtLeast(before + 1));
        ASSERT_EQ(client.Session(), "s-1");
    }

    nettest::TestHttpServer server;
};

TEST_F(SweepstakesSDKTest, ConstructionRefusesKeysAndSecretsOfTheWrongLengthWithoutNamingThem) {
    struct Case {
        std::string key, secret, message;
    };
    // The lengths tried are 31, 33 and 0 for the key, then 31 and 0 for the secret. With both
    // empty the message names the key, so the key is checked first.
    const std::vector<Case> cases{
        {kKey.substr(1), kSecret, "Invalid apiKey"},
        {kKey + "v", kSecret, "Invalid apiKey"},
        {"", "", "Invalid apiKey"},
        {kKey, kSecret.substr(1), "Invalid apiSecret"},
        {kKey, "", "Invalid apiSecret"},
    };
    for (const auto& c : cases) {
        // The trace shows the message and the two lengths, such as "Invalid apiKey 31/32", and not
        // the values.
        SCOPED_TRACE(c.message + " " + std::to_string(c.key.size()) + "/" + std::to_string(c.secret.size()));
        try {
            MakeClient(Base(), c.key, c.secret);
            ADD_FAILURE() << "constructed";
        } catch (const std::invalid_argument& e) {
            // The whole text is compared, so a message that also quoted the value would fail.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        for (const auto& entry : log().Entries()) {
            // Searching for an empty string succeeds at position 0, so an empty key or secret
            // would fail the check against any log entry.
            if (!c.key.empty()) {
                EXPECT_EQ(entry.message.find(c.key), std::string::npos);
            }
            if (!c.secret.empty()) {
                EXPECT_EQ(entry.message.find(c.secret), std::string::npos);
            }
        }
    }
    EXPECT_NO_THROW(Client());
}

TEST_F(SweepstakesSDKTest, IdentifiersUserAgentsAndHeadersDescribeTheDevice) {
    auto client = Client();
    // The derived identifier is the SHA-512 of the device id with "an-" in front, while DeviceId
    // returns the id unchanged.
    const std::string raw = std::string("an-") + kDeviceId;
    EXPECT_EQ(client->OpenUdid(), engine::Digest::Sha512Hex(raw));
    EXPECT_EQ(client->DeviceId(), kDeviceId);
    // Each identifier is a list with one element. The advertising id goes under "android-id" and
    // the device id under "android-serial".
    EXPECT_EQ(client->DeviceIdentifiers(), (Json{{"android-id", {kAdId}},
                                                 {"android-serial", {kDeviceId}},
                                                 {"openudid", {engine::Digest::Sha512Hex(raw)}}}));
    // The 3.2.1 in both agents is kAppVersion, handed to the constructor by MakeClient.
    EXPECT_EQ(client->UserAgent(), "Tallowmere/0.0.0 QuillmarshSDK/3.2.1 Android/0.0");
    EXPECT_EQ(client->XUserAgent(), "QuillmarshSDK/3.2.1 (Android; 0.0)");

    Open(*client);
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/sweepstakes/v1/initialize");
    EXPECT_EQ(received[0].Header("user-agent"), client->UserAgent());
    EXPECT_EQ(received[0].Header("x-user-agent"), client->XUserAgent());
    // The client's own type is kept on its requester; the request layer
    // always sends its fixed one.
    EXPECT_EQ(client->Requester().ContentType, "application/json");
    EXPECT_EQ(received[0].Header("content-type"), "application/json; charset=utf-8");
    const Json payload = Body(0)["payload"];
    // The payload is compared whole, so it also shows that the key is sent at initialisation while
    // the secret is not.
    EXPECT_EQ(payload, (Json{{"api", {{"key", kKey}}}, {"campaign", 1}, {"identifiers", client->DeviceIdentifiers()}}));
}

TEST_F(SweepstakesSDKTest, SignatureCoversReversedParametersAndThePayloadHash) {
    const Json payload{{"count", 2}, {"note", "é"}};
    struct Case {
        const Json* payload;
        std::string text;
    };
    // A request without a payload is signed as if its text were the word "empty". The other case
    // holds a non-ASCII letter, so the hash must run over the same text that engine::Dump
    // produces.
    for (const Case& c : {Case{&payload, engine::Dump(payload)}, Case{nullptr, "empty"}}) {
        SCOPED_TRACE(c.text);
        // The order is key, secret, campaign, request id, time, seed. The time is the frozen
        // clock's second written in decimal.
        const std::vector<std::string> parameters{kKey, kSecret, "1", "3fa9c0d1e2b47", "1709647629", "4711"};
        EXPECT_EQ(Security::Sign(parameters, c.payload), Expected(parameters, c.text));
        // SHA-512 gives 64 bytes, which are 128 hex digits.
        EXPECT_EQ(Security::Sign(parameters, c.payload).size(), 128u);
    }
    // Any parameter in another order signs differently.
    EXPECT_NE(Security::Sign({kKey, kSecret, "1", "a", "2", "3"}, nullptr),
              Security::Sign({kKey, kSecret, "1", "a", "3", "2"}, nullptr));
}

TEST_F(SweepstakesSDKTest, SignedRequestsCarryIdTimeSeedAndLaterTheSessionAndDeviceHash) {
    auto client = Client();
    Open(*client);
    const Json first = Body(0)["request"];
    // Before a session exists the device block holds the agent text. Once initialize has returned
    // a hash, the block holds that hash instead, as the second request shows.
    EXPECT_EQ(first["device"], (Json{{"type", client->XUserAgent()}}));
    EXPECT_FALSE(first.contains("session"));
    EXPECT_EQ(first["time"], NowSeconds());

    Script("ping", {{"response", {{"error", false}, {"endpoint", "ping"}}}, {"payload", Json::object()}});
    client->Ping(Record());
    ASSERT_TRUE(HeardAtLeast(2));
    const Json body = Body(1);
    // Ping has no payload, so the field is left out altogether and the signature below must use
    // "empty".
    EXPECT_FALSE(body.contains("payload"));
    const Json request = body["request"];
    EXPECT_EQ(request["session"], "s-1");
    EXPECT_EQ(request["device"], (Json{{"hash", "h-1"}}));
    // Id and seed are random, so the expected signature is rebuilt from the values the server
    // received. Key and secret are not part of the request block and come from the constants; "1"
    // is MakeClient's default campaign.
    const std::vector<std::string> parameters{kKey,
                                              kSecret,
                                              "1",
                                              request["id"].get<std::string>(),
                                              std::to_string(request["time"].get<long long>()),
                                              std::to_string(request["seed"].get<long long>())};
    EXPECT_EQ(request["signature"], Expected(parameters, "empty"));

    for (const Json& r : {first, request}) {
        const std::string id = r["id"].get<std::string>();
        EXPECT_TRUE(id.size() == 13 || id.size() == 14) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
}

// Draws fixed to one end of the range.
class EdgeRandom : public engine::Random {
public:
    explicit EdgeRandom(int sample) : sample_(sample) {}

protected:
    // Replaces the raw draw beneath the ranges, so the scaling to a seed or an id still runs in
    // the real code.
    int Sample31() override { return sample_; }

private:
    int sample_;
};

TEST_F(SweepstakesSDKTest, RequestIdsAndSeedsStayInTheirRanges) {
    const Security security;
    std::set<size_t> lengths;
    // The loop checks the bounds of real draws; the set afterwards demands that both id lengths,
    // 13 and 14 digits, turn up and no other.
    for (int i = 0; i < 200; ++i) {
        const std::string id = security.RequestId();
        lengths.insert(id.size());
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        const int seed = security.Seed();
        ASSERT_GE(seed, 1);
        ASSERT_LE(seed, 99999998);
    }
    EXPECT_EQ(lengths, (std::set<size_t>{13, 14}));

    struct Edge {
        int sample, seed;
        size_t idLength;
    };
    // The lowest draw must give seed 1 and a 13-digit id, the highest seed 99999998 and a 14-digit
    // id. Random draws would hardly ever reach these ends.
    for (const Edge& e : {Edge{0, 1, 13}, Edge{2147483646, 99999998, 14}}) {
        EdgeRandom random(e.sample);
        // The shared generator now points at a local object, so it must be cleared before the loop
        // body ends. The checks in between are EXPECT and not ASSERT, because an early return
        // would leave the pointer dangling.
        engine::Random::SetShared(&random);
        EXPECT_EQ(security.Seed(), e.seed);
        EXPECT_EQ(security.RequestId().size(), e.idLength);
        engine::Random::SetShared(nullptr);
    }
    EXPECT_EQ(security.UnixTimestamp(), NowSeconds());
}

TEST_F(SweepstakesSDKTest, PayloadsOfTheOperationsKeepTheirFieldsAndOrder) {
    auto client = Client();
    Open(*client);
    for (const char* e : {"payout", "analytics", "perform", "log", "amoe", "coupon", "redeem"})
        Script(e, {{"response", {{"error", false}, {"endpoint", e}}}, {"payload", Json::object()}});

    // The second address line is the optional last argument, after the callback, yet it must be
    // sent between the first address line and the city.
    client->Payout("pat@example.org", "Pat", "Lee", "1 Main St", "Springfield", "IL", "62701", "5551234567",
                   "1990-01-01", "paypal", Record(), "Apt 2");
    // An event built without parameters leaves the field out instead of sending an empty list.
    client->LogAnalytics({AnalyticsEvent("quiz_done", {"7"}), AnalyticsEvent("lobby")}, Record());
    client->Perform("streak", {"3", "x"}, Record());
    client->Log({"one", "two"}, Record());
    client->Amoe("pat@example.org", Record());
    client->Coupon("WELCOME", Record());
    client->Redeem(4, Record());
    // One callback from Open and seven from the calls above make eight.
    ASSERT_TRUE(HeardAtLeast(8));

    std::map<std::string, Json> payloads;
    // The seven requests run at once and may arrive in any order, so payloads are filed by the
    // last part of their path, not by position.
    for (const auto& r : server.Received()) {
        const Json body = Json::parse(r.body);
        payloads[r.path.substr(r.path.rfind('/') + 1)] = body.value("payload", Json());
    }
    const Json& payout = payloads["payout"];
    // The names are gathered in the order they were sent. Order counts because the signature is
    // taken over the payload's text, and the same fields in another order are a different text.
    std::vector<std::string> keys;
    for (const auto& [k, v] : payout.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"email", "first_name", "last_name", "address_one", "address_two", "city",
                                              "state", "zip", "phone", "birthdate", "method"}));
    EXPECT_EQ(payout["phone"], Json("5551234567"));
    EXPECT_EQ(payout["address_two"], "Apt 2");
    const double now = static_cast<double>(NowSeconds());
    EXPECT_EQ(payloads["analytics"], (Json{{"events",
                                            {{{"eventName", "quiz_done"}, {"timestamp", now}, {"parameters", {"7"}}},
                                             {{"eventName", "lobby"}, {"timestamp", now}}}}}));
    EXPECT_EQ(payloads["perform"], (Json{{"name", "streak"}, {"parameters", {"3", "x"}}}));
    EXPECT_EQ(payloads["log"], (Json{{"logs", {"one", "two"}}}));
    EXPECT_EQ(payloads["amoe"], (Json{{"email", "pat@example.org"}}));
    EXPECT_EQ(payloads["coupon"], (Json{{"code", "WELCOME"}}));
    EXPECT_EQ(payloads["redeem"], (Json{{"count", 4}}));
}

TEST_F(SweepstakesSDKTest, DisablingReplyStopsTheCallbackUntilAReplyWithoutIt) {
    auto client = Client();
    Open(*client);
    Script("ping", {{"response", {{"error", false}, {"endpoint", "ping"}, {"disable", true}}}});
    client->Ping(Record());
    // A disabling reply calls nobody back, so waiting for a callback would run out. The log is
    // watched instead: one reply from initialize and one from ping.
    ASSERT_TRUE(RepliesAtLeast(2));
    EXPECT_TRUE(client->Disabled());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Sweepstakes is disabled"));
    EXPECT_EQ(heard.size(), 1u);

    // A disabled client still sends its requests, and that is what lets a later reply switch it
    // back on.
    Script("ping", {{"response", {{"error", false}, {"endpoint", "ping"}}}});
    client->Ping(Record());
    ASSERT_TRUE(HeardAtLeast(2));
    EXPECT_FALSE(client->Disabled());
}

TEST_F(SweepstakesSDKTest, BalanceAndEntriesFollowTheNewestReplyThatCarriesThem) {
    auto client = Client();
    Open(*client);
    struct Step {
        Json response;
        double balance, lastBalance;
        int entries, lastEntries;
    };
    // Current and last values are kept apart, and a reply changes just the fields it carries. The
    // third step moves the balance from 1.24 to 2.34 and leaves the last balance at 0.5; the
    // fourth changes the last pair alone. Amounts may be text and are rounded with halves to the
    // even cent, so 1.235 becomes 1.24 and 2.345 becomes 2.34.
    const std::vector<Step> steps{
        {{{"balance", 1.235}, {"entries", 4}, {"last", {{"balance", 0.5}, {"entries", 3}}}}, 1.24, 0.5, 4, 3},
        {Json::object(), 1.24, 0.5, 4, 3},  // a reply without them keeps them
        {{{"balance", "2.345"}, {"entries", 9}}, 2.34, 0.5, 9, 3},
        {{{"last", {{"balance", 2.34}, {"entries", 9}}}}, 2.34, 2.34, 9, 9},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        Json response = steps[i].response;
        response["error"] = false;
        response["endpoint"] = "ping";
        Script("ping", {{"response", response}});
        client->Ping(Record());
        // Open was heard once, so step 0 waits for two callbacks, step 1 for three and so on.
        ASSERT_TRUE(HeardAtLeast(i + 2));
        EXPECT_DOUBLE_EQ(client->Balance(), steps[i].balance);
        EXPECT_DOUBLE_EQ(client->LastBalance(), steps[i].lastBalance);
        EXPECT_EQ(client->Entries(), steps[i].entries);
        EXPECT_EQ(client->LastEntries(), steps[i].lastEntries);
    }
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "API Endpoint ping has no special handling logic"));
    // Replies are logged at error level even when they succeed. RepliesAtLeast counts by the start
    // of this text, so changing the wording would break that wait.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "response from '" + Base() + "/v1/ping':"));
}

TEST_F(SweepstakesSDKTest, TerminateClearsTheSessionAndWarnsWhenAnotherWasDestroyed) {
    struct Case {
        std::string destroyed;
        bool mismatch;
    };
    for (const Case& c : {Case{"s-1", false}, Case{"s-other", true}}) {
        SCOPED_TRACE(c.destroyed);
        // Both cases share one log, so it is emptied to keep a warning from one case out of the
        // other's check.
        log().Clear();
        auto client = Client();
        Open(*client);
        Script("terminate", {{"response", {{"error", false}, {"endpoint", "terminate"}}},
                             {"payload", {{"destroyed", c.destroyed}}}});
        const size_t before = heard.size();
        client->Terminate(Record());
        ASSERT_TRUE(HeardAtLeast(before + 1));
        // The session is dropped even when the server names another one; the mismatch leads to a
        // warning and nothing more.
        EXPECT_FALSE(client->Initialized());
        EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "Sweepstakes Session Mismatch!"), c.mismatch);
    }
}

TEST_F(SweepstakesSDKTest, FailedInitializeKeepsSessionAndHashButNotTheRest) {
    struct Case {
        bool error;
        size_t prizes;
        std::string name;
    };
    // The same payload is sent twice and just the error flag differs. With the flag set, name,
    // user, assets and prizes must stay empty.
    for (const Case& c : {Case{true, 0, ""}, Case{false, 2, "Quiz"}}) {
        SCOPED_TRACE(c.error);
        auto client = Client();
        Script("initialize",
               {{"response", {{"error", c.error}, {"endpoint", "initialize"}, {"session", "s-2"}}},
                {"payload",
                 {{"device", {{"hash", "h-2"}}},
                  {"user", {{"id", "u-1"}}},
                  {"application", {{"name", "Quiz"}}},
                  {"assets", {{"banner", "b.png"}}},
                  {"iaps", {{"coins_1", 0.99}}},
                  {"prizes", {{{"type", "cash"}, {"value", 5}}, {{"type", "coins"}, {"frequency", "4"}}}}}}});
        const size_t before = heard.size();
        client->Initialize(Record());
        ASSERT_TRUE(HeardAtLeast(before + 1));
        EXPECT_EQ(client->Session(), "s-2");
        EXPECT_EQ(client->DeviceHash(), "h-2");
        // The purchase list is taken over in both cases, like the session and the device hash.
        EXPECT_EQ(client->Iaps(), (Json{{"coins_1", 0.99}}));
        EXPECT_EQ(client->ApplicationName(), c.name);
        EXPECT_EQ(client->User().contains("id"), !c.error);
        EXPECT_EQ(client->Assets().contains("banner"), !c.error);
        ASSERT_EQ(client->GetDistribution().size(), c.prizes);
        // The failed case has no prizes to index. In the other, the frequency arrives as the text
        // "4" and must be read as a number.
        if (c.prizes) {
            EXPECT_EQ(client->GetDistribution()[1].Frequency, 4);
        }
    }
}

TEST_F(SweepstakesSDKTest, PerformSuccessIsLoggedAndTransportFailuresStillCallBack) {
    auto client = Client();
    Open(*client);
    Script("perform", {{"response", {{"error", false}, {"endpoint", "perform"}, {"entries", 1}}},
                       {"payload", {{"success", true}}}});
    client->Perform("quiz", {}, Record());
    ASSERT_TRUE(HeardAtLeast(2));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Perform success? True 0"));
    EXPECT_EQ(client->Entries(), 1);

    // The body of this reply names neither endpoint nor payload. The callback must still hear
    // "ping", which can only come from the request, together with an empty object.
    nettest::ScriptedReply failure;
    failure.status = 503;
    failure.body = R"({"response": {"error": true}})";
    server.Script("/sweepstakes/v1/ping", failure);
    client->Ping(Record());
    ASSERT_TRUE(HeardAtLeast(3));
    EXPECT_EQ(heard[2].endpoint, "ping");
    EXPECT_EQ(heard[2].payload, Json::object());
    EXPECT_FALSE(client->Disabled());
    // The failed call leaves the count from the perform reply untouched.
    EXPECT_EQ(client->Entries(), 1);
}

TEST_F(SweepstakesSDKTest, RepliesArrivingAfterTheClientIsGoneCallNobody) {
    auto client = Client();
    Open(*client);
    nettest::ScriptedReply held;
    held.hold = true;
    held.body = R"({"response": {"error": false, "endpoint": "ping"}})";
    server.Script("/sweepstakes/v1/ping", held);
    client->Ping(Record());
    // Waits until the ping has reached the server, after initialize as the first request.
    // Destroying the client earlier could end the call before there was a reply to come late.
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedCount() >= 2; }));
    client.reset();
    server.Release();
    // Frames go on after the release, so a late reply gets its chance to be delivered. The
    // recorder belongs to the fixture, which is still alive, so a wrong call would show up as a
    // second entry.
    Settle(30);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace sweepstakes_test
