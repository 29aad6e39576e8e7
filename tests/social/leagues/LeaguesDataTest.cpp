// The leagues data controller, manager and analytics against a scripted
// leagues server: each request is kept with its answer callback, and the
// test answers it when it chooses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AmplitudePluginHelper.h"
#include "services/Tracker.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/social/leagues/LeaguesNotes.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using engine::Json;
using MXR::Social::Profile;
using namespace MXR::Social::Leagues;

// One captured request. The callback is stored rather than run, so a reply can arrive late, after
// newer requests, or not at all.
struct Sent {
    RequestType verb;
    std::string uri;
    Json parameters;
    // Takes the full address and a shared reply. The failure test passes a null pointer here to
    // stand for a reply that never came.
    harbrook::net::JsonCallback answer;
};

// Records every leagues event with its properties.
class LeaguesEvents : public Tracker {
public:
    LeaguesEvents() { AddEventPattern("Leagues .*"); }
    void trackEvent(const std::string& eventName, const Json& data) override { events.push_back({eventName, data}); }
    // Returns copies in the order they were tracked, so the result stays usable after a test
    // clears `events`.
    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
    std::vector<std::pair<std::string, Json>> events;
};

// The leagues screen's status calls, in order.
class RecordingScreen : public LeaguesUIManager {
public:
    std::vector<std::string> calls;
    // The flag is folded into two different words so that a test can tell a founded club from a
    // joined one by comparing plain lists.
    void OnGuildJoinSuccess(bool created) override { calls.push_back(created ? "created" : "joined"); }
    void OnRemovedFromGuild() override { calls.push_back("removed"); }
    void OnBecameMaster() override { calls.push_back("master"); }
    void OnBecameOfficer() override { calls.push_back("officer"); }
    void OnGotGuildInvite() override { calls.push_back("invite"); }
    void OnSeasonRollover() override { calls.push_back("season"); }
};

// The title's currency switches, settable.
class SwitchMeta : public ZBLMetaGameBehavior {
public:
    // Drives both switches at once. While true, costs are paid in coins; the contribution test
    // turns it off to reach the gem branch.
    bool coins = true;
    bool leaguesContributeCostCoins() const override { return coins; }
    bool leaguesMultiplierCostCoins() const override { return coins; }
};

// A typical test calls Manager() first, feeds state through Club() and Myself() or through a
// posted notification, then answers entries of `sent` by index. Dao() dereferences the manager's
// controller without a check, so the tests here create the manager before using it.
class LeaguesData : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The wall clock is frozen, so it moves only when a test advances it. The 30 s batching of
        // points and the day stamp 2026-12-28 expected later both rest on this.
        engine::WallClock::SetFixed(engine::DateTime(2026, 12, 28, 10, 0, 0, engine::DateTimeKind::Utc));
        SetTitle(17);
        App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames::Zorbalee);
        meta = std::make_shared<SwitchMeta>();
        App::getBehavior()->metaGameBehavior = meta;
        App::player = std::make_shared<Player>();
        App::player->id = "player-1";
        // Equals the level in the profile that Myself() builds. A named profile whose level
        // matches is not sent back to the server, which keeps the request lists short.
        App::player->SetLevel(6);
        // Enough for one club at the default price of 120, which leaves the 380 checked after a
        // purchase.
        App::player->credits = 500;
        // No network is involved: the lambda appends to `sent` and returns. It captures the
        // fixture, so it must not run once the fixture is gone. The unnamed int argument is
        // ignored.
        LeaguesServerController::SetTransport(
            [this](RequestType verb, const std::string& uri, const Json& parameters, int,
                   harbrook::net::JsonCallback answer) { sent.push_back({verb, uri, parameters, std::move(answer)}); });
        TrackerManager::Instance()->addTracker(&events);
    }
    void TearDown() override {
        // The tracker was registered by address and `events` dies with the fixture, so it has to
        // be taken off the list here.
        TrackerManager::Instance()->removeTracker(&events);
        LeaguesServerController::ResetStatics();
        LeaguesManager::ResetStatics();
        engine::WallClock::Reset();
        App::player.reset();
        App::myBehavior.reset();
        FrameworkTest::TearDown();
    }

    // Preferences that the manager should find at start-up, such as cached points or the stored
    // club, must be written before this call.
    LeaguesManager& Manager() {
        auto* object = engine::GameObject::Create("Leagues");
        // Several tests load scenes while the manager is in use; without this the load would
        // destroy it along with the old scene.
        engine::Object::DontDestroyOnLoad(object);
        auto& manager = object->AddComponent<LeaguesManager>();
        // Lets one frame pass before the test gets the component.
        Step();
        return manager;
    }
    LeaguesDataController& Dao() { return *LeaguesManager::DAO(); }
    // Answers the request at `index` (success unless the reply says otherwise).
    void Answer(size_t index, Json reply) {
        // In a helper, a failed ASSERT leaves the helper only; the calling test carries on with
        // its next line.
        ASSERT_LT(index, sent.size());
        // A reply that already carries "success" keeps its own value, so the default is filled in
        // only when the key is absent.
        if (!reply.contains("success")) reply["success"] = true;
        auto copy = std::make_shared<Json>(std::move(reply));
        sent[index].answer("http://server" + sent[index].uri, copy);
    }
    // Delivers the reply exactly as written. Unlike Answer() it adds no "success", so the caller
    // has to state the failure itself.
    void Fail(size_t index, Json reply) {
        ASSERT_LT(index, sent.size());
        sent[index].answer("http://server" + sent[index].uri, std::make_shared<Json>(std::move(reply)));
    }
    std::vector<std::string> Uris() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.uri);
        return out;
    }
    // The player as a member of club `club` (-1: none), as a reply brings it.
    void Myself(Json fields) {
        // Defaults for a named player without a club. With `{{"guild_id", 5}}` the -1 is replaced
        // by 5 and the other five fields stay as they are.
        Json me{{"id", 11}, {"name", "Clever Falcon"}, {"avatar", 3}, {"level", 6}, {"guild_id", -1}};
        for (auto& [k, v] : fields.items()) me[k] = v;
        // Goes straight into the filter that replies pass through, so no request has to be sent or
        // answered to change the profile.
        Dao().DataFilter(Json{{"success", true}, {"myself", me}});
    }
    // Returns what the controller holds under the id, not the local object, because adding may
    // merge into an entry that is already known.
    std::shared_ptr<Guild> Club(int id, const std::string& name = "Night Owls") {
        auto club = std::make_shared<Guild>();
        club->ServerId = id;
        club->Name = name;
        Dao().AddOrMergeKnownGuild(club);
        return Dao().GetGuild(id);
    }

    // Kept as the concrete type so that a test can flip `coins` after the behaviour has been given
    // the object.
    std::shared_ptr<SwitchMeta> meta;
    // Only ever appended to, so an index noted before an action still names the same request after
    // later ones arrive.
    std::vector<Sent> sent;
    LeaguesEvents events;
};

