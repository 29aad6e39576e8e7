// Completing a purchase without a back-end: which model a delivery is matched
// to, the purchase statistics, the rebuilt model, failures, and the purchase
// tracking with its attribution milestones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/text/Culture.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/purchases/TrackingHandler.h"
#include "tests/store/purchases/PurchaseRoadFixture.h"

namespace purchase_road {
namespace {

using engine::Json;

constexpr const char* kSku1 = "com.harbrook.zorbalee.credits1";
constexpr const char* kSku3 = "com.harbrook.zorbalee.credits3";

class PurchaseCompletionTest : public PurchaseRoadTest {
protected:
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        tracker.AddEventPattern(".*");
        PurchasesHandler::OnPurchasePending.Add([this](const PurchaseModel& m) { pending.push_back(m); });
        PurchasesHandler::OnPurchaseFailure.Add([this](const PurchaseModel& m) { failed.push_back(m); });
        PurchasesHandler::OnPurchaseCompleted.Add([this](const PurchaseModel& m) { completed.push_back(m); });
        logSink = engine::Log::AddSink([this](const engine::LogEntry& e) { logs.push_back(e.message); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(logSink);
        PurchaseRoadTest::TearDown();
    }
    static NativePurchase Record(const std::string& sku, const std::string& tx = "LS-1") {
        NativePurchase r(sku);
        r.PurchaseId = sku;
        r.TransactionId = tx;
        return r;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : tracker.events) n += e.name == name;
        return n;
    }
    const Json* Last(const std::string& name) const {
        for (auto it = tracker.events.rbegin(); it != tracker.events.rend(); ++it)
            if (it->name == name) return &it->data;
        return nullptr;
    }

    std::vector<PurchaseModel> pending, failed, completed;
    std::vector<std::string> logs;
    int logSink = 0;
};

// Without a back-end connection a delivered purchase waits (pending): the
// model it waits with is the one it was matched to.
TEST_F(PurchaseCompletionTest, ADeliveryIsMatchedToTheCurrentTheStoredOrARebuiltModel) {
    struct Case {
        const char* name;
        std::optional<std::string> current;  // the current purchase's package, if any
        std::string stored;                  // "iap_unresolved": a package id, "garbage" or ""
        std::string sku;                     // what the store delivered
        // the model matched to:
        std::string id;
        bool custom;   // carries the hand-set rewards and purchase point of the kept models
        bool resumed;  // rebuilt from the catalogue
    };
    const Case cases[] = {
        {"the current purchase, whatever is stored", "id_credits3", "garbage", kSku3, "id_credits3", true, false},
        {"a current purchase of another product: the stored one", "id_credits1", "id_credits3", kSku3, "id_credits3",
         true, false},
        {"no current purchase, the same package stored", std::nullopt, "id_credits3", kSku3, "id_credits3", true, false},
        {"another package stored: rebuilt", std::nullopt, "id_credits1", kSku3, "id_credits3", false, true},
        {"nothing stored: rebuilt", std::nullopt, "", kSku3, "id_credits3", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pending.clear();
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Lobby_Store);
        auto custom = [](const std::string& id) {
            PurchaseModel m = Model(id);
            m.Sku = id == "id_credits3" ? kSku3 : kSku1;
            m.AddReward("credits", engine::Decimal(5));  // marks the kept model
            m.trackerPurchasePoint = TrackerPurchasePoints::GT_Store;
            return m;
        };
        Manager().currentPurchase = c.current ? std::make_shared<PurchaseModel>(custom(*c.current)) : nullptr;
        if (c.stored == "garbage")
            engine::PlayerPrefs::SetString(InAppPurchasesManager::PURCHASE_PREF_KEY, "{not a model");
        else if (c.stored.empty())
            engine::PlayerPrefs::SetString(InAppPurchasesManager::PURCHASE_PREF_KEY, "");
        else
            engine::PlayerPrefs::SetString(InAppPurchasesManager::PURCHASE_PREF_KEY,
                                           custom(c.stored).Serialize(JsonFormatting::Indented));
        const long long coinsBefore = static_cast<long long>(App::player->credits.ToDouble());

        PurchasesHandler::Instance()->OnPurchaseComplete(Record(c.sku, std::string("LS-") + c.name));

        ASSERT_EQ(pending.size(), 1u);
        const PurchaseModel& m = pending[0];
        EXPECT_EQ(m.InternalId(), c.id);
        const engine::Decimal catalogue(1700);
        EXPECT_EQ(m.Credits(), c.custom ? catalogue + engine::Decimal(5) : catalogue);
        EXPECT_EQ(m.ContainsInstruction(PurchaseCommands::Resumed), c.resumed);
        if (c.custom) {
            EXPECT_EQ(m.trackerPurchasePoint, TrackerPurchasePoints::GT_Store);
        }
        if (c.resumed) {
            EXPECT_EQ(m.trackerPurchasePoint, TrackerPurchasePoints::Unknown);
            EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Unknown) << "the shared point is reset";
            EXPECT_FLOAT_EQ(m.sale_price, 4.99f);
            EXPECT_EQ(m.price.value_or(""), "4.99");
        } else {
            EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Lobby_Store);
        }
        EXPECT_EQ(static_cast<long long>(App::player->credits.ToDouble()), coinsBefore) << "nothing granted unverified";
        EXPECT_EQ(App::player->num_purchase, 0);
        EXPECT_TRUE(failed.empty());
        EXPECT_TRUE(completed.empty());
    }
}

