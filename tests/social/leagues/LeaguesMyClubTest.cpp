// My club's panels, the contribution window and the points multiplier popup,
// on the leagues screen's scripted server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextLayout.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/KVFreeHintPopup.h"
#include "social/leagues/ClubEdit_Window.h"
#include "social/leagues/ClubLevelContribution_Window.h"
#include "social/leagues/KVClubMultiplierPopup.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesUIClubRacerItem.h"
#include "social/leagues/LeaguesUIClubWidgets.h"
#include "social/leagues/LeaguesUICreateGuildView.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUI_MyClubDetails.h"
#include "social/leagues/LeaguesUI_MyClubLevelDetails.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/support/LeaveStore.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "core/net/ServerHandler.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/social/leagues/LeaguesScreenFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

using namespace leagues_test;
using engine::Decimal;
using engine::GameObject;
using MXR::Social::Profile;

// Parses with the invariant culture, so "1.5" reads with a point on a machine of any locale.
// Fractions go in as text and become exact decimals, so comparisons such as the one with "1.1"
// aren't blurred by a binary double.
Decimal Dec(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }

// A title whose club contributions and multiplier are paid in gems.
class GemTitle : public ZBLMetaGameBehavior {
public:
    // Decides which contribution window the leagues open: with this title in place, the same Open
    // call yields ClubLevelContribution_WindowGems.
    bool leaguesContributeCostCoins() const override { return false; }
    // Read by the multiplier popup when it sends the player to the store; with gems the store is
    // focused on "GEMS" and the video offer after the visit is a gem one.
    bool leaguesMultiplierCostCoins() const override { return false; }
};

