// The offers that run as live events, on the main title with the wall clock
// fixed: Free Friday's free entry, its once-per-event announcement record and
// knob; the flash sale's status tests, reminder and purchase results.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KavelinEventsController.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/EventListItem.h"
#include "events/framework/EventTemplates.h"
#include "offers/flashsale/EventListItemContentFlashSale.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "offers/flashsale/NewUserFlashSalePopup.h"
#include "offers/freefriday/EventListItemContentFreeFriday.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"
#include "offers/freefriday/ZBLFreeFridayPopup.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/windows/MXRWindow.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/store/screens/StoreScreenFixture.h"
#include "tests/support/NotificationRecords.h"
#include "trivia/quiz/ZBLEcon.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using harbrook::plugins::NotificationType;

// The tests count their times from this instant, so each expected delay or countdown can be worked
// out by hand.
const DateTime kNow(2026, 6, 5, 10, 0, 0, engine::DateTimeKind::Utc);

// Both handlers keep class-wide state: the current instance, the announcement flag, the unlock
// level and the purchase point. The fixture therefore resets those statics on both sides of each
// test, and pins the clock and the time zone, so that results don't depend on test order or on the
// machine.
class LiveEventOfferRulesTest : public store_screens::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        // With a zero offset, local noon and UTC noon are the same instant. The reminder test
        // relies on this when it expects 12:00 UTC.
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        ZBLFreeFridayEventHandler::ResetStatics();
        NewUserFlashSaleEventHandler::ResetStatics();
        hbtest::StartNotifications();
    }
    void TearDown() override {
        // The statics and the clock go back before the base fixture is torn down, the reverse of
        // the order in SetUp.
        ZBLFreeFridayEventHandler::ResetStatics();
        NewUserFlashSaleEventHandler::ResetStatics();
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    static void Level(int level) { App::Player()->SetLevel(level); }
    // Builds the schedule entry a handler is initialised from. It began an hour before kNow, so
    // the event is already running, and only its end differs between tests.
    static std::shared_ptr<GameEventV2> Record(const std::string& type, int id, DateTime end) {
        auto record = std::make_shared<GameEventV2>();
        record->type = type;
        record->id = id;
        record->timeStart = kNow - TimeSpan::FromHours(1);
        record->timeEnd = end;
        return record;
    }
    // Takes a handler through PreInit and then Init with the same record. The returned pointer is
    // its only owner here, so the caller must hold it for as long as the offer should count as
    // live.
    static std::shared_ptr<ZBLFreeFridayEventHandler> FreeFriday(int id, DateTime end = kNow + TimeSpan::FromDays(1)) {
        auto handler = std::make_shared<ZBLFreeFridayEventHandler>();
        auto record = Record(ZBLFreeFridayEventHandler::FREE_FRIDAY_ID, id, end);
        handler->PreInit(record);
        handler->Init(record);
        return handler;
    }
    // Reads back what the handler saved. The event's type string doubles as the preference key,
    // and the value is JSON with the event id and the announced flag.
    static engine::Json SavedFreeFriday() {
        return engine::ParseJson(CPlayerPrefs::GetString(ZBLFreeFridayEventHandler::FREE_FRIDAY_ID));
    }
    // Usable only while the title's economy is a ZBLEcon, because the result of the cast is
    // dereferenced directly.
    static ZBLEcon& Econ() { return *dynamic_cast<ZBLEcon*>(App::getGameEcon()); }
};

// ---- creation ----

