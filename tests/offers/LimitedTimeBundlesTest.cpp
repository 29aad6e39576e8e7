// The limited-time bundles on one device: the back-end's schedule reaches the
// manager, the quiz that reaches the level after the unlock level opens the
// popup, two purchases through the store stand-in use up the window's cap,
// later quizzes bring no popup, and the store sells the bundle again in the
// knob's next window.
#include <string>
#include <vector>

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
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"
#include "offers/bundles/LimitedTimeBundlesHeader.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "offers/bundles/LimitedTimeBundlesPopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreUI.h"
#include "tests/offers/OffersFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace offers_test {
namespace {

using engine::Json;

constexpr int kUnlock = 6;
constexpr int kCap = 2;
constexpr const char* kBundle = "zorbalee_bundle1";
// The header's band, as its template paints it.
constexpr uint32_t kHeaderRed = 0xE8443A;


class LimitedTimeBundles : public OffersTest {
protected:
    // A level-6 player whom no earlier popup candidate meets: the starter
    // offers are met, the subscription adverts and hint tips seen.
    void PrepareBundlesPlayer() {
        e2e::PreparedPlayer base;
        base.level = kUnlock;
        base.coins = 1000;
        base.gems = 100;
        base.device = "an-e2e-bundles";
        base.starterOffersMet = true;
        ASSERT_NO_FATAL_FAILURE(Prepare(base));
        engine::PlayerPrefs::SetInt(KVSubscriptionManager::kAdCountKey, 99);
        engine::PlayerPrefs::SetString(KVSubscriptionManager::kAdDayKey, engine::DateTime::Now().ToString());
        engine::PlayerPrefs::SetInt(ZBLHintReminderController::kLastPowerupUsedLevelKey, 99);
        engine::PlayerPrefs::SetInt(ZBLHintReminderController::kHintReminderNumKey, 99);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }


    // From the category selection: one category, every answer right, up to
    // the won level's final buttons.
    ::testing::AssertionResult WinQuiz(ZBLLevelCompleteV2*& complete) {
        if (auto picked = PickFirstCategory(15.0); !picked) return picked;
        if (auto tapped = TapLabelled("START QUIZ"); !tapped) return tapped;
        const int questions = Quiz() ? Quiz()->quizLength : 0;
        if (questions < 1) return ::testing::AssertionFailure() << "the quiz has no questions";
        for (int q = 1; q <= questions; ++q) {
            std::string next;
            if (auto answered = AnswerRightUntilNext(next, 15.0); !answered) {
                // A rank-up can come over the screen after the answer: collected, the way on shows.
                if (!ButtonLabelled("COLLECT")) return answered;
                if (auto tapped = TapLabelled("COLLECT"); !tapped) return tapped;
                if (!RunUntil([&] { return !ButtonLabelled("COLLECT") &&
                                           (ButtonLabelled(next = "NEXT QUESTION") || ButtonLabelled(next = "CONTINUE")); },
                              10.0))
                    return ::testing::AssertionFailure() << "no way on after the rank-up; labels: " << VisibleLabels();
            }
            if (auto tapped = TapLabelled(next); !tapped) return tapped;
        }
        complete = nullptr;
        if (!RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "no level complete; labels: " << VisibleLabels();
        return WinButtonsReady(*complete);
    }

    static LimitedTimeBundlePackDisplay* FirstItem(LimitedTimeBundlesPopup& popup) {
        if (!popup.pack_display_manager || popup.pack_display_manager->packDisplays.empty()) return nullptr;
        return popup.pack_display_manager->packDisplays.front().get();
    }
    static int Stored(const std::string& window) {
        const Json counts = engine::ParseJson(engine::PlayerPrefs::GetString(LimitedTimeBundlesManager::kPurchasesKey, "{}"));
        const Json* inner = engine::Find(counts, window);
        const Json* n = inner ? engine::Find(*inner, kBundle) : nullptr;
        return n && n->is_number_integer() ? n->get<int>() : -1;
    }

    // Buys the popup's item and waits for its success sequence to end; the
    // start time of each collect animation goes to `starts` (coins, gems, golden).
    ::testing::AssertionResult BuyFromPopup(LimitedTimeBundlesPopup& popup, std::vector<double>& starts) {
        LimitedTimeBundlePackDisplay* item = FirstItem(popup);
        if (!item || !item->networked_button_purchase) return ::testing::AssertionFailure() << "no item to buy";
        QueueOutcome("*", platform::PurchaseOutcome::Complete);
        if (auto tapped = TapBuy(*item->networked_button_purchase); !tapped) return tapped;
        starts.assign(3, -1.0);
        auto playing = [&] {
            const bool views[3] = {popup.coinsAnimControl && popup.coinsAnimControl->IsPlaying(),
                                   popup.gemCurrencyAnimControl && popup.gemCurrencyAnimControl->IsPlaying(),
                                   popup.goldenCurrencyAnimControl && popup.goldenCurrencyAnimControl->IsPlaying()};
            for (int i = 0; i < 3; ++i)
                if (views[i] && starts[i] < 0) starts[i] = Now();
        };
        if (!RunUntil([&] { playing(); return popup.Celebrating(); }, 20.0))
            return ::testing::AssertionFailure() << "the purchase never started the success sequence; labels: "
                                                 << VisibleLabels();
        if (!RunUntil([&] { playing(); return !popup.Celebrating(); }, 20.0))
            return ::testing::AssertionFailure() << "the success sequence never ended";
        RunWithIo(0.3);  // the refresh settles at the end of a frame
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LimitedTimeBundles, PopupOpensAfterAWonQuizAndSellsUpToTheCap) {
    ASSERT_NO_FATAL_FAILURE(PrepareBundlesPlayer());
    // The current window started yesterday and lasts 3 days; the next one
    // starts an hour after it ends.
    const engine::DateTime now = DateTimeCheat::Now();
    const engine::DateTime firstStart = now.AddDays(-1);
    const engine::DateTime secondStart = firstStart.AddDays(3).AddHours(1);
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json{
        {"lt_sb",
         {{"lvls", "4"},
          {"m_bc", std::to_string(kCap)},
          {"ul", std::to_string(kUnlock)},
          {"sch",
           Json::array({Json{{"d", MXRDateTime::SerializeInvariant(firstStart)}, {"du", "3"}},
                        Json{{"d", MXRDateTime::SerializeInvariant(secondStart)}, {"du", "3"}}})}}},
        // The player climbs past the freebies' level on this road: the ladder is off.
        {"frbs", {{"ul", "-1"}, {"d", "3650"}, {"st", "2025-01-01"}}}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return LimitedTimeBundlesManager::LimitedTimeframes.size() == 2; }, 20.0))
        << "the first sync never brought the bundles' schedule";
    ASSERT_NE(LimitedTimeBundlesManager::Instance(), nullptr) << "no bundles manager in the run";
    EXPECT_EQ(LimitedTimeBundlesManager::Interval, 4);
    const std::string firstKey = LimitedTimeBundlesManager::LimitedTimeframes[0].ToString();
    ASSERT_TRUE(CloseNewMissionPopup(5.0));

