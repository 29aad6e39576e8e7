// The leaderboard manager and window on a whole game against the stand-in
// back-end: when a ranking request resyncs the all-time value first, how
// replies are read, the country code, failed replies; and the window through
// taps on its real template: one request on opening, inert tabs while loading,
// the month's name, the profile editor, the reset on close and a failed reply.
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/object/Component.h"
#include "engine/text/DateTime.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/SocialManager.h"
#include "tests/e2e/LeaderboardRoadFixture.h"

namespace e2e {
namespace {

using engine::Json;

// Counts the "RefreshLeaderboard" posts it hears.
class RefreshCounter : public engine::Behaviour {
public:
    int heard = 0;
    // The notification's content is ignored; only the number of posts matters.
    void Heard(const Notification&) { ++heard; }
};

// Adds a fixed clock and helpers that look at this player's own requests alone, so that exact
// counts can be expected.
class LeaderboardWindowRoad : public LeaderboardRoadFixture {
protected:
    void SetUp() override {
        road = "leaderboard-window";
        // The game clock's month: 10 March 2027.
        wallClockStart = engine::DateTime(2027, 3, 10, 11, 0, 0, engine::DateTimeKind::Local);
        // Runs after `road` and the clock start are assigned, so the base set-up sees both. The
        // March date is what the month checks below rely on.
        DeviceTest::SetUp();
    }
    // A level-12 player with 5000 stars, booted until the first ranking arrived.
    void BootPlayer(bool awaitRanking = true) {
        // Pass false for `awaitRanking` when the test keeps the ranking from coming; the wait
        // would otherwise fail after 30 seconds.
        PreparedPlayer start;
        start.level = 12;
        start.stars = 5000;
        start.device = "an-e2e-leaderboard-window";
        ASSERT_NO_FATAL_FAILURE(Prepare(start));
        ASSERT_TRUE(Boot());
        if (awaitRanking) {
            // The manager may not exist in the first frames, hence the null check before its list
            // is read.
            ASSERT_TRUE(RunUntil([] { return Manager() && !Manager()->RankedPlayersInfo().empty(); }, 30.0))
                << "no ranking arrived at start";
        }
        ASSERT_TRUE(CloseNewMissionPopup());
    }
    std::string Mine() const { return "/api/leaderboards/" + playerId; }
    // Requests of this player to its own leaderboard path.
    int MyCount(const std::string& method) const {
        // The whole path must match, so the registration POST to "/api/leaderboards" and requests
        // about other players are left out.
        int n = 0;
        for (const auto& r : LeaderboardRequests()) n += r.method == method && r.path == Mine();
        return n;
    }
    // Frames until this player's GETs reach `gets`, then a little more for
    // anything that would follow.
    bool AwaitGets(int gets) {
        // `gets` is a total since the journal began, not an increase: callers pass their earlier
        // count plus one. The result is stored before the extra second, which gives a surplus
        // request time to reach the journal and break the caller's exact count.
        const bool reached = RunUntil([&] { return MyCount("GET") >= gets; }, 15.0);
        RunWithIo(1.0);
        return reached;
    }
    void SetStoredStars(int stars) {
        httplib::Client client(backend.Host(), backend.Port());
        // Changes the back-end's record only. The running game keeps its own star count, which is
        // how a test can make the two differ. The number travels as a string, as in AddRival.
        auto res = client.Put("/test/players/" + playerId,
                              engine::Dump(Json{{"user", {{"stars", std::to_string(stars)}}}}), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
};

// ---- the manager ----

TEST_F(LeaderboardWindowRoad, OnlyALifetimeRequestWhoseValueDiffersFromTheLocalStarsResyncs) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    KVLeaderboardManager& manager = *Manager();
    struct Case {
        const char* what;
        int localStars;
        LeaderboardInterval interval;
        bool resync;
    };
    // The cases cross the interval with equal and different star counts. Only lifetime with 5300
    // local stars against 5000 expects a PUT; a monthly request ignores the same difference.
    const Case cases[] = {
        {"monthly, values equal", 5000, LeaderboardInterval::Monthly, false},
        {"monthly, values differ", 5300, LeaderboardInterval::Monthly, false},
        {"lifetime, values equal", 5000, LeaderboardInterval::Lifetime, false},
        {"lifetime, values differ", 5300, LeaderboardInterval::Lifetime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server holds 5000 as the all-time value.
        ASSERT_NO_FATAL_FAILURE(SetStoredStars(5000));
        // Each case starts from the same state: the stored stars are 5000, and a lifetime refresh
        // brings the manager's copy to 5000 as well. Without this, a resync in one case could
        // decide the outcome of the next.
        const int before = MyCount("GET");
        manager.Refresh(LeaderboardGeoType::Global, LeaderboardInterval::Lifetime, true);
        ASSERT_TRUE(AwaitGets(before + 1));
        ASSERT_EQ(manager.PlayerInfo().lifetimeBalance, 5000);
        // The local stars change only after the starting refresh has been answered, so that
        // refresh still sees its own values.
        App::Player()->SetStars(c.localStars);
        // Taken after the preparation, so its traffic is not counted. With 3 PUTs so far, the last
        // case expects 4 and the others still 3.
        const int puts = MyCount("PUT"), gets = MyCount("GET");
        manager.Refresh(LeaderboardGeoType::Global, c.interval, false);
        ASSERT_TRUE(AwaitGets(gets + 1));
        EXPECT_EQ(MyCount("PUT"), puts + (c.resync ? 1 : 0));
        EXPECT_EQ(MyCount("GET"), gets + 1);
        // A copy, because the vector returned here is gone at the end of the statement and a
        // reference into it would dangle. The GET being last also shows that a resync goes out
        // before the fetch.
        const Request last = LeaderboardRequests().back();
        EXPECT_EQ(last.method, "GET");
        EXPECT_EQ(last.query, std::string("type=global&interval=") +
                                  (c.interval == LeaderboardInterval::Lifetime ? "lifetime" : "monthly"));
        // Puts the local stars back so that the next case's starting refresh finds them equal to
        // the stored 5000.
        App::Player()->SetStars(5000);
    }
}

TEST_F(LeaderboardWindowRoad, ALifetimeRequestRightAfterAMonthlyReplyWithoutItsValueResyncs) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    KVLeaderboardManager& manager = *Manager();
    // Makes sure the value starts above 0, so the drop to 0 below is caused by the reply.
    ASSERT_EQ(manager.PlayerInfo().lifetimeBalance, 5000);
    // The reply goes straight to the handler and has no "lifetime_value" key. The manager then
    // holds 0 against 5000 local stars, which counts as a difference for the next lifetime
    // request.
    manager.OnLeaderboardDataUpdated(Mine(), std::make_shared<Json>(Json{{"success", true}, {"total", 3}, {"rankings", Json::array()}}));
    EXPECT_EQ(manager.PlayerInfo().lifetimeBalance, 0) << "every value of the last ranking was dropped";
    const int puts = MyCount("PUT"), gets = MyCount("GET");
    manager.Refresh(LeaderboardGeoType::Global, LeaderboardInterval::Lifetime, false);
    ASSERT_TRUE(AwaitGets(gets + 1));
    EXPECT_EQ(MyCount("PUT"), puts + 1);
    // The resync and the ranking after it bring the value back, so the forced 0 does not last.
    EXPECT_EQ(manager.PlayerInfo().lifetimeBalance, 5000);
}

TEST_F(LeaderboardWindowRoad, RepliesAreReadFromTheirTextsAndOwnRowsTakeTheProfile) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    KVLeaderboardManager& manager = *Manager();
    // Mixes numbers, numeric strings, a word, a fraction and a null in the same fields, so each
    // way of reading a value is met in one reply.
    const Json reply{{"success", true},
                     {"country", "GB"},
                     {"total", "77"},
                     {"lifetime_value", 5000},
                     {"rank", "2"},
                     {"rankings", Json::array({Json{{"rank", 1}, {"name", "Tidy Heron"}, {"value", "900"}, {"avatar_id", 4}},
                                               Json{{"rank", "2"}, {"name", "Me?"}, {"value", 77}, {"avatar_id", 9}, {"is_me", true}},
                                               Json{{"rank", 3}, {"name", "Also me"}, {"value", "lots"}, {"is_me", false}},
                                               Json{{"rank", 4.5}, {"name", "Nulled"}, {"value", nullptr}}})}};
    // Calling the handler directly lets these mixed types reach the reading code without the
    // back-end having to send them.
    manager.OnLeaderboardDataUpdated(Mine(), std::make_shared<Json>(reply));
    const std::string me = MXR::Social::SocialManager::ProfileName();
    const int myAvatar = MXR::Social::SocialManager::AvatarID();
    const auto& rows = manager.RankedPlayersInfo();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].getName(), "Tidy Heron");
    EXPECT_EQ(rows[0].getApples(), 900);
    EXPECT_EQ(rows[0].getAvatar(), 4);
    // The reply calls this row "Me?" with avatar 9, but a row carrying "is_me" shows the local
    // profile's name and avatar instead. Rank and value still come from the reply.
    EXPECT_EQ(rows[1].getName(), me);
    EXPECT_EQ(rows[1].getAvatar(), myAvatar);
    EXPECT_EQ(rows[1].getRank(), 2);
    EXPECT_EQ(rows[2].getName(), me) << "\"is_me\" counts whatever its value";
    EXPECT_EQ(rows[2].getApples(), 0) << "a value that does not read gives 0";
    // The fraction 4.5 is not cut to 4: a rank that is not a whole number reads as 0, as does the
    // null value below.
    EXPECT_EQ(rows[3].getRank(), 0);
    EXPECT_EQ(rows[3].getApples(), 0);
    // The second own row, with rank 3 and value 0, does not replace the player's 77 and rank 2.
    EXPECT_EQ(manager.PlayerInfo().getApples(), 77);
    EXPECT_EQ(manager.PlayerInfo().getRank(), 2);
    EXPECT_EQ(manager.PlayerInfo().getName(), me);
    EXPECT_EQ(manager.currentCountry, "GB");
    // The two-letter code is kept as received and turned into three letters only when asked for.
    EXPECT_EQ(manager.LeaderBoardCountry(), "GBR");
}

