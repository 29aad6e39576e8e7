// The client against the back-end's sweepstakes stand-in: one signed session
// from initialisation to its end, every request verified on the other side,
// and neither key nor secret in any log line or stored file.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/crypto/SecureRandom.h"
#include "services/sweepstakes/SweepstakesConfig.h"
#include "tests/services/sweepstakes/SweepstakesFixture.h"
#include "tests/support/BackendProcess.h"

namespace sweepstakes_test {
namespace {

// The fixture starts a real back-end process, and SetUp tells it which key, secret, campaign and
// prizes to expect. The test then drives the client over real sockets, while Client() opens a
// separate plain HTTP connection for reading the back-end's journal and for resending a request
// outside the client.
class SweepstakesClient : public SweepstakesFixture {
protected:
    void SetUp() override {
        SweepstakesFixture::SetUp();
        // The constructor accepts 32 characters for the key and for the secret. Both are drawn
        // anew in SetUp, so finding one later in a log or file can only come from this run.
        key = engine::SecureRandom::Hex(16);
        secret = engine::SecureRandom::Hex(16);
        // The back-end gets the same frozen second the client stamps on its requests, so both
        // sides agree on the time whatever the real clock says.
        const Json control{{"api_key", key},
                           {"api_secret", secret},
                           {"campaign", 1},
                           {"prizes", Json::array({{{"type", "cash"}, {"value", 10.005}},
                                                   {{"type", "coins"}, {"value", 500}, {"frequency", 20}}})},
                           {"now", NowSeconds()}};
        auto res = Client().Put("/test/sweepstakes", control.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200);
    }

    httplib::Client Client() {
        httplib::Client c(backend.Host(), backend.Port());
        c.set_read_timeout(std::chrono::seconds(20));
        return c;
    }

    Json Journal() {
        auto res = Client().Get("/test/sweepstakes");
        // A result without a response tests false, so it must be checked before its status is
        // read. ASSERT macros need a void function, hence the recorded failure and the empty
        // object, which lets the caller go on while the test still counts as failed.
        if (!res || res->status != 200) {
            ADD_FAILURE() << "no journal";
            return Json::object();
        }
        return Json::parse(res->body);
    }

    // Every file below `folder` that holds `text`.
    static std::vector<std::string> FilesHolding(const std::filesystem::path& folder, const std::string& text) {
        std::vector<std::string> found;
        std::error_code ec;
        // A folder that was never created holds nothing, which counts as no match.
        if (!std::filesystem::exists(folder, ec)) return found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(text) != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }

    hbtest::BackendProcess backend;
    std::string key, secret;
};

// The recorded callbacks add up over the whole test, so their positions are fixed: 0 is the early
// ping, 1 initialize, 2 and 3 the performs, 4 redeem, 5 payout, 6 terminate. A call added in
// between shifts the later indexes and counts.
TEST_F(SweepstakesClient, SignedSessionFromInitializeToTerminate) {
    const harbrook::sweepstakes::SweepstakesConfig config;
    auto client = MakeClient(config.ServerAddress(backend.BaseUrl()), key, secret, config.campaignId);

    // Without a session nothing goes out and the caller hears an empty table at once.
    client->Ping(Record());
    // No frame is stepped before this check, so the callback must have run inside Ping itself.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].endpoint, "ping");
    EXPECT_EQ(heard[0].payload, Json::object());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "[WARNING] Trying to make an API call while Sweepstakes is not initialized!"));
    EXPECT_TRUE(Journal()["requests"].empty());

    client->Initialize(Record());
    ASSERT_TRUE(HeardAtLeast(2)) << backend.ReadLog();
    EXPECT_EQ(heard[1].endpoint, "initialize");
    ASSERT_TRUE(client->Initialized());
    EXPECT_FALSE(client->DeviceHash().empty());
    EXPECT_EQ(client->ApplicationName(), "Quiz Sweepstakes");
    EXPECT_TRUE(client->User().contains("id"));
    ASSERT_EQ(client->GetDistribution().size(), 2u);
    EXPECT_EQ(client->GetDistribution()[0].Type, "cash");
    // The prize was set up as 10.005, and cash is rounded to cents with halves going to the even
    // cent, which gives 10.00. It had no frequency, so the next check expects 1.
    EXPECT_DOUBLE_EQ(client->GetDistribution()[0].Value(), 10.00);
    EXPECT_EQ(client->GetDistribution()[0].Frequency, 1);
    EXPECT_FALSE(client->GetDistribution()[1].value.has_value());  // only cash prizes carry a value
    EXPECT_EQ(client->GetDistribution()[1].Frequency, 20);
    // Terminate drops the client's session, so a copy is kept to compare with what the back-end
    // says it destroyed.
    const std::string session = client->Session();