// Base of the fixtures and tables below. It adds a fixed clock, a bare canvas for hand-built
// panels and helpers that put a club, standings and windows in place. Order matters in the tests:
// club and standings first, then the panel or window, since most expectations are read without a
// further refresh.
class LeaguesMyClub : public LeaguesScreenFixture {
protected:
    void SetUp() override {
        LeaguesScreenFixture::SetUp();
        // The half second is deliberate input. Contribution times are whole seconds, so a
        // countdown taken at this instant has a fraction to drop; the five-day cooldown test reads
        // 119:59:59 because of it. Tests that need even numbers fix the clock again.
        engine::WallClock::SetFixed(engine::DateTime(2026, 3, 10, 12, 0, 0, 500, engine::DateTimeKind::Utc));
        canvas = GameObject::Create<engine::RectTransform>("TestCanvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // These members are static and outlive a test, so whatever a test wrote to them would carry
    // over to the next one. They are cleared while the base fixture is still up, hence the base
    // TearDown comes last.
    void TearDown() override {
        LeaguesEconomy::ResetStatics();
        LeaguesManager::seasonEnd.reset();
        GameStoreManager::ResetStatics();
        PurchaseProxy::ResetStatics();
        KVSubscriptionManager::ResetStatics();
        engine::WallClock::Reset();
        LeaguesScreenFixture::TearDown();
    }
    // My club (id 5, tier `tier`, rank `rank`) with me (11) as its only member.
    std::shared_ptr<Guild> MyClub(int tier = 10, int rank = 3) {
        auto club = Club(5, "Owls", tier, rank);
        club->maximumMembers = 30;
        club->MemberCount = 1;
        // The 40 points set here are the figure the later tests compare against: the season text
        // "40", and second place behind a member with 95.
        Myself(Json{{"guild_id", 5}, {"points", 40}});
        club->AddMember(Dao().MyProfileShared());
        return club;
    }
    // The tier's standings as the ranks route answers them: club i has
    // `points[i]`, rank i + 1; my club is the one with id 5 when listed.
    void Standings(const std::vector<int>& points, int tier = 10) {
        // The request has to go out first, as the answer below is given to the last one sent. The
        // ASSERT that follows leaves only this helper when it fails, and the calling test goes on.
        Dao().GetGuildsInMyTier();
        ASSERT_FALSE(sent.empty());
        Json guilds = Json::array();
        // Ranks come from the position in the list and nothing is sorted here, so the caller
        // passes the points in the order of the ranks. My club takes the third place (i == 2), so
        // it is listed only when there are three clubs or more; the others get ids 100, 101, 103
        // and so on.
        for (size_t i = 0; i < points.size(); ++i)
            guilds.push_back(Json{{"id", i == 2 ? 5 : 100 + static_cast<int>(i)},
                                  {"name", "Club " + std::to_string(i)},
                                  {"tier", tier},
                                  {"rank", static_cast<int>(i) + 1},
                                  {"avatar", static_cast<int>(i % 5)},
                                  {"points", points[i]}});
        // Echoes the request's own address back with the body. Nothing else may be sent between
        // the request and this line, or the standings would answer the wrong call.
        sent.back().answer("http://server" + sent.back().uri,
                           std::make_shared<Json>(Json{{"success", true}, {"guilds", guilds}}));
    }
    // The transform is made together with the object and under its parent, so the size can be set
    // at once and the result wired straight into a component's fields.
    GameObject& Rect(GameObject& parent, const std::string& name, engine::Vector2 size) {
        GameObject* go = GameObject::Create<engine::RectTransform>(name, &parent);
        go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        return *go;
    }
    engine::Text& TextOn(GameObject& parent, const std::string& name) {
        return Rect(parent, name, {300, 80}).AddComponent<engine::Text>();
    }
    // A details panel on a 900-unit track, started.
    LeaguesUI_MyClubDetails& Details() {
        GameObject& go = Rect(*canvas, "Details", {1000, 800});
        // The object is off while its fields are filled and goes on again only at the end, so the
        // panel's first run finds every text and zone in place.
        go.SetActive(false);
        auto& details = go.AddComponent<LeaguesUI_MyClubDetails>();
        details.leaguePointsText = &TextOn(go, "P");
        details.leaguePointsBonusText = &TextOn(go, "Bonus");
        details.leaguePointsTotalText = &TextOn(go, "Total");
        details.leaguePointsMultiplierText = &TextOn(go, "M");
        details.clubRankText = &TextOn(go, "ClubRank");
        details.myRankText = &TextOn(go, "MyRank");
        details.mySeasonPoints = &TextOn(go, "MyPoints");
        // The width is the scale of the racer tests: a position is the club's share of the points
        // range times 900, so 450 means halfway.
        GameObject& track = Rect(go, "Track", {900, 36});
        details.raceTrack = track.GetComponent<engine::RectTransform>();
        // Both zones start with no width, so a width found later was set by the panel. The height
        // of 36 is kept, which the zone width test checks.
        details.greenZone = Rect(track, "Green", {0, 36}).GetComponent<engine::RectTransform>();
        details.redZone = Rect(track, "Red", {0, 36}).GetComponent<engine::RectTransform>();
        details.seasonRolloverInfo = &Rect(go, "Rollover", {100, 100});
        details.clubRacer = LeaguesUIClubRacerItem::kTemplatePath;
        go.SetActive(true);
        // Lets the panel start and lay itself out. Standings must have been answered before
        // Details() is called, because the tests read the result right after it returns.
        Step();
        return details;
    }
    // Gives one flag per slot of the list, in slot order. An empty slot counts as hidden, so the
    // result can be compared whole with an expected vector.
    static std::vector<bool> Shown(const LeaguesUI_MyClubDetails& details) {
        std::vector<bool> shown;
        for (const auto& racer : details.clubRacerList) shown.push_back(racer && racer->activeSelf());
        return shown;
    }
    static float X(const engine::Ref<GameObject>& racer) {
        return racer->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    template <class T>
    T* Open() {
        // Without a window manager the result is null, so callers assert on it before use. The
        // tests that open windows call OpenScreen() first.
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        T* window = windows ? windows->ShowUGUIMonolith<T>(false) : nullptr;
        // Past the queue's activation delay.
        Step(15);
        return window;
    }
    // Works from the fixed clock. The cast cuts the fraction off, so at the default 12:00:00.5 the
    // stored moment lies half a second further back than asked; ContributedSecondsAgo(0) gives
    // 12:00:00.
    void ContributedSecondsAgo(int seconds) {
        const engine::DateTime now = engine::WallClock::UtcNow();
        Dao().MyProfile().contributedAt =
            static_cast<int>((now - engine::DateTime::UnixEpoch).TotalSeconds()) - seconds;
    }
    // Counts by a piece of the address, answered requests included. Tests use it to prove that a
    // refused tap sent nothing, which sent.size() alone can't tell apart from other traffic.
    int SentTo(const std::string& fragment) const {
        int n = 0;
        for (const Sent& s : sent) n += s.uri.find(fragment) != std::string::npos;
        return n;
    }

    GameObject* canvas = nullptr;
};

// ---- my club details ----

struct ZoneCase {
    const char* name;
    int clubs;
    int tier;
    // Takes the second club's points away after the list is built, to try the zone's condition on
    // points apart from the one on the number of clubs.
    bool zeroSecond;
    bool green;
    bool red;
};

class LeaguesMyClubZones : public LeaguesMyClub, public ::testing::WithParamInterface<ZoneCase> {};

// The zones' on and off states depend on the number of clubs, the tier and the second club's
// points. The case's tier goes to both my club and the standings, so the two agree.
TEST_P(LeaguesMyClubZones, ShowTheZonesTheTierAllows) {
    const ZoneCase& c = GetParam();
    MyClub(c.tier);
    std::vector<int> points;
    // Evenly falling points: three clubs get 300, 200 and 100, so the last club still has some and
    // a zero can come only from zeroSecond.
    for (int i = 0; i < c.clubs; ++i) points.push_back((c.clubs - i) * 100);
    if (c.zeroSecond && c.clubs > 1) points[1] = 0;
    Standings(points, c.tier);
    LeaguesUI_MyClubDetails& details = Details();
    EXPECT_EQ(details.greenZone->gameObject().activeSelf(), c.green);
    EXPECT_EQ(details.redZone->gameObject().activeSelf(), c.red);
}

// The rows stand on either side of each limit. Green needs three clubs, a second club with points,
// and a tier above to rise to, so tier 1 has none. Red needs twelve clubs and a tier below, so
// tier 15 has none. Fifteen clubs in tier 1 show red without green.
INSTANTIATE_TEST_SUITE_P(Table, LeaguesMyClubZones,
                         ::testing::Values(ZoneCase{"TwoClubs", 2, 10, false, false, false},
                                           ZoneCase{"ThreeClubs", 3, 10, false, true, false},
                                           ZoneCase{"ThreeClubsTopTier", 3, 1, false, false, false},
                                           ZoneCase{"SecondOnNoPoints", 3, 10, true, false, false},
                                           ZoneCase{"ElevenClubs", 11, 10, false, true, false},
                                           ZoneCase{"TwelveClubs", 12, 10, false, true, true},
                                           ZoneCase{"TwelveClubsBottomTier", 12, 15, false, true, false},
                                           ZoneCase{"FifteenClubsTopTier", 15, 1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaguesMyClub, ZoneWidthsFollowTheClubsAtTheirEdges) {
    MyClub(10);
    // 12 clubs, 1200 down to 100: the second at 1100, the twelfth at 100.
    std::vector<int> points;
    for (int i = 0; i < 12; ++i) points.push_back((12 - i) * 100);
    // The last listed club's 210 is the bottom of the range in the expected widths below; the top
    // is the first club's 1200, so the range is 990.
    points[11] = 210;
    Standings(points);
    LeaguesUI_MyClubDetails& details = Details();
    // Second: (1100 - 210) / (1200 - 210); twelfth is the bottom itself.
    const float second = (1100.0f - 210) / (1200 - 210);
    // Green runs from the second club to the right end, less 5 units. The second sits at 890 /
    // 990, about 0.899, which leaves 0.101 * 900 - 5, about 85.9 units.
    EXPECT_NEAR(details.greenZone->sizeDelta().x, (1 - second) * 900 - 5, 0.01f);
    // Red runs from the left end to the twelfth club plus 5 units. That club is the bottom of the
    // range, at 0, so only the 5 remain.
    EXPECT_NEAR(details.redZone->sizeDelta().x, 0 * 900 + 5, 0.01f);
    EXPECT_FLOAT_EQ(details.greenZone->sizeDelta().y, 36);
}

TEST_F(LeaguesMyClub, RacersSitByPointsAndCloseOnesHideTheLaterOne) {
    MyClub(10);
    // 1000 and 998 are 1.8 units apart on 900 units; the bottom sits at 0.
    Standings({1000, 998, 500, 0});
    LeaguesUI_MyClubDetails& details = Details();
    // The list holds fifteen racers whatever the number of clubs; with four clubs the other eleven
    // exist but stay hidden.
    ASSERT_EQ(details.clubRacerList.size(), 15u);
    EXPECT_FLOAT_EQ(X(details.clubRacerList[0]), 900);
    // The range runs from 0 to 1000, so 998 points give 0.998 * 900 = 898.2. The position is still
    // worked out for a racer that ends up hidden.
    EXPECT_NEAR(X(details.clubRacerList[1]), 898.2f, 0.01f);
    EXPECT_FLOAT_EQ(X(details.clubRacerList[2]), 450);
    EXPECT_FLOAT_EQ(X(details.clubRacerList[3]), 0);
    std::vector<bool> expected(15, false);
    // Slot 1 is left out: it is 1.8 units from slot 0, and of two that overlap the better placed
    // one stays. Slots 2 and 3, at 450 and 0, are clear of their neighbours.
    expected[0] = expected[2] = expected[3] = true;
    EXPECT_EQ(Shown(details), expected);
    // The third club is mine: its racer carries the mark and its rank.
    auto* mine = details.clubRacerList[2]->GetComponent<LeaguesUIClubRacerItem>();
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->youGroup->activeSelf());
    EXPECT_EQ(mine->rankDisplay->text(), "3");
    EXPECT_FALSE(details.clubRacerList[0]->GetComponent<LeaguesUIClubRacerItem>()->youGroup->activeSelf());
    // Pins the limit between the two gaps: 4.4 units still overlap, 4.5 no longer do.
    EXPECT_TRUE(LeaguesUI_MyClubDetails::RacersOverlapping(10, 14.4f));
    EXPECT_FALSE(LeaguesUI_MyClubDetails::RacersOverlapping(10, 14.5f));
}

// With every club on zero the range from bottom to top is empty, and a share of it would mean
// dividing by zero. The start of the track is the answer in that case.
TEST_F(LeaguesMyClub, ATopClubWithoutPointsPutsEveryRacerAtTheStart) {
    MyClub(10);
    Standings({0, 0, 0, 0, 0});
    LeaguesUI_MyClubDetails& details = Details();
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(X(details.clubRacerList[i]), 0) << i;
    // Holds for points above the top as well: 500 would clamp to 1 in a normal range, but the
    // empty range gives 0.
    EXPECT_FLOAT_EQ(details.CalculateRaceTrackBounds(Decimal(500)), 0);
    // All at one spot: only the first stays.
    std::vector<bool> expected(15, false);
    expected[0] = true;
    EXPECT_EQ(Shown(details), expected);
}

TEST_F(LeaguesMyClub, ATierOfNineHidesRacersTenToFifteen) {
    MyClub(10);
    std::vector<int> points;
    for (int i = 0; i < 9; ++i) points.push_back(900 - i * 100);
    Standings(points);
    LeaguesUI_MyClubDetails& details = Details();
    const std::vector<bool> shown = Shown(details);
    // Slots are counted from 0, so the nine clubs fill slots 0 to 8 and the racers numbered 10 to
    // 15 are off. The points are 100 apart, 112.5 units on the track, so no overlap hides one of
    // the nine.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(shown[i], i < 9) << "racer " << i + 1;
    // Bounds clamp outside the tier's range.
    EXPECT_FLOAT_EQ(details.CalculateRaceTrackBounds(Decimal(2000)), 1);
    EXPECT_FLOAT_EQ(details.CalculateRaceTrackBounds(Decimal(0)), 0);
    // The range is 100 to 900, so 500 gives 400 / 800 = 0.5. The 0 passed above lies under the
    // bottom club's 100 and is clamped to 0 as well.
    EXPECT_FLOAT_EQ(details.CalculateRaceTrackBounds(Decimal(500)), 0.5f);
}

TEST_F(LeaguesMyClub, TheRolloverNoteTakesTheTracksPlace) {
    MyClub(10);
    Standings({300, 200, 100});
    LeaguesUI_MyClubDetails& details = Details();
    EXPECT_TRUE(details.raceTrack->gameObject().activeSelf());
    EXPECT_FALSE(details.seasonRolloverInfo->activeSelf());
    // Set after the panel is built, so the swap seen below comes from CheckRaceTrackUpdate() and
    // not from the start. Only EXPECT checks lie between this and the line that clears the flag,
    // so it is cleared even when one fails.
    manager->IsInSeasonRollover = true;
    details.CheckRaceTrackUpdate();
    EXPECT_FALSE(details.raceTrack->gameObject().activeSelf());
    EXPECT_TRUE(details.seasonRolloverInfo->activeSelf());
    manager->IsInSeasonRollover = false;
}

TEST_F(LeaguesMyClub, TheDefaultTextsShowPointsRanksAndMyPoints) {
    auto club = MyClub(10, 3);
    // The three figures hang together: 1234 * 1.5 = 1851 is the total, and the bonus is the part
    // above the plain points, 1851 - 1234 = 617.
    club->LeaguePoints = Decimal(1234);
    club->LeaguePointsMultiplier = Dec("1.5");
    // The standings list club 5 with 100 points, yet the texts show 1,234: they come from my own
    // club's object, not from its entry in the tier.
    Standings({300, 200, 100});
    LeaguesUI_MyClubDetails& details = Details();
    EXPECT_EQ(details.leaguePointsText->text(), "1,234");
    EXPECT_EQ(details.leaguePointsBonusText->text(), "+617");
    EXPECT_EQ(details.leaguePointsTotalText->text(), "1,851");
    EXPECT_EQ(details.leaguePointsMultiplierText->text(), "x 1.5");
    EXPECT_EQ(details.clubRankText->text(), "CLUB RANK - 3<size=45>rd</size>");
    EXPECT_EQ(details.myRankText->text(), "<size=28>1st</size>\nIN CLUB");
    EXPECT_EQ(details.mySeasonPoints->text(), "<color=#FFFFFFFF>40</color>");
}

struct TicketCase {
    const char* name;
    int title;
    bool ticket;
    int points;
    // The text inside the colour tag, which the test adds around it.
    const char* shown;
};

class LeaguesMyClubTicket : public LeaguesMyClub, public ::testing::WithParamInterface<TicketCase> {};

// The ticket shows as an "x2" after the points; the number itself stays as it is. Title,
// subscription and points must all be in place before the panel is built.
TEST_P(LeaguesMyClubTicket, DoublesMyPointsOnlyWhereTheTicketDoes) {
    const TicketCase& c = GetParam();
    SetTitle(c.title);
    GameObject* subs = GameObject::Create("Subscriptions");
    subs->AddComponent<KVSubscriptionManager>();
    // The ticket handler holds a silver record that runs a day past the server clock.
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // Takes the handler that already exists and adds one only if there is none. The assertion
    // after it makes sure that the record below goes to the instance the panel will ask.
    if (!handler) handler = &subs->AddComponent<SubscriptionHandler>();
    ASSERT_EQ(SubscriptionHandler::_Instance.get(), handler);
    if (c.ticket) {
        auto record = std::make_shared<SubscriptionModel>();
        // Counted from the server's clock, not from the fixed wall clock: 24 * 3600 seconds ahead
        // keeps the record valid for the whole test.
        record->expire_at = engine::Decimal(static_cast<long long>(ServerHandler::UnixServerTime()) + 24 * 3600);
        handler->currentSilverSub = record;
    }
    MyClub(10);
    // Replaces the 40 points that MyClub() has just given me, so it has to come after that call.
    Dao().MyProfile().leaguePoints = Decimal(c.points);
    Standings({300, 200, 100});
    LeaguesUI_MyClubDetails& details = Details();
    EXPECT_EQ(details.mySeasonPoints->text(), std::string("<color=#FFFFFFFF>") + c.shown + "</color>");
}

// The mark needs a ticket, points above zero and one of the titles 17 and 24. Each of the last
// three rows takes away just one of these.
INSTANTIATE_TEST_SUITE_P(Table, LeaguesMyClubTicket,
                         ::testing::Values(TicketCase{"MainTitleWithTicket", 17, true, 40, "40 x2"},
                                           TicketCase{"SecondTitleWithTicket", 24, true, 7, "7 x2"},
                                           TicketCase{"NoPointsYet", 17, true, 0, "0"},
                                           TicketCase{"NoTicket", 17, false, 40, "40"},
                                           TicketCase{"OtherTitle", 4, true, 40, "40"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- season timer ----

struct TimerCase {
    const char* name;
    // Added up into one span, so a negative part is allowed; PastTheEnd uses -5 seconds to put the
    // season's end behind the clock.
    int days, hours, minutes, seconds;
    bool showSeconds;
    const char* shown;
};

class LeaguesMyClubTimer : public LeaguesMyClub, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(LeaguesMyClubTimer, ReadsTheSeasonsTimeLeft) {
    const TimerCase& c = GetParam();
    const engine::TimeSpan left = engine::TimeSpan::FromDays(c.days) + engine::TimeSpan::FromHours(c.hours) +
                                  engine::TimeSpan::FromMinutes(c.minutes) + engine::TimeSpan::FromSeconds(c.seconds);
    // The clock stands still during the test, so the time left at UpdateLogic() is exactly the
    // span of the case.
    LeaguesManager::seasonEnd = engine::WallClock::UtcNow() + left;
    GameObject& go = Rect(*canvas, "Timer", {400, 80});
    auto& timer = go.AddComponent<LeaguesUISeasonTimer>();
    timer.timerText = &TextOn(go, "Text");
    timer.showSeconds = c.showSeconds;
    // Called directly, since the component's own run comes only after some thirty frames.
    timer.UpdateLogic();
    EXPECT_EQ(timer.timerText->text(), c.shown);
}

// Days take two digits at least and more when needed, as in 123. Without seconds the last part is
// dropped, not rounded. A season that ends at this very moment counts as over, the same as one
// that ended five seconds ago.
INSTANTIATE_TEST_SUITE_P(Table, LeaguesMyClubTimer,
                         ::testing::Values(TimerCase{"WithSeconds", 1, 2, 3, 4, true, "01:02:03:04"},
                                           TimerCase{"WithoutSeconds", 1, 2, 3, 4, false, "01:02:03"},
                                           TimerCase{"ThreeDayDigits", 123, 0, 0, 0, true, "123:00:00:00"},
                                           TimerCase{"AtTheEnd", 0, 0, 0, 0, true, "CALCULATING REWARDS"},
                                           TimerCase{"PastTheEnd", 0, 0, 0, -5, true, "CALCULATING REWARDS"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaguesMyClub, TheTimerRunsEveryThirtyFrames) {
    LeaguesManager::seasonEnd = engine::WallClock::UtcNow() + engine::TimeSpan::FromHours(5);
    GameObject& go = Rect(*canvas, "Timer", {400, 80});
    auto& timer = go.AddComponent<LeaguesUISeasonTimer>();
    timer.timerText = &TextOn(go, "Text");
    // Thirty frames go by with the text still empty, and the first reading is there two frames
    // later. Frames don't move the fixed clock, so it still shows the full five hours.
    Step(30);
    EXPECT_EQ(timer.timerText->text(), "");
    Step(2);
    EXPECT_EQ(timer.timerText->text(), "00:05:00:00");
}

// ---- chat badge ----

struct BadgeCase {
    const char* name;
    const char* seen;
    bool chatOn;
    bool shown;
    // Expected even when the badge is hidden, since the count is written either way.
    const char* count;
};

class LeaguesMyClubBadge : public LeaguesMyClub, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(LeaguesMyClubBadge, CountsTheLinesAfterTheLastSeen) {
    const BadgeCase& c = GetParam();
    auto club = MyClub();
    club->chat = {"Ann|hi", "Bo|hello", "Ann|ready?", "Cy|go"};
    // The preference holds the whole last line seen, name and text together, and the count is
    // found by looking for that line in the chat.
    engine::PlayerPrefs::SetString(LeaguesUI_MyClubTabsNotifs::LeaguesChatLastMessagePref, c.seen);
    GameObject& go = Rect(*canvas, "ChatTab", {200, 100});
    auto& toggle = go.AddComponent<engine::Toggle>();
    toggle.SetIsOn(c.chatOn);
    auto& notifs = go.AddComponent<LeaguesUI_MyClubTabsNotifs>();
    notifs.chatToggle = &toggle;
    notifs.chatsNotifObject = &Rect(go, "Badge", {60, 60});
    notifs.chatsNotifCountText = &TextOn(*notifs.chatsNotifObject, "Count");
    // Starts the badge in the opposite state, so the check can pass only if the update really
    // switched it.
    notifs.chatsNotifObject->SetActive(!c.shown);
    notifs.OnMyGuildChatUpdate();
    EXPECT_EQ(notifs.chatsNotifObject->activeSelf(), c.shown);
    EXPECT_EQ(notifs.chatsNotifCountText->text(), c.count);
}

// With "Bo|hello" seen, the two lines after it count. A seen line that is no longer in the chat
// makes all four count as new. An open chat tab hides the badge but leaves the count at 2.
INSTANTIATE_TEST_SUITE_P(Table, LeaguesMyClubBadge,
                         ::testing::Values(BadgeCase{"AfterTheSecond", "Bo|hello", false, true, "2"},
                                           BadgeCase{"AllRead", "Cy|go", false, false, "0"},
                                           BadgeCase{"SeenLineGone", "Dee|old", false, true, "4"},
                                           BadgeCase{"NothingSeenYet", "", false, true, "4"},
                                           BadgeCase{"ChatTabOn", "Bo|hello", true, false, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- member extra data ----

class LeaguesMyClubExtraData : public LeaguesMyClub {
protected:
    LeaguesUIProfileExtraData& Extra() {
        GameObject& go = Rect(*canvas, "Extra", {800, 80});
        auto& extra = go.AddComponent<LeaguesUIProfileExtraData>();
        // The category is the object that carries the component itself, so a Setup() that hides
        // the data switches the whole row off. A test that goes on after that must switch it on
        // again.
        extra.extraDataCategory = &go;
        extra.activePlayerBox = &Rect(go, "Active", {10, 10});
        extra.inactivePlayerBox = &Rect(go, "Inactive", {10, 10});
        extra.rankText = &TextOn(go, "Rank");
        extra.pointsText = &TextOn(go, "Points");
        extra.ordinalText = &TextOn(go, "Ordinal");
        extra.inactiveText = &TextOn(go, "InactiveText");
        return extra;
    }
};

// Activity is looked at before place and points: an inactive member gets the inactive box and a
// text, with the leader's title in front where it applies. The second Setup() runs on the same
// row, which shows that the earlier text isn't kept.
TEST_F(LeaguesMyClubExtraData, AnInactiveLeaderReadsLeaderInactive) {
    MyClub();
    Profile leader;
    leader.ServerId = 40;
    leader.GuildServerId = 5;
    leader.GuildMaster = true;
    leader.isMemberActive = false;
    LeaguesUIProfileExtraData& extra = Extra();
    extra.Setup(leader);
    EXPECT_TRUE(extra.extraDataCategory->activeSelf());
    EXPECT_EQ(extra.inactiveText->text(), "LEADER - INACTIVE");
    EXPECT_TRUE(extra.inactivePlayerBox->activeSelf());
    EXPECT_FALSE(extra.activePlayerBox->activeSelf());
    leader.GuildMaster = false;
    extra.Setup(leader);
    EXPECT_EQ(extra.inactiveText->text(), "INACTIVE");
}

TEST_F(LeaguesMyClubExtraData, AnActiveMemberShowsTheirPlaceAndPoints) {
    auto club = MyClub();
    auto other = std::make_shared<Profile>();
    other->ServerId = 41;
    other->GuildServerId = 5;
    other->isMemberActive = true;
    other->leaguePoints = Decimal(95);
    club->AddMember(other);
    // My profile needs the flag too, as the second Setup() below goes through the branch for
    // active members.
    Dao().MyProfile().isMemberActive = true;
    LeaguesUIProfileExtraData& extra = Extra();
    extra.Setup(*other);
    // 95 beats my 40.
    EXPECT_EQ(extra.rankText->text(), "1");
    EXPECT_EQ(extra.ordinalText->text(), "st");
    EXPECT_EQ(extra.pointsText->text(), "95");
    // The same row is filled again for me: 40 points against 95 make me second, so both the number
    // and its ending have to change.
    extra.Setup(Dao().MyProfile());
    EXPECT_EQ(extra.rankText->text(), "2");
    EXPECT_EQ(extra.ordinalText->text(), "nd");
    EXPECT_TRUE(extra.activePlayerBox->activeSelf());
}

TEST_F(LeaguesMyClubExtraData, MyOwnDataOutsideAClubIsHidden) {
    Myself(Json{{"points", 12}});
    LeaguesUIProfileExtraData& extra = Extra();
    extra.Setup(Dao().MyProfile());
    EXPECT_FALSE(extra.extraDataCategory->activeSelf());
    // Another player's active data whose club is unknown is hidden too.
    Profile stranger;
    stranger.ServerId = 77;
    // Matches no club set up in this test, so an active member's place can't be worked out.
    stranger.GuildServerId = 999;
    stranger.isMemberActive = true;
    // The Setup() above has just hidden the category; without this line the check below would pass
    // by itself.
    extra.extraDataCategory->SetActive(true);
    extra.Setup(stranger);
    EXPECT_FALSE(extra.extraDataCategory->activeSelf());
}

// ---- season reward rows ----

struct RewardRowCase {
    const char* name;
    int row;
    int tier;
    const char* rank;
    const char* reward;
    // The tier whose name the row should carry. It differs from the row's own tier where the place
    // leads up or down, and stays at the 7 set beforehand when the row is outside the table.
    int shownTier;
    bool up;
    bool down;
};

class LeaguesMyClubRewardRow : public LeaguesMyClub, public ::testing::WithParamInterface<RewardRowCase> {};

TEST_P(LeaguesMyClubRewardRow, ShowsTheRowsRankRewardLeagueAndArrows) {
    const RewardRowCase& c = GetParam();
    // One league's rewards, keyed by the ranks they cover. The display has seven rows over these
    // four groups: rows 1 and 2 share "1_2", rows 3 to 5 share "3_5", row 6 is "6_11" and row 7 is
    // "12".
    auto reward = [](const char* a, const char* b, const char* c6, const char* d) {
        return Json{{"1_2", a}, {"3_5", b}, {"6_11", c6}, {"12", d}};
    };
    // Covers the three tiers the table uses: 1 reads Master I, 8 reads Silver II and 15 reads
    // Bronze VI. Tier 15 in row 2, for example, gives 300.
    LeaguesEconomy::UpdateSeasonRewardsEconomy(Json{{"Master I", reward("900", "800", "700", "600")},
                                                    {"Silver II", reward("500", "450", "350", "250")},
                                                    {"Bronze VI", reward("300", "200", "100", "50")}});
    GameObject* row = engine::Templates::Instantiate(LeaguesUI_TierRewardDisplay::kRowTemplate, &canvas->transform());
    ASSERT_NE(row, nullptr);
    auto* display = row->GetComponent<LeaguesUI_TierRewardDisplay>();
    // A known starting value. A row number outside the table must leave the league text alone,
    // which shows as tier 7 in the last two cases.
    display->leagueText->UpdateTierUI(7);
    display->UpdateFromLeagueTier(c.row, c.tier);
    EXPECT_EQ(display->rankText->text(), c.rank);
    EXPECT_EQ(display->rewardText->layout().plainText, c.reward);
    auto expectedTier = engine::GameObject::Create<engine::RectTransform>("Expected", canvas);
    // A second display is set to the expected tier and the texts are compared, so the tiers' names
    // aren't repeated in the test.
    auto& reference = expectedTier->AddComponent<LeaguesUIGuildTierDisplay>();
    reference.tierNameText = &TextOn(*expectedTier, "T");
    reference.tierNameTextMesh = &TextOn(*expectedTier, "TM");
    reference.UpdateTierUI(c.shownTier);
    // The top tier has a text of its own.
    if (c.shownTier == 1)
        EXPECT_EQ(display->leagueText->tierNameTextMesh->text(), reference.tierNameTextMesh->text());
    else
        EXPECT_EQ(display->leagueText->tierNameText->text(), reference.tierNameText->text());
    for (const auto& arrow : display->upArrows) EXPECT_EQ(arrow->activeSelf(), c.up);
    for (const auto& arrow : display->downArrows) EXPECT_EQ(arrow->activeSelf(), c.down);
}

// In tier 15 the second row leads to tier 14 with arrows up; in tier 8 the last row leads to tier
// 9 with arrows down. The ends have nowhere to go: first in tier 1 and last in tier 15 keep their
// tier and show no arrows. Rows 0 and 9 give no rank and a reward of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaguesMyClubRewardRow,
    ::testing::Values(RewardRowCase{"FirstOfTopTier", 1, 1, "1", "900", 1, false, false},
                      RewardRowCase{"SecondRowPromotes", 2, 15, "2", "300", 14, true, false},
                      RewardRowCase{"MiddleRow", 4, 8, "4", "450", 8, false, false},
                      RewardRowCase{"SixthRow", 6, 15, "6-11", "100", 15, false, false},
                      RewardRowCase{"LastOfBottomTier", 7, 15, "12-15", "50", 15, false, false},
                      RewardRowCase{"LastRowDemotes", 7, 8, "12-15", "250", 9, false, true},
                      RewardRowCase{"RowOutsideTheTable", 9, 8, "", "0", 7, false, false},
                      RewardRowCase{"RowZero", 0, 8, "", "0", 7, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one-action buttons and club edit ----

TEST_F(LeaguesMyClub, OneActionButtonsNeedAButtonAndAnOverride) {
    GameObject& bare = Rect(*canvas, "Bare", {10, 10});
    bare.AddComponent<LeaguesUI_ShowHasClubButton>();
    // The button is looked up when the component starts, so the error appears only after a step
    // and names the object.
    Step();
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "No Button Component Found On: Bare"), 1);
    GameObject& base = Rect(*canvas, "Base", {10, 10});
    base.AddComponent<engine::Button>();
    // The base class itself, with a button present: the click reaches its default action, which
    // only logs. The step before the click is needed for the listener to be attached.
    base.AddComponent<LeaguesUI_OnClickButton>();
    Step();
    base.GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "No Override"), 1);
}

TEST_F(LeaguesMyClub, TheHelpButtonOpensHelpWithoutAClubAndOptionsWithOne) {
    OpenScreen();
    GameObject& go = Rect(*canvas, "Help", {10, 10});
    go.AddComponent<engine::Button>();
    auto& help = go.AddComponent<LeaguesUI_ShowLeaguesHelpButton>();
    Step();
    help.OnClickAction();
    EXPECT_TRUE(Queued("LeaguesHelp_Window"));
    EXPECT_FALSE(Queued("LeaguesUI_OptionsWindow"));
    // Clears the queue between the parts, or the window from the last click would still satisfy,
    // or spoil, the next checks.
    CloseLeaguesWindows();
    MyClub();
    help.OnClickAction();
    EXPECT_TRUE(Queued("LeaguesUI_OptionsWindow"));
    EXPECT_FALSE(Queued("LeaguesHelp_Window"));
    CloseLeaguesWindows();
    help.showLeaguesHelp = true;
    help.OnClickAction();
    EXPECT_TRUE(Queued("LeaguesHelp_Window"));
    EXPECT_FALSE(Queued("LeaguesUI_OptionsWindow"));
    CloseLeaguesWindows();
    GameObject& rewardsGo = Rect(*canvas, "Rewards", {10, 10});
    rewardsGo.AddComponent<engine::Button>();
    rewardsGo.AddComponent<LeaguesUI_ShowTierRewardsButton>();
    Step();
    // Goes through the button's event instead of calling the action, so it also covers the
    // listener attached at the start.
    rewardsGo.GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(Queued("LeaguesRewards_Window"));
}

TEST_F(LeaguesMyClub, ASavedEditShowsChangesSavedInTheFadingStrip) {
    OpenScreen();
    MyClub();
    auto* window = Open<ClubEdit_Window>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->editGuildView && window->editGuildView->editClubMode);
    window->editGuildView->clubName = "Owls Two";
    // Sends the edit; nothing is shown until the server's answer, given by hand below, reports
    // success.
    window->editGuildView->CreateClubButtonPressed();
    ASSERT_FALSE(sent.empty());
    sent.back().answer("http://server" + sent.back().uri, std::make_shared<Json>(Json{{"success", true}}));
    EXPECT_EQ(window->flyoutText->text(), "CHANGES SAVED");
    engine::CanvasGroup& strip = *window->flyoutCanvasGroup;
    EXPECT_FLOAT_EQ(strip.alpha(), 0);
    Step(15);  // 0.25 s
    // Wide bounds around the middle of the half-second fade, so the test doesn't depend on the
    // exact curve or on one frame more or less.
    EXPECT_GT(strip.alpha(), 0.2f);
    EXPECT_LT(strip.alpha(), 0.8f);
    Step(30);  // past 0.5 s: held
    EXPECT_FLOAT_EQ(strip.alpha(), 1);
    Step(180);  // 3.5 s into the hold... still held
    EXPECT_FLOAT_EQ(strip.alpha(), 1);
    // In total 225 frames, 3.75 s, have passed with the strip still full; after 275 frames, about
    // 4.6 s, it is gone.
    Step(50);  // out over 0.5 s
    EXPECT_FLOAT_EQ(strip.alpha(), 0);
}

// ---- the contribution window ----

class LeaguesContribution : public LeaguesMyClub {
protected:
    // The club, the balance and the title's currency are set before this call where a test needs
    // them, because the window is filled as it opens.
    ClubLevelContribution_Window* Window() {
        OpenScreen();
        auto* window = Open<ClubLevelContribution_Window>();
        // EXPECT instead of ASSERT, as a fatal assertion can't be used in a function that returns
        // a value; each test asserts on the pointer itself.
        EXPECT_NE(window, nullptr);
        return window;
    }
};

TEST_F(LeaguesContribution, CountsDownTheCooldownAndRefusesBeforeItsEnd) {
    // Drops the default half second, so that the countdown gives whole values and the end can be
    // hit exactly.
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc));
    MyClub();
    App::player->credits = 1000;
    // 23 hours and 59 minutes ago: with a cooldown of 24 hours just one minute is left.
    ContributedSecondsAgo(23 * 3600 + 59 * 60);
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    window->UpdateLogic();
    EXPECT_EQ(window->buttonState(), ContributeState::TIMER);
    EXPECT_EQ(window->contributeButtonTime->text(), "00:01:00");
    EXPECT_FALSE(window->contributeButton->interactable());
    EXPECT_TRUE(window->contributeButtonTimeGroup->activeSelf());
    EXPECT_FALSE(window->contributeButtonAmountGroup->activeSelf());
    // A tap on the locked button tells why and sends nothing.
    ASSERT_TRUE(window->contributeButtonOverlay->activeSelf());
    // The contribute button can't be tapped while it is locked, so an overlay with a button of its
    // own takes the tap and shows the reason.
    window->contributeButtonOverlay->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(window->contributeCooldownError->activeSelf());
    EXPECT_EQ(SentTo("/coins/"), 0);
    window->RefreshUI(false);
    EXPECT_FALSE(window->contributeCooldownError->activeSelf());
    // Exactly at the end it still reads zero and refuses.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(60));
    window->UpdateLogic();
    EXPECT_EQ(window->contributeButtonTime->text(), "00:00:00");
    const size_t before = sent.size();
    window->OnContributeButtonClick();
    EXPECT_TRUE(window->contributeCooldownError->activeSelf());
    EXPECT_EQ(sent.size(), before);
    // A refusal must not leave the window waiting for an answer that won't come, as further taps
    // are ignored in that state.
    EXPECT_FALSE(window->isAwaitingResponse());
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(1));
    window->UpdateLogic();
    EXPECT_EQ(window->buttonState(), ContributeState::CONTRIBUTE);
    EXPECT_TRUE(window->contributeButton->interactable());
    EXPECT_FALSE(window->contributeCooldownError->activeSelf());
}

TEST_F(LeaguesContribution, AFiveDayCooldownShowsThreeHourDigits) {
    MyClub();
    // Five days are 120 hours. Hours aren't carried over into days, so with half a second gone the
    // text reads 119:59:59.
    LeaguesEconomy::AllowedDonationInterval = engine::TimeSpan::FromDays(5);
    // Half a second after a contribution made in this very second.
    ContributedSecondsAgo(0);
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    window->UpdateLogic();
    EXPECT_EQ(window->contributeButtonTime->text(), "119:59:59");
}

TEST_F(LeaguesContribution, TheTopLevelFillsTheSliderAndStopsTheTimer) {
    auto club = MyClub();
    // Levels count from 1, so the number of entries in the table is also the highest level.
    club->guildLevel = static_cast<int>(LeaguesEconomy::GuildLevels.size());
    // A contribution a minute ago would start the cooldown, so the checks below show that the top
    // level goes before the timer and stays after further updates.
    ContributedSecondsAgo(60);
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->clubLevelSlider->value(), 1);
    EXPECT_EQ(window->progressRemainingText->text(), "Maximum Club Level!");
    EXPECT_EQ(window->contributeButtonLabel->text(), "MAX LEVEL");
    EXPECT_FALSE(window->contributeButton->interactable());
    window->UpdateLogic();
    Step(40);
    EXPECT_EQ(window->buttonState(), ContributeState::MAX_LEVEL);
    EXPECT_EQ(window->contributeButtonLabel->text(), "MAX LEVEL");
    EXPECT_FALSE(window->contributeButtonTimeGroup->activeSelf());
    // Past the cooldown, the locked button's tap tells of the top level.
    ContributedSecondsAgo(2 * 86400);
    window->RefreshUI(false);
    window->contributeButtonOverlay->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(window->contributeMaxLevelError->activeSelf());
    EXPECT_FALSE(window->contributeCooldownError->activeSelf());
    EXPECT_EQ(SentTo("/coins/"), 0);
}

TEST_F(LeaguesContribution, ProgressEqualToTheNeedReadsZero) {
    auto club = MyClub();
    club->guildLevel = 2;
    // Level 2 took 1000; the next level needs 1250 more.
    club->LeagueContributedCoins = "2250";
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->progressRemainingText->text(), "0 Coins Remaining");
    EXPECT_FLOAT_EQ(window->clubLevelSlider->value(), 1);
    // 1450 - 1000 = 450 of the 1250 are in: 800 remain and the slider stands at 450 / 1250 = 0.36.
    club->LeagueContributedCoins = "1450";
    window->RefreshUI(true);
    EXPECT_EQ(window->progressRemainingText->text(), "800 Coins Remaining");
    EXPECT_FLOAT_EQ(window->clubLevelSlider->value(), 0.36f);
    EXPECT_EQ(window->clubNameText->text(), "Owls");
    EXPECT_EQ(window->clubLevelText->text(), "2");
}

TEST_F(LeaguesContribution, ABalanceEqualToTheOptionIsEnough) {
    MyClub();
    App::player->credits = 150;
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    // The second option, 150 coins, is the one selected when the window opens, so the balance of
    // 150 covers it to the last coin.
    EXPECT_EQ(window->SelectedIndex(), 1);
    EXPECT_EQ(window->contributeButtonAmount->text(), "150");
    window->OnContributeButtonClick();
    EXPECT_EQ(SentTo("/coins/"), 1);
    // The window waits from the moment the request is sent, and this state is what makes it drop
    // the second tap.
    EXPECT_TRUE(window->isAwaitingResponse());
    EXPECT_TRUE(window->isAnimating());
    // Further taps are ignored while the answer is awaited.
    window->OnContributeButtonClick();
    EXPECT_EQ(SentTo("/coins/"), 1);
}

TEST_F(LeaguesContribution, OneCoinShortOpensTheStoreAndCloses) {
    MyClub();
    App::player->credits = 149;
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    window->OnContributeButtonClick();
    EXPECT_EQ(SentTo("/coins/"), 0);
    // Recorded before the store opens, so that a purchase made there is tied to the contribution
    // that fell short.
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Club_Contribute_OOC);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "");
    auto* store = LeaguesWindowManager::Instance()->IsWindowInQueue<KVStoreProxy>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->oocFlow);
    // Gives the window time to finish closing, after which only the store is left in the queue.
    Step(60);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<ClubLevelContribution_Window>(), nullptr);
    // Leaving the store brings the window back.
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int frames) { Step(frames); }));
    Step(60);
    EXPECT_NE(LeaguesWindowManager::Instance()->IsWindowInQueue<ClubLevelContribution_Window>(), nullptr);
}

