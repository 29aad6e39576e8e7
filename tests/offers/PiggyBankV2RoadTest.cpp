// The coin piggy bank on one device in the main title, under a title
// behaviour whose package table is the default one (the only table holding
// the tier packages): the back-end's schedule holds the event; the first game
// scene starts a payer's tier 4 bank with its preview; stars awarded during a
// quiz count in through the interstitial after the next answer; the event
// button's window sells the bank through the store stand-in and the receipt
// routes, and the back-end keeps the coins.
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventsListPopup.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/piggybank/EventListItemContentPiggyBankV2.h"
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "offers/piggybank/PiggyBankV2Popup.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/catalogue/PackagesManager.h"
#include "tests/offers/OffersFixture.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace offers_test {
namespace {

using engine::Json;

constexpr int kBankId = 68;

// The main title whose catalogue is the default package table.
class DefaultTableTitle : public ZBLMetaGameBehavior {
public:
    DefinitionsFactory getDefinitions(const std::string& type) const override {
        return MetaGameBehavior::getDefinitions(type);
    }
};

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

class PiggyBankV2 : public OffersTest {
protected:
    // Every start of the device runs the main title under the default table.
    void DeviceStarted() override {
        App::SetGame(Kavelin::GameNames::Zorbalee);
        App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames::Zorbalee);
        App::myBehavior->metaGameBehavior = std::make_shared<DefaultTableTitle>();
        PackagesManager::ResetStatics();
        // The store puts the tier packages on sale at the default table's prices.
        const char* prices[] = {"$0.99", "$2.99", "$4.99", "$9.99", "$19.99", "$24.99"};
        for (int tier = 0; tier < 6; ++tier)
            platform::Platform::Current()->Store()->SetPrice(
                "com.harbrook.zorbalee.piggy_bank_tier" + std::to_string(tier), prices[tier]);
    }
    void PreparePayer(const std::string& device) {
        OfferPlayer player;
        player.level = 30;
        player.device = device;
        player.purchases = 3;
        player.purchasedTotal = 30.00f;
        ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
        // The starter offers already met, so their popups stay off this road.
        engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    static Json BankRecord() {
        return Json{{"id", kBankId},      {"type", "PiggyBankV2"}, {"name", "Piggy Bank"}, {"start", -3600},
                    {"end", 30 * 86400}, {"expire", 31 * 86400},  {"unlock_level", 6},    {"data", Json::object()}};
    }
    // The bank's open window once `view` shows in it.
    PiggyBankV2Popup* AwaitView(engine::Ref<engine::GameObject> PiggyBankV2Popup::*view, double wait) {
        PiggyBankV2Popup* popup = nullptr;
        RunUntil(
            [&] {
                popup = nullptr;
                for (PiggyBankV2Popup* p : engine::Object::FindObjectsOfType<PiggyBankV2Popup>())
                    if (p->gameObject().activeInHierarchy() && Shown(p->*view)) popup = p;
                return popup != nullptr;
            },
            wait);
        return popup;
    }
    static void LastPurchaseDaysAgo(int days) { App::Player()->last_purchase = DateTimeCheat::UtcNow().AddDays(-days); }
};

TEST_F(PiggyBankV2, BankGrowsWithStarsAndSellsItsCoins) {
    ASSERT_NO_FATAL_FAILURE(PreparePayer("an-e2e-coin-piggy-bank"));
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json::object()));
    ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/game_events", Json{{"events", Json::array({BankRecord()})}}));
    ASSERT_TRUE(Boot());
    ASSERT_NE(PackagesManager::GetPackageById("id_piggy_bank_tier4"), nullptr) << "the default table is not in use";
    ASSERT_TRUE(RunUntil([] { return PiggyBankV2Handler::Instance() != nullptr; }, 20.0))
        << "the schedule's bank never got its handler";
    PiggyBankV2Handler* bank = PiggyBankV2Handler::Instance();
    EXPECT_FALSE(bank->EventEnded);
    EXPECT_FALSE(bank->isTriggered) << "the bank waits for a game scene";
    ASSERT_EQ(App::Player()->num_purchase, 3);
    ASSERT_FLOAT_EQ(App::Player()->total_purchased, 30.00f);
    LastPurchaseDaysAgo(20);

    // ---- 1. the first game scene starts tier 4; the preview shows the main view ----
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    PiggyBankV2Popup* preview = AwaitView(&PiggyBankV2Popup::mainWindow, 20.0);
    ASSERT_NE(preview, nullptr) << "no preview; labels: " << VisibleLabels();
    const engine::DateTime setUp = bank->bundleExpireTime.AddDays(-14);
    EXPECT_TRUE(bank->isTriggered);
    EXPECT_EQ(bank->packageTier, 4);
    EXPECT_EQ(bank->lastPackageLogic, "mid avg = 4");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PiggyBankV2Handler::kNextTierKey, -9), 3);
    RunWithIo(1.2);  // the preview's timeline
    EXPECT_TRUE(Shown(preview->previewWindow));
    EXPECT_EQ(TextOf(preview->bankAmountText), "3,838");
    ASSERT_NE(bank->purchaseModel, nullptr);
    EXPECT_EQ(bank->purchaseModel->InternalId(), "id_piggy_bank_tier4");
    const std::string price = bank->purchaseModel->LocalPrice();
    EXPECT_NE(price.find("19.99"), std::string::npos) << price;
    EXPECT_EQ(TextOf(preview->openButtonText), price);
    EXPECT_EQ(TextOf(preview->timerText), "Deal ends in 13d 23h 59m");
    EXPECT_FALSE(Shown(preview->maxedOutImage));
    ASSERT_TRUE(Shot("piggy-v2"));
    ASSERT_TRUE(TapButton(preview->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<PiggyBankV2Popup>() == nullptr; }, 5.0)) << "the preview did not close";

    // ---- 2. 100 stars, then the next answer: the interstitial counts them in ----
    ZBLCategorySelection* selection = Await<ZBLCategorySelection>(15.0);
    ASSERT_NE(selection, nullptr) << "no category selection; labels: " << VisibleLabels();
    ASSERT_FALSE(selection->currentCategories.empty());
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled(played));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    // As the quiz pays: through the scene's stars manager, else a transient one.
    ZBLStarsManager* stars = ZBLStarsManager::Instance();
    if (!stars) stars = &engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
    ASSERT_EQ(stars->AwardStar(100, "Piggy Bank Road", "", nullptr), 100);
    EXPECT_EQ(bank->GoldCurrencyPending, 100);
    EXPECT_EQ(bank->BankAmountCurrent(), engine::Decimal(3838)) << "pending stars are not in the bank yet";
    // The right answer; its level-complete hook opens the interstitial 1.5 s later.
    ZBLQuestionButton* right = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (right = RightAnswerButton()) != nullptr; }, 15.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(right->gameObject()));
    const double answeredAt = Now();
    PiggyBankV2Popup* interstitial = AwaitView(&PiggyBankV2Popup::interstitialWindow, 10.0);
    EXPECT_GE(Now() - answeredAt, 1.5) << "the interstitial came before its delay";
    ASSERT_NE(interstitial, nullptr) << "no interstitial after the answer (pending " << bank->GoldCurrencyPending
                                     << ", gained " << bank->GoldCurrencyGained << ", windows "
                                     << engine::Object::FindObjectsOfType<PiggyBankV2Popup>(true).size()
                                     << "); labels: " << VisibleLabels();
    engine::Ref<engine::GameObject> interstitialWindow(&interstitial->gameObject());
    EXPECT_EQ(bank->GoldCurrencyGained, 100);
    EXPECT_EQ(bank->GoldCurrencyPending, 0);
    EXPECT_EQ(bank->purchasePoint, TrackerPurchasePoints::PiggyBank_LevelComplete);
    engine::Ref<engine::Text> counting = interstitial->interstitialBankAmountText;
    EXPECT_EQ(TextOf(counting), "3,838");
    RunWithIo(1.0);
    ASSERT_TRUE(Shot("piggy-v2-interstitial", false));
    std::string last;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (counting && Shown(interstitialWindow)) last = counting->text();
            return !Shown(interstitialWindow);
        },
        20.0))
        << "the interstitial stayed open";
    EXPECT_EQ(last, "3,938");
    EXPECT_EQ(bank->GoldCurrencyGainedOld, 100);

    // ---- 3. the event button's call opens the main window ----
    // It is queued: it shows once the answer's screen is passed.
    bank->OnMainMenuButtonPressed(true);
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("NEXT QUESTION") != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled("NEXT QUESTION"));
    PiggyBankV2Popup* main = AwaitView(&PiggyBankV2Popup::mainWindow, 15.0);
    ASSERT_NE(main, nullptr) << "no main window; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(main->bankAmountText), "3,938");
    EXPECT_FALSE(Shown(main->previewWindow));
    ASSERT_TRUE(Shot("piggy-v2-main"));

    // ---- 4. a tap on buy; the stand-in completes and the coins count in ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long coinsBefore = Coins();
    tracker.events.clear();
    ASSERT_TRUE(TapBuy(*main->openButton));
    ASSERT_TRUE(RunUntil([&] { return Coins() == coinsBefore + 3938; }, 20.0))
        << "the bank's coins never arrived: " << Coins() << " from " << coinsBefore << [&] {
               std::string out;
               for (const auto& e : log().Entries())
                   if (e.message.find("urchase") != std::string::npos || e.message.find("iggy") != std::string::npos)
                       out += "\n" + e.message;
               return out;
           }();
    if (PiggyBankV2Popup* paying = Open<PiggyBankV2Popup>()) {
        EXPECT_FALSE(paying->openButton->IsInteractable()) << "buy stays off while the bank pays out";
        EXPECT_FALSE(paying->closeButton->gameObject().activeSelf());
        EXPECT_TRUE(paying->coinAnimation && paying->coinAnimation->gameObject().activeSelf());
    }
    ASSERT_TRUE(RunUntil([] { return Open<PiggyBankV2Popup>() == nullptr; }, 20.0))
        << "the window did not close after its payout";
    EXPECT_EQ(Coins(), coinsBefore + 3938) << "granted once";

    // ---- 5. the handler's part of the purchase ----
    EXPECT_EQ(tracker.Count("purchase_piggy_tier4"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PiggyBankV2Handler::kNextTierKey));
    EXPECT_TRUE(bank->EventEnded);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankV2Handler::kRecordKey, "x"), "");
    const engine::DateTime nextReceive =
        MXRDateTime::Parse(engine::PlayerPrefs::GetString(PiggyBankV2Handler::kNextReceiveKey, ""), setUp);
    const double fromNow = (nextReceive - DateTimeCheat::UtcNow()).TotalDays();
    EXPECT_NEAR(fromNow, 14.0, 0.01) << "the next bank may come 14 days after the purchase";

    // ---- 6. after the sync the back-end holds the coins ----
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
    EXPECT_TRUE(ShotIsThere("piggy-v2"));
}

