// The golden ticket in the main title's lobby: the entry button beside the
// settings gear (shown only while the ticket is unlocked, needing a
// connection) and the trivia form of the subscription window it opens, with
// its promo, "Active", collect, message and info forms.
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "trivia/progression/ZBLSubscriptionEntryButton.h"
#include "trivia/progression/ZBLSubscriptionPopup.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace trivia_lobby_test {
namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;
using Status = KVSubscriptionManager::collectResultStatus;

// Seconds, like the epoch values beside it; Hold puts a record's start and expiry one of these on
// either side of noon.
constexpr double kDay = 24 * 3600;
// Midday on the clock of the device and the server.
constexpr double kNoon = 1'780'012'800 + 12 * 3600;
// Tests load at this level or one below it, so 13 is the first level that shows the entry and 12
// the last that does not.
constexpr int kUnlockLevel = 13;
constexpr const char* kEntryPath = "Canvas/SubscriptionEntryButton";

// Fixture that fixes the clock, keeps one subscription manager alive across stage loads and lets
// each test choose the ticket state through Hold. The usual order is Load for the stage, Hold for
// a record if one is wanted, then Open or a press on the entry. The handler is shared state: a
// record or trial count set there or on the player decides which form the next opened window
// shows.
class SubscriptionTest : public TriviaLobbyTest {
protected:
    void SetUp() override {
        // The clock is fixed before the base set-up so that whatever reads the time while the
        // fixture or the stage is built already sees noon. The value is passed in milliseconds,
        // hence the factor of 1000.
        engine::WallClock::SetFixed(engine::DateTime::FromUnixTimeMilliseconds(static_cast<long long>(kNoon * 1000)));
        TriviaLobbyTest::SetUp();
        // The game keeps its manager across scenes; the lobby's pieces find it when they start.
        engine::GameObject* managerGo = engine::GameObject::Create("Subscriptions");
        // Load replaces the scene with "Stage"; without this the manager would go with the old
        // scene and the pointers below would outlive it.
        engine::DontDestroyOnLoad(managerGo);
        manager = &managerGo->AddComponent<KVSubscriptionManager>();
        // Fetched only after the manager component exists. The null check that follows leaves
        // SetUp early instead of writing the prices through a null pointer.
        handler = SubscriptionHandler::Instance();
        ASSERT_NE(handler, nullptr);
        handler->econUpdated = true;
        // Source of the "$3.99" in the expected price lines; a change here has to be carried into
        // those strings.
        handler->_goldenTicketServerPrice = 3.99f;
        handler->_goldenTicketUnlockLevel = kUnlockLevel;
        // The collect test relies on this balance: it raises gems to 170 by hand and expects the
        // counter to begin at 50.
        App::player->gems = 50;
    }
    void TearDown() override {
        // The base tears down first, while the clock is still fixed; real time comes back only
        // when the fixture's objects are done with it.
        TriviaLobbyTest::TearDown();
        engine::WallClock::Reset();
    }

    // A record of `type` in force for a day, collected at `collected` (0: never).
    void Hold(Type type, double collected) {
        // A new model for each call, so a record collected in an earlier case cannot leak into the
        // next one. Only the slot of the given type is replaced; the other ticket's record stays
        // until a test resets it.
        auto m = std::make_shared<SubscriptionModel>();
        // With noon fixed, the record began at noon yesterday and expires at noon tomorrow. A
        // collected_at of kNoon - 60 is 11:59 today and leads to the "Active" form, while 0 leads
        // to the collect form.
        m->ParseJsonDic(Json{{"start_at", kNoon - kDay}, {"expire_at", kNoon + kDay}, {"collected_at", collected}});
        (type == Type::GOLDEN_TICKET ? handler->currentGoldenSub : handler->currentSilverSub) = m;
    }