TEST_F(LiveEventOfferRulesTest, TheDefaultTableRowsMakeBothHandlers) {
    // The table pairs an event type with a handler class name, and KVEventHandler::Create turns
    // that name into an object. A row whose class isn't registered would show up as a null
    // handler.
    const auto& defaults = KavelinEventsController::DefaultTypeLookup();
    for (const char* type : {"FreeFriday", "FlashSale"}) {
        SCOPED_TRACE(type);
        auto row = std::find_if(defaults.begin(), defaults.end(), [&](const auto& r) { return r.first == type; });
        ASSERT_NE(row, defaults.end());
        std::shared_ptr<KVEventHandler> made = KVEventHandler::Create(row->second);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->HandlerClassName(), row->second);
        // The class name is only a string the object reports. The cast checks that the object
        // really has the type that goes with the event.
        const bool right = std::string(type) == "FreeFriday"
                               ? dynamic_cast<ZBLFreeFridayEventHandler*>(made.get()) != nullptr
                               : dynamic_cast<NewUserFlashSaleEventHandler*>(made.get()) != nullptr;
        EXPECT_TRUE(right);
    }
}

// ---- Free Friday ----

TEST_F(LiveEventOfferRulesTest, FreeFridayFreesTheEntryAndAnnouncesOnlyAboveItsLevel) {
    struct Case {
        int level;
        bool free;
    };
    // The unlock level is 3 unless a knob moves it, and the comparison is strict: level 3 pays and
    // sees nothing, level 4 plays free and gets the announcement.
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.level);
        // Both rounds use event 7, so a record left by the earlier round would decide whether this
        // one still announces.
        CPlayerPrefs::DeleteKey(ZBLFreeFridayEventHandler::FREE_FRIDAY_ID);
        Level(c.level);
        auto handler = FreeFriday(7);
        EXPECT_EQ(ZBLFreeFridayEventHandler::Instance, handler.get());
        EXPECT_EQ(handler->AllowFreeCost(), c.free);
        // The quiz cost follows the live handler: it is 0 exactly when the handler allows free
        // entry, so the two must agree at both levels.
        EXPECT_EQ(Econ().dynamicQuizEntryCost() == 0, c.free);
        EXPECT_EQ(handler->OnGameSceneBegan(), c.free);
        // The flag is saved only when the popup was really due. At level 3 the record exists with
        // false, which leaves the announcement open for later.
        EXPECT_EQ(SavedFreeFriday()[ZBLFreeFridayEventHandler::PROMPTED_EVENT_POPUP], c.free);
        // Once shown it does not show again in the same run.
        EXPECT_FALSE(handler->OnGameSceneBegan());
    }
}

TEST_F(LiveEventOfferRulesTest, FreeFridayAnnouncesOncePerEventAcrossRestarts) {
    Level(4);
    {
        // The inner block stands for one run of the app: leaving it destroys the handler, while
        // the saved record stays in the preferences.
        auto first = FreeFriday(7);
        ASSERT_TRUE(first->OnGameSceneBegan());
    }
    // Destroying the handler also clears the class-wide pointer, so code that asks for the current
    // event finds null and not a dead object.
    EXPECT_EQ(ZBLFreeFridayEventHandler::Instance, nullptr);
    // A restart forgets the class-wide flag; the record brings it back.
    ZBLFreeFridayEventHandler::ResetStatics();
    auto again = FreeFriday(7);
    // Init found a record with the same id, 7, and copied its true flag into the static, which is
    // why the next scene start stays quiet.
    EXPECT_TRUE(ZBLFreeFridayEventHandler::HasPromptedPopup);
    EXPECT_FALSE(again->OnGameSceneBegan());
    // Another event replaces the record and announces again.
    auto next = FreeFriday(8);
    // A different id makes Init write a fresh record with the flag down. Ids 7 and 8 are thus two
    // events, each with one announcement of its own.
    EXPECT_EQ(SavedFreeFriday()["id"], 8);
    EXPECT_FALSE(ZBLFreeFridayEventHandler::HasPromptedPopup);
    EXPECT_TRUE(next->OnGameSceneBegan());
    EXPECT_EQ(SavedFreeFriday()[ZBLFreeFridayEventHandler::PROMPTED_EVENT_POPUP], true);
}

