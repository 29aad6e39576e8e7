// The progressive sale on one device in the guess-the-answers title: the
// back-end's schedule makes its handler, won levels reported as the game
// reports them start the sale window and climb the first tier through the
// progress window and its gift, the offer window follows and sells the tier's
// package through the store stand-in and the receipt routes, and the back-end
// holds the coins after the sync. Also the failed purchase's road.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "framework/economy/GameEcon.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KavelinEventsController.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"
#include "offers/progressive/ZBLProgressiveIAPPopup.h"
#include "offers/progressive/ZBLProgressiveIAPProgressPopup.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/offers/OffersFixture.h"
#include "titles/answers/CVNPlayButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace offers_test {
namespace {

using engine::Json;

constexpr int kSaleId = 124;
constexpr int kTierOneCoins = 8200;

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

class ProgressiveOffer : public OffersTest {
protected:
    std::filesystem::path ShotFolder() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info->name();
        if (name == "GrowsThroughTiersAndSellsTheBonusPack") return OffersTest::ShotFolder();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / ("offers-" + name);
    }
    // A returning purchaser of the guess-the-answers title whose last purchase
    // was 9.99, the knobs with a short tier list and the sale on the schedule.
    void PrepareSale(const std::string& device) {
        UseTitle(Kavelin::GameNames::Corvane);
        OfferPlayer player;
        player.level = 24;
        player.coins = 1000;
        player.purchases = 1;
        player.purchasedTotal = 9.99f;
        player.device = device;
        ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
        engine::PlayerPrefs::SetFloat("player_last_purchase_price", 9.99f);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        ASSERT_NO_FATAL_FAILURE(PushTitleKnobs(Json{{"ul", 1}, {"req_lvls", {2, 3, 5}}, {"g", 3}, {"d", 14}}));
        const Json record{{"id", kSaleId},      {"type", "ProgressiveIapSale"}, {"name", "Play More Get More"},
                          {"start", -3600},     {"end", 7 * 86400},             {"expire", 8 * 86400},
                          {"unlock_level", 6}};
        ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/game_events", Json{{"events", Json::array({record})}}));
    }
    // The title's word-gameplay knobs as its file has them, with `piap` in place.
    void PushTitleKnobs(const Json& piap) {
        std::ifstream in(std::filesystem::path(HB_SOURCE_DIR) / "backend" / "knobs" / "Corvane.json");
        ASSERT_TRUE(in) << "the title's knob file is missing";
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        Json section = engine::ParseJson(text)["zezi_daraplay"];
        section["piap"] = piap;
        ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/knobs?title=Corvane", Json{{"zezi_daraplay", section}}));
    }
    static KVProgressiveIAPHandler* Sale() {
        return dynamic_cast<KVProgressiveIAPHandler*>(ZBLProgressiveIAPHandler::Instance);
    }
    static CVNPlayButton* Play() {
        for (CVNPlayButton* b : engine::Object::FindObjectsOfType<CVNPlayButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    // Boots, waits for the sale's handler and enters the game scene by the play button.
    void BootIntoTheGame() {
        ASSERT_TRUE(Boot());
        ASSERT_EQ(App::Game(), Kavelin::GameNames::Corvane);
        ASSERT_TRUE(RunUntil([] { return Sale() != nullptr; }, 20.0)) << "the schedule made no progressive sale";
        EXPECT_EQ(Sale()->HandlerClassName(), "KVProgressiveIAPHandler");
        EXPECT_FLOAT_EQ(Sale()->playerHighestPurchase, 9.99f);
        ASSERT_TRUE(RunUntil([] { return App::getGameEcon()->progressiveIAP_unlock_level == 1; }, 10.0))
            << "the sale's knobs never arrived: unlock level " << App::getGameEcon()->progressiveIAP_unlock_level;
        EXPECT_EQ(App::getGameEcon()->progressiveIAP_required_levels, (std::vector<int>{2, 3, 5}));
        // This title opens the daily bonus once a session even when it was collected: close it.
        if (RunUntil([&] { return Open<KVDailyBonusPopup>() && ButtonLabelled("CONTINUE"); }, 10.0)) {
            ASSERT_TRUE(TapLabelled("CONTINUE")) << VisibleLabels();
            ASSERT_TRUE(RunUntil([&] { return Open<KVDailyBonusPopup>() == nullptr; }, 5.0));
        }
        CVNPlayButton* play = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (play = Play()) && PlayButtonOnScreen() == play; }, 20.0))
            << "no play button; labels: " << VisibleLabels();
        ASSERT_TRUE(TapCentreOf(play->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
        RunWithIo(1.0);
    }
    // A won level, as the game reports it to the live events.
    static void WinLevel() {
        KavelinEventsController* events = KavelinEventsController::Instance();
        ASSERT_NE(events, nullptr) << "no event controller";
        events->OnLevelComplete(1);
    }
    // The offer window once its buy button takes taps.
    ZBLProgressiveIAPPopup* AwaitOffer(double wait) {
        ZBLProgressiveIAPPopup* offer = nullptr;
        RunUntil(
            [&] {
                offer = Open<ZBLProgressiveIAPPopup>();
                return offer && offer->purchaseButton && offer->purchaseButton->IsInteractable() &&
                       Tappable(offer->purchaseButton->gameObject());
            },
            wait);
        return offer;
    }
    // Two won levels: the window's start and the first counted one.
    void ReachTierOne() {
        ASSERT_NO_FATAL_FAILURE(WinLevel());
        ASSERT_NO_FATAL_FAILURE(WinLevel());
        ASSERT_NE(Await<ZBLProgressiveIAPProgressPopup>(3.0), nullptr) << "no progress window";
        ASSERT_TRUE(RunUntil([] { return Open<ZBLProgressiveIAPProgressPopup>() == nullptr; }, 6.0));
        ASSERT_NO_FATAL_FAILURE(WinLevel());
    }
};

// ---- the acceptance road ----

TEST_F(ProgressiveOffer, GrowsThroughTiersAndSellsTheBonusPack) {
    ASSERT_NO_FATAL_FAILURE(PrepareSale("an-e2e-progressive"));
    ASSERT_NO_FATAL_FAILURE(BootIntoTheGame());
    KVProgressiveIAPHandler* sale = Sale();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->myEvent ? sale->myEvent->id : -1, kSaleId);
    EXPECT_TRUE(sale->IsEventHidden()) << "shown before any level was counted";

