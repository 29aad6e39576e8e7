// Two players' club requests against the stand-in back-end: player A through
// the game's own leagues client, player B over plain HTTP with the session of
// its own user sync.
#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "tests/framework/BackendFixture.h"
#include "tests/social/leagues/LeaguesNotes.h"

namespace {

using engine::Json;
using MXR::Social::Profile;
using namespace MXR::Social::Leagues;

// Runs the leagues requests against a live back-end process and checks three things for most
// steps: the JSON reply, what the game's own types decode from it, and which notifications were
// posted. Each test first calls BootUntilNamed, which leaves player A with a membership and no
// traffic in flight. Request then turns the client's callback style into a plain call by stepping
// the game until an answer or an error shows. Http goes round the game client, so what player B
// does reaches A only through A's later requests.
class LeaguesProtocol : public framework_test::BackendFrameworkTest {
protected:
    // The controller's statics would otherwise outlive the test and carry into the next one in the
    // same process.
    void TearDown() override {
        LeaguesServerController::ResetStatics();
        BackendFrameworkTest::TearDown();
    }

    // Sends through the game's client and steps until the answer came; the
    // reply when the request succeeded.
    // A failed reply logs "LEAGUES ERROR: " instead of answering.
    template <class Send>
    std::optional<Json> Request(Send send) {
        // Shared with the callback because Request can give up before an answer arrives. A late
        // reply then still writes to memory that exists, not to a local of a finished call.
        auto reply = std::make_shared<std::optional<Json>>();
        // Errors logged earlier must not end this wait: with 2 already in the log, only a third
        // one does.
        const int errorsBefore = LeaguesErrors();
        send([reply](const Json& r) { *reply = r; });
        StepUntil([&] { return reply->has_value() || LeaguesErrors() > errorsBefore; });
        // Reached on a logged leagues error or when stepping ends without an answer. The failure
        // added here is not fatal, so an empty optional still goes back to the caller, which has
        // to assert on it before reading the reply. The journal comes over a connection of its own
        // and may itself be missing.
        if (!reply->has_value()) {
            httplib::Client control(backend.Host(), backend.Port());
            auto journal = control.Get("/test/requests");
            std::string lines;
            for (const auto& e : log().Entries()) lines += e.message.substr(0, 300) + "\n";
            ADD_FAILURE() << "no answer; the requests the back-end saw:\n"
                          << (journal ? journal->body.substr(0, 2000) : "") << "\nthe game's log:\n" << lines;
        }
        return *reply;
    }
    int LeaguesErrors() { return LogCount(engine::LogLevel::Error, "LEAGUES ERROR: "); }

    // Boots player A until the run's leagues manager has made its membership
    // and named it, with its timers held so that only the test's requests are heard.
    void BootUntilNamed() {
        // A fatal assertion in a helper returns from the helper only, so tests wrap this call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE(BootAndAwaitFirstSync(), nullptr) << "no first sync";
        // Leagues requests end with a change of the active scene: the start-up's
        // move out of the boot scene comes first.
        ASSERT_TRUE(StepUntil([] {
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            return active && active->name() != "Bootstrap";
        }));
        Step(5);
        ASSERT_FALSE(App::Player()->id.empty());
        // "Player" counts as not yet named, so a successful first response alone does not end the
        // wait.
        ASSERT_TRUE(StepUntil([] {
            LeaguesManager* m = LeaguesManager::Instance();
            return m && m->InitialResponseSuccess() && App::Player()->Properties().profile_name() != "Player";
        }));
        Settle();
        // The name is the player's before the back-end has it: its update must land
        // before a request asks for the membership.
        ASSERT_TRUE(StepUntil([] { return engine::HttpClient::InFlightInProcess() == 0; }));
        LeaguesManager& manager = *LeaguesManager::Instance();
        manager.nextRefresh = manager.nextSlowRefresh = 1e9f;
    }

    // Player B: its own device, user sync and session cookie.
    struct Http {
        httplib::Client client;
        std::string cookie, id;
        int membership = 0;