TEST_F(LiveEventOfferRulesTest, FreeFridayReplacesAnUnusableRecord) {
    Level(4);
    // The entries fail in different ways: empty text, text that isn't JSON, an array, an object
    // with no id, and a record for event 6. A true flag counts only beside the id of the running
    // event, so the last two must not silence event 7.
    for (const char* stored : {"", "not json", "[1]", "{}", R"({"prompted_event_popup": true})",
                               R"({"id": 6, "prompted_event_popup": true})"}) {
        SCOPED_TRACE(stored);
        CPlayerPrefs::SetString(ZBLFreeFridayEventHandler::FREE_FRIDAY_ID, stored);
        // The static is raised on purpose before Init. Had it started as false, the check below
        // would pass even if Init left it untouched.
        ZBLFreeFridayEventHandler::HasPromptedPopup = true;
        auto handler = FreeFriday(7);
        EXPECT_FALSE(ZBLFreeFridayEventHandler::HasPromptedPopup);
        EXPECT_EQ(SavedFreeFriday()["id"], 7);
        EXPECT_EQ(SavedFreeFriday()[ZBLFreeFridayEventHandler::PROMPTED_EVENT_POPUP], false);
    }
    // The id stored as text still names the same event.
    CPlayerPrefs::SetString(ZBLFreeFridayEventHandler::FREE_FRIDAY_ID, R"({"id": "7", "prompted_event_popup": true})");
    // The stored id is the text "7" and the event's id is the number 7. They must match, otherwise
    // a player who has seen the popup would get it again.
    auto kept = FreeFriday(7);
    EXPECT_TRUE(ZBLFreeFridayEventHandler::HasPromptedPopup);
}

TEST_F(LiveEventOfferRulesTest, FreeFridayEntryEndsAtTheEventsEnd) {
    Level(10);
    // The event ends at 10:05:00. At 10:04:59 entry is still free; at 10:05:00 sharp the event is
    // completed and the quiz has a price again, so the end instant itself is not part of the
    // event.
    auto handler = FreeFriday(7, kNow + TimeSpan::FromMinutes(5));
    EXPECT_TRUE(handler->AllowFreeCost());
    engine::WallClock::SetFixed(kNow + TimeSpan::FromMinutes(5) - TimeSpan::FromSeconds(1));
    EXPECT_TRUE(handler->AllowFreeCost());
    engine::WallClock::SetFixed(kNow + TimeSpan::FromMinutes(5));
    EXPECT_TRUE(handler->EventCompleted());
    EXPECT_FALSE(handler->AllowFreeCost());
    EXPECT_NE(Econ().dynamicQuizEntryCost(), 0);
}

TEST_F(LiveEventOfferRulesTest, FreeFridayButtonsLeaveTheSavedFlagAlone) {
    Level(4);
    auto handler = FreeFriday(7);
    // Pressing either button must not use up the announcement. The flag belongs to the scene
    // start, so a player who pressed a button first still gets the popup there.
    handler->OnMainMenuButtonPressed(true);
    handler->OnGameButtonPressed(false);
    EXPECT_FALSE(ZBLFreeFridayEventHandler::HasPromptedPopup);
    EXPECT_EQ(SavedFreeFriday()[ZBLFreeFridayEventHandler::PROMPTED_EVENT_POPUP], false);
    // The announcement still comes when the game scene begins.
    EXPECT_TRUE(handler->OnGameSceneBegan());
}

TEST_F(LiveEventOfferRulesTest, FreeFridayUnlockKnobMovesTheLevelOnlyWhenItParses) {
    struct Case {
        const char* knob;
        int level;
    };
    // The whole text has to be a number. "5x" is not read as 5; like "x" and the empty text it
    // leaves the level at 3.
    for (const Case& c : {Case{"5", 5}, Case{"x", 3}, Case{"5x", 3}, Case{"", 3}}) {
        SCOPED_TRACE(c.knob);
        // The level is static, so a 5 from the first round could otherwise reach the next one,
        // which expects 3.
        ZBLFreeFridayEventHandler::ResetStatics();
        engine::Json knobs = engine::Json::object();
        knobs["ff_pu"] = c.knob;
        // The knob is one text member of a JSON object kept under a single preference. It has to
        // be stored before the handler is made, because the handler reads it while being set up.
        engine::PlayerPrefs::SetString("zezi_daraplay", engine::Dump(knobs));
        auto handler = FreeFriday(7);
        EXPECT_EQ(ZBLFreeFridayEventHandler::PopupUnlockLevel, c.level);
    }
}

