// The bet event: its economy and floors, when the bet window is offered, the
// stake and the payout (paid once, lost on a wrong answer or a restart), the
// stored record and its windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "tests/support/LeaveStore.h"

namespace trivia_events_test {
namespace {

// Builds handlers from the event's JSON text and takes them through quizzes, bets and windows,
// checking coins and the stored record as it goes. Starting a handler leaves the stored
// preferences alone, so a second start within a test stands for a restart of the app. Coins are
// set after the player is loaded, and a quiz must be running before a bet is placed or the bet
// window is asked for.
class YouBetchaEvent : public TriviaEventsTest {
protected:
    void TearDown() override {
        handler.reset();
        TriviaEventsTest::TearDown();
    }
    // Replaces the fixture's handler, so a reference from an earlier call must not be used after
    // the next one. The default id is the same for each call, which lets a later handler pick up
    // the record of an earlier one.
    ZBLYouBetchaEventHandler& Start(const std::string& data, int id = 108) {
        handler = std::make_shared<ZBLYouBetchaEventHandler>();
        handler->Init(Record("YouBetcha", id, data));
        return *handler;
    }
    // Reads the preference afresh at each call, so it shows what has been written and not what the
    // handler holds in memory. With no record it gives an empty object.
    static engine::Json Stored() {
        return engine::ParseJson(CPlayerPrefs::GetString(ZBLYouBetchaEventHandler::kPrefKey, "{}"));
    }
    std::shared_ptr<ZBLYouBetchaEventHandler> handler;
};

TEST_F(YouBetchaEvent, EconomyFloorsAndPayouts) {
    Load(8);
    // The payout is the stake plus its bonus, with the fraction dropped: 75 at 0.25 gives 93.75
    // and pays 93. A bet of 30 at 0.1 is raised to the floors of 50 and 0.2, which pays 60.
    // Numbers written as text are read like plain ones.
    struct Case {
        const char* data;
        int bet;
        float mult;
        int dismissals;
        int payout;
    } cases[] = {
        {R"({"economy":{"bet":30,"mult":0.1,"cpu_dis":3}})", 50, 0.2f, 3, 60},
        {R"({"economy":{"bet":"100","mult":"0.5","cpu_dis":"3"}})", 100, 0.5f, 3, 150},
        {R"({"economy":{"bet":75,"mult":0.25}})", 75, 0.25f, 0, 93},
        // An economy without its keys still gets the floors.
        {R"({"economy":{}})", 50, 0.2f, 0, 60},
        // Text that does not parse leaves the field; the floor then applies.
        {R"({"economy":{"bet":"lots","mult":"x","cpu_dis":"y"}})", 50, 0.2f, 0, 60},
        // No economy: nothing parsed, no floors.
        {R"({"other":1})", 0, 0.0f, 0, 0},
        {"", 0, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        ZBLYouBetchaEventHandler& h = Start(c.data);
        EXPECT_EQ(h.betAmount, c.bet);
        EXPECT_FLOAT_EQ(h.rewardMulti, c.mult);
        EXPECT_EQ(h.consecPopupDismissal, c.dismissals);
        EXPECT_EQ(h.betReward(), c.payout);
        // Each start lets the previous handler go, and Instance must point to the new one
        // afterwards.
        EXPECT_EQ(ZBLYouBetchaEventHandler::Instance, &h);
    }
}

TEST_F(YouBetchaEvent, OffersTheBetOnTheDecidingQuestionForTheDismissalLevels) {
    Load(8);
    ZBLYouBetchaEventHandler& h = Start(R"({"economy":{"bet":30,"mult":0.1,"cpu_dis":3}})");
    // The offer counts from this level. With three dismissals it holds for 8, 9 and 10 and ends at
    // 11, which is 8 + 3.
    ASSERT_EQ(h.lastLevelBetAt, 8);
    for (int level : {8, 9, 10, 11}) {
        SCOPED_TRACE(level);
        App::player->SetLevel(level);
        ZBLQuizProgress& quiz = RunQuiz(3, level);
        // Two right answers out of three make the next question the deciding one.
        Answer(quiz, true);
        Answer(quiz, true);
        MXRWindow* window = h.showPreQuestionWindow(&quiz);
        EXPECT_EQ(window != nullptr, level < 11) << "the window at level " << level;
        // Closed without a bet, so the level that the offer counts from stays at 8. If closing
        // moved it, level 11 would still get an offer.
        if (window) window->CloseWindow();
        // Half a second for the window to go before the next level asks again.
        Step(30);
    }
}

TEST_F(YouBetchaEvent, AsksOnlyBeforeTheFifthOfFiveWhenFourAnswersCounted) {
    Load(8);
    ZBLYouBetchaEventHandler& h = Start(R"({"economy":{"bet":100,"mult":0.5,"cpu_dis":3}})");
    ZBLQuizProgress& quiz = RunQuiz(5, 8);
    // Asks with zero to three answers given, and each time adds one more, so the loop ends with
    // four right answers and the fifth question ahead.
    for (int asked = 0; asked < 4; ++asked) {
        EXPECT_EQ(h.showPreQuestionWindow(&quiz), nullptr) << "before question " << asked + 1;
        Answer(quiz, true);
    }
    // Copied before the extra life is written in, so the last check has the same quiz with all
    // four answers counting.
    ZBLQuizProgress four = quiz;
    // An extra life on one of the four: only three were counted.
    quiz.previousQuestions[1].extraLivesUsed = 1;
    EXPECT_EQ(h.showPreQuestionWindow(&quiz), nullptr);
    MXRWindow* window = h.showPreQuestionWindow(&four);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<ZBLYouBetchaBetPopup*>(window), nullptr);
}

TEST_F(YouBetchaEvent, NoDismissalCountNeverOffersButExplainsOnce) {
    Load(8);
    for (const char* data : {R"({"economy":{"bet":100}})", R"({"economy":{"bet":100,"cpu_dis":0}})"}) {
        SCOPED_TRACE(data);
        // Both passes use the same event id. Without this, the second would read the first one's
        // record as already explained, and the explainer would not come.
        CPlayerPrefs::DeleteKey(ZBLYouBetchaEventHandler::kPrefKey);
        ZBLYouBetchaEventHandler& h = Start(data);
        ZBLQuizProgress& quiz = RunQuiz(3, 8);
        Answer(quiz, true);
        Answer(quiz, true);
        // With no dismissals the span of levels is empty, so even the level at which the record
        // was made gets no offer.
        EXPECT_EQ(h.showPreQuestionWindow(&quiz), nullptr);
        EXPECT_TRUE(h.OnGameSceneBegan());
        auto* explainer = Shown<ZBLYouBetchaPopup>();
        ASSERT_NE(explainer, nullptr);
        EXPECT_FALSE(h.OnGameSceneBegan()) << "the explainer showed twice";
        ASSERT_TRUE(TapOn(explainer->okayButton));
        // The first pass's window must be gone, or the second pass could find it instead of its
        // own.
        ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLYouBetchaPopup>() == nullptr; }, 2.0));
    }
}

