// The FOMO pack and the waterfall sale on one device, in the main title: a
// level-75 player who never bought wins a quiz, and leaving the level
// complete opens the FOMO pack, bought through the store stand-in; five days
// later, after a paid hint, the game scene's popup pass offers the waterfall
// sale's step for a player who has bought once, also bought; the back-end
// ends up holding the balances the game shows.
#include <string>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/net/ServerHandler.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/TimerText.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/fomo/FOMOPackProgress.h"
#include "offers/fomo/KVFOMOSalePopup.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "offers/waterfall/KVWaterfallSalePopup.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/offers/OffersFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace offers_test {
namespace {

using engine::Json;

constexpr int kLevel = 75;
constexpr int kGems = 100;
constexpr int kFomoGems = 3150;
constexpr int kSaleGems = 1450;
// The cards' banner colours, as their templates paint them.
constexpr uint32_t kFomoBanner = 0xD9382E;
constexpr uint32_t kSaleBanner = 0x1E88E5;


class FomoAndWaterfall : public OffersTest {
protected:
    // Plays the categories' first pick and answers every question right up to the level complete.
    ::testing::AssertionResult WinQuiz() {
        if (auto picked = PickFirstCategory(15.0); !picked) return picked;
        if (auto tapped = TapLabelled("START QUIZ"); !tapped) return tapped;
        for (int asked = 0; asked < 20; ++asked) {
            std::string next;
            if (auto answered = AnswerRightUntilNext(next, 15.0); !answered) return answered;
            if (auto tapped = TapLabelled(next); !tapped) return tapped;
            if (next == "CONTINUE") return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the quiz never ended";
    }
    static int BonusGems(const PurchaseModel& model) {
        KVBonusRewardsHandler* bonus = KVBonusRewardsHandler::_Instance.get();
        return bonus ? bonus->GetBonusGems(model).ToInt() : 0;
    }
};

TEST_F(FomoAndWaterfall, FomoPackAtLevelCompleteThenTheWaterfallSale) {
    OfferPlayer player;
    player.level = kLevel;
    player.gems = kGems;
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    // The earlier popup candidates stay away: the long gem sale and the
    // low-price pack count as done and the starter pack as prompted; none of
    // these makes the player a purchaser.
    engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
    engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
    engine::PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // No starter-pack timer and no other sale running; the waterfall sale on
    // from level 10, five days a step. Tournaments are off: the five-day
    // steps would end one and its results take the sale's turn.
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json{{"t_u_l", -1}}));
    ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/knobs",
                                    Json{{"sales_logic",
                                          {{"kvwaterfall", true},
                                           {"kvwaterfall_interval", 5},
                                           {"kvwaterfall_display", 10},
                                           {"kvwaterfall_level", 10},
                                           {"kvwaterfall_ooc", true}}}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup(5.0));

    // ---- 1. a quiz won through taps; the next-level button opens the FOMO pack ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    ASSERT_TRUE(WinQuiz());
    ZBLLevelCompleteV2* complete = Await<ZBLLevelCompleteV2>(15.0);
    ASSERT_NE(complete, nullptr) << "the quiz was not won; labels: " << VisibleLabels();
    ASSERT_EQ(App::Player()->level(), kLevel + 1);
    FOMOPackEventHandler* fomo = FOMOPackEventHandler::Instance();
    ASSERT_NE(fomo, nullptr) << "the spawner made no FOMO pack handler";
    ASSERT_TRUE(fomo->AvailableShow());
    EXPECT_EQ(Open<KVFOMOSalePopup>(), nullptr) << "the pack came before the level complete was left";
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(TapCentreOf(complete->nextLevelButton->gameObject()));
    KVFOMOSalePopup* popup = Await<KVFOMOSalePopup>(15.0);
    ASSERT_NE(popup, nullptr) << "leaving the level complete opened no FOMO pack; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return popup->button && Tappable(popup->button->gameObject()); }, 5.0));
    EXPECT_EQ(fomo->ShowedLevel(), kLevel + 1);
    EXPECT_EQ(fomo->AccessPoint, TrackerPurchasePoints::FOMO);
    EXPECT_FALSE(popup->PausedQuestion()) << "no question ran under the level complete";
    EXPECT_EQ(TextOf(popup->text_coins_amount), "3,150");
    ASSERT_TRUE(fomo->purchaseModel);
    EXPECT_EQ(TextOf(popup->text_purchase_price), fomo->purchaseModel->LocalPrice());
    EXPECT_FALSE(fomo->purchaseModel->LocalPrice().empty());
    EXPECT_EQ(TextOf(popup->timeRemaining), "LIMITED TIME: 59:59");
    EXPECT_GT(ShotPixels("fomo", kFomoBanner, 0.2f, 0.35f), 5000) << "the pack's card is not on the shot";

    // ---- 2. bought: the gems count in, the popup hides, the progress holds it ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const int gemsBefore = App::Player()->gems;
    const int fomoBonus = BonusGems(*fomo->purchaseModel);
    ASSERT_TRUE(TapBuy(*popup->button));
    ASSERT_TRUE(RunUntil([&] { return App::Player()->gems == gemsBefore + kFomoGems + fomoBonus; }, 20.0))
        << "the pack's gems never arrived: " << App::Player()->gems << " (bonus " << fomoBonus
        << "); labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([] { return Open<KVFOMOSalePopup>() == nullptr; }, 15.0))
        << "the popup did not close after its gems";
    const Json progress = engine::ParseJson(engine::PlayerPrefs::GetString(FOMOPackProgress::kPrefKey));
    ASSERT_TRUE(progress.is_object()) << engine::PlayerPrefs::GetString(FOMOPackProgress::kPrefKey);
    EXPECT_EQ(progress.value("purchased", false), true);
    EXPECT_TRUE(fomo->EventCompleted());

