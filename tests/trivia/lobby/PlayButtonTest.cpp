// The lobby's play button: its captions and cost by level, free-entry event
// and entry credit; the paid tap with its sound, debit, coin flight, input
// switch and delayed scene load; the store when coins are short; the override.
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/UUI_EventsController.h"
#include "events/framework/GameEventV2.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace trivia_lobby_test {
namespace {

// The main title holds its play button in a full-screen holder.
constexpr const char* kPlayPath = "Canvas/ZBL_Button_Green/PlayButton";

// A free-entry event that runs until this time tomorrow.
void RunUntilTomorrow(ZBLFreeFridayEventHandler& event) {
    // Fills in the type and an end time one day ahead. The end is built from DateTimeCheat's
    // clock, not from a fixed date, so the event does not run out as real time passes. The caller
    // still has to set the static Instance for the button to see it.
    auto record = std::make_shared<GameEventV2>();
    record->type = ZBLFreeFridayEventHandler::FREE_FRIDAY_ID;
    record->timeEnd = DateTimeCheat::UtcNow().AddDays(1);
    event.myEvent = record;
}

// Taps the real button path and reads the effects from several places: the player's credits, the
// recorded sounds and spends, the scene load times and the input state. The stage starts the
// player with 1000 coins, and the base entry costs 100.
class PlayButtonTest : public TriviaLobbyTest {
protected:
    // Some tests point the static Instance at a handler on their own stack, which has ended by the
    // time this runs. The static is cleared before the base class takes the lobby down.
    void TearDown() override {
        ZBLFreeFridayEventHandler::ResetStatics();
        TriviaLobbyTest::TearDown();
    }
    static engine::Decimal Coins() { return App::player->credits; }
    // A play button without its button component counts as not tappable.
    static bool Interactable(ZBLPlayButton& play) { return play.button && play.button->interactable(); }
    // Input is switched off by leaving no current event system, so null means off.
    static bool InputOn() { return engine::EventSystem::current() != nullptr; }
    // The spends recorded with the source "Start Quiz".
    int StartQuizSpends() const {
        // Goes through all values of each recorded spend, whatever their key. The type test comes
        // first so that only strings are compared.
        int n = 0;
        for (const engine::Json& data : spends.spends)
            for (const auto& [key, value] : data.items()) n += value.is_string() && value == "Start Quiz";
        return n;
    }
    void PostControllerUpdate() {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnGameEventControllerUpdate");
    }
};

TEST_F(PlayButtonTest, BelowTheCostStartLevelEntryIsFreeAndFromItOnItPays) {
    // One level on each side of the cost start level of 3; the start level itself already pays.
    const struct {
        int level;
        bool free;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Credits, load times and sounds are put back for each row, or the second row would count
        // the first row's effects.
        App::player->credits = 1000;
        gameLoadedAt.clear();
        engine::AudioSystem::ClearHistory();
        Load(c.level);
        ZBLPlayButton& play = Play();
        EXPECT_EQ(play.costStartLevel, 3);
        EXPECT_EQ(Shown(play.playTextFtuxGO), c.free);
        EXPECT_EQ(Shown(play.playTextGO), !c.free);
        EXPECT_EQ(play.coinFlyTo->gameObject().activeInHierarchy(), !c.free);
        EXPECT_EQ(Shown(play.coinCostContainer), !c.free);
        EXPECT_FALSE(Shown(play.freeCostGO));
        EXPECT_FALSE(Shown(play.continueObject));
        if (!c.free) {
            EXPECT_EQ(CostShown(play), "100");
        }

        // Taken before the tap, so the frames the tap itself needs are part of the measured time.
        const double tappedAt = engine::Time::timeAsDouble();
        ASSERT_TRUE(Tapped(kPlayPath));
        // The button goes off with the first accepted tap, so a second one cannot pay or load
        // again.
        EXPECT_FALSE(Interactable(play));
        // The debit shows at once, without waiting for the coins: 1000 - 100 = 900.
        EXPECT_EQ(Coins(), engine::Decimal(c.free ? 1000 : 900));
        EXPECT_EQ(Played(KVAudioDefinition::GeneralClip::CoinDeposit), c.free ? 0 : 1);
        EXPECT_EQ(StartQuizSpends(), c.free ? 0 : 1);
        // A free entry loads within 0.1 seconds, while a paid one waits for the coin flight, so
        // its row has to run past the delay.
        RunFor(c.free ? 0.1 : 1.35);
        // Has to stop the test on failure, because the checks below read the first element.
        ASSERT_EQ(gameLoadedAt.size(), 1u);
        if (c.free)
            EXPECT_LT(gameLoadedAt[0] - tappedAt, 0.1);
        else
            EXPECT_GE(gameLoadedAt[0] - tappedAt, ZBLPlayButton::kSceneLoadDelay);
        EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::normal);
    }
}

