// The three starter offers' rules on the main title, with the engine's wall
// clock fixed: eligibility, timers, knobs, catalogue models and purchase
// results through the store stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "framework/economy/GameEcon.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "services/KVToggleSaleBanner.h"
#include "engine/ui/CanvasGroup.h"
#include "social/competition/KVPortraitDataController.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Drives the offer controllers by setting player level, purchase statistics, prefs and the clock,
// then reading back their answers, the popup requests and the log. A controller is created on a
// game object; server knobs reach it through the OnServerSync notification, and purchase results
// come back through callbacks or events that the tests record. Prefs, the player and the clock are
// shared and outlive a controller, so table tests restore them at the top of a row before asking.
// Level and scene are set before creation where creation itself reacts to them, and times are
// counted from this one instant, noon UTC.
const DateTime kNow(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);

class OfferModelsTest : public store_screens::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        // With a zero offset, local and UTC readings agree. The knob dates below carry no zone, so
        // this lets them compare directly with kNow, which is UTC.
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
    }
    // The fixed clock and zone are static overrides, so they would leak into whatever test runs
    // next. They are undone before the base fixture shuts down, in reverse order of SetUp.
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    static void Level(int level) { App::Player()->SetLevel(level); }
    // Offsets count from kNow, not from the current reading, so calls do not add up: At(5 h) after
    // At(72.1 h) moves the clock back to 17:00 on the first day.
    static void At(TimeSpan fromStart) { engine::WallClock::SetFixed(kNow + fromStart); }
    // Writes the end directly instead of going through SetTimeShown, which lets a test place the
    // end in the past or at an arbitrary distance from now.
    static void StoreEnd(DateTime end) { CPlayerPrefs::SetString(KVStarterPackController::kEndKey, end.ToString()); }
    // Only the id is filled in. That is enough for the result handlers called below, which tell
    // their own package from others by it, but such a model carries no coins or gems to report.
    static PurchaseModel Bought(const std::string& id) {
        PurchaseModel m;
        m.id = id;
        return m;
    }
    // The game object owns the component, so the returned reference is good only until that object
    // is destroyed. Tests that need a second controller of the same type destroy the first one's
    // object before calling this again.
    template <class T>
    static T& Make() {
        return engine::GameObject::Create(engine::TypeRegistry::ClassNameOf(typeid(T)))->AddComponent<T>();
    }
};

// ---- starter pack ----

TEST_F(OfferModelsTest, StarterPackRelevanceFollowsTheFirstFailingTest) {
    struct Case {
        const char* name;
        int level;
        int purchases;
        bool enabled;
        std::optional<TimeSpan> endFromNow;  // E − now; unset: no timer
        bool relevant;
        const char* log;
    };
    // Each failing row spoils one condition while the others would let the offer through. The
    // purchaser, for example, has level 24, the knob on and three hours left, so only the purchase
    // count can refuse it. The two level rows have no timer: 24 is the one level that passes
    // without one, while 25 passes only with a running timer, as the sixth row shows.
    const Case cases[] = {
        {"a purchaser", 24, 1, true, TimeSpan::FromHours(3), false, "flagged as a purchaser"},
        {"the knob off", 24, 0, false, TimeSpan::FromHours(3), false, "set to disabled"},
        {"level 23", 23, 0, true, std::nullopt, false, "too low level"},
        {"level 25 with no timer", 25, 0, true, std::nullopt, false, "did not see it at the unlock level"},
        {"a started timer past E", 24, 0, true, -TimeSpan::FromMinutes(2), false, "has expired"},
        {"a running timer", 25, 0, true, TimeSpan::FromHours(3), true, "feature relevent"},
        {"the unlock level before the timer", 24, 0, true, std::nullopt, true, "feature relevent"},
    };
    // The reasons are logged only on a test device, so the log expectations in the loop depend on
    // this.
    CompanyDevices::Instance()->ReturnType(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row with no end means no timer at all. Without the delete, the end stored by an
        // earlier row would still count.
        CPlayerPrefs::DeleteKey(KVStarterPackController::kEndKey);
        Level(c.level);
        App::Player()->num_purchase = c.purchases;
        App::getGameEcon()->starterPackEnabled = c.enabled;
        if (c.endFromNow) StoreEnd(kNow + *c.endFromNow);
        // Two rows expect the same text, so old lines must go or a match could come from the row
        // before.
        log().Clear();
        EXPECT_EQ(KVStarterPackController::featureRelevant(), c.relevant);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Info, c.log)) << "the test device logs why";
    }
    // An ordinary device keeps quiet.
    CompanyDevices::Instance()->ReturnType(false);
    // Uses the state left by the last row: level 24, no purchases, knob on, no timer. The offer is
    // therefore still relevant, and the silence comes from the device type rather than from a
    // refusal.
    log().Clear();
    EXPECT_TRUE(KVStarterPackController::featureRelevant());
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "Starter Pack feature relevent"));
}

