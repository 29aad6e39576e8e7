// The sweepstakes stand-in directly: what it refuses before a request acts
// (types, signature, clock, repeats, sessions) and what it checks on its own
// side (redemptions, payouts, free entries, coupons).
#include "backend/Sweepstakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/crypto/Digest.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "k0k1k2k3k4k5k6k7k8k9kakbkckdkekf";
constexpr const char* kSecret = "s0s1s2s3s4s5s6s7s8s9sasbscsdsesf";
constexpr long long kNow = 1709647629;  // 2024-03-05 14:07:29 UTC

std::string Rev(std::string s) {
    std::reverse(s.begin(), s.end());
    return s;
}

// A client's signing, written out on its own for the check.
std::string Signature(const std::string& key, const std::string& secret, int campaign, const std::string& id,
                      long long time, long long seed, const Json* payload) {
    const std::string s = Rev(key) + Rev(secret) + Rev(std::to_string(campaign)) + Rev(id) +
                          Rev(std::to_string(time)) + Rev(std::to_string(seed));
    const std::string p = payload ? payload->dump() : "empty";
    return engine::Digest::Sha512Hex(s + engine::Digest::Sha512Hex(p) + s);
}

class SweepstakesStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(service.Control(Json{{"api_key", kKey},
                                       {"api_secret", kSecret},
                                       {"campaign", 1},
                                       {"coupons", {{"WELCOME", 3}}},
                                       {"now", kNow}}
                                      .dump())
                      .status,
                  200);
    }

    // A signed body; `payload` null sends none; `time` below 0 is the stand-in's clock.
    Json Body(const Json* payload, long long time = -1, const std::string& secret = kSecret) {
        if (time < 0) time = now;
        const std::string id = "id" + std::to_string(++ids);
        const long long seed = 4711 + ids;
        Json request{{"id", id}, {"device", {{"type", "test"}}}, {"seed", seed}, {"time", time}};
        request["signature"] = Signature(kKey, secret, 1, id, time, seed, payload);
        if (!session.empty()) request["session"] = session;
        if (!hash.empty()) request["device"] = {{"hash", hash}};
        Json body = Json::object();
        if (payload) body["payload"] = *payload;
        body["request"] = request;
        return body;
    }

    Json Call(const std::string& endpoint, const Json* payload = nullptr, long long time = -1) {
        return Send(endpoint, Body(payload, time).dump());
    }
    Json Call(const std::string& endpoint, const Json& payload) { return Call(endpoint, &payload); }

    Json Send(const std::string& endpoint, const std::string& text) {
        const backend::Reply reply = service.Handle(endpoint, text);
        lastStatus = reply.status;
        return Json::parse(reply.body);
    }

    void Open(const std::string& device = "device-1") {
        session.clear();
        hash.clear();
        const Json payload{{"api", {{"key", kKey}}}, {"campaign", 1}, {"identifiers", {{"openudid", {device}}}}};
        const Json reply = Call("initialize", payload);
        ASSERT_FALSE(reply["response"]["error"].get<bool>()) << reply.dump();
        session = reply["response"]["session"].get<std::string>();
        hash = reply["payload"]["device"]["hash"].get<std::string>();
    }

    static std::string Reason(const Json& reply) {
        return reply["response"]["error"].get<bool>() ? reply["payload"].value("reason", "?") : "";
    }

    backend::Sweepstakes service;
    std::string session, hash;
    int ids = 0;
    int lastStatus = 0;
    long long now = kNow;
};