TEST_F(PurchaseCompletionTest, UnknownProductsSubscriptionsAndPendingPaymentsGrantNothing) {
    Ready();
    struct Case {
        const char* name;
        std::string sku;
        bool storePending;
        size_t pendingEvents;
    };
    const Case cases[] = {
        {"golden ticket", "com.harbrook.zorbalee.golden_ticket_subscription", false, 0},
        {"a product the configuration does not know", "com.elsewhere.unknown", false, 0},
        {"a payment the store reports pending", kSku3, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pending.clear();
        NativePurchase r = Record(c.sku, std::string("LS-") + c.name);
        r.IsPending = c.storePending;
        PurchasesHandler::Instance()->OnPurchaseComplete(r);
        EXPECT_EQ(pending.size(), c.pendingEvents);
        EXPECT_EQ(PurchasesHandler::Instance()->WaitingCount(), 0u) << "nothing goes to the back-end";
        EXPECT_EQ(App::player->num_purchase, 0);
        EXPECT_EQ(App::player->credits, engine::Decimal(1000));
        EXPECT_TRUE(completed.empty());
        EXPECT_EQ(Count("Transaction"), 0);
    }
}

TEST_F(PurchaseCompletionTest, AFailureIsRaisedOnlyForAPurchaseInProgress) {
    NativePurchase failure(kSku3, PurchaseFailureReason::UserCancelled);
    failure.RawError = "cancelled by the player";
    PurchasesHandler::Instance()->OnPurchaseFailed(failure);
    EXPECT_TRUE(failed.empty()) << "no purchase was started";
    EXPECT_EQ(Count("Transaction Failed"), 0);

    PurchaseModel current = Model("id_credits3");
    current.Sku = kSku3;
    Manager().currentPurchase = std::make_shared<PurchaseModel>(current);
    PurchasesHandler::Instance()->OnPurchaseFailed(failure);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].InternalId(), "id_credits3");
    const Json* tracked = Last("Transaction Failed");
    ASSERT_TRUE(tracked);
    EXPECT_EQ(*tracked, (Json{{"Package", kSku3}, {"Price", 4.99f}, {"Error Code", "UserCancelled"},
                              {"Error String", ""}, {"Error", "cancelled by the player"}}));
    EXPECT_TRUE(Logged("Failed purchase: UserCancelled Original Error Message: cancelled by the player"));
    EXPECT_FALSE(Unresolved().empty() && Manager().CurrentPurchase() == nullptr) << "a failure clears nothing";
}

TEST_F(PurchaseCompletionTest, StatisticsOfTwoPurchasesInSinglePrecision) {
    struct Step {
        float price;
        const char* id;
        int count;
        float total, average;
        const char* maxItem;
        bool same;
        int revenue;
    };
    const Step steps[] = {
        {1.99f, "id_small", 1, 1.99f, 1.99f, "id_small", true, 199},
        {4.99f, "id_large", 2, 1.99f + 4.99f, (1.99f * 1 + 4.99f) / 2, "id_large", false, 199 + 498},
    };
    App::player->totalRevenue = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        PurchaseModel m;
        m.id = s.id;
        m.sale_price = s.price;
        PurchasesHandler::RegisterPurchase(m);
        EXPECT_EQ(App::player->num_purchase, s.count);
        EXPECT_EQ(App::player->total_purchased, s.total);
        EXPECT_EQ(App::player->transactionsAverageAmount, s.average);
        EXPECT_EQ(App::player->max_item_purchased, s.maxItem);
        EXPECT_EQ(App::player->last_item_purchased, s.id);
        EXPECT_EQ(App::player->lastItemPrice, s.price);
        EXPECT_EQ(App::player->lastPurchasePrice, s.price);
        EXPECT_EQ(App::player->samePurchases, s.same);
        EXPECT_EQ(App::player->totalRevenue, s.revenue);
        EXPECT_TRUE(App::player->RemovedAds()) << "the main title's purchases remove ads";
    }
    EXPECT_NEAR(App::player->total_purchased, 6.98f, 1e-5);
    EXPECT_NEAR(App::player->transactionsAverageAmount, 3.49f, 1e-5);
}

