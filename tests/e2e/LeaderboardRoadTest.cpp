// The stars leaderboards on the main title, from the lobby: a level-12 player
// with 5000 stars shares the back-end with a Canadian player of 9000 stars.
// The boot registers, resyncs and fetches; RANKS opens the window with the
// month's ranking; the all-time tab, the country and the world buttons and the
// close button are tapped as a player would.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/Localization.h"
#include "core/util/DateTimeCheat.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Toggle.h"
#include "social/leagues/SocialManager.h"
#include "tests/e2e/LeaderboardRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

constexpr const char* kRival = "Maple Moose";

class LeaderboardRoad : public LeaderboardRoadFixture {
protected:
    void SetUp() override {
        road = "leaderboards";
        DeviceTest::SetUp();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "leaderboards";
    }
};

TEST_F(LeaderboardRoad, ShowsMonthlyAndLifetimeRankings) {
    PreparedPlayer start;
    start.level = 12;
    start.stars = 5000;
    start.device = "an-e2e-leaderboard-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_NO_FATAL_FAILURE(AddRival("a-device-in-canada", {{"stars", "9000"}, {"country", "CA"}, {"profile_name", kRival}}));

    // ---- the boot: registration, resync, the month's world ranking ----
    ASSERT_TRUE(Boot());
    const std::string mine = "/api/leaderboards/" + playerId;
    ASSERT_TRUE(RunUntil([&] { return Manager() && !Manager()->RankedPlayersInfo().empty(); }, 30.0))
        << "no ranking arrived at start";
    std::vector<Request> boot = LeaderboardRequests();
    std::vector<std::string> seen;
    for (const auto& r : boot)
        if (r.path == "/api/leaderboards" ? r.body.value("user_id", "") == playerId : r.path == mine)
            seen.push_back(r.method);
    ASSERT_GE(seen.size(), 3u);
    // A first POST may meet a missing session and go again after the sync.
    std::vector<std::string> tail(seen.end() - 3, seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"POST", "PUT", "GET"}));
    const Request& resync = boot[boot.size() - 2];
    EXPECT_EQ(resync.body, (Json{{"value", 0}, {"update_lifetime", "true"}}));
    EXPECT_EQ(boot.back().query, "type=global&interval=monthly");
    EXPECT_EQ(Manager()->PlayerInfo().lifetimeBalance, 5000) << "the resync took the stored stars";

    ASSERT_TRUE(CloseNewMissionPopup());
    const int putsBefore = Count("PUT");
    const int getsBefore = Count("GET");

    // ---- RANKS: the spinners, then the month's rows ----
    ASSERT_TRUE(OpenFromLobby());
    KVLeaderboardWindow* window = Window();
    EXPECT_TRUE(window->spin->activeSelf());
    EXPECT_TRUE(window->playerInfoSpin->activeSelf());
    EXPECT_FALSE(window->playerInfo->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0)) << VisibleLabels();
    EXPECT_EQ(Count("GET"), getsBefore + 1) << "one ranking request";
    EXPECT_EQ(Count("PUT"), putsBefore) << "a monthly request never resyncs";
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    EXPECT_EQ(window->monthText->text(), kMonths[DateTimeCheat::Now().Month() - 1]);
    EXPECT_EQ(window->totalValue->text(), "0") << "no stars gained since the month's first resync";
    const std::string me = MXR::Social::SocialManager::ProfileName();
    std::vector<std::string> names = ShownNames();
    ASSERT_EQ(names.size(), Manager()->RankedPlayersInfo().size());
    const int myRow = PositionOf(names, me);
    ASSERT_GE(myRow, 0) << "the player is listed";
    const int myRank = Manager()->PlayerInfo().getRank();
    EXPECT_EQ(Manager()->RankedPlayersInfo()[myRow].getRank(), myRank);
    EXPECT_EQ(window->playerInfo->profileName->text(), me);
    EXPECT_EQ(window->playerInfo->rank->text(), std::to_string(myRank)) << "the own row shows the reply's rank";
    EXPECT_EQ(window->countryText->text(), "USA");
    ASSERT_TRUE(Shot("monthly"));

    // ---- ALL TIME: the 9000-star player above the player, no resync ----
    ASSERT_TRUE(TapCentreOf(window->allTimeTab->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Manager()->Interval == LeaderboardInterval::Lifetime && Loaded(); }, 15.0))
        << VisibleLabels();
    EXPECT_EQ(Count("PUT"), putsBefore) << "the lifetime value matches the local stars";
    EXPECT_EQ(Count("GET"), getsBefore + 2);
    EXPECT_EQ(LeaderboardRequests().back().query, "type=global&interval=lifetime");
    EXPECT_EQ(window->monthText->text(), "Total:");
    EXPECT_EQ(window->totalValue->text(), "5000");
    EXPECT_TRUE(window->allTimeTab->isOn());
    EXPECT_FALSE(window->monthTab->isOn());
    EXPECT_FLOAT_EQ(window->monthTab->graphic()->rendererAlpha(), 0.0f) << "the month tab is no longer lit";
    names = ShownNames();
    ASSERT_GE(PositionOf(names, kRival), 0) << "the Canadian player is in the world ranking";
    EXPECT_LT(PositionOf(names, kRival), PositionOf(names, me)) << "9000 stars rank above 5000";
    ASSERT_TRUE(Shot("lifetime"));

    // ---- COUNTRY: the player's own country, without the Canadian player ----
    ASSERT_TRUE(TapLabelled("COUNTRY"));
    ASSERT_TRUE(RunUntil([] { return Manager()->GeoType == LeaderboardGeoType::Country && Loaded(); }, 15.0))
        << VisibleLabels();
    EXPECT_EQ(LeaderboardRequests().back().query, "type=country&interval=lifetime");
    EXPECT_EQ(window->countryText->text(), "USA");
    names = ShownNames();
    EXPECT_EQ(PositionOf(names, kRival), -1);
    EXPECT_GE(PositionOf(names, me), 0);
    EXPECT_FALSE(window->countryButton->interactable());
    ASSERT_TRUE(Shot("country"));

    // ---- WORLD brings the Canadian player back ----
    ASSERT_TRUE(TapLabelled("WORLD"));
    ASSERT_TRUE(RunUntil([] { return Manager()->GeoType == LeaderboardGeoType::Global && Loaded(); }, 15.0))
        << VisibleLabels();
    EXPECT_GE(PositionOf(ShownNames(), kRival), 0);

    // ---- close: the manager is back on the world and the month ----
    ASSERT_TRUE(TapCentreOf(window->closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 5.0));
    EXPECT_EQ(Manager()->GeoType, LeaderboardGeoType::Global);
    EXPECT_EQ(Manager()->Interval, LeaderboardInterval::Monthly);

    for (const char* shot : {"monthly", "lifetime", "country"}) EXPECT_TRUE(ShotIsThere(shot)) << shot;
}

}  // namespace
}  // namespace e2e
