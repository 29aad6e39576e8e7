// The waterfall sale's rules on the main title, with the engine's wall clock
// (and so the server clock) fixed: the show rule's order, the steps down the
// ladder, the knobs, the stored dates, the models and the purchase results.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "framework/economy/GameEcon.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "offers/waterfall/KVWaterfallSalePopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/store/screens/StoreScreenFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/windows/KVMessagePopup.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The fixed UTC instant that the tests count from: At() sets the clock to an offset from here, so
// "day 5" means exactly 120 hours later, with no drift between two reads.
const DateTime kStart(2026, 6, 1, 10, 0, 0, engine::DateTimeKind::Utc);

// The main title's behaviour; the sale's window and the message are real
// windows, every request is still recorded.
class WindowsMeta : public store_screens::CountingMeta {
public:
    using CountingMeta::ShowUGUIFlyOut;
    using CountingMeta::ShowUGUIMonolith;
    // The base call is an argument of Make, so the request is recorded before a window is built;
    // tests that count requests see it whether or not a window results.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        return Make(type, false, CountingMeta::ShowUGUIMonolith(type, showNext));
    }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool showNext) override {
        return Make(type, true, CountingMeta::ShowUGUIFlyOut(type, showNext));
    }

private:
    // Keeps whatever window the base returned. Only when there is none, and only for the two
    // listed types, is a real one built from its template; other types stay a bare record with a
    // null result. A template that fails to instantiate, or lacks an MXRWindow, also gives null.
    static MXRWindow* Make(const std::string& type, bool flyout, MXRWindow* made) {
        if (made || (type != "KVWaterfallSalePopup" && type != "KVMessagePopup")) return made;
        engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Windows/" + type);
        auto* window = go ? go->GetComponent<MXRWindow>() : nullptr;
        // The queue name is set by hand because this window is built directly from its template;
        // it has to agree with the way the window was requested, flyout or main.
        if (window) window->myQueueName = flyout ? "queue_flyout" : "queue_main";
        return window;
    }
};

