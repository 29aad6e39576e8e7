// The main title's level-complete window on the packaged content: the win and
// loss sequences only move the shown balances (the controller has paid),
// leaving for the store or the menu and coming back to a summary that pays
// nothing, the next-quiz payment, its store and out-of-questions paths, and
// the portrait and tournament steps. Rendered frames go to the test output.
#include "tests/support/AdRoad.h"
#include <optional>
#include <string>
#include <vector>

#include "core/app/TrackerManager.h"
#include "core/util/TweenCoinsText.h"
#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "events/framework/KVFeatureMenu.h"
#include "core/app/KVHowToPlayPopup.h"
#include "services/Tracker.h"
#include "engine/ui/RectTransform.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "social/competition/TournamentsManager.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/trivia/levelcomplete/LevelCompleteFixture.h"
#include "trivia/progression/ZBLOutOfQuestionsPopup.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "store/currency/GoldenApplesParticles.h"
#include "tests/support/LeaveStore.h"

namespace levelcomplete_test {
namespace {

// Records the payload of every "Coins Spent" event, so a test can count debits and look at where
// they were booked. The list grows until the test clears it.
class SpendTracker : public Tracker {
public:
    // The pattern matches every event name; the choice of events is made in trackEvent.
    SpendTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        if (eventName == "Coins Spent") spends.push_back(data);
    }
    std::vector<engine::Json> spends;
};

// Reads the number the view displays at this moment, which trails the player's balance while coins
// or stars are in flight. A missing view or text gives -1, which can't be mistaken for a balance
// of 0.
long long Shown(const engine::Ref<CurrencyStatView>& view) {
    return view && view->text ? view->text->CurrentTextValue().ToLong() : -1;
}
// A null reference reads as inactive, so a false result covers both a hidden object and one that
// isn't there.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
// Gives false as well when there is no current event system, so a true result proves that one
// exists and is enabled.
bool InputOn() {
    engine::EventSystem* system = engine::EventSystem::current();
    return system && system->enabled();
}

// A real tap at the centre of the button, through the raycast and the event system.
::testing::AssertionResult TapButton(const engine::Ref<engine::Button>& button) {
    if (!button) return ::testing::AssertionFailure() << "no button";
    engine::Vector2 centre;
    if (!engine::testing::ScreenCenter(button->gameObject(), centre))
        return ::testing::AssertionFailure() << "no screen rect for " << button->gameObject().name();
    engine::testing::TapResult tap = engine::testing::TapAt(centre);
    // The tap passes only when the click landed on the button's own object. If something lies over
    // the button, the failure message names what was hit instead.
    if (tap.clicked.get() == &button->gameObject()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << button->gameObject().name() << ": hit " << tap.hitPath << ", clicked "
                                         << tap.clickedPath << " " << tap.error;
}

class WinTest : public LevelCompleteTest {};

// Walks through the win sequence in real order: nothing flies at 2.35 s, coins are out at 2.65 s,
// the count is under way at 3.5 s and done at 3.9 s, and stars are out at 4.1 s. The waits add up,
// so changing one shifts all the later checks.
TEST_F(WinTest, SequenceMovesOnlyTheShownBalancesFromBeforeThePayment) {
    ZBLLevelCompleteV2& w = Finish(true, {10, 20, 25});
    // The controller paid when the win was decided.
    EXPECT_EQ(Coins(), 1000 + Econ().levelCompleteV2QuizReward);
    // The 400 stars from SetUp plus 10 + 20 + 25 for the answers.
    EXPECT_EQ(Stars(), 455);
    EXPECT_EQ(App::player->level(), 6);
    EXPECT_EQ(w.shown(), ZBLLevelCompleteV2::Shown::Win);
    // The balance is already paid, but the view has to start from the old amount or there would be
    // nothing left to count up.
    EXPECT_EQ(Shown(w.coinStatView), 1000);
    EXPECT_EQ(Shown(w.starStatView), 400);
    // The player is at level 6 by now; the window names the level of the quiz that was just
    // played.
    EXPECT_EQ(TextOf(w.levelText), "5");

    RunFor(2.35);
    EXPECT_EQ(Flying(w.coinParticleSystem.get()), 0) << "no coins before 2.5 s";
    EXPECT_EQ(TextOf(w.rewardCoinText), std::to_string(Econ().levelCompleteV2QuizReward));
    EXPECT_EQ(TextOf(w.rewardStarText), "55");
    RunFor(0.3);
    EXPECT_EQ(Flying(w.coinParticleSystem.get()), ZBLLevelCompleteV2::kCoinRewardParticles);
    EXPECT_EQ(Shown(w.coinStatView), 1000) << "the view waits for the particles";

    RunFor(0.85);  // the coins arrive and the view counts
    // A value strictly between the old and the new balance proves that the view counts up in steps
    // and doesn't jump to the end.
    const long long midCount = Shown(w.coinStatView);
    EXPECT_GT(midCount, 1000);
    EXPECT_LT(midCount, Coins());
    Shot("win_mid_count");

    RunFor(0.4);  // 3.9 s
    EXPECT_EQ(Flying(w.starParticleSystem.get()), 0) << "no stars before 4.0 s";
    EXPECT_EQ(Shown(w.coinStatView), Coins());
    EXPECT_EQ(Shown(w.starStatView), 400);
    RunFor(0.2);
    // 55 stars at one particle per ten make 5, with the remainder dropped.
    EXPECT_EQ(Flying(w.starParticleSystem.get()), 5);

    RunToButtons(w);
    EXPECT_EQ(Shown(w.starStatView), 455);
    EXPECT_EQ(Coins(), 1000 + Econ().levelCompleteV2QuizReward) << "the window pays nothing";
    EXPECT_EQ(Stars(), 455);
    EXPECT_EQ(TextOf(w.nextLevelText), "Next Level");
    EXPECT_TRUE(w.nextLevelButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(w.homeButton->gameObject().activeInHierarchy());
    RunFor(1);
    Shot("win_final");
}

TEST_F(WinTest, TheLiveEventsHearTheRewardAnimationEndAndTheirFlyoutsComeFirst) {
    // Lowers the unlock level beneath the player's level 5, so the live events take part in this
    // quiz.
    Econ().events_unlockLevel = 1;
    auto& events = engine::GameObject::Create("KavelinEventsController")->AddComponent<KavelinEventsController>();
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    // The handler opens its flyout from inside the callback, so it is already queued when the
    // sequence comes to decide whether it may go on.
    handler->onRewardAnimFinished = [] { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); };
    ZBLLevelCompleteV2& w = Finish(true, {10, 20, 25});
    // The two waits bracket the call: it must come after 4.8 s, when the stars have already left
    // at 4.0 s, and no later than 5.2 s.
    RunFor(4.8);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewardAnimFinished"), 0) << "heard before the stars flew";
    RunFor(0.4);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewardAnimFinished"), 1);
    // The events' flyout is open: the sequence waits for it.
    RunFor(20);
    EXPECT_FALSE(w.finished()) << "went on over the events' flyout";
    KVHowToPlayPopup* flyout = Flyout<KVHowToPlayPopup>();
    ASSERT_NE(flyout, nullptr);
    flyout->CloseWindow();
    RunToButtons(w);
    // Going on after the flyout closes must not announce the payout a second time, which would
    // open the flyout again.
    EXPECT_EQ(handler->Count("OnLevelCompleteRewardAnimFinished"), 1);
}

// A loss pays its stars too: the events hear the end of that payout, once,
// and their flyouts come before the window goes on.
TEST_F(WinTest, ALostQuizTellsTheLiveEventsOnceItsStarsHaveFlown) {
    Econ().events_unlockLevel = 1;
    auto& events = engine::GameObject::Create("KavelinEventsController")->AddComponent<KavelinEventsController>();
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    handler->onRewardAnimFinished = [] { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); };
    // Finish sets the last answer of a lost quiz to 0, so this one pays 10 + 20 = 30 stars and
    // there is a payout to announce.
    ZBLLevelCompleteV2& w = Finish(false, {10, 20, 25});
    RunFor(2.0);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewardAnimFinished"), 0) << "heard before the stars flew";
    // Far longer than the sequence needs by itself, so an unfinished window after this wait is
    // being held by the flyout.
    RunFor(20);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewardAnimFinished"), 1);
    EXPECT_FALSE(w.finished()) << "went on over the events' flyout";
    KVHowToPlayPopup* flyout = Flyout<KVHowToPlayPopup>();
    ASSERT_NE(flyout, nullptr);
    flyout->CloseWindow();
    RunToButtons(w);
    EXPECT_EQ(handler->Count("OnLevelCompleteRewardAnimFinished"), 1);
}

// The points of each answer in a won quiz and the number of star particles their sum should send
// out.
struct StarCase {
    std::vector<int> points;
    int particles;
};
class StarParticlesTest : public LevelCompleteTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarParticlesTest, ATenthOfTheBaseStarsFlyAndTheViewEndsOnTheBalance) {
    const StarCase& c = GetParam();
    ZBLLevelCompleteV2& w = Finish(true, c.points);
    int base = 0;
    for (int p : c.points) base += p;
    ASSERT_EQ(Stars(), 400 + base);
    // Just after the stars leave at 4.0 s, while they are still in the air to be counted.
    RunFor(4.15);
    EXPECT_EQ(Flying(w.starParticleSystem.get()), c.particles);
    RunToButtons(w);
    EXPECT_EQ(Shown(w.starStatView), 400 + base);
    EXPECT_EQ(Stars(), 400 + base);
}

