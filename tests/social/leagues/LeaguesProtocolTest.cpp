// The leagues REST client against a scripted request layer: what each
// endpoint sends, and how replies run through the filter, the callback and
// the notifications.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/Logger.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/social/leagues/LeaguesNotes.h"

namespace {

using engine::Json;
using MXR::Social::Profile;
using namespace MXR::Social::Leagues;

// One request exactly as the client handed it to the transport. The reply callback is kept with
// it, so a test decides when, in what order and whether the request is answered.
struct Sent {
    RequestType verb;
    std::string uri;
    Json params;
    int timeout;
    harbrook::net::JsonCallback reply;
};

using leagues_test::NoteRecorder;

// Runs the real manager and both of its clients with a transport that only records. Requests pile
// up in sent in call order, and no callback or notification runs until a test calls Answer.
class LeaguesRequests : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The player needs an id before a test sends anything: requests carry it as user_id, and
        // InitialRequest sends nothing while it is empty.
        App::player = std::make_shared<Player>();
        App::Player()->id = "5f2a";
        // The lambda captures this, so the transport must not be used once the fixture is gone.
        // Both the league client and the chat client send through it, which is why one list sees
        // them all.
        LeaguesServerController::SetTransport(
            [this](RequestType verb, const std::string& uri, const Json& params, int timeout,
                   harbrook::net::JsonCallback reply) { sent.push_back({verb, uri, params, timeout, std::move(reply)}); });
        manager = &engine::GameObject::Create("Leagues")->AddComponent<LeaguesManager>();
        api = manager->API();
        chat = manager->CHAT_API();
        recorder = &NoteRecorder::Make();
    }
    // The controller and the logger hold static state, such as the blocking marker and the log
    // switches, that would outlive a single test. It is reset while the player and the engine
    // framework are still up.
    void TearDown() override {
        LeaguesServerController::ResetStatics();
        Logger::ResetStatics();
        App::player.reset();
        FrameworkTest::TearDown();
    }

    // Answers the n-th request sent (null: an answer that was no JSON object).
    void Answer(size_t n, const Json* reply) {
        // A failed ASSERT leaves only this helper, not the calling test. It still keeps a request
        // that was never sent from being indexed.
        ASSERT_LT(n, sent.size());
        sent[n].reply("http://server" + sent[n].uri, reply ? std::make_shared<Json>(*reply) : nullptr);
    }
    // Lets tests pass a Json literal. A bare nullptr still picks the pointer overload, because a
    // standard pointer conversion ranks above building a Json from it.
    void Answer(size_t n, const Json& reply) { Answer(n, &reply); }

    // Indexed by send order. Creating the manager sends nothing in this fixture, so a test's first
    // request is number 0, and numbering goes on until the test clears the list.
    std::vector<Sent> sent;
    LeaguesManager* manager = nullptr;
    LeaguesServerController* api = nullptr;
    LeaguesChatController* chat = nullptr;
    NoteRecorder* recorder = nullptr;
};

