// The tickets' routes: who may call them, the two state shapes, the daily
// collect on the server's date, and a store delivery registered once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

constexpr const char* kGolden = "com.harbrook.zorbalee.golden_ticket_subscription";
constexpr const char* kSilver = "com.harbrook.zorbalee.silver_ticket_subscription";
// In seconds, like the service's clock. Delivery takes milliseconds, hence the * 1000 in the calls
// below.
constexpr double kDay = 24 * 3600;

Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

// Each test makes its own key pair: the public half goes to the service through a file, the
// private seed signs the deliveries. A receipt from Delivery therefore verifies, and changing its
// signature must make it fail.
class SubscriptionRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id in the name keeps test processes that run side by side from overwriting
        // each other's key.
        keyFile = (std::filesystem::temp_directory_path() / ("hb-sub-key-" + std::to_string(::getpid()) + ".txt")).string();
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the service is given its path.
        std::ofstream(keyFile, std::ios::trunc) << engine::Encoding::Base64Encode(keys.publicKey) << "\n";
        service.SetStoreKeyFile(keyFile);
        service.SetClock([this] { return now; });
    }
    void TearDown() override { std::filesystem::remove(keyFile); }

    struct Player {
        std::string id, session;
    };
    Player Create(const std::string& device, const std::string& bucket = "B") {
        Reply r = service.CreateUser(Json{{"device", device}, {"bucket", bucket}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    // A store delivery of `sku` as the stand-in signs it.
    Json Delivery(const std::string& tx, const std::string& sku, double startMs, double endMs, bool trial) const {
        // The receipt is turned into text once, and that same text is both signed and sent. A
        // signature covers exact bytes, so a second version with other spacing or key order would
        // not verify.
        const std::string json = Json{{"orderId", tx},         {"packageName", "com.harbrook.zorbalee"},
                                      {"productId", sku},      {"purchaseTime", startMs},
                                      {"purchaseState", 0},    {"purchaseToken", "tok-" + tx},
                                      {"freeTrial", trial},    {"expiryTime", endMs}}
                                     .dump();
        // Here package_name holds the ticket's product id; the app's own package name stands only
        // inside the receipt, as packageName. The token must repeat the receipt's purchaseToken.
        return Json{{"package_name", sku},   {"product_id", sku},
                    {"transaction_id", tx},  {"token", "tok-" + tx},
                    {"purchase_json", json}, {"signature", engine::Encoding::Base64Encode(*engine::Ed25519::Sign(keys.seed, json))}};
    }
    Reply Register(const Player& p, const Json& body) { return service.RegisterSubscription(p.session, p.id, body.dump()); }
    Reply Collect(const Player& p, const Json& body) { return service.CollectSubscription(p.session, p.id, body.dump()); }
    Reply State(const Player& p, const char* v = "2") { return service.SubscriptionState(p.session, p.id, "android", v); }
    // The ticket is named twice, and the two names must agree: a body with different ones is
    // answered 400.
    static Json CollectBody(const std::string& sku) { return Json{{"collect", true}, {"package_name", sku}, {"package", sku}}; }

    engine::Ed25519::KeyPair keys = engine::Ed25519::Generate();
    std::string keyFile;
    // 1'780'012'800 is exactly 20602 days of 86400 seconds, so it falls on a UTC midnight. Twelve
    // hours later leaves room for a second collect on the same date and one on the next.
    double now = 1'780'012'800 + 12 * 3600;  // midday UTC
    Service service{":memory:"};
};

TEST_F(SubscriptionRoutesTest, OnlyThePlayersOwnSessionMayCall) {
    const Player a = Create("device-a"), b = Create("device-b");
    // Each row is tried on the three routes with otherwise valid input, so the status depends on
    // the caller alone. An unknown player is 404 here even with a live session.
    struct Case {
        const char* name;
        std::string session, id;
        int status;
    };
    const Case cases[] = {
        {"no session", "", a.id, 401},
        {"an unknown session", std::string(32, 'a'), a.id, 401},
        {"another player's session", b.session, a.id, 403},
        {"an unknown player", a.session, "ffffffffffffffffffffffff", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service.SubscriptionState(c.session, c.id, "android", "2").status, c.status);
        EXPECT_EQ(service.CollectSubscription(c.session, c.id, CollectBody(kGolden).dump()).status, c.status);
        EXPECT_EQ(service.RegisterSubscription(c.session, c.id, Delivery("LS-1", kGolden, 0, 1000, false).dump()).status,
                  c.status);
    }
    // With a matching session, an unsupported platform or version of the state is a bad request,
    // not an empty state.
    EXPECT_EQ(service.SubscriptionState(a.session, a.id, "ios", "2").status, 400);
    EXPECT_EQ(service.SubscriptionState(a.session, a.id, "android", "3").status, 400);
}

TEST_F(SubscriptionRoutesTest, TheStateComesInBothShapesUnderThePlayersBucket) {
    const Player a = Create("device-a", "C");
    const Json v1 = Body(State(a, "1"));
    EXPECT_EQ(v1["success"], true);
    // The first shape nests its economy by platform and then by the player's bucket, so a player
    // created in bucket C must find the values under that key.
    const Json bucket1 = v1["economy"]["android"]["C"];
    EXPECT_EQ(bucket1["lvl"], 13);
    EXPECT_EQ(bucket1["interval_lvl"], 5);
    EXPECT_EQ(bucket1["price"], 3.99);
    EXPECT_EQ(bucket1["points"], "2");
    EXPECT_EQ(v1["golden"]["gems"], 120);
    EXPECT_EQ(v1["silver"]["unlock_level"], 375);
    EXPECT_EQ(v1["silver"]["trial"]["android"]["days"], 3);
    // Comparing the whole object also proves that no further key is present.
    EXPECT_EQ(v1["subscriptions"]["golden"], (Json{{"non_trial_count", 0}, {"trial_count", 0}})) << "no \"active\" yet";

    ASSERT_EQ(Register(a, Delivery("LS-1", kGolden, now * 1000, (now + 3 * kDay) * 1000, true)).status, 200);
    const Json v2 = Body(State(a, "2"));
    const Json& nodes = v2["metadata"]["subscriptions"];
    // The second shape carries the golden ticket twice, under golden and under membership, and
    // both must stay equal.
    EXPECT_EQ(nodes["golden"], nodes["membership"]);
    EXPECT_EQ(nodes["golden"]["price"], 3.99);
    EXPECT_EQ(nodes["golden"]["economy"]["value"]["C"]["gems"], 120);
    EXPECT_EQ(nodes["golden"]["economy"]["value"]["trial"]["android"]["days"], 3);
    EXPECT_EQ(nodes["silver"]["price"], 16.99);
    EXPECT_EQ(nodes["silver"]["economy"]["value"]["C"]["lvl"], 375);
    const Json& holder = v2["subscriptions"]["golden"];
    EXPECT_EQ(holder["trial_count"], 1);
    EXPECT_EQ(holder["non_trial_count"], 0);
    EXPECT_EQ(holder["active"]["package_name"], kGolden);
    // The receipt gave the end in milliseconds; the state returns it in seconds, on the scale of
    // the service's clock.
    EXPECT_EQ(holder["active"]["expire_at"], now + 3 * kDay);
    EXPECT_FALSE(holder["active"].contains("token")) << "the token only goes back to its registration";
    EXPECT_FALSE(v2["subscriptions"]["silver"].contains("active"));

    // Another economy through test control.
    Json economy = Json::parse(R"({"golden": {"lvl": 20, "price": 6.99, "trial_days": 0}, "silver": {"price": 9.99}})");
    ASSERT_EQ(service.SetSubscriptionEconomy(economy.dump()).status, 200);
    // The state is fetched again, since v2 and the references into it still hold the old prices.
    const Json v2b = Body(State(a, "2"));
    EXPECT_EQ(v2b["metadata"]["subscriptions"]["golden"]["price"], 6.99);
    EXPECT_EQ(v2b["metadata"]["subscriptions"]["golden"]["economy"]["value"]["trial"]["android"]["days"], 0);
    // An economy with an empty golden ticket and no silver one is refused.
    EXPECT_EQ(service.SetSubscriptionEconomy(R"({"golden": {}})").status, 400);
}

// A delivery is recognised by its transaction id. The test follows one through its first
// registration, a renewal under a new id, a replay by its owner and a claim by another player.
TEST_F(SubscriptionRoutesTest, ADeliveryIsRegisteredOnceAndKeepsTheCollectTime) {
    const Player a = Create("device-a"), b = Create("device-b");
    Reply first = Register(a, Delivery("LS-1", kGolden, now * 1000, (now + 3 * kDay) * 1000, true));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Body(first)["subscription"]["token"], "tok-LS-1");
    EXPECT_EQ(Body(first)["subscription"]["trial"], true);
    ASSERT_EQ(Collect(a, CollectBody(kGolden)).status, 200);

    // The renewal: a new transaction, a paid period, the collect time kept.
    const double renewedAt = now + 3 * kDay;
    // The renewal starts when the trial ends, while the server clock stays at its first value. The
    // collect time is carried over from the earlier record, so a renewal does not open a second
    // collect for the same day.
    Reply renewal = Register(a, Delivery("LS-2", kGolden, renewedAt * 1000, (renewedAt + 7 * kDay) * 1000, false));
    ASSERT_EQ(renewal.status, 200) << renewal.body;
    EXPECT_EQ(Body(renewal)["subscription"]["collected_at"], now);
    EXPECT_EQ(Body(renewal)["subscription"]["trial"], false);

    Reply replay = Register(a, Delivery("LS-1", kGolden, now * 1000, (now + 3 * kDay) * 1000, true));
    ASSERT_EQ(replay.status, 200);
    EXPECT_EQ(Body(replay)["status"], "already_granted");
    // The replay answers with the trial's own end, three days on, although the newer LS-2 runs
    // seven days longer.
    EXPECT_EQ(Body(replay)["subscription"]["expire_at"], now + 3 * kDay);
    // The receipt is genuine, but its transaction already belongs to the first player, so this is
    // a conflict and not a bad receipt.
    EXPECT_EQ(Register(b, Delivery("LS-1", kGolden, now * 1000, (now + 3 * kDay) * 1000, true)).status, 409);

    const Json read = Body(service.ReadSubscriptions(a.id));
    // One trial and one paid period: LS-1 and LS-2 count once each, and the replay adds nothing.
    EXPECT_EQ(read["counters"]["golden"], (Json{{"trial_count", 1}, {"non_trial_count", 1}}));
    // A ticket keeps a single record, which the renewal replaces; the replay of LS-1 must not put
    // the older one back.
    ASSERT_EQ(read["records"].size(), 1u);
    EXPECT_EQ(read["records"][0]["transaction_id"], "LS-2");

    // A silver delivery counts on the silver ticket.
    ASSERT_EQ(Register(a, Delivery("LS-3", kSilver, now * 1000, (now + 7 * kDay) * 1000, false)).status, 200);
    EXPECT_EQ(Body(service.ReadSubscriptions(a.id))["counters"]["silver"]["non_trial_count"], 1);

    // Refused: a receipt that does not verify or names other ids.
    Json forged = Delivery("LS-4", kGolden, now * 1000, (now + 7 * kDay) * 1000, false);
    // Sixty-four bytes is the length of a real Ed25519 signature, so it is the verification that
    // must refuse it, not a length check.
    forged["signature"] = engine::Encoding::Base64Encode(std::string(64, 'x'));
    Json otherToken = Delivery("LS-5", kGolden, now * 1000, (now + 7 * kDay) * 1000, false);
    otherToken["token"] = "someone-elses";
    Json otherProduct = Delivery("LS-6", kGolden, now * 1000, (now + 7 * kDay) * 1000, false);
    otherProduct["package_name"] = kSilver;
    // In the last two bodies the signature is genuine but a field beside the receipt contradicts
    // it. Such a mismatch is 422, while a missing field is 400 below.
    for (const Json& body : {forged, otherToken, otherProduct}) EXPECT_EQ(Register(a, body).status, 422);
    Json missing = Delivery("LS-7", kGolden, now * 1000, (now + 7 * kDay) * 1000, false);
    missing.erase("token");
    EXPECT_EQ(Register(a, missing).status, 400);
}

// The rows depend on their order, as they share one player and one record: the refused calls must
// not use up the day, and the later rows build on the collect made at midday.
TEST_F(SubscriptionRoutesTest, TheDailyCollectFollowsTheServersDate) {
    const Player a = Create("device-a");
    ASSERT_EQ(Register(a, Delivery("LS-1", kGolden, now * 1000, (now + 3 * kDay) * 1000, true)).status, 200);
    struct Case {
        const char* name;
        double at;
        Json body;
        int status;
    };
    // The times are worked out before the loop changes `now`. The record is collected at 12:00,
    // refused at 23:00 and collected again at 00:00:01, just over twelve hours after the first, so
    // the date counts and not a 24-hour wait. At now + 3 * kDay the period is already over.
    const Case cases[] = {
        {"two names", now, Json{{"collect", true}, {"package_name", kGolden}, {"package", kSilver}}, 400},
        {"not a collect", now, Json{{"package_name", kGolden}, {"package", kGolden}}, 400},
        {"no record of the package", now, CollectBody(kSilver), 404},
        {"the first today", now, CollectBody(kGolden), 200},
        {"again before midnight", now + 11 * 3600, CollectBody(kGolden), 409},
        {"after midnight", now + 12 * 3600 + 1, CollectBody(kGolden), 200},
        {"after the period", now + 3 * kDay, CollectBody(kGolden), 409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the call, because the service takes the date and the collect time from
        // this clock.
        now = c.at;
        Reply r = Collect(a, c.body);
        EXPECT_EQ(r.status, c.status) << r.body;
        if (c.status == 200) {
            EXPECT_EQ(Body(r)["subscription"]["collected_at"], c.at);
        }
        if (c.status == 409) {
            EXPECT_EQ(Body(r)["success"], false);
        }
    }
    EXPECT_EQ(service.CollectSubscription(a.session, a.id, "{not json").status, 400);
}

}  // namespace