// The sums are 9, 10 and 89, giving 0, 1 and 8 particles: tenths are rounded down. With 9 stars
// nothing flies, yet the view must still end on 409.
INSTANTIATE_TEST_SUITE_P(Rewards, StarParticlesTest,
                         ::testing::Values(StarCase{{4, 5}, 0}, StarCase{{9, 1}, 1}, StarCase{{30, 30, 29}, 8}));

TEST_F(WinTest, LostQuizShowsThePaidStarsAsEarnedWithTryAgain) {
    // The answers score 20 + 15 = 35; the last entry is 0 in any case for a lost quiz.
    ZBLLevelCompleteV2& w = Finish(false, {20, 15, 0});
    EXPECT_EQ(Stars(), 435) << "the controller paid the lost quiz's stars";
    // A lost quiz pays stars but no coins.
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(w.shown(), ZBLLevelCompleteV2::Shown::Loss);
    EXPECT_TRUE(Active(w.levelFailureGroup));
    EXPECT_FALSE(Active(w.levelSuccessGroup));
    EXPECT_EQ(Shown(w.starStatView), 400);
    // With no coins to show first, the stars of a loss leave at 2.5 s, the moment at which the
    // coins leave after a win.
    RunFor(2.35);
    EXPECT_EQ(TextOf(w.failureRewardStarText), "35");
    EXPECT_EQ(Flying(w.starParticleSystem.get()), 0) << "the stars fly at 2.5 s";
    RunFor(0.3);
    // 35 stars make 3 particles; the odd 5 are still part of the balance that the view ends on.
    EXPECT_EQ(Flying(w.starParticleSystem.get()), 3);
    RunToButtons(w);
    EXPECT_EQ(TextOf(w.nextLevelText), "Try Again");
    EXPECT_EQ(Shown(w.starStatView), 435);
    EXPECT_EQ(Stars(), 435) << "paid once";
    RunFor(1);
    Shot("loss");
}

