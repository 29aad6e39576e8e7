// The two live-event offers on one device in the main title: the back-end's
// schedule makes Free Friday and the flash sale, the lobby enters for free,
// the game scene announces Free Friday once, a won quiz leaves through the
// level complete into the flash sale, which sells through the store stand-in
// and the receipt routes, and the finished sale goes at the next refresh.
// Also the sale's failure road, its countdown closing it, and title 19,
// which has no flash sale.
#include <memory>
#include <regex>
#include <string>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/framework/KavelinEventsController.h"
#include "offers/flashsale/EventListItemContentFlashSale.h"
#include "offers/freefriday/EventListItemContentFreeFriday.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "engine/ui/Image.h"
#include "offers/common/OfferCard.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "offers/flashsale/NewUserFlashSalePopup.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"
#include "offers/freefriday/ZBLFreeFridayPopup.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/offers/OffersFixture.h"
#include "tests/support/NotificationRecords.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLPlayButton.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace offers_test {
namespace {

using engine::Json;
using harbrook::plugins::NotificationType;

// The lowest level at which a player who never bought is offered the flash sale; it also clears
// Free Friday's own limit.
constexpr int kLevel = 11;
constexpr int kFlashSaleId = 121;
constexpr int kFreeFridayId = 122;
// What one pack grants. The balances are checked against these numbers, and the window's "2,800"
// and "1,200" are their formatted forms.
constexpr int kPackCoins = 2800;
constexpr int kPackGems = 1200;
// The cards' banner colours, as their templates paint them.
constexpr uint32_t kFreeFridayBanner = 0x15A39A;
constexpr uint32_t kFlashSaleBanner = OfferCard::kRed;

// Needs the whole chain of parents to be active, and counts a null reference as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// Runs the whole app against a test back-end. A case prepares the player, puts up a schedule and
// only then boots, so the first events the app receives are the ones the case chose. The helpers
// look objects up afresh, because scenes and windows come and go during a run.
class LiveEventOffers : public OffersTest {
protected:
    // Each case's own folder, but the acceptance road's shots go to offers/.
    std::filesystem::path ShotFolder() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info->name();
        if (name == "FreeFridayQuizEndsWithTheFlashSale") return OffersTest::ShotFolder();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / ("offers-" + name);
    }
    // A player at `level` who never bought; the starter offers already met, so
    // their popups stay off this road.
    void PreparePlayer(int level, const std::string& device) {
        OfferPlayer player;
        player.level = level;
        player.device = device;
        ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
        // These keys mark the other offers as bought or already prompted. Otherwise their popups
        // could cover the buttons this road needs to tap.
        engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
        // Saved before the boot, so the app reads these values when it starts.
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    // Seconds from the device's now to 08:00 UTC `days` days ahead.
    double SecondsToEightAm(int days) {
        const engine::DateTime now = clock->UtcNow();
        // Counts from midnight of the current day. At 15:30 with `days` 3 the result is 3 x 24 + 8
        // - 15.5 = 64.5 hours, or 232200 seconds.
        return (now.Date().AddDays(days).AddHours(8) - now).TotalSeconds();
    }
    // The times are offsets in seconds, not dates: the event began an hour ago, ends `end` seconds
    // ahead and expires an hour after that. The unlock level of 6 lies below the test player's 11,
    // so it doesn't hold the event back.
    static Json Record(int id, const std::string& type, double end) {
        return Json{{"id", id},         {"type", type}, {"name", type},
                    {"start", -3600},   {"end", static_cast<long long>(end)},
                    {"expire", static_cast<long long>(end) + 3600}, {"unlock_level", 6}};
    }
    void Schedule(const Json& events) { ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/game_events", Json{{"events", events}})); }

    static KavelinEventsController* Events() {
        // Returns the first controller found, or null while none exists, which is normal early in
        // the boot.
        for (KavelinEventsController* c : engine::Object::FindObjectsOfType<KavelinEventsController>()) return c;
        return nullptr;
    }
    static GameEventsManager* Schedules() {
        for (GameEventsManager* m : engine::Object::FindObjectsOfType<GameEventsManager>()) return m;
        return nullptr;
    }
    // False can mean no handler of this type or no controller yet. A case that expects false
    // should first make sure the controller is there.
    static bool HasHandler(const std::string& type) {
        KavelinEventsController* events = Events();
        if (!events) return false;
        for (const auto& h : events->_currentEventHandlers)
            if (h && h->EventType() == type) return true;
        return false;
    }
    static ZBLEventButtonLobby* LobbyBar() {
        engine::GameObject* go =
            engine::GameObject::Find(std::string("Canvas/") + ZBLEventButtonLobby::kLobbyPieceName);
        return go ? go->GetComponent<ZBLEventButtonLobby>() : nullptr;
    }
    // Asks whether the schedule reached the device, whatever became of it. An event can be listed
    // here and still have no handler.
    static bool Listed(int id) {
        GameEventsManager* manager = Schedules();
        if (!manager) return false;
        for (const auto& e : manager->getGameEvents())
            if (e && e->id == id) return true;
        return false;
    }
    ::testing::AssertionResult TapButton(const engine::Ref<engine::Button>& button, double wait = 5.0) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        // The reference is tested again on every turn, because the button's window can be
        // destroyed while frames run.
        if (!RunUntil([&] { return button && button->IsInteractable() && Tappable(button->gameObject()); }, wait))
            return ::testing::AssertionFailure() << button->gameObject().name() << " never became tappable; labels "
                                                 << VisibleLabels();
        return TapCentreOf(button->gameObject());
    }
    // The flash sale window once its buy button takes taps.
    NewUserFlashSalePopup* AwaitSale(double wait) {
        // Looks for the window anew each frame, since it can be closed and made again while
        // waiting. After a timeout the last one found is returned even if its button isn't ready
        // yet, so the purchase taps go through TapButton, which waits for the button itself.
        NewUserFlashSalePopup* sale = nullptr;
        RunUntil(
            [&] {
                sale = Open<NewUserFlashSalePopup>();
                return sale && sale->buyButton && sale->buyButton->IsInteractable() &&
                       Tappable(sale->buyButton->gameObject());
            },
            wait);
        return sale;
    }
};

// ---- the acceptance road ----

TEST_F(LiveEventOffers, FreeFridayQuizEndsWithTheFlashSale) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(kLevel, "an-e2e-live-offers"));
    // Read before the schedule is sent, because the expected reminder is worked out from this
    // day's date.
    const engine::DateTime start = clock->UtcNow();
    ASSERT_NO_FATAL_FAILURE(Schedule(Json::array({Record(kFreeFridayId, "FreeFriday", 86400),
                                                  Record(kFlashSaleId, "FlashSale", SecondsToEightAm(3))})));
    ASSERT_TRUE(Boot());

    // ---- 1. the schedule makes both handlers; the reminder is set ----
    ASSERT_TRUE(RunUntil([] { return ZBLFreeFridayEventHandler::Instance && NewUserFlashSaleEventHandler::Instance(); },
                         20.0))
        << "the schedule's two offers never got their handlers";
    // The class-wide instances alone would not show that the controller holds the handlers. This
    // looks in the controller's own list.
    EXPECT_TRUE(HasHandler("FreeFriday"));
    EXPECT_TRUE(HasHandler("FlashSale"));
    const auto pending = hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE);
    ASSERT_EQ(pending.size(), 1u) << "no flash sale reminder";
    // The sale ends at 08:00 three days ahead, so noon on the day before is two days ahead at
    // 12:00.
    const engine::DateTime reminder = start.Date().AddDays(2).AddHours(12);
    // The schedule carries offsets, so the end shifts by however long the boot takes. A minute of
    // slack absorbs that.
    EXPECT_NEAR((pending[0].time - reminder).TotalSeconds(), 0.0, 60.0)
        << "the reminder is due at " << pending[0].time.ToString() << ", not " << reminder.ToString();
    EXPECT_EQ(pending[0].message, "The 75% off Gems and Coins sale ends today");
    // A baseline, because setting up the reminder may itself have cancelled earlier ones. Only a
    // rise after the purchase means something.
    const int cancelsBefore = hbtest::CancelsOf(NotificationType::ZBL_FLASH_SALE);

    // ---- 2. the lobby's play button shows the free entry; a tap enters without paying ----
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ZBLPlayButton* play = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The button is looked up on every turn and cast, so one of another kind counts as not
            // ready yet.
            play = dynamic_cast<ZBLPlayButton*>(PlayButtonOnScreen());
            return play && Shown(play->freeCostGO);
        },
        15.0))
        << "the play button shows no free entry; labels: " << VisibleLabels();
    EXPECT_FALSE(Shown(play->coinCostContainer));
    // The sale is already live and the player is eligible by level, so only the missing category
    // win keeps it closed here.
    EXPECT_EQ(Open<NewUserFlashSalePopup>(), nullptr) << "the sale opened before a quiz was won";
    ASSERT_TRUE(Shot("lobby-free-entry"));
    // Read just before the tap, so the comparison in the game scene covers the entry and nothing
    // earlier.
    const long long coinsAtStart = Coins();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    EXPECT_EQ(Coins(), coinsAtStart) << "the free entry cost coins";

    // ---- 3. the game scene's start announces Free Friday ----
    ZBLFreeFridayPopup* announcement = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            announcement = Open<ZBLFreeFridayPopup>();
            return announcement && announcement->okayButton && Tappable(announcement->okayButton->gameObject());
        },
        20.0))
        << "no Free Friday popup; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(announcement->topText), "It's FREE FRIDAY!");
    EXPECT_EQ(TextOf(announcement->descText), "Levels can be played\nfor free until the event ends!");
    // Counting pixels in the banner's colour shows that the card was really drawn. The object
    // checks above would also pass for a card hidden behind something else.
    EXPECT_GT(ShotPixels("free-friday", kFreeFridayBanner, 0.2f, 0.3f), 5000) << "the card is not on the shot";
    int closeActions = 0;
    // Added while the popup is open, so the close that follows is the one that runs and counts it.
    ZBLFreeFridayEventHandler::Instance->OnMyPopupWasClosed_action.push_back([&] { ++closeActions; });
    ASSERT_TRUE(TapButton(announcement->okayButton));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLFreeFridayPopup>() == nullptr; }, 5.0)) << "OK did not close the popup";
    EXPECT_EQ(closeActions, 1) << "closing did not reach the handler";
    const Json saved = engine::ParseJson(CPlayerPrefs::GetString(ZBLFreeFridayEventHandler::FREE_FRIDAY_ID));
    // The fallback of -1 matches no event, so a record without an id fails here instead of passing
    // by chance.
    EXPECT_EQ(saved.value("id", -1), kFreeFridayId) << engine::Dump(saved);
    EXPECT_EQ(saved.value(ZBLFreeFridayEventHandler::PROMPTED_EVENT_POPUP, false), true) << engine::Dump(saved);

    // ---- 4. a quiz won through taps; the level complete's next level opens the sale ----
    ASSERT_TRUE(PickFirstCategory(15.0));
    ASSERT_NE(Quiz(), nullptr);
    // Taken from the running quiz, so the loop below holds for whatever length the title uses.
    const int questions = Quiz()->quizLength;
    ASSERT_GT(questions, 0);
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    for (int q = 1; q <= questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        std::string next;
        // Fills `next` with the label of the button that leads on, and the loop taps whatever the
        // screen offers, on the last question as on the others.
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        ASSERT_TRUE(TapLabelled(next));
    }
    ZBLLevelCompleteV2* complete = Await<ZBLLevelCompleteV2>(15.0);
    ASSERT_NE(complete, nullptr) << "no level complete; labels: " << VisibleLabels();
    ASSERT_TRUE(WinButtonsReady(*complete));
    // The win has armed the sale by now, but it must wait until the player leaves this screen.
    EXPECT_EQ(Open<NewUserFlashSalePopup>(), nullptr) << "the sale came before the level complete was left";
    // Read after the quiz is over, so coins gained by winning aren't mixed up with the price of
    // the next level.
    const long long coinsBeforeNext = Coins();
    ASSERT_TRUE(TapCentreOf(complete->nextLevelButton->gameObject()));
    NewUserFlashSalePopup* sale = AwaitSale(20.0);
    ASSERT_NE(sale, nullptr) << "leaving the level complete opened no flash sale; labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), coinsBeforeNext) << "the next level cost coins on Free Friday";
    // This road reaches the sale from the game and not from the lobby bar, and the recorded point
    // has to tell the two apart.
    EXPECT_EQ(NewUserFlashSaleEventHandler::purchasePoint, TrackerPurchasePoints::New_User_Flash_Sale_Gameplay);
    // The number is checked as well as the name, so a shift in the enumeration's values would be
    // noticed.
    EXPECT_EQ(static_cast<int>(NewUserFlashSaleEventHandler::purchasePoint), 320);
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->currentModel, nullptr);
    EXPECT_EQ(TextOf(sale->coinRewardText), "2,800");
    EXPECT_EQ(TextOf(sale->gemRewardText), "1,200");
    EXPECT_EQ(TextOf(sale->priceText), handler->currentModel->LocalPrice());
    EXPECT_FALSE(handler->currentModel->LocalPrice().empty());
    EXPECT_EQ(TextOf(sale->valueText), "$19.99\nVALUE");
    EXPECT_EQ(TextOf(sale->discountText), "Get 75% off with this\nlimited time offer!");
    // The clock runs during this test, so only the form of the countdown can be fixed, not its
    // digits.
    EXPECT_TRUE(std::regex_match(TextOf(sale->timeRemainingText), std::regex("[0-9]+d [0-9]+h [0-9]+m")))
        << TextOf(sale->timeRemainingText);
    EXPECT_TRUE(handler->displayedSaleThisSession());
    EXPECT_GT(ShotPixels("flash-sale", kFlashSaleBanner, 0.12f, 0.22f), 5000) << "the card is not on the shot";

    // ---- 5. bought: the pack arrives, the window closes, the reminder goes ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    // Both balances are read before the buy tap; the pack must add exactly 2800 coins and 1200
    // gems to them.
    const long long coinsBefore = Coins();
    const int gemsBefore = App::Player()->gems;
    ASSERT_TRUE(TapButton(sale->buyButton));
    ASSERT_TRUE(RunUntil([&] { return Coins() == coinsBefore + kPackCoins; }, 20.0))
        << "the pack's coins never arrived: " << Coins() << "; labels: " << VisibleLabels();
    EXPECT_EQ(App::Player()->gems, gemsBefore + kPackGems);
    // By the time the coins have arrived the window may already have closed, so the animation is
    // checked only if it is still up.
    if (NewUserFlashSalePopup* counting = Open<NewUserFlashSalePopup>()) {
        ASSERT_TRUE(counting->coinAnimator);
        // The count runs from the balance before the purchase to the balance after it, although
        // the player already holds the new total.
        EXPECT_EQ(counting->coinAnimator->startValue, engine::Decimal(coinsBefore));
        EXPECT_EQ(counting->coinAnimator->finalValue, engine::Decimal(coinsBefore + kPackCoins));
        ASSERT_TRUE(Shot("flash-sale-bought", false));
    }
    ASSERT_TRUE(RunUntil([] { return Open<NewUserFlashSalePopup>() == nullptr; }, 15.0))
        << "the sale did not close after its coins";
    EXPECT_TRUE(CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey));
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE).empty()) << "the reminder is still pending";
    EXPECT_GT(hbtest::CancelsOf(NotificationType::ZBL_FLASH_SALE), cancelsBefore);

    // ---- 6. the next refresh drops the finished sale; the back-end holds the balances ----
    GameEventsManager* manager = Schedules();
    ASSERT_NE(manager, nullptr);
    // The requests keep their spacing: the refresh after it.
    Advance(GameEventsManager::secondsToLastUpdate + 1);
    manager->RequestServerEvents();
    // Buying marks the event as completed but leaves its handler in the list. It is the refresh
    // that takes it out, while Free Friday stays.
    ASSERT_TRUE(RunUntil([] { return !HasHandler("FlashSale"); }, 15.0)) << "the finished sale kept its handler";
    EXPECT_EQ(NewUserFlashSaleEventHandler::Instance(), nullptr);
    EXPECT_TRUE(HasHandler("FreeFriday"));
    // The device's changes have to reach the back-end before the stored user is read, or old
    // balances would be compared.
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    // An absent field becomes -1, which no balance here equals, so it fails the check and doesn't
    // pass for zero.
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
    EXPECT_EQ(e2e::NumberIn(user, "gems").value_or(-1), static_cast<double>(App::Player()->gems));
}