TEST_F(PlayButtonTest, FreeEntryEventGivesCostZeroAndTheControllerUpdateRefreshesTheButton) {
    Load(5);
    ZBLPlayButton& play = Play();
    ASSERT_EQ(CostShown(play), "100");
    ZBLFreeFridayEventHandler event;
    RunUntilTomorrow(event);
    ZBLFreeFridayEventHandler::Instance = &event;
    // The cost is worked out at the time of the call and is 0 as soon as the event exists. The
    // markers change only on a refresh, so the two differ until the update is posted.
    EXPECT_EQ(play.entryCost(), 0);
    // Nothing moves before the controller tells.
    EXPECT_FALSE(Shown(play.freeCostGO));
    PostControllerUpdate();
    EXPECT_TRUE(Shown(play.freeCostGO));
    EXPECT_FALSE(Shown(play.coinCostContainer));
    EXPECT_TRUE(Shown(play.playTextGO));
    EXPECT_TRUE(play.coinFlyTo->gameObject().activeInHierarchy());
    SaveShot("lobby_free_entry_event");

    ASSERT_TRUE(Tapped(kPlayPath));
    EXPECT_EQ(Coins(), engine::Decimal(1000));
    EXPECT_EQ(Played(KVAudioDefinition::GeneralClip::CoinDeposit), 0);
    // Two frames are enough because a free entry skips the wait for the coins.
    Step(2);
    EXPECT_EQ(gameLoadedAt.size(), 1u);
}

TEST_F(PlayButtonTest, EventEndingBringsTheCostBackOnTheNextUpdate) {
    ZBLFreeFridayEventHandler event;
    RunUntilTomorrow(event);
    // Set before the load, so that the button's first refresh already shows the free marker and no
    // update is needed.
    ZBLFreeFridayEventHandler::Instance = &event;
    Load(5);
    ZBLPlayButton& play = Play();
    ASSERT_TRUE(Shown(play.freeCostGO));
    // The event ends by taking the handler away; its end time is still a day ahead.
    ZBLFreeFridayEventHandler::Instance = nullptr;
    PostControllerUpdate();
    EXPECT_FALSE(Shown(play.freeCostGO));
    EXPECT_TRUE(Shown(play.coinCostContainer));
    EXPECT_EQ(CostShown(play), "100");
}

TEST_F(PlayButtonTest, EntryCreditShowsContinueAndEntersFreeOnlyWhenCreditsAreOn) {
    // Continuing needs both the setting and a stored credit. The other two rows each lack one and
    // pay as usual.
    const struct {
        bool creditsEnabled;
        bool hasCredit;
        bool continues;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.creditsEnabled << " " << c.hasCredit);
        App::player->credits = 1000;
        gameLoadedAt.clear();
        Econ().entryCreditsEnabled = c.creditsEnabled;
        Load(5);
        // The save is reached through a loaded lobby, so the first load is there to store the
        // credit and the second to show the button opening with it.
        Save().SetGameplayCredit(c.hasCredit);
        // The lobby opens again over the stored credit.
        Load(5);
        ZBLPlayButton& play = Play();
        EXPECT_EQ(play.canContinueForFree(), c.continues);
        EXPECT_EQ(Shown(play.continueObject), c.continues);
        EXPECT_EQ(Shown(play.playTextGO), !c.continues);
        EXPECT_EQ(Shown(play.coinCostContainer), !c.continues);
        EXPECT_EQ(play.coinFlyTo->gameObject().activeInHierarchy(), !c.continues);
        if (c.continues) SaveShot("lobby_continue");

        ASSERT_TRUE(Tapped(kPlayPath));
        EXPECT_EQ(Coins(), engine::Decimal(c.continues ? 1000 : 900));
        // The quiz scene clears the credit when a category is picked, not the button.
        // A paid entry with credits on leaves one for the next start.
        EXPECT_EQ(Save().hasCredit, c.hasCredit || c.creditsEnabled);
        RunFor(c.continues ? 0.1 : 1.35);
        EXPECT_EQ(gameLoadedAt.size(), 1u);
    }
}

