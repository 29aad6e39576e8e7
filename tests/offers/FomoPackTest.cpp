// The FOMO pack event's rules on the main title, with the engine's wall clock
// fixed: validity, completion, the level trigger, the starter pack's hold,
// the pack timer, the pack model and its purchase results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/fomo/FOMOPackProgress.h"
#include "offers/fomo/KVFOMOPackController.h"
#include "offers/fomo/KVFOMOSalePopup.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "core/util/DateTimeCheat.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLTimerDisplay.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The zero point for the tests below: their times are written as offsets from it, and stored dates
// are compared with it.
const DateTime kTen(2026, 6, 1, 10, 0, 0, engine::DateTimeKind::Utc);

// Runs the pack's rules without a real window: a showing counts as a popup request recorded in
// meta->requests, and time passes only when a test moves the fixed clock.
class FomoPack : public store_screens::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kTen);
        // With a zero offset local time and UTC agree, so dates that pass through stored text do
        // not depend on the zone of the machine running the tests.
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
    }
    void TearDown() override {
        // The statics keep the current handler alive after a test has dropped its own pointer, so
        // without this reset the next test would start with this one's handler.
        FOMOPackEventHandler::ResetStatics();
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    // Sets the state the offer rules read. Leaving purchases out also resets the count to 0, and
    // credits are not touched, so tests of the coin-based manager set them separately, after this
    // call.
    static void Player(int level, int gems, int purchases = 0) {
        App::Player()->SetLevel(level);
        App::Player()->gems = gems;
        App::Player()->num_purchase = purchases;
    }
    // Offsets count from ten o'clock and do not add up: At(20 minutes) followed by At(1 hour)
    // leaves the clock at 11:00, not 11:20. At(TimeSpan()) goes back to ten.
    static void At(TimeSpan fromTen) { engine::WallClock::SetFixed(kTen + fromTen); }
    // A handler as the spawner makes it: the local record, id 0.
    static std::shared_ptr<FOMOPackEventHandler> Spawned() {
        // Init makes the new handler the current one. Progress lives in PlayerPrefs, so a second
        // handler in the same test reads what the first one stored unless the test deletes the
        // key.
        auto handler = std::make_shared<FOMOPackEventHandler>();
        auto record = std::make_shared<GameEventV2>();
        record->type = FOMOPackEventHandler::kEventType;
        handler->Init(record);
        return handler;
    }
    // Builds the least a purchase result needs. With gems left at 0 no reward is added at all,
    // which is the form the failure results below use.
    static PurchaseModel Bought(const std::string& id, int gems = 0) {
        PurchaseModel m;
        m.id = id;
        if (gems) m.AddReward("gems", engine::Decimal(gems));
        return m;
    }
    // Counts requests to open the popup, not live windows. The count grows over the whole test
    // unless meta->requests is cleared.
    int Opened() const {
        int n = 0;
        for (const auto& r : meta->requests) n += r.type == "KVFOMOSalePopup" ? 1 : 0;
        return n;
    }
};

TEST_F(FomoPack, ValidFromTheUnlockLevelBelowTheMaximumBalance) {
    struct Case {
        int level;
        int gems;
        bool valid;
    };
    // The level bound is inclusive and the balance bound exclusive: level 75 with 499 gems passes,
    // while 500 gems fails. Both must hold, so level 90 does not help a player with 501 gems.
    const Case cases[] = {{74, 100, false}, {75, 499, true}, {75, 500, false}, {90, 0, true}, {90, 501, false}};
    // One handler serves every case, which shows that validity is worked out from the player at
    // each call and not fixed at Init.
    auto handler = Spawned();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " level, " + std::to_string(c.gems) + " gems");
        Player(c.level, c.gems);
        EXPECT_EQ(handler->IsEventValid(), c.valid);
        EXPECT_EQ(handler->AvailableShow(), c.valid);
    }
    EXPECT_TRUE(handler->IsEventHidden());
    EXPECT_EQ(handler->UnlockLevel(), 75);
}

