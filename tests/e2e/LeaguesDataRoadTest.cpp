// Leagues data on a whole game: a level-6 player of the main title joins
// another player's open club, earns quiz stars that reach the club as league
// points exactly once, is promoted by the owner and meets a season's end.
// The owner is a second device that speaks plain HTTP to the stand-in back-end.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "services/Tracker.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/SeasonReward.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace e2e {
namespace {

using engine::Json;
using namespace MXR::Social::Leagues;

// Keeps the leagues events with their properties.
class LeaguesTrackerRecord : public Tracker {
public:
    LeaguesTrackerRecord() { AddEventPattern("Leagues .*"); }
    void trackEvent(const std::string& eventName, const Json& data) override { events.push_back({eventName, data}); }
    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
    std::vector<std::pair<std::string, Json>> events;
};

// The other player: its own user sync, session cookie and membership.
struct Owner {
    httplib::Client client;
    std::string cookie, id;
    int membership = 0;

    explicit Owner(const hbtest::BackendProcess& backend) : client(backend.Host(), backend.Port()) {}
    httplib::Headers Headers() const { return {{"Cookie", cookie}}; }
    static Json Parse(const httplib::Result& res) { return res ? engine::ParseJson(res->body) : Json(); }
    Json Post(const std::string& path, const Json& body) {
        return Parse(client.Post(path, Headers(), engine::Dump(body), "application/json"));
    }
    Json Get(const std::string& path) { return Parse(client.Get(path, Headers())); }
};

class LeaguesData : public DeviceTest {
protected:
    void SetUp() override {
        road = "leagues-data";
        DeviceTest::SetUp();
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&record);
        DeviceTest::TearDown();
    }
    static LeaguesDataController* Dao() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }
    Json ClubState(int clubId) {
        httplib::Client control(backend.Host(), backend.Port());
        auto res = control.Get("/test/leagues/clubs/" + std::to_string(clubId));
        return res ? engine::ParseJson(res->body) : Json();
    }
    static int Stars(int amount) {
        ZBLStarsManager* stars = ZBLStarsManager::Instance();
        if (!stars) stars = &engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        return stars->AwardStar(amount, "Quiz Complete", "", nullptr);
    }
    // No points send in flight and nothing left to send.
    static bool PointsSettled() { return LeaguesManager::pointsInFlight == 0 && LeaguesManager::cachedPoints == 0; }

    LeaguesTrackerRecord record;
};

