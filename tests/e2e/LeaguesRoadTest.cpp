// The leagues on a whole game, from the lobby: a returning level-6 player
// without a club goes in through the loading popup and the benefits window,
// joins another player's open club, takes the tour, reads the help and the
// season rewards, collects the season reward after a rollover and leaves the
// club again, through real taps against the stand-in back-end.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/leagues/ClubInfo_Window.h"
#include "social/leagues/Guild.h"
#include "social/leagues/KVLeaguesBenefitsWindow.h"
#include "social/leagues/KVLeaguesLoadingPopup.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesInfoWindows.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesMessageWindows.h"
#include "social/leagues/LeaguesUIGuildGridItem.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWelcomeWindows.h"
#include "social/leagues/SeasonReward.h"
#include "social/leagues/SeasonWindows.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"

namespace e2e {
namespace {

using engine::Json;
using namespace MXR::Social::Leagues;

// Carries one player through a whole stay in a club, with the rival owner and the season's end
// supplied over HTTP and the rest done by taps. Windows are found by type through Open, rows and
// tabs by what they show or are called, and after an action the test waits for its result before
// the next tap. State saved early is used late: the lobby button, the membership id and the gems
// gained come back in the closing checks. Snap collects the shot names, whose files and number are
// verified at the end.
class LeaguesRoad : public DeviceTest {
protected:
    void SetUp() override {
        // Set ahead of the base set-up so the name is there when that runs.
        road = "leagues-road";
        DeviceTest::SetUp();
    }
    // clubId stays -1 until the back-end has answered with a club, so a failed creation is caught
    // by the test's check for an id above 0.
    struct Owner {
        std::string cookie, userId;
        int clubId = -1;
    };
    // Another player's open club, made over plain HTTP.
    Owner OpenClub(const std::string& device, const std::string& name) {
        // Filled step by step: an early return hands back whatever was reached, such as a cookie
        // and user id without a club. Returning a value also rules out ASSERTs here, hence EXPECT
        // followed by return.
        Owner o;
        httplib::Client client(backend.Host(), backend.Port());
        auto synced = client.Post("/api/users", engine::Dump(Json{{"device", device}}), "application/json");
        EXPECT_TRUE(synced);
        if (!synced) return o;
        o.cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
        o.userId = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
        httplib::Headers headers{{"Cookie", o.cookie}};
        EXPECT_TRUE(client.Get("/api/league/clubs/?user_id=" + o.userId, headers));
        // Not private and with a vip_req of 0, because the test needs this club among those its
        // player can join.
        auto made = client.Post("/api/league/clubs/", headers,
                                engine::Dump(Json{{"user_id", o.userId},
                                                  {"guild", {{"name", name}, {"avatar", 2}, {"motto", "Hoot"},
                                                             {"private", false}, {"vip_req", 0}}}}),
                                "application/json");
        EXPECT_TRUE(made);
        if (!made) return o;
        const Json body = engine::ParseJson(made->body);
        EXPECT_EQ(body["success"], true) << made->body;
        o.clubId = body["guild"]["id"].get<int>();
        return o;
    }
    // Asks the back-end directly, past the game's own copy of the club. No reply gives an empty
    // Json.
    Json ClubState(int clubId) {
        httplib::Client control(backend.Host(), backend.Port());
        auto state = control.Get("/test/leagues/clubs/" + std::to_string(clubId));
        return state ? engine::ParseJson(state->body) : Json();
    }
    ::testing::AssertionResult Tap(const std::string& name) { return TapWhenShown(name, 8.0); }
    // Shot with the step's name, failing the run when it cannot be written.
    void Snap(const std::string& name, bool settle = true) {
        // A failed shot is recorded as a failure but does not stop the run, and its name is still
        // added, so the final count covers every step. Passing false for settle is kept for
        // moments that pass by, such as the loading and joining popups and the flying gems.
        EXPECT_TRUE(Shot(name, settle)) << name;
        steps.push_back(name);
    }
    // Several list views can exist at once, so the type is matched and the view must be active and
    // enabled.
    static LeaguesUIGuildListView* OpenClubs() {
        for (auto* list : engine::Object::FindObjectsOfType<LeaguesUIGuildListView>())
            if (list->viewType == GuildsListType::open && list->isActiveAndEnabled()) return list;
        return nullptr;
    }
    // Finds a row by the name it displays. Null rows, inactive rows and rows without a name text
    // are passed over, and with no open list the result is null, so a wait can poll this while the
    // list is still filling.
    static LeaguesUIGuildGridItem* RowOf(const std::string& club) {
        LeaguesUIGuildListView* list = OpenClubs();
        if (!list) return nullptr;
        for (const auto& row : list->memberGridItems)
            if (auto* item = row ? row->GetComponent<LeaguesUIGuildGridItem>() : nullptr;
                item && row->activeInHierarchy() && item->GuildNameText && item->GuildNameText->displayedText() == club)
                return item;
        return nullptr;
    }
    // Null while there is no manager. The first wait in the test therefore checks the manager
    // before it reads through this.
    static LeaguesDataController* Dao() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }
    // -1 means no player is loaded, which no expected gem balance equals.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    static bool InScene() { return engine::SceneManager::GetSceneByName(LeaguesUIManager::SceneName()) != nullptr; }
    // Names of the shots in the order taken, added by Snap.
    std::vector<std::string> steps;
};

// One long run on purpose of its checks: the season reward needs the club joined earlier, and
// leaving needs the season windows closed first.
TEST_F(LeaguesRoad, JoinsAClubFromTheLobbyAndCollectsTheSeasonReward) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 1000;
    // The baseline of the later gem checks, which expect 100 plus the season's reward.
    start.gems = 100;
    start.device = "an-e2e-leagues-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // The leagues unlock has played on an earlier run.
    CPlayerPrefs::SetBool(UnlockableUILeagues::kUnlockShownKey, true);
    // Written out before the boot, so the game starts with the unlock already marked as shown and
    // does not hold the button in its animation.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const Owner owner = OpenClub("device-of-the-owls", "Owls");
    ASSERT_GT(owner.clubId, 0);