TEST_F(SweepstakesStandIn, MalformedBodiesAndWrongTypesGet400) {
    struct Case {
        const char* endpoint;
        std::string body;
    };
    const Json good = Body(nullptr);
    auto with = [&good](const char* field, Json value) {
        Json b = good;
        b["request"][field] = std::move(value);
        return b.dump();
    };
    const std::vector<Case> cases{
        {"ping", "{\"request\": "},
        {"ping", "[1, 2]"},
        {"ping", R"({"payload": {}})"},
        {"ping", with("id", 12)},
        {"ping", with("seed", "12")},
        {"ping", with("time", 1.5)},
        {"ping", with("signature", Json::array())},
        {"ping", with("session", 7)},
        {"redeem", Json{{"payload", {{"count", "1"}}}, {"request", good["request"]}}.dump()},
        {"payout", Json{{"payload", {{"email", "a@b.cd"}, {"phone", 5551234567LL}}}, {"request", good["request"]}}.dump()},
        {"log", Json{{"payload", {{"logs", {"fine", 3}}}}, {"request", good["request"]}}.dump()},
        {"initialize", Json{{"payload", {{"api", {{"key", 1}}}, {"campaign", 1}, {"identifiers", Json::object()}}},
                            {"request", good["request"]}}
                           .dump()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Json reply = Send(c.endpoint, c.body);
        EXPECT_EQ(lastStatus, 400);
        EXPECT_FALSE(reply.value("success", true));
        EXPECT_TRUE(reply["error"].is_string());
    }
    EXPECT_EQ(service.Handle("lottery", good.dump()).status, 404);
}

TEST_F(SweepstakesStandIn, EachRequestActsOnceAndOnlyWithItsSignatureAndTime) {
    Open();
    const Json wrongSecret = Body(nullptr, kNow, "x0x1x2x3x4x5x6x7x8x9xaxbxcxdxexf");
    EXPECT_EQ(Reason(Send("ping", wrongSecret.dump())), "bad signature");

    // Altering the payload after signing breaks the signature.
    const Json payload{{"count", 1}};
    Json altered = Body(&payload);
    altered["payload"]["count"] = 100;
    EXPECT_EQ(Reason(Send("redeem", altered.dump())), "bad signature");

    struct Skew {
        long long offset;
        std::string reason;
    };
    for (const Skew& s : std::vector<Skew>{{300, ""}, {-300, ""}, {301, "request time is off"},
                                           {-301, "request time is off"}}) {
        SCOPED_TRACE(s.offset);
        EXPECT_EQ(Reason(Call("ping", nullptr, kNow + s.offset)), s.reason);
    }

    const std::string once = Body(nullptr).dump();
    EXPECT_EQ(Reason(Send("ping", once)), "");
    EXPECT_EQ(Reason(Send("ping", once)), "repeated request");

    const Json journal = Json::parse(service.Journal().body);
    EXPECT_EQ(journal["requests"].size(), 4u);  // initialize, two pings within the window, the first "once"
    ASSERT_EQ(journal["refused"].size(), 5u);
    EXPECT_EQ(journal["refused"].back()["reason"], "repeated request");
}

TEST_F(SweepstakesStandIn, SessionsBelongToTheirDeviceAndEndWithTerminate) {
    EXPECT_EQ(Reason(Call("ping")), "no session");
    Open("device-1");
    const std::string first = session, firstHash = hash;
    Open("device-2");
    // The first device's session with the second's hash.
    session = first;
    EXPECT_EQ(Reason(Call("ping")), "no session");
    hash = firstHash;
    EXPECT_EQ(Reason(Call("ping")), "");

    const Json ended = Call("terminate");
    EXPECT_EQ(ended["payload"]["destroyed"], first);
    EXPECT_EQ(Reason(Call("ping")), "no session");
}

TEST_F(SweepstakesStandIn, InitializeChecksKeyAndCampaignAndHidesTheKeyInTheJournal) {
    const Json wrongKey{{"api", {{"key", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}}}, {"campaign", 1}, {"identifiers", Json::object()}};
    EXPECT_EQ(Reason(Call("initialize", wrongKey)), "unknown key");
    const Json wrongCampaign{{"api", {{"key", kKey}}}, {"campaign", 2}, {"identifiers", Json::object()}};
    EXPECT_EQ(Reason(Call("initialize", wrongCampaign)), "unknown campaign");
    Open();
    const std::string journal = service.Journal().body;
    EXPECT_EQ(journal.find(kKey), std::string::npos);
    EXPECT_EQ(journal.find(kSecret), std::string::npos);
}

TEST_F(SweepstakesStandIn, EntriesBalanceAndTheLastValuesMoveAsTheRulesSay) {
    Open();
    Call("perform", Json{{"name", "quiz"}, {"parameters", Json::array()}});
    Json reply = Call("perform", Json{{"name", "quiz"}, {"parameters", Json::array()}});
    EXPECT_EQ(reply["response"]["entries"], 2);
    EXPECT_EQ(reply["response"]["last"]["entries"], 1);

    EXPECT_EQ(Reason(Call("redeem", Json{{"count", 3}})), "not enough entries");
    EXPECT_EQ(Reason(Call("redeem", Json{{"count", 0}})), "count must be at least 1");
    reply = Call("redeem", Json{{"count", 2}});
    EXPECT_EQ(reply["response"]["entries"], 0);
    EXPECT_DOUBLE_EQ(reply["response"]["balance"].get<double>(), 0.10);
    EXPECT_DOUBLE_EQ(reply["response"]["last"]["balance"].get<double>(), 0.0);
    EXPECT_EQ(reply["response"]["last"]["entries"], 2);

    Json payout{{"email", "pat@example.org"}, {"first_name", "Pat"},  {"last_name", "Lee"},
                {"address_one", "1 Main St"}, {"address_two", ""},     {"city", "Springfield"},
                {"state", "IL"},              {"zip", "62701"},        {"phone", "5551234567"},
                {"birthdate", "1990-01-01"},  {"method", "paypal"}};
    struct Bad {
        const char* field;
        const char* value;
        const char* reason;
    };
    for (const Bad& b : std::vector<Bad>{{"email", "pat.example.org", "email is not an address"},
                                         {"email", "pat@example", "email is not an address"},
                                         {"phone", "555-123-4567", "phone must be digits"},
                                         {"phone", "55512", "phone must be digits"},
                                         {"city", "", "city is empty"}}) {
        SCOPED_TRACE(b.value);
        Json p = payout;
        p[b.field] = b.value;
        EXPECT_EQ(Reason(Call("payout", p)), b.reason);
    }
    reply = Call("payout", payout);
    EXPECT_DOUBLE_EQ(reply["payload"]["paid"].get<double>(), 0.10);
    EXPECT_DOUBLE_EQ(reply["response"]["balance"].get<double>(), 0.0);
    EXPECT_EQ(Reason(Call("payout", payout)), "nothing to pay out");
}

TEST_F(SweepstakesStandIn, FreeEntriesOncePerEmailAndDayAndCouponsOncePerDevice) {
    Open("device-1");
    EXPECT_EQ(Reason(Call("amoe", Json{{"email", "pat@example.org"}})), "");
    EXPECT_EQ(Reason(Call("amoe", Json{{"email", "PAT@example.org"}})), "already entered today");
    EXPECT_EQ(Reason(Call("amoe", Json{{"email", "not-an-address"}})), "email is not an address");

    EXPECT_EQ(Reason(Call("coupon", Json{{"code", "NOPE"}})), "unknown coupon");
    Json reply = Call("coupon", Json{{"code", "WELCOME"}});
    EXPECT_EQ(reply["response"]["entries"], 4);
    EXPECT_EQ(Reason(Call("coupon", Json{{"code", "WELCOME"}})), "coupon already used");
    Open("device-2");
    EXPECT_EQ(Reason(Call("coupon", Json{{"code", "WELCOME"}})), "");

    now = kNow + 86400;
    ASSERT_EQ(service.Control(Json{{"now", now}}.dump()).status, 200);
    Open("device-1");
    reply = Call("amoe", Json{{"email", "pat@example.org"}});
    EXPECT_EQ(Reason(reply), "");
    EXPECT_EQ(reply["response"]["entries"], 5);
}

TEST_F(SweepstakesStandIn, DisableFlagsRepliesAndControlRefusesWrongTypes) {
    Open();
    ASSERT_EQ(service.Control(R"({"disable": true})").status, 200);
    EXPECT_TRUE(Call("ping")["response"].value("disable", false));
    ASSERT_EQ(service.Control(R"({"disable": false})").status, 200);
    EXPECT_FALSE(Call("ping")["response"].contains("disable"));

    for (const char* bad : {R"({"api_key": 5})", R"({"campaign": "1"})", R"({"prizes": {}})",
                            R"({"coupons": {"X": 0}})", R"({"disable": "yes"})", R"({"now": "today"})", "[]", "{"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(service.Control(bad).status, 400);
    }
}

TEST(SweepstakesStandInKeys, WithoutAKeyEveryRequestIsRefused) {
    backend::Sweepstakes service;
    const Json body{{"request", {{"id", "a"}, {"seed", 1}, {"time", kNow}, {"signature", ""}, {"device", Json::object()}}}};
    const Json reply = Json::parse(service.Handle("ping", body.dump()).body);
    EXPECT_TRUE(reply["response"]["error"].get<bool>());
    EXPECT_EQ(reply["payload"]["reason"], "the service has no key");
}

}  // namespace