    // Returns null both when the object is missing and when it lacks the trivia component, so
    // callers assert before using it.
    static ZBLSubscriptionEntryButton* Entry() {
        engine::GameObject* go = engine::GameObject::Find(kEntryPath);
        return go ? go->GetComponent<ZBLSubscriptionEntryButton>() : nullptr;
    }
    // The subscription window showing, or none.
    static KVSubscriptionPopup* Window() {
        // Window objects can be present without showing, so inactive ones are passed over and the
        // first active one is returned.
        for (KVSubscriptionPopup* p : engine::Object::FindObjectsOfType<KVSubscriptionPopup>())
            if (p->gameObject().activeInHierarchy()) return p;
        return nullptr;
    }
    // The main title's window opened by type, as its openers do, once it started.
    ZBLSubscriptionPopup* Open(Type type = Type::GOLDEN_TICKET) {
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVSubscriptionPopup>(true);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // Set between showing the window and the first frames run, so the type is in place when
        // the window starts and picks its form.
        popup->subPackage = type;
        RunFor(0.6);
        auto* trivia = dynamic_cast<ZBLSubscriptionPopup*>(popup);
        EXPECT_NE(trivia, nullptr) << "the main title's window is not the trivia form";
        return trivia;
    }
    // Declaring Shown here hides the base fixture's function of that name, so the GameObject form
    // is repeated beside the Text overload.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::Text>& text) { return text && text->gameObject().activeInHierarchy(); }
    // Reads the text whether or not it is visible, which lets the promo test check the silver
    // lines inside a hidden object. A missing text gives an empty string and so fails against any
    // expected wording.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    // An empty result stands for "no message showing", which is how the tests check that the
    // window's own message is absent or has gone.
    static std::string MessageTitle(KVSubscriptionPopup& popup) {
        return popup.localMessagePopup && popup.localMessagePopup->gameObject().activeInHierarchy()
                   ? popup.localMessagePopup->title->text()
                   : std::string();
    }
    // The message flyout showing, or none.
    static KVMessagePopup* Flyout() {
        // The queue name is part of the test because the same popup class also serves as an
        // ordinary window in the main queue.
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (m->gameObject().activeInHierarchy() && m->myQueueName == "queue_flyout") return m;
        return nullptr;
    }
    // Counts showing and waiting windows together: 2 means one on screen and one behind it, 0
    // means the queue is empty.
    static int Queued(const char* queue) { return MXRWindow::GetActiveAndQueuedWindowCountForQueue(queue); }
    // Every link from the collector to the coin text may be null, and a break anywhere gives an
    // empty string instead of a crash.
    static std::string GemViewText(ZBLSubscriptionPopup& popup) {
        CurrencyStatView* view = popup.collectGemCollector ? popup.collectGemCollector->StatView.get() : nullptr;
        return view && view->getText() && view->getText()->getCoinText() ? view->getText()->getCoinText()->text()
                                                                          : std::string();
    }

    // Not owned here: the manager belongs to its game object, which survives the stage loads a
    // test makes.
    KVSubscriptionManager* manager = nullptr;
    SubscriptionHandler* handler = nullptr;
};

// ---- the entry button ----

