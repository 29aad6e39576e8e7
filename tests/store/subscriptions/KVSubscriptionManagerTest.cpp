// The ticket rules over the handler on one device of the main title: the
// advert pacing, the unlock-level offer, the trial and amount queries, the
// start of a purchase and the daily collect with its grant in each title.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/app/AppConfigs.h"
#include "core/app/StoreConfig.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "core/app/SceneDictator.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/screens/KVStoreController.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/store/purchases/PurchaseRoadFixture.h"
#include "HbTestPaths.h"

namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;
using Status = KVSubscriptionManager::collectResultStatus;

constexpr double kDay = 24 * 3600;

// The main title with the scene kind set by the test.
class SceneQuiz : public ZBLMetaGameBehavior {
public:
    SceneType scene = SceneType::Lobby;
    SceneType getActiveSceneType() const override { return scene; }
};

// Puts a live manager component over the shared handler. The test owns the scene kind, the clock
// and the golden record, so a rule can be tried by moving one of them. Collect results gather in
// `results` in the order they are raised.
class SubscriptionManagerTest : public purchase_road::PurchaseRoadTest {
protected:
    // The order matters: the base fixture comes first, then the behaviour is replaced and the
    // clock fixed, and the manager is attached last so that its first step already sees both.
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        meta = std::make_shared<SceneQuiz>();
        // The app and the fixture share one object, so a later write to meta->scene is what the
        // app reads.
        App::getBehavior()->metaGameBehavior = meta;
        SetClock(now);
        Attach();
    }
    void TearDown() override {
        // The fixed clock is static, so it would carry over into the next test if it were not
        // reset here.
        engine::WallClock::Reset();
        PurchaseRoadTest::TearDown();
    }
    // The manager of the scene, with its results recorded.
    void Attach() {
        manager = &engine::GameObject::Create("Subscriptions")->AddComponent<KVSubscriptionManager>();
        Step();
        // Added after the first step, so a result raised while the component starts up would not
        // be recorded.
        manager->onCollectAttemptResult.Add([this](bool ok, Status s) { results.emplace_back(ok, s); });
    }
    static void SetClock(double seconds) {
        // Whole milliseconds are kept and the rest is cut off. A fixed clock stands still, so time
        // passes in these tests only by another call.
        engine::WallClock::SetFixed(engine::DateTime::FromUnixTimeMilliseconds(static_cast<long long>(seconds * 1000)));
    }
    static SubscriptionHandler& Handler() { return *SubscriptionHandler::Instance(); }
    static PlayerProperties& Props() { return App::Player()->Properties(); }
    // An id that the store config does not know gives an empty string, which is why the collect
    // tests assert the golden and silver skus before using them.
    static std::string Sku(const char* id) { return App::Configuration()->storeConfig->GetSku(id).value_or(""); }
    // A golden record in force for a day, not collected today.
    void HoldGolden(double collected = 0) {
        // The record goes straight into the handler's slot, past the answer readers. It runs from
        // a day before `now` to a day after it, whatever the clock shows at the time of the call.
        // A `collected` of 0 means never collected.
        auto m = std::make_shared<SubscriptionModel>();
        m->ParseJsonDic(Json{{"package_name", Sku("id_golden_ticket_subscription")},
                             {"start_at", now - kDay},
                             {"expire_at", now + kDay},
                             {"collected_at", collected},
                             {"trial", false}});
        Handler().currentGoldenSub = m;
    }
    void EnterGameScene() {
        meta->scene = SceneType::Game;
        // A failed ASSERT in a helper leaves the helper and not the test, so the checks after the
        // call would still run.
        ASSERT_TRUE(SceneDictator::Instance()->IsInGameScene());
    }
    // A collect answer that reports success and is stamped as collected now. The package name is
    // what tells the manager which ticket to grant.
    Json CollectAnswer(const std::string& sku) const {
        return Json{{"success", true},
                    {"subscription",
                     {{"package_name", sku}, {"start_at", now - kDay}, {"expire_at", now + kDay}, {"collected_at", now}}}};
    }

    std::shared_ptr<SceneQuiz> meta;
    KVSubscriptionManager* manager = nullptr;
    std::vector<std::pair<bool, Status>> results;
};