    // ---- the lobby ----
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    // Waits for the exact starting point: league data in, no club of the player's own, and a
    // single club to join, the one made above.
    ASSERT_TRUE(RunUntil(
        [] {
            LeaguesManager* m = LeaguesManager::Instance();
            return m && m->InitialResponseSuccess() && !Dao()->MyGuild() && Dao()->GuildsToJoin().size() == 1;
        },
        30.0))
        << "the open club did not arrive";
    // Kept for the whole test: the same button is checked again after the leagues scene has
    // closed.
    auto* leaguesButton = engine::Object::FindObjectOfType<UnlockableUILeagues>();
    ASSERT_NE(leaguesButton, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !leaguesButton->animationRunning && Tappable(leaguesButton->gameObject()); }, 10.0))
        << "the lobby's leagues button cannot be tapped";
    EXPECT_FALSE(leaguesButton->animationRunning) << "the unlock was shown before";
    EXPECT_EQ(Gems(), 100);
    Snap("01-lobby");

    // ---- LEAGUES: the loading popup with a hint, then the screen with the benefits on top ----
    ASSERT_TRUE(TapCentreOf(leaguesButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<KVLeaguesLoadingPopup>() != nullptr; }, 10.0)) << VisibleLabels();
    KVLeaguesLoadingPopup* loading = Open<KVLeaguesLoadingPopup>();
    EXPECT_FALSE(loading->isFlyout);
    EXPECT_EQ(loading->hintText->text(), "Earn League Points by answering questions correctly!");
    // Taken without settling, because this popup covers a load that moves on by itself.
    Snap("02-loading", false);
    // Both are needed: the scene's screen must exist before its containers are read, and the
    // benefits window must be up before it can be closed.
    ASSERT_TRUE(RunUntil([] { return LeaguesUIManager::Instance() && Open<KVLeaguesBenefitsWindow>(); }, 15.0))
        << VisibleLabels();
    EXPECT_TRUE(LeaguesUIManager::Instance()->noGuildContainer->activeInHierarchy());
    EXPECT_NE(Open<KVLeaguesLoadingPopup>(), nullptr) << "the window form stays under the scene";
    EXPECT_NE(VisibleLabels().find("JOIN A CLUB"), std::string::npos) << VisibleLabels();
    Snap("03-benefits");
    ASSERT_TRUE(Tap("BenefitsClose"));
    ASSERT_TRUE(RunUntil([] { return Open<KVLeaguesBenefitsWindow>() == nullptr; }, 5.0));

    // ---- JOIN: the club list, the club's window, JOIN CLUB and the wait ----
    ASSERT_TRUE(Tap("JOINTab"));
    ASSERT_TRUE(RunUntil([] { return RowOf("Owls") != nullptr; }, 10.0)) << VisibleLabels();
    Snap("04-join");
    ASSERT_TRUE(TapCentreOf(RowOf("Owls")->gameObject()));
    // The window can be open before its button is ready, so the wait asks for the button's label
    // as well.
    ASSERT_TRUE(RunUntil([] { return Open<ClubInfo_Window>() && ButtonLabelled("JOIN CLUB"); }, 10.0)) << VisibleLabels();
    Snap("05-club-info");
    ASSERT_TRUE(TapLabelled("JOIN CLUB"));
    // This window shows only while the join is under way, so it is caught first and its shot does
    // not settle.
    ASSERT_TRUE(RunUntil([] { return Open<Wait_Window>() != nullptr; }, 10.0)) << VisibleLabels();
    EXPECT_EQ(Open<Wait_Window>()->message->text(), "Joining Club.\nPlease Wait...");
    Snap("06-joining", false);

    // ---- the welcome and the six pages of the tour ----
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesWelcome_Window>() && Open<Wait_Window>() == nullptr; }, 15.0))
        << VisibleLabels();
    // Asserted before the next lines read through it.
    ASSERT_TRUE(Dao()->MyGuild());
    EXPECT_EQ(Dao()->MyGuild()->ServerId, owner.clubId);
    // Saved while the player is a member; after leaving, the closing checks use this id to show
    // that the membership is gone from the back-end.
    const int myMembership = Dao()->MyId;
    EXPECT_EQ(Open<LeaguesWelcome_Window>()->descriptionText->text(),
              "The team members of Owls welcome you to the club!");
    Snap("07-welcome");
    ASSERT_TRUE(Tap("WelcomeTour"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesTutorial_Window>() != nullptr; }, 5.0)) << VisibleLabels();
    LeaguesTutorial_Window* tour = Open<LeaguesTutorial_Window>();
    // The tour closes itself after its last page, so the wait in the loop tests this reference
    // before it reads through the raw pointer.
    engine::Ref<LeaguesTutorial_Window> tourRef(tour);
    LeaguesUIManager& screen = *LeaguesUIManager::Instance();
    // Pages count from 0 to 5 and their shots from 1 to 6. A tap on the blocker moves on by one
    // page, and the tap on page 5 closes the tour.
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(RunUntil([&] { return tourRef && tour->currPageIndex == page; }, 3.0));
        // Compares addresses: the highlighted element must have been moved under this very page's
        // transform, not merely be visible.
        EXPECT_EQ(screen.tutorialHighlights[page]->transform().parent(), &tour->pages[page]->transform())
            << "the page's element is lifted over the veil";
        Snap("08-tour-" + std::to_string(page + 1));
        ASSERT_TRUE(TapCentreOf(tour->blockerButton->gameObject()));
        RunWithIo(0.2);
    }
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesTutorial_Window>() == nullptr; }, 5.0)) << "past the last page";
    EXPECT_TRUE(screen.defaultHasGuildContainerToggle->isOn()) << "back on the CLUB tab";

    // ---- "?" -> options -> LEAGUE INFO -> help; REWARDS -> next, previous ----
    ASSERT_TRUE(Tap("HelpButton"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesUI_OptionsWindow>() != nullptr; }, 5.0)) << VisibleLabels();
    // The club was made by another user, so this player joined as a plain member and gets no edit
    // button.
    EXPECT_FALSE(Open<LeaguesUI_OptionsWindow>()->editClubButton->gameObject().activeSelf()) << "not the leader";
    Snap("09-options");
    ASSERT_TRUE(Tap("LeagueInfoButton"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesHelp_Window>() != nullptr; }, 5.0)) << VisibleLabels();
    EXPECT_NE(VisibleLabels().find("HOW LEAGUES WORK"), std::string::npos) << VisibleLabels();
    Snap("10-help");
    ASSERT_TRUE(Tap("HelpClose"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesHelp_Window>() == nullptr; }, 5.0));
    ASSERT_TRUE(Tap("RewardsButton"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesRewards_Window>() != nullptr; }, 5.0)) << VisibleLabels();
    LeaguesRewards_Window* rewards = Open<LeaguesRewards_Window>();
    EXPECT_EQ(rewards->currentTier, 15) << "my club's tier";
    Snap("11-rewards");
    ASSERT_TRUE(Tap("RewardsNext"));
    // Next runs towards lower tier numbers, from 15 to 14, and previous goes back up.
    EXPECT_EQ(rewards->currentTier, 14);
    Snap("12-rewards-next");
    ASSERT_TRUE(Tap("RewardsPrev"));
    EXPECT_EQ(rewards->currentTier, 15);
    ASSERT_TRUE(Tap("RewardsClose"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesRewards_Window>() == nullptr; }, 5.0));

    // ---- the season ends; the next full update brings its result ----
    httplib::Client control(backend.Host(), backend.Port());
    auto rolled = control.Post("/test/leagues/rollover", "", "application/json");
    ASSERT_TRUE(rolled);
    ASSERT_EQ(rolled->status, 200) << rolled->body;
    // The rollover happens on the back-end alone and the test does not push the game to fetch it,
    // so the long limit leaves room for the next full update.
    ASSERT_TRUE(RunUntil([] { return Open<SeasonResult_Window>() != nullptr; }, 75.0))
        << "no full update brought the season's result; " << VisibleLabels();
    SeasonResult_Window* result = Open<SeasonResult_Window>();
    // The expected reward is read from the economy table, not written here, so a changed table
    // does not break the test. The value is text and is parsed with the invariant culture to keep
    // the machine's locale out of it.
    const SeasonReward table = LeaguesEconomy::GetSeasonRewardForTier(GuildTier::Bronze_VI);
    const engine::Decimal reward =
        engine::Decimal::Parse(table.cat1, engine::NumberStyles::Number, engine::Culture::Invariant());
    // Also guards the gem checks below: with a reward of zero, 100 + gained would hold even if
    // nothing were paid.
    ASSERT_GT(reward, engine::Decimal(1)) << "the only club of its group is first";
    EXPECT_EQ(result->reward, reward);
    // The format groups thousands, so a reward of 1500 would read "1,500".
    EXPECT_EQ(result->rewardAmount->text(), reward.ToString("#,##0"));
    EXPECT_EQ(Dao()->LastSeasonTier, 15);
    // Gems are whole numbers, so a fraction would be cut off: 12.5 would add 12.
    const int gained = engine::Decimal::Truncate(reward).ToInt();
    Snap("13-season-result");
    ASSERT_TRUE(Tap("SeasonCollect"));
    EXPECT_EQ(Gems(), 100 + gained) << "granted at the tap";
    // Cleared along with the grant, so the pending amount is not still there after it has been
    // paid.
    EXPECT_TRUE(Dao()->SeasonRewardAmount.IsZero());
    RunWithIo(0.8);  // the gems are on their way to the balance
    Snap("14-gem-payout", false);
    ASSERT_TRUE(RunUntil([] { return Open<SeasonBegin_Window>() != nullptr; }, 15.0)) << VisibleLabels();
    SeasonBegin_Window* begin = Open<SeasonBegin_Window>();
    EXPECT_TRUE(begin->wasPromoted);
    // The promotion group is given time to appear; the flag above it is already set when the
    // window opens.
    RunWithIo(2.0);
    EXPECT_TRUE(begin->promotionGroup->activeSelf());
    Snap("15-season-begin");
    ASSERT_TRUE(Tap("SeasonBeginClose"));
    ASSERT_TRUE(RunUntil([] { return Open<SeasonBegin_Window>() == nullptr; }, 5.0));
    // Closing the window uses up the promotion flag.
    EXPECT_FALSE(Dao()->SeasonPromotion);
    EXPECT_EQ(tracker.Count("Leagues Season Rollover"), 1);

    // A later full update brings no second result.
    RunWithIo(60.0);
    // After a further minute of running, neither a second window nor a second payment may have
    // come from the same rollover.
    EXPECT_EQ(Open<SeasonResult_Window>(), nullptr);
    EXPECT_EQ(Gems(), 100 + gained) << "paid once";

    // ---- "?" -> LEAVE CLUB -> YES, LEAVE CLUB -> no club -> close ----
    ASSERT_TRUE(Tap("HelpButton"));
    ASSERT_TRUE(RunUntil([] { return Open<LeaguesUI_OptionsWindow>() != nullptr; }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(Tap("LeaveClubButton"));
    ASSERT_TRUE(RunUntil([] { return ButtonLabelled("YES, LEAVE CLUB") != nullptr; }, 5.0)) << VisibleLabels();
    Snap("16-leave-question");
    ASSERT_TRUE(TapLabelled("YES, LEAVE CLUB"));
    // Waits for the game's own data to drop the club, not just for the question to close.
    ASSERT_TRUE(RunUntil([] { return Dao()->MyGuild() == nullptr; }, 15.0)) << VisibleLabels();
    // The club notice of the leave, when it shows, is answered.
    RunWithIo(1.0);
    // Answered as often as it shows; when no notice comes the loop is skipped.
    while (ButtonLabelled("JOIN ANOTHER CLUB")) {
        ASSERT_TRUE(TapLabelled("JOIN ANOTHER CLUB"));
        RunWithIo(0.5);
    }
    ASSERT_TRUE(RunUntil([] { return LeaguesUIManager::Instance()->noGuildContainer->activeInHierarchy(); }, 5.0));
    Snap("17-no-club");
    ASSERT_TRUE(Tap("CloseButton"));
    // The scene itself must be unloaded before the loading popup, which stayed open beneath it, is
    // expected to go.
    ASSERT_TRUE(RunUntil([] { return !InScene(); }, 10.0));
    ASSERT_TRUE(RunUntil([] { return Open<KVLeaguesLoadingPopup>() == nullptr; }, 5.0))
        << "the loading popup goes with the leagues scene";
    ASSERT_TRUE(RunUntil([&] { return Tappable(leaguesButton->gameObject()); }, 10.0)) << VisibleLabels();
    Snap("18-back-in-the-lobby");

    // ---- what the run leaves behind ----
    EXPECT_EQ(Gems(), 100 + gained);
    const Json club = ClubState(owner.clubId);
    // The list's presence is asserted first, as the loop and the size check below depend on it.
    ASSERT_TRUE(club.contains("memberships")) << club.dump();
    // Checks by id that the membership is gone; the size of 1 then leaves room for the owner
    // alone.
    for (const Json& m : club["memberships"]) EXPECT_NE(m["id"], myMembership) << club.dump();
    EXPECT_EQ(club["memberships"].size(), 1u) << "only the owner is left";
    EXPECT_EQ(tracker.Count("Leagues Join Club"), 1);
    EXPECT_EQ(tracker.Count("Leagues Season Rollover"), 1);
    EXPECT_EQ(tracker.Count("Leagues Leave Club"), 1);
    for (const std::string& shot : steps) EXPECT_TRUE(ShotIsThere(shot)) << shot;
    // Seventeen single shots and six of the tour make 23. A step added or removed above changes
    // this number.
    ASSERT_EQ(steps.size(), 23u);

    // After a restart the balance can no longer come from the running game's memory, so this
    // checks that the reward was kept.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Gems(), 100 + gained) << "the gems survive a restart";
}

}  // namespace
}  // namespace e2e