TEST_F(LeaguesContribution, TheGemWindowPaysInGemsAndFocusesTheGemStore) {
    // Must be in place before the window opens, because the currency decides which window class is
    // created.
    App::getBehavior()->metaGameBehavior = std::make_shared<GemTitle>();
    MyClub();
    // One short of the selected option of 150, this time in gems; the coin balance plays no part
    // here.
    App::player->gems = 149;
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    // Opened by the base type, the window is the gem version, so callers don't need to know the
    // currency.
    ASSERT_NE(dynamic_cast<ClubLevelContribution_WindowGems*>(window), nullptr);
    EXPECT_NE(window->progressRemainingText->text().find("Gems Remaining"), std::string::npos);
    window->OnContributeButtonClick();
    EXPECT_EQ(SentTo("/coins/"), 0);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Club_Contribute_OOG);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    EXPECT_NE(LeaguesWindowManager::Instance()->IsWindowInQueue<KVStoreProxy>(), nullptr);
}

TEST_F(LeaguesContribution, TheSliderFallsAtOnceAndRisesOverAThirdOfASecond) {
    MyClub();
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    // Sets a starting point at once. The next call asks for a rise without that flag, so the value
    // is still 0.2 until frames run.
    window->SetSliderValue(0.2f, true);
    window->SetSliderValue(0.8f, false);
    EXPECT_FLOAT_EQ(window->clubLevelSlider->value(), 0.2f);
    Step(9);  // 0.15 s
    EXPECT_GT(window->clubLevelSlider->value(), 0.3f);
    EXPECT_LT(window->clubLevelSlider->value(), 0.7f);
    // Makes 21 frames, 0.35 s, just past the third of a second the rise takes.
    Step(12);
    EXPECT_FLOAT_EQ(window->clubLevelSlider->value(), 0.8f);
    // No step follows: a lower value is applied at once even though the flag is false.
    window->SetSliderValue(0.1f, false);
    EXPECT_FLOAT_EQ(window->clubLevelSlider->value(), 0.1f);
}

