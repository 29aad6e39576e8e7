// My club on a whole game: a member of a tier-15 club of thirteen sees the
// standing and the race, contributes coins once, meets the cooldown, and buys
// a points multiplier, through real taps against the stand-in back-end.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/leagues/ClubLevelContribution_Window.h"
#include "social/leagues/Guild.h"
#include "social/leagues/KVClubMultiplierPopup.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesUI_MyClubDetails.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"

namespace e2e {
namespace {

using engine::Json;
using namespace MXR::Social::Leagues;

// Sets the scene over plain HTTP, then plays the booted game and compares three views of the same
// facts: the texts on screen, the local player's coins and the back-end's record of the club. The
// HTTP helpers sign users in and make clubs under their session cookies; the window finders give
// null until their window is active, so the waits can poll them for opening and for closing. Order
// matters: the clubs are made before the boot so the first league data can hold them, and the two
// purchases build on each other, taking the coins from 1000 to 850 to 840.
class LeaguesMyClub : public DeviceTest {
protected:
    void SetUp() override {
        // Assigned before the base set-up runs, so the name is already in place for whatever that
        // does with it.
        road = "leagues-my-club";
        DeviceTest::SetUp();
    }
    // One signed-in back-end user. Both strings stay empty when the sign-in got no reply.
    struct Player {
        std::string cookie;
        std::string userId;
    };
    httplib::Headers As(const Player& p) const { return {{"Cookie", p.cookie}}; }
    // Without an existing id this creates a user for the device; with one it updates that user
    // instead, which is how the test acts as the very player the game will boot with. The checks
    // are EXPECTs because a GoogleTest ASSERT cannot be used in a function that returns a value;
    // on no reply an empty Player comes back.
    Player SignIn(const std::string& device, const std::string& existing = {}) {
        Player p;
        httplib::Client client(backend.Host(), backend.Port());
        auto synced = existing.empty()
                          ? client.Post("/api/users", engine::Dump(Json{{"device", device}}), "application/json")
                          : client.Put("/api/users/" + existing,
                                       engine::Dump(Json{{"device", device}, {"no_update", true}}), "application/json");
        EXPECT_TRUE(synced);
        if (!synced) return p;
        p.cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
        p.userId = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
        EXPECT_TRUE(client.Get("/api/league/clubs/?user_id=" + p.userId, As(p)));
        return p;
    }
    // A club of `owner`'s, its points set through test control; its id.
    int MakeClub(const Player& owner, const std::string& name, int points) {
        httplib::Client client(backend.Host(), backend.Port());
        // The avatar is derived from the points to vary it between clubs: 1100 points give 11 % 10
        // = 1, and 1000 give 0.
        auto made = client.Post("/api/league/clubs/", As(owner),
                                engine::Dump(Json{{"user_id", owner.userId},
                                                  {"guild", {{"name", name}, {"avatar", points / 100 % 10},
                                                             {"motto", "Go"}, {"private", false}, {"vip_req", 0}}}}),
                                "application/json");
        EXPECT_TRUE(made);
        // -1 marks a club that was not made; the test asserts that its own club's id is above 0
        // before going on.
        if (!made) return -1;
        const Json body = engine::ParseJson(made->body);
        EXPECT_EQ(body["success"], true) << made->body;
        const int id = body["guild"]["id"].get<int>();
        // Points are no part of the creation request, so a second request sets them. The status is
        // checked too, since an httplib result is true for any reply, an error included.
        auto set = client.Put("/test/leagues/clubs/" + std::to_string(id), engine::Dump(Json{{"points", points}}),
                              "application/json");
        EXPECT_TRUE(set && set->status == 200);
        return id;
    }
    // Reads the back-end's own record, independent of what the game shows. No reply gives an empty
    // Json.
    Json ClubState(int clubId) {
        httplib::Client control(backend.Host(), backend.Port());
        auto state = control.Get("/test/leagues/clubs/" + std::to_string(clubId));
        return state ? engine::ParseJson(state->body) : Json();
    }
    ::testing::AssertionResult Tap(const std::string& name) { return TapWhenShown(name); }
    // Compares the text as laid out, not the source string. A null reference reads as an empty
    // string.
    static std::string Plain(const engine::Ref<engine::Text>& text) {
        return text ? text->layout().plainText : std::string();
    }
    // An object that exists but is not active and enabled counts as absent, so a wait on this ends
    // only once the tab is really showing.
    static LeaguesUI_MyClubDetails* Details() {
        auto* details = engine::Object::FindObjectOfType<LeaguesUI_MyClubDetails>();
        return details && details->isActiveAndEnabled() ? details : nullptr;
    }
    // Adds each test as 0 or 1. Null entries and inactive racers do not count, so the list may be
    // longer than the race on screen.
    static int RacersShown(const LeaguesUI_MyClubDetails& details) {
        int n = 0;
        for (const auto& racer : details.clubRacerList) n += racer && racer->activeInHierarchy();
        return n;
    }
    // Being in the queue is not enough: a queued window that is not active yet gives null. The
    // test waits on both results, non-null for opened and null for closed.
    static ClubLevelContribution_Window* ContributionWindow() {
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        auto* window = windows ? windows->IsWindowInQueue<ClubLevelContribution_Window>() : nullptr;
        return window && window->isActiveAndEnabled() ? window : nullptr;
    }
    static KVClubMultiplierPopup* MultiplierPopup() {
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        auto* popup = windows ? windows->IsWindowInQueue<KVClubMultiplierPopup>() : nullptr;
        return popup && popup->isActiveAndEnabled() ? popup : nullptr;
    }
    // -1 stands for no player, a balance that none of the expected amounts can match.
    static engine::Decimal Coins() { return App::Player() ? App::Player()->credits : engine::Decimal(-1); }
};

// The ASSERTs stop the run at the first broken step, because later steps use the windows and
// balances left by earlier ones.
TEST_F(LeaguesMyClub, ContributesCoinsAndBuysAPointsMultiplier) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 1000;
    start.device = "an-e2e-leagues-my-club";
    // An ASSERT failing inside Prepare would only leave Prepare; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Prepare(start));

