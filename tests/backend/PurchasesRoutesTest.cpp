// The receipt check: a receipt verifies with the store's key or is refused,
// belongs to the first player who verified it, and is granted once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Parsing runs with exceptions off, so a body that is not JSON gives a discarded value here;
// looking a key up in that value still throws.
Json Body(const Reply& reply) { return Json::parse(reply.body, nullptr, false); }

// Googletest builds a new fixture for each test, so every test starts with its own key pair, an
// empty in-memory service and a key file that matches the pair.
class PurchasesRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id keeps test programs that run at the same time from overwriting each
        // other's key file. Tests in one process share the name, which works because they run one
        // after another and each writes the file again.
        keyFile = (std::filesystem::temp_directory_path() / ("hb-store-key-" + std::to_string(::getpid()) + ".txt")).string();
        WriteKey(keys.publicKey);
        service.SetStoreKeyFile(keyFile);
    }
    void TearDown() override { std::filesystem::remove(keyFile); }

    // Truncating replaces the former key whole. The stream closes when the function returns, so
    // the new key is on disk before the next check reads it. The line break means the reader has
    // to cope with white space after the Base64 text.
    void WriteKey(const std::string& rawKey) {
        std::ofstream out(keyFile, std::ios::trunc);
        out << engine::Encoding::Base64Encode(rawKey) << "\n";
    }
    struct Player {
        std::string id, session;
    };
    // EXPECT is used because googletest's ASSERT macros return without a value and so cannot stand
    // in a function that returns a Player.
    Player Create(const std::string& device) {
        Reply r = service.CreateUser(Json{{"device", device}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return {Body(r)["user"]["id"].get<std::string>(), r.session};
    }
    // A signed purchase JSON as the store writes it.
    static std::string PurchaseJson(const std::string& tx, const std::string& sku, int state = 0) {
        return Json{{"orderId", tx}, {"packageName", "com.harbrook.zorbalee"}, {"productId", sku},
                    {"purchaseTime", 1780000000000}, {"purchaseState", state}, {"purchaseToken", "tok-" + tx}}
            .dump();
    }
    // The signature covers the exact bytes of `json`, and that same string is sent as
    // `purchase_json`. The product and transaction id are stated twice, once outside and once
    // inside the signed text as `productId` and `orderId`, so a test can make the two disagree.
    Json Receipt(const std::string& tx, const std::string& sku = "com.harbrook.zorbalee.credits1", int state = 0) const {
        const std::string json = PurchaseJson(tx, sku, state);
        return Json{{"sku", sku},
                    {"package", "id_credits1"},
                    {"transaction_id", tx},
                    {"purchase_json", json},
                    {"signature", engine::Encoding::Base64Encode(*engine::Ed25519::Sign(keys.seed, json))}};
    }
    // Session and id come from the same player here. Tests that mix two players, or send text that
    // is not JSON, call the service directly.
    Reply Verify(const Player& p, const Json& body) { return service.VerifyPurchase(p.session, p.id, body.dump()); }
    Reply Granted(const Player& p, const std::string& tx, const Json& body = Json{{"granted", true}}) {
        return service.MarkPurchaseGranted(p.session, p.id, tx, body.dump());
    }
    Json Rows(const Player& p) { return Body(service.ReadPurchases(p.id))["purchases"]; }

    engine::Ed25519::KeyPair keys = engine::Ed25519::Generate();
    std::string keyFile;
    Service service{":memory:"};
};

TEST_F(PurchasesRoutesTest, AReceiptIsVerifiedOnceGrantedOnceAndOwnedByItsFirstPlayer) {
    const Player a = Create("device-a"), b = Create("device-b");
    Reply first = Verify(a, Receipt("LS-1"));
    ASSERT_EQ(first.status, 200) << first.body;
    // With ordered_json the order of the keys counts in the comparison, and an extra key fails it
    // too.
    EXPECT_EQ(Body(first), (Json{{"success", true}, {"status", "verified"}, {"transaction_id", "LS-1"}}));
    EXPECT_EQ(Body(Verify(a, Receipt("LS-1")))["status"], "verified") << "a repeat before the grant";

    // The receipt is genuine, so only ownership can refuse it. The status text is
    // "already_granted" even though the first player's purchase is merely verified at this point.
    Reply claim = Verify(b, Receipt("LS-1"));
    EXPECT_EQ(claim.status, 409);
    EXPECT_EQ(Body(claim)["status"], "already_granted");
    EXPECT_FALSE(Body(claim)["success"].get<bool>());
    // The answer is the same 404 as for a transaction nobody verified, not a 403.
    EXPECT_EQ(Granted(b, "LS-1").status, 404) << "another player cannot mark it";

    // Marking twice has to give the same answer, so a client that lost the first reply can repeat
    // the call.
    for (int i = 0; i < 2; ++i) {
        Reply g = Granted(a, "LS-1");
        ASSERT_EQ(g.status, 200) << g.body;
        EXPECT_EQ(Body(g), (Json{{"success", true}, {"status", "granted"}}));
    }
    // The owner gets the same status text as the refused player did, but with `success` true. A
    // client has to read both fields to tell the two apart.
    EXPECT_EQ(Body(Verify(a, Receipt("LS-1"))), (Json{{"success", true}, {"status", "already_granted"}}));
    EXPECT_EQ(Verify(b, Receipt("LS-1")).status, 409);

    const Json rows = Rows(a);
    // Three checks by the owner, two by the other player and the repeated grant must leave a
    // single row. ASSERT stops the test before `rows[0]` is read from an empty list.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["transaction_id"], "LS-1");
    EXPECT_EQ(rows[0]["player_id"], a.id);
    EXPECT_EQ(rows[0]["sku"], "com.harbrook.zorbalee.credits1");
    EXPECT_EQ(rows[0]["package"], "id_credits1");
    EXPECT_EQ(rows[0]["state"], "granted");
    EXPECT_TRUE(Rows(b).empty());
    EXPECT_EQ(Granted(a, "LS-404").status, 404) << "a transaction nobody verified";
}

TEST_F(PurchasesRoutesTest, RefusedReceiptsAndPendingPaymentsKeepNothing) {
    const Player a = Create("device-a");
    const Json good = Receipt("LS-7");
    struct Case {
        const char* name;
        Json body;
        int status;
    };
    Json otherKey = good;
    const auto stranger = engine::Ed25519::Generate();
    // The stranger signs the unchanged purchase text, so the signature is well formed and fails
    // only against the store's key.
    otherKey["signature"] = engine::Encoding::Base64Encode(*engine::Ed25519::Sign(stranger.seed, good["purchase_json"].get<std::string>()));
    Json edited = good;
    edited["purchase_json"] = PurchaseJson("LS-7", "com.harbrook.zorbalee.credits6");
    Json otherTx = good;
    // The signature still fits the purchase JSON here. The refusal has to come from comparing LS-8
    // outside with the signed LS-7.
    otherTx["transaction_id"] = "LS-8";
    Json otherSku = good;
    otherSku["sku"] = "com.harbrook.zorbalee.credits6";
    Json notBase64 = good;
    notBase64["signature"] = "%%%";
    Json missing = good;
    missing.erase("signature");
    Json wrongType = good;
    wrongType["transaction_id"] = 7;
    // A body of the wrong shape gives 400, while a well-formed receipt that does not hold up gives
    // 422. The pending case is correctly signed and differs by its purchase state, 4 instead of 0,
    // so it is a success that stores nothing.
    const Case cases[] = {
        {"signed with another key", otherKey, 422},
        {"purchase JSON changed after signing", edited, 422},
        {"another transaction id than signed", otherTx, 422},
        {"another product than signed", otherSku, 422},
        {"a signature that is not Base64", notBase64, 422},
        {"no signature", missing, 400},
        {"a number for the transaction id", wrongType, 400},
        {"a pending payment", Receipt("LS-9", "com.harbrook.zorbalee.credits1", 4), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = Verify(a, c.body);
        EXPECT_EQ(r.status, c.status) << r.body;
        if (c.status == 200) {
            EXPECT_EQ(Body(r), (Json{{"success", true}, {"status", "pending"}}));
        } else {
            EXPECT_FALSE(Body(r)["success"].get<bool>());
        }
    }
    EXPECT_EQ(service.VerifyPurchase(a.session, a.id, "{not json").status, 400);
    EXPECT_TRUE(Rows(a).empty()) << "nothing refused or pending is kept";
    // LS-7 was never stored, so a lookup would give 404. The 400 shows that the body is checked
    // first.
    EXPECT_EQ(Granted(a, "LS-7", Json{{"granted", "yes"}}).status, 400);
}

TEST_F(PurchasesRoutesTest, TheKeyIsReadAtEachCheck) {
    const Player a = Create("device-a");
    std::filesystem::remove(keyFile);
    EXPECT_EQ(Verify(a, Receipt("LS-1")).status, 422) << "no key: every receipt is refused";
    // The file holds valid Base64, but it decodes to five bytes and an Ed25519 public key has 32.
    WriteKey("short");
    EXPECT_EQ(Verify(a, Receipt("LS-1")).status, 422) << "a key that is no key";
    WriteKey(keys.publicKey);
    // The same receipt was refused twice above, so a refusal must not leave anything behind that
    // blocks a later check.
    EXPECT_EQ(Verify(a, Receipt("LS-1")).status, 200) << "the key written after the start is used";
}

TEST_F(PurchasesRoutesTest, OnlyTheCallersOwnSessionReachesItsPurchases) {
    const Player a = Create("device-a"), b = Create("device-b");
    const Json receipt = Receipt("LS-1");
    EXPECT_EQ(service.VerifyPurchase("", a.id, receipt.dump()).status, 401);
    EXPECT_EQ(service.VerifyPurchase(b.session, a.id, receipt.dump()).status, 403);
    // No purchase LS-1 exists, yet the answers are 401 and 403 rather than 404: the session is
    // checked before the transaction is looked up.
    EXPECT_EQ(service.MarkPurchaseGranted("", a.id, "LS-1", R"({"granted": true})").status, 401);
    EXPECT_EQ(service.MarkPurchaseGranted(b.session, a.id, "LS-1", R"({"granted": true})").status, 403);
    EXPECT_TRUE(Rows(a).empty());
}

// Over HTTP: the routes, the store key given on the command line, and the
// journal that never keeps a receipt.
TEST(PurchasesHttpTest, RoutesAnswerOverHttpAndTheJournalKeepsNoReceipt) {
    hbtest::BackendProcess server;
    const auto keys = engine::Ed25519::Generate();
    {
        // The inner block closes the stream, which flushes the key to disk before the first
        // request is sent.
        std::ofstream out(server.StoreKeyPath());
        out << engine::Encoding::Base64Encode(keys.publicKey) << "\n";
    }
    httplib::Client c(server.Host(), server.Port());
    auto made = c.Post("/api/users", Json{{"device", "http-device"}}.dump(), "application/json");
    // The result is false when no response arrived, so it is tested before the status is read
    // through it.
    ASSERT_TRUE(made && made->status == 200);
    const std::string id = Json::parse(made->body)["user"]["id"].get<std::string>();
    httplib::Headers session{{"Cookie", hbtest::BackendProcess::SessionCookie(made->get_header_value("Set-Cookie"))}};
    const std::string json = Json{{"orderId", "LS-0000000001"}, {"productId", "sku.one"}, {"purchaseState", 0},
                                  {"purchaseToken", "secret-token"}}
                                 .dump();
    const std::string signature = engine::Encoding::Base64Encode(*engine::Ed25519::Sign(keys.seed, json));
    const Json body{{"sku", "sku.one"}, {"package", "id_credits1"}, {"transaction_id", "LS-0000000001"},
                    {"purchase_json", json}, {"signature", signature}};
    auto verified = c.Post("/api/purchases/" + id, session, body.dump(), "application/json");
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->status, 200) << verified->body;
    EXPECT_EQ(Json::parse(verified->body)["status"], "verified");
    // The same body without the cookie is refused, although this purchase has already been
    // verified.
    EXPECT_EQ(c.Post("/api/purchases/" + id, body.dump(), "application/json")->status, 401);

    auto granted = c.Put("/api/purchases/" + id + "/LS-0000000001", session, R"({"granted": true})", "application/json");
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->status, 200) << granted->body;
    auto rows = c.Get("/test/purchases/" + id);
    ASSERT_TRUE(rows && rows->status == 200);
    EXPECT_EQ(Json::parse(rows->body)["purchases"][0]["state"], "granted");

    auto journal = c.Get("/test/requests");
    ASSERT_TRUE(journal);
    // The token occurs only inside `purchase_json`, so finding it would mean that the signed text
    // had been written to the journal.
    EXPECT_EQ(journal->body.find("secret-token"), std::string::npos);
    EXPECT_EQ(journal->body.find(signature), std::string::npos);
    EXPECT_NE(journal->body.find("LS-0000000001"), std::string::npos) << "the rest of the body is kept";
}

}  // namespace