// The store button's sale ribbon: a starter pack or bundles on offer show it
// whatever the ads say; otherwise it sells ad removal from the offer's level.
TEST_F(OfferModelsTest, SaleRibbonShowsForAStarterPackEvenAfterAdsWereRemoved) {
    const int starterLevel = App::getGameEcon()->starterPackLevel;
    const int adsOfferLevel = App::getGameEcon()->adsControlPopupLevel;
    // The rows lean on this order. At the ads level with no timer the player is past the starter
    // pack's unlock level, so that offer cannot light the ribbon, and one below the starter level
    // is also below the ads level, so neither reason applies.
    ASSERT_LT(starterLevel, adsOfferLevel);
    struct Case {
        const char* name;
        int level;
        bool removedAds;
        // Progress 2 stands for the store having been opened from the remove-ads offer and
        // silences the ad reason; at 1 the ribbon still shows.
        int noAdsProgress;
        bool bundles;
        bool shows;
    };
    const Case cases[] = {
        {"a starter pack after ads were removed", starterLevel, true, 0, false, true},
        {"a starter pack after the store was opened from the offer", starterLevel, false, 2, false, true},
        {"bundles after ads were removed", starterLevel - 1, true, 0, true, true},
        {"no offer, ads removed", adsOfferLevel, true, 0, false, false},
        {"no offer, the store opened from the remove-ads offer", adsOfferLevel, false, 2, false, false},
        {"no offer, at the remove-ads level", adsOfferLevel, false, 1, false, true},
        {"no offer, below the remove-ads level", starterLevel - 1, false, 0, false, false},
    };
    // One manager serves the whole table, because the sale windows it looks at are a static list
    // that each row clears and refills.
    auto& bundles = Make<LimitedTimeBundlesManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerPrefs::DeleteKey(KVStarterPackController::kEndKey);
        Level(c.level);
        App::Player()->SetRemovedAds(c.removedAds);
        CPlayerPrefs::SetInt(KVToggleSaleBanner::NO_ADS_NOTIF_PROGRESS, c.noAdsProgress);
        // Bundles to show: a sale window around now (the catalogue sells them).
        LimitedTimeBundlesManager::LimitedTimeframes.clear();
        if (c.bundles) LimitedTimeBundlesManager::LimitedTimeframes.emplace_back(DateTimeCheat::Now().AddDays(-1), 3);
        // Checks the row's premise first, so that a ribbon failure below cannot really be a
        // missing bundle.
        ASSERT_EQ(bundles.HaveBundlesToShow(), c.bundles);
        EXPECT_EQ(KVToggleSaleBanner::ShouldShowBanner(), c.shows);
    }
}