// ---- leaving and coming back ----

TEST_F(WinTest, LeavingForTheStoreAtOneSecondKeepsTheRewardAndComesBackToASummary) {
    // One round per store button. The plain one leaves the category focus empty, the gem one sets
    // it to "GEMS".
    struct Case {
        bool gems;
        const char* focus;
    };
    for (const Case c : {Case{false, ""}, Case{true, "GEMS"}}) {
        SCOPED_TRACE(c.gems);
        // The focus is static and outlives a window, so a value left from an earlier store visit
        // would spoil the check of the first round.
        GameStoreManager::StoreCategoryFocus.clear();
        // The win of the previous round raised the level and left the reward marked as received.
        // Both are put back so that each round plays the full win sequence and not the summary.
        App::player->SetLevel(5);
        controller->ReceivedLevelCompleteReward = false;
        // Balances carry over from round to round, so each round measures against its own starting
        // amounts.
        const long long coins = Coins();
        const int stars = Stars();
        ZBLLevelCompleteV2& w = Finish(true, {30, 30, 30});
        // The reference turns null once the window is destroyed, whereas w would dangle. After the
        // tap the test looks only at this reference.
        engine::Ref<ZBLLevelCompleteV2> first(&w);
        // Leaves before the coins fly at 2.5 s, so the reward animation is cut off while the
        // payment has long been made.
        RunFor(1.0);
        ASSERT_TRUE(TapButton(c.gems ? w.gemStoreButton : w.storeButton));
        Step(20);
        EXPECT_FALSE(first) << "the window closed";
        KVStoreProxy* store = Window<KVStoreProxy>();
        ASSERT_NE(store, nullptr);
        // The player chose to visit the store here; the flag is true when a lack of coins sends
        // them there.
        EXPECT_FALSE(store->oocFlow);
        EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Game_Store);
        EXPECT_EQ(GameStoreManager::StoreCategoryFocus, c.focus);
        ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
        ZBLLevelCompleteV2& again = WaitForWindow();
        EXPECT_TRUE(controller->ReceivedLevelCompleteReward);
        EXPECT_EQ(again.shown(), ZBLLevelCompleteV2::Shown::WinSummary);
        EXPECT_EQ(TextOf(again.rewardCoinText), std::to_string(Econ().levelCompleteV2QuizReward));
        EXPECT_EQ(TextOf(again.rewardStarText), "90");
        EXPECT_TRUE(again.nextLevelButton->gameObject().activeInHierarchy());
        // Runs past both the 2.5 s and the 4.0 s marks, so a summary that replayed the reward
        // would show up in the checks below.
        RunFor(6);
        EXPECT_EQ(Coins(), coins + Econ().levelCompleteV2QuizReward) << "the reward stays, paid once";
        EXPECT_EQ(Stars(), stars + 90);
        EXPECT_EQ(Flying(again.coinParticleSystem.get()), 0);
        EXPECT_EQ(Shown(again.coinStatView), Coins());
        // The window lookup goes by type, so the next round would find this summary if it stayed
        // open.
        again.CloseWindow();
        Step(20);
    }
}

