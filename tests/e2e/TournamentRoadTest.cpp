// A tournament on the main title against the stand-in back-end: a level-12
// player's first sync brings a Bronze VII field holding the player, star
// awards go up as points with the player's session, the back-end's clock runs
// past the end with the player arranged at rank 4, and the next sync brings
// the finished tournament. Its reward is paid once (a restart on the same
// preferences pays nothing), collecting acknowledges it, and the next
// tournament is Bronze VI. Other players' sessions are refused.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "ui/widgets/lobby/UnlockableUITournaments.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

class TournamentRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "tournaments";
        DeviceTest::SetUp();
    }
    static TournamentsManager* Manager() { return TournamentsManager::Instance(); }
    static int Award(int stars) {
        ZBLStarsManager* manager = ZBLStarsManager::Instance();
        if (!manager) manager = &engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        return manager->AwardStar(stars, "Tournament Road", "", nullptr);
    }
    ::testing::AssertionResult Sync() {
        bool done = false, answered = false;
        ServerHandler::Instance()->SyncThen([&](bool ok) {
            done = true;
            answered = ok;
        });
        if (!RunUntil([&] { return done; }, 30.0)) return ::testing::AssertionFailure() << "no sync answer";
        return answered ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the sync failed";
    }
    std::string Path() const { return "/api/tournaments/" + playerId; }
    // The back-end's view of the player's tournament, through test control (which changes nothing).
    Json ServerInfo() { return Control("PUT", "/test/tournaments/" + playerId, Json::object())["tournament_info"]; }
    static Json OwnRow(const Json& rankings) {
        for (const Json& row : rankings)
            if (row.value("is_me", false)) return row;
        return Json();
    }
    static long long Gems() { return App::Player() ? App::Player()->gems : -1; }
};