    // ---- 1. the won quiz that reaches level 7 brings the popup ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    EXPECT_EQ(Open<LimitedTimeBundlesPopup>(), nullptr) << "the popup came before a won quiz";
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(WinQuiz(complete));
    EXPECT_EQ(App::Player()->level(), kUnlock + 1);
    EXPECT_EQ(Open<LimitedTimeBundlesPopup>(), nullptr) << "the popup came over the won level";
    // The next level's category offer runs the game scene's popup pass.
    ASSERT_TRUE(TapWhenTappable(complete->nextLevelButton->gameObject()));
    LimitedTimeBundlesPopup* popup = Await<LimitedTimeBundlesPopup>(20.0);
    ASSERT_NE(popup, nullptr) << "the game scene's popup pass did not open the bundles; labels: " << VisibleLabels();
    RunWithIo(0.5);
    LimitedTimeBundlePackDisplay* item = FirstItem(*popup);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(RunUntil([&] { return item->gameObject().activeInHierarchy(); }, 5.0)) << "the item is not shown";
    ASSERT_TRUE(popup->bundles_header);
    EXPECT_EQ(TextOf(popup->bundles_header->text_description), "GET 50% MORE FREE!");
    const std::string countdown = TextOf(popup->bundles_header->text_time_remaining);
    EXPECT_TRUE(countdown.rfind("47:5", 0) == 0 || countdown == "48:00:00") << countdown;
    EXPECT_EQ(TextOf(item->text_pack_title), "STARTER BUNDLE");
    EXPECT_EQ(TextOf(item->text_amount_coins), "1,700");
    EXPECT_EQ(TextOf(item->text_gem_amount), "850");
    EXPECT_EQ(TextOf(item->text_goldenCurrency_amount), "5000");
    EXPECT_TRUE(item->golden_group && item->golden_group->activeInHierarchy());
    EXPECT_EQ(TextOf(item->text_limited_purchase), "Limited Purchase 0/2");
    EXPECT_EQ(TextOf(item->text_current_price), item->purchaseModel.LocalPrice());
    EXPECT_FALSE(item->purchaseModel.LocalPrice().empty());
    EXPECT_EQ(TextOf(item->text_price_value), "$14.99");
    EXPECT_EQ(TextOf(item->text_percent_more), "50%");
    EXPECT_TRUE(item->obj_percent_more && item->obj_percent_more->activeInHierarchy()) << "no badge";
    EXPECT_TRUE(item->obj_best_border && item->obj_best_border->activeInHierarchy()) << "no best frame";
    EXPECT_FALSE(item->obj_hot_border && item->obj_hot_border->activeInHierarchy()) << "a lone bundle is not hot";
    EXPECT_EQ(LimitedTimeBundlesManager::Instance()->Status().TimesPopupShown, 1);
    EXPECT_EQ(LimitedTimeBundlesManager::Instance()->Status().LevelsSincePopupShown, 0);
    EXPECT_GT(ShotPixels("bundles-popup", kHeaderRed, 0.22f, 0.36f), 5000) << "the bundles' card is not on the shot";