TEST_F(WinTest, HomeOpensTheMenuAndClosingItWithoutGoingHomeReopensTheSummary) {
    ZBLLevelCompleteV2& w = Finish(true, {10, 10, 10});
    RunToButtons(w);
    RunFor(0.2);
    engine::Ref<ZBLLevelCompleteV2> first(&w);
    ASSERT_TRUE(TapButton(w.homeButton));
    Step(20);
    EXPECT_FALSE(first);
    KVFeatureMenu* menu = Window<KVFeatureMenu>();
    ASSERT_NE(menu, nullptr);
    // Checked before the close, so that a missing action can be told apart from a summary that
    // fails to open.
    ASSERT_TRUE(menu->OnNonHomeCloseAction);
    menu->OnClickClose();
    ZBLLevelCompleteV2& again = WaitForWindow();
    EXPECT_EQ(again.shown(), ZBLLevelCompleteV2::Shown::WinSummary);
    // The recorder would hold an entry if any step on the way had asked for a scene.
    EXPECT_TRUE(meta->loads.empty());
}

TEST_F(WinTest, HowToPlayOpensItsPagesAsAFlyoutAndTheWindowStays) {
    ZBLLevelCompleteV2& w = Finish(true, {10, 10, 10});
    RunToButtons(w);
    RunFor(0.2);
    ASSERT_TRUE(TapButton(w.howToPlayButton));
    Step(2);
    EXPECT_NE(Flyout<KVHowToPlayPopup>(), nullptr);
    // Comparing addresses shows that the window stayed open and was not closed and opened anew.
    EXPECT_EQ(Window<ZBLLevelCompleteV2>(), &w);
}

