// Account restore on the back-end: codes bound to the player and address,
// their tries, lifetime and hourly limit on the server clock; verification
// offering another player's progress; import and keep; sign-out; and the
// player-scoped checks of every route.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "engine/base/Log.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::Reply;
using backend::Service;

// Counted in seconds, as the steps added to it in the tests show: 601 for just over ten minutes,
// 3600 for an hour. A fixed start lets last_played be compared exactly.
constexpr double kStart = 1'800'000'000.0;

// Returns a discarded value for text that is not JSON, without a throw from the parser. Objects of
// this Json type compare in key order, so expected objects must list their keys in the order of
// the reply.
Json Body(const Reply& r) { return Json::parse(r.body, nullptr, false); }

class ImportRoutesTest : public ::testing::Test {
protected:
    // The clock reads the member at each call, so a test moves the server's time just by adding to
    // now.
    void SetUp() override {
        engine::Log::SetEcho(false);
        service.SetClock([this] { return now; });
    }
    // Filled by position in Create: id, session, support.
    struct Player {
        std::string id, session, support;
    };
    // The optional user record lets a test start a player with progress already made. Values such
    // as the level are given as text there, which matters for the number checks on an offer.
    Player Create(const std::string& device, Json user = Json::object()) {
        Reply r = service.CreateUser(Json{{"device", device}, {"user", user}}.dump());
        EXPECT_EQ(r.status, 200) << r.body;
        const Json b = Body(r);
        return {b["user"]["id"], r.session, b["user"]["support"]};
    }
    // Uses the player's own session and id, so a refusal here is about the address or the limit
    // and not about who is calling.
    Reply Login(const Player& p, const std::string& email) {
        return service.ImportLogin(p.session, p.id, Json{{"email", email}}.dump());
    }
    Reply Verify(const Player& p, const std::string& code, const std::string& email) {
        return service.ImportVerify(p.session, p.id, Json{{"code", code}, {"email", email}}.dump());
    }
    // Takes the first code listed, which the tests rely on being the newest for the address. An
    // address with no codes gives an empty string, so the size checks fail cleanly instead of an
    // index going out of range.
    std::string LatestCode(const std::string& email) {
        const Json codes = Body(service.ReadOutbox(email))["codes"];
        return codes.empty() ? std::string() : codes[0].get<std::string>();
    }
    // Gives five digits that differ from the code in each case: "11111" becomes "22222", and
    // anything else becomes "11111". A fixed wrong value would by chance be right now and then, as
    // codes are drawn.
    static std::string Wrong(const std::string& code) { return code == "11111" ? "22222" : "11111"; }

    // Declared before the service because the service's clock reads it: members are built in order
    // and destroyed in reverse, so it outlives the service.
    double now = kStart;
    Service service{":memory:"};
};

// The address is written in three different letter cases for the sign-in, the outbox and the
// check, so matching must ignore case. The one wrong try in between must not use up the code.
TEST_F(ImportRoutesTest, NewAddressSignsInWithItsCode) {
    const Player p = Create("device-p");
    Reply sent = Login(p, "Pat@Example.com");
    ASSERT_EQ(sent.status, 200) << sent.body;
    EXPECT_EQ(Body(sent), (Json{{"success", true}, {"status", "email_confirmation"}}));
    const std::string code = LatestCode("pat@example.com");
    ASSERT_EQ(code.size(), 5u);
    EXPECT_EQ(Body(Verify(p, Wrong(code), "pat@example.com")), (Json{{"success", false}}));
    EXPECT_EQ(Body(Verify(p, code, "PAT@example.COM")),
              (Json{{"success", true}, {"verified", true}, {"status", "new_user"}}));
    // A code is good once.
    EXPECT_EQ(Body(Verify(p, code, "pat@example.com"))["success"], false);
}

TEST_F(ImportRoutesTest, ANewSignInReplacesThePendingCode) {
    const Player p = Create("device-p");
    ASSERT_EQ(Login(p, "pat@example.com").status, 200);
    const std::string first = LatestCode("pat@example.com");
    ASSERT_EQ(Body(Login(p, "pat@example.com"))["success"], true);
    const std::string second = LatestCode("pat@example.com");
    ASSERT_EQ(second.size(), 5u);
    // Two draws agree once in 100000; then the old code is the new one.
    if (first != second) {
        // This failed try is made while the second code is pending. One wrong try is below the
        // limit of five, so the second code must still pass afterwards.
        EXPECT_EQ(Body(Verify(p, first, "pat@example.com"))["success"], false) << "the first code is void";
    }
    EXPECT_EQ(Body(Verify(p, second, "pat@example.com"))["status"], "new_user");
}