TEST_F(YouBetchaEvent, StoredRecordAndANewEventIdShowsTheExplainerAgain) {
    Load(8);
    ZBLYouBetchaEventHandler& first = Start(R"({"economy":{"bet":100,"cpu_dis":3}})", 108);
    // Starting the handler is enough to write the record. Its level is the player's at that
    // moment, and the text is compared whole, so the order of the keys matters too.
    EXPECT_EQ(engine::Dump(Stored()), R"({"id":108,"prompted":false,"llba":8})");
    EXPECT_TRUE(first.OnGameSceneBegan());
    // Written when the explainer comes up, without waiting for it to be closed, so a restart with
    // the window still open does not show it again.
    EXPECT_EQ(Stored()["prompted"], true);
    Step(30);

    // The same event after a restart: already explained.
    App::player->SetLevel(9);
    ZBLYouBetchaEventHandler& again = Start(R"({"economy":{"bet":100,"cpu_dis":3}})", 108);
    EXPECT_TRUE(again.hasPromptedEvent);
    EXPECT_EQ(again.lastLevelBetAt, 8);
    EXPECT_FALSE(again.OnGameSceneBegan());

    // Another event id replaces the record.
    ZBLYouBetchaEventHandler& next = Start(R"({"economy":{"bet":100,"cpu_dis":3}})", 109);
    EXPECT_FALSE(next.hasPromptedEvent);
    // The new record starts from the player's present level, not from the 8 of the event before.
    EXPECT_EQ(next.lastLevelBetAt, 9);
    EXPECT_TRUE(next.OnGameSceneBegan());

    // A record that is not a JSON object is replaced too.
    CPlayerPrefs::SetString(ZBLYouBetchaEventHandler::kPrefKey, "not json");
    // The id is the same 109 as in the record just overwritten, so it is the unreadable text, not
    // a change of event, that brings the new record.
    ZBLYouBetchaEventHandler& mended = Start(R"({"economy":{"bet":100}})", 109);
    EXPECT_FALSE(mended.hasPromptedEvent);
    EXPECT_EQ(Stored()["id"], 109);
}