TEST_F(SubscriptionManagerTest, AdvertsArePacedByLevelAndByAWindowOfADay) {
    SubscriptionHandler& h = Handler();
    h.econUpdated = true;
    EnterGameScene();

    // Never advertised: the default interval of 5 levels is met from level 4.
    for (const auto& [level, met] : std::vector<std::pair<int, bool>>{{3, false}, {4, true}}) {
        App::Player()->SetLevel(level);
        // With no advert yet the last level reads as -1, so level 3 is 4 levels away and refused,
        // while level 4 is exactly 5 away and passes.
        EXPECT_EQ(KVSubscriptionManager::LastLevelAdvertised(), -1);
        EXPECT_EQ(MetaGameBehavior::Current().IsMeetGoldenTicketAdvertiseInterval(), met) << level;
    }

    // Five adverts in one window, five levels apart.
    const int limit = h.getGoldenTicketDailyLimit();
    // Pins the default that the numbers below rest on: five rounds here, and a count of 5 further
    // down.
    ASSERT_EQ(limit, 5);
    int level = 20;
    for (int i = 1; i <= limit; ++i) {
        // Levels run 20, 25, 30, 35, 40, each just meeting the interval of 5, at `now` and then
        // one hour apart. After the loop the level is 45 and the clock is at five hours.
        App::Player()->SetLevel(level);
        ASSERT_TRUE(manager->CanAdvertiseGTSubscription()) << "advert " << i;
        KVSubscriptionManager::HandleAdvertised();
        EXPECT_EQ(KVSubscriptionManager::GetTimesAdvertisedToday(), i);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(KVSubscriptionManager::kLastLevelKey), level) << "saved at once";
        level += 5;
        SetClock(now + 3600 * i);
    }
    // Level 45 is again five past the last advert at 40, so the interval is met and the refusal
    // must come from the count.
    App::Player()->SetLevel(level);
    EXPECT_FALSE(manager->CanAdvertiseGTSubscription()) << "the day's limit";
    // The first advert was at `now`, so the window still has one second to run and the count of 5
    // stands.
    SetClock(now + kDay - 1);
    EXPECT_EQ(KVSubscriptionManager::GetTimesAdvertisedToday(), 5);
    EXPECT_FALSE(manager->CanAdvertiseGTSubscription());

    // 24 hours after the window's first advert, not after its last.
    SetClock(now + kDay);
    EXPECT_EQ(KVSubscriptionManager::GetTimesAdvertisedToday(), 0);
    // The getter judges the window as it reads. The stored 5 stays in the preferences until the
    // next advert replaces it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVSubscriptionManager::kAdCountKey), 5) << "reading writes nothing";
    EXPECT_TRUE(manager->CanAdvertiseGTSubscription());
    // Opens a second window that starts at now + kDay, with its count back at 1. The level saved
    // with it is 45.
    KVSubscriptionManager::HandleAdvertised();
    EXPECT_EQ(KVSubscriptionManager::GetTimesAdvertisedToday(), 1);

    // A new run reads the window's start back from the preferences.
    KVSubscriptionManager::ResetStatics();
    // ResetStatics drops what is held in memory, so the level here and the count below can only
    // come from the preferences.
    EXPECT_EQ(KVSubscriptionManager::LastLevelAdvertised(), level);
    // The second window began at now + kDay, so it is in force one second before now + 2 * kDay
    // and over at that moment. Had the start been lost, these two reads could not both hold.
    SetClock(now + 2 * kDay - 1);
    EXPECT_EQ(KVSubscriptionManager::GetTimesAdvertisedToday(), 1);
    SetClock(now + 2 * kDay);
    EXPECT_EQ(KVSubscriptionManager::GetTimesAdvertisedToday(), 0);

    // Held, the golden ticket is not advertised.
    HoldGolden();
    EXPECT_FALSE(manager->CanAdvertiseGTSubscription());
}

// The offer is tied to one level, not to a minimum, and is tried while the handler has read no
// economy.
TEST_F(SubscriptionManagerTest, TheUnlockLevelOfferNeedsTheExactLevelAndNoEconomy) {
    ASSERT_FALSE(Handler().EconUpdated());
    EXPECT_FALSE(manager->CanShowSubscriptionOnUnlockedLevel()) << "not in a game scene";
    EnterGameScene();
    // Level 14 is refused as well as 12: a player who passes 13 without seeing the offer does not
    // get it later by this road.
    for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{12, false}, {13, true}, {14, false}}) {
        App::Player()->SetLevel(level);
        EXPECT_EQ(manager->CanShowSubscriptionOnUnlockedLevel(), shown) << level;
    }
    // Back to the one level that passed, so the refusal after the five adverts must come from the
    // adverts themselves.
    App::Player()->SetLevel(13);
    for (int i = 0; i < 5; ++i) KVSubscriptionManager::HandleAdvertised();
    EXPECT_FALSE(manager->CanShowSubscriptionOnUnlockedLevel()) << "the day's limit";
}