// A full bank from an earlier run: the lobby bar names its coins, its button
// opens the main window with the full badge and the events list carries its
// row with the full label and the time left.
TEST_F(PiggyBankV2, AFullBankShowsOnTheLobbyBarAndInTheEventsList) {
    ASSERT_NO_FATAL_FAILURE(PreparePayer("an-e2e-coin-piggy-bank-full"));
    const engine::DateTime end = engine::DateTime::UtcNow().AddDays(9);
    const Json saved = {{"pbv2CurrencyGained", 1437},
                        {"pbv2CurrencyPending", 0},
                        {"pbv2ExpireTime", end.ToString()},
                        {"pbv2PackageTier", 2},
                        {"pbv2IsTriggered", true}};
    engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, engine::Dump(saved));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // A second event, so the bar also offers the list of all events.
    const Json freeFriday = {{"id", 122},    {"type", "FreeFriday"}, {"name", "Free Friday"}, {"start", -3600},
                             {"end", 86400}, {"expire", 90000},      {"unlock_level", 6}};
    ASSERT_NO_FATAL_FAILURE(
        Control("PUT", "/test/game_events", Json{{"events", Json::array({BankRecord(), freeFriday})}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return PiggyBankV2Handler::Instance() != nullptr; }, 20.0));
    PiggyBankV2Handler* bank = PiggyBankV2Handler::Instance();
    EXPECT_TRUE(bank->isTriggered) << "the saved bank goes on";
    EXPECT_TRUE(bank->BankFull);
    EXPECT_EQ(bank->BankAmountCurrent(), engine::Decimal(2395));

    // The saved bank goes on without a window of its own at start.
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ASSERT_TRUE(RunUntil([] { return PlayButtonOnScreen() != nullptr; }, 10.0)) << VisibleLabels();

    // ---- the lobby bar: the bank's button, then its main window ----
    ZBLEventButtonLobby* bar = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* go =
                engine::GameObject::Find(std::string("Canvas/") + ZBLEventButtonLobby::kLobbyPieceName);
            bar = go ? go->GetComponent<ZBLEventButtonLobby>() : nullptr;
            return bar && bar->event_button && Tappable(bar->event_button->gameObject());
        },
        10.0))
        << "no lobby event bar; labels: " << VisibleLabels();
    RunUntil([] { return Open<DynamicToolTip>() == nullptr; }, 8.0);
    for (int step = 0; step < 4 && (bar->showingAllEventsButton || !bar->currentEventHandler ||
                                    bar->currentEventHandler->EventType() != "PiggyBankV2");
         ++step)
        ASSERT_TRUE(TapButton(bar->RightButton));
    ASSERT_TRUE(bar->currentEventHandler && bar->currentEventHandler->EventType() == "PiggyBankV2");
    EXPECT_EQ(TextOf(bar->event_text), "PIGGY BANK\n2,395 COINS");
    NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
    ASSERT_TRUE(
        RunUntil([&] { return Tappable(bar->event_button->gameObject()) && (!pinger || !pinger->alreadyPinging); }, 5.0));
    ASSERT_TRUE(Shot("piggy-v2-lobby-bar"));
    bank->purchasePoint = TrackerPurchasePoints::Unknown;
    ASSERT_TRUE(TapCentreOf(bar->event_button->gameObject()));
    PiggyBankV2Popup* main = AwaitView(&PiggyBankV2Popup::mainWindow, 10.0);
    ASSERT_NE(main, nullptr) << "the bank's button opened no window; labels: " << VisibleLabels();
    EXPECT_EQ(bank->purchasePoint, TrackerPurchasePoints::PiggyBank_Lobby) << "a full bank's button sets the lobby point";
    EXPECT_EQ(TextOf(main->bankAmountText), "2,395");
    EXPECT_TRUE(Shown(main->maxedOutImage));
    EXPECT_EQ(TextOf(main->openButtonText), "$4.99");
    EXPECT_EQ(TextOf(main->timerText).rfind("Deal ends in 8d 23h ", 0), 0u) << TextOf(main->timerText);
    ASSERT_TRUE(Shot("piggy-v2-full"));
    ASSERT_TRUE(TapButton(main->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<PiggyBankV2Popup>() == nullptr; }, 5.0));

    // ---- the events list: the bank's row ----
    for (int step = 0; step < 4 && !bar->showingAllEventsButton; ++step) ASSERT_TRUE(TapButton(bar->RightButton));
    ASSERT_TRUE(bar->showingAllEventsButton) << "the bar offers no list";
    ASSERT_TRUE(TapCentreOf(bar->event_button->gameObject()));
    ASSERT_NE(Await<KVEventsListPopup>(10.0), nullptr) << "no events list; labels: " << VisibleLabels();
    EventListItemContentPiggyBankV2* row = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (row = Open<EventListItemContentPiggyBankV2>()) != nullptr; }, 5.0))
        << "the list has no bank row";
    EXPECT_EQ(TextOf(row->text), "2,395");
    EXPECT_TRUE(row->maxLabel->activeSelf());
    EXPECT_NE(VisibleLabels().find("8d 23h "), std::string::npos) << "the row's timer: " << VisibleLabels();
    ASSERT_TRUE(Shot("piggy-v2-events-list"));
}

}  // namespace
}  // namespace offers_test