    // One after the other: two answers in flight may come back in either order.
    client->Perform("answered_streak", {"5"}, Record());
    ASSERT_TRUE(HeardAtLeast(3));
    client->Perform("answered_streak", {"6"}, Record());
    ASSERT_TRUE(HeardAtLeast(4));
    EXPECT_EQ(client->Entries(), 2);
    EXPECT_EQ(client->Session(), session);

    client->Redeem(1, Record());
    ASSERT_TRUE(HeardAtLeast(5));
    // One of the two entries is spent and 0.05 won. The last values hold the state before the
    // redemption: 2 entries and a balance of 0.
    EXPECT_EQ(client->Entries(), 1);
    EXPECT_DOUBLE_EQ(client->Balance(), 0.05);
    EXPECT_EQ(client->LastEntries(), 2);
    EXPECT_DOUBLE_EQ(client->LastBalance(), 0.0);

    // The same signed redemption once more: refused, nothing moves.
    Json journal = Journal();
    ASSERT_FALSE(journal["requests"].empty());
    // Nothing was sent after the redemption, so it is the newest journal entry. Its body still has
    // the original id, time, seed and signature, which makes the repeat exact.
    const Json redeem = journal["requests"].back();
    ASSERT_EQ(redeem["endpoint"], "redeem");
    auto again = Client().Post("/sweepstakes/v1/redeem", redeem["body"].dump(), "application/json");
    // A refusal also travels with status 200; it shows in the error flag and the reason inside the
    // body.
    ASSERT_TRUE(again && again->status == 200);
    const Json refused = Json::parse(again->body);
    EXPECT_TRUE(refused["response"]["error"].get<bool>());
    EXPECT_EQ(refused["payload"]["reason"], "repeated request");

    client->Payout("pat@example.org", "Pat", "Lee", "1 Main St", "Springfield", "IL", "62701", "5551234567",
                   "1990-01-01", "paypal", Record());
    ASSERT_TRUE(HeardAtLeast(6));
    EXPECT_EQ(heard[5].endpoint, "payout");
    // A missing amount reads as 0 and fails the comparison. The payout takes the whole balance and
    // leaves the remaining entry alone.
    EXPECT_DOUBLE_EQ(heard[5].payload.value("paid", 0.0), 0.05);
    EXPECT_DOUBLE_EQ(client->Balance(), 0.0);
    EXPECT_EQ(client->Entries(), 1);

    client->Terminate(Record());
    ASSERT_TRUE(HeardAtLeast(7));
    EXPECT_EQ(heard[6].payload["destroyed"], session);
    EXPECT_FALSE(client->Initialized());
    EXPECT_FALSE(log().Contains("Sweepstakes Session Mismatch!"));

    // What the stand-in saw: every request the client sent, each verified; the
    // replay was the only refusal. The phone arrived as text.
    journal = Journal();
    std::vector<std::string> endpoints;
    for (const Json& r : journal["requests"]) {
        endpoints.push_back(r["endpoint"].get<std::string>());
        EXPECT_EQ(r["body"]["request"]["signature"].get<std::string>().size(), 128u);
        if (r["endpoint"] == "payout") {
            EXPECT_EQ(r["body"]["payload"]["phone"], Json("5551234567"));
        }
    }
    // Redeem appears once here although it was posted twice, because the journal lists the repeat
    // under its refusals.
    EXPECT_EQ(endpoints,
              (std::vector<std::string>{"initialize", "perform", "perform", "redeem", "payout", "terminate"}));
    ASSERT_EQ(journal["refused"].size(), 1u);
    EXPECT_EQ(journal["refused"][0]["reason"], "repeated request");

    // The initialize payload carries the key itself, so the journal check also proves that the
    // back-end masks it before recording. The search covers both logs, the journal and the files
    // in both data folders.
    for (const std::string& hidden : {key, secret}) {
        for (const auto& entry : log().Entries()) EXPECT_EQ(entry.message.find(hidden), std::string::npos) << entry.message;
        EXPECT_EQ(backend.ReadLog().find(hidden), std::string::npos);
        EXPECT_EQ(journal.dump().find(hidden), std::string::npos);
        for (const auto& folder : {tempDir, std::filesystem::path(backend.DataDir())})
            EXPECT_EQ(FilesHolding(folder, hidden), std::vector<std::string>{}) << folder;
    }
}

}  // namespace
}  // namespace sweepstakes_test
