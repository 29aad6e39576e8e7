// The star piggy bank on one device in the main title: the back-end's schedule
// holds the event and its knob the rewards; the first game scene starts the
// bank with its preview, a quiz won through taps fills it, the level
// complete's reward animation opens the interstitial that turns into the
// ready view, and OPEN sells the bank through the store stand-in and the
// receipt routes.
#include <memory>
#include <regex>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/framework/KavelinEventsController.h"
#include "engine/ui/controls/Slider.h"
#include "offers/piggybank/EventListItemContentPiggyBank.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "ui/widgets/DynamicToolTip.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankPopup.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/leagues/LeaguesManager.h"
#include "tests/offers/OffersFixture.h"
#include "tests/support/NotificationRecords.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace offers_test {
namespace {

using engine::Json;
using harbrook::plugins::NotificationType;
using MXR::Social::Leagues::LeaguesManager;

// Differs from the 122 of the second event in the lobby test, so the two records can share one
// schedule.
constexpr int kBankId = 123;
// Goes into all three bands of the record, so the expected target is 30 whatever band the player's
// level falls in. It is also the least number of stars the won quiz must pay for the bank to fill
// in one go.
constexpr int kTarget = 30;
// The "non" entry of the main title's knob: gems, and the golden currency of band Low.
constexpr int kBankGems = 240;
// The sale must move two counters by this amount: the player's stars and the cached league points.
constexpr int kBankStars = 20;

// A null reference counts as not shown, so a poll may ask before a window has its view. A view
// that is active itself but sits under an inactive parent counts as hidden too.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

class PiggyBank : public OffersTest {
protected:
    // Call this before Boot, so that the app starts with the player and the prefs already in
    // place. Its ASSERTs return only from this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void PreparePlayer(int level, const std::string& device) {
        OfferPlayer player;
        player.level = level;
        player.device = device;
        ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
        // The starter offers already met, so their popups stay off this road.
        engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    // The bank's record with its second economy form: every band's target 30.
    static Json BankRecord() {
        // The times are offsets in seconds, negative for the past: the event began an hour ago,
        // ends after 604800 s and expires a day later, at 691200 s. The unlock level 6 lies below
        // the level 30 both tests prepare, so the level never holds the event back.
        return Json{{"id", kBankId},
                    {"type", "PiggyBank"},
                    {"name", "Piggy Bank"},
                    {"start", -3600},
                    {"end", 7 * 86400},
                    {"expire", 8 * 86400},
                    {"unlock_level", 6},
                    {"data",
                     {{"economy",
                       {{"objective_golden", {{"low", kTarget}, {"mid", kTarget}, {"high", kTarget}}}}}}}};
    }
    // The bank's window once it is open with `view` showing.
    PiggyBankPopup* AwaitView(engine::Ref<engine::GameObject> PiggyBankPopup::*view, double wait) {
        // The view is passed as a pointer to member, so one poll serves the preview, interstitial,
        // ready and not-ready views. The result stays null when the wait runs out, and callers
        // must check it before use.
        PiggyBankPopup* popup = nullptr;
        RunUntil(
            [&] {
                // Cleared on each pass, so the result rests on the latest scan alone and not on a
                // window seen earlier. If several windows match, the last one scanned wins.
                popup = nullptr;
                for (PiggyBankPopup* p : engine::Object::FindObjectsOfType<PiggyBankPopup>())
                    if (p->gameObject().activeInHierarchy() && Shown(p->*view)) popup = p;
                return popup != nullptr;
            },
            wait);
        return popup;
    }
};

TEST_F(PiggyBank, FillsFromStarsAndSellsTheBankThroughItsWindow) {
    // Level 30 falls in band Low and this player has bought nothing, which is why the checks below
    // expect the nonbuyer package and the name "Non-Buyer Low".
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(30, "an-e2e-piggy-bank"));
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json::object()));
    // The schedule must be at the back-end before Boot, because the handler awaited below is made
    // from the event the app receives from it.
    ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/game_events", Json{{"events", Json::array({BankRecord()})}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return PiggyBankHandler::Instance() != nullptr; }, 20.0))
        << "the schedule's bank never got its handler";
    // This raw pointer is used until after the purchase, so the test also relies on the same
    // handler living through the scene changes and the payout.
    PiggyBankHandler* bank = PiggyBankHandler::Instance();
    EXPECT_FALSE(bank->EventEnded);
    EXPECT_FALSE(bank->isTriggered) << "the bank waits for a game scene";

    // ---- 1. the first game scene starts the bank; the preview is queued ----
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ButtonPlayGame* play = nullptr;
    // The predicate stores the button it finds, so `play` is set whenever the wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    // The preview is queued and not forced open, so it may come up some time after the scene is
    // active; hence a wait and not a direct check.
    PiggyBankPopup* preview = AwaitView(&PiggyBankPopup::previewWindow, 20.0);
    ASSERT_NE(preview, nullptr) << "no preview; labels: " << VisibleLabels();
    EXPECT_TRUE(bank->isTriggered);
    EXPECT_EQ(bank->PackageID, "id_piggy_bank_nonbuyer");
    EXPECT_EQ(bank->PackageName, "Non-Buyer Low");
    EXPECT_EQ(bank->goldCurrencyTarget, kTarget);
    EXPECT_EQ(TextOf(preview->previewText), "Collect 30 Stars and buy the Piggy Bank to open it!");
    RunWithIo(1.2);  // the preview's timeline
    EXPECT_EQ(TextOf(preview->coinTexts[0]), std::to_string(kBankGems));
    EXPECT_EQ(TextOf(preview->appleTexts[0]), std::to_string(kBankStars));
    ASSERT_TRUE(Shot("piggy-preview"));
    ASSERT_TRUE(TapButton(preview->closeButton));
    // The preview has to be gone before the category is picked, since the next steps work through
    // taps on what is on screen.
    ASSERT_TRUE(RunUntil([] { return Open<PiggyBankPopup>() == nullptr; }, 5.0)) << "the preview did not close";

    // ---- 2. a quiz won through taps; its stars reach the bank as pending ----
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    ASSERT_TRUE(PickFirstCategory(15.0));
    ASSERT_NE(Quiz(), nullptr);
    const int questions = Quiz()->quizLength;
    ASSERT_GT(questions, 0);
    // Taken before the first answer, so that `earned` covers every star the quiz pays, whether per
    // question or at its end.
    const int starsBeforeQuiz = App::Player()->stars();
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    for (int q = 1; q <= questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        std::string next;
        // The helper hands back the label of the button that leads on, and the next line taps that
        // label, so the loop assumes no fixed caption for the last question.
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        ASSERT_TRUE(TapLabelled(next));
    }
    ZBLLevelCompleteV2* complete = Await<ZBLLevelCompleteV2>(15.0);
    ASSERT_NE(complete, nullptr) << "no level complete; labels: " << VisibleLabels();
    const int earned = App::Player()->stars() - starsBeforeQuiz;
    // A precondition for the rest of the road: with fewer than 30 stars the interstitial would
    // stop short of the target and the ready view would not follow.
    ASSERT_GE(earned, kTarget) << "the won quiz paid too few stars to fill the bank";
    // The sum is compared, so the check holds wherever the stars sit at this moment. If the quiz
    // pays 45, pending and gained must add up to 45 here; the later count-in leaves 30 gained and
    // 0 pending, and the other 15 are dropped.
    EXPECT_EQ(bank->GoldCurrencyPending + bank->GoldCurrencyGained, earned) << "every star was counted";
    EXPECT_FALSE(bank->BundleReady) << "nothing is counted in before the reward animation ends";

    // ---- the reward animation's end: the interstitial runs to 30/30, then the ready view ----
    PiggyBankPopup* interstitial = AwaitView(&PiggyBankPopup::interstitialWindow, 30.0);
    ASSERT_NE(interstitial, nullptr) << "no interstitial after the reward animation; labels: " << VisibleLabels();
    EXPECT_TRUE(bank->BundleReady);
    // The handler has finished its count-in by the time the interstitial shows. Only the bar still
    // has to catch up, so its text is polled further down while these fields are checked at once.
    EXPECT_EQ(bank->GoldCurrencyGained, kTarget);
    EXPECT_EQ(bank->GoldCurrencyPending, 0);
    RunWithIo(1.0);
    ASSERT_TRUE(Shot("piggy-interstitial", false));
    ASSERT_TRUE(RunUntil([&] { return TextOf(interstitial->interstitialProgressBarText) == "30/30"; }, 5.0))
        << "the bar reads " << TextOf(interstitial->interstitialProgressBarText);
    PiggyBankPopup* ready = AwaitView(&PiggyBankPopup::readyWindow, 20.0);
    ASSERT_EQ(ready, interstitial) << "the interstitial turns into the ready view without closing";
    // The saving of $0.99 against $2.99: 2.00 / 2.99 is 66.9 percent, which rounds to 67.
    EXPECT_EQ(TextOf(ready->percentageFreeText), "67%");
    EXPECT_EQ(TextOf(ready->valueText), "$2.99");
    EXPECT_EQ(TextOf(ready->openButtonText), "OPEN $0.99");
    // The purchase window lasts 240 minutes and the real clock runs here, so the timer has already
    // left 04:00:00. The pattern accepts 03:59:59 down to 03:59:50, which leaves about ten seconds
    // for the interstitial to run and turn.
    EXPECT_TRUE(std::regex_match(TextOf(ready->timerText), std::regex("Deal ends in 03:59:5[0-9]")))
        << TextOf(ready->timerText);
    const auto reminders = hbtest::PendingOf(NotificationType::PB_REMINDER);
    ASSERT_EQ(reminders.size(), 1u) << "no reminder for the ready bank";
    EXPECT_EQ(reminders[0].message, "Your Piggy Bank is bursting with Coins! Collect Now!");
    ASSERT_TRUE(Shot("piggy-ready"));

    // ---- 3. OPEN, and the stand-in completes: the bank's gems and stars count in ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    // The quiz may have started a league send of its own. Without this wait its points could
    // arrive after the baseline below and pass for the bank's 20 stars.
    ASSERT_TRUE(RunUntil([] { return LeaguesManager::pointsInFlight == 0; }, 10.0)) << "a league send never ended";
    const int leaguePointsBefore = LeaguesManager::cachedPoints;
    const int gemsBefore = App::Player()->gems;
    // A mission finished by this quiz may pay its gems meanwhile: they count too.
    const int missionBefore = missions ? missions->missionIndex : -1;
    // Read before the purchase, because once the mission index moves on, CurrentMission is a
    // different mission with a reward of its own.
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    // Evaluated anew on each poll, since the mission can pay at any time during the wait. With 100
    // gems before and a mission worth 5, the goal is 340 at first and 345 once the mission index
    // has changed.
    auto expectedGems = [&] {
        const bool paid = missions && missions->missionIndex != missionBefore;
        return gemsBefore + kBankGems + (paid ? missionGems : 0);
    };
    const int starsBefore = App::Player()->stars();
    // Cancels can already have been counted when the reminder was scheduled, so only a rise above
    // this number shows that the purchase cancelled it.
    const int cancelsBefore = hbtest::CancelsOf(NotificationType::PB_REMINDER);
    // Emptied right before the tap, so the single purchase event counted later belongs to this
    // sale.
    tracker.events.clear();
    ASSERT_TRUE(TapBuy(*ready->openButton));
    // Latched over both waits below: the points count as heard if any poll sees them, even if the
    // cached value is replaced before the window closes.
    bool leaguesHeard = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            leaguesHeard = leaguesHeard || LeaguesManager::cachedPoints >= leaguePointsBefore + kBankStars;
            return App::Player()->gems == expectedGems() && App::Player()->stars() == starsBefore + kBankStars;
        },
        20.0))
        << "the bank's contents never arrived: gems " << App::Player()->gems << ", stars " << App::Player()->stars();
    // The balances can arrive before or after the window has gone, so its paying-out state is
    // checked only if it is still open.
    if (PiggyBankPopup* counting = Open<PiggyBankPopup>()) {
        EXPECT_FALSE(counting->openButton->IsInteractable()) << "OPEN stays off while the bank pays out";
        EXPECT_FALSE(counting->closeButton->gameObject().activeSelf());
        ASSERT_TRUE(counting->gemAnimation);
        EXPECT_TRUE(counting->gemAnimation->gameObject().activeSelf()) << "the main title's bank pays gems";
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            leaguesHeard = leaguesHeard || LeaguesManager::cachedPoints >= leaguePointsBefore + kBankStars;
            return Open<PiggyBankPopup>() == nullptr;
        },
        20.0))
        << "the window did not close after its payout";

    // ---- 4. the handler's part of the purchase ----
    EXPECT_EQ(tracker.Count("purchase_piggy_nonbuyer"), 1);
    EXPECT_TRUE(leaguesHeard) << "the leagues never heard the bank's " << kBankStars << " stars";
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::PB_REMINDER).empty()) << "the reminder is still pending";
    EXPECT_GT(hbtest::CancelsOf(NotificationType::PB_REMINDER), cancelsBefore);
    // The default "x" tells a missing key from an emptied one: a bought bank's record must be
    // present and empty.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankHandler::kRecordKey, "x"), "");
    EXPECT_TRUE(bank->EventEnded);
    EXPECT_FALSE(MetaGameBehavior::Current().HasPiggyBank());

    // ---- 5. after the sync the back-end holds the balances ----
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    // A field missing from the stored user becomes -1, which no balance here can equal, so absence
    // fails the check instead of passing as zero.
    EXPECT_EQ(e2e::NumberIn(user, "gems").value_or(-1), static_cast<double>(App::Player()->gems));
    EXPECT_EQ(e2e::NumberIn(user, "stars").value_or(-1), static_cast<double>(App::Player()->stars()));
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
}