// ---- next quiz ----

class NextQuizTest : public LevelCompleteTest {
protected:
    // A won quiz's summary with its buttons up.
    ZBLLevelCompleteV2& Summary(int level) {
        App::player->SetLevel(level);
        // Sets the state of a paid win by hand and doesn't go through ProcessQuizComplete, so
        // coins, stars and level stay exactly as the test set them. Both flags are set before the
        // window opens.
        auto quiz = Quiz({10, 10, 10});
        quiz->successfullyCompletedQuiz = true;
        controller->ReceivedLevelCompleteReward = true;
        ZBLLevelCompleteV2& w = OpenWindow();
        EXPECT_EQ(w.shown(), ZBLLevelCompleteV2::Shown::WinSummary);
        return w;
    }
};

TEST_F(NextQuizTest, CostLabelReadsFreeBelowThePayingLevel) {
    const int cost = Econ().dynamicQuizEntryCost();
    ASSERT_GT(cost, 0);
    // Pins the packaged value that the cases rest on: level 2 is the last free one and level 3 the
    // first that pays.
    ASSERT_EQ(Econ().costStartLevel, 3);
    struct Case {
        int level;
        std::string label;
    };
    for (const Case& c : {Case{1, "FREE"}, Case{2, "FREE"}, Case{3, std::to_string(cost)}, Case{9, std::to_string(cost)}}) {
        SCOPED_TRACE(c.level);
        ZBLLevelCompleteV2& w = Summary(c.level);
        EXPECT_EQ(TextOf(w.nextLevelButtonCostText), c.label);
        w.CloseWindow();
        Step(20);
    }
}

TEST_F(NextQuizTest, PayingDebitsTheEntrySetsTheCreditAndStartsTheNextOfferInTheSameScene) {
    SpendTracker tracker;
    TrackerManager::Instance()->addTracker(&tracker);
    // At level 5 the entry is paid, and a credit follows only when entry credits are enabled. At
    // level 2 the entry is free and gives no credit, even with them enabled.
    struct Case {
        int level;
        bool credits;
        long long debited;  // -1: the entry cost
        bool credit;
    };
    const int cost = Econ().dynamicQuizEntryCost();
    // Level-complete interstitials are the only kind the stand-in may show.
    hbtest::OpenAds({InterstitialContext::OnLevelComplete});
    ApplovinMaxPlugin& wrapper = hbtest::StartAdWrapper([this](double s) { RunFor(s); });
    for (const Case& c : {Case{5, true, -1, true}, Case{5, false, -1, false}, Case{2, true, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.credits ? " credits" : ""));
        Econ().entryCreditsEnabled = c.credits;
        // The first case ends with the credit set, which would make the second case fail for the
        // wrong reason.
        Save().SetGameplayCredit(false);
        tracker.spends.clear();
        wrapper.LoadInterstitial();  // the one the last case showed comes back at once
        Step(2);
        // The count of interstitials runs on across the cases, so each one checks for an increase
        // of one.
        const int shown = hbtest::InterstitialsShown();
        const long long debit = c.debited < 0 ? cost : c.debited;
        if (c.level < 3) App::player->credits = 0;  // free below level 3, even with no coins
        const long long before = Coins();
        ZBLLevelCompleteV2& w = Summary(c.level);
        engine::Ref<ZBLLevelCompleteV2> ref(&w);
        ASSERT_TRUE(TapButton(w.nextLevelButton));
        EXPECT_EQ(Coins(), before - debit);
        // A free entry must not report a spend of zero coins.
        ASSERT_EQ(tracker.spends.size(), debit > 0 ? 1u : 0u);
        if (debit > 0) {
            // Takes the "Source" field if the event has one and falls back to "Sink", so either
            // name for the booking passes.
            EXPECT_EQ(tracker.spends[0].value("Source", tracker.spends[0].value("Sink", "")), "ZBLQuizEntry");
        }
        EXPECT_EQ(Save().hasCredit, c.credit);
        // One particle per ten coins debited, rounded down; a free entry sends none.
        EXPECT_EQ(Flying(w.coinParticleSystem.get()), static_cast<int>(debit / 10));
        // The button and all input are off at once, so a second tap can't pay for the entry again.
        EXPECT_FALSE(w.nextLevelButton->interactable());
        EXPECT_FALSE(InputOn());

        // 1.2 s lies just before the 1.25 s mark and the further 0.1 s just after it, so the two
        // waits pin down when the input returns.
        RunFor(1.2);
        EXPECT_FALSE(InputOn()) << "input stays off for 1.25 s";
        EXPECT_TRUE(ref);
        EXPECT_EQ(hbtest::InterstitialsShown(), shown) << "no interstitial during the payment";
        RunFor(0.1);
        EXPECT_TRUE(InputOn());
        EXPECT_EQ(hbtest::InterstitialsShown(), shown + 1) << "one level-complete interstitial";
        Step(20);
        EXPECT_FALSE(ref) << "the window closed";
        // Summary set this flag to true, so false means that it was reset on the way to the next
        // offer.
        EXPECT_FALSE(controller->ReceivedLevelCompleteReward) << "the next quiz's Init ran";
        EXPECT_NE(Window<ZBLCategorySelection>(), nullptr) << "the next offer opens";
        EXPECT_TRUE(meta->loads.empty()) << "in the same scene";
        if (ZBLCategorySelection* s = Window<ZBLCategorySelection>()) s->CloseWindow();
        Step(20);
    }
    // The tracker lives on this function's stack, so the manager must let go of it before the
    // function returns.
    TrackerManager::Instance()->removeTracker(&tracker);
}