TEST_F(LiveEventOfferRulesTest, FreeFridayTexts) {
    auto handler = FreeFriday(7);
    EXPECT_EQ(handler->GetMainMenuButtonText(), "FREE FRIDAY!");
    EXPECT_EQ(handler->GetGameButtonText(), "FREE FRIDAY");
    EXPECT_EQ(handler->GetEventDisplayName(), "FREE FRIDAY");
    EXPECT_EQ(EventListItemContentFreeFriday::RowText(),
              "It's FREE FRIDAY!\nPlay all you want for free\nwhile the event lasts!");
}

// ---- flash sale ----

TEST_F(LiveEventOfferRulesTest, FlashSaleStatusByLevelAndPurchases) {
    // Completed and hidden are different states. A non-purchaser at level 10 is hidden but not
    // completed, so the event stays valid and can appear at 11. A purchaser below the knob's level
    // is completed, which makes the event invalid.
    struct Case {
        const char* name;
        int level;
        int purchases;
        int purchaserKnob;
        bool bought;
        bool completed;
        bool hidden;
        bool autoShows;
    };
    // The two level rules differ at their edge: a non-purchaser must be above 10, while a
    // purchaser with the knob at 20 qualifies at 20 itself. A knob of -1 shuts purchasers out at
    // any level, and a bought sale is over even for a level 30 player.
    const Case cases[] = {
        {"non-purchaser at 10", 10, 0, -1, false, false, true, false},
        {"non-purchaser at 11", 11, 0, -1, false, false, false, true},
        {"purchaser, knob off", 30, 1, -1, false, true, true, false},
        {"purchaser, knob 20 at 20", 20, 2, 20, false, false, false, true},
        {"purchaser, knob 20 at 19", 19, 2, 20, false, true, true, false},
        {"bought", 30, 0, -1, true, true, true, false},
    };
    // The knob lives in the shared economy object, so its value is kept here and put back after
    // the loop for the tests that follow.
    const int knob = Econ().flashSalesPurchaserUnlockLevel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level(c.level);
        App::Player()->num_purchase = c.purchases;
        Econ().flashSalesPurchaserUnlockLevel = c.purchaserKnob;
        if (c.bought)
            CPlayerPrefs::SetBool(NewUserFlashSaleEventHandler::kPurchasedKey, true);
        else
            CPlayerPrefs::DeleteKey(NewUserFlashSaleEventHandler::kPurchasedKey);
        // No Init is called: these status answers come from the player, the economy and the
        // purchased key, without a schedule record.
        NewUserFlashSaleEventHandler sale;
        EXPECT_EQ(sale.EventCompleted(), c.completed);
        EXPECT_EQ(sale.IsEventValid(), !c.completed);
        EXPECT_EQ(sale.IsEventHidden(), c.hidden);
        // Nothing opens by itself before a category quiz is completed.
        EXPECT_FALSE(sale.OnMenuLoaded());
        // Completing a category arms the automatic opening, but doesn't grant it. Level, purchases
        // and the purchased key are still weighed, so three of the six rows stay closed... only
        // the eligible rows open.
        sale.OnCategoryComplete();
        EXPECT_EQ(sale.EligibleToAutoShow(), c.autoShows);
    }
    Econ().flashSalesPurchaserUnlockLevel = knob;
    App::Player()->num_purchase = 0;
    CPlayerPrefs::DeleteKey(NewUserFlashSaleEventHandler::kPurchasedKey);
}