TEST_F(TournamentRoad, ScoresFinishesAndPaysATournamentOnce) {
    PreparedPlayer start;
    start.level = 12;
    start.device = "an-e2e-tournament-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());

    // ---- the first sync: a Bronze VII field of 50 holding the player ----
    ASSERT_TRUE(RunUntil([] { return Manager() && Manager()->CurrentTournamentInfo(); }, 30.0))
        << "no tournament arrived; labels: " << VisibleLabels();
    EXPECT_TRUE(TournamentsManager::IsEnabled);
    EXPECT_EQ(Manager()->GetUnlockLevel(), 10);
    const auto& first = Manager()->CurrentTournamentInfo();
    EXPECT_EQ(first->tierIndex, 19);
    ASSERT_EQ(first->tournamentPlayers.size(), 50u);
    ASSERT_TRUE(first->me);
    EXPECT_EQ(first->myRank, 50) << "no points yet: below every rival of equal score";
    EXPECT_EQ(Manager()->DemotionRank, 31);
    EXPECT_GE(Requests("GET", Path()).size(), 1u);
    ASSERT_TRUE(CloseNewMissionPopup());
    RunWithIo(1.0);
    ASSERT_TRUE(Shot("lobby-button"));

    // ---- stars become points, each PUT with the player's session ----
    Award(30);
    ASSERT_TRUE(RunUntil([] { return Manager()->CurrentTournamentInfo() && Manager()->CurrentTournamentInfo()->myScore == 30; }, 15.0));
    Award(18);
    ASSERT_TRUE(RunUntil([] { return Manager()->CurrentTournamentInfo() && Manager()->CurrentTournamentInfo()->myScore == 48; }, 15.0));
    const std::vector<Json> puts = Requests("PUT", Path());
    ASSERT_EQ(puts.size(), 2u) << "each accepted at once: no refusal and retry";
    EXPECT_EQ(engine::ParseJson(puts[0]["body"].get<std::string>()), (Json{{"points", 30}}));
    EXPECT_EQ(engine::ParseJson(puts[1]["body"].get<std::string>()), (Json{{"points", 18}}));
    EXPECT_EQ(OwnRow(ServerInfo()["rankings"])["score"], 48) << "the back-end took both with the player's session";

    // ---- rank 4, and the back-end's clock past the end ----
    Control("PUT", "/test/tournaments/" + playerId, Json{{"rank", 4}});
    Control("PUT", "/test/clock", Json{{"advance_seconds", 48 * 3600 + 60}});
    const long long coinsBefore = Coins();
    const long long gemsBefore = Gems();
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(RunUntil([] { return Manager()->LastTournamentInfo() != nullptr; }, 30.0)) << "no finished tournament";
    ASSERT_TRUE(CloseNewMissionPopup());
    TournamentInfo* last = Manager()->LastTournamentInfo();
    EXPECT_EQ(last->myRank, 4);
    EXPECT_EQ(last->myScore, 48);
    EXPECT_EQ(last->tierIndex, 19);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("lst_tnmt"));
    EXPECT_EQ(engine::ParseJson(engine::PlayerPrefs::GetString("lst_tnmt"))["myRank"], 4);
    const auto rollovers = tracker.Data("Tournament Rollover");
    ASSERT_EQ(rollovers.size(), 1u);
    EXPECT_EQ(rollovers[0]["Player Promoted"], true);
    EXPECT_EQ(rollovers[0]["Tournament Rank"], 4);
    EXPECT_EQ(rollovers[0]["Tournament Tier"], "Bronze VII");

    // ---- the results: 5 coins and 1 gem, paid once ----
    // The lobby's popup queue may open them first; either way they are paid once.
    if (!Open<TournamentsV2ResultsPopup>()) ASSERT_TRUE(Manager()->ShowTournamentResults());
    TournamentsV2ResultsPopup* results = Await<TournamentsV2ResultsPopup>("results");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->coins, 5);
    EXPECT_EQ(results->gemsOrPetFood, 1);
    EXPECT_EQ(Coins(), coinsBefore + 5);
    EXPECT_EQ(Gems(), gemsBefore + 1);
    ASSERT_TRUE(Manager()->ShowTournamentResults()) << "a paid record opens again";
    EXPECT_EQ(Coins(), coinsBefore + 5);
    EXPECT_EQ(Gems(), gemsBefore + 1);

    ASSERT_TRUE(Restart());
    ASSERT_TRUE(RunUntil([] { return Manager() != nullptr; }, 10.0));
    ASSERT_TRUE(CloseNewMissionPopup());
    const long long coinsAfterRestart = Coins();
    const long long gemsAfterRestart = Gems();
    ASSERT_NE(Manager()->LastTournamentInfo(), nullptr) << "kept in the preferences";
    EXPECT_TRUE(Manager()->LastTournamentInfo()->paid);
    ASSERT_TRUE(Manager()->ShowTournamentResults());
    EXPECT_EQ(Coins(), coinsAfterRestart) << "no second credit after the restart";
    EXPECT_EQ(Gems(), gemsAfterRestart);
    EXPECT_EQ(coinsAfterRestart, coinsBefore + 5);
    EXPECT_EQ(gemsAfterRestart, gemsBefore + 1);

    // ---- collecting acknowledges; the next reply is Bronze VI without the finished one ----
    ASSERT_TRUE(RunUntil([] { return Open<TournamentsV2ResultsPopup>() != nullptr; }, 10.0));
    ASSERT_TRUE(TapLabelled("COLLECT"));
    ASSERT_TRUE(RunUntil([] { return Manager()->LastTournamentInfo() == nullptr; }, 15.0)) << "not acknowledged";
    EXPECT_EQ(Requests("POST", Path() + "/rewarded").size(), 1u);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lst_tnmt"));
    // Each window shown ends on its promotion before CONTINUE closes it; a
    // window after the acknowledgement collects again without paying.
    for (auto* open = Open<TournamentsV2ResultsPopup>(); open; open = Open<TournamentsV2ResultsPopup>()) {
        if (open->collectButton->interactable()) ASSERT_TRUE(TapButton(open->collectButton));
        ASSERT_TRUE(RunUntil([open] { return open->continueButton->interactable(); }, 20.0));
        ASSERT_TRUE(TapButton(open->continueButton));
        RunWithIo(1.0);
    }
    const size_t gets = Requests("GET", Path()).size();
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(RunUntil([&] { return Requests("GET", Path()).size() > gets && Manager()->CurrentTournamentInfo(); }, 30.0));
    RunWithIo(1.0);
    EXPECT_EQ(Manager()->LastTournamentInfo(), nullptr);
    ASSERT_TRUE(Manager()->CurrentTournamentInfo());
    EXPECT_EQ(Manager()->CurrentTournamentInfo()->tierIndex, 18) << "promoted to Bronze VI";
    const Json server = ServerInfo();
    EXPECT_FALSE(server.contains("last_rank"));
    EXPECT_EQ(server["tier_priority"], 19);
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(Shot("next-tournament"));

    // ---- another player's session, and none ----
    httplib::Client client(backend.Host(), backend.Port());
    auto other = client.Post("/api/users", R"({"device": "another-tournament-device"})", "application/json");
    ASSERT_TRUE(other);
    ASSERT_EQ(other->status, 200) << other->body;
    httplib::Headers otherSession{
        {"Cookie", hbtest::BackendProcess::SessionCookie(other->get_header_value("Set-Cookie"))}};
    const Json before = OwnRow(ServerInfo()["rankings"]);
    auto foreign = client.Put(Path(), otherSession, R"({"points": 500})", "application/json");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
    EXPECT_EQ(engine::ParseJson(foreign->body)["success"], false);
    auto anonymous = client.Put(Path(), R"({"points": 500})", "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    EXPECT_EQ(OwnRow(ServerInfo()["rankings"])["score"], before["score"]) << "the score is unchanged";
}

}  // namespace
}  // namespace e2e