    // Thirteen clubs in tier 15, 1300 down to 100 points; "Quiz Foxes" is third.
    Player me = SignIn(start.device, playerId);
    std::vector<int> others;
    for (int i = 0; i < 13; ++i) {
        // i = 0 gives 1300 and i = 12 gives 100. i = 2 would give 1100, the score kept for the
        // player's own club, so that turn is skipped and twelve rivals are made.
        const int points = (13 - i) * 100;
        if (i == 2) continue;
        Player owner = SignIn("device-of-club-" + std::to_string(i));
        others.push_back(MakeClub(owner, "Rivals " + std::to_string(i + 1), points));
    }
    // With 1100 points only the clubs at 1300 and 1200 are ahead, which makes the third place
    // checked later.
    const int clubId = MakeClub(me, "Quiz Foxes", 1100);
    ASSERT_GT(clubId, 0);
    const Json before = ClubState(clubId);
    ASSERT_EQ(before["guild"]["tier"], 15) << before.dump();

    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    // The first reply alone is not enough: the race needs the player's club and all thirteen clubs
    // of the tier, so the wait holds out for the three together.
    ASSERT_TRUE(RunUntil(
        [] {
            LeaguesManager* m = LeaguesManager::Instance();
            return m && m->InitialResponseSuccess() && LeaguesManager::DAO()->MyGuild() &&
                   LeaguesManager::DAO()->GuildsInMyTier().size() == 13;
        },
        30.0))
        << "my club and its tier did not arrive";
    // Lets the lobby come to rest, with its leagues button free of animation and tappable, before
    // another scene is put on top.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* button = engine::Object::FindObjectOfType<UnlockableUILeagues>();
            return button && !button->animationRunning && Tappable(button->gameObject());
        },
        10.0));
    // Loaded additively, so the lobby scene stays loaded underneath. The screen's instance may
    // take a few frames to appear, hence the wait after it.
    engine::SceneManager::LoadScene(LeaguesUIManager::SceneName(), engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([] { return LeaguesUIManager::Instance() != nullptr; }, 5.0));
    RunWithIo(1.0);
    // Notices can follow one another, so OK is tapped until no such button is left; with none
    // showing, the loop does nothing.
    while (ButtonLabelled("OK")) {
        ASSERT_TRUE(TapLabelled("OK"));
        RunWithIo(0.5);
    }
    // The tap is needed only when the screen did not open on the club's own view.
    if (!LeaguesUIManager::Instance()->hasGuildContainer->activeInHierarchy()) { ASSERT_TRUE(Tap("MyClubButton")); }

    // CLUB: points, multiplier, rank, the promotion zone only, thirteen racers.
    ASSERT_TRUE(Tap("CLUBTab"));
    ASSERT_TRUE(RunUntil([] { return Details() && RacersShown(*Details()) == 13; }, 10.0)) << VisibleLabels();
    LeaguesUI_MyClubDetails& details = *Details();
    EXPECT_EQ(Plain(details.leaguePointsText), "1,100");
    // With a multiplier of 1 the total equals the plain league points.
    EXPECT_EQ(Plain(details.leaguePointsTotalText), "1,100");
    EXPECT_EQ(Plain(details.leaguePointsMultiplierText), "x 1");
    EXPECT_EQ(Plain(details.clubRankText), "CLUB RANK - 3rd");
    EXPECT_TRUE(details.greenZone->gameObject().activeInHierarchy());
    EXPECT_FALSE(details.redZone->gameObject().activeInHierarchy());
    // My racer is the third, two steps of 75 units from the top one.
    EXPECT_NEAR(details.clubRacerList[2]->GetComponent<engine::RectTransform>()->anchoredPosition().x, 750, 0.5f);
    ASSERT_TRUE(Shot("01-club"));

    // CONTRIBUTE: 50, 150, 250; 150 taken once.
    ASSERT_TRUE(Tap("LevelContributeButton"));
    ASSERT_TRUE(RunUntil([] { return ContributionWindow() != nullptr; }, 5.0)) << VisibleLabels();
    ClubLevelContribution_Window* window = ContributionWindow();
    ASSERT_EQ(window->choiceButtonsText.size(), 3u);
    EXPECT_EQ(Plain(window->choiceButtonsText[0]), "50");
    EXPECT_EQ(Plain(window->choiceButtonsText[1]), "150");
    EXPECT_EQ(Plain(window->choiceButtonsText[2]), "250");
    ASSERT_TRUE(Tap("Option2"));
    // The index counts from zero, so the second option, 150, is 1.
    EXPECT_EQ(window->SelectedIndex(), 1);
    ASSERT_TRUE(Shot("02-contribute"));
    // The tap must find the button in its CONTRIBUTE state, so the test waits for that state
    // first.
    ASSERT_TRUE(RunUntil([&] { return window->buttonState() == ContributeState::CONTRIBUTE; }, 3.0));
    ASSERT_TRUE(TapCentreOf(window->contributeButton->gameObject()));
    // 1000 coins less the 150 chosen.
    ASSERT_TRUE(RunUntil([] { return Coins() == engine::Decimal(850); }, 15.0)) << Coins().ToString();
    // Both the state and the visible time group are required, so the cooldown has started and is
    // shown.
    ASSERT_TRUE(RunUntil(
        [&] {
            return window->buttonState() == ContributeState::TIMER && window->contributeButtonTimeGroup->activeSelf();
        },
        10.0));
    // The fall in the local balance does not prove the back-end took the coins; its record of the
    // club must hold the same 150.
    const Json after = ClubState(clubId);
    EXPECT_EQ(NumberIn(after["guild"], "coins"), 150.0) << after.dump();
    ASSERT_TRUE(RunUntil([&] { return !window->isAnimating(); }, 10.0));
    ASSERT_TRUE(Shot("03-contributed"));

    // A second CONTRIBUTE, on the locked button: the cooldown error, nothing sent.
    ASSERT_TRUE(TapCentreOf(window->contributeButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return window->contributeCooldownError->activeInHierarchy(); }, 10.0))
        << VisibleLabels();
    // Leaves time for a stray request to arrive. Comparing the balance and the club's coins at
    // once could pass before a second contribution had landed.
    RunWithIo(1.0);
    EXPECT_EQ(Coins(), engine::Decimal(850));
    EXPECT_EQ(NumberIn(ClubState(clubId)["guild"], "coins"), 150.0) << "the back-end holds one contribution";
    ASSERT_TRUE(Shot("04-cooldown"));
    ASSERT_TRUE(Tap("ContributeClose"));
    ASSERT_TRUE(RunUntil([] { return ContributionWindow() == nullptr; }, 5.0));
    RunWithIo(1.0);
    // The contribution's reply was the first with my profile this screen saw:
    // the leader notice pending since the start shows now.
    while (ButtonLabelled("OK")) {
        ASSERT_TRUE(TapLabelled("OK"));
        RunWithIo(0.5);
    }

    // The multiplier: x0.1 for 10 coins, x1.1 three quarters of a second later.
    ASSERT_TRUE(Tap("IncreaseMultiplierButton"));
    // The popup being open does not end the wait: its first price must be filled in too, since it
    // is read just below.
    ASSERT_TRUE(RunUntil([] { return MultiplierPopup() && !Plain(MultiplierPopup()->costTexts[0]).empty(); }, 5.0))
        << VisibleLabels();
    KVClubMultiplierPopup* popup = MultiplierPopup();
    EXPECT_EQ(Plain(popup->currentMultiplierText), "x1");
    EXPECT_EQ(Plain(popup->costTexts[0]), "10");
    ASSERT_TRUE(Shot("05-multiplier"));
    ASSERT_TRUE(Tap("Buy1"));
    // 850 coins less the price of 10.
    ASSERT_TRUE(RunUntil([] { return Coins() == engine::Decimal(840); }, 15.0)) << Coins().ToString();
    // Checked as soon as the coins are gone, while the popup still shows the old value; the wait
    // after it lets the new one appear.
    EXPECT_EQ(Plain(popup->currentMultiplierText), "x1");
    ASSERT_TRUE(RunUntil([&] { return Plain(popup->currentMultiplierText) == "x1.1"; }, 3.0));
    // The back-end holds the multiplier as a string, so it is compared with "1.1" and not with a
    // number.
    EXPECT_EQ(ClubState(clubId)["guild"]["points_multiplier"], "1.1") << ClubState(clubId).dump();
    ASSERT_TRUE(Shot("06-multiplied"));

    // This list is kept by hand and must match the names passed to Shot above.
    for (const char* shot : {"01-club", "02-contribute", "03-contributed", "04-cooldown", "05-multiplier", "06-multiplied"})
        EXPECT_TRUE(ShotIsThere(shot));
}

}  // namespace
}  // namespace e2e