TEST_F(LiveEventOfferRulesTest, FlashSaleRemindsAtNoonTheDayBeforeItsEnd) {
    Level(11);
    // An 08:00 end makes the rule visible: the reminder belongs to noon on the day before, 7 June
    // 12:00, and not to a fixed number of hours before the end.
    const DateTime end(2026, 6, 8, 8, 0, 0, engine::DateTimeKind::Utc);
    NewUserFlashSaleEventHandler sale;
    sale.Init(Record(NewUserFlashSaleEventHandler::kEventType, 121, end));
    EXPECT_EQ(NewUserFlashSaleEventHandler::Instance(), &sale);
    const auto pending = hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE);
    ASSERT_EQ(pending.size(), 1u);
    // The device is told the delay from the game clock's now.
    const auto posts = hbtest::PostsOf(NotificationType::ZBL_FLASH_SALE);
    ASSERT_EQ(posts.size(), 1u);
    // From 5 June 10:00 to 7 June 12:00 is 2 days and 2 hours, so the device must be handed 180000
    // seconds.
    const TimeSpan delay = DateTime(2026, 6, 7, 12, 0, 0, engine::DateTimeKind::Utc) - kNow;
    EXPECT_EQ(posts[0].seconds, std::to_string(static_cast<long long>(delay.TotalSeconds())));
    EXPECT_EQ(pending[0].message, "The 75% off Gems and Coins sale ends today");

    // Another package's purchase reschedules it; the sale's own ends it.
    PurchaseModel other;
    other.id = "id_coins_1";
    PurchasesHandler::OnPurchaseCompleted.Invoke(other);
    // The count is still one, so rescheduling replaces the earlier reminder and does not add a
    // second.
    EXPECT_EQ(hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE).size(), 1u);
    EXPECT_FALSE(CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey));
    bool told = false;
    // The handler reports a purchase through this one callback, which the sale window sets in
    // normal use. Here it stands in for the window and keeps the success flag.
    sale.purchaseResult = [&](bool success, const PurchaseModel*) { told = success; };
    PurchaseModel bought;
    bought.id = "id_flash_sale";
    PurchasesHandler::OnPurchaseCompleted.Invoke(bought);
    EXPECT_TRUE(told);
    // The key is what ends the sale for good: EventCompleted reads it, so the event stays finished
    // even for a handler made later.
    EXPECT_TRUE(CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey));
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE).empty());
    EXPECT_TRUE(sale.EventCompleted());
    CPlayerPrefs::DeleteKey(NewUserFlashSaleEventHandler::kPurchasedKey);
}

TEST_F(LiveEventOfferRulesTest, AFlashSaleAlreadyBoughtIsDiscardedWithoutAReminder) {
    Level(11);
    // The key must be set before Init, because Init is where a bought sale is turned away: it
    // neither becomes the current instance nor sets a reminder.
    CPlayerPrefs::SetBool(NewUserFlashSaleEventHandler::kPurchasedKey, true);
    NewUserFlashSaleEventHandler sale;
    sale.Init(Record(NewUserFlashSaleEventHandler::kEventType, 121, kNow + TimeSpan::FromDays(3)));
    EXPECT_EQ(NewUserFlashSaleEventHandler::Instance(), nullptr);
    EXPECT_FALSE(sale.IsEventValid());
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE).empty());
    CPlayerPrefs::DeleteKey(NewUserFlashSaleEventHandler::kPurchasedKey);
}

TEST_F(LiveEventOfferRulesTest, FlashSaleButtonsRecordTheirPurchasePoints) {
    Level(11);
    NewUserFlashSaleEventHandler sale;
    sale.Init(Record(NewUserFlashSaleEventHandler::kEventType, 121, kNow + TimeSpan::FromDays(3)));
    sale.OnMainMenuButtonPressed(true);
    // The purchase point is static and the latest button wins. The window opened next is then
    // attributed to the place it was opened from.
    EXPECT_EQ(NewUserFlashSaleEventHandler::purchasePoint, TrackerPurchasePoints::New_User_Flash_Sale_Event_Item);
    sale.OnGameButtonPressed(true);
    EXPECT_EQ(NewUserFlashSaleEventHandler::purchasePoint, TrackerPurchasePoints::New_User_Flash_Sale_Gameplay);
    EXPECT_EQ(sale.GetMainMenuButtonText(), "LIMITED TIME SALE\nCOINS AND GEMS");
    EXPECT_EQ(sale.EventContentItemButtonText(), "VIEW SALE");
    EXPECT_EQ(sale.GetEventDisplayName(), "LIMITED TIME SALE");
}