TEST_F(YouBetchaEvent, WrongAnswerLosesTheStakeAndCollectPaysOnce) {
    Load(8);
    App::player->credits = 1000;
    ZBLYouBetchaEventHandler& h = Start(R"({"economy":{"bet":100,"mult":0.5,"cpu_dis":3}})");
    ZBLQuizProgress& quiz = RunQuiz(3, 8);
    // The order is that of play: the quiz runs, its category is chosen, then the stake is taken.
    h.OnCategorySelected(ZBLCategorySelectionInfo("Animals"));
    ASSERT_TRUE(h.TryPlaceBet());
    EXPECT_EQ(App::player->credits, engine::Decimal(900));
    EXPECT_TRUE(h.hasActiveBet);
    // A wrong answer, even one an extra life carries on from, loses it.
    h.OnLevelComplete(0);
    EXPECT_FALSE(h.hasActiveBet);
    EXPECT_FALSE(h.TryRewardBet());
    EXPECT_EQ(App::player->credits, engine::Decimal(900));

    // Another quiz: bet, complete, collect twice.
    ZBLQuizProgress& next = RunQuiz(3, 9);
    h.OnCategorySelected(ZBLCategorySelectionInfo("Animals"));
    ASSERT_TRUE(h.TryPlaceBet());
    EXPECT_EQ(App::player->credits, engine::Decimal(800));
    // The won question keeps the bet alive; the payout window comes when the category is reported
    // complete with the quiz marked as passed.
    h.OnLevelComplete(1);
    next.successfullyCompletedQuiz = true;
    h.OnCategoryComplete();
    auto* payout = Shown<ZBLYouBetchaRewardPopup>();
    ASSERT_NE(payout, nullptr);
    EXPECT_EQ(TextOf(payout->amountText), "150");
    SaveShot("you_betcha_payout");
    ASSERT_TRUE(TapOn(payout->collectButton));
    // 800 plus the payout of 150. The coins are there right after the tap, before the window has
    // finished its animation and closed.
    EXPECT_EQ(App::player->credits, engine::Decimal(950));
    EXPECT_FALSE(h.TryRewardBet()) << "a second collect paid again";
    EXPECT_EQ(App::player->credits, engine::Decimal(950));
    EXPECT_EQ(h.lastLevelAwardedAt, 9);
    ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLYouBetchaRewardPopup>() == nullptr; }, 10.0))
        << "the payout window did not close after its animation";
    (void)quiz;
}

TEST_F(YouBetchaEvent, ABetIsGoneAfterARestart) {
    Load(8);
    App::player->credits = 1000;
    ZBLYouBetchaEventHandler& h = Start(R"({"economy":{"bet":100,"mult":0.5,"cpu_dis":3}})");
    RunQuiz(3, 8);
    ASSERT_TRUE(h.TryPlaceBet());
    // The level is stored as soon as the bet is placed.
    EXPECT_EQ(Stored()["llba"], 8);
    // The app starts again: the stored record knows the level, not the bet.
    ZBLYouBetchaEventHandler& after = Start(R"({"economy":{"bet":100,"mult":0.5,"cpu_dis":3}})");
    EXPECT_FALSE(after.hasActiveBet);
    EXPECT_FALSE(after.TryRewardBet());
    // The stake is not given back: 1000 less 100 stays at 900.
    EXPECT_EQ(App::player->credits, engine::Decimal(900));
}