TEST_F(LeaguesData, TurnsQuizStarsIntoClubPointsAndReportsStatusChanges) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 1000;
    start.device = "an-e2e-leagues-data";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));

    // The owner's open club.
    Owner owner(backend);
    auto synced = owner.client.Post("/api/users", engine::Dump(Json{{"device", "device-of-the-owner"}}),
                                    "application/json");
    ASSERT_TRUE(synced);
    owner.cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
    owner.id = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
    Json first = owner.Get("/api/league/clubs/?user_id=" + owner.id);
    ASSERT_EQ(first["success"], true) << first.dump();
    owner.membership = first["myself"]["id"].get<int>();
    Json made = owner.Post("/api/league/clubs/",
                           {{"user_id", owner.id},
                            {"guild", {{"name", "Owls"}, {"avatar", 4}, {"motto", "Hoot"}, {"private", false}, {"vip_req", 0}}}});
    ASSERT_EQ(made["success"], true) << made.dump();
    const int clubId = made["guild"]["id"].get<int>();

    ASSERT_TRUE(Boot());
    if (TrackerManager* m = TrackerManager::Instance()) m->addTracker(&record);
    ASSERT_NE(LeaguesManager::Instance(), nullptr) << "the manager loader made no leagues manager";
    ASSERT_TRUE(RunUntil(
        [&] {
            LeaguesDataController* dao = Dao();
            return dao && dao->HasMyProfile() && dao->GetGuild(clubId) && dao->MyProfile().Name != "Player";
        },
        30.0))
        << "no initial leagues data";
    LeaguesDataController& dao = *Dao();
    EXPECT_EQ(dao.MyGuild(), nullptr);
    const int me = dao.MyId;

    // ---- the player joins the open club ----
    auto club = dao.JoinGuild(clubId);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(RunUntil([&] { return dao.MyGuild() && dao.MyGuild()->ServerId == clubId; }, 10.0));
    auto joined = record.Named("Leagues Join Club");
    ASSERT_EQ(joined.size(), 1u);
    std::vector<std::string> keys;
    for (auto& [k, v] : joined[0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Club Name", "Club ID", "Club Level", "Club Requirement", "League Tier",
                                              "Num Members", "Existing Club", "Leader", "Join From Rodore Zado"}));
    EXPECT_EQ(joined[0]["Club Name"], "Owls");
    EXPECT_EQ(joined[0]["Club ID"], clubId);
    EXPECT_EQ(joined[0]["Existing Club"], true);
    EXPECT_EQ(joined[0]["Leader"], false);
    EXPECT_EQ(joined[0]["Join From Rodore Zado"], false) << "the main title runs live events";

    // ---- quiz stars become club points, batched, sent once ----
    ASSERT_TRUE(RunUntil(PointsSettled, 10.0));
    int awarded = Stars(3);
    ASSERT_GT(LeaguesManager::pointsInFlight, 0) << "the first award of a run goes at once";
    awarded += Stars(2);  // during the send: kept for later
    ASSERT_TRUE(RunUntil([] { return LeaguesManager::pointsInFlight == 0; }, 10.0));
    EXPECT_EQ(LeaguesManager::cachedPoints, 2);
    RunWithIo(31.0);
    awarded += Stars(4);  // 30 s after the last send: the cache and this award
    ASSERT_GT(LeaguesManager::pointsInFlight, 0);
    // A scene load during the send flushes what is cached; an award during the
    // send waits for its answer.
    engine::SceneManager::LoadScene(ActiveScene());
    awarded += Stars(1);
    ASSERT_TRUE(RunUntil([] { return LeaguesManager::pointsInFlight == 0; }, 10.0));
    engine::SceneManager::LoadScene(ActiveScene());  // sends what is left, whatever the time
    ASSERT_TRUE(RunUntil(PointsSettled, 10.0));
    Json state = ClubState(clubId);
    EXPECT_EQ(state["guild"]["points"], awarded) << state.dump();
    int heldByMe = -1;
    for (const Json& m : state["memberships"])
        if (m["id"] == me) heldByMe = m["points"].get<int>();
    EXPECT_EQ(heldByMe, awarded);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaguesManager::PP_CachedPoints), 0);

    // ---- the owner promotes the player; the next full update reports it once ----
    Json promoted = owner.Post("/api/league/clubs/" + std::to_string(clubId) + "/co_leaders/",
                               {{"membership_id", owner.membership}, {"co_leader_membership_id", me}});
    ASSERT_EQ(promoted["success"], true) << promoted.dump();
    App::Player()->SetLevel(7);  // the quiz levelled the player up: the profile goes out again
    record.events.clear();
    ASSERT_TRUE(RunUntil([&] { return dao.MyProfile().Officer; }, 60.0)) << "no full update brought the promotion";
    EXPECT_EQ(dao.statusChangeToShowThisSession, GuildStateChange::bacameOfficer);
    EXPECT_TRUE(LeaguesDataController::IsOfficer());

    // ---- the season ends; the next leagues reply carries its results ----
    httplib::Client control(backend.Host(), backend.Port());
    auto rolled = control.Post("/test/leagues/rollover", "", "application/json");
    ASSERT_TRUE(rolled);
    ASSERT_EQ(rolled->status, 200) << rolled->body;
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(RunUntil([] { return Dao() && Dao()->needToShowSeasonResultsThisSession; }, 30.0));
    RunWithIo(1.0);  // the club economy comes a frame after the profile
    LeaguesDataController& next = *Dao();
    EXPECT_EQ(next.statusChangeToShowThisSession, GuildStateChange::seasonRollover);
    const SeasonReward reward = LeaguesEconomy::GetSeasonRewardForTier(GuildTier::Bronze_VI);
    EXPECT_EQ(next.SeasonRewardAmount,
              engine::Decimal::Parse(reward.cat1, engine::NumberStyles::Number, engine::Culture::Invariant()))
        << "the only club of its group is first";
    EXPECT_FALSE(next.SeasonRewardAmount.IsZero());
    EXPECT_EQ(next.LastSeasonRank, 1);
    ASSERT_EQ(next.LastSeasonGuildRanking.size(), 1u);
    EXPECT_EQ(next.LastSeasonGuildRanking[0]->Name, "Owls");
    ASSERT_TRUE(Shot("01-lobby-after-the-season"));
}

}  // namespace
}  // namespace e2e