// ---- the windows and rows ----

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

TEST_F(LiveEventOfferRulesTest, FreeFridayPopupButtonsCloseItAndRunTheHandlersCloseActions) {
    Level(4);
    auto handler = FreeFriday(7);
    // A pointer to member lets the same steps run for either button, so both ways of closing are
    // held to identical results.
    struct Case {
        const char* name;
        engine::Ref<engine::Button> ZBLFreeFridayPopup::*button;
    };
    for (const Case& c : {Case{"okay", &ZBLFreeFridayPopup::okayButton}, Case{"close", &ZBLFreeFridayPopup::closeButton}}) {
        SCOPED_TRACE(c.name);
        // A Ref turns false once its object is destroyed, while a plain pointer would dangle. The
        // check after the click can therefore accept a popup that was destroyed as well as one
        // that was only switched off.
        engine::Ref<engine::GameObject> go(engine::Templates::Instantiate(ZBLFreeFridayPopup::kTemplatePath));
        ASSERT_TRUE(go) << "no Free Friday popup template";
        auto* popup = go->GetComponent<ZBLFreeFridayPopup>();
        ASSERT_NE(popup, nullptr);
        // One frame has to pass before the texts are read, so that the popup has had its start.
        Step();
        EXPECT_EQ(TextOf(popup->topText), "It's FREE FRIDAY!");
        EXPECT_EQ(TextOf(popup->descText), "Levels can be played\nfor free until the event ends!");
        int closes = 0;
        // The handler outlives this round but the counter does not, and the lambda refers to the
        // counter. The list must be empty again after the close, or the next round would call into
        // a dead variable.
        handler->OnMyPopupWasClosed_action.push_back([&] { ++closes; });
        ASSERT_TRUE(popup->*c.button);
        (popup->*c.button)->onClick().Invoke();
        Step();
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(handler->OnMyPopupWasClosed_action.empty()) << "the one-shot action was kept";
        EXPECT_TRUE(!go || !go->activeSelf()) << "the popup stayed open";
        // The saved flag is the announcement's business, not the popup's.
        EXPECT_FALSE(ZBLFreeFridayEventHandler::HasPromptedPopup);
    }
}

TEST_F(LiveEventOfferRulesTest, FlashSaleCountdownText) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // Whole units are kept and leftover seconds are dropped: 2d 20h 5m 40s reads "2d 20h 5m", and
    // 59 seconds read "0d 0h 0m". Only zero or less switches to "00:00", so the last minute and
    // the end look different.
    const Case cases[] = {
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(20) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(40),
         "2d 20h 5m"},
        {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "0d 23h 59m"},
        {TimeSpan::FromSeconds(59), "0d 0h 0m"},
        {TimeSpan(), "00:00"},
        {TimeSpan::FromSeconds(-30), "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(NewUserFlashSalePopup::CountdownText(c.left), c.text) << c.text;
    EXPECT_EQ(NewUserFlashSalePopup::ValueLine(), "$19.99\nVALUE");
    EXPECT_EQ(NewUserFlashSalePopup::DiscountLine(), "Get 75% off with this\nlimited time offer!");
}