TEST_F(LeaderboardWindowRoad, TheCountryShowsAsItsThreeLetterCodeOrAsItStandsWithAnError) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    KVLeaderboardManager& manager = *Manager();
    struct Case {
        const char* country;
        const char* shown;
        bool error;
    };
    // The lookup is case-sensitive: "US" gives "USA", while "us" is unknown, comes back unchanged
    // and logs an error.
    const Case cases[] = {{"US", "USA", false}, {"CA", "CAN", false}, {"GB", "GBR", false},
                          {"Country", "Country", true}, {"us", "us", true}, {"ZZ", "ZZ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        manager.currentCountry = c.country;
        // The log keeps growing over the cases, so only entries from this index on belong to the
        // current one.
        const size_t errorsBefore = log().Entries().size();
        EXPECT_EQ(manager.LeaderBoardCountry(), c.shown);
        int errors = 0;
        const auto& entries = log().Entries();
        // Each matching entry adds 1, so an error logged twice fails as surely as a missing one.
        // Matching on the country text leaves out unrelated errors.
        for (size_t i = errorsBefore; i < entries.size(); ++i)
            errors += entries[i].level == engine::LogLevel::Error &&
                      entries[i].message.find(c.country) != std::string::npos;
        EXPECT_EQ(errors, c.error ? 1 : 0);
    }
}