TEST_F(SubscriptionTest, TheEntryShowsAndTakesTapsOnlyWhileTheGoldenTicketIsUnlocked) {
    // Level 12, one short of the unlock level and with no record held, so neither reason for
    // showing the entry applies.
    Load(kUnlockLevel - 1);
    ZBLSubscriptionEntryButton* entry = Entry();
    ASSERT_NE(entry, nullptr) << "the lobby has no golden ticket entry";
    ASSERT_TRUE(entry->cg && entry->layoutElement && entry->targetButton);
    EXPECT_EQ(entry->framesToSkip, 60);
    EXPECT_EQ(entry->cg->alpha(), 0.0f) << "checked once at start, before the first 60 frames";
    EXPECT_FALSE(entry->cg->interactable());
    int clicks = 0;
    // A listener of the test's own counts clicks, so a tap that arrives is noticed even if it
    // opens no window.
    entry->targetButton->onClick().AddListener([&] { ++clicks; });
    // The plain Tap is used because the tap is meant to miss; Tapped would report that as a
    // failure.
    engine::testing::Tap(kEntryPath);
    Step(2);
    EXPECT_EQ(clicks, 0) << "a locked entry ignores taps";
    EXPECT_EQ(Window(), nullptr);
    SaveShot("subscription/entry-locked");

    // Reaching the unlock level shows it at the next check, not before.
    App::player->SetLevel(kUnlockLevel);
    int frames = 0;
    // The 200 frame limit ends the loop if the entry never appears, so the test fails on the alpha
    // check instead of hanging.
    while (entry->cg->alpha() == 0.0f && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(entry->cg->alpha(), 1.0f);
    EXPECT_TRUE(entry->cg->interactable());
    // The level can change at any point between two checks, so the wait may be anything up to a
    // full interval of 60, plus one frame of slack.
    EXPECT_LE(frames, 61) << "re-checked every 60 frames";
    SaveShot("subscription/entry-unlocked");
    ASSERT_TRUE(Tapped(kEntryPath));
    EXPECT_EQ(clicks, 1);

    // An active golden ticket keeps it shown below the level too.
    App::player->SetLevel(1);
    // At level 1 the unlock level no longer counts, so the held record alone must keep the entry
    // visible.
    Hold(Type::GOLDEN_TICKET, kNoon);
    // 61 frames reach past a whole check interval wherever the counter stands, so at least one
    // check has run with the new state.
    Step(61);
    EXPECT_EQ(entry->cg->alpha(), 1.0f);
    // With the record gone and the level still 1, both reasons are missing and the next check must
    // hide the entry again.
    handler->currentGoldenSub.reset();
    Step(61);
    EXPECT_EQ(entry->cg->alpha(), 0.0f);
    EXPECT_FALSE(entry->cg->interactable());
}

TEST_F(SubscriptionTest, WithoutAConnectionTheEntryTellsAndOpensNothing) {
    Load(kUnlockLevel);
    ZBLSubscriptionEntryButton* entry = Entry();
    ASSERT_NE(entry, nullptr);
    // Given a known value first, so the later comparison proves that the offline press left the
    // purchase point alone.
    KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::Unknown);
    // Hands the button the connection result directly, so the outcome does not depend on the
    // network of the machine running the test.
    entry->targetButton->OnConnectionClick(false);
    RunFor(0.6);
    KVMessagePopup* flyout = Flyout();
    ASSERT_NE(flyout, nullptr) << "no message flyout";
    EXPECT_EQ(flyout->title->text(), "INTERNET REQUIRED");
    EXPECT_EQ(flyout->message->text(),
              "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try "
              "again!");
    // Must stop the test when it fails, since the lines below index the first two buttons.
    ASSERT_GE(flyout->response_buttons.size(), 2u);
    EXPECT_TRUE(flyout->response_buttons[0]->gameObject().activeSelf());
    EXPECT_EQ(flyout->response_buttons_text[0]->text(), "OK");
    EXPECT_FALSE(flyout->response_buttons[1]->gameObject().activeSelf()) << "one button";
    EXPECT_FALSE(flyout->close_button->gameObject().activeSelf()) << "no close button";
    EXPECT_FALSE(flyout->collectGroup->activeSelf()) << "no collect amount";
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::Unknown);
    SaveShot("subscription/entry-offline");
    flyout->response_buttons[0]->Press();
    RunFor(0.6);
    EXPECT_EQ(Flyout(), nullptr) << "OK closes it";
    // The message lived in the flyout queue; an empty main queue shows that no ticket window was
    // left waiting behind it.
    EXPECT_EQ(Queued("queue_main"), 0);
}

TEST_F(SubscriptionTest, WithAConnectionTheEntryQueuesTheGoldenTicketAndMarksThePurchase) {
    Load(kUnlockLevel);
    ZBLSubscriptionEntryButton* entry = Entry();
    ASSERT_NE(entry, nullptr);
    // A window already showing keeps its place: the ticket waits behind it.
    auto* first = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(true);
    ASSERT_NE(first, nullptr);
    // Only the first of the two response buttons is enabled; pressing it later is what frees the
    // main queue for the ticket.
    first->SetupMessage("HELLO", "first", {true, false}, {"OK"}, false, {}, engine::Decimal::MinusOne, "",
                        engine::TextAnchor::MiddleCenter, nullptr, false);
    RunFor(0.6);
    entry->targetButton->OnConnectionClick(true);
    RunFor(0.6);
    // The purchase point is marked at the press, while the ticket window is still waiting its
    // turn.
    EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::GT_button_lobby);
    EXPECT_EQ(Window(), nullptr) << "queued, not shown first";
    EXPECT_EQ(Queued("queue_main"), 2);
    // Closing the first window lets the queue bring up the ticket; the time run afterwards covers
    // both the closing and the opening.
    first->response_buttons[0]->Press();
    RunFor(0.8);
    auto* popup = dynamic_cast<ZBLSubscriptionPopup*>(Window());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->subPackage, Type::GOLDEN_TICKET);
    EXPECT_TRUE(Shown(popup->goldenTicketPromoObject));

    // The purchase it starts carries the entry's purchase point (no store runs
    // here, so it fails and says so).
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
    // The current point was set to Unknown just before, so finding the lobby value afterwards
    // shows that the purchase took it from the entry point stored at the press.
    popup->goldenTicketPromoPurchaseButton->OnConnectionClick(true);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::GT_button_lobby);
    EXPECT_EQ(MessageTitle(*popup), "PURCHASE FAILED");
}