    // ---- 1. the first won level starts the sale window and counts nothing ----
    const engine::DateTime before = DateTimeCheat::Now();
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    EXPECT_EQ(sale->playerProgress, 0);
    EXPECT_GE(sale->saleStartTime, before);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(KVProgressiveIAPHandler::kSaleStartKey));
    RunWithIo(3.0);
    EXPECT_EQ(Open<ZBLProgressiveIAPProgressPopup>(), nullptr) << "the starting level opened the progress window";

    // ---- 2. the next one opens the progress window 1.6 s later: 0/2 -> 1/2, then it fades ----
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    EXPECT_EQ(sale->playerProgress, 1);
    EXPECT_FALSE(sale->IsEventHidden()) << "hidden after a counted level";
    RunWithIo(1.5);
    EXPECT_EQ(Open<ZBLProgressiveIAPProgressPopup>(), nullptr) << "opened before 1.6 s";
    ZBLProgressiveIAPProgressPopup* step = Await<ZBLProgressiveIAPProgressPopup>(1.0);
    ASSERT_NE(step, nullptr) << "no progress window; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(step->fillText), "0/2");
    EXPECT_FALSE(step->tierReached());
    ASSERT_TRUE(RunUntil([&] { return TextOf(step->fillText) == "1/2"; }, 4.0)) << TextOf(step->fillText);
    ASSERT_TRUE(Shot("progressive-step", false));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLProgressiveIAPProgressPopup>() == nullptr; }, 3.0))
        << "the progress window did not fade out";
    EXPECT_EQ(Open<ZBLProgressiveIAPPopup>(), nullptr) << "the offer came without a new tier";

    // ---- 3. the third fills 1/2 -> 2/2, queues the offer and reveals the gift ----
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    EXPECT_EQ(sale->playerProgress, 2);
    step = Await<ZBLProgressiveIAPProgressPopup>(3.0);
    ASSERT_NE(step, nullptr) << "no progress window for the tier; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(step->fillText), "1/2");
    EXPECT_TRUE(step->tierReached());
    ASSERT_TRUE(RunUntil([&] { return TextOf(step->fillText) == "2/2"; }, 4.0)) << TextOf(step->fillText);
    ASSERT_TRUE(RunUntil([&] { return step->openGiftButton && Shown(step->giftParticleSystem); }, 3.0));
    EXPECT_EQ(Open<ZBLProgressiveIAPPopup>(), nullptr) << "the offer showed over the progress window";
    ASSERT_TRUE(TapWhenTappable(step->openGiftButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return TextOf(step->freeText) == "GET 0% MORE"; }, 2.0)) << TextOf(step->freeText);
    ASSERT_TRUE(RunUntil([&] { return TextOf(step->freeText) == "GET 30% MORE"; }, 3.0)) << TextOf(step->freeText);
    ASSERT_TRUE(Shot("progressive-gift", false));

    // ---- 4. after the reveal the offer window shows the tier-1 package ----
    ZBLProgressiveIAPPopup* offer = AwaitOffer(10.0);
    ASSERT_NE(offer, nullptr) << "no offer after the gift; labels: " << VisibleLabels();
    EXPECT_EQ(Open<ZBLProgressiveIAPProgressPopup>(), nullptr) << "the offer showed before the progress window closed";
    ASSERT_TRUE(offer->currentModel);
    EXPECT_EQ(offer->currentModel->InternalId(), "progressive_sale_4");
    EXPECT_EQ(TextOf(offer->coinText), "8,200");
    EXPECT_EQ(TextOf(offer->priceText), offer->currentModel->LocalPrice());
    EXPECT_FALSE(offer->currentModel->LocalPrice().empty());
    EXPECT_EQ(TextOf(offer->valueText), "$25.99");
    EXPECT_EQ(TextOf(offer->freeText), "30%");
    EXPECT_EQ(TextOf(offer->nextTierText), "Unlock the 100% Bonus by finishing 8 levels!");
    EXPECT_FALSE(Shown(offer->gemGroup)) << "the title sells no gems";
    EXPECT_FALSE(Shown(offer->maxValueGroup));
    EXPECT_TRUE(TextOf(offer->timeRemainingText).rfind("Deal ends in 2d 23h", 0) == 0) << TextOf(offer->timeRemainingText);
    ASSERT_TRUE(Shot("progressive"));

    // ---- 5. bought: point 120, the coins arrive and the window closes; the event is over ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long coinsBefore = Coins();
    ASSERT_TRUE(TapWhenTappable(offer->purchaseButton->gameObject()));
    EXPECT_EQ(static_cast<int>(ZBLProgressiveIAPHandler::purchasePoint), 120);
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Progressive_IAP_Sale_GameScene_Event_Button);
    ASSERT_TRUE(RunUntil([&] { return Coins() == coinsBefore + kTierOneCoins; }, 20.0))
        << "the package's coins never arrived: " << Coins() << "; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([] { return Open<ZBLProgressiveIAPPopup>() == nullptr; }, 10.0))
        << "the offer did not close after its coins";
    EXPECT_TRUE(sale->purchased);
    EXPECT_TRUE(sale->IsEventHidden());
    EXPECT_TRUE(sale->EventCompleted());
    const int stamp = engine::PlayerPrefs::GetInt(ZBLProgressiveIAPHandler::kProgressTimestampKey, 0);
    EXPECT_NEAR(stamp, ServerHandler::UnixServerTime(), 30) << "\"youBet_prog_ts\" does not hold the server time";

    // ---- 6. after the sync the back-end holds the coins ----
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
}