TEST_F(SubscriptionManagerTest, TrialsAmountsAndMultipliers) {
    SubscriptionHandler& h = Handler();
    // Any counted golden period ends the free trial, also after it lapsed.
    struct TrialCase {
        const char* name;
        int trials, paid;
        bool active, expected;
    };
    // The golden trial is open only while both counters are 0 and no subscription is active. Each
    // row after the first breaks one of the three conditions.
    for (const TrialCase& c : std::vector<TrialCase>{{"never subscribed", 0, 0, false, true},
                                                     {"a lapsed trial", 1, 0, false, false},
                                                     {"a lapsed paid period", 0, 1, false, false},
                                                     {"held now", 0, 0, true, false}}) {
        SCOPED_TRACE(c.name);
        // All three inputs are written for each row, so nothing carries over from the row before.
        Props().numTrialSubs = c.trials;
        Props().numSubscriptionsPurchased = c.paid;
        Props().has_Active_Subscription = c.active;
        EXPECT_EQ(manager->WillGetFreeTrial_Golden(), c.expected);
        EXPECT_EQ(manager->exhaustedTrials(), !c.expected);
        EXPECT_EQ(manager->WillGetFreeTrial(), c.expected) << "the silver trial is open";
    }
    // Only the silver trial is used up now, and the golden state is put back to open. The combined
    // answer must therefore turn false because of silver alone.
    Props().numTrialSubs_Silver = 1;
    Props().numTrialSubs = Props().numSubscriptionsPurchased = 0;
    Props().has_Active_Subscription = false;
    EXPECT_TRUE(manager->WillGetFreeTrial_Golden());
    EXPECT_FALSE(manager->WillGetFreeTrial()) << "both trials must be open";

    // The main title's subscriptions grant gems: either ticket shows the golden daily gems.
    h._dailyGemAmount = 120;
    // 120 and 80 differ so that a result shows which amount was read: silver's coin query gives
    // the golden 120, its gem query gives its own 80.
    h._dailyGemAmountSilver = 80;
    EXPECT_EQ(manager->promoDailyCoinsAmount(Type::GOLDEN_TICKET), 120);
    EXPECT_EQ(manager->promoDailyCoinsAmount(Type::SILVER_TICKET), 120);
    EXPECT_EQ(manager->promoDailyGemsAmount(Type::SILVER_TICKET), 80);
    // 7 is neither ticket, and the amount and trial-day queries answer 0 for it.
    EXPECT_EQ(manager->promoDailyCoinsAmount(static_cast<Type>(7)), 0);
    EXPECT_EQ(manager->freeTrialDaysCount(static_cast<Type>(7)), 0);

    // The second text is the gain in percent: (2.5 - 1) x 100 = 150, and for 2.0 it is 100. A
    // whole multiplier is written without a decimal part, "2" and not "2.0".
    h._pointMultiplier = 2.5f;
    EXPECT_EQ(manager->pointMultiplier(), "2.5");
    EXPECT_EQ(manager->pointXMoreMultiplier(), "150");
    h._pointMultiplier = 2.0f;
    EXPECT_EQ(manager->pointMultiplier(), "2");
    EXPECT_EQ(manager->pointXMoreMultiplier(), "100");

    // Extra points only while the golden ticket is held; a half goes to the even neighbour.
    EXPECT_EQ(KVSubscriptionManager::GetAdditionalPoints(7), 0);
    HoldGolden();
    // The product is rounded first and the base taken off afterwards. 1.5 x 5 = 7.5 goes to 8 and
    // leaves 3; 1.5 x 3 = 4.5 goes to 4 and leaves 1. Rounding the extra part alone would give 2
    // in both cases.
    const struct {
        float multiplier;
        int base, extra;
    } points[] = {{2.0f, 7, 7}, {1.5f, 5, 3}, {1.5f, 3, 1}, {2.5f, 3, 5}, {1.0f, 9, 0}};
    for (const auto& p : points) {
        h._pointMultiplier = p.multiplier;
        EXPECT_EQ(KVSubscriptionManager::GetAdditionalPoints(p.base), p.extra) << p.multiplier << " x " << p.base;
    }

    // Prices: the package's initial price and the promoted package's price.
    EXPECT_FLOAT_EQ(manager->GetInitialPriceForPackage(Type::GOLDEN_TICKET), 0.0f);
    EXPECT_EQ(manager->GetInitialCostForPackage(Type::GOLDEN_TICKET), "$0.00");
    // The server price picks the promoted package. 3.99 finds one, while 12.34 below matches none
    // and the query falls back to the ticket's own price.
    h._goldenTicketServerPrice = 3.99f;
    EXPECT_EQ(manager->GetPromoCostForPackage(Type::GOLDEN_TICKET), "$3.99");
    h._goldenTicketServerPrice = 12.34f;
    EXPECT_EQ(manager->GetPromoCostForPackage(Type::GOLDEN_TICKET), "$3.99") << "no promoted package: its own price";
}