TEST_F(PlayButtonTest, WithoutTheOptionalMarkersTheCreditStillEntersFree) {
    Econ().entryCreditsEnabled = true;
    Load(5);
    Save().SetGameplayCredit(true);
    ZBLPlayButton& play = Play();
    // Drops the references one after another and then asks for a refresh, which has to get by
    // without any of them.
    play.continueObject.reset();
    play.freeCostGO.reset();
    play.coinCostContainer.reset();
    play.UpdateEntryCostText();
    // No marker to show: the ordinary caption and cost stay.
    EXPECT_TRUE(Shown(play.playTextGO));
    EXPECT_TRUE(play.coinFlyTo->gameObject().activeInHierarchy());
    ZBLFreeFridayEventHandler event;
    RunUntilTomorrow(event);
    ZBLFreeFridayEventHandler::Instance = &event;
    PostControllerUpdate();
    // With no free marker to switch to, the ordinary cost text carries the news and reads 0.
    EXPECT_EQ(CostShown(play), "0");
    // Takes the event away before the tap, so the stored credit alone has to make the entry free.
    ZBLFreeFridayEventHandler::Instance = nullptr;

    ASSERT_TRUE(Tapped(kPlayPath));
    EXPECT_EQ(Coins(), engine::Decimal(1000));
    Step(2);
    EXPECT_EQ(gameLoadedAt.size(), 1u);
}

TEST_F(PlayButtonTest, PaidCreditIsSavedWithTheTriviaProgress) {
    Econ().entryCreditsEnabled = true;
    Load(5);
    ASSERT_FALSE(Save().hasCredit);
    ASSERT_TRUE(Tapped(kPlayPath));
    // A second manager reads the progress from storage. No frame is stepped after the tap, so the
    // credit must be written during the tap and not at the later scene load.
    ZBLPlayerPersistenceManager reread(ZBLDataParser::Instance());
    EXPECT_TRUE(reread.hasCredit);
}

TEST_F(PlayButtonTest, PaidTapPlaysTheDepositDebitsFliesTheCoinsAndLoadsAfterTheWait) {
    Econ().variableEntryUnlock = 5;
    // Tier 2 costs 300, which tells this debit from the base cost of 100. The unlock above has to
    // be reached, or the tier would not count.
    CPlayerPrefs::SetInt("curMulti", 2);
    Load(5);
    // Gives the cost text time to count up to 300 before it is read.
    RunFor(0.3);
    ZBLPlayButton& play = Play();
    ASSERT_EQ(play.entryCost(), 300);
    ASSERT_EQ(CostShown(play), "300");
    // The start value of -1 keeps "not called" apart from the callback's false (0) and true (1).
    int results = 0, lastResult = -1, animations = 0;
    play.onPlayResult = [&](bool played) {
        ++results;
        lastResult = played;
    };
    play.OnAnimationStarted = [&] { ++animations; };
    // Fetched before the tap, while the idle sparkle is the system to be found; the coins get a
    // system of their own later.
    auto* sparkle = play.GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(sparkle, nullptr);
    ASSERT_GT(sparkle->particleCount(), 0) << "the idle sparkle runs before the tap";

    const double tappedAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(Tapped(kPlayPath));
    EXPECT_EQ(Played(KVAudioDefinition::GeneralClip::CoinDeposit), 1);
    EXPECT_EQ(Coins(), engine::Decimal(700));
    EXPECT_EQ(StartQuizSpends(), 1);
    EXPECT_EQ(animations, 1);
    CurrencyParticles* coins = play.coinAnim->GetParticles();
    ASSERT_NE(coins, nullptr);
    // The count is read right after the tap, so the coins must be emitted at once and not over the
    // next frames.
    EXPECT_EQ(coins->trailParticles->particleCount(), 30);
    EXPECT_NE(coins->trailParticles.get(), sparkle) << "the coins are not the sparkle that gives way";
    EXPECT_EQ(sparkle->particleCount(), 0);
    EXPECT_FALSE(sparkle->isEmitting());
    EXPECT_FALSE(Interactable(play));
    // Input goes off in two ways that can be seen: there is no current event system, and the
    // controller reports its inputs as disabled. Both are checked because the lobby must turn both
    // back on.
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(UUI_EventsController::InputsDisabled());
    EXPECT_FALSE(engine::testing::Tap(kPlayPath).delivered) << "all UI input is off while the coins fly";
    // The callback waits for the scene load; the tap alone does not report a result.
    EXPECT_EQ(results, 0);

    // Together with the 0.2 seconds below this makes 1.35 seconds after the tap, so the load has
    // to fall between 1.15 and 1.35.
    RunFor(1.15);
    EXPECT_TRUE(gameLoadedAt.empty()) << "the scene waits for the coins";
    // Still 700: the coins landing does not debit a second time.
    EXPECT_EQ(Coins(), engine::Decimal(700));
    RunFor(0.2);
    ASSERT_EQ(gameLoadedAt.size(), 1u);
    EXPECT_GE(gameLoadedAt[0] - tappedAt, ZBLPlayButton::kSceneLoadDelay);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(lastResult, 1);
    // Back on before the lobby goes (the quiz scene brings its own input).
    EXPECT_FALSE(UUI_EventsController::InputsDisabled());
}