// ---- the window's forms ----

TEST_F(SubscriptionTest, ThePromoShowsTheTrivaTextsWithTheTrialOrTheWeeklyPrice) {
    // The trial fields are numbers of trials already used, so 0 leaves a trial open. The golden
    // count alone decides between header and price, while the extra trial lines need both tickets'
    // trials unused.
    struct Case {
        const char* name;
        int goldenTrials, silverTrials;
        bool trialLines, header, cost;
        std::string costText;
    };
    const std::vector<Case> cases = {
        {"both trials open", 0, 0, true, true, false, ""},
        {"only the golden trial open", 0, 1, false, true, false, ""},
        {"no trial left", 1, 0, false, false, true, "$3.99 / week"},
    };
    Load(kUnlockLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, because the window fills its texts from these counts when it starts.
        App::player->Properties().numTrialSubs = c.goldenTrials;
        App::player->Properties().numTrialSubs_Silver = c.silverTrials;
        // The main title opens on the golden ticket whatever is asked for.
        ZBLSubscriptionPopup* popup = Open(Type::SILVER_TICKET);
        ASSERT_NE(popup, nullptr);
        // Silver was asked for in Open, so this shows the window replacing the requested type
        // rather than merely keeping a default.
        EXPECT_EQ(popup->subPackage, Type::GOLDEN_TICKET);
        EXPECT_TRUE(Shown(popup->goldenTicketPromoObject));
        EXPECT_FALSE(Shown(popup->silverTicketPromoObject));
        EXPECT_FALSE(Shown(popup->collectObject));
        EXPECT_EQ(TextOf(popup->goldenTicketPromoAppleMulti), "100% More Stars");
        EXPECT_EQ(TextOf(popup->goldenTicketPromoDailyCoins), "120 Gems Every Day");
        EXPECT_EQ(Shown(popup->goldenTicketTrialDescsObject), c.trialLines);
        EXPECT_EQ(Shown(popup->goldenTicketButtonHeader), c.header);
        EXPECT_EQ(Shown(popup->goldenTicketCostText), c.cost) << "the weekly price line";
        if (c.cost) {
            EXPECT_EQ(TextOf(popup->goldenTicketCostText), c.costText);
        }
        if (c.header) {
            EXPECT_EQ(TextOf(popup->goldenTicketPromoTrialText1), "START YOUR 3 DAY FREE TRIAL");
            EXPECT_EQ(TextOf(popup->goldenTicketPromoTrialText2), "Then $3.99 per week");
            // The silver lines are filled too, though this title never shows them.
            EXPECT_EQ(TextOf(popup->silverTicketPromoPurchaseCostText), "First 3 days FREE, then $3.99 per week");
            EXPECT_EQ(TextOf(popup->silverTicketPromoTrialText1), "Start your 3 day free trial");
            // The silver promo object is hidden as a whole, so activeInHierarchy would be false in
            // any case; activeSelf tests the line's own switch.
            EXPECT_FALSE(popup->silverTicketCostText->gameObject().activeSelf());
        }
        EXPECT_TRUE(popup->goldenTicketPromoPurchaseButton->IsInteractable());
        EXPECT_FALSE(popup->silverTicketPromoPurchaseButton->gameObject().activeSelf());
        // Each case gets its own picture name: trial lines give "trial", a header without them
        // "golden-trial", and neither "weekly".
        SaveShot(std::string("subscription/promo-") + (c.trialLines ? "trial" : c.header ? "golden-trial" : "weekly"));
        // Closed within the loop, because a window left open would make the next Open wait behind
        // it in the main queue.
        popup->goldenTicketPromoCloseButton->Press();
        RunFor(0.6);
        EXPECT_EQ(Queued("queue_main"), 0);
    }
}