// Follows one initial reply through its stages. The profile is handled in the frame of the reply,
// the open clubs are requested one frame later, the economy is applied after that, and the
// intervals, tier counts and season time are checked after the last step.
TEST_F(LeaguesData, FirstDataComesFromTheInitialRequestOverFourFrames) {
    LeaguesManager& manager = Manager();
    // Creating the manager alone gives an empty profile with id -1 and sends nothing; the first
    // request waits for the user sync.
    EXPECT_FALSE(Dao().HasMyProfile());
    EXPECT_EQ(Dao().MyProfile().ServerId, -1);
    EXPECT_EQ(Dao().MyGuild(), nullptr);
    EXPECT_TRUE(sent.empty());

    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    ASSERT_EQ(Uris(), (std::vector<std::string>{"/api/league/clubs/"}));
    EXPECT_EQ(sent[0].verb, RequestType::GET);
    EXPECT_EQ(sent[0].parameters["user_id"], "player-1");
    EXPECT_TRUE(manager.onInitialRequest);
    // Until a reply came, every user sync asks again.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    EXPECT_EQ(Uris(), (std::vector<std::string>{"/api/league/clubs/", "/api/league/clubs/"}));

    // The name "Player" and avatar 0 make this an unnamed profile, which leads to the renaming
    // request below. The cost arrives as text and has to be parsed.
    Answer(0, {{"myself", {{"id", 11}, {"name", "Player"}, {"guild_id", -1}, {"avatar", 0}}},
               {"economy", {{"cost_of_club", "150"}}},
               {"refresh_intervals", {{"normal", 10}, {"slow", 20}}},
               {"clubs_counts", {5, 4}},
               {"season_remaining", 3600}});
    EXPECT_FALSE(manager.onInitialRequest);
    EXPECT_TRUE(manager.InitialResponseSuccess());
    // The profile part is applied inside the callback, before any further frame, as the id and the
    // third request show.
    EXPECT_EQ(Dao().MyId, 11);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].uri, "/api/league/memberships/11");
    const std::string name = sent[2].parameters["name"];
    // The replacement name is generated, so the test checks its form instead of its value: not
    // "Player", and exactly one space, meaning two words.
    EXPECT_NE(name, "Player");
    EXPECT_EQ(std::count(name.begin(), name.end(), ' '), 1) << name;
    // Still the default price. It shows that the 150 from the reply has not been applied yet.
    EXPECT_EQ(LeaguesEconomy::CostToCreate, engine::Decimal(120));

    // Answers the duplicate request from the second sync. Its price of 999 would show up in the
    // checks below if this reply were processed too.
    Answer(1, {{"myself", {{"id", 11}, {"name", "Player"}}}, {"economy", {{"cost_of_club", "999"}}}});
    Step();
    ASSERT_EQ(sent.size(), 4u) << "a second reply is not processed again";
    EXPECT_EQ(sent[3].uri, "/api/league/clubs/open/") << "no club: the open clubs";
    EXPECT_EQ(LeaguesEconomy::CostToCreate, engine::Decimal(120)) << "the economy waits a frame";
    Step();
    EXPECT_EQ(LeaguesEconomy::CostToCreate, engine::Decimal(150));
    Step();
    // The server may lengthen the intervals, never shorten them.
    EXPECT_EQ(LeaguesManager::RefreshRequestInterval, 30.0f);
    // The reply asked for 10 and 20 seconds. Both are below the current 30 and 50, so the larger
    // values stay.
    EXPECT_EQ(LeaguesManager::SlowRefreshRequestInterval, 50.0f);
    EXPECT_EQ(LeaguesManager::clubCountByTier, (std::vector<int>{5, 4}));
    EXPECT_NEAR(LeaguesManager::GetSeasonTimeRemaining().TotalSeconds(), 3600.0, 1.0);
    // The price of 150 lives in a static, and TearDown resets only the controller and the manager
    // by name. The purchase test counts on 120.
    LeaguesEconomy::ResetStatics();
}

// The counterpart with a club: clubs/5 and its ranks are requested in place of the open clubs, and
// intervals of 60 and 120 are accepted because they exceed 30 and 50.
TEST_F(LeaguesData, TheInitialReplyWithAClubFetchesItsMembersAndRanksAndSetsLongerIntervals) {
    Manager();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    Answer(0, {{"myself", {{"id", 11}, {"name", "Clever Falcon"}, {"guild_id", 5}, {"avatar", 2}, {"level", 6}}},
               {"guild", {{"id", 5}, {"name", "Night Owls"}}},
               {"refresh_intervals", {{"normal", 60}, {"slow", 120}}}});
    // Runs the remaining three stages in one go, since only the final state matters here.
    Step(3);
    EXPECT_EQ(Uris(), (std::vector<std::string>{"/api/league/clubs/", "/api/league/clubs/5", "/api/league/clubs/5/ranks/"}))
        << "a named profile at the player's level and stars is not sent again";
    ASSERT_NE(Dao().MyGuild(), nullptr);
    EXPECT_EQ(Dao().MyGuild()->Name, "Night Owls");
    EXPECT_EQ(LeaguesManager::RefreshRequestInterval, 60.0f);
    EXPECT_EQ(LeaguesManager::SlowRefreshRequestInterval, 120.0f);
}