        explicit Http(const hbtest::BackendProcess& backend) : client(backend.Host(), backend.Port()) {}
        httplib::Headers Headers() const { return {{"Cookie", cookie}}; }
        // A request that got no response gives a null Json, so the caller's check of "success"
        // fails where a read of the missing body would crash.
        static Json Parse(const httplib::Result& res) { return res ? engine::ParseJson(res->body) : Json(); }
        // -1 matches no HTTP status, so a lost connection cannot pass for an expected 403 or 400.
        int Status(const httplib::Result& res) { return res ? res->status : -1; }
        httplib::Result Post(const std::string& path, const Json& body) {
            return client.Post(path, Headers(), engine::Dump(body), "application/json");
        }
        httplib::Result Put(const std::string& path, const Json& body) {
            return client.Put(path, Headers(), engine::Dump(body), "application/json");
        }
        httplib::Result Get(const std::string& path) { return client.Get(path, Headers()); }
    };
};

// One continuous story: each step builds on ids and club state from the ones before, so the order
// is fixed. The recorder is emptied after the requests of A that post something, which lets each
// list name one step's notifications alone.
TEST_F(LeaguesProtocol, RunsTheClubRequestsOfTwoPlayersAgainstTheBackEnd) {
    ASSERT_NO_FATAL_FAILURE(BootUntilNamed());
    const std::string aId = App::Player()->id;
    LeaguesManager& manager = *LeaguesManager::Instance();
    manager.nextRefresh = manager.nextSlowRefresh = 1e9f;
    LeaguesServerController& api = *manager.API();
    LeaguesChatController& chat = *manager.CHAT_API();
    // Made after the boot, so start-up notifications are not part of the first list.
    auto& notes = leagues_test::NoteRecorder::Make();

    // A: the first request answers with the membership.
    auto initial = Request([&](auto done) { api.InitialRequest(done); });
    ASSERT_TRUE(initial);
    auto me = std::make_shared<Profile>();
    me->Decode((*initial)["myself"], EncodableModel::TemplateModel::Server);
    EXPECT_EQ(me->Name, App::Player()->Properties().profile_name());
    // -1 is the value for a player in no club.
    EXPECT_EQ(me->GuildServerId, -1);
    ASSERT_GT(me->ServerId, 0);
    // Comparing whole vectors checks order and count too: a repeated or extra notification fails.
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnMyProfileUpdate", "OnDataUpdate"}));
    // Leagues calls identify a player by this membership id, not by the user id from the sync.
    const int aMember = me->ServerId;

    me->Name = "Clever Falcon";
    me->AvatarId = 6;
    auto named = Request([&](auto done) { api.UpdateUserInfo(*me, true, done); });
    ASSERT_TRUE(named);
    EXPECT_EQ((*named)["myself"]["name"], "Clever Falcon");
    EXPECT_EQ((*named)["myself"]["avatar"], 6);
    // Emptied without a check so that the list after the club's creation starts clean.
    notes.Take();

    // A creates a private club.
    auto draft = Guild::Create("Night Owls", 3, "Hoot hoot", me, true, 0);
    auto created = Request([&](auto done) { api.CreateGuild(*draft, done); });
    ASSERT_TRUE(created);
    // Kept for the whole test: later replies are decoded or merged into this same object.
    Guild club;
    club.Decode((*created)["guild"], EncodableModel::TemplateModel::Server);
    EXPECT_EQ(club.Name, "Night Owls");
    EXPECT_TRUE(club.InviteRequired);
    EXPECT_EQ(club.tier, 15);
    EXPECT_EQ(club.MemberCount, 1);
    EXPECT_EQ((*created)["myself"]["leader"], true);
    EXPECT_EQ((*created)["myself"]["guild_id"], club.ServerId);
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnMyProfileUpdate", "OnMyGuildUpdate", "OnDataUpdate"}));
    const std::string clubPath = "/api/league/clubs/" + std::to_string(club.ServerId);

    // B syncs, asks to join.
    Http b(backend);
    // Sent without Headers() because no session exists yet; this reply is what supplies the
    // cookie.
    auto synced = b.client.Post("/api/users", engine::Dump(Json{{"device", "device-of-b"}}), "application/json");
    ASSERT_TRUE(synced);
    ASSERT_EQ(synced->status, 200);
    b.cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
    b.id = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
    ASSERT_FALSE(b.cookie.empty());
    EXPECT_EQ(b.client.Get("/api/league/clubs/?user_id=" + b.id)->status, 401) << "no cookie, no leagues";
    // The same address as the refused request, now with the cookie.
    Json bFirst = Http::Parse(b.Get("/api/league/clubs/?user_id=" + b.id));
    ASSERT_EQ(bFirst["success"], true) << bFirst.dump();
    b.membership = bFirst["myself"]["id"].get<int>();
    Json asked = Http::Parse(b.Post("/api/league/invites/", {{"user_id", b.id}, {"guild_id", club.ServerId}}));
    ASSERT_EQ(asked["success"], true) << asked.dump();
    // The id of B's join request, which A must see in the club and pass on to accept it.
    const int requestId = asked["myself"]["pending"].get<int>();
    ASSERT_GT(requestId, 0);
    // A private club takes no one without a request.
    Json pushed = Http::Parse(b.Post(clubPath + "/join/", {{"user_id", b.id}}));
    EXPECT_EQ(pushed["errors"], Json::array({"Private club"}));
    // In this refusal "guild" is the bare club id, not the object other replies carry.
    EXPECT_EQ(pushed["guild"], club.ServerId);

    // A sees the request in its club (an unrouted read: nothing posted) and accepts it.
    auto read = Request([&](auto done) { api.GetOtherGuild(club.ServerId, aMember, done); });
    ASSERT_TRUE(read);
    club.MergeInvites((*read)["invites"]);
    // Fatal, since the next lines index the first entry.
    ASSERT_EQ(club.pendingRequests.size(), 1u);
    EXPECT_EQ(club.pendingRequests[0]->ServerId, requestId);
    EXPECT_EQ(club.pendingRequests[0]->sender->ServerId, b.membership);
    EXPECT_TRUE(notes.Take().empty());
    auto accepted = Request([&](auto done) { api.AcceptInviteRequest(requestId, aMember, done); });
    ASSERT_TRUE(accepted);
    EXPECT_EQ((*accepted)["membership"]["guild_id"], club.ServerId);
    EXPECT_TRUE((*accepted)["invites"].empty());
    // A, counted as 1 at creation, plus B.
    EXPECT_EQ((*accepted)["guild"]["member_count"], 2);
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnMyGuildUpdate", "OnGuildMembersUpdate", "OnDataUpdate"}));

    // A promotes B.
    auto promoted = Request([&](auto done) { api.PromoteMember(club.ServerId, aMember, b.membership, done); });
    ASSERT_TRUE(promoted);
    GuildMembers members;
    members.UpdateMembers((*promoted)["memberships"], EncodableModel::TemplateModel::Server, -1);
    // Fatal, since the result of Find is dereferenced below.
    ASSERT_TRUE(members.Contains(b.membership));
    EXPECT_TRUE(members.Find(b.membership)->Officer);
    EXPECT_TRUE(members.Find(aMember)->GuildMaster);
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnGuildMembersUpdate", "OnDataUpdate"}));

    // Both chat.
    auto said = Request([&](auto done) { chat.SendChat(club.ServerId, aMember, "Welcome, owl!", done, nullptr); });
    ASSERT_TRUE(said);
    EXPECT_TRUE(notes.Take().empty());
    Json bSaid = Http::Parse(b.Post(clubPath + "/chat/", {{"membership_id", b.membership}, {"message", "Thanks!"}}));
    ASSERT_EQ(bSaid["success"], true) << bSaid.dump();
    auto heard = Request([&](auto done) { chat.GetGuildChat(club.ServerId, aMember, 0, done); });
    ASSERT_TRUE(heard);
    club.MergeChat((*heard)["chat"]);
    // The list may hold earlier entries, so only the last two are compared: with 3 entries,
    // indexes 1 and 2. Fewer than two would make size() - 2 wrap round.
    ASSERT_GE(club.chat.size(), 2u);
    EXPECT_EQ(club.chat[club.chat.size() - 2], "Clever Falcon: Welcome, owl!");
    // B has not set a name, so its line carries the default one.
    EXPECT_EQ(club.chat.back(), "Player: Thanks!");
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnMyGuildChatUpdate", "OnDataUpdate"}));

    // A contributes coins and buys a multiplier.
    auto paid = Request([&](auto done) { api.ContributeCoins(club.ServerId, 150, aMember, done); });
    ASSERT_TRUE(paid);
    club.Decode((*paid)["guild"], EncodableModel::TemplateModel::Server);
    EXPECT_EQ(club.GetLeagueContributedCoins(), engine::Decimal(150));
    EXPECT_GT((*paid)["myself"]["contributed_at"].get<long long>(), 0);
    // Contributing also stamps the member's own contributed_at, so the profile is announced here
    // but not after the multiplier purchase below.
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnMyProfileUpdate", "OnMyGuildUpdate", "OnDataUpdate"}));
    // Parsed with the invariant culture so that the point is the decimal separator whatever the
    // machine's locale.
    const auto half = engine::Decimal::Parse("0.5", engine::NumberStyles::Number, engine::Culture::Invariant());
    auto bought = Request([&](auto done) { api.ContributeMultiplier(club.ServerId, half, aMember, done); });
    ASSERT_TRUE(bought);
    // The purchase adds to the multiplier: 1 + 0.5 gives 1.5, sent as a string.
    EXPECT_EQ((*bought)["points_multiplier"], "1.5");
    club.Decode((*bought)["guild"], EncodableModel::TemplateModel::Server);
    EXPECT_EQ(club.LeaguePointsMultiplier,
              engine::Decimal::Parse("1.5", engine::NumberStyles::Number, engine::Culture::Invariant()));
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"OnMyGuildUpdate", "OnDataUpdate"}));

    // B's forgeries are refused.
    EXPECT_EQ(b.Status(b.Post(clubPath + "/points/", {{"points", 500}, {"membership_id", aMember}, {"version", 2}})), 403);
    // B is an officer by now, and that rank is not enough to rename the club.
    EXPECT_EQ(b.Status(b.Put(clubPath, {{"membership_id", b.membership}, {"guild", {{"name", "B's Club"}}}})), 403);
    // Here the membership is B's own and only the points value is malformed, hence 400 and not
    // 403.
    EXPECT_EQ(b.Status(b.Post(clubPath + "/points/", {{"points", "lots"}, {"membership_id", b.membership}, {"version", 2}})),
              400);
    // Reads the back-end's own state to show that the refused requests changed nothing: the name
    // stands, points are 0 and coins are still A's 150.
    Json state = Http::Parse(b.client.Get("/test/leagues/clubs/" + std::to_string(club.ServerId)));
    EXPECT_EQ(state["guild"]["name"], "Night Owls");
    EXPECT_EQ(state["guild"]["points"], 0);
    EXPECT_EQ(state["guild"]["coins"], "150");
    EXPECT_EQ(state["memberships"].size(), 2u);
}