TEST_F(FomoPack, PurchasersAreOfferedThePackOnlyWhenTheySawItFirst) {
    Player(80, 100, 1);
    auto bought = Spawned();
    EXPECT_TRUE(bought->EventCompleted()) << "bought something before ever seeing the pack";
    EXPECT_FALSE(bought->TryShowPopup(false));
    // Dropping the handler and deleting its stored record lets the second half start as a player
    // who has never seen the pack.
    FOMOPackEventHandler::ResetStatics();

    engine::PlayerPrefs::DeleteKey(FOMOPackProgress::kPrefKey);
    Player(80, 100, 0);
    auto seen = Spawned();
    // The order is the case being tested: the pack is stamped as shown while the purchase count is
    // still 0, and the count rises afterwards. In the first half the count was already 1 with no
    // showing on record.
    seen->SetTimeShown();
    App::Player()->num_purchase = 1;
    EXPECT_FALSE(seen->EventCompleted()) << "saw the pack first, then bought something else";
    EXPECT_TRUE(seen->AvailableShow());
    // The handler matches results by package id, so a completed id_gems3 leaves the event open
    // although it carries gems too.
    seen->PurchasesHandler_OnPurchaseCompleted(Bought("id_gems3", 100));
    EXPECT_FALSE(seen->EventCompleted()) << "another purchase does not finish it";
    seen->PurchasesHandler_OnPurchaseCompleted(Bought(FOMOPackEventHandler::kPackageId, 3150));
    EXPECT_TRUE(seen->EventCompleted());
    // At 10:30 half of the pack's hour is left, so the finished state here comes from the purchase
    // and not from the timer.
    At(TimeSpan::FromMinutes(30));
    EXPECT_TRUE(seen->EventCompleted()) << "bought, with time still left";
}

TEST_F(FomoPack, LevelTriggerKeepsItsIntervalAndTheStoreCloseTriggerDoesNot) {
    Player(80, 100);
    auto handler = Spawned();
    // The last showing is placed one level below the player. A gap of one, 80 - 79, is too short
    // for the level trigger, while the gap of two at level 81 is enough.
    handler->progressData.ShowedLevel = 79;
    EXPECT_FALSE(handler->CanLevelShow());
    Player(81, 100);
    ASSERT_TRUE(handler->CanLevelShow());
    ASSERT_TRUE(handler->TryShowPopup(false));
    // The level trigger takes two steps, the showing and then the record of its level. It is this
    // record that makes CanLevelShow refuse at level 81 further down.
    handler->SetShowedLevel();
    EXPECT_EQ(handler->ShowedLevel(), 81);
    EXPECT_EQ(Opened(), 1);
    EXPECT_FALSE(meta->requests.back().showNext);
    EXPECT_EQ(handler->AccessPoint, TrackerPurchasePoints::FOMO);

    // Stored with the progress, and read back by a new handler.
    FOMOPackProgress stored;
    stored.LoadFromJSON();
    EXPECT_EQ(stored.ShowedLevel, 81);

    // The store's close asks regardless of the level shown at.
    EXPECT_FALSE(handler->CanLevelShow());
    EXPECT_TRUE(handler->TryShowPopup(false));
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(handler->ShowedLevel(), 81);
}

TEST_F(FomoPack, NothingShowsWhileTheStarterPackIsActive) {
    // Level and balance both qualify, so the starter pack is the one thing that can hold the popup
    // back in this test.
    Player(80, 100);
    auto handler = Spawned();
    engine::GameObject::Create("Starter")->AddComponent<KVStarterPackController>();
    // The starter offer ended an hour ago; it stays active one offer length after.
    CPlayerPrefs::SetString(KVStarterPackController::kEndKey, (kTen - TimeSpan::FromHours(1)).ToString());
    ASSERT_TRUE(KVStarterPackController::StarterPackActive());
    EXPECT_FALSE(handler->TryShowPopup(false));
    EXPECT_EQ(Opened(), 0);
    // Thirty hours after its end the starter offer is past its extra offer length and lets go. The
    // same handler then shows the pack, so the hold is checked at each try and not remembered.
    CPlayerPrefs::SetString(KVStarterPackController::kEndKey, (kTen - TimeSpan::FromHours(30)).ToString());
    ASSERT_FALSE(KVStarterPackController::StarterPackActive());
    EXPECT_TRUE(handler->TryShowPopup(false));
    EXPECT_EQ(Opened(), 1);
}