// From the stored preferences and one reply's "myself" to the changes reported.
TEST_F(LeaguesData, StatusChangesFromStoredStateToTheNewProfile) {
    // Each case sets what an earlier session stored, then the profile fields that arrive.
    // `storedGuild` uses -2 for never stored and -1 for no club. The distinction matters: going
    // from -2 to 5 reports nothing, while going from -1 to 8 is a join.
    const struct {
        const char* name;
        int storedGuild;
        bool creating, master;
        int storedPending;
        Json myself;
        // Expected screen calls in order. Leaving and gaining a role reach the screen twice within
        // one reply, joining once.
        std::vector<std::string> screen;
        // A created club counts no join event here, because that event comes with the reply to the
        // purchase itself. Moving from club 5 to 8 counts as one join and no leave.
        int joinEvents, leaveEvents;
    } cases[] = {
        {"never stored", -2, false, false, 0, {{"guild_id", 5}}, {}, 0, 0},
        {"left club 5", 5, false, false, 0, {{"guild_id", -1}}, {"removed", "removed"}, 0, 1},
        {"joined", -1, false, false, 0, {{"guild_id", 8}}, {"joined"}, 1, 0},
        {"created", -1, true, false, 0, {{"guild_id", 8}}, {"created"}, 0, 0},
        {"moved to another club", 5, false, false, 0, {{"guild_id", 8}}, {"joined"}, 1, 0},
        {"became leader", 8, false, false, 0, {{"guild_id", 8}, {"leader", true}}, {"master", "master"}, 0, 0},
        {"still leader", 8, false, true, 0, {{"guild_id", 8}, {"leader", true}}, {}, 0, 0},
        {"became co-leader", 8, false, false, 0, {{"guild_id", 8}, {"co_leader", true}}, {"officer", "officer"}, 0, 0},
        {"new pending request", -1, false, false, 0, {{"pending", 33}}, {"invite"}, 0, 0},
        {"same pending request", -1, false, false, 33, {{"pending", 33}}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is restarted so that no manager, screen or static state of one case reaches
        // the next.
        StopEngine();
        StartEngine(std::string());
        RegisterGame();
        engine::PlayerPrefs::DeleteAll();
        // The title switches and the event tracker are attached again, since the restart above
        // also registers the game anew.
        App::getBehavior()->metaGameBehavior = meta;
        TrackerManager::Instance()->addTracker(&events);
        // All four values are written before Manager(), because the filter compares the arriving
        // profile with them.
        LeaguesDataController::SetPref_GuildId(c.storedGuild);
        LeaguesDataController::SetPref_CreatedGuild(c.creating);
        LeaguesDataController::SetIsMaster(c.master);
        LeaguesDataController::SetPref_PendingInviteId(c.storedPending);
        Manager();
        auto& screen = engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
        // The event list belongs to the fixture and outlives the engine restart, so it would
        // otherwise still hold the events of earlier cases.
        events.events.clear();
        // Both clubs are made known first, so that a join or a leave can be reported with the
        // club's details.
        Club(8, "Otters");
        Club(5, "Night Owls");
        Myself(c.myself);
        EXPECT_EQ(screen.calls, c.screen);
        EXPECT_EQ(events.Named("Leagues Join Club").size(), static_cast<size_t>(c.joinEvents));
        auto left = events.Named("Leagues Leave Club");
        // ASSERT rather than EXPECT, because the lines below read `left[0]`.
        ASSERT_EQ(left.size(), static_cast<size_t>(c.leaveEvents));
        if (!left.empty()) {
            // The event names the club that was left, taken from the stored id, not the -1 that
            // just arrived. Since the player had not asked to leave, it counts as kicked.
            EXPECT_EQ(left[0]["Club ID"], 5);
            EXPECT_EQ(left[0]["Was Kicked"], true);
        }
        // The creation mark is used up by the reply. If it stayed set, a later ordinary join would
        // be shown as a creation.
        EXPECT_FALSE(LeaguesDataController::Pref_CreatedGuild());
        // The stored id now equals the arriving one, so the same profile causes no second change.
        // The fallback of -1 matches the default in Myself().
        EXPECT_EQ(LeaguesDataController::Pref_GuildId(), c.myself.value("guild_id", -1));
    }
}

// A role change is reported once, but the screen is told again with each later reply until the
// pending change is set back to none.
TEST_F(LeaguesData, ALeaderChangeRepeatsForDisplayUntilTheScreenShowsIt) {
    // The club is already stored, so the reply changes only the role and no join gets mixed in.
    LeaguesDataController::SetPref_GuildId(8);
    Manager();
    auto& screen = engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
    Club(8);
    Myself({{"guild_id", 8}, {"leader", true}});
    EXPECT_EQ(Dao().statusChangeToShowThisSession, GuildStateChange::becameMaster);
    EXPECT_EQ(screen.calls.size(), 2u);
    // Moves engine time on. Without it a timer that was set again would land on the same value and
    // the comparison below would prove nothing.
    RunFor(1.0);
    const float reported = LeaguesManager::Instance()->nextRefresh;
    Myself({{"guild_id", 8}, {"leader", true}});
    EXPECT_EQ(screen.calls.size(), 3u) << "display only, once per reply";
    EXPECT_EQ(LeaguesManager::Instance()->nextRefresh, reported) << "a display-only repeat moves no timer";
    // Stands for the screen having shown the change; after that an identical reply brings no
    // further call.
    Dao().statusChangeToShowThisSession = GuildStateChange::none;
    Myself({{"guild_id", 8}, {"leader", true}});
    EXPECT_EQ(screen.calls.size(), 3u);
}

// Leaving and founding are started by the player, so their own replies do the reporting and the
// filter's comparison must not report them a second time.
TEST_F(LeaguesData, OwnLeaveAndCreationAreReportedByTheirReplies) {
    Manager();
    auto& screen = engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
    auto club = Club(5);
    LeaguesDataController::SetPref_GuildId(-1);
    Myself({{"guild_id", 5}});
    // Joining club 5 was only preparation. Its calls, events and pending display are dropped so
    // that the checks below see the leave alone.
    screen.calls.clear();
    events.events.clear();
    Dao().statusChangeToShowThisSession = GuildStateChange::none;

    Dao().RemoveGuildMember(Dao().MyProfileShared());
    // With -1 already stored, the -1 in the reply is no change for the filter. Otherwise the leave
    // would also be taken for a kick, as in the "left club 5" case.
    EXPECT_EQ(LeaguesDataController::Pref_GuildId(), -1) << "stored before sending";
    ASSERT_EQ(sent.back().uri, "/api/league/clubs/5/members/");
    // Noted before answering, because the answer itself sends a request for the open clubs.
    const size_t leave = sent.size() - 1;
    Answer(leave, {{"myself", {{"id", 11}, {"guild_id", -1}, {"active", true}}}});
    auto left = events.Named("Leagues Leave Club");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["Was Kicked"], false);
    EXPECT_FALSE(left[0].contains("Inactive Member")) << "an active member leaving on their own";
    EXPECT_EQ(sent.back().uri, "/api/league/clubs/open/");
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"removed"}));

    screen.calls.clear();
    events.events.clear();
    // One short of the price of 120, so the purchase is refused and no draft comes back.
    App::player->credits = 119;
    EXPECT_EQ(Dao().PurchaseGuild(2, "Foxes", "Quick", false, 0), nullptr);
    App::player->credits = 500;
    // Taken after the refused attempt, so the count below belongs to the accepted purchase alone.
    const size_t before = sent.size();
    auto draft = Dao().PurchaseGuild(2, "Foxes", "Quick", false, 0);
    ASSERT_NE(draft, nullptr);
    // The local profile becomes leader as soon as the purchase is sent, before the server has
    // agreed.
    EXPECT_TRUE(Dao().MyProfile().GuildMaster);
    ASSERT_EQ(sent.size(), before + 1);
    Answer(before, {{"myself", {{"id", 11}, {"guild_id", 9}, {"leader", true}}}, {"guild", {{"id", 9}, {"name", "Foxes"}}}});
    // 500 - 120 = 380. The credits are taken when the reply accepts the club.
    EXPECT_EQ(App::player->credits, engine::Decimal(380));
    auto joined = events.Named("Leagues Join Club");
    ASSERT_EQ(joined.size(), 1u) << "the filter's createGuild is display only";
    EXPECT_EQ(joined[0]["Existing Club"], false);
    EXPECT_EQ(joined[0]["Club Name"], "Foxes");
    // created (display only, from the filter), the leader change twice, created (from the reply).
    EXPECT_EQ(screen.calls.front(), "created");
    EXPECT_EQ(screen.calls.back(), "created");
}