TEST_F(OfferModelsTest, SaleRibbonLooksAgainEveryTwoHundredFrames) {
    // At this level, with no starter timer and ads still present, ad removal is the only reason
    // for the ribbon among those the table above covers. Taking it away later must therefore hide
    // the ribbon.
    Level(App::getGameEcon()->adsControlPopupLevel);
    engine::GameObject* ribbon = engine::GameObject::Create("SaleRibbon");
    ribbon->AddComponent<KVToggleSaleBanner>();
    auto* group = ribbon->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the ribbon brings its canvas group";
    EXPECT_EQ(group->alpha(), 1) << "shown at once";
    App::Player()->SetRemovedAds(true);
    // 150 frames stay short of the 200-frame interval, so the removal made just before is not
    // noticed yet. The next 60 bring the total to 210 and take in one new look.
    Step(150);
    EXPECT_EQ(group->alpha(), 1) << "not looked at again yet";
    Step(60);
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(OfferModelsTest, StarterPackWindowsComeFromTheStoredEnd) {
    Level(24);
    EXPECT_FALSE(KVStarterPackController::starterPackTimerStarted());
    EXPECT_EQ(KVStarterPackController::timeRemaining(), TimeSpan::FromHours(24)) << "before the start: the whole span";
    EXPECT_FALSE(KVStarterPackController::IsInStarterPackDelay());
    // Stores the end as now plus the 24-hour span, here noon on 2 June. The hours in the table
    // below count from this call, not from the end.
    KVStarterPackController::SetTimeShown();
    ASSERT_TRUE(KVStarterPackController::starterPackTimerStarted());
    EXPECT_EQ(MXRDateTime::Parse(CPlayerPrefs::GetString(KVStarterPackController::kEndKey)), kNow + TimeSpan::FromHours(24));
    struct Case {
        double hours;
        bool active;
        bool delay;
    };
    // The samples sit 0.1 hours, or six minutes, either side of the borders at 24, 48 and 72
    // hours. StarterPackActive is false while the countdown runs and true for the 24 hours after
    // the stored end. The delay covers the whole stretch from the start until 48 hours after that
    // end, so both are true between 24 and 48.
    for (const Case& c : {Case{1, false, true}, Case{23.9, false, true}, Case{24.1, true, true}, Case{47.9, true, true},
                          Case{48.1, false, true}, Case{71.9, false, true}, Case{72.1, false, false}}) {
        SCOPED_TRACE(c.hours);
        At(TimeSpan::FromHours(c.hours));
        EXPECT_EQ(KVStarterPackController::StarterPackActive(), c.active);
        EXPECT_EQ(KVStarterPackController::IsInStarterPackDelay(), c.delay);
        EXPECT_EQ(KVStarterPackController::HasSeenExpiredStarterPack(), c.hours > 24);
    }
    // Back to five hours after the start, which leaves 24 − 5 = 19 hours.
    At(TimeSpan::FromHours(5));
    EXPECT_EQ(KVStarterPackController::timeRemaining(), TimeSpan::FromHours(19));

    // "t" 48: a stored end keeps its value, a new countdown is 48 h long.
    App::getGameEcon()->starterPackTimeSpan = TimeSpan::FromHours(48);
    // An end is already stored, so this call leaves it alone and the remaining time stays at 19
    // hours despite the longer span.
    KVStarterPackController::SetTimeShown();
    EXPECT_EQ(KVStarterPackController::timeRemaining(), TimeSpan::FromHours(19));
    // Removing the stored end is what allows a fresh countdown. The new end is 48 hours after the
    // current reading, that is 53 hours after kNow.
    CPlayerPrefs::DeleteKey(KVStarterPackController::kEndKey);
    KVStarterPackController::SetTimeShown();
    EXPECT_EQ(KVStarterPackController::timeRemaining(), TimeSpan::FromHours(48));
}

TEST_F(OfferModelsTest, StarterPackModelTakesTheReferencedCoinPack) {
    auto model = KVStarterPackController::GetStarterPack();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->InternalId(), "id_starter_pack");
    EXPECT_EQ(model->Credits(), engine::Decimal(3400));
    EXPECT_FLOAT_EQ(model->sale_price, 4.99f);
    EXPECT_FLOAT_EQ(model->targetSalePrice, 9.99f);
    Level(24);
    EXPECT_FALSE(KVStarterPackController::PackageMissing());
    auto& controller = Make<KVStarterPackController>();
    EXPECT_TRUE(controller.Store_DetermineStarterPack());
    // The same controller said yes at level 24, so the answer is worked out on each call and not
    // kept from creation.
    Level(30);
    EXPECT_FALSE(controller.Store_DetermineStarterPack()) << "no model while the offer is not relevant";
}