// Adds a live sale to the base fixture. The handler is initialised before a window is made, and a
// one-shot close action counts how often the window reports back to it.
class FlashSaleWindowTest : public LiveEventOfferRulesTest {
protected:
    void SetUp() override {
        LiveEventOfferRulesTest::SetUp();
        Level(11);
        sale = std::make_unique<NewUserFlashSaleEventHandler>();
        sale->Init(Record(NewUserFlashSaleEventHandler::kEventType, 121, kEnd));
        sale->OnMyPopupWasClosed_action.push_back([this] { ++closes; });
    }
    void TearDown() override {
        // The handler is destroyed first, while the clock and the statics it was set up with are
        // still in place.
        sale.reset();
        LiveEventOfferRulesTest::TearDown();
    }
    // The window as the queue shows it: made from its template, then active.
    NewUserFlashSalePopup* Show() {
        engine::GameObject* go = engine::Templates::Instantiate(NewUserFlashSalePopup::kTemplatePath);
        // A template that isn't there gives null, which the tests turn into a readable failure.
        if (!go) return nullptr;
        Step();
        return go->GetComponent<NewUserFlashSalePopup>();
    }
    // Lies 2 days and 22 hours after kNow, the figure the countdown checks start from.
    const DateTime kEnd = DateTime(2026, 6, 8, 8, 0, 0, engine::DateTimeKind::Utc);
    std::unique_ptr<NewUserFlashSaleEventHandler> sale;
    int closes = 0;
};

TEST_F(FlashSaleWindowTest, ShowsThePackAndMarksItselfShown) {
    ASSERT_NE(sale->currentModel, nullptr) << "the catalogue has no flash sale pack";
    EXPECT_FALSE(sale->displayedSaleThisSession());
    NewUserFlashSalePopup* popup = Show();
    ASSERT_NE(popup, nullptr) << "no flash sale window template";
    EXPECT_NE(popup->GetComponent<MXRWindow>(), nullptr) << "the root has no plain window";
    EXPECT_EQ(TextOf(popup->coinRewardText), "2,800");
    EXPECT_EQ(TextOf(popup->gemRewardText), "1,200");
    // The price is compared with the model's own text and not with a literal, because it comes
    // from the catalogue.
    EXPECT_EQ(TextOf(popup->priceText), sale->currentModel->LocalPrice());
    EXPECT_EQ(TextOf(popup->valueText), "$19.99\nVALUE");
    EXPECT_EQ(TextOf(popup->discountText), "Get 75% off with this\nlimited time offer!");
    // 2026-06-05 10:00 to 2026-06-08 08:00.
    EXPECT_EQ(TextOf(popup->timeRemainingText), "2d 22h 0m");
    EXPECT_TRUE(sale->displayedSaleThisSession());
    // A completed category would normally make the sale eligible to open. Having been displayed
    // once this session outweighs that.
    sale->OnCategoryComplete();
    EXPECT_FALSE(sale->EligibleToAutoShow()) << "a shown sale opens again by itself";

    // The countdown moves only every 60 frames.
    engine::WallClock::SetFixed(kNow + TimeSpan::FromMinutes(30));
    // Thirty frames are half an interval, so the label still shows the old time although the clock
    // has already moved.
    Step(30);
    EXPECT_EQ(TextOf(popup->timeRemainingText), "2d 22h 0m");
    // A full interval on top guarantees one refresh. The time left is then 2d 22h less 30 minutes,
    // or "2d 21h 30m".
    Step(NewUserFlashSalePopup::kFramesBetweenCountdowns);
    EXPECT_EQ(TextOf(popup->timeRemainingText), "2d 21h 30m");

    ASSERT_TRUE(popup->closeButton);
    // Taken before the click, because the popup pointer must not be used once the window has
    // closed.
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    popup->closeButton->onClick().Invoke();
    Step();
    EXPECT_TRUE(!go || !go->activeSelf());
    EXPECT_EQ(closes, 1) << "hiding the window did not tell the handler";
}

TEST_F(FlashSaleWindowTest, ClosesWhenTheCountdownReachesZero) {
    NewUserFlashSalePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    // Exactly at the end the time left is zero, which already counts as over; no extra second is
    // needed.
    engine::WallClock::SetFixed(kEnd);
    // One interval brings the next countdown refresh, and the two spare frames let the close that
    // follows take effect.
    Step(NewUserFlashSalePopup::kFramesBetweenCountdowns + 2);
    EXPECT_TRUE(!go || !go->activeSelf()) << "the window outlived its sale";
    EXPECT_EQ(closes, 1);
}