TEST_F(SubscriptionTest, AnActiveTicketCollectedTodayShowsActiveWithTheButtonOff) {
    struct Case {
        const char* name;
        Type held;
    };
    for (const Case& c : {Case{"golden", Type::GOLDEN_TICKET}, Case{"silver", Type::SILVER_TICKET}}) {
        SCOPED_TRACE(c.name);
        Load(kUnlockLevel);
        // The handler's records outlive the stage load, so the golden record of the first case
        // would otherwise still be in force in the silver one.
        handler->currentGoldenSub.reset();
        handler->currentSilverSub.reset();
        Hold(c.held, kNoon - 60);
        // Written on both passes, since the stored value of 1 from the golden case would otherwise
        // carry into the silver case.
        engine::PlayerPrefs::SetInt(KVSubscriptionManager::kGoldenPurchasedKey, c.held == Type::GOLDEN_TICKET ? 1 : 0);
        ZBLSubscriptionPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Holds for the silver record too: either ticket collected today leads to the golden form
        // with "Active" in place of the price.
        EXPECT_EQ(popup->subPackage, Type::GOLDEN_TICKET) << "the status is the golden promo";
        EXPECT_TRUE(Shown(popup->goldenTicketPromoObject));
        EXPECT_FALSE(Shown(popup->collectObject));
        EXPECT_FALSE(Shown(popup->statusObject));
        EXPECT_TRUE(Shown(popup->goldenTicketCostText));
        EXPECT_EQ(TextOf(popup->goldenTicketCostText), "Active");
        EXPECT_FALSE(Shown(popup->goldenTicketButtonHeader));
        EXPECT_FALSE(Shown(popup->goldenTicketTrialDescsObject));
        EXPECT_FALSE(popup->goldenTicketPromoPurchaseButton->IsInteractable());
        if (c.held == Type::GOLDEN_TICKET) SaveShot("subscription/active");
        popup->goldenTicketPromoCloseButton->Press();
        RunFor(0.6);
        EXPECT_EQ(Queued("queue_main"), 0);
    }
}

TEST_F(SubscriptionTest, ASuccessfulCollectCountsTheGemsUpFromTheOldBalanceThenCloses) {
    Load(kUnlockLevel);
    Hold(Type::GOLDEN_TICKET, 0);
    ZBLSubscriptionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    bool closed = false;
    // The lambda refers to a local, so the window must close before the test ends; the wait near
    // the end sees to that.
    popup->onCloseAction = [&] { closed = true; };
    ASSERT_TRUE(Shown(popup->collectObject));
    EXPECT_FALSE(Shown(popup->goldenTicketPromoObject));
    EXPECT_EQ(TextOf(popup->coinCollectAmountText), "120");
    SaveShot("subscription/collect");

    // The manager has paid: the window hears the answer it asked for.
    popup->collectButton->OnConnectionClick(true);
    // Checked before the answer is sent: without a listener the Invoke would do nothing and the
    // later failures would be harder to trace.
    ASSERT_EQ(manager->onCollectAttemptResult.count(), 1) << "the window listens for its collect";
    // The test plays the manager's part by paying 120 onto 50 before it answers, so the window
    // finds the new balance already in place.
    App::player->gems = 170;
    manager->onCollectAttemptResult.Invoke(true, Status::success);
    EXPECT_EQ(manager->onCollectAttemptResult.count(), 0) << "detached at the answer";
    ASSERT_TRUE(popup->collectGemCollector->IsPlaying());
    // The window has to work backwards: the balance is already 170, and taking off the 120
    // collected gives the 50 it starts from.
    EXPECT_EQ(GemViewText(*popup), "50") << "from the old balance";
    RunFor(0.9);
    SaveShot("subscription/collect-count-up");
    EXPECT_TRUE(Window() != nullptr) << "open while the gems count";
    EXPECT_FALSE(closed);
    // The closing follows the length of the count, so the test steps until the window has gone
    // rather than for a fixed time.
    ASSERT_TRUE(StepUntil([&] { return Window() == nullptr; }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Queued("queue_main"), 0);
}

TEST_F(SubscriptionTest, AFailedCollectTellsOnlyWhenTheServerDidNotAnswer) {
    struct Case {
        const char* name;
        Status status;
        bool message;
    };
    const std::vector<Case> cases = {
        {"no answer", Status::no_response, true},
        {"refused", Status::no_success, false},
        {"not ready here", Status::local_not_ready, false},
        {"no ticket data", Status::no_sub_data, false},
    };
    Load(kUnlockLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renewed for each case with collected_at 0, so that every window opens on the collect
        // form.
        Hold(Type::GOLDEN_TICKET, 0);
        ZBLSubscriptionPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Shown(popup->collectObject));
        const int gems = App::player->gems;
        // Calls the handler of the answer directly, without a collect request, so each status is
        // tested apart from the manager.
        popup->CollectAttemptResult(false, c.status);
        EXPECT_FALSE(popup->collectGemCollector->IsPlaying()) << "no payout";
        EXPECT_EQ(MessageTitle(*popup), c.message ? "INTERNET REQUIRED" : "");
        RunFor(0.6);
        EXPECT_EQ(App::player->gems, gems);
        if (!c.message) {
            EXPECT_EQ(Window(), nullptr) << "closed without a message";
            // The window has closed itself here; the rest of the loop covers only the case that
            // keeps it open with a message.
            continue;
        }
        ASSERT_EQ(Window(), popup);
        EXPECT_EQ(MessageTitle(*popup), "INTERNET REQUIRED");
        EXPECT_FALSE(Shown(popup->collectObject));
        SaveShot("subscription/collect-no-answer");
        // OK goes back to the form the ticket's state asks for.
        popup->localMessagePopup->response_buttons[0]->Press();
        RunFor(0.3);
        EXPECT_EQ(MessageTitle(*popup), "");
        EXPECT_TRUE(Shown(popup->collectObject));
        // The collect form is showing again after OK, so the window is closed by hand to leave the
        // queue empty for the next case.
        popup->ClosePopup();
        RunFor(0.6);
        EXPECT_EQ(Window(), nullptr);
    }
}