// Runs through search, role checks, contributions and the cache flush with one manager, so the
// later parts build on the clubs and the membership set up at the top.
TEST_F(LeaguesData, OperationsCheckRolesAndDebitOnlyAcceptedReplies) {
    Manager();
    auto club = Club(5);
    Club(6, "Otters");
    Club(7, "Pandas");
    Myself({{"guild_id", 5}});

    // Search: one letter sends nothing.
    const size_t before = sent.size();
    // An empty optional means that no search took place, which differs from a search that found
    // nothing.
    EXPECT_FALSE(Dao().GetGuildsByName("a").has_value());
    EXPECT_EQ(sent.size(), before);
    auto found = Dao().GetGuildsByName("oT");
    ASSERT_TRUE(found.has_value());
    // Known clubs are matched at once without regard to case, before the server replies: "oT"
    // finds "Otters" but neither "Night Owls" nor "Pandas".
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ((*found)[0]->Name, "Otters");
    ASSERT_EQ(sent.size(), before + 1);
    // The request carries the text as typed, without folding its case.
    EXPECT_EQ(sent.back().parameters["q"], "oT");
    // The server's hits join the known clubs, so the same letters then match both "Otters" and
    // "Otter Pop".
    Answer(sent.size() - 1, {{"guilds", Json::array({Json{{"id", 12}, {"name", "Otter Pop"}}})}});
    EXPECT_EQ(Dao().GetKnownGuildsByName("ot").size(), 2u);

    // Roles: a plain member promotes, demotes, accepts and rejects nothing.
    auto other = std::make_shared<Profile>();
    other->ServerId = 20;
    Dao().PromoteMember(*other, nullptr);
    Dao().DemoteMember(*other, nullptr);
    // Puts a request into the list directly, so that there is something a plain member could try
    // to accept or reject.
    club->MergeInvites(Json::array({Json{{"id", 71}, {"membership", {{"id", 21}}}}}));
    Dao().AcceptGuildRequest(*club->pendingRequests[0]);
    Dao().RejectGuildRequest(*club->pendingRequests[0]);
    // Still only the search request. A refused operation also leaves the local state alone: no
    // officer flag, and the request stays pending.
    EXPECT_EQ(sent.size(), before + 1);
    EXPECT_FALSE(other->Officer);
    EXPECT_EQ(club->pendingRequests.size(), 1u);

    // Gems when the title pays contributions in gems, cut to a whole number.
    meta->coins = false;
    // The later balance of 88 is 100 - 12: the 12.7 is cut to 12, not rounded to 13.
    App::player->gems = 100;
    bool result = false;
    Dao().ContributeCoins(engine::Decimal::Parse("12.7", engine::NumberStyles::Number, engine::Culture::Invariant()),
                          [&](bool ok) { result = ok; });
    // The request is sent before anything is debited, so a failed reply needs no refund.
    Fail(sent.size() - 1, {{"success", false}, {"errors", {"Cooldown"}}});
    EXPECT_FALSE(result);
    EXPECT_EQ(App::player->gems, 100) << "nothing taken for a failed reply";
    Dao().ContributeCoins(engine::Decimal::Parse("12.7", engine::NumberStyles::Number, engine::Culture::Invariant()),
                          [&](bool ok) { result = ok; });
    Answer(sent.size() - 1, {{"guild", {{"id", 5}, {"name", "Night Owls"}, {"coins", "12.7"}}}});
    EXPECT_TRUE(result);
    EXPECT_EQ(App::player->gems, 88);
    auto contributed = events.Named("Leagues Contribution");
    ASSERT_EQ(contributed.size(), 1u);
    // The name of the total follows the currency; paid in coins, the same event carries "Total
    // Coin Contribution of Club".
    EXPECT_TRUE(contributed[0].contains("Total Gem Contribution of Club"));

    // A flush with "myself" empties the caches but the invitations, and re-adds my profile.
    Dao().DataFilter(Json{{"success", true}, {"data_flush", true}, {"myself", {{"id", 11}, {"guild_id", -1}}}});
    // The club was dropped although the flush reply did not mention it.
    EXPECT_EQ(Dao().GetGuild(5), nullptr);
    EXPECT_TRUE(Dao().GetKnownGuildsByName("").empty());
    // The one member left is the player, added again from "myself" after the caches were emptied.
    EXPECT_EQ(Dao().KnownMembers().size(), 1u);
    EXPECT_TRUE(Dao().HasMyProfile());
}