TEST_F(LeaguesContribution, OptionButtonsPastTheServersOptionsHide) {
    MyClub();
    // Two options for three buttons; the third has nothing to offer and is hidden.
    LeaguesEconomy::UpdateContributionOptions(Json::array({"40", "90"}));
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->selectionButtons.size(), 3u);
    EXPECT_TRUE(window->selectionButtons[0]->gameObject().activeSelf());
    EXPECT_TRUE(window->selectionButtons[1]->gameObject().activeSelf());
    EXPECT_FALSE(window->selectionButtons[2]->gameObject().activeSelf());
    EXPECT_EQ(window->choiceButtonsText[1]->layout().plainText, "90");
    // An index past the options is brought back to the last one, here 1.
    window->SetSelectedIndex(2);
    EXPECT_EQ(window->SelectedIndex(), 1);
    // The list shrinks while option 1 is selected. The refresh has to move the selection back to
    // 0, or the amount would be read past the end of the list.
    LeaguesEconomy::UpdateContributionOptions(Json::array({"40"}));
    window->RefreshUI(false);
    EXPECT_EQ(window->SelectedIndex(), 0);
    EXPECT_EQ(window->contributeButtonAmount->text(), "40");
    EXPECT_FALSE(window->selectionButtons[1]->gameObject().activeSelf());
}