// Gives each test one sale manager with a fixed clock, a network that counts as reachable and a
// level 30 player who never bought. Tests normally call Ready() for the remaining rules,
// ShowPopup() to stamp the dates, then At() to move time and look at the step reached.
class WaterfallSale : public store_screens::StoreScreenTest {
protected:
    // The base set-up comes first because the lines after it replace parts of what it prepared.
    // The clock, the behaviour and the player are in place before the manager component is
    // created, so it never runs against real time or the default behaviour.
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kStart);
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        auto windows = std::make_shared<WindowsMeta>();
        // The fixture and the app share this one object, so what the sale requests through the app
        // shows up in meta->requests, and setting meta->scene changes the scene the sale sees.
        meta = windows;
        App::getBehavior()->metaGameBehavior = windows;
        KVWaterfallSalePopup::Register();
        KVMessagePopup::Register();
        SceneDictator::Instance();
        NetworkConnectivityPinger::_LastPingSuccess = true;
        Player(30);
        sale = &engine::GameObject::Create("Waterfall")->AddComponent<KVWaterfallSaleManager>();
    }
    // Undoes the process-wide state, namely the FOMO statics, the ping flag, the wall clock and
    // the time zone, which would otherwise carry over into the next test.
    void TearDown() override {
        FOMOPackEventHandler::ResetStatics();
        NetworkConnectivityPinger::_LastPingSuccess = false;
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    // Rewrites all the purchase fields together, and last_purchase goes back to the earliest date.
    // A test that needs a purchase date must therefore set it after this call, not before.
    static void Player(int level, float lastPrice = 0, int purchases = 0) {
        ::Player* p = App::Player();
        p->SetLevel(level);
        p->gems = 100;
        p->lastPurchasePrice = lastPrice;
        p->num_purchase = purchases;
        p->total_purchased = purchases ? lastPrice : 0;
        p->last_purchase = DateTime::MinValue;
    }
    // The offset is from kStart, not from the current time, so calls do not add up: At(4 days)
    // followed by At(1 day) moves the clock back to day 1.
    static void At(TimeSpan fromStart) { engine::WallClock::SetFixed(kStart + fromStart); }
    // Reads the server clock rather than the wall clock, so that dates built by the tests compare
    // exactly with those the sale stores.
    static DateTime Now() { return ServerHandler::ServerTime(); }
    // Every show rule passed: feature on at level 10, interval 5 days, a paid hint used.
    void Ready() {
        // Leaves out kvwaterfall_display, so the display time keeps the value it had.
        sale->ReadKnobs(engine::ParseJson(
            R"({"kvwaterfall": true, "kvwaterfall_interval": 5, "kvwaterfall_level": 10, "kvwaterfall_ooc": true})"));
        // The hint rule is met through the notification, which reaches only observers that exist
        // by now; Ready() must therefore run after the manager was created, and again for each new
        // manager.
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnHintUsed");
    }
    // The sale's dates, the starter pack's end and the FOMO progress gone.
    static void ClearKeys() {
        // The sale's dates and the FOMO progress are deleted through the engine's prefs, but the
        // starter pack's end goes through CPlayerPrefs, the same store that StarterPackEndedAgo()
        // writes to.
        engine::PlayerPrefs::DeleteKey(KVWaterfallSaleManager::kStartedKey);
        engine::PlayerPrefs::DeleteKey(KVWaterfallSaleManager::kLastSeenKey);
        engine::PlayerPrefs::DeleteKey("evt_fomo_prg");
        CPlayerPrefs::DeleteKey(KVStarterPackController::kEndKey);
    }
    // A positive span puts the end in the past. It depends on the clock at the time of the call,
    // so any At() has to come first.
    static void StarterPackEndedAgo(TimeSpan ago) {
        CPlayerPrefs::SetString(KVStarterPackController::kEndKey, (Now() - ago).ToString());
    }
    // Counts since the last clear of meta->requests, not since the start of the test.
    int Requests(const std::string& type) const {
        int n = 0;
        for (const auto& r : meta->requests) n += r.type == type ? 1 : 0;
        return n;
    }
    static PurchaseModel Bought(const std::string& id, int gems = 0) {
        PurchaseModel m;
        m.id = id;
        if (gems) m.AddReward("gems", engine::Decimal(gems));
        return m;
    }

    // Owned by its game object. The show rule test destroys that object and points this at a new
    // manager, so a copy of the pointer must not be kept across cases.
    KVWaterfallSaleManager* sale = nullptr;
};