TEST_F(OfferModelsTest, StarterPackStartsInTheGameSceneAndPromptsOnce) {
    Level(24);
    // The scene has to be set before the controller is made, because creation is the moment the
    // countdown may start.
    meta->scene = SceneType::Lobby;
    Make<KVStarterPackController>();
    EXPECT_FALSE(KVStarterPackController::starterPackTimerStarted()) << "the lobby does not start the countdown";
    // The lobby controller goes away first, so the one made next meets the game scene from its own
    // start.
    engine::Object::DestroyImmediate(&KVStarterPackController::Instance()->gameObject());

    meta->scene = SceneType::Game;
    auto& controller = Make<KVStarterPackController>();
    ASSERT_TRUE(KVStarterPackController::starterPackTimerStarted());
    EXPECT_EQ(KVStarterPackController::timeRemaining(), TimeSpan::FromHours(24));
    EXPECT_TRUE(meta->requests.empty()) << "the countdown starts before any popup";

    // Besides requesting the popup, the call sets ap, which later labels a purchase with the place
    // it came from.
    controller.TryShowPopup();
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_EQ(meta->requests[0].type, "KVStarterPackPopup");
    EXPECT_FALSE(meta->requests[0].showNext);
    EXPECT_EQ(controller.ap, TrackerPurchasePoints::StarterPackLevelComplete);

    CPlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
    EXPECT_FALSE(controller.TryShowPopup());
    // Clears the prompted flag again, so the refusal that follows can only come from the level.
    CPlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 0);
    Level(25);
    EXPECT_FALSE(controller.TryShowPopup()) << "one level higher it never shows";
    // The timer started above is still running, and a running timer keeps the offer relevant past
    // its unlock level. The popup is stricter and wants the unlock level itself.
    EXPECT_TRUE(KVStarterPackController::featureRelevant()) << "while the button and store item still show";
    EXPECT_EQ(meta->requests.size(), 1u);
}

TEST_F(OfferModelsTest, StarterPackPurchaseGoesThroughTheRoadAndReportsBack) {
    Level(24);
    meta->scene = SceneType::Game;
    auto& controller = Make<KVStarterPackController>();
    std::vector<std::pair<bool, engine::Decimal>> results;
    controller.purchaseResult = [&](bool ok, engine::Decimal coins) { results.push_back({ok, coins}); };
    // The purchase takes its reporting point from ap at the time of the call, so it must be set
    // before TryMakePurchase.
    controller.ap = TrackerPurchasePoints::StarterPackGameplay;
    ASSERT_TRUE(controller.TryMakePurchase());
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::StarterPackGameplay);
    EXPECT_NE(Unresolved().find("id_starter_pack"), std::string::npos) << "the road holds the offer's model";
    // The request does not have to reach the platform store within the call itself, so a few
    // frames pass before the transactions are searched.
    Step(3);
    bool started = false;
    for (const platform::StoreTransaction& t : Store().Transactions())
        started = started || t.productId.find("starter_pack") != std::string::npos;
    EXPECT_TRUE(started) << "the platform store was asked for the starter pack";

    // The handler's completed event reaches the popup's callback with the coins.
    PurchaseModel granted = *KVStarterPackController::GetStarterPack();
    // The event is raised by hand with a full copy of the offer's model. A model from Bought would
    // match by id but carry no 3400 coins for the callback to pass on.
    PurchasesHandler::OnPurchaseCompleted.Invoke(granted);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, engine::Decimal(3400));
    App::Player()->num_purchase = 1;
    EXPECT_FALSE(KVStarterPackController::featureRelevant()) << "a purchaser is offered nothing";
    EXPECT_FALSE(controller.TryMakePurchase());

    // Other packages are not the offer's.
    controller.PurchasesHandler_OnPurchaseFailure(Bought("id_credits3"));
    // The foreign id before this adds no result, so the count of two is one completion plus this
    // one failure, reported with zero coins.
    controller.PurchasesHandler_OnPurchaseFailure(Bought("id_starter_pack"));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].first);
    EXPECT_EQ(results[1].second, engine::Decimal(0));
}

// ---- gem sale ----