TEST_F(FlashSaleWindowTest, AFailedPurchaseHidesTheWindow) {
    NewUserFlashSalePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->buyButton);
    popup->BuyButtonPressed();
    EXPECT_FALSE(popup->buyButton->interactable()) << "the buy button still takes taps";
    // The window hears the outcome only through this callback. If it were unset, the failure event
    // below would leave the window open with a dead button.
    ASSERT_TRUE(sale->purchaseResult) << "the window set no result callback";
    PurchaseModel failed;
    failed.id = "id_flash_sale";
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    PurchasesHandler::OnPurchaseFailure.Invoke(failed);
    Step();
    EXPECT_TRUE(!go || !go->activeSelf()) << "the sale stayed up over its failure";
    EXPECT_EQ(closes, 1);
    // The message and its OK are the device road's: this fixture has no window queue.
    EXPECT_FALSE(CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey));
}

TEST_F(FlashSaleWindowTest, APurchaseCountsTheCoinsFromTheOldBalance) {
    NewUserFlashSalePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    popup->BuyButtonPressed();
    ASSERT_TRUE(sale->purchaseResult);
    // The grant has happened when the completed event comes.
    App::Player()->credits = engine::Decimal(3800);
    // The player now holds 3,800 coins and 1,300 gems, as after a grant. The window has to count
    // up from what was there before, not from this balance.
    App::Player()->gems = 1300;
    PurchaseModel bought = *sale->currentModel;
    PurchasesHandler::OnPurchaseCompleted.Invoke(bought);
    ASSERT_TRUE(popup->coinAnimator);
    EXPECT_TRUE(popup->coinAnimator->gameObject().activeSelf());
    // 3,800 less the pack's 2,800 is the 1,000 the count must start at. Starting from the current
    // balance would show no movement.
    EXPECT_EQ(popup->coinAnimator->startValue, engine::Decimal(1000));
    EXPECT_EQ(popup->coinAnimator->finalValue, engine::Decimal(3800));
    EXPECT_TRUE(CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey));
    EXPECT_TRUE(popup->gameObject().activeSelf()) << "closed before the coins landed";
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    // Long enough for the coin count to finish, after which the window closes without another tap.
    RunFor(12);
    EXPECT_TRUE(!go || !go->activeSelf()) << "still open after the coins landed";
    CPlayerPrefs::DeleteKey(NewUserFlashSaleEventHandler::kPurchasedKey);
}

TEST_F(LiveEventOfferRulesTest, BothRowTemplatesSitInTheEventsListFolder) {
    // Each title root has its own folder of row templates, so a row left out of one title fails
    // under that root's name.
    for (const std::string& root : EventTemplates::TitleRoots()) {
        SCOPED_TRACE(root);
        const std::string folder = EventTemplates::RowContentsFolder(root);
        engine::GameObject* free = engine::Templates::Instantiate(folder + "EventListItemContentFreeFriday");
        ASSERT_NE(free, nullptr);
        auto* freeRow = free->GetComponent<EventListItemContentFreeFriday>();
        ASSERT_NE(freeRow, nullptr);
        auto handler = FreeFriday(7);
        // The row gets a raw pointer to the handler, which the local shared pointer keeps alive
        // until the end of this round.
        freeRow->Setup(handler.get());
        EXPECT_EQ(TextOf(freeRow->text), "It's FREE FRIDAY!\nPlay all you want for free\nwhile the event lasts!");
        engine::GameObject* sale = engine::Templates::Instantiate(folder + "EventListItemContentFlashSale");
        ASSERT_NE(sale, nullptr);
        auto* saleRow = sale->GetComponent<EventListItemContentFlashSale>();
        ASSERT_NE(saleRow, nullptr);
        EXPECT_TRUE(saleRow->slider) << "the flash sale row has no bar";
        // Both rows are removed before the next root is tried, so each round starts without the
        // previous one's objects.
        engine::Object::Destroy(free);
        engine::Object::Destroy(sale);
    }
}

}  // namespace
}  // namespace offers_test