// Each row starts from a new manager and clean stored state, proves that the sale may show,
// applies a single break and expects a refusal. The first check is what ties the refusal to the
// break.
TEST_F(WaterfallSale, ShowRuleAnswersWithTheFirstRuleThatFails) {
    // Each case breaks one rule on top of the ones before it passing; the
    // earlier rules are checked first, so each row would fail there otherwise.
    struct Case {
        const char* name;
        // Used for the check before the break as well as the one after, so both ask about the same
        // flow.
        bool oocFlow;
        std::function<void()> breakIt;
    };
    // The lambdas capture the fixture, not the manager, so they read the sale member when they run
    // and reach the manager made for their own case.
    const std::vector<Case> cases = {
        {"feature off", false, [this] { sale->waterfallEnabled = false; }},
        {"below the level lock", false, [] { App::Player()->SetLevel(9); }},
        {"no network", false, [] { NetworkConnectivityPinger::_LastPingSuccess = false; }},
        {"no hint used", false, [this] { sale->hintUsed = false; }},
        {"starter pack delay", false,
         [] { StarterPackEndedAgo(App::getGameEcon()->starterPackTimeSpan + TimeSpan::FromHours(1)); }},
        {"FOMO pack available", false,
         [] {
             // The level is raised from 30 before Init() gets the record. The handler's static
             // state outlasts this lambda and is cleared by ResetStatics() at the top of the loop
             // or in TearDown().
             App::Player()->SetLevel(75);
             auto handler = std::make_shared<FOMOPackEventHandler>();
             auto record = std::make_shared<GameEventV2>();
             record->type = FOMOPackEventHandler::kEventType;
             handler->Init(record);
         }},
        {"a purchase within the interval", false,
         [] {
             // Four days is inside the five-day interval. Player() has to come first, as it resets
             // last_purchase.
             Player(30, 4.99f, 1);
             App::Player()->last_purchase = Now() - TimeSpan::FromDays(4);
         }},
        {"seen this run (queue pass)", false,
         [this] {
             // Both parts are needed: the flag says it was shown in this run, and the date four
             // days back puts that showing inside the five-day interval.
             sale->waterFallSeen = true;
             KVWaterfallSaleManager::StoreDate(KVWaterfallSaleManager::kLastSeenKey, Now() - TimeSpan::FromDays(4));
         }},
        {"out of coins with waterfallOOC false", true, [this] { sale->waterfallOOC = false; }},
        {"scene without popups", false,
         [this] {
             // The game scene alone is not the whole set-up: a quiz with a current game is added
             // too. The component is disabled, and its object stays until the clean-up at the end
             // of the loop destroys it.
             meta->scene = SceneType::Game;
             auto& quiz = engine::GameObject::Create("Quiz")->AddComponent<ZBLMainController>();
             quiz.SetEnabled(false);
             quiz.currentGame = std::make_shared<ZBLQuizProgress>();
         }},
    };
    // Removes the manager made by SetUp() so that each case has just one; a second would also
    // react to the notification Ready() posts. The step lets the destruction finish first.
    engine::Destroy(&sale->gameObject());
    Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearKeys();
        FOMOPackEventHandler::ResetStatics();
        NetworkConnectivityPinger::_LastPingSuccess = true;
        meta->scene = SceneType::Lobby;
        Player(30);
        // A new component brings back the default flags, such as hintUsed and waterFallSeen, that
        // an earlier case may have changed.
        sale = &engine::GameObject::Create("Waterfall")->AddComponent<KVWaterfallSaleManager>();
        Ready();
        ASSERT_TRUE(sale->CanDisplayWaterfallSale(c.oocFlow)) << "every rule passes before the break";
        c.breakIt();
        EXPECT_FALSE(sale->CanDisplayWaterfallSale(c.oocFlow));
        // The argument asks for inactive objects as well, so that the quiz is found whatever state
        // the case left it in.
        for (ZBLMainController* quiz : engine::Object::FindObjectsOfType<ZBLMainController>(true))
            engine::Destroy(&quiz->gameObject());
        engine::Destroy(&sale->gameObject());
        Step(1);
    }
}

// Separates the two things that hold the queue pass back, the flag of this run and the stored
// date: the sale is held only while the flag is set and the date is within the interval.
TEST_F(WaterfallSale, SeenThisRunHoldsOnlyTheQueuePassAndOnlyWithinTheInterval) {
    Ready();
    sale->ShowPopup(false, nullptr);
    At(TimeSpan::FromDays(4));
    EXPECT_FALSE(sale->CanDisplayWaterfallSale(false)) << "the queue shows it at most once per interval";
    EXPECT_TRUE(sale->CanDisplayWaterfallSale(true)) << "the out-of-coins flow ignores the last showing";
    // Exactly five days after the showing already counts as past the interval, so the limit itself
    // is allowed.
    At(TimeSpan::FromDays(5));
    EXPECT_TRUE(sale->CanDisplayWaterfallSale(false));
    // After a restart only the other rules apply.
    At(TimeSpan::FromDays(1));
    // Clearing the flag stands for a restart. Day 1 is well inside the interval of the stored
    // showing, so the pass here shows that the date alone does not hold the sale back.
    sale->waterFallSeen = false;
    EXPECT_TRUE(sale->CanDisplayWaterfallSale(false));
}