TEST_F(SubscriptionTest, AnAdvertOfTheTicketIsCountedOnce) {
    Load(kUnlockLevel + 4);
    auto* opened = MetaGameBehavior::Current().ShowUGUIMonolith<KVSubscriptionPopup>(true);
    ASSERT_NE(opened, nullptr);
    // Set after the window is made but before any frame runs, since its start reads the flag,
    // records the advert and clears it.
    opened->showingAdvertisement = true;
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
    RunFor(0.6);
    EXPECT_FALSE(opened->showingAdvertisement);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::GT_Promo_popup_Interval_Lvl);
    EXPECT_EQ(KVSubscriptionManager::TimesAdvertisedToday(), 1);
    // The level recorded is the player's own, 13 + 4 = 17, not the unlock level.
    EXPECT_EQ(KVSubscriptionManager::LastLevelAdvertised(), kUnlockLevel + 4);
    // A later form of the same window is no advert.
    opened->InitPromoPopup();
    // The flag was cleared by the first form, so building the promo again leaves the count at 1.
    EXPECT_EQ(KVSubscriptionManager::TimesAdvertisedToday(), 1);
}

TEST_F(SubscriptionTest, TheInfoPageExplainsTheTicketShown) {
    struct Case {
        Type type;
        std::vector<std::string> lines;
    };
    const std::string third = "If you miss a day of free gems, unfortunately they go away";
    const std::string fourth =
        "You may cancel anytime through your cell phone account settings, and your benefits continue through the end "
        "of your subscription period";
    const std::vector<Case> cases = {
        {Type::GOLDEN_TICKET,
         {"Golden Ticket is a weekly, automatically renewing subscription",
          "While you have a Vavede Zarade, you earn double Stars and collect free gems every day", third, fourth}},
        {Type::SILVER_TICKET,
         {"Silver Ticket is a weekly, automatically renewing subscription",
          "While you have a Silver Ticket, you're awarded a number of free gems every day", third, fourth}},
    };
    Load(kUnlockLevel);
    ZBLSubscriptionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Guards the loop below, which indexes four lines on the window and four in each case.
    ASSERT_EQ(popup->infoLines.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        // Assigned on the open window because Open always ends on the golden ticket; InitInfoPopup
        // then picks its wording from this field.
        popup->subPackage = c.type;
        popup->InitInfoPopup();
        EXPECT_TRUE(Shown(popup->infoObject));
        EXPECT_FALSE(Shown(popup->statusObject));
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(TextOf(popup->infoLines[i]), c.lines[i]) << "line " << i + 1;
        if (c.type == Type::GOLDEN_TICKET) SaveShot("subscription/info");
        popup->infoCloseButton->Press();
        // No frame is run after the press: the switch from the info page to the status form has to
        // happen within the click itself.
        EXPECT_FALSE(Shown(popup->infoObject));
        EXPECT_TRUE(Shown(popup->statusObject)) << "back to the status form";
    }
}

}  // namespace
}  // namespace trivia_lobby_test