// ---- the sale's other ways out ----

TEST_F(LiveEventOffers, FlashSaleFailureReopensTheSaleAndItsCountdownClosesIt) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(kLevel, "an-e2e-live-offers-fail"));
    ASSERT_NO_FATAL_FAILURE(Schedule(Json::array({Record(kFreeFridayId, "FreeFriday", 86400),
                                                  Record(kFlashSaleId, "FlashSale", SecondsToEightAm(3))})));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return NewUserFlashSaleEventHandler::Instance() && ZBLFreeFridayEventHandler::Instance; },
                         20.0))
        << "the schedule's offers never got their handlers";
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ASSERT_TRUE(RunUntil([] { return PlayButtonOnScreen() != nullptr; }, 10.0)) << VisibleLabels();

    // ---- the lobby bar: both offers, then the list with their rows ----
    ZBLEventButtonLobby* bar = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (bar = LobbyBar()) && bar->event_button && Tappable(bar->event_button->gameObject()); },
                         10.0))
        << "no lobby event bar; labels: " << VisibleLabels();
    // An unlock tip over the bar goes by itself.
    RunUntil([] { return Open<DynamicToolTip>() == nullptr; }, 8.0);
    bool sawFreeFriday = false, sawSale = false;
    // The bar pages through the offers and ends on its "all events" button. Two offers need two
    // taps to the right; the limit of three stops the loop should that button not come. The order
    // of the offers is left open, hence the two flags.
    for (int step = 0; step < 3 && !bar->showingAllEventsButton; ++step) {
        ASSERT_TRUE(bar->currentEventHandler);
        const std::string type = bar->currentEventHandler->EventType();
        EXPECT_EQ(TextOf(bar->event_text), bar->currentEventHandler->GetMainMenuButtonText()) << type;
        EXPECT_NE(bar->button_prefix->sprite(), nullptr) << type << " has no icon";
        sawFreeFriday = sawFreeFriday || type == "FreeFriday";
        sawSale = sawSale || type == "FlashSale";
        ASSERT_TRUE(Shot("lobby-bar-" + type));
        // Moves to the next page only after the text, icon and shot of the current one have been
        // taken.
        ASSERT_TRUE(TapButton(bar->RightButton));
    }
    EXPECT_TRUE(sawFreeFriday && sawSale);
    ASSERT_TRUE(bar->showingAllEventsButton);
    ASSERT_TRUE(TapCentreOf(bar->event_button->gameObject()));
    KVEventsListPopup* list = Await<KVEventsListPopup>(10.0);
    ASSERT_NE(list, nullptr) << "no events list; labels: " << VisibleLabels();
    EventListItemContentFreeFriday* freeRow = nullptr;
    EventListItemContentFlashSale* saleRow = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Both rows are fetched in the same turn, so the wait ends only when the list shows
            // them together.
            freeRow = Open<EventListItemContentFreeFriday>();
            saleRow = Open<EventListItemContentFlashSale>();
            return freeRow && saleRow;
        },
        5.0))
        << "the list lacks a row: free " << (freeRow != nullptr) << ", sale " << (saleRow != nullptr);
    EXPECT_EQ(TextOf(freeRow->text), "It's FREE FRIDAY!\nPlay all you want for free\nwhile the event lasts!");
    ASSERT_TRUE(Shot("events-list"));
    // The list has to be gone before the bar beneath it can take the taps that follow.
    ASSERT_TRUE(TapButton(list->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<KVEventsListPopup>() == nullptr; }, 5.0));
    // Browsing the bar and the list must not spend the announcement, which belongs to the start of
    // the game scene.
    EXPECT_FALSE(ZBLFreeFridayEventHandler::HasPromptedPopup) << "the lobby announced Free Friday";

    // The bar's tap on the sale opens it whatever its automatic rule says.
    for (int step = 0; step < 3 && (bar->showingAllEventsButton || !bar->currentEventHandler ||
                                    bar->currentEventHandler->EventType() != "FlashSale");
         ++step)
        ASSERT_TRUE(TapButton(bar->RightButton));
    // A connection check under way would swallow the tap.
    NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
    // Without a pinger there is no check to wait for, so null counts as ready.
    ASSERT_TRUE(RunUntil([&] { return Tappable(bar->event_button->gameObject()) && (!pinger || !pinger->alreadyPinging); },
                         5.0))
        << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(bar->event_button->gameObject()));
    NewUserFlashSaleEventHandler* handler = NewUserFlashSaleEventHandler::Instance();
    NewUserFlashSalePopup* sale = AwaitSale(10.0);
    ASSERT_NE(sale, nullptr) << "the event button opened no sale (open " << (Open<NewUserFlashSalePopup>() != nullptr)
                             << ", point " << static_cast<int>(NewUserFlashSaleEventHandler::purchasePoint)
                             << "); labels: " << VisibleLabels();
    // The lobby bar's purchase point. The road through a won quiz records 320 instead.
    EXPECT_EQ(static_cast<int>(NewUserFlashSaleEventHandler::purchasePoint), 321);
    int closes = 0;
    // A close action runs once and is then dropped, so it must be added again before the second
    // close is counted.
    handler->OnMyPopupWasClosed_action.push_back([&] { ++closes; });

    // ---- declined: the message comes next, the sale hides, OK brings it back ----
    QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
    // Read before the declined purchase, to show afterwards that nothing was granted.
    const long long coins = Coins();
    ASSERT_TRUE(TapButton(sale->buyButton));
    KVMessagePopup* message = AwaitMessage("PURCHASE FAILED", 15.0);
    ASSERT_NE(message, nullptr) << "no failure message; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(message->message), "Something went wrong with your purchase.\n\nPlease try again!");
    // With no close button, OK is the only way out of the message, and OK is what brings the sale
    // back.
    EXPECT_FALSE(message->close_button && message->close_button->gameObject().activeInHierarchy());
    EXPECT_EQ(Open<NewUserFlashSalePopup>(), nullptr) << "the sale stayed up under its message";
    // The failure hides the sale as a normal close does, so the handler's close action has already
    // run while the message is up.
    EXPECT_EQ(closes, 1) << "hiding the sale did not tell its handler";
    ASSERT_TRUE(Shot("flash-sale-failed"));
    ASSERT_TRUE(TapCentreOf(message->response_buttons[0]->gameObject()));
    sale = AwaitSale(10.0);
    ASSERT_NE(sale, nullptr) << "OK did not bring the sale back; labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(CPlayerPrefs::GetBool(NewUserFlashSaleEventHandler::kPurchasedKey));
    // A declined purchase sets no purchased key, so the event stays valid and the same sale can be
    // offered again.
    EXPECT_TRUE(NewUserFlashSaleEventHandler::Instance()->IsEventValid());

    // ---- the countdown's last minute, then zero closes the window ----
    handler->OnMyPopupWasClosed_action.push_back([&] { ++closes; });
    // Stopping 90 seconds before the end gives "0d 0h 1m", since the odd 30 seconds are dropped.
    // The second step of 90 then reaches zero, where the window closes by itself.
    const double left = handler->GetTimeLeft().TotalSeconds();
    Advance(left - 90);
    // Polled and not read once, because the label is refreshed only every 60 frames and lags
    // behind the clock.
    ASSERT_TRUE(RunUntil([&] { return TextOf(sale->timeRemainingText) == "0d 0h 1m"; }, 5.0))
        << "the countdown reads " << TextOf(sale->timeRemainingText);
    ASSERT_TRUE(Shot("flash-sale-last-minute"));
    Advance(90);
    ASSERT_TRUE(RunUntil([] { return Open<NewUserFlashSalePopup>() == nullptr; }, 5.0))
        << "the sale stayed open past its end";
    // One close came from the declined purchase and one from the end of the countdown.
    EXPECT_EQ(closes, 2);
}