// Without a purchase the expired starter pack decides the tier, so the ladder is entered at index
// 4 rather than at a step chosen by the last price.
TEST_F(WaterfallSale, ANeverBuyerWithAnExpiredStarterPackStepsDownFromThe299Step) {
    Ready();
    StarterPackEndedAgo(TimeSpan::FromDays(10));
    ASSERT_TRUE(KVStarterPackController::HasSeenExpiredStarterPack());
    EXPECT_EQ(sale->SpendingTier(), 4);
    struct Step {
        int days;
        int index;
        const char* package;
        float price;
    };
    // The index is 4 plus the whole intervals passed, capped at 7: day 4 gives 4 + 0, day 5 gives
    // 4 + 1, day 15 gives 4 + 3, and day 60 would give 16 but stays at 7. Prices need not fall at
    // each step, since the packages differ too: 0.99 is followed by 1.99.
    const Step steps[] = {{0, 4, "id_waterfall_1", 2.99f},  {4, 4, "id_waterfall_1", 2.99f},
                          {5, 5, "id_waterfall_2", 0.99f},  {10, 6, "id_waterfall_3", 1.99f},
                          {15, 7, "id_waterfall_4", 0.99f}, {60, 7, "id_waterfall_4", 0.99f}};
    // This showing on day 0 stores the ladder's start; the loop then only moves the clock and
    // never shows the sale again.
    sale->ShowPopup(false, nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.days) + " days");
        At(TimeSpan::FromDays(s.days));
        EXPECT_EQ(sale->CurrentStepIndex(), s.index);
        // Rebuilds the models for the step that is current now; without it purchaseModel would
        // still be the one from the day 0 showing.
        ASSERT_TRUE(sale->GeneratePackages());
        EXPECT_EQ(sale->purchaseModel->InternalId(), s.package);
        EXPECT_FLOAT_EQ(sale->purchaseModel->sale_price, s.price);
    }
}