// Accepting removes the request locally at once, but the new member enters the club only with the
// reply, which brings the club, the remaining invitations and the new membership.
TEST_F(LeaguesData, AnAcceptedRequestJoinsTheClubFromTheReply) {
    Manager();
    auto club = Club(5);
    // Being co-leader is enough to accept and reject, as opposed to the plain member in the
    // previous test.
    Myself({{"guild_id", 5}, {"co_leader", true}});
    club->MergeInvites(Json::array({Json{{"id", 71}, {"membership", {{"id", 21}}}},
                                    Json{{"id", 72}, {"membership", {{"id", 22}}}}}));
    Dao().AcceptGuildRequest(*club->pendingRequests[0]);
    ASSERT_EQ(sent.back().uri, "/api/league/invites/71/accept/");
    // Request 71 is gone before the server has answered.
    EXPECT_EQ(club->pendingRequests.size(), 1u);
    Answer(sent.size() - 1, {{"guild", {{"id", 5}, {"name", "Night Owls"}, {"member_count", 2}}},
                             {"invites", Json::array({Json{{"id", 72}, {"membership", {{"id", 22}, {"name", "Bo"}}}}})},
                             {"membership", {{"id", 21}, {"name", "Ada"}, {"guild_id", 5}}}});
    EXPECT_TRUE(club->members.Contains(21));
    ASSERT_NE(Dao().GetGuildMember(21), nullptr);
    // The requests were merged with ids only; the names come from the reply, "Ada" from the
    // membership and "Bo" from the invitation that is still open.
    EXPECT_EQ(Dao().GetGuildMember(21)->Name, "Ada");
    EXPECT_EQ(Dao().GetGuildMember(22)->Name, "Bo");
    EXPECT_EQ(club->MemberCount, 2);
    // Index 0 is now request 72, since 71 has left the list. Rejecting also removes it without
    // waiting for a reply.
    Dao().RejectGuildRequest(*club->pendingRequests[0]);
    EXPECT_EQ(sent.back().uri, "/api/league/invites/72/reject/");
    EXPECT_TRUE(club->pendingRequests.empty());
}

// Points wait in a saved cache and go out in batches, with at most one send open at a time. A
// successful reply subtracts what was sent instead of clearing the cache, so awards made during
// the send are not lost.
TEST_F(LeaguesData, PointsAreBatchedSentOnceAndKeptThroughFailures) {
    Manager();
    Club(5);
    Myself({{"guild_id", 5}});
    // The amounts sent to club 5 so far, in order; other requests are skipped.
    auto points = [&] {
        std::vector<int> out;
        for (const auto& s : sent)
            if (s.uri == "/api/league/clubs/5/points/") out.push_back(s.parameters["points"].get<int>());
        return out;
    };
    // Searches backwards because other requests may follow the newest points request. If there is
    // none it returns the list size, which Answer() and Fail() reject as out of range.
    auto lastPoints = [&] {
        for (size_t i = sent.size(); i-- > 0;)
            if (sent[i].uri == "/api/league/clubs/5/points/") return i;
        return sent.size();
    };

    // The first award of a run goes at once.
    LeaguesManager::OnAppleAwarded(4);
    EXPECT_EQ(points(), (std::vector<int>{4}));
    // The points count as in flight until a reply arrives, and that blocks further sends.
    EXPECT_EQ(LeaguesManager::pointsInFlight, 4);
    Answer(lastPoints(), {{"reward", "25"}});
    EXPECT_EQ(LeaguesManager::cachedPoints, 0);
    EXPECT_EQ(Dao().DailyRewardAmount, engine::Decimal(25));
    EXPECT_EQ(LeaguesTracker::Aggregate(LeaguesTracker::key_league_points_contrib_winnings), engine::Decimal(4));

    // 10 s later: cached and saved; 30 s after the send: cache plus award.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(10));
    LeaguesManager::OnAppleAwarded(3);
    EXPECT_EQ(points().size(), 1u);
    // The cache is written to the preferences on every wait, so points not yet sent survive if the
    // game is closed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaguesManager::PP_CachedPoints), 3);
    // 10 + 20 = 30 s since the last send, exactly the limit, so the next award sends 3 + 2 = 5.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(20));
    LeaguesManager::OnAppleAwarded(2);
    EXPECT_EQ(points(), (std::vector<int>{4, 5}));

    // Awards and scene loads during the send add to the cache and send nothing.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(40));
    LeaguesManager::OnAppleAwarded(6);
    LeaguesManager::FlushGCContributions();
    EXPECT_EQ(points().size(), 2u);
    // 5 in flight plus the 6 just awarded. Although 40 s have passed, the open send holds
    // everything back.
    EXPECT_EQ(LeaguesManager::cachedPoints, 11);
    Answer(lastPoints(), Json::object());
    // 11 - 5 = 6.
    EXPECT_EQ(LeaguesManager::cachedPoints, 6) << "what arrived during the send stays";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaguesManager::PP_CachedPoints), 6);

    // A scene load sends what is cached, whatever the time.
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    // Only the wall clock was frozen here; the load itself triggers the send, not the passing of
    // time.
    engine::SceneManager::LoadScene("Other");
    Step(2);
    EXPECT_EQ(points(), (std::vector<int>{4, 5, 6}));
    // A failed send keeps its points for the next one.
    Fail(lastPoints(), {{"success", false}, {"errors", {"WebException"}}});
    // The failure clears the in-flight amount, which lets a later send start, while the 6 points
    // stay cached.
    EXPECT_EQ(LeaguesManager::pointsInFlight, 0);
    EXPECT_EQ(LeaguesManager::cachedPoints, 6);
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(31));
    LeaguesManager::OnAppleAwarded(1);
    // The kept 6 plus the new 1.
    EXPECT_EQ(points(), (std::vector<int>{4, 5, 6, 7}));
    Answer(lastPoints(), Json::object());
    EXPECT_EQ(LeaguesManager::cachedPoints, 0);

    // Nothing to send: nothing sent.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(31));
    // The waiting time is over and no send is open, so the empty total alone prevents a request.
    LeaguesManager::OnAppleAwarded(0);
    EXPECT_EQ(points().size(), 4u);
}