    // ---- 2. bought: coins, then gems, then golden currency count up; the popup stays ----
    Player* player = App::Player();
    const long long coinsBefore = Coins();
    const int gemsBefore = player->gems;
    const int goldenBefore = player->stars();
    std::vector<double> starts;
    ASSERT_TRUE(BuyFromPopup(*popup, starts));
    EXPECT_GE(Coins(), coinsBefore + 1700);
    EXPECT_GE(App::Player()->gems, gemsBefore + 850);
    EXPECT_EQ(App::Player()->stars(), goldenBefore + 5000);
    ASSERT_GE(starts[0], 0) << "the coins never counted";
    ASSERT_GE(starts[1], 0) << "the gems never counted";
    ASSERT_GE(starts[2], 0) << "the golden currency never counted";
    EXPECT_NEAR(starts[1] - starts[0], LimitedTimeBundlesPopup::kAnimationGap, 0.25);
    EXPECT_NEAR(starts[2] - starts[1], LimitedTimeBundlesPopup::kAnimationGap, 0.25);
    ASSERT_EQ(Open<LimitedTimeBundlesPopup>(), popup) << "the popup closed after the purchase";
    EXPECT_EQ(TextOf(item->text_limited_purchase), "Limited Purchase 1/2");
    EXPECT_EQ(Stored(firstKey), 1);
    ASSERT_TRUE(Shot("bundles-bought-once"));

    // ---- 3. the second purchase uses up the cap: the item goes ----
    ASSERT_TRUE(BuyFromPopup(*popup, starts));
    EXPECT_FALSE(item->gameObject().activeInHierarchy()) << "a bundle bought up to its cap still shows";
    EXPECT_EQ(Stored(firstKey), kCap);
    EXPECT_TRUE(LimitedTimeBundlesManager::GetAvailableBundles().empty());
    ASSERT_TRUE(Shot("bundles-sold-out"));
    ASSERT_TRUE(TapWhenTappable(popup->button_close->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0)) << "close did not close";

    // ---- 4. four more won quizzes: the interval adds up, yet no popup ----
    for (int quiz = 1; quiz <= 4; ++quiz) {
        SCOPED_TRACE("quiz " + std::to_string(quiz));
        ASSERT_TRUE(WinQuiz(complete));
        ASSERT_TRUE(TapWhenTappable(complete->nextLevelButton->gameObject()));
        RunWithIo(2.0);
        EXPECT_EQ(Open<LimitedTimeBundlesPopup>(), nullptr) << "the popup came back in the capped window";
    }
    EXPECT_EQ(LimitedTimeBundlesManager::Instance()->Status().LevelsSincePopupShown, 4);
    EXPECT_EQ(LimitedTimeBundlesManager::Instance()->Status().TimesPopupShown, 1);

    // ---- 5. in the knob's second window the store sells the bundle again ----
    Advance((secondStart.AddHours(2) - DateTimeCheat::Now()).TotalSeconds());
    ASSERT_EQ(LimitedTimeBundlesManager::GetCurrentLimitedTimeframe()->ToString(),
              LimitedTimeBundlesManager::LimitedTimeframes[1].ToString());
    GameStoreManager::Instance()->ShowStore("", nullptr);
    GameStoreUI* store = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (store = GameStoreUI::Instance()) != nullptr; }, 10.0)) << "no store";
    RunWithIo(1.5);
    // The store's entry runs a popup pass, and the new window's bundles are due again.
    if (LimitedTimeBundlesPopup* again = Await<LimitedTimeBundlesPopup>(3.0)) {
        ASSERT_TRUE(TapWhenTappable(again->button_close->gameObject()));
        ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0));
    }
    // The new day's mission follows in the same pass.
    ASSERT_TRUE(CloseNewMissionPopup(3.0));
    auto category = store->storeCategories.find(LimitedTimeBundlesManager::kStoreCategory);
    ASSERT_NE(category, store->storeCategories.end()) << "no bundles category in the store";
    ASSERT_TRUE(category->second);
    EXPECT_FALSE(category->second->obj_category_title && category->second->obj_category_title->activeSelf());
    LimitedTimeBundlePackDisplay* storeItem = nullptr;
    for (auto* candidate : category->second->gameObject().GetComponentsInChildren<LimitedTimeBundlePackDisplay>())
        if (candidate->gameObject().activeInHierarchy()) storeItem = candidate;
    ASSERT_NE(storeItem, nullptr) << "the bundle is not sold in the second window";
    EXPECT_EQ(TextOf(storeItem->text_limited_purchase), "Limited Purchase 0/2");
    EXPECT_NE(category->second->gameObject().GetComponentInChildren<LimitedTimeBundlesHeader>(), nullptr);
    ASSERT_TRUE(Shot("store-bundles"));
}

}  // namespace
}  // namespace offers_test
