// The starter offers' ways out on one device: a failed or cancelled purchase
// and an offline tap show their messages and hand the buttons back, the
// starter pack's message leads back to the offer, the low-price pack sells
// from the game scene, and the store shows the running offers as rows.
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/gemsale/ZBLGemSalePopup.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/lowprice/LowPricePointStarterPackPopup.h"
#include "offers/starterpack/KVStarterPackButton.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/starterpack/KVStarterPackPopup.h"
#include "social/competition/KVPortraitDataController.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreItem.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/offers/OffersFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace offers_test {
namespace {

using engine::Json;

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

class OfferWays : public OffersTest {
protected:
    // The knobs of the three offers: the starter pack and the low-price pack
    // from `starterLevel`, the sale running around now from level 10.
    void Knobs(int starterLevel, bool lowPriceOn = true) {
        const engine::DateTime now = engine::DateTime::UtcNow();
        PushKnobs(Json{{"s_p", {{"en", lowPriceOn}, {"lvl", starterLevel}, {"t", 24}, {"wd", 1}}},
                       {"gem_sal",
                        {{"ul", "10"},
                         {"sd", MXRDateTime::SerializeInvariant(now.AddHours(-1))},
                         {"ed", MXRDateTime::SerializeInvariant(now.AddHours(30))}}}});
    }
    template <class T>
    T* Await(double wait) {
        T* window = nullptr;
        RunUntil([&] { return (window = Open<T>()) != nullptr; }, wait);
        return window;
    }
    // The shown message window's title, once one shows.
    std::string AwaitMessage(double wait = 10.0) {
        KVMessagePopup* popup = nullptr;
        RunUntil(
            [&] {
                popup = Open<KVMessagePopup>();
                return popup && !popup->response_buttons.empty() && popup->response_buttons[0] &&
                       Tappable(popup->response_buttons[0]->gameObject());
            },
            wait);
        return popup ? TextOf(popup->title) : "";
    }
    ::testing::AssertionResult TapOk() {
        KVMessagePopup* popup = Open<KVMessagePopup>();
        if (!popup || popup->response_buttons.empty() || !popup->response_buttons[0])
            return ::testing::AssertionFailure() << "no message with a button";
        const bool hiddenSecond = popup->response_buttons.size() < 2 || !popup->response_buttons[1] ||
                                  !popup->response_buttons[1]->gameObject().activeSelf();
        if (!hiddenSecond) return ::testing::AssertionFailure() << "the message shows a second button";
        if (popup->close_button && popup->close_button->gameObject().activeInHierarchy())
            return ::testing::AssertionFailure() << "the message shows a close button";
        return TapCentreOf(popup->response_buttons[0]->gameObject());
    }
    static bool Interactable(const engine::Ref<engine::Button>& b) { return b && b->interactable(); }
    static bool Interactable(const engine::Ref<UGUINetworkedButton>& b) { return b && b->interactable(); }
    ::testing::AssertionResult EnterGameScene() {
        if (auto closed = CloseNewMissionPopup(); !closed) return closed;
        ButtonPlayGame* play = nullptr;
        if (!RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "no play button; labels: " << VisibleLabels();
        if (auto tap = TapCentreOf(play->gameObject()); !tap) return tap;
        if (!RunUntil([&] { return ActiveScene() == "Game"; }, 10.0))
            return ::testing::AssertionFailure() << "the game scene did not load";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(OfferWays, GemSaleOfflineAndFailedTapsShowTheirFlyoutAndGiveTheButtonsBack) {
    OfferPlayer player;
    player.level = 12;  // above the sale's level, below the starter pack's
    player.device = "an-e2e-offers-sale-fail";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    ASSERT_TRUE(Boot());
    ZBLGemSalePopup* sale = Await<ZBLGemSalePopup>(25.0);
    ASSERT_NE(sale, nullptr) << "no gem sale in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(sale->purchaseButton->gameObject()); }, 5.0));
    const int gems = App::Player()->gems;

    struct Case {
        const char* name;
        bool offline;
        platform::PurchaseOutcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"offline", true, platform::PurchaseOutcome::Complete, "INTERNET REQUIRED"},
        {"declined", false, platform::PurchaseOutcome::PaymentDeclined, "PURCHASE FAILED"},
        {"cancelled", false, platform::PurchaseOutcome::UserCancelled, "PURCHASE FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offline) ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
        QueueOutcome("*", c.outcome);
        ASSERT_TRUE(TapCentreOf(sale->purchaseButton->gameObject()));
        EXPECT_EQ(AwaitMessage(), c.message) << "labels: " << VisibleLabels();
        EXPECT_TRUE(Open<KVMessagePopup>() && Open<KVMessagePopup>()->gameObject().activeInHierarchy());
        if (c.offline) ASSERT_TRUE(Shot("gem-sale-offline"));
        ASSERT_TRUE(TapOk());
        ASSERT_TRUE(RunUntil([] { return Open<KVMessagePopup>() == nullptr; }, 5.0));
        if (c.offline) ASSERT_NO_FATAL_FAILURE(ClearFaults());
        ASSERT_EQ(Open<ZBLGemSalePopup>(), sale) << "the sale closed";
        EXPECT_TRUE(RunUntil([&] { return Interactable(sale->purchaseButton) && Interactable(sale->closeButton); }, 5.0))
            << "the buttons did not come back";
        EXPECT_EQ(App::Player()->gems, gems) << "gems came without a purchase";
        EXPECT_NE(engine::PlayerPrefs::GetInt(ZBLGemSaleController::kPurchasedKey), 1);
    }
    EXPECT_TRUE(ZBLGemSaleController::Instance()->IsActive()) << "a failed purchase ended the sale";
    ASSERT_TRUE(TapCentreOf(sale->closeButton->gameObject()));
    EXPECT_TRUE(RunUntil([] { return Open<ZBLGemSalePopup>() == nullptr; }, 5.0)) << "close did not close the sale";
}

TEST_F(OfferWays, StarterPackFailureLeadsBackToTheOfferAndOfflineToo) {
    OfferPlayer player;
    player.level = 24;
    player.device = "an-e2e-offers-starter-fail";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    // The sale is over, so the lobby shows nothing of it.
    engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(EnterGameScene());
    KVStarterPackPopup* starter = Await<KVStarterPackPopup>(20.0);
    ASSERT_NE(starter, nullptr) << "no starter pack in the game scene; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(starter->button->gameObject()); }, 5.0));

    // A declined payment: PURCHASE FAILED; its OK opens the offer again.
    QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
    const long long coins = Coins();
    ASSERT_TRUE(TapCentreOf(starter->button->gameObject()));
    EXPECT_EQ(AwaitMessage(), "PURCHASE FAILED") << "labels: " << VisibleLabels();
    EXPECT_EQ(Open<KVStarterPackPopup>(), nullptr) << "the offer stays under its message";
    ASSERT_TRUE(Shot("starter-pack-failed"));
    ASSERT_TRUE(TapOk());
    starter = Await<KVStarterPackPopup>(10.0);
    ASSERT_NE(starter, nullptr) << "OK did not bring the offer back; labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(App::Player()->RemovedAds());

    // Offline: INTERNET REQUIRED, and OK brings the offer back as well.
    ASSERT_TRUE(RunUntil([&] { return Tappable(starter->button->gameObject()); }, 5.0));
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    ASSERT_TRUE(TapCentreOf(starter->button->gameObject()));
    EXPECT_EQ(AwaitMessage(), "INTERNET REQUIRED") << "labels: " << VisibleLabels();
    EXPECT_EQ(Open<KVStarterPackPopup>(), nullptr) << "the offer hides behind the message";
    ASSERT_NO_FATAL_FAILURE(ClearFaults());
    ASSERT_TRUE(TapOk());
    starter = Await<KVStarterPackPopup>(10.0);
    ASSERT_NE(starter, nullptr) << "OK did not bring the offer back; labels: " << VisibleLabels();

    // Once time ran out, OK opens the store in its place.
    ASSERT_TRUE(RunUntil([&] { return Tappable(starter->button->gameObject()); }, 5.0));
    QueueOutcome("*", platform::PurchaseOutcome::UserCancelled);
    ASSERT_TRUE(TapCentreOf(starter->button->gameObject()));
    EXPECT_EQ(AwaitMessage(), "PURCHASE FAILED");
    Advance(25 * 3600.0);
    ASSERT_TRUE(TapOk());
    EXPECT_TRUE(RunUntil([] { return Open<KVStoreProxy>() != nullptr || GameStoreUI::Instance() != nullptr; }, 10.0))
        << "OK after the end did not open the store; labels: " << VisibleLabels();
    EXPECT_EQ(Open<KVStarterPackPopup>(), nullptr);
}

TEST_F(OfferWays, LowPricePackSellsFromTheGameSceneAndTheStoreShowsTheRunningOffers) {
    OfferPlayer player;
    player.level = 30;  // past the starter pack's level without its countdown: only the low-price pack runs
    player.gems = 50;
    player.device = "an-e2e-offers-low-price";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil(
        [] {
            auto* pack = LowPricePointStarterPackController::Instance();
            return pack && pack->KnobApplied();
        },
        20.0));
    LowPricePointStarterPackController* pack = LowPricePointStarterPackController::Instance();
    ASSERT_TRUE(pack->IsActive()) << "the low-price pack is not running at level 30";
    EXPECT_FALSE(KVStarterPackController::featureRelevant());
    EXPECT_FALSE(RunUntil([] { return Open<KVStarterPackButton>() != nullptr; }, 2.0))
        << "the starter pack's button shows for a player who missed it";

    // The store lists the sale and the pack, each as its own row.
    if (ZBLGemSalePopup* sale = Await<ZBLGemSalePopup>(15.0)) {
        ASSERT_TRUE(RunUntil([&] { return Tappable(sale->closeButton->gameObject()); }, 5.0));
        ASSERT_TRUE(TapCentreOf(sale->closeButton->gameObject()));
    }
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(TapWhenShown("StoreButton", 10.0));
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() != nullptr; }, 10.0)) << "the store did not open";
    RunWithIo(1.5);
    GameStoreUI* store = GameStoreUI::Instance();
    auto* saleItem = dynamic_cast<KVStoreItem_GemSale*>(store->gemSalePack.get());
    ASSERT_NE(saleItem, nullptr) << "the store has no gem sale row";
    EXPECT_EQ(TextOf(saleItem->pctMoreText), "GET 50% MORE!");
    EXPECT_EQ(TextOf(saleItem->gemAmountText), "5,400");
    EXPECT_EQ(TextOf(saleItem->price), ZBLGemSaleController::Instance()->GemSalePackage()->LocalPrice());
    EXPECT_EQ(TextOf(saleItem->trueValueText), "$44.99");
    auto* packItem = dynamic_cast<KVStoreItem_LowPricePointStarterPack*>(store->lowPricePointStarterPack.get());
    ASSERT_NE(packItem, nullptr) << "the store has no low-price pack row";
    const PurchaseModel* model = pack->StarterPackPackage();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(TextOf(packItem->coinsAmount), model->Credits().ToString("#,##0"));
    EXPECT_EQ(TextOf(packItem->gemAmountText), model->Gems().ToString("#,##0"));
    EXPECT_EQ(TextOf(packItem->price), model->LocalPrice());
    EXPECT_EQ(TextOf(packItem->timeRemainingText).rfind("Expires in ", 0), 0u) << TextOf(packItem->timeRemainingText);
    ASSERT_TRUE(Shot("store-offers"));
    ASSERT_TRUE(TapWhenShown("BackButton", 5.0));
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() == nullptr; }, 10.0));

    // The game scene's pass opens the pack; a purchase counts coins and gems in.
    ASSERT_TRUE(EnterGameScene());
    LowPricePointStarterPackPopup* popup = Await<LowPricePointStarterPackPopup>(20.0);
    ASSERT_NE(popup, nullptr) << "no low-price pack in the game scene; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(popup->purchaseButton->gameObject()); }, 5.0));
    EXPECT_EQ(TextOf(popup->valueText), "5X VALUE!");
    EXPECT_EQ(TextOf(popup->coinText), model->Credits().ToString("#,##0"));
    EXPECT_EQ(TextOf(popup->gemText), model->Gems().ToString("#,##0"));
    ASSERT_NE(pack->ValuePackModel(), nullptr);
    EXPECT_EQ(TextOf(popup->trueValueText), pack->ValuePackModel()->LocalPrice());
    EXPECT_EQ(TextOf(popup->buttonText), model->LocalPrice());
    EXPECT_EQ(TextOf(popup->timeRemainingText).rfind("Expires in 22:", 0), 0u)
        << "the 23 h pack started at the lobby: " << TextOf(popup->timeRemainingText);
    EXPECT_GT(ShotPixels("low-price-pack", 0x2E8BD8, 0.15f, 0.35f), 5000) << "the pack's card is not on the shot";

    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long coins = Coins();
    const int gems = App::Player()->gems;
    ASSERT_TRUE(TapCentreOf(popup->purchaseButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Coins() == coins + model->Credits().ToInt(); }, 20.0)) << Coins();
    ASSERT_TRUE(RunUntil([&] { return App::Player()->gems == gems + model->Gems().ToInt(); }, 20.0));
    ASSERT_TRUE(RunUntil([] { return Open<LowPricePointStarterPackPopup>() == nullptr; }, 15.0))
        << "the popup did not close after the gems";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LowPricePointStarterPackController::kPurchasedKey), 1);
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected(KVPortraitDataController::kSpecialRewards,
                                                            LowPricePointStarterPackController::kPortrait));
    EXPECT_FALSE(pack->IsActive());
}

}  // namespace
}  // namespace offers_test