TEST_F(LeaguesData, CachedPointsSurviveARestartAndGoOutAtOnce) {
    // Written before the manager exists, as an earlier session would have left it.
    engine::PlayerPrefs::SetInt(LeaguesManager::PP_CachedPoints, 7);
    Manager();
    EXPECT_EQ(LeaguesManager::cachedPoints, 7);
    Club(5);
    Myself({{"guild_id", 5}});
    LeaguesManager::OnAppleAwarded(2);
    ASSERT_EQ(sent.back().uri, "/api/league/clubs/5/points/");
    // 7 restored plus 2 awarded. The first award of a run does not wait for the interval, so the
    // old points leave with it.
    EXPECT_EQ(sent.back().parameters["points"], 9);
}

// Without a club, points go to a separate path, and the first award of a day sets the daily reward
// to -1 as a mark and announces a profile update.
TEST_F(LeaguesData, WithoutAClubTheFirstAwardOfADayMarksTheDailyReward) {
    Manager();
    auto notes = &leagues_test::NoteRecorder::Make();
    Myself({{"guild_id", -1}});
    LeaguesManager::OnAppleAwarded(3);
    EXPECT_EQ(Dao().DailyRewardAmount, engine::Decimal::MinusOne);
    EXPECT_EQ(notes->Take(), (std::vector<std::string>{"OnMyProfileUpdate"}));
    ASSERT_EQ(sent.back().uri, "/api/league/clubs/non_club_points");
    // Answered so that no open send can influence the second award.
    Answer(sent.size() - 1, Json::object());
    // Set back by hand; otherwise the -1 would still be there and a second mark could not be
    // noticed.
    Dao().DailyRewardAmount = 0;
    notes->Take();
    // Longer than the 30 s interval but still the same day, so only the stored day can prevent a
    // second mark.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(40));
    LeaguesManager::OnAppleAwarded(3);
    EXPECT_EQ(Dao().DailyRewardAmount, engine::Decimal(0)) << "the same day";
    EXPECT_TRUE(notes->Take().empty());
    // Stored as ISO 8601 UTC text.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LeaguesManager::kLastContributionDayKey), "2026-12-28T00:00:00Z");
}

// Two timers are observed: the one asking for the chat, which needs the leagues screen, and the
// slower one asking for the club again.
TEST_F(LeaguesData, TimersStandStillInAMinigameAndPollTheChatOnlyWithTheScreen) {
    engine::SceneManager::RegisterScene("LaunchScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("LaunchScene");
    LeaguesManager& manager = Manager();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    Answer(0, {{"myself", {{"id", 11}, {"name", "Clever Falcon"}, {"guild_id", 5}, {"avatar", 2}, {"level", 6}}},
               {"guild", {{"id", 5}, {"name", "Night Owls"}}}});
    // Lets all stages of the initial reply finish, so that their requests are not counted as timer
    // requests below.
    Step(4);
    auto count = [&](const std::string& uri) {
        return std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.uri == uri; });
    };
    // Without the leagues screen the 30 s timer sends nothing.
    manager.nextRefresh = engine::Time::time();
    // The timer was just made due, so it fires within these frames.
    Step(2);
    EXPECT_EQ(count("/api/league/clubs/5/chat/"), 0);
    // It was set again even though nothing was sent. The margin of 5 s below the 30 s interval
    // allows for the frames that have passed.
    EXPECT_GT(manager.nextRefresh, engine::Time::time() + 25.0f);

    // In a minigame neither timer runs; the overdue ones fire in the first frame back.
    engine::SceneManager::RegisterScene("Minigame", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Minigame");
    Step(2);
    // The screen has to survive the change from "Minigame" to "Game", or the chat would not be
    // requested after returning.
    engine::Object::DontDestroyOnLoad(&engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>().gameObject());
    const auto membersBefore = count("/api/league/clubs/5");
    // Longer than both default intervals of 30 and 50 s, so both timers are overdue by the end.
    RunFor(60.0);
    EXPECT_EQ(count("/api/league/clubs/5/chat/"), 0);
    EXPECT_EQ(count("/api/league/clubs/5"), membersBefore);
    engine::SceneManager::LoadScene("Game");
    Step(2);
    // One request each: the time spent in the minigame is not made up for with several.
    EXPECT_EQ(count("/api/league/clubs/5/chat/"), 1);
    EXPECT_EQ(count("/api/league/clubs/5"), membersBefore + 1);
}