TEST_F(FomoPack, TimerRunsAnHourFromTheFirstShowingAndThenFinishesForGood) {
    Player(80, 100);
    auto handler = Spawned();
    EXPECT_FALSE(handler->PackTimerStarted());
    // Before the first showing the full hour is reported, so a pack that has not started does not
    // look like one that has run out.
    EXPECT_EQ(handler->timeRemaining(), TimeSpan::FromHours(1));
    handler->SetTimeShown();
    ASSERT_TRUE(handler->PackTimerStarted());
    EXPECT_EQ(handler->PackShownAt(), kTen);
    EXPECT_EQ(handler->PackEndedAt(), kTen + TimeSpan::FromHours(1));
    EXPECT_EQ(handler->timeRemaining(), TimeSpan::FromHours(1));

    At(TimeSpan::FromMinutes(20));
    handler->SetTimeShown();  // a later showing keeps the first one
    // Shown at 10:00 and read at 10:20, the hour has 40 minutes left. Had the second SetTimeShown
    // restarted it, this would be 60.
    EXPECT_EQ(handler->timeRemaining(), TimeSpan::FromMinutes(40));
    EXPECT_FALSE(handler->EventCompleted());

    struct Case {
        TimeSpan fromTen;
        bool finished;
    };
    // The end itself still belongs to the offer: at exactly 11:00 nothing is left but the event is
    // not finished, and one second later it is. The later cases show that it does not come back.
    const Case cases[] = {{TimeSpan::FromHours(1), false},
                          {TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1), true},
                          {TimeSpan::FromHours(2), true},
                          {TimeSpan::FromDays(3), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromTen.TotalSeconds());
        At(c.fromTen);
        EXPECT_EQ(handler->EventCompleted(), c.finished);
        EXPECT_EQ(handler->TryShowPopup(false), !c.finished);
    }

    // A new handler in a later run reads the same finished state.
    FOMOPackEventHandler::ResetStatics();
    // The clock still stands three days after ten and the old handler is gone, so the finished
    // state can come only from the stored record.
    auto later = Spawned();
    EXPECT_TRUE(later->EventCompleted());
}

TEST_F(FomoPack, UnreadableShownTextCountsAsNow) {
    Player(80, 100);
    auto handler = Spawned();
    // Text that is no date still counts as a started timer. Its start is then taken as the current
    // moment at each reading, so two days later the full hour is still reported.
    handler->progressData.LastShownAt = "not a date";
    ASSERT_TRUE(handler->PackTimerStarted());
    At(TimeSpan::FromDays(2));
    EXPECT_EQ(handler->timeRemaining(), TimeSpan::FromHours(1));
    EXPECT_FALSE(handler->EventCompleted());
}

TEST_F(FomoPack, PackTakesTheGemsOfTheReferencedPackageAndReportsItsPurchase) {
    Player(80, 100);
    auto handler = Spawned();
    // Builds purchaseModel, which the price, the amount and the purchase below depend on. The 3150
    // gems come from the package that the pack's credit_package entry names, not from the pack's
    // own entry.
    ASSERT_TRUE(handler->GeneratePackages());
    ASSERT_TRUE(handler->purchaseModel);
    EXPECT_EQ(handler->purchaseModel->InternalId(), "id_fomo_pack");
    EXPECT_EQ(handler->purchaseModel->Gems(), engine::Decimal(3150));
    EXPECT_EQ(handler->purchaseModel->Credits(), engine::Decimal(0));
    EXPECT_FLOAT_EQ(handler->purchaseModel->targetSalePrice, 19.99f);
    EXPECT_EQ(handler->GetAmount(), "3,150");
    EXPECT_FALSE(handler->GetPrice().empty());

    std::vector<std::pair<bool, engine::Decimal>> results;
    handler->purchaseResult = [&](bool ok, engine::Decimal amount) { results.push_back({ok, amount}); };
    // Set before TryMakePurchase, which hands it on to PurchaseProxy as the current purchase
    // point.
    handler->AccessPoint = TrackerPurchasePoints::FOMO;
    handler->TryMakePurchase();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::FOMO);
    EXPECT_NE(Unresolved().find("id_fomo_pack"), std::string::npos) << "the road holds the pack's model";

    // Results of other packages are not the pack's.
    PurchasesHandler::OnPurchaseFailure.Invoke(Bought("id_gems5"));
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("id_gems5", 3150));
    EXPECT_TRUE(results.empty());
    PurchasesHandler::OnPurchaseFailure.Invoke(Bought("id_fomo_pack"));
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("id_fomo_pack", 3150));
    ASSERT_EQ(results.size(), 2u);
    // Results arrive in the order they were raised: a failure reports false with an amount of 0, a
    // completion reports true with the gems of the bought model.
    EXPECT_FALSE(results[0].first);
    EXPECT_EQ(results[0].second, engine::Decimal(0));
    EXPECT_TRUE(results[1].first);
    EXPECT_EQ(results[1].second, engine::Decimal(3150));

    // A separate record loaded from PlayerPrefs shows that the completed purchase was saved, not
    // just noted in the handler's memory.
    FOMOPackProgress stored;
    stored.LoadFromJSON();
    EXPECT_TRUE(stored.purchased);
    EXPECT_TRUE(handler->EventCompleted());
}