// The last price gives the first index and the days divided by the interval, rounded down, are
// added. A 19.99 buyer starts at 1, and 12 days at interval 5 add 2, giving 3; a 49.99 buyer
// starts at 0, and 5 days at interval 2 also add 2.
TEST_F(WaterfallSale, TheSpendingTierPicksTheFirstStepAndTheIntervalTheSpeed) {
    struct Case {
        const char* name;
        float lastPrice;
        int interval;
        int days;
        int index;
    };
    const Case cases[] = {
        {"49.99 buyer at the start", 49.99f, 5, 0, 0},
        {"19.99 buyer at the start", 19.99f, 5, 0, 1},
        {"19.99 buyer 12 days on", 19.99f, 5, 12, 3},
        {"9.99 buyer 5 days on", 9.99f, 5, 5, 3},
        {"0.99 buyer at the start", 0.99f, 5, 0, 3},
        {"49.99 buyer, interval 0 counts days", 49.99f, 0, 3, 3},
        {"49.99 buyer, interval 2", 49.99f, 2, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearKeys();
        // The case before left the clock days ahead, so it goes back before any date is derived
        // from it.
        At(TimeSpan());
        Player(30, c.lastPrice, 1);
        Ready();
        // Ready() has just set the interval to 5. This second read carries only the interval, and
        // the other knobs keep their values.
        sale->ReadKnobs(engine::Json{{"kvwaterfall_interval", c.interval}});
        // A zero is stored as it came. It is the step count that treats it as one day, which is
        // why three days at interval 0 give index 3 instead of a division by zero.
        EXPECT_EQ(sale->PriceReductionInterval, c.interval);
        // The purchase was long before, so the ladder starts at this showing.
        App::Player()->last_purchase = Now() - TimeSpan::FromDays(30);
        sale->ShowPopup(false, nullptr);
        At(TimeSpan::FromDays(c.days));
        EXPECT_EQ(sale->CurrentStepIndex(), c.index);
    }
}

// Integer knobs take only JSON integers that fit an int, so 2.5, "12", true and 99999999999 are
// passed over; switches take only JSON booleans, so 0 and "true" are too. A refused or absent key
// leaves the old value, and a root that is an array changes nothing.
TEST_F(WaterfallSale, KnobsOfAnotherJsonTypeAreNotTaken) {
    struct Case {
        const char* json;
        bool enabled;
        int interval;
        int level;
        int minutes;
        bool ooc;
    };
    // Starting from on, 5 days, level 10, 10 minutes, no out-of-coins flow.
    const Case cases[] = {
        {R"({"kvwaterfall": false, "kvwaterfall_ooc": true})", false, 5, 10, 10, true},
        {R"({"kvwaterfall_interval": 7, "kvwaterfall_level": 12, "kvwaterfall_display": 3})", true, 7, 12, 3, false},
        {R"({"kvwaterfall": 0, "kvwaterfall_ooc": "true"})", true, 5, 10, 10, false},
        {R"({"kvwaterfall_interval": 2.5, "kvwaterfall_level": "12", "kvwaterfall_display": true})", true, 5, 10, 10,
         false},
        {R"({"kvwaterfall_interval": 99999999999})", true, 5, 10, 10, false},
        {R"([1, 2])", true, 5, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Set again for each case because ReadKnobs() leaves untouched what it does not take, so
        // values accepted in one case would otherwise leak into the next.
        sale->waterfallEnabled = true;
        sale->PriceReductionInterval = 5;
        sale->LevelLock = 10;
        sale->MinutesToDisplay = 10;
        sale->waterfallOOC = false;
        sale->ReadKnobs(engine::ParseJson(c.json));
        EXPECT_EQ(sale->waterfallEnabled, c.enabled);
        EXPECT_EQ(sale->PriceReductionInterval, c.interval);
        EXPECT_EQ(sale->LevelLock, c.level);
        EXPECT_EQ(sale->MinutesToDisplay, c.minutes);
        EXPECT_EQ(sale->waterfallOOC, c.ooc);
    }
    // The last case left the display time at 10 minutes, and 10 × 60 gives the 600 seconds.
    EXPECT_EQ(sale->GetSecondsRemainingForOffer(), 600);
}

TEST_F(WaterfallSale, ShowingStampsBothDatesAsBinaryTextAndSetsThePurchasePoint) {
    Ready();
    struct Case {
        const char* name;
        bool ooc;
        SceneType scene;
        TrackerPurchasePoints point;
        bool flyout;
    };
    // The first row is in the game scene as well, yet gets the out-of-coins point: the flow is
    // looked at before the scene, and it alone turns the window into a flyout.
    const Case cases[] = {
        {"out of coins", true, SceneType::Game, TrackerPurchasePoints::Sale_OOC, true},
        {"game scene", false, SceneType::Game, TrackerPurchasePoints::Game_Sale, false},
        {"lobby", false, SceneType::Lobby, TrackerPurchasePoints::Lobby_Sale, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meta->scene = c.scene;
        meta->requests.clear();
        sale->ShowPopup(c.ooc, nullptr);
        EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), c.point);
        // Checks the numbers next to the names, so that reordering or renumbering the enum fails
        // here even though the names still match.
        EXPECT_EQ(static_cast<int>(PurchaseProxy::CurrentPurchasePoint()),
                  c.ooc ? 97 : (c.scene == SceneType::Game ? 5 : 4));
        ASSERT_EQ(meta->requests.size(), 1u);
        EXPECT_EQ(meta->requests[0].type, "KVWaterfallSalePopup");
        EXPECT_EQ(meta->requests[0].flyout, c.flyout);
        EXPECT_FALSE(meta->requests[0].showNext);
        // Closed before the next case so that each showing starts without an open sale; the guard
        // covers a showing that left no window.
        if (sale->currentPopup) sale->currentPopup->Close();
        Step(2);
    }
    meta->scene = SceneType::Lobby;
    const std::string seen = engine::PlayerPrefs::GetString(KVWaterfallSaleManager::kLastSeenKey);
    // The date is stored as the decimal text of its binary form. With the clock fixed the text can
    // be compared exactly, and reading it back must give the same ticks.
    EXPECT_EQ(seen, std::to_string(Now().ToBinary()));
    EXPECT_EQ(DateTime::FromBinary(std::stoll(seen)).Ticks(), Now().Ticks());
    EXPECT_EQ(KVWaterfallSaleManager::StartedAt().Ticks(), Now().Ticks());
    EXPECT_TRUE(sale->waterFallSeen);
    // An unreadable or missing date reads as the earliest one.
    engine::PlayerPrefs::SetString(KVWaterfallSaleManager::kLastSeenKey, "soon");
    EXPECT_EQ(KVWaterfallSaleManager::LastSeenAt(), DateTime::MinValue);
    engine::PlayerPrefs::DeleteKey(KVWaterfallSaleManager::kLastSeenKey);
    EXPECT_EQ(KVWaterfallSaleManager::LastSeenAt().Ticks(), DateTime::MinValue.Ticks());
}

// A purchase does not move the ladder's start by itself. The next showing compares the two dates
// and writes a new start if the purchase is the later one.
TEST_F(WaterfallSale, AnyPurchaseRestartsTheLadderAtTheNextShowing) {
    Player(30, 0.99f, 1);
    App::Player()->last_purchase = Now() - TimeSpan::FromDays(30);
    Ready();
    sale->ShowPopup(false, nullptr);
    const DateTime first = KVWaterfallSaleManager::StartedAt();
    At(TimeSpan::FromDays(6));
    // A 0.99 buyer starts at index 3, and six days at interval 5 add one step.
    EXPECT_EQ(sale->CurrentStepIndex(), 4);
    // Something else bought; the ladder's start stays until the next showing.
    App::Player()->last_purchase = Now();
    EXPECT_EQ(KVWaterfallSaleManager::StartedAt(), first);
    At(TimeSpan::FromDays(12));
    sale->ShowPopup(false, nullptr);
    EXPECT_EQ(KVWaterfallSaleManager::StartedAt().Ticks(), Now().Ticks());
    // The purchase on day 6 is later than the stored start on day 0, so the showing on day 12
    // starts over at 3. Had the old start been kept, 12 days would have added two steps and given
    // 5.
    EXPECT_EQ(sale->CurrentStepIndex(), 3);
}

TEST_F(WaterfallSale, TheModelCarriesTheGemsAndPricesSoTheyAreGrantedOnce) {
    Player(30, 0.99f, 1);
    App::Player()->last_purchase = Now() - TimeSpan::FromDays(30);
    Ready();
    sale->ShowPopup(false, nullptr);
    ASSERT_TRUE(sale->purchaseModel && sale->valueModel);
    // Index 3 of the ladder, where a 0.99 buyer starts, sells this package.
    EXPECT_EQ(sale->purchaseModel->InternalId(), "id_waterfall_0");
    EXPECT_EQ(sale->purchaseModel->ltoModifier, "sale_waterfall_0");
    EXPECT_EQ(sale->purchaseModel->Gems().ToInt(), 1450) << "the gems of id_gems4";
    // The gems are those of the package it is compared with, which valueModel holds; sale_price is
    // what is paid and targetSalePrice the regular price shown beside it.
    EXPECT_FLOAT_EQ(sale->purchaseModel->sale_price, 4.99f);
    EXPECT_FLOAT_EQ(sale->purchaseModel->targetSalePrice, 9.99f);
    EXPECT_EQ(sale->valueModel->InternalId(), "id_gems4");
    EXPECT_EQ(sale->GetGems(), "1,450");
    EXPECT_NE(sale->GetPrice().find("4.99"), std::string::npos) << sale->GetPrice();
    EXPECT_NE(sale->GetValue().find("9.99"), std::string::npos) << sale->GetValue();

    // The process step leaves a model that carries its gems alone...
    auto carried = std::make_shared<PurchaseModel>(*sale->purchaseModel);
    sale->PurchasesHandler_OnProcessPurchase(carried);
    EXPECT_EQ(carried->Gems().ToInt(), 1450) << "never added twice";
    // ...and fills one rebuilt from the catalogue (a recovered purchase).
    auto rebuilt = std::make_shared<PurchaseModel>(*PackagesManager::GetPackageById("id_waterfall_3"));
    // Confirms the starting point: the catalogue entry has no gems of its own, so the 3,150 found
    // afterwards can only come from the process step.
    ASSERT_EQ(rebuilt->Gems().ToInt(), 0);
    sale->PurchasesHandler_OnProcessPurchase(rebuilt);
    EXPECT_EQ(rebuilt->Gems().ToInt(), 3150) << "the gems of id_gems5";
    EXPECT_FLOAT_EQ(rebuilt->sale_price, 1.99f);
    EXPECT_FLOAT_EQ(rebuilt->targetSalePrice, 19.99f);
    auto other = std::make_shared<PurchaseModel>(*PackagesManager::GetPackageById("id_gems3"));
    // Read before the call, so the check does not depend on how many gems this package holds.
    const int before = other->Gems().ToInt();
    sale->PurchasesHandler_OnProcessPurchase(other);
    EXPECT_EQ(other->Gems().ToInt(), before) << "not the sale's purchase";
}

TEST_F(WaterfallSale, ATitleWithoutTheGemPackOffersNothing) {
    Ready();
    // One entry for each of the ladder's indexes 0 to 7, so whichever step is current runs into
    // the missing package.
    sale->packageMapping = {9, 9, 9, 9, 9, 9, 9, 9};  // a package the table lacks
    // Ready() has made the other rules pass, so the refusal comes from the package that cannot be
    // found.
    EXPECT_FALSE(sale->CanDisplayWaterfallSale(false));
    EXPECT_FALSE(sale->GeneratePackages());
    EXPECT_FALSE(sale->purchaseModel);
}

TEST_F(WaterfallSale, BoughtInTheOutOfCoinsFlowTheStoreClosesAsBought) {
    Player(30, 0.99f, 1);
    App::Player()->last_purchase = Now() - TimeSpan::FromDays(30);
    Ready();
    std::vector<bool> answers;
    sale->ShowPopup(true, [&answers](bool bought) { answers.push_back(bought); });
    ASSERT_TRUE(sale->currentPopup);
    // Kept apart from the manager's currentPopup, so the same window can still be asked about once
    // it has closed.
    engine::Ref<KVWaterfallSalePopup> popup = sale->currentPopup;
    Step(2);
    EXPECT_EQ(popup->titleTxt ? popup->titleTxt->text() : "", "SUPER SALE");
    EXPECT_EQ(popup->descriptionTxt->text(), "1,450");
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(KVWaterfallSaleManager::kStartedKey));

    // A second tap while the first purchase runs is dropped.
    sale->canPurchase = false;
    sale->BuyWaterfallSpecial();
    EXPECT_FALSE(sale->CanPurchaseSale());

    // The completion event is raised by hand below, with no store granting anything, so the gems
    // are added here first for the popup to count up to.
    App::Player()->gems += 1450;
    PurchasesHandler::OnPurchaseCompleted.Invoke(*sale->purchaseModel);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(KVWaterfallSaleManager::kStartedKey)) << "the ladder restarts";
    EXPECT_TRUE(sale->CanPurchaseSale());
    EXPECT_TRUE(answers.empty()) << "the store hears only once the popup closes";
    // Long enough for the gem count to run to its end, which is what closes the popup and releases
    // the answer.
    Step(600);
    EXPECT_FALSE(popup && popup->gameObject().activeSelf()) << "the gem count's end closes it";
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// Follows one out-of-coins callback through a failed purchase: the first window closes without
// answering, the message's button opens the sale again, and only closing that second window
// answers the store, once and with false.
TEST_F(WaterfallSale, AFailureShowsItsMessageAndOkBringsTheSaleBackWithTheStoreStillWaiting) {
    Player(30, 0.99f, 1);
    App::Player()->last_purchase = Now() - TimeSpan::FromDays(30);
    Ready();
    std::vector<bool> answers;
    sale->ShowPopup(true, [&answers](bool bought) { answers.push_back(bought); });
    engine::Ref<KVWaterfallSalePopup> first = sale->currentPopup;
    ASSERT_TRUE(first);
    Step(2);
    // Puts the manager in the state of a running purchase, so the check after the failure shows
    // that buying is possible again.
    sale->canPurchase = false;
    // Drops the first showing's request, so that requests[0] below is the message and a later sale
    // request can only be the one OK makes.
    meta->requests.clear();
    PurchasesHandler::OnPurchaseFailure.Invoke(*sale->purchaseModel);
    Step(2);
    EXPECT_TRUE(sale->CanPurchaseSale());
    EXPECT_FALSE(first && first->gameObject().activeSelf()) << "the failed sale closes";
    EXPECT_TRUE(answers.empty()) << "closing the failed flyout tells the store nothing";
    ASSERT_EQ(Requests("KVMessagePopup"), 1);
    EXPECT_TRUE(meta->requests[0].flyout);
    EXPECT_TRUE(meta->requests[0].showNext);
    KVMessagePopup* message = nullptr;
    for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>()) message = m;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title ? message->title->text() : "", "PURCHASE FAILED");
    ASSERT_FALSE(message->response_buttons.empty());
    // The message has replaced the sale at this point; its first button is the one that asks for
    // the sale again.
    message->response_buttons[0]->onClick().Invoke();
    Step(2);
    ASSERT_EQ(Requests("KVWaterfallSalePopup"), 1) << "OK brings the sale back";
    // The sale returns as the flyout it was before, but with showNext set, unlike its first
    // showing.
    EXPECT_TRUE(meta->requests.back().flyout);
    EXPECT_TRUE(meta->requests.back().showNext);
    ASSERT_TRUE(sale->currentPopup);
    sale->currentPopup->Close();
    Step(2);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "closing the sale again lets the store open";
}