TEST_F(OfferModelsTest, GemSaleKnobAppliesOnceAtTheFirstSync) {
    engine::PlayerPrefs::SetString(
        "zezi_daraplay",
        R"({"gem_sal": {"ul": "12", "sd": "2026-05-30T00:00:00", "ed": "2026-06-03T23:59:59"}, "x": 1})");
    // Creation alone does not read the knob, although it is already in the prefs: the dates stay
    // empty until the sync notification arrives. The level comes as the string "12" and has to end
    // up as a number.
    auto& sale = Make<ZBLGemSaleController>();
    EXPECT_EQ(sale.startTime, DateTime());
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    ASSERT_TRUE(sale.KnobApplied());
    EXPECT_EQ(sale.unlockLevel, 12);
    EXPECT_EQ(sale.startTime, DateTime(2026, 5, 30, 0, 0, 0));
    EXPECT_EQ(sale.endTime, DateTime(2026, 6, 3, 23, 59, 59));
    // The dates are also written to prefs, month first, which is what a later run restores them
    // from.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLGemSaleController::kStartKey), "05/30/2026 00:00:00");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLGemSaleController::kEndKey), "06/03/2026 23:59:59");

    engine::PlayerPrefs::SetString("zezi_daraplay",
                                   R"({"gem_sal": {"ul": "3", "sd": "2027-01-01T00:00:00", "ed": "2027-02-01T00:00:00"}})");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    EXPECT_EQ(sale.unlockLevel, 12) << "a later sync in the same run changes nothing";
    EXPECT_EQ(sale.startTime, DateTime(2026, 5, 30, 0, 0, 0));

    // The next run reads the stored dates back.
    engine::Object::DestroyImmediate(&sale.gameObject());
    // The prefs still hold the 2027 knob at this point. Getting the May and June 2026 dates proves
    // that a new controller restores its own stored keys and does not take the knob without a
    // sync.
    auto& next = Make<ZBLGemSaleController>();
    EXPECT_EQ(next.startTime, DateTime(2026, 5, 30, 0, 0, 0));
    EXPECT_EQ(next.endTime, DateTime(2026, 6, 3, 23, 59, 59));

    // Each missing key is logged and leaves its value.
    log().Clear();
    // Calling ApplyKnob directly needs no sync. Only the start is present, so it moves to 31 May
    // while the end keeps its restored 3 June value.
    next.ApplyKnob(engine::Json::parse(R"({"gem_sal": {"sd": "2026-05-31T00:00:00"}})"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Gem Sale, failed to get parse knob: ul"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Gem Sale, failed to get parse knob: ed"));
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "failed to get parse knob: sd"));
    EXPECT_EQ(next.startTime, DateTime(2026, 5, 31, 0, 0, 0));
    EXPECT_EQ(next.endTime, DateTime(2026, 6, 3, 23, 59, 59));
}

TEST_F(OfferModelsTest, GemSaleIsActiveInsideItsWindowOnly) {
    auto& sale = Make<ZBLGemSaleController>();
    const DateTime start = kNow - TimeSpan::FromHours(1);
    const DateTime end = kNow + TimeSpan::FromHours(1);
    struct Case {
        const char* name;
        DateTime now;
        int unlock;
        bool bought;
        bool active;
    };
    // The window runs from 11:00 to 13:00 and includes both ends; one second outside either is
    // enough to close it. Level 20 fails against an unlock level of 21. It would pass a plain
    // comparison with −1, so that value has to switch the sale off by itself.
    const Case cases[] = {
        {"exactly at the start", start, 10, false, true},   {"exactly at the end", end, 10, false, true},
        {"before the window", start - TimeSpan::FromSeconds(1), 10, false, false},
        {"after the window", end + TimeSpan::FromSeconds(1), 10, false, false},
        {"unlock -1", kNow, -1, false, false},              {"below the unlock level", kNow, 21, false, false},
        {"bought", kNow, 10, true, false},
    };
    Level(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::WallClock::SetFixed(c.now);
        sale.startTime = start;
        sale.endTime = end;
        sale.unlockLevel = c.unlock;
        // Writes 0 as well as 1, so a row does not inherit the purchase of another. For this sale
        // a stored 0 means not bought.
        engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, c.bought ? 1 : 0);
        EXPECT_EQ(sale.IsActive(), c.active);
    }
    // Bought stays bought in a later knob window.
    engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
    // The new window spans 2026 to 2030 and the unlock level drops to 1, leaving the purchased
    // flag as the only thing that can refuse.
    sale.ApplyKnob(engine::Json::parse(R"({"gem_sal": {"ul": "1", "sd": "2026-01-01T00:00:00", "ed": "2030-01-01T00:00:00"}})"));
    EXPECT_FALSE(sale.IsActive());
}

TEST_F(OfferModelsTest, GemSaleTrueValues) {
    const std::pair<double, double> cases[] = {{4.99, 7.99}, {9.99, 14.99}, {19.99, 29.99}, {29.99, 44.99}};
    for (auto [price, value] : cases) {
        SCOPED_TRACE(price);
        EXPECT_NEAR(ZBLGemSaleController::TrueValue(price), value, 1e-9);
        // Widened back to double, the float for 4.99 is about 4.98999977. An exact comparison with
        // the double price would miss it, yet the result must still be within 1e-9 of 7.99.
        EXPECT_NEAR(ZBLGemSaleController::TrueValue(static_cast<float>(price)), value, 1e-9) << "a float price too";
    }
}