TEST_F(PurchaseCompletionTest, ARebuiltModelCarriesEveryCurrencyOfItsPackage) {
    struct Case {
        const char* id;
        std::vector<std::pair<std::string, int>> rewards;
        float salePrice;
    };
    const Case cases[] = {
        {"id_credits3", {{"credits", 1700}}, 4.99f},
        {"zorbalee_bundle1", {{"credits", 1700}, {"gems", 850}, {"golden_currency", 5000}}, 9.99f},
        {"id_removeAds4", {{"credits", 850}, {"gems", 400}}, 4.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PurchaseModel m;
        m.id = c.id;
        PurchasesHandler::PurchasedCredits(m);
        for (const auto& [type, amount] : c.rewards) EXPECT_EQ(m.GetReward(type), engine::Decimal(amount)) << type;
        EXPECT_EQ(m.rewards.size(), c.rewards.size());
        EXPECT_FLOAT_EQ(m.sale_price, c.salePrice);
        EXPECT_TRUE(m.price.has_value());
    }
    PurchaseModel unknown;
    unknown.id = "id_nothing_like_it";
    PurchasesHandler::PurchasedCredits(unknown);
    EXPECT_TRUE(unknown.rewards.empty());
    EXPECT_TRUE(Logged("PurchasesHandler.PurchasedCredits could not GetPackage for id_nothing_like_it"));
}

// ---- tracking ----

class PurchaseTrackingTest : public PurchaseCompletionTest {
protected:
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        PurchaseCompletionTest::TearDown();
    }
    // Tracks a granted purchase as the completion would: the statistics first.
    void Track(float price, const std::string& id = "id_credits3", float lifetimeBefore = -1) {
        PurchaseModel m = Model("id_credits3");
        m.id = id;
        m.Sku = kSku3;
        m.sale_price = price;
        m.PrePurchaseUserInfo.total_purchase = lifetimeBefore >= 0 ? lifetimeBefore : App::player->total_purchased;
        m.PrePurchaseUserInfo.total_credits = App::player->credits;
        if (lifetimeBefore >= 0) App::player->total_purchased = lifetimeBefore;
        App::player->credits += m.Credits();
        PurchasesHandler::RegisterPurchase(m);
        TrackingHandler::Instance()->ProcessPurchase(m, Record(kSku3));
    }
    std::vector<std::string> Milestones() const {
        std::vector<std::string> out;
        for (const auto& e : tracker.events)
            if (e.name.find("purchase") != std::string::npos && e.name != "Purchase Intent") out.push_back(e.name);
        return out;
    }
};

TEST_F(PurchaseTrackingTest, ThePriceEventIsTheFirstNameContainingItsDigits) {
    struct Case {
        float price;
        const char* event;
    };
    const Case cases[] = {{1.99f, "purchase_199"}, {0.99f, "purchase_099"}, {24.99f, "purchase_2499"},
                          {10.0f, "total_purchase_threshold_100"}, {19.99f, "purchase_1999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        tracker.events.clear();
        App::player->total_purchased = 200;  // no threshold crossed, not a first purchase
        App::player->num_purchase = 5;
        Track(c.price, "id_credits3", 200);
        EXPECT_EQ(Count(c.event), 1);
        EXPECT_EQ(Milestones(), std::vector<std::string>{c.event});
    }
}

TEST_F(PurchaseTrackingTest, ADecimalCommaMatchesNoName) {
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    App::player->num_purchase = 5;
    Track(1.99f, "id_credits3", 200);
    EXPECT_TRUE(Milestones().empty());
    EXPECT_TRUE(Logged("no attribution event for the price 1,99"));
    EXPECT_EQ(Count("Transaction"), 1) << "the transaction itself is still tracked";
}

TEST_F(PurchaseTrackingTest, FirstAndRepeatPurchasers) {
    Track(4.99f);
    const Json* first = Last("Transaction");
    ASSERT_TRUE(first);
    EXPECT_TRUE((*first)["1st_purchase"].get<bool>());
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"first_purchase", "purchase_499"}));
    tracker.events.clear();
    Track(4.99f);
    EXPECT_FALSE((*Last("Transaction"))["1st_purchase"].get<bool>());
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"repeat_purchaser", "purchase_499"}));
    tracker.events.clear();
    Track(4.99f);
    EXPECT_EQ(Milestones(), std::vector<std::string>{"purchase_499"}) << "a third purchase is no milestone";
}