TEST_F(LeaguesContribution, NoConnectionClosesAndTellsThePlayer) {
    MyClub();
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    // A tap comes in two parts: this one puts the button into waiting, and the next brings the
    // result of the connection check. With false the window closes and no request goes out.
    window->ContributeButton_OnInitialClick();
    EXPECT_EQ(window->buttonState(), ContributeState::WAIT);
    window->ContributeButton_OnConnectionClick(false);
    Step(60);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<ClubLevelContribution_Window>(), nullptr);
    EXPECT_EQ(SentTo("/coins/"), 0);
}

// ---- the multiplier popup ----

class LeaguesMultiplier : public LeaguesMyClub {
protected:
    KVClubMultiplierPopup* Popup(const Decimal& multiplier) {
        OpenScreen();
        auto club = MyClub();
        // Set before the popup opens, since its costs and buttons are worked out from the club's
        // multiplier.
        club->LeaguePointsMultiplier = multiplier;
        auto* popup = Open<KVClubMultiplierPopup>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static std::vector<std::string> Costs(const KVClubMultiplierPopup& popup) {
        std::vector<std::string> costs;
        for (const auto& text : popup.costTexts) costs.push_back(text->text());
        return costs;
    }
    // One flag per option button in option order; the close button isn't among them and is checked
    // apart.
    static std::vector<bool> Interactable(const KVClubMultiplierPopup& popup) {
        std::vector<bool> on;
        for (const auto& button : popup.multiplierButtons) on.push_back(button->interactable());
        return on;
    }
};

struct CostCase {
    const char* name;
    const char* multiplier;
    std::vector<std::string> costs;
};

class LeaguesMultiplierCosts : public LeaguesMultiplier, public ::testing::WithParamInterface<CostCase> {};

TEST_P(LeaguesMultiplierCosts, GrowWithTheSquareOfTheMultiplier) {
    KVClubMultiplierPopup* popup = Popup(Dec(GetParam().multiplier));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Costs(*popup), GetParam().costs);
}