TEST_F(FomoPack, PackThatCannotSellIsNotShownAndIsLoggedOnce) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
    };
    // The two ways to lose the offer: renaming the pack's own id makes its lookup fail, and a
    // wrong credit_package leaves the pack with no package to take its gems from.
    const Case cases[] = {{"the pack missing", "id", "id_fomo_pack_gone"},
                          {"its amount package missing", "credit_package", "id_gems_none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(80, 100);
        // This points at the catalogue's own entry, so a change made through it is what the
        // handler sees. The copy in kept is by value for that reason, and puts the entry back
        // afterwards.
        std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(FOMOPackEventHandler::kPackageId);
        ASSERT_TRUE(pack);
        const engine::Json kept = *pack;
        (*pack)[c.key] = c.value;
        // The warning is given once per handler, so each case needs a new one to be able to count
        // its own warning.
        FOMOPackEventHandler::ResetStatics();
        auto handler = Spawned();
        // The player rules still pass with a broken catalogue. It is TryShowPopup, when it fails
        // to build the model, that refuses.
        ASSERT_TRUE(handler->AvailableShow());
        engine::LogCapture log;
        EXPECT_FALSE(handler->TryShowPopup(false));
        EXPECT_FALSE(handler->TryShowPopup(false));
        EXPECT_EQ(Opened(), 0);
        EXPECT_FALSE(handler->purchaseModel);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FOMO pack not offered"));
        *pack = kept;
        // The same handler succeeds once the entry is back, so a failed build is not remembered
        // and the next try looks the packages up again.
        EXPECT_TRUE(handler->TryShowPopup(false)) << "sellable again once the catalogue has it";
        // Removes the request just made, so that the next case starts with Opened() at 0.
        meta->requests.clear();
    }
}