TEST_F(PurchaseTrackingTest, LifetimeThresholdsAreCrossedOnce) {
    struct Case {
        const char* name;
        float before, price;
        std::vector<std::string> thresholds;
    };
    const Case cases[] = {
        {"49.00 to 50.99", 49.0f, 1.99f, {"total_purchase_threshold_50"}},
        {"48.01 to exactly 50.00", 48.01f, 1.99f, {}},
        {"exactly 50.00 to 51.99", 50.0f, 1.99f, {}},
        {"95.01 to 100.00 and beyond", 95.01f, 9.99f, {"total_purchase_threshold_100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.events.clear();
        App::player->num_purchase = 5;
        Track(c.price, "id_credits3", c.before);
        std::vector<std::string> got;
        for (const std::string& m : Milestones())
            if (m.rfind("total_purchase_threshold_", 0) == 0) got.push_back(m);
        EXPECT_EQ(got, c.thresholds);
    }
}

TEST_F(PurchaseTrackingTest, TheTransactionKeepsItsOwnPackageAndCountsThePurchasedCoins) {
    PurchaseModel m = Model("id_credits3");
    m.Sku = kSku3;
    m.trackerPurchasePoint = TrackerPurchasePoints::Lobby_Store;
    m.AddTrackingInfo("Package", "from the offer");
    m.AddTrackingInfo("Offer Name", "spring");
    m.vipAddedCredits = engine::Decimal(50);
    App::player->credits += m.Credits();
    PurchasesHandler::RegisterPurchase(m);
    NativePurchase r = Record(kSku3, "LS-42");
    r.SetToken("the-token");
    r.Signature = "the-signature";
    r.OriginalJson = R"({"purchaseToken":"the-token"})";
    TrackingHandler::Instance()->ProcessPurchase(m, r);

    const Json* t = Last("Transaction");
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)["Package"], kSku3);
    EXPECT_EQ((*t)["Offer Name"], "spring");
    EXPECT_EQ((*t)["Entry Point"], 1);
    EXPECT_EQ((*t)["Amount"], 1700);
    EXPECT_EQ((*t)["Current Coins"], 2700);
    EXPECT_EQ((*t)["Previous Balance"], 1000);
    EXPECT_TRUE(Logged("Not adding current purchase tracking info for Package : key already exists in transaction info!"));
    EXPECT_EQ(App::player->Properties().CreditsPurchased(), engine::Decimal(1750));
    const std::string all = engine::Dump(*t);
    EXPECT_EQ(all.find("the-token"), std::string::npos);
    EXPECT_EQ(TrackingHandler::PurchaseInfo(r), (Json{{"Sku", kSku3}, {"TransactionId", "LS-42"}, {"PackageName", ""},
                                                      {"IsSubscription", false}, {"IsPending", false}}));
}

TEST_F(PurchaseTrackingTest, ATestDeviceWithoutTrackingSendsNothing) {
    CompanyDevices::Instance()->ReturnType(true);
    CompanyDevices::TrackingAllowed = false;
    Track(4.99f);
    EXPECT_TRUE(tracker.events.empty());
    EXPECT_EQ(App::player->Properties().CreditsPurchased(), engine::Decimal(0));
    TrackingHandler::Instance()->TrackPurchaseFailed(nullptr, "UserCancelled", "", "");
    EXPECT_TRUE(tracker.events.empty());

    CompanyDevices::TrackingAllowed = true;
    Track(4.99f);
    EXPECT_EQ(Count("Transaction"), 1);
    EXPECT_EQ(App::player->Properties().CreditsPurchased(), engine::Decimal(1700));
    CompanyDevices::TrackingAllowed = false;
}

}  // namespace
}  // namespace purchase_road