INSTANTIATE_TEST_SUITE_P(Table, LeaguesMultiplierCosts,
                         ::testing::Values(CostCase{"One", "1.0", {"10", "20", "50", "100"}},
                                           CostCase{"Two", "2.0", {"40", "80", "200", "400"}},
                                           CostCase{"OneAndAHalfRoundsUp", "1.5", {"23", "45", "113", "225"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaguesMultiplier, ShowsTheOptionsAndTheCurrentMultiplier) {
    KVClubMultiplierPopup* popup = Popup(Dec("1.5"));
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> options;
    for (const auto& text : popup->multiplierTexts) options.push_back(text->text());
    EXPECT_EQ(options, (std::vector<std::string>{"x0.1", "x0.2", "x0.5", "x1.0"}));
    EXPECT_EQ(popup->currentMultiplierText->text(), "x1.5");
}

TEST_F(LeaguesMultiplier, TheCapLeavesOnlyTheIncreasesThatFit) {
    // The cap is 999. From 998.6 the steps of 0.1 and 0.2 end at 998.7 and 998.8, while 0.5 and
    // 1.0 would go past it.
    KVClubMultiplierPopup* popup = Popup(Dec("998.6"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Interactable(*popup), (std::vector<bool>{true, true, false, false}));
    Dao().MyGuild()->LeaguePointsMultiplier = Decimal(999);
    // The club was changed behind the open popup, so costs and buttons are refreshed by hand.
    // Asking for the buttons to be on doesn't help at the cap: an option that doesn't fit stays
    // off.
    popup->UpdateMultiplierCosts();
    popup->ToggleButtonsInteractable(true);
    EXPECT_EQ(Interactable(*popup), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(popup->closeButton->interactable());
}

TEST_F(LeaguesMultiplier, ABalanceEqualToTheCostBuysAndTheNewMultiplierShowsLater) {
    KVClubMultiplierPopup* popup = Popup(Decimal(1));
    ASSERT_NE(popup, nullptr);
    // Exactly the price of the first option at multiplier 1.
    App::player->credits = 10;
    popup->OnMultiplierButton1Clicked(true);
    ASSERT_EQ(SentTo("points_multiplier"), 1);
    // All four are locked while the answer is awaited, so a second purchase can't start at the old
    // price.
    EXPECT_EQ(Interactable(*popup), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Unknown);
    sent.back().answer("http://server" + sent.back().uri,
                       std::make_shared<Json>(Json{{"success", true}, {"points_multiplier", "1.1"}}));
    EXPECT_EQ(App::player->credits, Decimal(0));
    EXPECT_EQ(Dao().MyGuild()->LeaguePointsMultiplier, Dec("1.1"));
    // The price follows the new multiplier right away: 1.1 squared is 1.21, so 12.1 is rounded up
    // to 13.
    EXPECT_EQ(Costs(*popup)[0], "13");
    EXPECT_EQ(Interactable(*popup), (std::vector<bool>{true, true, true, true}));
    // The multiplier's own text lags behind the costs. It still shows the old value after 40
    // frames and the new one by 50.
    EXPECT_EQ(popup->currentMultiplierText->text(), "x1");
    Step(40);  // 0.67 s
    EXPECT_EQ(popup->currentMultiplierText->text(), "x1");
    Step(10);
    EXPECT_EQ(popup->currentMultiplierText->text(), "x1.1");
}

TEST_F(LeaguesMultiplier, AShortBalanceGoesToTheStoreWithTheOptionsPoint) {
    KVClubMultiplierPopup* popup = Popup(Decimal(1));
    ASSERT_NE(popup, nullptr);
    // The second option costs 20 at multiplier 1, so this is one coin short.
    App::player->credits = 19;
    popup->OnMultiplierButton2Clicked(true);
    EXPECT_EQ(SentTo("points_multiplier"), 0);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Leagues_Multiplier_Option_2_OOC);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "");
    // The store scene comes up over the leagues, and leaving it closes the popup.
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int frames) { Step(frames); }));
    Step(30);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<KVClubMultiplierPopup>(), nullptr);
}