// The manager keeps its own timer, apart from the handler's progress record. At 10:00 it stores
// the end, 11:00, so at 10:45 it has 15 minutes left. Reading that value as a start and adding an
// hour would give 75.
TEST_F(FomoPack, ManagerStoresTheEndOfItsWindowAndReadsItBackAsTheEnd) {
    Player(80, 100);
    // This manager measures the coin balance, not gems, so credits must be within its limit for
    // the offer to be relevant at all.
    App::Player()->credits = engine::Decimal(100);
    EXPECT_FALSE(KVFOMOPackController::TimerStarted());
    EXPECT_EQ(KVFOMOPackController::timeRemaining(), TimeSpan::FromHours(1));
    KVFOMOPackController::SetTimeShown();
    ASSERT_TRUE(KVFOMOPackController::TimerStarted());
    EXPECT_EQ(KVFOMOPackController::timeRemaining(), TimeSpan::FromHours(1));
    At(TimeSpan::FromMinutes(45));
    KVFOMOPackController::SetTimeShown();  // started once
    EXPECT_EQ(KVFOMOPackController::timeRemaining(), TimeSpan::FromMinutes(15));
    EXPECT_TRUE(KVFOMOPackController::featureRelavent());
    At(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(KVFOMOPackController::Expired());
    EXPECT_FALSE(KVFOMOPackController::featureRelavent());
}

TEST_F(FomoPack, ManagerRelevanceFollowsTheFirstFailingTest) {
    struct Case {
        const char* name;
        int level;
        int coins;
        int purchases;
        bool timerStarted;
        bool relevant;
    };
    // A purchase rules the player out unless the timer was already running. The coin limit is
    // inclusive here, 500 passes and 501 fails, whereas the handler above already turns down 500
    // gems.
    const Case cases[] = {{"a purchaser with no timer", 80, 100, 1, false, false},
                          {"a purchaser whose timer ran first", 80, 100, 1, true, true},
                          {"level 74", 74, 100, 0, false, false},
                          {"coins above the maximum", 80, 501, 0, false, false},
                          {"coins at the maximum", 80, 500, 0, false, true}};
    auto& manager = engine::GameObject::Create("FOMOManager")->AddComponent<KVFOMOPackController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the timer started for the second case would carry over, and the later cases
        // would no longer test a player who has not seen the pack.
        CPlayerPrefs::DeleteKey(KVFOMOPackController::kEndKey);
        if (c.timerStarted) KVFOMOPackController::SetTimeShown();
        Player(c.level, 0, c.purchases);
        App::Player()->credits = engine::Decimal(c.coins);
        meta->requests.clear();
        EXPECT_EQ(KVFOMOPackController::featureRelavent(), c.relevant);
        EXPECT_EQ(manager.TryShowPopup(), c.relevant);
        EXPECT_EQ(Opened(), c.relevant ? 1 : 0);
        if (!c.relevant) continue;
        EXPECT_EQ(manager.getAccessPoint(), TrackerPurchasePoints::FOMO);
        // No separate call records the level here: it is already stored when TryShowPopup returns.
        EXPECT_EQ(KVFOMOPackController::ShowedLevel(), c.level);
        ASSERT_TRUE(manager.purchaseModel && manager.valueModel);
        EXPECT_EQ(manager.valueModel->InternalId(), "id_gems5");
        EXPECT_FLOAT_EQ(manager.purchaseModel->targetSalePrice, 19.99f);
    }
}

TEST_F(FomoPack, ProgressRoundTripsAndDeleteRemovesIt) {
    FOMOPackProgress written;
    // The level and the purchase flag are given values other than their defaults of -1 and false,
    // so a load that read nothing would fail the checks below.
    written.eventId = 7;
    written.ShowedLevel = 81;
    written.LastShownAt = kTen.ToString();
    written.purchased = true;
    written.SaveToJSON();
    FOMOPackProgress read;
    read.LoadFromJSON();
    EXPECT_EQ(read.eventId, 7);
    EXPECT_EQ(read.ShowedLevel, 81);
    EXPECT_EQ(read.LastShownAt, kTen.ToString());
    EXPECT_TRUE(read.purchased);
    read.Delete();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(FOMOPackProgress::kPrefKey));
    // A new record is used because the one that was deleted may still hold the values it loaded
    // earlier. With no key to read, loading leaves the defaults in place.
    FOMOPackProgress fresh;
    fresh.LoadFromJSON();
    EXPECT_EQ(fresh.ShowedLevel, -1);
    EXPECT_FALSE(fresh.purchased);
}

TEST_F(FomoPack, InitMakesTheHandlerCurrentAndKeepsItAfterItsOwnerLetsGo) {
    Player(80, 100);
    // Watches the handler without owning it. Once the block ends, the handler lives on only if the
    // statics hold a reference of their own.
    std::weak_ptr<FOMOPackEventHandler> weak;
    {
        auto handler = Spawned();
        weak = handler;
        EXPECT_EQ(FOMOPackEventHandler::Instance(), handler.get());
    }
    ASSERT_FALSE(weak.expired()) << "a dropped handler stays current";
    EXPECT_EQ(FOMOPackEventHandler::Instance(), weak.lock().get());
}

// ---- the sale window ----