// Goes through the purchase manager instead of raising the events by hand, so it covers the guard
// that BuyWaterfallSpecial() sets itself and the copy of the purchase written to the prefs.
TEST_F(WaterfallSale, ASecondBuyTapIsDroppedAndTheStoredPurchaseCarriesTheGems) {
    Player(30, 0.99f, 1);
    App::Player()->last_purchase = Now() - TimeSpan::FromDays(30);
    Ready();
    sale->ShowPopup(false, nullptr);
    ASSERT_TRUE(sale->CanPurchaseSale());
    InAppPurchasesManager* iap = InAppPurchasesManager::Instance();
    ASSERT_NE(iap, nullptr);
    sale->BuyWaterfallSpecial();
    EXPECT_FALSE(sale->CanPurchaseSale());
    const PurchaseModel* started = iap->CurrentPurchase();
    ASSERT_NE(started, nullptr) << "the tap started no purchase";
    EXPECT_EQ(started->InternalId(), "id_waterfall_0");
    // What a start-up recovery would read back holds the sale's gems.
    std::shared_ptr<PurchaseModel> stored = iap->DeserializeCurrentPurchaseFromPrefs();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Gems().ToInt(), 1450);
    sale->BuyWaterfallSpecial();
    // Compares addresses, not contents: a second purchase of the same package would look alike but
    // be another object.
    EXPECT_EQ(iap->CurrentPurchase(), started) << "the second tap started another purchase";
}

}  // namespace
}  // namespace offers_test