TEST_F(SubscriptionManagerTest, AFirstGoldenPurchaseSellsAtTheInitialPrice) {
    // Readies the store. Without this call a purchase cannot begin, as the next test shows.
    Ready();
    std::vector<bool> told;
    manager->purchaseResult.Add([&](bool ok) { told.push_back(ok); });
    // Set before TryPurchase, because the entry point is carried onto the purchase model when that
    // is made.
    KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::GT_Promo_Popup_Store);
    ASSERT_FALSE(KVSubscriptionManager::HasSubscribedGoldenTicket());
    const int listeners = Handler().onSubscriptionPurchaseComplete.count();
    manager->TryPurchase(Type::GOLDEN_TICKET);
    const PurchaseModel* model = Manager().CurrentPurchase();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->sale_price, 0.0f) << "the package's initial price";
    // The fallback passed to value() is the opposite of what is expected, so a missing key fails
    // the check instead of passing by default.
    EXPECT_EQ(model->PurchaseTrackingInfo().value("1st GT Subscription", false), true);
    EXPECT_EQ(model->PurchaseTrackingInfo().value("1st ST Subscription", true), false);
    EXPECT_EQ(model->trackerPurchasePoint, TrackerPurchasePoints::GT_Promo_Popup_Store);
    // The mark is set and saved once the purchase has started, before an outcome is reported. It
    // is what makes the second purchase below a returning one.
    EXPECT_TRUE(KVSubscriptionManager::HasSubscribedGoldenTicket());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVSubscriptionManager::kGoldenPurchasedKey), 1);
    EXPECT_EQ(Handler().onSubscriptionPurchaseComplete.count(), listeners + 1) << "the manager listens for the outcome";

    // The handler's outcome reaches the caller once, and the manager stops listening.
    Handler().onSubscriptionPurchaseComplete.Invoke(true);
    EXPECT_EQ(told, std::vector<bool>{true});
    // The listener count is back at its start, so the second Invoke reaches nobody and `told`
    // stays at one entry.
    EXPECT_EQ(Handler().onSubscriptionPurchaseComplete.count(), listeners);
    Handler().onSubscriptionPurchaseComplete.Invoke(true);
    EXPECT_EQ(told.size(), 1u);

    // A returning subscriber pays the package's sale price.
    Store().QueueOutcome("*", platform::PurchaseOutcome::UserCancelled);
    manager->TryPurchase(Type::GOLDEN_TICKET);
    // Read again because the earlier pointer belonged to the first purchase.
    model = Manager().CurrentPurchase();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->sale_price, 3.99f);
    EXPECT_EQ(model->PurchaseTrackingInfo().value("1st GT Subscription", true), false);
}

// Ready() is left out on purpose, so TryPurchase fails at once and the false arrives without a
// Step.
TEST_F(SubscriptionManagerTest, APurchaseThatCannotStartTellsItsCallerOnce) {
    // The store never started: the purchase cannot begin.
    std::vector<std::string> storeMessages;
    KVStoreController::Instance()->OnStorePurchaseFailed.Add(
        [&](const std::string& title, const std::string&) { storeMessages.push_back(title); });
    std::vector<bool> told;
    // The id is kept so that the listener can be taken off for the second half, where the failure
    // has to find another way to the player.
    const int listener = manager->purchaseResult.Add([&](bool ok) { told.push_back(ok); });
    const int before = Handler().onSubscriptionPurchaseComplete.count();
    manager->TryPurchase(Type::SILVER_TICKET);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(storeMessages.empty()) << "the caller shows its own message";
    EXPECT_EQ(Handler().onSubscriptionPurchaseComplete.count(), before) << "no listener is left behind";
    // A purchase that never started leaves the subscriber mark clear, so a later one still counts
    // as the first.
    EXPECT_FALSE(KVSubscriptionManager::HasSubscribedSilverTicket());
    Handler().onSubscriptionPurchaseComplete.Invoke(true);
    EXPECT_EQ(told.size(), 1u);

    // Nobody listening: the store tells the player.
    manager->purchaseResult.Remove(listener);
    manager->TryPurchase(Type::GOLDEN_TICKET);
    // Exactly one message in total: the silver attempt, which had a listener, added none.
    EXPECT_EQ(storeMessages, std::vector<std::string>{"PURCHASE FAILED"});
    EXPECT_EQ(Handler().onSubscriptionPurchaseComplete.count(), before);
}