class FomoSaleWindow : public FomoPack {
protected:
    void SetUp() override {
        FomoPack::SetUp();
        // Must come before the first OpenWindow, which looks for this component on the object made
        // from the template.
        KVFOMOSalePopup::Register();
    }
    void TearDown() override {
        // Clears up when a failed assertion ended a test early. Tests that destroy these objects
        // themselves also set both members to null, so nothing is destroyed twice.
        if (ui) engine::Destroy(&ui->gameObject());
        if (timerObject) engine::Destroy(timerObject);
        FomoPack::TearDown();
    }
    // The window as the handler opens it: shown, then Setup.
    static KVFOMOSalePopup* OpenWindow(bool isOOC = false) {
        // Goes straight to the template, so none of TryShowPopup's conditions are checked and a
        // window can be opened even after its hour. Returns null when the template or its
        // component is missing, which the callers assert on.
        engine::GameObject* go = engine::Templates::Instantiate(KVFOMOSalePopup::kTemplatePath);
        auto* popup = go ? go->GetComponent<KVFOMOSalePopup>() : nullptr;
        if (popup) popup->Setup(isOOC);
        return popup;
    }
    // The question screen with its clock; `running` starts a question with
    // `seconds` left, `completed` marks the quiz as over.
    void QuestionScreen(bool running, bool completed, float seconds) {
        timerObject = engine::GameObject::Create("Timer");
        ZBLTimerDisplay& display = timerObject->AddComponent<ZBLTimerDisplay>();
        display.SetEnabled(false);
        engine::GameObject* go = engine::GameObject::Create("Gameplay");
        go->SetActive(false);
        ui = &go->AddComponent<ZBLGameplayUI>();
        // OpenWindow passes no reference to the question screen, so the screen is published
        // through its static instance.
        ZBLGameplayUI::_Instance = ui;
        ui->timer = &display;
        ui->currentLevelData = std::make_shared<ZBLQuizProgress>();
        ui->currentLevelData->currentGameplayState = std::make_shared<ZBLGameplayState>();
        ui->currentLevelData->quizCompleted = completed;
        // This call is what starts the countdown. Without it the timer routine is not running,
        // which is how the tests stand for the gap between two questions.
        if (running) display.UpdateTime(DateTimeCheat::UtcNow(), seconds);
    }
    // A missing label yields a marker text, so a test fails with a readable mismatch instead of
    // reading through an empty reference.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    int Requests(const std::string& type) const {
        int n = 0;
        for (const auto& r : meta->requests) n += r.type == type ? 1 : 0;
        return n;
    }

    engine::Ref<ZBLGameplayUI> ui;
    engine::GameObject* timerObject = nullptr;
};

TEST_F(FomoSaleWindow, ShowsTheGemsThePriceAndTheHourCountingDown) {
    Player(75, 100);
    auto handler = Spawned();
    // The models have to exist before the window opens, because Setup fills in the amount and the
    // price from them.
    ASSERT_TRUE(handler->GeneratePackages());
    KVFOMOSalePopup* popup = OpenWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(handler->PackTimerStarted()) << "the first showing starts the pack's hour";
    EXPECT_EQ(TextOf(popup->text_coins_amount), "3,150");
    EXPECT_EQ(TextOf(popup->text_purchase_price), handler->GetPrice());
    EXPECT_FALSE(handler->GetPrice().empty());
    // The hours field appears only from a full hour upwards: 01:00:00 at the start, then 59:59 one
    // second later.
    EXPECT_EQ(TextOf(popup->timeRemaining), "LIMITED TIME: 01:00:00");
    // The main title sells gems: only the gem view may show.
    ASSERT_TRUE(popup->gemAnimator && popup->coinAnimator);
    EXPECT_TRUE(popup->gemAnimator->gameObject().activeSelf());
    EXPECT_FALSE(popup->coinAnimator->gameObject().activeSelf());

    At(TimeSpan::FromSeconds(1));
    // Moving the fixed clock runs no frames, so the label is refreshed by hand after each move.
    popup->UpdateTimeRemaining();
    EXPECT_EQ(TextOf(popup->timeRemaining), "LIMITED TIME: 59:59");
    At(TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(30));
    popup->UpdateTimeRemaining();
    EXPECT_EQ(TextOf(popup->timeRemaining), "LIMITED TIME: 00:30");
    EXPECT_TRUE(popup->gameObject().activeSelf());

    // Out of time while open: zero shown, then closed.
    At(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1));
    // Taken before the update that closes the window. The check then holds whether the window was
    // destroyed or only made inactive.
    engine::Ref<KVFOMOSalePopup> ref(popup);
    popup->UpdateTimeRemaining();
    EXPECT_FALSE(ref && ref->gameObject().activeSelf());
}