TEST_F(LeaderboardWindowRoad, ARankingReplyWithoutSuccessPostsNothingAndKeepsTheList) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    KVLeaderboardManager& manager = *Manager();
    // The handler method is registered for the notification name first; the counter is then added
    // as an observer of the same name.
    NotificationCenter::RegisterHandler<RefreshCounter>(KVLeaderboardManager::REFRESH_LEADERBOARD, &RefreshCounter::Heard);
    auto& counter = engine::GameObject::Create("RefreshCounter")->AddComponent<RefreshCounter>();
    NotificationCenter::DefaultCenter()->AddObserver(&counter, KVLeaderboardManager::REFRESH_LEADERBOARD);
    const size_t rows = manager.RankedPlayersInfo().size();
    const int rank = manager.PlayerInfo().getRank();
    // Keeping an empty list would prove nothing, so there must be rows to lose.
    ASSERT_GT(rows, 0u);
    const Json ranked{{"rankings", Json::array({Json{{"rank", 1}, {"name", "X"}, {"value", 1}}})}};
    // Four replies that must be refused: success false, no success key, the string "true" instead
    // of the boolean, and a null document. The first three carry a valid row, so accepting one
    // would alter the list or raise the counter. The counter matters when the list already has
    // exactly one row, as its size would then not change.
    for (const Json& reply : {Json{{"success", false}, {"rankings", ranked["rankings"]}}, ranked,
                              Json{{"success", "true"}, {"rankings", ranked["rankings"]}}, Json(nullptr)}) {
        SCOPED_TRACE(engine::Dump(reply));
        manager.OnLeaderboardDataUpdated(Mine(), std::make_shared<Json>(reply));
        EXPECT_EQ(manager.RankedPlayersInfo().size(), rows);
        EXPECT_EQ(manager.PlayerInfo().getRank(), rank);
    }
    // A null pointer is a separate case from the null document above: here there is no Json to
    // look into at all.
    manager.OnLeaderboardDataUpdated(Mine(), nullptr);
    EXPECT_EQ(counter.heard, 0);
    // The same ranking with a real boolean is accepted. The count of 1 also shows that the
    // observer was connected, so the 0 before it was not mere silence.
    manager.OnLeaderboardDataUpdated(Mine(), std::make_shared<Json>(Json{{"success", true}, {"rankings", ranked["rankings"]}}));
    EXPECT_EQ(counter.heard, 1);
    EXPECT_EQ(manager.RankedPlayersInfo().size(), 1u);
}

