// The leaderboard event's info and end popups, over a handler the test makes
// from its own record: the ends label and the points per title, the player's
// name from the ranked list, the loser's rank, the tabs, and a prize that is
// paid once, in the title's currency, with its source.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LeaderboardEventViews.h"
#include "social/competition/KVLeaderboardPopup.h"
#include "social/leagues/SocialManager.h"
#include "tests/events/framework/EventScreensFixture.h"

namespace event_screens_test {
namespace {

using engine::Json;

// A player that remembers every payout and its source.
class PayoutLedger : public Player {
public:
    // Each payout is noted before it is passed on to the base class, so the real balance still
    // moves and the list keeps the order of the calls.
    void AddGems(int amount, const std::string& source, const std::string& subsource) override {
        paid.push_back({"gems", amount, source});
        Player::AddGems(amount, source, subsource);
    }
    void AddCredits(const engine::Decimal& amount, const std::string& source, const std::string& subSource,
                    const engine::Json* externalParams, bool doTrack) override {
        // The decimal amount is cut to a whole number for the record only; the base call still
        // gets it in full.
        paid.push_back({"coins", static_cast<int>(amount.ToDouble()), source});
        Player::AddCredits(amount, source, subSource, externalParams, doTrack);
    }
    struct Payout {
        std::string currency;
        int amount;
        std::string source;
    };
    // Holds both currencies in one list, so its size is the number of payouts whichever title is
    // running.
    std::vector<Payout> paid;
};

class LeaderboardEventPopupsTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        LoadLobby(8);
        auto ledger = std::make_shared<PayoutLedger>();
        ledger->SetLevel(8);
        // A plain pointer kept for the ledger's extra list, which the base type does not offer.
        // The object stays alive because App::player holds the shared pointer assigned next.
        wallet = ledger.get();
        App::player = ledger;
        // This transport answers with success before it returns, so a report is confirmed inside
        // the very call that sends it. The table is copied first, which lets a test read it
        // afterwards.
        LeaderboardEventHandler::SetReportTransport(
            [this](int, engine::Json& table, std::function<void(bool)> done) {
                reports.push_back(table);
                done(true);
            });
    }
    void TearDown() override {
        // The transport lambda captures this fixture, so it has to be taken out before the fixture
        // goes away.
        LeaderboardEventHandler::SetReportTransport(nullptr);
        // Two of the tests switch the title, and the title is global; without this the next test
        // would start in whichever one came last.
        App::SetGame(Kavelin::GameNames::Zorbalee);
        EventScreensTest::TearDown();
    }

    // The least handler: a "Leaderboard" record with these data, running or
    // (with `ended`) in its results period.
    std::shared_ptr<LeaderboardEventHandler> Handler(const Json& data, bool ended = false) {
        auto record = std::make_shared<GameEventV2>();
        // Seconds relative to now. A running event began a minute ago and ends in an hour; an
        // ended one closed a minute ago, and the expiry of 7200 still lies ahead, which is what
        // makes it the results period.
        const int start = ended ? -7200 : -60, end = ended ? -60 : 3600;
        // The event data goes in as dumped text inside the record, not as a nested object.
        Json json{{"id", 301},           {"type", "Leaderboard"}, {"name", "Leaderboard"},
                  {"start", start},      {"end", end},            {"expire", 7200},
                  {"data", engine::Dump(data)}, {"timestamp", 1000}};
        EXPECT_TRUE(record->init(json)) << engine::Dump(json);
        record->serverTimestamp = 1000;
        auto h = std::make_shared<LeaderboardEventHandler>();
        h->Init(record);
        return h;
    }
    // Rank 1 pays 100 and ranks 2 to lastRank pay 40. No tier follows, so with Tiers(10) rank 2
    // earns 40, and with Tiers(100) rank 150 earns nothing.
    static Json Tiers(int lastRank) {
        return Json{{"value", Json::array({Json{{"min", 1}, {"max", 1}, {"rew", 100}},
                                           Json{{"min", 2}, {"max", lastRank}, {"rew", 40}}})}};
    }
    // Points fall as the rank rises (9999, 9998, ...), and each name carries its rank, so a test
    // can tell from the name which row was read.
    static Json Board(int rows) {
        Json board = Json::array();
        for (int i = 1; i <= rows; ++i)
            board.push_back(Json{{"stats", 10000 - i}, {"rank", i}, {"membership", {{"name", "Racer " + std::to_string(i)}}}});
        return board;
    }
    // Opens the window by name and runs half a second so that it can appear. The result can be
    // null, which is why callers assert on it before using it.
    KVLeaderboardPopup* OpenInfo() {
        MetaGameBehavior::Current().ShowUGUIMonolith("KVLeaderboardPopup", false);
        RunFor(0.5);
        return ShownWindow<KVLeaderboardPopup>();
    }
    KVLeaderboardCompletePopup* OpenEnd() {
        MetaGameBehavior::Current().ShowUGUIMonolith("KVLeaderboardCompletePopup", false);
        RunFor(0.5);
        return ShownWindow<KVLeaderboardCompletePopup>();
    }

