// The gem sale and the starter pack sold through their popups on one device:
// the lobby's popup pass opens the sale, the game scene at the unlock level
// starts the starter pack's countdown and shows its popup, both are bought
// through the store stand-in and the receipt routes, and the back-end ends up
// holding the balances the game shows.
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/gemsale/ZBLGemSalePopup.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/lowprice/LowPricePointStarterPackPopup.h"
#include "offers/starterpack/KVStarterPackButton.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/starterpack/KVStarterPackPopup.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/offers/OffersFixture.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace offers_test {
namespace {

using engine::Json;

constexpr int kLevel = 24;
constexpr int kCoins = 1000;
constexpr int kGems = 100;
constexpr int kStarterCoins = 3400;
constexpr int kSaleGems = 5400;
// The cards' banner colours, as their templates paint them.
constexpr uint32_t kGemSaleBanner = 0x7B3FE4;
constexpr uint32_t kStarterBanner = 0xF08A1C;


class StarterOffers : public OffersTest {
protected:
    static const PurchaseModel* SalePackage() {
        ZBLGemSaleController* sale = ZBLGemSaleController::Instance();
        return sale ? sale->GemSalePackage() : nullptr;
    }
};

TEST_F(StarterOffers, StarterPackAndGemSaleSellThroughTheirPopups) {
    OfferPlayer player;
    player.level = kLevel;
    player.coins = kCoins;
    player.gems = kGems;
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    // The sale's window around the game clock, in the invariant text the knob carries.
    const engine::DateTime now = engine::DateTime::UtcNow();
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json{
        {"s_p", {{"en", true}, {"lvl", kLevel}, {"t", 24}, {"wd", 1}}},
        {"gem_sal",
         {{"ul", "10"},
          {"sd", MXRDateTime::SerializeInvariant(now.AddHours(-1))},
          {"ed", MXRDateTime::SerializeInvariant(now.AddHours(30))}}}}));
    ASSERT_TRUE(Boot());

    // ---- 1. the lobby's popup pass opens the sale once its knob is applied ----
    ASSERT_TRUE(RunUntil([] { return ZBLGemSaleController::Instance() && ZBLGemSaleController::Instance()->KnobApplied(); },
                         20.0))
        << "the first sync never applied the sale's knob";
    ASSERT_TRUE(ZBLGemSaleController::Instance()->IsActive());
    // The new mission of a player at the missions' level comes first in the queue.
    ASSERT_TRUE(CloseNewMissionPopup(5.0));
    ZBLGemSalePopup* sale = Await<ZBLGemSalePopup>(20.0);
    ASSERT_NE(sale, nullptr) << "the lobby's popup pass did not open the gem sale; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return sale->purchaseButton && Tappable(sale->purchaseButton->gameObject()); }, 5.0));
    const PurchaseModel* package = SalePackage();
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(ZBLGemSaleController::purchasePoint, TrackerPurchasePoints::gem_sale_popup);
    EXPECT_EQ(TextOf(sale->pctFreeText), "50%");
    EXPECT_EQ(TextOf(sale->gemAmountText), "5,400");
    EXPECT_EQ(TextOf(sale->trueValueText), "44.99");
    EXPECT_EQ(TextOf(sale->purchaseButtonText), package->LocalPrice());
    EXPECT_FALSE(package->LocalPrice().empty());
    EXPECT_GT(ShotPixels("gem-sale", kGemSaleBanner, 0.2f, 0.35f), 5000) << "the sale's card is not on the shot";
    ASSERT_TRUE(TapWhenTappable(sale->closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLGemSalePopup>() == nullptr; }, 5.0)) << "close did not close the sale";

    // The lobby's pill shows the whole span while the countdown has not started.
    KVStarterPackButton* pill = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pill = Open<KVStarterPackButton>()) && Tappable(pill->gameObject()); }, 5.0))
        << "no starter pack pill in the lobby; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(pill->timeRemainingText), "24:00:00");
    // An unlock tip over the row goes by itself.
    RunUntil([] { return Open<DynamicToolTip>() == nullptr; }, 8.0);
    EXPECT_GT(ShotPixels("lobby", kStarterBanner, 0.3f, 0.45f), 1500) << "the pill is not above the row";

    // ---- 2. the game scene at the unlock level starts the countdown, then shows the pack ----
    EXPECT_FALSE(KVStarterPackController::starterPackTimerStarted()) << "the countdown started in the lobby";
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    ASSERT_EQ(Open<KVStarterPackPopup>(), nullptr) << "the popup came before the scene's start";
    ASSERT_TRUE(KVStarterPackController::starterPackTimerStarted()) << "the game scene did not start the countdown";
    const engine::DateTime end =
        MXRDateTime::Parse(CPlayerPrefs::GetString(KVStarterPackController::kEndKey), engine::DateTime::MinValue);
    EXPECT_NEAR((end - DateTimeCheat::UtcNow()).TotalHours(), 24.0, 0.01) << "E is not now + 24 h";

    KVStarterPackPopup* starter = Await<KVStarterPackPopup>(20.0);
    ASSERT_NE(starter, nullptr) << "the game scene's popup pass did not open the starter pack; labels: "
                                << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return starter->button && Tappable(starter->button->gameObject()); }, 5.0));
    KVStarterPackController* controller = KVStarterPackController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ap, TrackerPurchasePoints::StarterPackLevelComplete);
    EXPECT_EQ(TextOf(starter->text_coins_amount), "3,400 COINS");
    auto model = KVStarterPackController::GetStarterPack();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(TextOf(starter->text_purchase_price), model->LocalPrice());
    EXPECT_NE(TextOf(starter->timeRemaining).find("23:59"), std::string::npos)
        << "countdown reads " << TextOf(starter->timeRemaining);
    EXPECT_GT(CPlayerPrefs::GetInt(KVStarterPackController::kPromptedKey), 0);
    EXPECT_GT(ShotPixels("starter-pack", kStarterBanner, 0.2f, 0.35f), 5000) << "the pack's card is not on the shot";

    // ---- 3. bought: the connection check reaches /ping, the stand-in completes ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long coinsBefore = Coins();
    ASSERT_TRUE(TapBuy(*starter->button));
    ASSERT_TRUE(RunUntil([&] { return Coins() == coinsBefore + kStarterCoins; }, 20.0))
        << "the pack's coins never arrived: " << Coins() << "; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([] { return Open<KVStarterPackPopup>() == nullptr; }, 15.0))
        << "the popup did not close after its coins";
    EXPECT_TRUE(App::Player()->RemovedAds()) << "the pack did not switch ads off";
    EXPECT_FALSE(KVStarterPackController::featureRelevant()) << "a purchaser still sees the pack";

    // The same pass queued the low-price pack behind the starter pack; a purchaser no longer meets it.
    if (LowPricePointStarterPackPopup* deal = Await<LowPricePointStarterPackPopup>(3.0)) {
        EXPECT_FALSE(LowPricePointStarterPackController::Instance()->IsActive());
        ASSERT_TRUE(TapWhenTappable(deal->closeButton->gameObject()));
        ASSERT_TRUE(RunUntil([] { return Open<LowPricePointStarterPackPopup>() == nullptr; }, 5.0));
    }

    // ---- 4. one question answered; the between-questions screen opens the sale ----
    ASSERT_TRUE(PickFirstCategory(15.0));
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    std::string next;
    ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
    ZBLQuestionComplete* between = Open<ZBLQuestionComplete>();
    ASSERT_NE(between, nullptr);
    ASSERT_TRUE(between->gemSaleButton) << "the between-questions screen has no gem sale button";
    ASSERT_TRUE(RunUntil([&] { return Tappable(between->gemSaleButton->gameObject()); }, 5.0))
        << "the gem sale button does not show while the sale runs; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(between->gemSaleTimerText).size(), 6u) << TextOf(between->gemSaleTimerText);
    ASSERT_TRUE(Shot("between-questions"));
    ASSERT_TRUE(TapCentreOf(between->gemSaleButton->gameObject()));
    sale = Await<ZBLGemSalePopup>(10.0);
    ASSERT_NE(sale, nullptr) << "the gem sale button opened nothing; labels: " << VisibleLabels();
    EXPECT_EQ(ZBLGemSaleController::purchasePoint, TrackerPurchasePoints::gem_sale_post_question);
    EXPECT_EQ(static_cast<int>(ZBLGemSaleController::purchasePoint), 325);

    // ---- 5. bought: the gems count in and the sale ends ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const int gemsBefore = App::Player()->gems;
    // The first purchase reached a purchase-bonus tier, whose share of the gems comes on top.
    KVBonusRewardsHandler* bonus = KVBonusRewardsHandler::_Instance.get();
    const int bonusGems = bonus ? bonus->GetBonusGems(*package).ToInt() : 0;
    ASSERT_TRUE(TapBuy(*sale->purchaseButton));
    ASSERT_TRUE(RunUntil([&] { return App::Player()->gems == gemsBefore + kSaleGems + bonusGems; }, 20.0))
        << "the sale's gems never arrived: " << App::Player()->gems << " (bonus " << bonusGems
        << "); labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([] { return Open<ZBLGemSalePopup>() == nullptr; }, 15.0))
        << "the sale's popup did not close after its gems";
    EXPECT_FALSE(ZBLGemSaleController::Instance()->IsActive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLGemSaleController::kPurchasedKey), 1);

    // ---- 6. home: the lobby shows no starter pack; the back-end holds the balances ----
    between = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (between = Open<ZBLQuestionComplete>()) != nullptr; }, 10.0))
        << "the between-questions screen did not come back; labels: " << VisibleLabels();
    ASSERT_TRUE(TapWhenTappable(between->homeButton->gameObject()));
    KVFeatureMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Open<KVFeatureMenu>();
            return menu && menu->homeButton && Tappable(menu->homeButton->gameObject());
        },
        5.0))
        << "home opened no menu; labels: " << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(menu->homeButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 15.0)) << "the lobby did not come back";
    RunWithIo(2.0);
    EXPECT_EQ(Open<KVStarterPackButton>(), nullptr) << "the starter pack button still shows after the purchase";
    ASSERT_TRUE(Shot("lobby-after"));
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
    EXPECT_EQ(e2e::NumberIn(user, "gems").value_or(-1), static_cast<double>(App::Player()->gems));
}

}  // namespace
}  // namespace offers_test