TEST_F(LeaguesRequests, EveryEndpointSendsItsVerbPathAndParameters) {
    // The ids differ on purpose of the check: club 12, own membership 33, other member 40 and
    // invite 77. Two swapped arguments therefore show up in the path or the parameters.
    Guild club;
    club.ServerId = 12;
    club.Name = "Owls";
    club.requiredVIPLevel = 500;
    Profile me;
    me.ServerId = 33;
    me.Name = "Keen Swan";
    me.AvatarId = 4;
    me.Portrait_ID = "Moon";
    me.FacebookId = "fb9";
    me.Level = 41;
    me.goldenCurrency = 1200;
    me.UseFacebook = true;
    // Parsed with the invariant culture so that "0.5" reads the same under any locale. The request
    // is expected to carry it as the text "0.5".
    const auto multiplier = engine::Decimal::Parse("0.5", engine::NumberStyles::Number, engine::Culture::Invariant());
    // The expected body comes from the same Encode the records offer, so the rows below check that
    // the whole club is sent under "guild", not what each of its keys holds.
    const Json guild = club.Encode(EncodableModel::TemplateModel::Server);

    // Each row holds a call to run later and the request it must produce. The lambdas capture the
    // locals above by reference, so they may run only within this test.
    struct Case {
        const char* name;
        std::function<void()> call;
        RequestType verb;
        std::string path;
        // The complete parameter object. Kinds count as well as values: points travel as the
        // number 30, while coins and the multiplier travel as the strings "150" and "0.5". A call
        // with no parameters expects an empty object.
        Json params;
    } cases[] = {
        {"InitialRequest", [&] { api->InitialRequest(nullptr); }, RequestType::GET, "/api/league/clubs/",
         {{"user_id", "5f2a"}}},
        {"CreateGuild", [&] { api->CreateGuild(club, nullptr); }, RequestType::POST, "/api/league/clubs/",
         {{"guild", guild}, {"user_id", "5f2a"}}},
        {"GetOtherGuild", [&] { api->GetOtherGuild(12, 33, nullptr); }, RequestType::GET, "/api/league/clubs/12",
         {{"membership_id", 33}, {"user_id", "5f2a"}}},
        {"UpdateGuildInfo", [&] { api->UpdateGuildInfo(club, 33, nullptr); }, RequestType::PUT,
         "/api/league/clubs/12", {{"guild", guild}, {"membership_id", 33}}},
        {"ContributePoints", [&] { api->ContributePoints(12, 30, 33, nullptr); }, RequestType::POST,
         "/api/league/clubs/12/points/", {{"points", 30}, {"membership_id", 33}, {"version", 2}}},
        {"ContributePointsNoGuild", [&] { api->ContributePointsNoGuild(30, 33, nullptr); }, RequestType::POST,
         "/api/league/clubs/non_club_points", {{"points", 30}, {"membership_id", 33}, {"version", 2}}},
        {"ContributeCoins", [&] { api->ContributeCoins(12, 150, 33, nullptr, "tap1"); }, RequestType::POST,
         "/api/league/clubs/12/coins/", {{"coins", "150"}, {"membership_id", 33}, {"request_id", "tap1"}}},
        {"ContributeMultiplier", [&] { api->ContributeMultiplier(12, multiplier, 33, nullptr, "tap2"); },
         RequestType::POST, "/api/league/clubs/12/points_multiplier/",
         {{"multiplier", "0.5"}, {"membership_id", 33}, {"request_id", "tap2"}}},
        {"JoinGuild", [&] { api->JoinGuild(12, nullptr); }, RequestType::POST, "/api/league/clubs/12/join/",
         {{"user_id", "5f2a"}}},
        {"JoinPrivateGuild", [&] { api->JoinPrivateGuild(12, nullptr); }, RequestType::POST, "/api/league/invites/",
         {{"user_id", "5f2a"}, {"guild_id", 12}}},
        {"PromoteMember", [&] { api->PromoteMember(12, 33, 40, nullptr); }, RequestType::POST,
         "/api/league/clubs/12/co_leaders/", {{"membership_id", 33}, {"co_leader_membership_id", 40}}},
        {"DemoteMember", [&] { api->DemoteMember(12, 33, 40, nullptr); }, RequestType::DELETE,
         "/api/league/clubs/12/co_leaders/", {{"membership_id", 33}, {"co_leader_membership_id", 40}}},
        {"RemoveGuildMember", [&] { api->RemoveGuildMember(12, 33, 40, nullptr); }, RequestType::DELETE,
         "/api/league/clubs/12/members/", {{"membership_id", 33}, {"membership_id_to_remove", 40}}},
        {"AcceptInviteRequest", [&] { api->AcceptInviteRequest(77, 33, nullptr); }, RequestType::POST,
         "/api/league/invites/77/accept/", {{"membership_id", 33}}},
        {"RejectInviteRequest", [&] { api->RejectInviteRequest(77, 33); }, RequestType::POST,
         "/api/league/invites/77/reject/", {{"membership_id", 33}}},
        {"GetEligibleGuildsToJoin", [&] { api->GetEligibleGuildsToJoin(nullptr); }, RequestType::GET,
         "/api/league/clubs/open/", {{"user_id", "5f2a"}}},
        {"GetGuildsByName", [&] { api->GetGuildsByName("Night Owls", nullptr); }, RequestType::GET,
         "/api/league/clubs/search/", {{"user_id", "5f2a"}, {"q", "Night Owls"}}},
        {"GetGuildsInMyTier", [&] { api->GetGuildsInMyTier(12, nullptr); }, RequestType::GET,
         "/api/league/clubs/12/ranks/", Json::object()},
        {"UpdateUserInfo", [&] { api->UpdateUserInfo(me, true, nullptr); }, RequestType::PUT,
         "/api/league/memberships/33",
         {{"user_id", "5f2a"}, {"name", "Keen Swan"}, {"avatar", 4}, {"portrait_id", "Moon"}, {"fbid", "fb9"},
          {"level", 41}, {"first_rew", true}, {"golden_currency", 1200}, {"use_fb_pic", 1}}},
        {"ConsumeClubInvite accept", [&] { api->ConsumeClubInvite(33, 12, true, nullptr); }, RequestType::POST,
         "/api/league/memberships/33/invites/accept", {{"user_id", "5f2a"}, {"guild_id", 12}}},
        {"ConsumeClubInvite reject", [&] { api->ConsumeClubInvite(33, 12, false, nullptr); }, RequestType::POST,
         "/api/league/memberships/33/invites/reject", {{"user_id", "5f2a"}, {"guild_id", 12}}},
        {"GetGuildChat", [&] { chat->GetGuildChat(12, 33, 8, nullptr); }, RequestType::GET,
         "/api/league/clubs/12/chat/", {{"membership_id", 33}, {"count", 8}}},
        {"SendChat", [&] { chat->SendChat(12, 33, "hello | all", nullptr, nullptr); }, RequestType::POST,
         "/api/league/clubs/12/chat/", {{"membership_id", 33}, {"message", "hello | all"}}},
    };
    for (const auto& c : cases) {
        // Emptied for each row so that the size check proves one call makes exactly one request.
        // That check is an ASSERT because the lines after it read sent[0].
        sent.clear();
        c.call();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].verb, c.verb) << c.name;
        EXPECT_EQ(sent[0].uri, c.path) << c.name;
        // Comparing whole objects makes a surplus key fail as surely as a missing one. The dump
        // shows what was really sent.
        EXPECT_EQ(sent[0].params, c.params) << c.name << ": " << sent[0].params.dump();
        EXPECT_EQ(sent[0].timeout, 20) << c.name;
    }
    // "use_fb_pic" is a number, never a bool.
    sent.clear();
    // The table row covered true, which is sent as 1; this covers false, which must be sent as 0.
    me.UseFacebook = false;
    api->UpdateUserInfo(me, false, nullptr);
    EXPECT_EQ(sent[0].params["use_fb_pic"], Json(0));
    EXPECT_TRUE(sent[0].params["use_fb_pic"].is_number_integer());
}