TEST_F(SubscriptionManagerTest, EveryCollectEndsInExactlyOneResult) {
    const std::string golden = Sku("id_golden_ticket_subscription");
    ASSERT_FALSE(golden.empty());
    // `act` drives one route to a result, and `gems` is the change expected in the player's
    // balance, not the balance itself.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool ok;
        Status status;
        int gems;
    };
    // The first two rows end in the manager before an answer is involved. The others hand an
    // answer to the handler and expect the manager to report it. An answer lacking "success"
    // counts as refused, and a record that is neither golden nor silver counts as no record.
    const std::vector<Case> cases = {
        {"nothing to collect", [&] { manager->UITryCollect(Type::GOLDEN_TICKET); }, false, Status::local_not_ready, 0},
        {"collected today", [&] { HoldGolden(now - 60); manager->UITryCollect(Type::GOLDEN_TICKET); }, false,
         Status::local_not_ready, 0},
        {"no answer", [&] { Handler().OnCollectAnswer(nullptr); }, false, Status::no_response, 0},
        {"refused", [&] { Handler().OnCollectAnswer(std::make_shared<Json>(Json{{"success", false}})); }, false,
         Status::no_success, 0},
        {"success of no kind", [&] { Handler().OnCollectAnswer(std::make_shared<Json>(Json{{"message", "ok"}})); },
         false, Status::no_success, 0},
        {"a VIP subscription",
         [&] { Handler().OnCollectAnswer(std::make_shared<Json>(CollectAnswer(Sku("id_vip_subscription_1")))); }, false,
         Status::no_sub_data, 0},
        {"no record", [&] { Handler().OnCollectAnswer(std::make_shared<Json>(Json{{"success", true}})); }, false,
         Status::no_sub_data, 0},
        {"golden", [&] { Handler().OnCollectAnswer(std::make_shared<Json>(CollectAnswer(golden))); }, true,
         Status::success, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        const int gems = App::Player()->gems;
        c.act();
        // The result is counted after a step, so one that came a frame late, or a second one,
        // would show here.
        Step();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.ok);
        EXPECT_EQ(results[0].second, c.status);
        EXPECT_EQ(App::Player()->gems - gems, c.gems);
    }
}

// One collect of each ticket, title by title.
TEST_F(SubscriptionManagerTest, TheCollectGrantFollowsTheTitle) {
    // In titles 17, 24 and 19 both tickets pay the golden 120 gems and no coins. In title 25
    // golden pays 120 gems and 1000 coins, and silver pays 325 coins alone.
    const struct {
        int title;
        const char* folder;
        int goldenGems, goldenCoins, silverGems, silverCoins;
    } titles[] = {
        {17, "Zorbalee", 120, 0, 120, 0},
        {24, "Wendmark", 120, 0, 120, 0},
        {19, "Ombrisa", 120, 0, 120, 0},
        {25, "Halvesta", 120, 1000, 0, 325},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.folder);
        // The title starts before the config is read, since the skus looked up below come from the
        // store config that is filled here.
        StartTitle(t.title);
        std::ifstream in(std::string(HB_CONTENT_DIR) + "/game/" + t.folder + "/config/StoreConfig.json");
        std::stringstream text;
        text << in.rdbuf();
        App::Configuration()->storeConfig->Read(Json::parse(text.str()));
        SubscriptionHandler& h = Handler();
        // Three different amounts, so the change in gems or coins shows which one was granted.
        h._dailyGemAmount = 120;
        h._dailyCoinAmount = 1000;
        h._dailyCoinAmountSilver = 325;
        for (const auto& [id, gems, coins] : {std::tuple{"id_golden_ticket_subscription", t.goldenGems, t.goldenCoins},
                                              std::tuple{"id_silver_ticket_subscription", t.silverGems, t.silverCoins}}) {
            SCOPED_TRACE(id);
            const std::string sku = Sku(id);
            ASSERT_FALSE(sku.empty());
            results.clear();
            const int gemsBefore = App::Player()->gems;
            const engine::Decimal coinsBefore = App::Player()->credits;
            // Called on the manager directly, and the result is checked without a step. The answer
            // lives only until the end of this statement, so the manager must not keep the
            // pointer.
            manager->HandleCollectionResponse(std::make_shared<Json>(CollectAnswer(sku)).get());
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], std::make_pair(true, Status::success));
            EXPECT_EQ(App::Player()->gems - gemsBefore, gems);
            EXPECT_EQ(App::Player()->credits - coinsBefore, engine::Decimal(coins));
        }
    }
}

}  // namespace