TEST_F(OfferModelsTest, GemSalePopupAnswerAndPurchaseResults) {
    auto& sale = Make<ZBLGemSaleController>();
    Level(20);
    EXPECT_FALSE(sale.TryShowGemSalePopup());
    EXPECT_TRUE(meta->requests.empty()) << "no window outside the sale";
    sale.startTime = kNow - TimeSpan::FromDays(1);
    sale.endTime = kNow + TimeSpan::FromMinutes(150);
    // The return value cannot tell an opened popup from a refused one, so the request list is what
    // shows the difference.
    EXPECT_FALSE(sale.TryShowGemSalePopup()) << "false also when it opened the popup";
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_EQ(meta->requests[0].type, "ZBLGemSalePopup");
    EXPECT_EQ(ZBLGemSaleController::purchasePoint, TrackerPurchasePoints::gem_sale_popup);
    EXPECT_EQ(sale.TimeRemaining(), TimeSpan::FromMinutes(150));

    const PurchaseModel* package = sale.GemSalePackage();
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->InternalId(), "id_gem_sale1");
    EXPECT_EQ(package->Gems(), engine::Decimal(5400));

    std::vector<bool> told;
    sale.OnPurchaseAttemptResult.Add([&](bool ok) { told.push_back(ok); });
    // Another package's completion is ignored: it neither tells the listeners nor marks the sale
    // as bought. A failure of the sale's own package is told as false and leaves the sale open for
    // another try.
    sale.OnPurchaseCompleted(Bought("id_credits3"));
    sale.OnPurchaseFailure(Bought("id_gem_sale1"));
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(sale.IsActive());
    // Completion stores the purchased flag, which ends the sale at once even though 150 minutes of
    // its window remain.
    sale.OnPurchaseCompleted(Bought("id_gem_sale1"));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLGemSaleController::kPurchasedKey), 1);
    EXPECT_FALSE(sale.IsActive());
}

// ---- low-price starter pack ----