// The own profile reads as synced once its update is sent, so an update that a
// scene load dropped would never be sent again: it has to outlive the load.
TEST_F(LeaguesProtocol, AProfileUpdateSentJustBeforeASceneLoadStillReachesTheBackEnd) {
    ASSERT_NO_FATAL_FAILURE(BootUntilNamed());
    LeaguesDataController& dao = *LeaguesManager::DAO();
    dao.MyProfile().Name = "Lantern Heron";
    dao.UpdateMyProfileInfo(true);
    engine::SceneManager::RegisterScene("ProfileUpdateOther", [](engine::Scene&) {});
    // No step runs between sending and loading, so the update has had no chance to finish first.
    engine::SceneManager::LoadScene("ProfileUpdateOther");
    Settle();
    // The update must have landed before the next request, or the reply could still hold the old
    // name.
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::InFlightInProcess() == 0; }));

    auto initial = Request([&](auto done) { LeaguesManager::Instance()->API()->InitialRequest(done); });
    ASSERT_TRUE(initial);
    // Decoded into a fresh profile because the local one already has the new name and would prove
    // nothing about the back-end.
    auto me = std::make_shared<Profile>();
    me->Decode((*initial)["myself"], EncodableModel::TemplateModel::Server);
    EXPECT_EQ(me->Name, "Lantern Heron");
}

}  // namespace