TEST_F(NextQuizTest, AWindowGoneDuringThePaymentGivesTheInputBack) {
    ZBLLevelCompleteV2& w = Summary(5);
    ASSERT_TRUE(TapButton(w.nextLevelButton));
    ASSERT_FALSE(InputOn());
    // Well inside the 1.25 s during which input is off. The step that would switch it on again can
    // no longer be left to a window that has gone, so closing has to do it.
    RunFor(0.5);
    w.CloseWindow();
    Step(2);
    EXPECT_TRUE(InputOn());
}

TEST_F(NextQuizTest, OneCoinShortOpensTheStoreAndClosingItShowsTheSummary) {
    const int cost = Econ().dynamicQuizEntryCost();
    // The highest balance that still can't pay, which catches a comparison that is off by one.
    App::player->credits = cost - 1;
    ZBLLevelCompleteV2& w = Summary(5);
    engine::Ref<ZBLLevelCompleteV2> ref(&w);
    ASSERT_TRUE(TapButton(w.nextLevelButton));
    EXPECT_EQ(Coins(), cost - 1) << "nothing debited";
    Step(20);
    EXPECT_FALSE(ref);
    KVStoreProxy* store = Window<KVStoreProxy>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->oocFlow);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::level_complete_ooc);
    // Cleared by hand, since Summary had set it. The check at the end then proves that the way
    // back from the store marks the reward as received.
    controller->ReceivedLevelCompleteReward = false;
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
    ZBLLevelCompleteV2& again = WaitForWindow();
    EXPECT_EQ(again.shown(), ZBLLevelCompleteV2::Shown::WinSummary);
    EXPECT_TRUE(controller->ReceivedLevelCompleteReward);
}