TEST_F(OfferModelsTest, LowPricePackWaitsForTheKnobAndKeepsItsTimer) {
    Level(24);
    auto& pack = Make<LowPricePointStarterPackController>();
    EXPECT_FALSE(pack.IsActive()) << "off until the first sync";
    engine::PlayerPrefs::SetString("zezi_daraplay", R"({"s_p": {"en": true, "lvl": 24, "t": 48}, "x": 1})");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    ASSERT_TRUE(pack.KnobApplied());
    EXPECT_TRUE(pack.isEnabled);
    EXPECT_EQ(pack.triggerLevel, 24);
    EXPECT_FLOAT_EQ(pack.duration, 48);
    EXPECT_TRUE(pack.IsActive());
    const DateTime start = MXRDateTime::Parse(engine::PlayerPrefs::GetString(LowPricePointStarterPackController::kStartKey));
    const DateTime end = MXRDateTime::Parse(engine::PlayerPrefs::GetString(LowPricePointStarterPackController::kEndKey));
    EXPECT_EQ(start, kNow);
    // With t at 48 the stored end lies 47 hours after the start. The clock positions below are
    // worked out from 47, not from the knob's figure.
    EXPECT_EQ(end - start, TimeSpan::FromHours(47));

    // 47:00:00 less 46:05:09 puts the clock 54 minutes 51 seconds after the start, so 46:05:09
    // remains.
    At(TimeSpan::FromHours(47) - TimeSpan::FromHours(46) - TimeSpan::FromMinutes(5) - TimeSpan::FromSeconds(9));
    EXPECT_EQ(pack.ExpiresText(), "Expires in 46:05:09");
    At(TimeSpan::FromHours(46) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(pack.ExpiresText(), "Expires in 00:59:59");
    // With the timer already stored, a repeated call must keep the first start, although the clock
    // now stands more than 46 hours later.
    pack.SetTimePrefs();
    EXPECT_EQ(MXRDateTime::Parse(engine::PlayerPrefs::GetString(LowPricePointStarterPackController::kStartKey)), start)
        << "the timer never restarts";
    At(TimeSpan::FromHours(47) + TimeSpan::FromSeconds(1));
    EXPECT_FALSE(pack.IsActive()) << "the end passed";
}

TEST_F(OfferModelsTest, LowPricePackIsOffForEachBlocker) {
    struct Case {
        const char* name;
        std::function<void(LowPricePointStarterPackController&)> block;
    };
    // Each action spoils one condition of a pack that was active just before. The purchased flag
    // counts by being present, so even a stored 0 blocks, unlike the gem sale's flag. A trigger of
    // −1 blocks although level 24 is above it.
    const Case cases[] = {
        {"a purchase total above 0", [](auto&) { App::Player()->total_purchased = 1.99f; }},
        {"the portrait owned",
         [](auto&) { KVPortraitDataController::SavePortraitToSpecialRewards("Starter_Pack_Cupcake_v2", "test"); }},
        {"the purchased flag present", [](auto&) { engine::PlayerPrefs::SetInt("PP_StarterPackPurchased", 0); }},
        {"the end passed",
         [](auto&) {
             engine::PlayerPrefs::SetString(LowPricePointStarterPackController::kEndKey,
                                            (kNow - TimeSpan::FromSeconds(1)).ToString());
         }},
        {"the level below the trigger", [](auto& p) { p.triggerLevel = 25; }},
        {"a trigger of -1", [](auto& p) { p.triggerLevel = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blockers write to prefs and to the player, which outlive the controller, so all of
        // it is cleared before the next pack is made.
        engine::PlayerPrefs::DeleteKey(LowPricePointStarterPackController::kStartKey);
        engine::PlayerPrefs::DeleteKey(LowPricePointStarterPackController::kEndKey);
        engine::PlayerPrefs::DeleteKey(LowPricePointStarterPackController::kPurchasedKey);
        CPlayerPrefs::DeleteKey(KVPortraitDataController::kRecordKey);
        App::Player()->total_purchased = 0;
        Level(24);
        auto& pack = Make<LowPricePointStarterPackController>();
        pack.isEnabled = true;
        pack.triggerLevel = 24;
        // Without this check a row could pass because the pack was off for some other reason.
        ASSERT_TRUE(pack.IsActive());
        c.block(pack);
        EXPECT_FALSE(pack.IsActive());
        engine::Object::DestroyImmediate(&pack.gameObject());
    }
}

TEST_F(OfferModelsTest, LowPricePackPopupAndPurchase) {
    Level(24);
    auto& pack = Make<LowPricePointStarterPackController>();
    // Setting the fields by hand stands in for the knob, so this test needs no sync before the
    // pack can be active.
    pack.isEnabled = true;
    pack.triggerLevel = 24;
    meta->scene = SceneType::Lobby;
    EXPECT_FALSE(pack.TryShowPopup()) << "the game scene only";
    meta->scene = SceneType::Game;
    // Here true means the popup was requested, unlike the gem sale's call, which returns false in
    // that case too.
    EXPECT_TRUE(pack.TryShowPopup());
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_EQ(meta->requests[0].type, "LowPricePointStarterPackPopup");

    const PurchaseModel* model = pack.StarterPackPackage();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Credits(), engine::Decimal(1000));
    EXPECT_EQ(model->Gems(), engine::Decimal(300));
    const PurchaseModel* value = pack.ValuePackModel();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->InternalId(), "id_waterfall_5");

    std::vector<bool> told;
    pack.OnPurchaseAttemptResult.Add([&](bool ok) { told.push_back(ok); });
    // One completion tells the listeners, grants the portrait under "Special Rewards" and switches
    // the pack off.
    pack.OnPurchaseCompleted(Bought("id_low_price_point_starter_pack"));
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected("Special Rewards", "Starter_Pack_Cupcake"));
    EXPECT_FALSE(KVPortraitDataController::IsPortraitCollected("Other", "Starter_Pack_Cupcake"));
    EXPECT_FALSE(pack.IsActive());
    // One entry however often it is granted.
    KVPortraitDataController::SavePortraitToSpecialRewards("Starter_Pack_Cupcake", "again");
    // Comparing the whole list, and not just asking whether the portrait is collected, is what
    // would reveal a duplicate entry.
    EXPECT_EQ(KVPortraitDataController::UnlockedIn("Special Rewards"), std::vector<std::string>{"Starter_Pack_Cupcake"});
}

}  // namespace
}  // namespace offers_test