TEST_F(LeaderboardWindowRoad, ARefusedRegistrationFetchesNoRanking) {
    // Has to be in place before the boot, because the game registers while booting.
    ASSERT_NO_FATAL_FAILURE(SetFault(Json{{"path", "/api/leaderboards"}, {"status", 503}}));
    ASSERT_NO_FATAL_FAILURE(BootPlayer(false));
    // With no reply to wait for, a fixed stretch of frames gives a wrongly sent PUT or GET time to
    // appear.
    RunWithIo(5.0);
    EXPECT_EQ(MyCount("PUT"), 0);
    EXPECT_EQ(MyCount("GET"), 0);
    EXPECT_TRUE(Manager()->RankedPlayersInfo().empty());
}

// ---- the window ----

TEST_F(LeaderboardWindowRoad, OpeningSendsOneRequestAndTheAllTimeTabWaitsForTheList) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    const int gets = MyCount("GET"), puts = MyCount("PUT");
    // The ranking takes a while to come.
    ASSERT_NO_FATAL_FAILURE(SetFault(Json{{"path", Mine()}, {"delay_ms", 1500}}));
    ASSERT_TRUE(OpenFromLobby());
    KVLeaderboardWindow* window = Window();
    // These 0.2 seconds lie well within the 1.5-second delay, so the checks and the tap below meet
    // a list that is still loading.
    RunWithIo(0.2);
    ASSERT_FALSE(window->ListLoaded());
    EXPECT_TRUE(window->spin->activeSelf());
    EXPECT_EQ(window->monthText->text(), "");
    EXPECT_EQ(window->totalValue->text(), "");
    ASSERT_TRUE(Shot("loading", false));
    // The tap lands on the tab itself. Neither the manager's interval nor the two toggles may
    // change, or the tabs would disagree with the list that is on its way.
    ASSERT_TRUE(TapCentreOf(window->allTimeTab->gameObject()));
    EXPECT_EQ(Manager()->Interval, LeaderboardInterval::Monthly) << "no request while loading";
    EXPECT_FALSE(window->allTimeTab->isOn());
    EXPECT_TRUE(window->monthTab->isOn());
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0)) << VisibleLabels();
    // A request queued by the ignored tap would go out within this second and show in the count
    // below.
    RunWithIo(1.0);
    EXPECT_EQ(MyCount("GET"), gets + 1) << "exactly one ranking request";
    EXPECT_EQ(MyCount("PUT"), puts);
    EXPECT_EQ(Manager()->Interval, LeaderboardInterval::Monthly);
    // The same tab that ignored the tap takes input once the list is there.
    EXPECT_TRUE(window->allTimeTab->interactable());
    EXPECT_EQ(window->monthText->text(), "March") << "the game clock's month";
}

TEST_F(LeaderboardWindowRoad, TheMonthNameGivesWayToTheTotalForAllTime) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    ASSERT_TRUE(OpenFromLobby());
    KVLeaderboardWindow* window = Window();
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0));
    EXPECT_EQ(window->monthText->text(), "March");
    ASSERT_TRUE(TapCentreOf(window->allTimeTab->gameObject()));
    // Both conditions are needed: Loaded() already held for the monthly list before the tap, so
    // alone it could pass before the new request starts.
    ASSERT_TRUE(RunUntil([] { return Manager()->Interval == LeaderboardInterval::Lifetime && Loaded(); }, 15.0));
    EXPECT_EQ(window->monthText->text(), "Total:");
    EXPECT_EQ(window->totalValue->text(), "5000");
    // Goes back as well, so the month's name is shown to return and not just to disappear.
    ASSERT_TRUE(TapCentreOf(window->monthTab->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Manager()->Interval == LeaderboardInterval::Monthly && Loaded(); }, 15.0));
    EXPECT_EQ(window->monthText->text(), "March");
}