TEST_F(NextQuizTest, OutOfQuestionsShowsTheFlyoutAndLoadsTheLobby) {
    hbtest::OpenAds({InterstitialContext::OnLevelComplete});
    hbtest::StartAdWrapper([this](double s) { RunFor(s); });
    ZBLLevelCompleteV2& w = Summary(5);
    auto& quiz = *controller->currentGame;
    // The fixture's quiz carries only a category name and made-up answers; the question count
    // needs the real bank behind it.
    quiz.myData = parser->LoadSubCategoryData("Animals", "");
    ASSERT_TRUE(quiz.myData);
    auto& progress = Save().GetSubCatProgress("Animals");
    progress.seenQuestions.clear();
    // Makes the number of seen questions equal to the size of the bank, so none is left for
    // another quiz.
    progress.seenQuestions[0] = static_cast<int>(quiz.myData->QuestionCount());
    const long long coins = Coins();
    ASSERT_TRUE(TapButton(w.nextLevelButton));
    // Running out of questions is found before the entry is charged, although the player has
    // enough coins and is at a paying level.
    EXPECT_EQ(Coins(), coins);
    EXPECT_NE(Flyout<ZBLOutOfQuestionsPopup>(), nullptr);
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Lobby});
    EXPECT_EQ(hbtest::InterstitialsShown(), 1) << "one level-complete interstitial";
    EXPECT_TRUE(progress.isFinished);
}

// ---- side steps ----

TEST_F(WinTest, PortraitAndTournamentStepsLogTheirLinesAndEndWhenOff) {
    // The switch is static and another test turns it on, so this one sets it itself and doesn't
    // count on a default.
    TournamentsManager::IsEnabled = false;
    ZBLLevelCompleteV2& w = Finish(true, {10, 10, 10});
    // Tighter than the usual 20 s: steps that are off must end at once and not wait out the time
    // of their panels.
    RunToButtons(w, 7.5);
    EXPECT_TRUE(Logged(engine::LogLevel::Error,
                       "Level complete not showing portrait collection, support: True, enabled: False, current "
                       "collection completed: False"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Tournament not enabled"));
    EXPECT_FALSE(Active(engine::Ref<engine::GameObject>(&w.portraitCollectionGroup->gameObject())));
    EXPECT_FALSE(Active(engine::Ref<engine::GameObject>(&w.tournamentGroup->gameObject())));
}

TEST_F(WinTest, PortraitAndTournamentPanelsFillRankAndSlideAway) {
    // The event starts with 250 stars gathered before the quiz, and the quiz adds 100 + 100 + 50 =
    // 250 more.
    auto& portraits = PortraitEvent(250);
    auto& tournaments = engine::GameObject::Create("Tournaments")->AddComponent<TournamentsManager>();
    tournaments.currentTournamentInfo = std::make_shared<TournamentInfo>();
    tournaments.currentTournamentInfo->myRank = 12;
    TournamentsManager::IsEnabled = true;
    Step(1);
    ZBLLevelCompleteV2& w = Finish(true, {100, 100, 50});
    // The window keeps the rank it found on opening, so that it can later show the climb from
    // there.
    EXPECT_EQ(w.prevTournamentRanking, 12);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Last Tournament rank: 12"));
    const int goal = portraits.GetCollectionNextUnlockCost();
    RunFor(5.6);  // the portrait panel is in and filling
    EXPECT_TRUE(w.portraitCollectionGroup->gameObject().activeInHierarchy());
    // Changed at 5.6 s, before the tournament panel comes in, so the panel must start from the
    // stored rank 12 and not read the current one.
    tournaments.currentTournamentInfo->myRank = 7;  // the quiz's stars lifted the player
    RunFor(2.5);
    // The bar shows the old and the new stars together, 500, as a fraction of the cost of the next
    // unlock.
    EXPECT_NEAR(w.portraitProgressBar->shownFill(), (250.0f + 250.0f) / goal, 1e-4);
    // About 9.6 s into the sequence; the tournament's own data already says 7, but the button
    // still has to read 12th.
    RunFor(1.5);  // the tournament panel is in with the old rank
    EXPECT_TRUE(w.tournamentGroup->gameObject().activeInHierarchy());
    EXPECT_EQ(TextOf(w.tournamenetButton->text_tournament_place), "12th");
    Shot("win_tournament");
    RunToButtons(w);
    // The new rank stays on the button after the panel has gone, so it can still be read at the
    // end of the sequence.
    EXPECT_EQ(TextOf(w.tournamenetButton->text_tournament_place), "7th");
    EXPECT_FALSE(w.portraitCollectionGroup->gameObject().activeInHierarchy());
    EXPECT_FALSE(w.tournamentGroup->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace levelcomplete_test