TEST_F(PlayButtonTest, ShortOfCoinsOpensTheStoreAsOutOfCoinsAndStaysTappable) {
    // One coin below the cost of 100, the closest a player can come without being able to pay.
    App::player->credits = 99;
    Load(5);
    ZBLPlayButton& play = Play();
    int results = 0, lastResult = -1;
    play.onPlayResult = [&](bool played) {
        ++results;
        lastResult = played;
    };
    // Starts from another point, so the out-of-coins value can only come from the tap.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Lobby_Store;
    ASSERT_TRUE(Tapped(kPlayPath));
    EXPECT_EQ(Coins(), engine::Decimal(99));
    EXPECT_EQ(Played(KVAudioDefinition::GeneralClip::CoinDeposit), 0);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Trivia_Games_Entry_OOC);
    // Unlike a paid entry, a refused one reports its result during the tap, and the result is
    // false.
    EXPECT_EQ(results, 1);
    EXPECT_EQ(lastResult, 0);
    EXPECT_FALSE(play.onPlayResult) << "the callback is used once";
    // Both stay on, so the player can tap again after buying coins.
    EXPECT_TRUE(Interactable(play));
    EXPECT_TRUE(InputOn());
    // Gives the window queue some frames to bring the store up before it is read.
    Step(12);
    const std::vector<std::string> queue = MainQueue();
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front(), "KVStoreProxy");
    auto* store = engine::Object::FindObjectOfType<KVStoreProxy>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->oocFlow);
    // Longer than the wait of a paid entry, so a load that had been started by mistake would show.
    RunFor(2);
    EXPECT_TRUE(gameLoadedAt.empty());
}

TEST_F(PlayButtonTest, OverrideCallbackPaysNothingAndLoadsNothing) {
    // Level 2 would enter free and level 5 would pay; the override has to come before both.
    for (int level : {2, 5}) {
        SCOPED_TRACE(level);
        Load(level);
        ZBLPlayButton& play = Play();
        int overridden = 0;
        play.overridePlayButtonClick = [&] { ++overridden; };
        ASSERT_TRUE(Tapped(kPlayPath));
        EXPECT_EQ(overridden, 1);
        EXPECT_EQ(Coins(), engine::Decimal(1000));
        EXPECT_EQ(Played(KVAudioDefinition::GeneralClip::CoinDeposit), 0);
        // The override also leaves the button on, so the tap does not use it up as an entry would.
        EXPECT_TRUE(Interactable(play));
        // Runs past the paid delay, since a load in the first frames is not the only one to rule
        // out.
        RunFor(2);
        EXPECT_TRUE(gameLoadedAt.empty());
    }
}

TEST_F(PlayButtonTest, OverriddenTextHidesTheCostGroup) {
    Load(5);
    ZBLPlayButton& play = Play();
    ASSERT_TRUE(Shown(play.coinCostContainer));
    // Replaces the caption and hides the cost together, at once and without a refresh message.
    play.OverridePlayText("GO!");
    EXPECT_EQ(play.playTextGO->transform().Find("Label")->GetComponent<engine::Text>()->text(), "GO!");
    EXPECT_FALSE(Shown(play.coinCostContainer));
}

}  // namespace
}  // namespace trivia_lobby_test