// When the caller leaves out the request id, the client makes one of 32 characters. The first two
// calls are identical in club, coins and member, so only the id can tell them apart.
TEST_F(LeaguesRequests, EachTapOfAContributionCarriesAFreshRequestId) {
    api->ContributeCoins(12, 50, 33, nullptr);
    api->ContributeCoins(12, 50, 33, nullptr);
    api->ContributeMultiplier(12, 1, 33, nullptr);
    ASSERT_EQ(sent.size(), 3u);
    const std::string a = sent[0].params["request_id"], b = sent[1].params["request_id"],
                      c = sent[2].params["request_id"];
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // A whole multiplier is written without decimals: 1 becomes "1".
    EXPECT_EQ(sent[2].params["multiplier"], "1");
}

TEST_F(LeaguesRequests, NothingLeavesBeforeThePlayerHasAnId) {
    App::Player()->id.clear();
    api->InitialRequest(nullptr);
    EXPECT_TRUE(sent.empty());
}

// The reply pipeline: filter, callback, notifications; or the error path.
TEST_F(LeaguesRequests, RepliesRunTheFilterTheCallbackAndTheNotificationsOnlyWhenUsable) {
    // What one reply must cause. The filter and the callback are counted apart because a data
    // flush passes the filter and then counts as a failure, without reaching the callback. An
    // empty optional stands for an answer that was no JSON object.
    struct Case {
        const char* name;
        std::optional<Json> reply;
        bool filtered;
        bool completed;
        bool failed;
        std::vector<std::string> notes;
        // Failure and error line do not always go together: the data flush row fails but logs no
        // error.
        bool errorLogged;
    } cases[] = {
        {"success false", Json{{"success", false}, {"errors", {"Club is full"}}, {"guild", {{"id", 1}}}}, false, false,
         true, {}, true},
        {"no success key", Json{{"guild", {{"id", 1}}}}, true, true, false, {"OnMyGuildUpdate", "OnDataUpdate"}, false},
        {"success true", Json{{"success", true}, {"myself", {{"id", 2}}}}, true, true, false,
         {"OnMyProfileUpdate", "OnDataUpdate"}, false},
        {"data flush", Json{{"success", true}, {"data_flush", true}, {"myself", {{"id", 2}}}}, true, false, true, {},
         false},
        // The manager's error handling tells the screens that no answer came.
        {"no reply", std::nullopt, false, false, true, {"OnError_Null_Response"}, true},
    };
    for (const auto& c : cases) {
        sent.clear();
        recorder->heard.clear();
        // Without this, the error line from the "success false" row would still be found in the
        // next row, which expects none.
        log().Clear();
        int filtered = 0, completed = 0;
        std::vector<std::string> failures;
        // Registered again in each turn because the lambda refers to that turn's local counter.
        api->RegisterDataFilter([&](const Json&) { ++filtered; });
        // Only the chat client's send takes a failure callback; a routed request
        // with one is made through DoRequest directly.
        api->DoRequest(RequestType::POST, "/api/league/clubs/12/points/", Json::object(),
                       [&](const Json&) { ++completed; }, true, nullptr,
                       [&](const std::string& address) { failures.push_back(address); });
        if (c.reply)
            Answer(0, *c.reply);
        else
            Answer(0, nullptr);
        EXPECT_EQ(filtered, c.filtered ? 1 : 0) << c.name;
        EXPECT_EQ(completed, c.completed ? 1 : 0) << c.name;
        EXPECT_EQ(failures.size(), c.failed ? 1u : 0u) << c.name;
        // Compares the whole list, so order, repeats and unexpected notes all count. A failed
        // reply must not announce the data it carries: the first row has a "guild" key and still
        // expects no note.
        EXPECT_EQ(recorder->heard, c.notes) << c.name;
        // Looks only for the prefix and the address, which leaves the rest of the error text free
        // to change.
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "LEAGUES ERROR: http://server/api/league/clubs/12/points/"),
                  c.errorLogged)
            << c.name;
    }
}