TEST_F(YouBetchaEvent, BetWindowBetsOrSendsToTheStore) {
    Load(8);
    App::player->credits = 1000;
    ZBLYouBetchaEventHandler& h = Start(R"({"economy":{"bet":100,"mult":0.5,"cpu_dis":3}})");
    ZBLQuizProgress& quiz = RunQuiz(3, 8);
    // Two right answers put the quiz before its deciding third question, where the bet is offered.
    Answer(quiz, true);
    Answer(quiz, true);

    // Too few coins: the store comes as a flyout, the window stays.
    App::player->credits = 40;
    ASSERT_NE(h.showPreQuestionWindow(&quiz), nullptr);
    auto* bet = Shown<ZBLYouBetchaBetPopup>();
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(TextOf(bet->costText), "100");
    // The text shows the whole return, stake included: 1 + 0.5 gives 1.5x.
    EXPECT_EQ(TextOf(bet->bodyText), "Get 1.5x your bet\nif you get the\nnext question right!");
    SaveShot("you_betcha_bet");
    ASSERT_TRUE(TapOn(bet->betButton));
    // The tap has to name the bet window as the source of any purchase made in the store it opens.
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::zbl_you_betcha_bet_popup);
    auto* store = Shown<KVStoreProxy>();
    ASSERT_NE(store, nullptr) << "too few coins opened no store";
    EXPECT_TRUE(bet->isActiveAndEnabled()) << "the bet window closed without a bet";
    EXPECT_FALSE(h.hasActiveBet);
    EXPECT_EQ(App::player->credits, engine::Decimal(40));
    (void)store;
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
    ASSERT_TRUE(bet->isActiveAndEnabled()) << "leaving the store closed the bet window";

    // The gem balance focuses the store on gems.
    GameStoreManager::StoreCategoryFocus.clear();
    ASSERT_TRUE(TapOn(bet->gemBalanceButton));
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    ASSERT_NE(Shown<KVStoreProxy>(), nullptr);
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));

    // Enough coins: the stake goes, input is off for 1.25 s, then the window closes.
    App::player->credits = 1000;
    // The button may take a moment to accept input again after the store is left. The pointer is
    // tested first, as the condition runs on each check.
    ASSERT_TRUE(RunUntil([&] { return bet->betButton && bet->betButton->interactable(); }, 2.0));
    ASSERT_TRUE(TapOn(bet->betButton));
    EXPECT_TRUE(h.hasActiveBet);
    EXPECT_EQ(App::player->credits, engine::Decimal(900));
    // Both buttons go off with the bet, so another tap during the wait can neither stake again nor
    // decline.
    EXPECT_FALSE(bet->betButton->interactable());
    EXPECT_FALSE(bet->noThanksButton->interactable());
    Step(60);  // one second
    EXPECT_TRUE(bet->isActiveAndEnabled()) << "closed before 1.25 s";
    // Two seconds cover the remaining quarter of a second and the closing itself.
    ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLYouBetchaBetPopup>() == nullptr; }, 2.0));
}

TEST_F(YouBetchaEvent, ExplainerAndRowTexts) {
    Load(8);
    Start(R"({"economy":{"bet":100,"mult":0.2,"cpu_dis":3}})");
    ASSERT_TRUE(handler->OnGameSceneBegan());
    auto* explainer = Shown<ZBLYouBetchaPopup>();
    ASSERT_NE(explainer, nullptr);
    EXPECT_EQ(TextOf(explainer->titleText), "Know it all?");
    EXPECT_EQ(TextOf(explainer->bodyText), "Earn 1.2x more coins\nby betting at the start\nof select levels!");
    SaveShot("you_betcha_explainer");
    int closedCalls = 0;
    handler->OnMyPopupWasClosed_action.push_back([&] { ++closedCalls; });
    ASSERT_TRUE(TapOn(explainer->closeButton));
    // Checked straight after the tap: the close is reported once, without waiting for further
    // frames.
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(handler->GetEventDisplayName(), "RAZ IDAVAD!");
}

}  // namespace
}  // namespace trivia_events_test

namespace trivia_events_test {
namespace {

// A record made while no player was loaded (level 0) takes the player's level
// at first use, so the bet is still offered for the dismissal levels.
TEST_F(YouBetchaEvent, ARecordMadeBeforeThePlayerTakesTheLevelAtFirstUse) {
    Load(8);
    // This second pointer keeps the player alive while App::player is empty, so the same player
    // can be put back.
    auto player = App::player;
    App::player.reset();
    ZBLYouBetchaEventHandler& h = Start(R"({"economy":{"bet":100,"cpu_dis":3}})");
    EXPECT_EQ(h.lastLevelBetAt, 0);
    App::player = player;
    ZBLQuizProgress& quiz = RunQuiz(3, 8);
    Answer(quiz, true);
    Answer(quiz, true);
    // Counted from level 0, three dismissals would end before level 8 and there would be no offer.
    // The window comes because the record first takes the player's level, giving 8 to 10.
    EXPECT_NE(h.showPreQuestionWindow(&quiz), nullptr);
    EXPECT_EQ(h.lastLevelBetAt, 8);
    // The corrected level is written out as well, so it also holds after a restart.
    EXPECT_EQ(Stored()["llba"], 8);
}

}  // namespace
}  // namespace trivia_events_test