// The first entry of "errors" decides what happens: a note, a notification, a refresh, or nothing
// at all. Each case lists the expected outcome on all three channels.
TEST_F(LeaguesData, FailedRepliesByTheirFirstError) {
    // The window is built from a registered template, so this must be in place before the popup is
    // requested at the end.
    engine::Templates::Register("Prefabs/Windows/LeaguesError_Window", KVMessagePopup::BuildTemplate);
    Manager();
    Myself({{"guild_id", -1}});
    auto& notes = leagues_test::NoteRecorder::Make();
    // Collects the names of the two error notifications; the other notes are recorded separately.
    struct Heard : engine::Behaviour {
        std::vector<std::string> names;
        void On(const Notification& n) { names.push_back(n.name); }
    };
    auto& heard = engine::GameObject::Create("Heard")->AddComponent<Heard>();
    for (const char* name : {"DisplayLeaguesErrorPopup", "NothingToCollectError"}) {
        NotificationCenter::RegisterHandler<Heard>(name, &Heard::On);
        NotificationCenter::DefaultCenter()->AddObserver(&heard, name);
    }
    // Sends a harmless request first, in order to have a callback to answer. A null argument
    // becomes a null reply, not an empty object.
    auto fail = [&](const Json* reply) {
        Dao().UpdateEligibleGuildsToJoin();
        auto copy = reply ? std::make_shared<Json>(*reply) : nullptr;
        sent.back().answer("http://server/api/league/x", copy);
    };
    const struct {
        const char* name;
        Json reply;
        bool missing;
        std::vector<std::string> heard, notes;
        // The path that the error handling asks for again, empty when no further request is
        // expected.
        std::string refreshed;
    } cases[] = {
        {"no reply", Json(), true, {}, {"OnError_Null_Response"}, ""},
        {"web exception", {{"success", false}, {"errors", {"WebException"}}}, false, {}, {"OnError_Null_Response"}, ""},
        {"forbidden", {{"success", false}, {"errors", {"Forbidden"}}}, false, {}, {}, "/api/league/clubs/open/"},
        {"nothing to collect", {{"success", false}, {"errors", {"Nothing to collect"}}}, false, {"NothingToCollectError"}, {}, ""},
        {"no errors", {{"success", false}}, false, {}, {}, ""},
        {"private club", {{"success", false}, {"errors", {"Private club"}}, {"guild", "42"}}, false,
         {"DisplayLeaguesErrorPopup"}, {}, "/api/league/clubs/42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.names.clear();
        notes.Take();
        // The extra one is the request that `fail` itself sends, so an equal size means the
        // handling sent nothing.
        const size_t before = sent.size() + 1;
        fail(c.missing ? nullptr : &c.reply);
        EXPECT_EQ(heard.names, c.heard);
        EXPECT_EQ(notes.Take(), c.notes);
        if (c.refreshed.empty())
            EXPECT_EQ(sent.size(), before);
        else
            EXPECT_EQ(sent.back().uri, c.refreshed);
    }

    // With the leagues window manager the popup is queued, titled ERROR.
    engine::GameObject::Create("LeaguesWindows")->AddComponent<LeaguesWindowManager>();
    Json privateClub{{"success", false}, {"errors", {"Private club"}}, {"guild", "42"}};
    fail(&privateClub);
    auto* popup = dynamic_cast<KVMessagePopup*>(LeaguesWindowManager::Instance()->GetWindow(
        "MXR::Social::Leagues::LeaguesError_Window"));
    // The cast gives null if the window is missing or of another type, and the lines below would
    // then dereference it.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), "ERROR");
    // The two line breaks are there even without a path, so the path on a test device simply
    // follows them.
    EXPECT_EQ(popup->message->text(), "Private club\n\n");
    // On a test device the path is added.
    CompanyDevices::Instance()->ReturnType(true);
    LeaguesManager::Instance()->HandleError("/api/league/clubs/42/join/", &privateClub);
    EXPECT_EQ(popup->message->text(), "Private club\n\nAPI Call: /api/league/clubs/42/join/");
    // The instance is shared, so the answer is set back for the tests that follow.
    CompanyDevices::Instance()->ReturnType(false);
}

// The screen is told about a new season only when there is a reward, yet the results are still
// marked to be shown and the last tier is stored.
TEST_F(LeaguesData, ASeasonRolloverWithoutARewardShowsNothing) {
    Manager();
    auto& screen = engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
    LeaguesManager::Instance()->OnGuildStatusChanged(GuildStateChange::seasonRollover, "", -1, true);
    EXPECT_TRUE(screen.calls.empty());
    // A reward of "0" counts as none, although the tier 14 beside it is taken over.
    Dao().DataFilter(Json{{"season_rewards", {{"reward", "0"}, {"last_tier", 14}}}, {"season_ranks", Json::array()}});
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_TRUE(Dao().needToShowSeasonResultsThisSession);
    EXPECT_EQ(Dao().LastSeasonTier, 14);
    // Both values arrive as text: "300" is above zero and so reaches the screen, and "True" is
    // read as a promotion.
    Dao().DataFilter(Json{{"season_rewards", {{"reward", "300"}, {"promoted", "True"}}}});
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"season"}));
    EXPECT_EQ(Dao().statusChangeToShowThisSession, GuildStateChange::seasonRollover);
    EXPECT_TRUE(Dao().SeasonPromotion);
}