    PayoutLedger* wallet = nullptr;
    std::vector<Json> reports;
};

TEST_F(LeaderboardEventPopupsTest, TheEndsLabelAndThePointsFollowTheTitle) {
    struct Case {
        Kavelin::GameNames title;
        const char* ends;
        const char* points;
    };
    // The same 12,500 points are written out with a separator in the first two titles and
    // shortened to 12.5K in the other two, whose label also uses the singular.
    const Case cases[] = {
        {Kavelin::GameNames::Zorbalee, "LEADERBOARDS ENDS:", "12,500"},
        {Kavelin::GameNames::Wendmark, "LEADERBOARDS ENDS:", "12,500"},
        {Kavelin::GameNames::Ombrisa, "LEADERBOARD ENDS:", "12.5K"},
        {Kavelin::GameNames::Corvane, "LEADERBOARD ENDS:", "12.5K"},
    };
    auto h = Handler(Json{{"economy", Tiers(50)}, {"rank", 4}});
    // Set directly on the handler, since the record built above carries a rank but no points for
    // the player.
    h->playerInfo.setApples(12500);
    for (const Case& c : cases) {
        SCOPED_TRACE(Kavelin::NameOf(c.title));
        // The title changes before the popup opens, so one handler serves all four cases and only
        // the title can account for the different texts.
        App::SetGame(c.title);
        EXPECT_EQ(KVLeaderboardPopup::EndsLabel(), c.ends);
        KVLeaderboardPopup* popup = OpenInfo();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->leaderboardEndsText->text(), c.ends);
        EXPECT_EQ(popup->apples->text(), c.points);
        EXPECT_EQ(popup->rank->text(), "4");
        EXPECT_FALSE(popup->remainingTime->text().empty());
        // Each pass closes its window and checks that it is gone; otherwise the next pass could
        // read the texts of the previous title's popup.
        popup->CloseWindow();
        RunFor(0.5);
        ASSERT_EQ(ShownWindow<KVLeaderboardPopup>(), nullptr);
    }
}