TEST_F(LeaguesRequests, NotificationsFollowTheReplysKeysInTheirOrder) {
    // Ten keys give twelve notes. "event", "events" and "event_rewards" bring three
    // OnLeagueEventUpdate between them, "membership" and "memberships" bring two
    // OnGuildMembersUpdate, and OnDataUpdate closes the list. The sequence is the client's own,
    // not that of the keys as written here.
    const Json reply{{"event_rewards", Json::array()}, {"membership", Json::object()}, {"events", Json::array()},
                     {"event", Json::object()},        {"guilds", Json::array()},      {"log", Json::array()},
                     {"chat", Json::array()},          {"guild", Json::object()},      {"myself", Json::object()},
                     {"memberships", Json::array()}};
    api->InitialRequest(nullptr);
    Answer(0, reply);
    EXPECT_EQ(recorder->heard,
              (std::vector<std::string>{"OnMyProfileUpdate", "OnMyGuildUpdate", "OnMyGuildChatUpdate",
                                        "OnMyGuildLogsUpdate", "OnLeagueEventUpdate", "OnLeagueEventUpdate",
                                        "OnLeagueEventUpdate", "OnLeagueEventRewardsUpdate", "OnGuildListUpdate",
                                        "OnGuildMembersUpdate", "OnGuildMembersUpdate", "OnDataUpdate"}));

    // Only the notes are cleared, not the requests, so the next answer is number 1. Alone,
    // "event_rewards" raises both the general event note and the rewards note, in that order.
    recorder->heard.clear();
    api->GetGuildsInMyTier(12, nullptr);
    Answer(1, Json{{"event_rewards", Json::array()}});
    EXPECT_EQ(recorder->heard,
              (std::vector<std::string>{"OnLeagueEventUpdate", "OnLeagueEventRewardsUpdate", "OnDataUpdate"}));
}

// These two replies carry "guild", "memberships" and "chat", keys that raise notes when a reply is
// routed. Here the callbacks are the only way to learn of the answer.
TEST_F(LeaguesRequests, UnroutedRepliesPostNothingButReachTheirCallbacks) {
    int answered = 0;
    api->GetOtherGuild(12, 33, [&](const Json&) { ++answered; });
    chat->SendChat(12, 33, "hi", [&](const Json&) { ++answered; }, nullptr);
    Answer(0, Json{{"success", true}, {"guild", Json::object()}, {"memberships", Json::array()}});
    Answer(1, Json{{"success", true}, {"chat", Json::array({"Keen Swan: hi"})}});
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(recorder->heard.empty());

    // The failure callback is given the address, not the server's error text. The success callback
    // may be null.
    std::vector<std::string> failed;
    chat->SendChat(12, 33, "hi", nullptr, [&](const std::string& address) { failed.push_back(address); });
    Answer(2, Json{{"success", false}, {"errors", {"Text not allowed"}}});
    EXPECT_EQ(failed, (std::vector<std::string>{"http://server/api/league/clubs/12/chat/"}));
}