struct StoreCloseCase {
    const char* name;
    bool gems;
    // Passed to OnCloseCallback() together with forced, as the way the store visit ended.
    bool purchased;
    bool forced;
    bool offer;
};

class LeaguesMultiplierStoreClose : public LeaguesMultiplier, public ::testing::WithParamInterface<StoreCloseCase> {};

// The end of a store visit is played by calling the popup's callback. A video is offered only if
// nothing was bought and the closing wasn't forced; the popup itself closes in every case.
TEST_P(LeaguesMultiplierStoreClose, OffersAVideoOnlyAfterAVisitWithoutAPurchase) {
    const StoreCloseCase& c = GetParam();
    // Comes before Popup(), so that the popup is already a gem one when it opens and picks the
    // store's category.
    if (c.gems) App::getBehavior()->metaGameBehavior = std::make_shared<GemTitle>();
    GameObject* adsObject = GameObject::Create("Ads");
    adsObject->AddComponent<AdsUIController>();
    // Rewarded videos are on for the player.
    AdsManager::Instance()->videoConfig.Enabled = true;
    AdsManager::Instance()->videoConfig.UnlockLevel = 1;
    // The free-video offers opened for the store visit's purchase point.
    auto promptOffers = [] {
        std::vector<KVFreeHintPopup*> out;
        // Inactive offers are searched as well, since one may still be waiting to be shown. The
        // tag keeps out the gem offer, which is the same class.
        for (KVFreeHintPopup* offer : engine::Object::FindObjectsOfType<KVFreeHintPopup>(true))
            if (offer->initTag == AdEntryTag::rewarded_popup_ooc) out.push_back(offer);
        return out;
    };
    KVClubMultiplierPopup* popup = Popup(Decimal(1));
    ASSERT_NE(popup, nullptr);
    popup->OnStoreButtonClicked();
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Leagues_Multiplier_Store_Button);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, c.gems ? "GEMS" : "");
    popup->OnCloseCallback(c.purchased, c.forced);
    Step(3);
    auto* flyouts = LeaguesFlyoutManager::Instance();
    auto* hint = flyouts ? flyouts->IsWindowInQueue<KVFreeHintPopup>() : nullptr;
    // The currencies take different routes: the gem offer is queued with the leagues' fly-outs,
    // the coin offer is a window outside that queue. Each branch also checks that the other route
    // stayed empty.
    if (c.gems) {
        EXPECT_EQ(hint != nullptr, c.offer);
        if (hint) {
            EXPECT_EQ(hint->initTag, AdEntryTag::rewarded_ads_club_contribute_oog);
            // Pins the number as well as the name, so moving the entry within the enum shows up
            // here.
            EXPECT_EQ(static_cast<int>(hint->initTag), 40);
            EXPECT_EQ(hint->curRewType, CurrencyRewardType::Gems);
        }
        EXPECT_TRUE(promptOffers().empty());
    } else {
        EXPECT_EQ(hint, nullptr);
        const std::vector<KVFreeHintPopup*> offers = promptOffers();
        // Fatal on purpose: the lines below index the first offer.
        ASSERT_EQ(offers.size(), c.offer ? 1u : 0u);
        if (c.offer) {
            EXPECT_EQ(offers[0]->initFreeCointEvent, "ad_seen_rewarded_video_ooc");
            EXPECT_EQ(offers[0]->curRewType, CurrencyRewardType::Coins);
            EXPECT_EQ(hint, nullptr) << "the offer is a window of its own, not a leagues fly-out";
        }
    }
    Step(60);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<KVClubMultiplierPopup>(), nullptr);
}