TEST_F(LeaderboardEventPopupsTest, TheNameComesFromTheListedRowUpToAHundred) {
    struct Case {
        int rows, rankIndex;
        bool listed;
    };
    // The index counts from 1. Index 2 of 3 rows gives "Racer 2", and 100 of 120 is the last one
    // looked up. Index 101 falls back to the player's own name although that row exists, as do 5,
    // which is past the list, and 0, which points at no row.
    const Case cases[] = {{3, 2, true}, {120, 100, true}, {120, 101, false}, {3, 5, false}, {3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, index " + std::to_string(c.rankIndex));
        auto h = Handler(Json{{"economy", Tiers(200)}, {"rank", c.rankIndex}, {"leaderboard", Board(c.rows)}});
        // All 120 rows are parsed, so the limit of a hundred belongs to the name lookup and not to
        // the parsing.
        ASSERT_EQ(h->rankedPlayerInfo.size(), static_cast<size_t>(c.rows));
        h->playerInfo.rankIndex = c.rankIndex;
        KVLeaderboardPopup* popup = OpenInfo();
        ASSERT_NE(popup, nullptr);
        const std::string expected =
            c.listed ? "Racer " + std::to_string(c.rankIndex) : h->playerInfo.getName();
        EXPECT_EQ(popup->playerName->text(), expected);
        popup->CloseWindow();
        RunFor(0.5);
    }
}

TEST_F(LeaderboardEventPopupsTest, ShowingTheInfoClearsTheRankUpNoticeAndThePrizesTabSwapsTheLists) {
    auto h = Handler(Json{{"economy", Tiers(50)}, {"rank", 3}, {"leaderboard", Board(3)}});
    // Raised before the popup opens, so that finding it cleared afterwards shows that opening is
    // enough, with no tap needed.
    h->playerInfo.notifyRankup = true;
    KVLeaderboardPopup* popup = OpenInfo();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(h->playerInfo.notifyRankup);
    EXPECT_TRUE(popup->membersView->gameObject().activeSelf());
    EXPECT_FALSE(popup->tiersView->gameObject().activeSelf());
    // The prizes tab is a toggle: the first tap turns it on and shows the tiers, and the second
    // turns it off and brings the members back.
    ASSERT_TRUE(Tapped(popup->prizes->gameObject()));
    RunFor(0.3);
    EXPECT_TRUE(popup->prizes->isOn());
    EXPECT_TRUE(popup->tiersView->gameObject().activeSelf());
    EXPECT_FALSE(popup->membersView->gameObject().activeSelf());
    EXPECT_EQ(popup->tiersView->memberGridItems.size(), 2u);
    // Taken while the prizes are showing, so it is the unlit picture of the other tab. The later
    // check only needs the sprite to differ from this one.
    const auto greyed = popup->leaders->sprite();
    ASSERT_TRUE(Tapped(popup->prizes->gameObject()));
    RunFor(0.3);
    EXPECT_FALSE(popup->prizes->isOn());
    EXPECT_TRUE(popup->membersView->gameObject().activeSelf());
    EXPECT_NE(popup->leaders->sprite(), greyed) << "the leaders tab lights again";
}

TEST_F(LeaderboardEventPopupsTest, ALoserSeesTheRankWithAPlusAndContinues) {
    // Rank 150 lies past the last tier, which ends at 100, so the reward is 0 and the end popup
    // takes its losing side.
    auto h = Handler(Json{{"economy", Tiers(100)}, {"rank", 150}}, true);
    ASSERT_EQ(h->GetCurrentReward(), 0);
    KVLeaderboardCompletePopup* popup = OpenEnd();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->loser_section->activeSelf());
    EXPECT_FALSE(popup->winner_section->activeSelf());
    // The plus follows the player's own rank here, even though this record has no open tier.
    EXPECT_EQ(popup->loser_rank->text(), "150+");
    ASSERT_TRUE(Photographed("leaderboard-result-loser"));
    ASSERT_TRUE(Tapped(popup->continue_button->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<KVLeaderboardCompletePopup>(), nullptr);
    EXPECT_TRUE(wallet->paid.empty());
}

TEST_F(LeaderboardEventPopupsTest, APrizeIsPaidOnceInTheTitlesCurrencyAndMarkedAtTheCredit) {
    struct Case {
        Kavelin::GameNames title;
        const char* currency;
    };
    const Case cases[] = {{Kavelin::GameNames::Zorbalee, "gems"},
                          {Kavelin::GameNames::Wendmark, "gems"},
                          {Kavelin::GameNames::Ombrisa, "coins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Kavelin::NameOf(c.title));
        App::SetGame(c.title);
        wallet->paid.clear();
        reports.clear();
        // The collected mark lives in the saved preferences and outlasts the handler, so the mark
        // left by one title would carry over into the next pass.
        engine::PlayerPrefs::DeleteKey(LeaderboardEventPlayerInfo_Self::kRewardedKey);
        auto h = Handler(Json{{"economy", Tiers(10)}, {"rank", 2}}, true);
        ASSERT_EQ(h->GetCurrentReward(), 40);
        KVLeaderboardCompletePopup* popup = OpenEnd();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->winner_section->activeSelf());
        EXPECT_TRUE(popup->rank_group->enabled());
        EXPECT_EQ(popup->winner_rank->text(), "2");
        EXPECT_EQ(popup->winner_rank_suffix->text(), "nd");
        EXPECT_EQ(popup->winner_reward->text(), "40");
        const bool gems = std::string(c.currency) == "gems";
        EXPECT_EQ(popup->gemIcon->activeSelf(), gems);
        EXPECT_EQ(popup->coinIcon->activeSelf(), !gems);

        ASSERT_TRUE(Tapped(popup->collect_button->gameObject()));
        // The prize is marked collected and saved with the credit, before the animation ends.
        EXPECT_TRUE(h->playerInfo.rewarded());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaderboardEventPlayerInfo_Self::kRewardedKey, 0), 1);
        // A second tap, and the button's event raised again: nothing is bound.
        RunFor(0.2);
        EXPECT_FALSE(popup->collect_button->interactable());
        // The window may have closed by now, so the tap is tried only while it is shown, and its
        // outcome is ignored because the button no longer takes input. Raising the event directly
        // then bypasses the input check and shows that the callback itself is gone.
        if (ShownWindow<KVLeaderboardCompletePopup>()) (void)Tapped(popup->collect_button->gameObject());
        popup->collect_button->onClick().Invoke();
        // Long enough for the payout animation to finish, after which the popup closes itself.
        RunFor(8.0);
        EXPECT_EQ(ShownWindow<KVLeaderboardCompletePopup>(), nullptr) << "closed after the payout";
        ASSERT_EQ(wallet->paid.size(), 1u) << "a second tap pays nothing more";
        EXPECT_EQ(wallet->paid[0].currency, c.currency);
        EXPECT_EQ(wallet->paid[0].amount, 40);
        EXPECT_EQ(wallet->paid[0].source, "Leaderboard Reward");
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().value("rewarded", false), true);
    }
}

TEST_F(LeaderboardEventPopupsTest, APrizeAlreadyMarkedIsNotPaidAgain) {
    auto h = Handler(Json{{"economy", Tiers(10)}, {"rank", 1}}, true);
    // The popup opens while the prize is still unclaimed, and the mark is set only afterwards. The
    // check therefore has to happen at the tap; one made only on opening would miss it and pay
    // again.
    KVLeaderboardCompletePopup* popup = OpenEnd();
    ASSERT_NE(popup, nullptr);
    // A quit during an earlier payout: the mark was saved with the credit.
    h->playerInfo.setRewarded(true);
    ASSERT_TRUE(Tapped(popup->collect_button->gameObject()));
    RunFor(1.0);
    EXPECT_TRUE(wallet->paid.empty());
    EXPECT_EQ(ShownWindow<KVLeaderboardCompletePopup>(), nullptr) << "it closes instead of hanging";
}

}  // namespace
}  // namespace event_screens_test