// Follows one address through four sign-ins: the first code is spent by tries, the second by time,
// the third stays pending, and the fourth request is refused until the clock moves on.
TEST_F(ImportRoutesTest, CodesAreVoidAfterFiveTriesOrTenMinutesAndLimitedPerHour) {
    const Player p = Create("device-p");
    ASSERT_EQ(Login(p, "pat@example.com").status, 200);
    std::string code = LatestCode("pat@example.com");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Body(Verify(p, Wrong(code), "pat@example.com"))["success"], false);
    // The right code is sent as the sixth try, so its refusal comes from the count of tries and
    // not from the value.
    EXPECT_EQ(Body(Verify(p, code, "pat@example.com"))["success"], false) << "spent after five tries";

    ASSERT_EQ(Body(Login(p, "pat@example.com"))["success"], true);
    code = LatestCode("pat@example.com");
    // One second past the ten minutes. The hourly count keeps running meanwhile: two codes were
    // sent at the start and the next is sent 601 seconds later, still within the hour.
    now += 601;
    EXPECT_EQ(Body(Verify(p, code, "pat@example.com"))["success"], false) << "void after ten minutes";

    // The third code of this hour is the last one.
    ASSERT_EQ(Body(Login(p, "pat@example.com"))["success"], true);
    code = LatestCode("pat@example.com");
    EXPECT_EQ(Body(Login(p, "pat@example.com"))["success"], false);
    // A refused request sends nothing, so the newest code in the outbox is still the third.
    EXPECT_EQ(LatestCode("pat@example.com"), code);
    // The clock now stands 4201 seconds after the start. The first two codes are 4201 seconds old
    // and the third exactly 3600.
    now += 3600;
    EXPECT_EQ(Body(Login(p, "pat@example.com"))["success"], true);
    // Another address than the pending one is refused.
    EXPECT_EQ(Body(Verify(p, LatestCode("pat@example.com"), "other@example.com"))["success"], false);
}

// Player a proves the address first and becomes its holder; b then proves the same address and is
// offered a's progress. The levels 40 and 3 and the credits 5000 and 200 differ, so it is plain
// whose values come back.
TEST_F(ImportRoutesTest, VerifiedAddressOfAnotherPlayerOffersItsProgressAndImportsIt) {
    const Player a = Create("device-a", Json{{"level", "40"}, {"credits", "5000"}, {"stars", "1200"}, {"email", ""},
                                             {"verified_email", "False"}, {"apple_user_id", "001.old"}});
    ASSERT_EQ(Login(a, "pat@example.com").status, 200);
    ASSERT_EQ(Body(Verify(a, LatestCode("pat@example.com"), "pat@example.com"))["status"], "new_user");

    // Moves time on so that a's last_played, expected to be the start time, cannot be mistaken for
    // the moment of the offer.
    now += 100;
    const Player b = Create("device-b", Json{{"level", "3"}, {"credits", "200"}});
    ASSERT_EQ(Login(b, "pat@example.com").status, 200);
    const Json offer = Body(Verify(b, LatestCode("pat@example.com"), "pat@example.com"));
    EXPECT_EQ(offer["status"], "progression");
    EXPECT_EQ(offer["verified"], true);
    // The stored text "40" is offered as the number 40. In the same way coins comes from credits
    // and golden_currency from stars, while the imported record below keeps its values as text.
    EXPECT_EQ(offer["progression"]["level"], 40);
    for (const char* key : {"level", "coins", "golden_currency"})
        EXPECT_TRUE(offer["progression"][key].is_number_integer()) << key << " is a whole number";
    EXPECT_EQ(offer["progression"]["coins"], 5000);
    EXPECT_EQ(offer["progression"]["golden_currency"], 1200);
    EXPECT_EQ(offer["progression"]["last_played"], static_cast<std::int64_t>(kStart));

    const Json imported = Body(service.ImportDecide(b.session, b.id, R"({"import": 1})"));
    EXPECT_EQ(imported["success"], true);
    EXPECT_EQ(imported["status"], "imported");
    EXPECT_EQ(imported["old_support_id"], a.support);
    EXPECT_EQ(imported["user"]["id"], b.id) << "the user record stays this player's";
    EXPECT_EQ(imported["user"]["level"], "40");
    EXPECT_EQ(imported["user"]["credits"], "5000");
    // Reads the record again to show that the import was stored and not just put in the answer.
    // The level is a's, but the support code remains b's own.
    const Json stored = Body(service.ReadPlayer(b.id))["player"]["user"];
    EXPECT_EQ(stored["level"], "40");
    EXPECT_EQ(stored["support"], b.support);
    // The old record's contact stays behind; the signed-in address comes with the import.
    EXPECT_EQ(imported["user"]["email"], "pat@example.com");
    EXPECT_EQ(imported["user"]["verified_email"], "True");
    // The key may be missing after the import, so an empty string is the default; what must not
    // appear is a's old value.
    EXPECT_NE(imported["user"].value("apple_user_id", std::string()), "001.old");
    // The old record is kept and marked with the id of the player who took over its progress.
    EXPECT_EQ(Body(service.ReadPlayer(a.id))["player"]["user"]["merged_into"], b.id);
    // The offer is used up.
    EXPECT_EQ(Body(service.ImportDecide(b.session, b.id, R"({"import": 1})"))["success"], false);
}