// Removing a member sets a static marker object. While it stands, replies to other requests still
// reach their callbacks but post no notes; the removal's own reply posts its notes and clears the
// marker.
TEST_F(LeaguesRequests, TheBlockingRequestAloneMayPostUntilItsReplyClearsTheMarker) {
    api->RemoveGuildMember(12, 33, 40, nullptr);
    ASSERT_TRUE(LeaguesServerController::BlockingRequest);
    // A second reference, kept so that the object itself can be watched after the static one has
    // been emptied.
    engine::Ref<engine::GameObject> marker = LeaguesServerController::BlockingRequest;
    EXPECT_EQ(marker->name(), "Leagues_RemoveGuildMember_BlockingRequest");

    int answered = 0;
    api->GetEligibleGuildsToJoin([&](const Json&) { ++answered; });
    // Answered before request 0, so this reply arrives while the removal is still open.
    Answer(1, Json{{"guilds", Json::array()}});
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(recorder->heard.empty());

    Answer(0, Json{{"success", true}, {"guild", Json::object()}, {"memberships", Json::array()}});
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"OnMyGuildUpdate", "OnGuildMembersUpdate", "OnDataUpdate"}));
    EXPECT_FALSE(LeaguesServerController::BlockingRequest);
    // The static reference is empty as soon as the reply is handled, while the object's end is
    // checked only after the engine has taken a step.
    Step();
    EXPECT_FALSE(marker);

    recorder->heard.clear();
    // The same call and the same reply as before, now with no marker, do post their notes.
    api->GetEligibleGuildsToJoin(nullptr);
    Answer(2, Json{{"guilds", Json::array()}});
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"OnGuildListUpdate", "OnDataUpdate"}));
}

TEST_F(LeaguesRequests, AFailedOrUnansweredBlockingRequestClearsTheMarkerToo) {
    api->RemoveGuildMember(12, 33, 40, nullptr);
    Answer(0, Json{{"success", false}, {"errors", {"nope"}}});
    EXPECT_FALSE(LeaguesServerController::BlockingRequest);

    // Dropped by the request layer: nothing ever answers.
    api->RemoveGuildMember(12, 33, 40, nullptr);
    // Held so the test can see that the time limit ends the object as well as the static
    // reference.
    engine::Ref<engine::GameObject> marker = LeaguesServerController::BlockingRequest;
    ASSERT_TRUE(marker);
    // Brackets the limit: one second before it the marker must stand, and two more seconds land
    // one second past it. The exact frame of expiry does not matter.
    RunFor(LeaguesServerController::kBlockingRequestLimitSeconds - 1.0);
    EXPECT_TRUE(LeaguesServerController::BlockingRequest);
    RunFor(2.0);
    EXPECT_FALSE(LeaguesServerController::BlockingRequest);
    EXPECT_FALSE(marker);
    api->InitialRequest(nullptr);
    // The two removals took numbers 0 and 1. This reply shows that notes flow again after the time
    // limit, though request 1 was never answered.
    Answer(2, Json{{"myself", Json::object()}});
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"OnMyProfileUpdate", "OnDataUpdate"}));
}

TEST_F(LeaguesRequests, ChatAndLogPathsAreNeverLogged) {
    // Both switches are turned on, since finding no chat in a log that is switched off would prove
    // nothing.
    Logger::Enabled = true;
    Logger::Leagues = true;
    api->InitialRequest(nullptr);
    chat->GetGuildChat(12, 33, 0, nullptr);
    chat->SendChat(12, 33, "a secret plan", nullptr, nullptr);
    // Sent through DoRequest directly so that a path with "/log/" in it is covered too.
    api->DoRequest(RequestType::GET, "/api/league/clubs/12/log/", Json::object(), nullptr, true, nullptr, nullptr);
    // Only the chat answers carry the chat.
    Answer(0, Json{{"myself", {{"id", 33}}}});
    // Starts at 1 because request 0 already has its harmless answer.
    for (size_t i = 1; i < sent.size(); ++i) Answer(i, Json{{"chat", Json::array({"Keen Swan: a secret plan"})}});
    // These two lines show that ordinary requests and responses are logged, which gives the
    // absence checks below their meaning.
    EXPECT_TRUE(log().Contains("LEAGUES API REQUEST GET : /api/league/clubs/ {\"user_id\":\"5f2a\"}"));
    EXPECT_TRUE(log().Contains("LEAGUES API RESPONSE: http://server/api/league/clubs/ :: "));
    // Searches for the message text as well as the two paths, so a body logged without its address
    // would also be caught.
    for (const auto& entry : log().Entries()) {
        EXPECT_EQ(entry.message.find("/chat/"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("/log/"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("secret"), std::string::npos) << entry.message;
    }
}

}  // namespace