    // ---- 3. five days on, a paid hint, and the game scene's popup pass offers the sale ----
    ZBLCategorySelection* selection = Await<ZBLCategorySelection>(15.0);
    ASSERT_NE(selection, nullptr) << "the next level did not start; labels: " << VisibleLabels();
    ASSERT_TRUE(TapWhenTappable(selection->closeButton->gameObject(), 10.0));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene" && PlayButtonOnScreen(); }, 15.0))
        << "the lobby did not come back; labels: " << VisibleLabels();
    Advance(5 * 24 * 3600.0);
    ASSERT_TRUE(Sync());
    // The purchase is dated on the device's clock, the sale measures on the
    // server's, which trails it in a headless run (frames run faster than the
    // wall clock): both move on until five days have passed on the server's.
    const double short5Days =
        5 * 24 * 3600.0 - (ServerHandler::ServerTime() - App::Player()->last_purchase).TotalSeconds();
    if (short5Days > 0) {
        Advance(short5Days + 10);
        ASSERT_TRUE(Sync());
    }
    ASSERT_GE((ServerHandler::ServerTime() - App::Player()->last_purchase).TotalDays(), 5.0);
    // A new day: today's subscription advert counts as seen again.
    KVSubscriptionManager::SetTimesAdvertisedToday(99);
    KVSubscriptionManager::SetAdvertisedDayDate(engine::DateTime::Now());
    KVWaterfallSaleManager* sale = KVWaterfallSaleManager::Instance();
    ASSERT_NE(sale, nullptr) << "no waterfall sale manager";
    EXPECT_TRUE(sale->waterfallEnabled);
    EXPECT_EQ(sale->PriceReductionInterval, 5);
    EXPECT_EQ(sale->LevelLock, 10);
    EXPECT_TRUE(sale->waterfallOOC);
    EXPECT_EQ(Open<KVWaterfallSalePopup>(), nullptr) << "the sale showed before a paid hint";
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnHintUsed");
    ASSERT_TRUE(sale->hintUsed);
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    KVWaterfallSalePopup* superSale = Await<KVWaterfallSalePopup>(20.0);
    ASSERT_NE(superSale, nullptr) << "the game scene's popup pass did not open the sale ("
                                  << sale->QAHACK_CurrentShowLogic() << "; server "
                                  << ServerHandler::ServerTime().ToString("o") << ", game "
                                  << DateTimeCheat::UtcNow().ToString("o") << ", bought "
                                  << App::Player()->last_purchase.ToString("o") << "); labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return superSale->BuyBtn && Tappable(superSale->BuyBtn->gameObject()); }, 5.0));
    EXPECT_EQ(sale->SpendingTier(), 3) << "one purchase below 9.99";
    EXPECT_EQ(sale->CurrentStepIndex(), 3);
    ASSERT_TRUE(sale->purchaseModel);
    EXPECT_EQ(sale->purchaseModel->InternalId(), "id_waterfall_0");
    EXPECT_FLOAT_EQ(sale->purchaseModel->sale_price, 4.99f);
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Sale);
    EXPECT_EQ(TextOf(superSale->titleTxt), "SUPER SALE");
    EXPECT_EQ(TextOf(superSale->descriptionTxt), "1,450");
    EXPECT_NE(TextOf(superSale->buyBtnTxt).find("4.99"), std::string::npos) << TextOf(superSale->buyBtnTxt);
    EXPECT_NE(TextOf(superSale->valueTxt).find("9.99"), std::string::npos) << TextOf(superSale->valueTxt);
    engine::Text* timerLabel = superSale->timer ? superSale->timer->gameObject().GetComponent<engine::Text>() : nullptr;
    ASSERT_NE(timerLabel, nullptr);
    EXPECT_EQ(timerLabel->text().rfind("LIMITED TIME: ", 0), 0u) << timerLabel->text();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(KVWaterfallSaleManager::kStartedKey));
    EXPECT_GT(ShotPixels("waterfall", kSaleBanner, 0.2f, 0.35f), 5000) << "the sale's card is not on the shot";

    // ---- 4. bought: the gems count in, the popup closes, the ladder is gone ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const int gemsBeforeSale = App::Player()->gems;
    const int saleBonus = BonusGems(*sale->purchaseModel);
    ASSERT_TRUE(TapBuy(*superSale->BuyBtn));
    ASSERT_TRUE(RunUntil([&] { return App::Player()->gems == gemsBeforeSale + kSaleGems + saleBonus; }, 20.0))
        << "the sale's gems never arrived: " << App::Player()->gems << " (bonus " << saleBonus
        << "); labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([] { return Open<KVWaterfallSalePopup>() == nullptr; }, 15.0))
        << "the sale's popup did not close after its gems";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(KVWaterfallSaleManager::kStartedKey));

    // ---- 5. the back-end holds the balances after the sync ----
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    EXPECT_EQ(e2e::NumberIn(user, "gems").value_or(-1), static_cast<double>(App::Player()->gems));
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
}

}  // namespace
}  // namespace offers_test