// Declining the offer answers "new_user", as a first sign-in does, yet it also takes the address
// away from a. That is why a, its first holder, later gets an offer in turn.
TEST_F(ImportRoutesTest, KeepingMovesTheAddressAndLogoutEndsTheLink) {
    const Player a = Create("device-a", Json{{"level", "9"}});
    ASSERT_EQ(Login(a, "pat@example.com").status, 200);
    ASSERT_EQ(Body(Verify(a, LatestCode("pat@example.com"), "pat@example.com"))["status"], "new_user");
    const Player b = Create("device-b");
    Login(b, "pat@example.com");
    ASSERT_EQ(Body(Verify(b, LatestCode("pat@example.com"), "pat@example.com"))["status"], "progression");
    EXPECT_EQ(Body(service.ImportDecide(b.session, b.id, R"({"import": 0})"))["status"], "new_user");
    // The address now belongs to b: a signing in again is offered b's progress.
    Login(a, "pat@example.com");
    EXPECT_EQ(Body(Verify(a, LatestCode("pat@example.com"), "pat@example.com"))["status"], "progression");
    // Player a has an open offer at this point. The decision after the logout fails, so signing
    // out drops the offer too.
    EXPECT_EQ(Body(service.ImportLogout(a.session, a.id))["status"], "logout");
    EXPECT_EQ(Body(service.ImportDecide(a.session, a.id, R"({"import": 1})"))["success"], false);
}

TEST_F(ImportRoutesTest, EveryRouteChecksThePlayerTheSessionAndTheBody) {
    const Player p = Create("device-p"), q = Create("device-q");
    struct Case {
        const char* name;
        Reply reply;
        int status;
        bool success;
    };
    // The calls run while this table is being built, from top to bottom, and the loop only
    // compares. None of the sign-ins here is accepted, so the row "import without a sign-in"
    // really has nothing pending.
    const Case cases[] = {
        {"unknown player", service.ImportLogin(p.session, "nobody", R"({"email": "a@b.co"})"), 404, false},
        {"no session", service.ImportLogin("", p.id, R"({"email": "a@b.co"})"), 401, false},
        {"another player's session", service.ImportLogin(q.session, p.id, R"({"email": "a@b.co"})"), 403, false},
        {"malformed body", service.ImportLogin(p.session, p.id, "email=a@b.co"), 400, false},
        {"no address", service.ImportLogin(p.session, p.id, R"({"email": 5})"), 400, false},
        {"an address the pattern refuses", service.ImportLogin(p.session, p.id, R"({"email": "a@localhost"})"), 200, false},
        {"a bare platform id", service.ImportLogin(p.session, p.id, R"({"apple_user_id": "001.abc"})"), 200, false},
        {"verification without a code", service.ImportVerify(p.session, p.id, R"({"email": "a@b.co"})"), 400, false},
        {"verification of another player", service.ImportVerify(q.session, p.id, R"({"code": "12345", "email": "a@b.co"})"), 403, false},
        {"import that is no 1 or 0", service.ImportDecide(p.session, p.id, R"({"import": true})"), 400, false},
        {"import without a sign-in", service.ImportDecide(p.session, p.id, R"({"import": 1})"), 200, false},
        {"logout without a session", service.ImportLogout("", p.id), 401, false},
    };
    for (const auto& c : cases) {
        // Two kinds of refusal appear: a wrong caller or malformed body gets an error status,
        // while a well-formed request that cannot be granted gets 200 with success false.
        EXPECT_EQ(c.reply.status, c.status) << c.name << ": " << c.reply.body;
        const Json b = Body(c.reply);
        EXPECT_EQ(b["success"], c.success) << c.name;
        EXPECT_FALSE(b.contains("error_status")) << c.name;
    }
}

}  // namespace