// ---- the failed purchase ----

TEST_F(ProgressiveOffer, AFailedPurchaseReopensTheOfferFromItsMessage) {
    ASSERT_NO_FATAL_FAILURE(PrepareSale("an-e2e-progressive-fail"));
    ASSERT_NO_FATAL_FAILURE(BootIntoTheGame());
    ASSERT_NO_FATAL_FAILURE(ReachTierOne());
    ZBLProgressiveIAPProgressPopup* step = Await<ZBLProgressiveIAPProgressPopup>(3.0);
    ASSERT_NE(step, nullptr) << VisibleLabels();
    // Left alone, the gift opens by itself and the offer follows.
    ZBLProgressiveIAPPopup* offer = AwaitOffer(20.0);
    ASSERT_NE(offer, nullptr) << "no offer after the gift; labels: " << VisibleLabels();

    QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
    const long long coins = Coins();
    ASSERT_TRUE(TapWhenTappable(offer->purchaseButton->gameObject()));
    KVMessagePopup* message = AwaitMessage("PURCHASE FAILED", 15.0);
    ASSERT_NE(message, nullptr) << "no failure message; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(message->message), "Something went wrong with your purchase.\n\nPlease try again!");
    EXPECT_EQ(Open<ZBLProgressiveIAPPopup>(), nullptr) << "the offer stayed up under its message";
    ASSERT_TRUE(Shot("progressive-failed"));
    ASSERT_TRUE(TapCentreOf(message->response_buttons[0]->gameObject()));
    offer = AwaitOffer(10.0);
    ASSERT_NE(offer, nullptr) << "OK did not bring the offer back; labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Sale()->purchased);
    EXPECT_FALSE(Sale()->IsEventHidden());
}

}  // namespace
}  // namespace offers_test