// ---- title 19 ----

TEST_F(LiveEventOffers, TitleNineteenMakesNoFlashSale) {
    // The title is chosen before the player is prepared and the app boots, so both work with it.
    UseTitle(Kavelin::GameNames::Ombrisa);
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(kLevel, "an-e2e-live-offers-19"));
    ASSERT_NO_FATAL_FAILURE(Schedule(Json::array({Record(kFlashSaleId, "FlashSale", SecondsToEightAm(3))})));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(static_cast<int>(Kavelin::GameNames::Ombrisa), 19);
    // Waiting for the listing shows that the event arrived. The absence of a handler is then the
    // title's doing and not a late schedule.
    ASSERT_TRUE(RunUntil([] { return Listed(kFlashSaleId); }, 20.0)) << "the schedule never reached the device";
    // Gives the controller some time to act on the schedule, so a handler made slightly later
    // would still be caught.
    RunWithIo(1.0);
    // HasHandler also answers false when there is no controller, so its presence is confirmed
    // first.
    EXPECT_NE(Events(), nullptr);
    EXPECT_FALSE(HasHandler("FlashSale"));
    EXPECT_EQ(NewUserFlashSaleEventHandler::Instance(), nullptr);
    // The reminder is set by the handler, so a title that makes none must not leave a notification
    // on the device either.
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::ZBL_FLASH_SALE).empty());
}

}  // namespace
}  // namespace offers_test