TEST_F(FomoSaleWindow, OpenedWithNoTimeLeftClosesAtOnce) {
    Player(75, 100);
    auto handler = Spawned();
    handler->SetTimeShown();
    // The first showing was stamped at 10:00, so 11:01 is one minute past the end. Setup keeps
    // that stamp and does not grant a new hour.
    At(TimeSpan::FromMinutes(61));
    KVFOMOSalePopup* popup = OpenWindow();
    ASSERT_NE(popup, nullptr);
    engine::Ref<KVFOMOSalePopup> ref(popup);
    // Closing may take a frame or two, so the state is checked after the steps and not right after
    // Setup.
    Step(2);
    EXPECT_FALSE(ref && ref->gameObject().activeSelf());
}

TEST_F(FomoSaleWindow, PausesOnlyAQuestionBeingAnsweredAndResumesOnlyWhatItStopped) {
    struct Case {
        const char* name;
        bool running;
        bool completed;
        bool paused;
    };
    // A pause needs both a running clock and an unfinished quiz. The second case has the clock but
    // no open quiz, the third an open quiz but no clock.
    const Case cases[] = {
        {"question running", true, false, true},
        {"quiz over, clock left running", true, true, false},
        {"between questions, clock stopped", false, false, false},
    };
    Player(75, 100);
    auto handler = Spawned();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionScreen(c.running, c.completed, 12.4f);
        KVFOMOSalePopup* popup = OpenWindow();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->PausedQuestion(), c.paused);
        EXPECT_EQ(engine::Scheduler::IsRunning(ui->timer->timeRemainingTimer), c.running && !c.paused)
            << "only a running question stops";
        if (c.paused) {
            EXPECT_FLOAT_EQ(popup->remainingTime, 12.4f);
        }
        // Some time passes under the window; the question keeps what it had.
        At(TimeSpan::FromSeconds(5));
        popup->Close();
        EXPECT_EQ(engine::Scheduler::IsRunning(ui->timer->timeRemainingTimer), c.running);
        if (c.paused) {
            EXPECT_FLOAT_EQ(ui->timer->TimeRemaining(), 12.4f);
            EXPECT_FLOAT_EQ(ui->currentLevelData->currentGameplayState->quizDuration, 12.4f);
        } else {
            // The kept time is written to quizDuration only on resuming, so a value other than
            // 12.4 shows that Close left a question it had not stopped alone.
            EXPECT_NE(ui->currentLevelData->currentGameplayState->quizDuration, 12.4f)
                << "nothing stopped, nothing resumed";
        }
        engine::Destroy(&ui->gameObject());
        engine::Destroy(timerObject);
        ui = nullptr;
        timerObject = nullptr;
        // Puts the clock back to ten for the next case, which again measures its five seconds from
        // there.
        At(TimeSpan());
        Step(1);
    }
}