// For each currency the only row with an offer is the one with both flags off; a purchase or a
// forced close alone is enough to hold it back.
INSTANTIATE_TEST_SUITE_P(Table, LeaguesMultiplierStoreClose,
                         ::testing::Values(StoreCloseCase{"CoinsNoPurchase", false, false, false, true},
                                           StoreCloseCase{"CoinsPurchased", false, true, false, false},
                                           StoreCloseCase{"CoinsForced", false, false, true, false},
                                           StoreCloseCase{"GemsNoPurchase", true, false, false, true},
                                           StoreCloseCase{"GemsPurchased", true, true, false, false},
                                           StoreCloseCase{"GemsForced", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaguesMultiplier, NoConnectionReplacesThePopupWithTheMessage) {
    KVClubMultiplierPopup* popup = Popup(Decimal(1));
    ASSERT_NE(popup, nullptr);
    // Plenty for the third option's 50 coins, so the missing connection is the only reason for the
    // refusal.
    App::player->credits = 1000;
    popup->OnMultiplierButton3Clicked(false);
    EXPECT_EQ(SentTo("points_multiplier"), 0);
    Step(3);
    auto* message = LeaguesFlyoutManager::Instance()->IsWindowInQueue<KVMessagePopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title->text(), "INTERNET REQUIRED");
    // The message is already up while the popup is still on its way out; after these frames the
    // popup has left the queue.
    Step(60);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<KVClubMultiplierPopup>(), nullptr);
}

}  // namespace