// A bank filling from an earlier run: the lobby bar names it, its button opens
// the progress view and the events list carries its row.
TEST_F(PiggyBank, AFillingBankShowsOnTheLobbyBarAndInTheEventsList) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(30, "an-e2e-piggy-bank-filling"));
    // The state of a bank that has started but is not full: 12 of 30 gained, nothing pending, and
    // the maximum date as expiry because no purchase window runs yet. The reward amounts are
    // stored too, as a started bank keeps what it was set up with.
    Json saved = {{"pbCurrencyGained", 12},
                  {"pbCurrencyPending", 0},
                  {"pbCurrencyTarget", kTarget},
                  {"pbExpireTime", engine::DateTime::MaxValue.ToString()},
                  {"pbPackageID", "id_piggy_bank_nonbuyer"},
                  {"pbCoinReward", kBankGems},
                  {"pbGoldReward", kBankStars},
                  {"pbPackageName", "Non-Buyer Low"},
                  {"pbIsTriggered", true}};
    // Written as dumped JSON under the handler's own key and saved before Boot, so the handler
    // finds it as if an earlier run had left it.
    engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, engine::Dump(saved));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // A second event, so the bar also offers the list of all events.
    const Json freeFriday = {{"id", 122},      {"type", "FreeFriday"}, {"name", "Free Friday"}, {"start", -3600},
                             {"end", 86400},   {"expire", 90000},      {"unlock_level", 6}};
    ASSERT_NO_FATAL_FAILURE(
        Control("PUT", "/test/game_events", Json{{"events", Json::array({BankRecord(), freeFriday})}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return PiggyBankHandler::Instance() != nullptr; }, 20.0));
    PiggyBankHandler* bank = PiggyBankHandler::Instance();
    EXPECT_TRUE(bank->isTriggered) << "the saved bank goes on";
    EXPECT_EQ(bank->GoldCurrencyGained, 12);
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ASSERT_TRUE(RunUntil([] { return PlayButtonOnScreen() != nullptr; }, 10.0)) << VisibleLabels();

    // ---- the lobby bar: the bank's button, then its progress view ----
    ZBLEventButtonLobby* bar = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked up again on each pass, so `bar` ends up pointing at the lobby piece present
            // when its button could be tapped, and not at one found too early.
            engine::GameObject* go = engine::GameObject::Find(std::string("Canvas/") + ZBLEventButtonLobby::kLobbyPieceName);
            bar = go ? go->GetComponent<ZBLEventButtonLobby>() : nullptr;
            return bar && bar->event_button && Tappable(bar->event_button->gameObject());
        },
        10.0))
        << "no lobby event bar; labels: " << VisibleLabels();
    // The result is dropped on purpose: a tooltip may or may not be up, and the wait only gives it
    // time to leave before the bar is tapped.
    RunUntil([] { return Open<DynamicToolTip>() == nullptr; }, 8.0);
    // Steps right past the list button, an empty slot or another event, at most four times. The
    // bound keeps a bar without the bank from looping for ever, so the check after the loop is
    // what proves the bank was reached.
    for (int step = 0; step < 4 && (bar->showingAllEventsButton || !bar->currentEventHandler ||
                                    bar->currentEventHandler->EventType() != "PiggyBank");
         ++step)
        ASSERT_TRUE(TapButton(bar->RightButton));
    ASSERT_TRUE(bar->currentEventHandler && bar->currentEventHandler->EventType() == "PiggyBank");
    EXPECT_EQ(TextOf(bar->event_text), "PIGGY BANK 12/30");
    NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
    // The tap waits until the button can take it and no connectivity ping is under way. A missing
    // pinger counts as idle.
    ASSERT_TRUE(RunUntil([&] { return Tappable(bar->event_button->gameObject()) && (!pinger || !pinger->alreadyPinging); },
                         5.0));
    ASSERT_TRUE(Shot("piggy-lobby-bar"));
    ASSERT_TRUE(TapCentreOf(bar->event_button->gameObject()));
    PiggyBankPopup* progress = AwaitView(&PiggyBankPopup::notReadyWindow, 10.0);
    ASSERT_NE(progress, nullptr) << "the bank's button opened no progress view; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(progress->progressBarText), "12/30");
    ASSERT_TRUE(Shot("piggy-not-ready"));
    ASSERT_TRUE(TapButton(progress->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<PiggyBankPopup>() == nullptr; }, 5.0));

    // ---- the events list: the bank's row ----
    for (int step = 0; step < 4 && !bar->showingAllEventsButton; ++step) ASSERT_TRUE(TapButton(bar->RightButton));
    ASSERT_TRUE(bar->showingAllEventsButton) << "the bar offers no list";
    ASSERT_TRUE(TapCentreOf(bar->event_button->gameObject()));
    ASSERT_NE(Await<KVEventsListPopup>(10.0), nullptr) << "no events list; labels: " << VisibleLabels();
    EventListItemContentPiggyBank* row = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (row = Open<EventListItemContentPiggyBank>()) != nullptr; }, 5.0))
        << "the list has no bank row";
    EXPECT_EQ(TextOf(row->text), "12/30");
    // 12 / 30 is 0.4; the tolerance allows for the float division.
    EXPECT_NEAR(row->slider->value(), 0.4f, 1e-4);
    EXPECT_FALSE(row->bankFullGlow->activeSelf());
    ASSERT_TRUE(Shot("piggy-events-list"));
}

}  // namespace
}  // namespace offers_test