// Checks the rollover, the contribution totals, the debug log, the leave event and the user
// properties in turn. `events` is cleared before each part that counts events.
TEST_F(LeaguesData, AnalyticsEdgeCases) {
    // Yesterday's avatar change counts; today's and two days ago do not.
    const struct {
        int daysAgo;
        bool changed;
    } avatarCases[] = {{1, true}, {0, false}, {2, false}};
    Manager();
    Club(5);
    Myself({{"guild_id", 5}});
    for (const auto& c : avatarCases) {
        SCOPED_TRACE(c.daysAgo);
        events.events.clear();
        // The clock is fixed at 10:00, so subtracting whole days lands clearly on today, yesterday
        // or the day before.
        LeaguesTracker::SetLastAvatarChange(engine::DateTime::UtcNow().AddDays(-c.daysAgo));
        LeaguesTracker::TrackDailyRollover();
        auto rollover = events.Named("Leagues Daily Rollover");
        ASSERT_EQ(rollover.size(), 1u);
        EXPECT_EQ(rollover[0]["Profile Avatar Changed"], c.changed);
        EXPECT_EQ(rollover[0]["Profile Name Changed"], false);
    }
    // A gem contribution adds to both aggregates, as coins would.
    const engine::Decimal lifetime = LeaguesTracker::Aggregate(LeaguesTracker::key_lifetime_credit_direct);
    // The lifetime total is compared with the value read just before, because other contributions
    // may already be in it.
    LeaguesTracker::AddDirectGemContribution(50, "Club Level");
    EXPECT_EQ(LeaguesTracker::Aggregate(LeaguesTracker::key_credit_direct_contribution), engine::Decimal(50));
    EXPECT_EQ(LeaguesTracker::Aggregate(LeaguesTracker::key_lifetime_credit_direct), lifetime + engine::Decimal(50));
    EXPECT_TRUE(LeaguesTracker::DebugLogicLogs().empty()) << "no debug log off test devices";
    CompanyDevices::Instance()->ReturnType(true);
    for (int i = 0; i < 51; ++i) LeaguesTracker::AddLeaguePointsContributionFromSlots(i);
    // 51 entries were added with amounts 0 to 50, but the log keeps 50. The newest, +50, is still
    // at the end, so the oldest was dropped.
    EXPECT_EQ(LeaguesTracker::DebugLogicLogs().size(), 50u);
    EXPECT_EQ(LeaguesTracker::DebugLogicLogs().back(),
              "<color=#24DDEA>+50 POINTS</color> : <color=#C7325F>From Slots Winnings</color>");
    CompanyDevices::Instance()->ReturnType(false);

    // The contribution event's properties, in order.
    events.events.clear();
    LeaguesTracker::AddDirectCreditContribution(20, "Club Level");
    auto paid = events.Named("Leagues Contribution");
    ASSERT_EQ(paid.size(), 1u);
    std::vector<std::string> keys;
    for (auto& [k, v] : paid[0].items()) keys.push_back(k);
    // Compares the whole key list, so an added, missing or moved property fails. The last key says
    // coins because the title switch is on.
    EXPECT_EQ(keys, (std::vector<std::string>{"Source", "Amount Contributed", "Club Name", "Club ID", "League Tier",
                                              "Club Level", "Num Members", "Total Coin Contribution of Club"}));

    // Leaving: "Inactive Member" only when kicked or inactive.
    const struct {
        bool kicked, active;
        // Whether the property exists at all, which is separate from its value: a kicked member
        // who was active has it, with the value false.
        bool hasInactive;
    } leaveCases[] = {{false, true, false}, {false, false, true}, {true, true, true}};
    for (const auto& c : leaveCases) {
        events.events.clear();
        Myself({{"guild_id", 5}, {"active", c.active}});
        LeaguesTracker::TrackGuildLeft(5, c.kicked);
        auto left = events.Named("Leagues Leave Club");
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].contains("Inactive Member"), c.hasInactive);
        if (c.hasInactive) {
            EXPECT_EQ(left[0]["Inactive Member"], !c.active);
        }
    }

    // User properties.
    Json globals = Json::object();
    AmplitudePluginHelper::InjectFeatureGlobals("Level Complete", globals);
    // The club properties come from the profile last set above, a member of club 5.
    EXPECT_EQ(globals["League Member"], true);
    EXPECT_EQ(globals["Club ID"], 5);
    EXPECT_EQ(globals["Leagues Tier Current"], "Bronze_VI");
    EXPECT_EQ(globals["Leagues Tier Previous"], "None");
}

// First checks that nothing is injected while no manager exists, then that a join is reported even
// though the club's data has not arrived.
TEST_F(LeaguesData, JoiningBeforeTheClubIsKnownAndNothingInjectedWithoutTheManager) {
    Json globals = Json::object();
    LeaguesTracker::InjectLeaguesPlayerGlobals(globals);
    EXPECT_TRUE(globals.empty());
    // The feature properties carry no leagues entry either.
    AmplitudePluginHelper::InjectFeatureGlobals("Level Complete", globals);
    EXPECT_FALSE(globals.contains("League Member"));
    EXPECT_FALSE(globals.contains("Club ID"));
    Manager();
    // Marked as never stored, so the profile below reports no join of its own and the tracker call
    // is the only source of the event.
    LeaguesDataController::SetPref_GuildId(-2);
    Myself({{"guild_id", 31}});
    // False means the club was not created by the player, so "Existing Club" is true.
    LeaguesTracker::TrackGuildJoined(false);
    auto joined = events.Named("Leagues Join Club");
    ASSERT_EQ(joined.size(), 1u);
    // Club 31 was never added, so only its id is real; the name and tier carry a fixed text and
    // the level is -1.
    EXPECT_EQ(joined[0]["Club Name"], "Guild Not Yet Known");
    EXPECT_EQ(joined[0]["Club ID"], 31);
    EXPECT_EQ(joined[0]["Club Level"], -1);
    EXPECT_EQ(joined[0]["League Tier"], "Guild Not Yet Known");
    EXPECT_EQ(joined[0]["Existing Club"], true);
}

}  // namespace