TEST_F(LeaderboardWindowRoad, TheOwnRowOpensTheProfileEditorWhoseCloseRefreshesTheList) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    ASSERT_TRUE(OpenFromLobby());
    KVLeaderboardWindow* window = Window();
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0));
    // Counted once the list is loaded, so the request made on opening is already included.
    const int gets = MyCount("GET");
    ASSERT_TRUE(TapCentreOf(window->playerInfoButton->gameObject()));
    using MXR::Social::Leagues::EditProfileFlyout;
    ASSERT_TRUE(RunUntil([] { return Open<EditProfileFlyout>() != nullptr; }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("profile-editor"));
    EditProfileFlyout* editor = Open<EditProfileFlyout>();
    // The button is checked before it is used, so a missing one fails the test instead of crashing
    // it.
    ASSERT_TRUE(editor->button_close);
    ASSERT_TRUE(TapCentreOf(editor->button_close->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<EditProfileFlyout>() == nullptr; }, 5.0));
    // Closing the editor alone must cause the request. AwaitGets runs on for a second, so the
    // equality below also rules out a second refresh.
    ASSERT_TRUE(AwaitGets(gets + 1)) << "the list was asked for again";
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0));
    EXPECT_EQ(MyCount("GET"), gets + 1);
}

TEST_F(LeaderboardWindowRoad, ClosingGivesTheManagerBackTheWorldAndTheMonth) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    ASSERT_TRUE(OpenFromLobby());
    KVLeaderboardWindow* window = Window();
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0));
    // Both settings are moved away from their defaults before closing; otherwise the checks after
    // it would pass without any reset.
    ASSERT_TRUE(TapLabelled("COUNTRY"));
    ASSERT_TRUE(RunUntil([] { return Manager()->GeoType == LeaderboardGeoType::Country && Loaded(); }, 15.0));
    ASSERT_TRUE(TapCentreOf(window->allTimeTab->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Manager()->Interval == LeaderboardInterval::Lifetime && Loaded(); }, 15.0));
    EXPECT_EQ(LeaderboardRequests().back().query, "type=country&interval=lifetime");
    ASSERT_TRUE(TapCentreOf(window->closeButton->gameObject()));
    // `window` must not be used from here on, since the object it points to has been closed.
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 5.0));
    EXPECT_EQ(Manager()->GeoType, LeaderboardGeoType::Global);
    EXPECT_EQ(Manager()->Interval, LeaderboardInterval::Monthly);
    // Opened again: the world's month.
    const int gets = MyCount("GET");
    ASSERT_TRUE(OpenFromLobby());
    ASSERT_TRUE(RunUntil([] { return Loaded(); }, 15.0));
    // The stored settings alone would not show what a new window asks for, so the request itself
    // is awaited and its query read.
    ASSERT_TRUE(AwaitGets(gets + 1));
    EXPECT_EQ(LeaderboardRequests().back().query, "type=global&interval=monthly");
}

TEST_F(LeaderboardWindowRoad, AFailedReplyLeavesTheSpinnersUpAndCloseStillWorks) {
    ASSERT_NO_FATAL_FAILURE(BootPlayer());
    // Set after the boot, so registration and the first ranking succeed and only the window's own
    // request is refused.
    ASSERT_NO_FATAL_FAILURE(SetFault(Json{{"path", Mine()}, {"status", 503}}));
    const int gets = MyCount("GET");
    ASSERT_TRUE(OpenFromLobby());
    KVLeaderboardWindow* window = Window();
    // There is no success to wait for, so a fixed time passes before the unchanged state is
    // checked.
    RunWithIo(3.0);
    EXPECT_EQ(MyCount("GET"), gets) << "the refused request reached no route";
    EXPECT_TRUE(window->spin->activeSelf());
    EXPECT_TRUE(window->playerInfoSpin->activeSelf());
    EXPECT_FALSE(window->playerInfo->gameObject().activeSelf());
    EXPECT_FALSE(window->ListLoaded());
    ASSERT_TRUE(Shot("failed"));
    // Closing must not depend on a loaded list, or a failed request would trap the player in the
    // window.
    ASSERT_TRUE(TapCentreOf(window->closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 5.0));
}

}  // namespace
}  // namespace e2e