TEST_F(FomoSaleWindow, MessagesHideItAndOkOpensItAgainOnlyWhileTimeRemains) {
    struct Case {
        const char* name;
        bool connected;
        TimeSpan okAt;
        int reopened;
    };
    const Case cases[] = {
        {"offline, time left", false, TimeSpan::FromMinutes(10), 1},
        {"failed, time left", true, TimeSpan::FromMinutes(10), 1},
        {"failed, out of time", true, TimeSpan::FromMinutes(61), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored showing would outlive the case. Record, handler and clock are all reset
        // before the next handler is made, so each case gets a full hour from ten.
        engine::PlayerPrefs::DeleteKey(FOMOPackProgress::kPrefKey);
        FOMOPackEventHandler::ResetStatics();
        At(TimeSpan());
        Player(75, 100);
        auto handler = Spawned();
        ASSERT_TRUE(handler->GeneratePackages());
        QuestionScreen(true, false, 12.4f);
        KVFOMOSalePopup* popup = OpenWindow(true);
        ASSERT_NE(popup, nullptr);
        engine::Ref<KVFOMOSalePopup> ref(popup);
        // From here the counts cover only what the purchase click and the message's OK ask for.
        meta->requests.clear();
        // Without a connection the click leads straight to the message. With one, the purchase
        // starts, the button is locked, and the message waits for the failure raised below.
        popup->OnPurchaseClicked(c.connected);
        if (c.connected) {
            ASSERT_TRUE(handler->purchaseResult) << "the window listens for the pack's result";
            EXPECT_FALSE(popup->button->IsInteractable());
            PurchasesHandler::OnPurchaseFailure.Invoke(Bought(FOMOPackEventHandler::kPackageId));
        }
        EXPECT_FALSE(ref && ref->gameObject().activeSelf()) << "hidden behind its message";
        ASSERT_EQ(Requests("KVMessagePopup"), 1);
        EXPECT_FALSE(engine::Scheduler::IsRunning(ui->timer->timeRemainingTimer))
            << "the question stays stopped behind the message";

        // The message's OK.
        At(c.okAt);
        // Retry is static because the window that asked for the message is already hidden. It
        // decides by the time left: at 10:10 it asks for the window again, at 11:01 it does not.
        KVFOMOSalePopup::Retry(true);
        EXPECT_EQ(Requests("KVFOMOSalePopup"), c.reopened);
        if (!c.reopened) {
            // With no window left to resume the question on closing, Retry has to do it, and it
            // gives back the 12.4 seconds kept since the first pause.
            EXPECT_TRUE(engine::Scheduler::IsRunning(ui->timer->timeRemainingTimer))
                << "no window again: the question runs on";
            EXPECT_FLOAT_EQ(ui->currentLevelData->currentGameplayState->quizDuration, 12.4f);
        } else {
            // The window that opens again takes the stopped question over.
            KVFOMOSalePopup* again = OpenWindow(true);
            ASSERT_NE(again, nullptr);
            EXPECT_TRUE(again->PausedQuestion());
            again->Close();
            EXPECT_TRUE(engine::Scheduler::IsRunning(ui->timer->timeRemainingTimer));
            EXPECT_FLOAT_EQ(ui->currentLevelData->currentGameplayState->quizDuration, 12.4f);
        }
        engine::Destroy(&ui->gameObject());
        engine::Destroy(timerObject);
        ui = nullptr;
        timerObject = nullptr;
        Step(1);
    }
}

TEST_F(FomoSaleWindow, ABoughtPackCountsItsGemsInAndCloses) {
    Player(75, 100);
    auto handler = Spawned();
    ASSERT_TRUE(handler->GeneratePackages());
    KVFOMOSalePopup* popup = OpenWindow();
    ASSERT_NE(popup, nullptr);
    engine::Ref<KVFOMOSalePopup> ref(popup);
    popup->OnPurchaseClicked(true);
    ASSERT_TRUE(handler->purchaseResult);
    // The test raises the completion itself, so it also adds the gems. That comes first, so the
    // player already holds the new balance when the window reacts.
    App::Player()->gems += 3150;
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought(FOMOPackEventHandler::kPackageId, 3150));
    EXPECT_TRUE(popup->madePurchase);
    EXPECT_TRUE(handler->progressData.purchased);
    EXPECT_TRUE(handler->EventCompleted());
    EXPECT_TRUE(popup->gemAnimator->gameObject().activeSelf()) << "the gems count in";
    // The window stays open while the gems count in, and these frames give the count time to
    // finish and close it.
    Step(600);
    EXPECT_FALSE(ref && ref->gameObject().activeSelf()) << "the count's end closes the window";
}

TEST_F(FomoSaleWindow, ACoinTitleShowsOnlyTheCoinView) {
    Player(75, 100);
    // A title whose FOMO currency is coins (the behaviour's base answer).
    auto coins = std::make_shared<store_test::InScene<MetaGameBehavior>>();
    // Replaces the fixture's behaviour before the window opens, because Setup picks the coin or
    // the gem view from the currency the behaviour reports.
    App::getBehavior()->metaGameBehavior = coins;
    ASSERT_EQ(MetaGameBehavior::Current().FOMOCurrencyType(), "credits");
    auto handler = Spawned();
    KVFOMOSalePopup* popup = OpenWindow();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gemAnimator && popup->coinAnimator && popup->currencyIcon);
    EXPECT_TRUE(popup->coinAnimator->gameObject().activeSelf());
    EXPECT_FALSE(popup->gemAnimator->gameObject().activeSelf());
    EXPECT_EQ(popup->currencyIcon->spriteName(), "shape/coin");
    // The fixture's own behaviour goes back in before TearDown runs.
    App::getBehavior()->metaGameBehavior = meta;
}

}  // namespace
}  // namespace offers_test
