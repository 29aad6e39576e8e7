// The golden ticket on one device of the main title against the back-end and
// the store stand-in: the state request and when it is sent, the
// registration of a delivered purchase, the daily collect, and the renewal
// the store makes once the trial ends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppPauseIntent.h"
#include "core/app/TrackingComponent.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/e2e/SubscriptionClockFixture.h"
#include "tests/support/EventClock.h"

namespace e2e {
namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;

// Stands for the ticket in the model's packageName, in the collect request and in the records
// built below. The catalogue looks the same ticket up under a different id,
// id_golden_ticket_subscription, so the two strings are not interchangeable.
constexpr const char* kGoldenSku = "com.harbrook.zorbalee.golden_ticket_subscription";
constexpr double kDay = 24 * 3600;

// Boots one device and gives the tests two views of the same traffic: the handler's own events,
// gathered in outcomes and collects, and the back-end's request journal, read over HTTP. A test
// can so tell a request that was never sent from one that was sent and refused.
class SubscriptionDeviceTest : public SubscriptionClockTest {
protected:
    SubscriptionDeviceTest() {
        road = "subscriptions";
    }

    ::testing::AssertionResult Ready() {
        if (auto booted = Boot(); !booted) return booted;
        // The listeners go on before the wait for the store, so an outcome reported while the
        // store starts is recorded too. They capture this and append to the fixture's vectors.
        Handler().onSubscriptionPurchaseComplete.Add([this](bool ok) { outcomes.push_back(ok); });
        Handler().onSubscriptionCollectAttempt.Add([this](const Json& answer) { collects.push_back(answer); });
        if (!RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0))
            return ::testing::AssertionFailure() << "the store did not start";
        return ::testing::AssertionSuccess();
    }

    static SubscriptionHandler& Handler() { return *SubscriptionHandler::Instance(); }
    static platform::StoreService& Store() { return *platform::Platform::Current()->Store(); }
    static PlayerProperties& Props() { return App::Player()->Properties(); }
    static double ServerNow() { return Seconds(ServerHandler::ServerTime()); }

    httplib::Client Client() const { return httplib::Client(backend.Host(), backend.Port()); }
    // Writes straight to the back-end, past the game. The check is an EXPECT because gtest's
    // ASSERT macros return void and cannot stand in a function that returns a value; a failed call
    // is therefore reported and the test goes on.
    Json Put(const std::string& path, const Json& body) {
        auto res = Client().Put(path, engine::Dump(body), "application/json");
        EXPECT_TRUE(res && res->status == 200) << path << ": " << (res ? res->body : "no answer");
        return res ? engine::ParseJson(res->body) : Json();
    }
    // The game's requests to the subscriptions resource, by method.
    int Sent(const std::string& method) {
        auto res = Client().Get("/test/requests");
        if (!res || res->status != 200) return -1;
        int n = 0;
        const Json journal = engine::ParseJson(res->body);
        for (const Json& r : journal["requests"])
            n += r["method"] == method && r["path"] == "/api/subscriptions/" + playerId;
        return n;
    }
    Json LastBody(const std::string& method) {
        auto res = Client().Get("/test/requests");
        Json body;
        if (!res) return body;
        const Json journal = engine::ParseJson(res->body);
        // The loop does not stop at a match: later entries overwrite earlier ones, so the newest
        // body is left. The journal keeps a body as text, hence the second parse. With no match
        // the result is a null Json.
        for (const Json& r : journal["requests"])
            if (r["method"] == method && r["path"] == "/api/subscriptions/" + playerId)
                body = engine::ParseJson(r["body"].get<std::string>());
        return body;
    }
    // Runs the game one second longer than the handler's own limit between state requests. Without
    // this wait a count of zero could come from the limit rather than from the condition a test is
    // after.
    void WaitPastTheRequestLimit() { RunWithIo(SubscriptionHandler::secondsUntilNextRequest + 1); }

    // Both lists grow in order of arrival and are not cleared during a test, so a later step has
    // to look at back() or wait for the size to grow.
    std::vector<bool> outcomes;
    std::vector<Json> collects;
};

using SubscriptionService = SubscriptionDeviceTest;

TEST_F(SubscriptionService, RegistersAWeeklyTicketCollectsAndRenews) {
    PreparedPlayer player;
    // Above the unlock level of 13 that is checked below.
    player.level = 20;
    Prepare(player);
    ASSERT_TRUE(Ready());

    // The first sync's answer asked for the state: the v2 economy.
    ASSERT_TRUE(RunUntil([] { return Handler().EconUpdated(); }, 10.0)) << backend.ReadLog();
    EXPECT_EQ(Sent("GET"), 1);
    EXPECT_FLOAT_EQ(Handler().getGoldenTicketServerPrice(), 3.99f);
    EXPECT_EQ(Handler().getDailyGemAmount(), 120);
    EXPECT_EQ(Handler().freeTrialDaysGolden(), 3);
    EXPECT_EQ(Handler().getGoldenTicketUnlockLevel(), 13) << "3.99 is a package's price";
    EXPECT_EQ(Handler().getCurrentModel(Type::GOLDEN_TICKET), nullptr);

    // Midday on the back-end, so that the dates below never cross midnight by accident.
    const double tod = std::fmod(ServerNow(), kDay);
    // Seconds to the next midday; the extra day keeps the dividend positive. At 18:00 tod is
    // 64800, so 86400 + 43200 - 64800 = 64800, 18 hours on. At 09:00 it is 97200, which fmod
    // brings down to 10800, 3 hours on.
    const double base = std::fmod(kDay + kDay / 2 - tod, kDay);
    MoveClocks(base);
    ASSERT_TRUE(Sync());

    // The golden ticket through the purchase road: the stand-in's first period is a trial.
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::GT_Promo_Popup_Store);
    PurchaseModel model(harbrook::storage::JsonDictionary(PackagesManager::GetPackageById("id_golden_ticket_subscription")));
    ASSERT_TRUE(PurchaseProxy::Purchase(model));
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 10.0)) << backend.ReadLog();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    const std::vector<platform::StoreTransaction> bought = Store().Transactions();
    ASSERT_EQ(bought.size(), 1u);
    // Kept for two later uses: the back-end's record must carry this id, and the same receipt is
    // delivered again at the end.
    const std::string firstTx = bought[0].id;
    EXPECT_EQ(bought[0].state, platform::TransactionState::Confirmed);
    SubscriptionModel* golden = Handler().getCurrentModel(Type::GOLDEN_TICKET);
    ASSERT_NE(golden, nullptr);
    EXPECT_TRUE(golden->trial);
    EXPECT_TRUE(Handler().IsActive(Type::GOLDEN_TICKET));
    EXPECT_EQ(golden->packageName, kGoldenSku);
    EXPECT_EQ(Props().numTrialSubs, 1);
    EXPECT_EQ(Props().numSubscriptionsPurchased, 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kGoldenCacheKey));
    // A copy, taken while the trial is still the current period, so that the renewed end can be
    // compared with it afterwards.
    const engine::Decimal trialEnd = golden->expire_at;
    const Json registered = Stored();
    ASSERT_EQ(registered["records"].size(), 1u) << engine::Dump(registered);
    EXPECT_EQ(registered["records"][0]["transaction_id"], firstTx);
    EXPECT_EQ(registered["counters"]["golden"]["trial_count"], 1);

    // Today's reward.
    ASSERT_TRUE(Handler().CanCollect(Type::GOLDEN_TICKET));
    Handler().CollectSubscription(Type::GOLDEN_TICKET);
    ASSERT_TRUE(RunUntil([&] { return !collects.empty(); }, 10.0));
    EXPECT_EQ(collects[0].value("success", false), true) << engine::Dump(collects[0]);
    EXPECT_EQ(golden->collectedTime().Date(), ServerHandler::ServerTime().Date());
    EXPECT_FALSE(Handler().CanCollect(Type::GOLDEN_TICKET));
    const Json put = LastBody("PUT");
    // Compares the whole object, so an extra key in the request fails here just as a missing one
    // does.
    EXPECT_EQ(put, (Json{{"collect", true}, {"package_name", kGoldenSku}, {"package", kGoldenSku}}));

    // A day on: the reward is there again.
    MoveClocks(base + kDay);
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(Handler().CanCollect(Type::GOLDEN_TICKET));

    // Past the trial's end: the check finds the store's renewal and registers it.
    WaitPastTheRequestLimit();
    // Read after the wait and before the clocks move, so a request sent during the wait is not
    // taken for the one the renewal causes.
    const int getsBefore = Sent("GET");
    // Three days is the trial's length checked above. The extra hour covers the time the test has
    // run between reaching midday and buying, so the trial has surely ended.
    MoveClocks(base + 3 * kDay + 3600);
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(RunUntil([] { return Props().numSubscriptionsPurchased == 1; }, 10.0)) << backend.ReadLog();
    ASSERT_TRUE(RunUntil([&] { return Sent("GET") > getsBefore; }, 5.0)) << "the state is asked for again";
    RunWithIo(1.0);
    EXPECT_EQ(outcomes.back(), true);
    // Fetched again instead of reusing the old pointer, so the checks below read the model the
    // handler holds now.
    golden = Handler().getCurrentModel(Type::GOLDEN_TICKET);
    ASSERT_NE(golden, nullptr);
    EXPECT_FALSE(golden->trial);
    EXPECT_GT(golden->expire_at, trialEnd);
    EXPECT_TRUE(Handler().IsActive(Type::GOLDEN_TICKET));
    // The two counters move apart: the trial stays at 1 and the paid period goes from 0 to 1. A
    // renewal counted as a second trial would fail here.
    EXPECT_EQ(Props().numTrialSubs, 1);
    EXPECT_EQ(Props().numSubscriptionsPurchased, 1);
    const std::vector<platform::StoreTransaction> renewed = Store().Transactions();
    ASSERT_EQ(renewed.size(), 2u);
    EXPECT_EQ(Stored()["records"][0]["transaction_id"], renewed[1].id) << "the store's renewal was registered";

    // The first receipt once more: already granted, nothing counted twice.
    const engine::Decimal renewedEnd = golden->expire_at;
    // The last outcome is already true from the renewal, so only a longer list shows that the
    // redelivered receipt was answered.
    const size_t before = outcomes.size();
    Store().Redeliver(firstTx);
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() > before; }, 10.0));
    EXPECT_EQ(outcomes.back(), false);
    EXPECT_EQ(Props().numTrialSubs, 1);
    EXPECT_EQ(Props().numSubscriptionsPurchased, 1);
    EXPECT_EQ(Handler().getCurrentModel(Type::GOLDEN_TICKET)->expire_at, renewedEnd);
    EXPECT_EQ(Stored()["counters"]["golden"], (Json{{"trial_count", 1}, {"non_trial_count", 1}}));
}

// When the state is asked for, and when it must not be: one boot, one step after another.
TEST_F(SubscriptionService, AsksOnlyWhenAnAnswerCanCountAndCollectsOnlyWhatIsDue) {
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunUntil([] { return Handler().EconUpdated(); }, 10.0)) << backend.ReadLog();
    SubscriptionHandler& h = Handler();
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    ASSERT_NE(requester, nullptr);
    MoveClocks(std::fmod(kDay + kDay / 2 - std::fmod(ServerNow(), kDay), kDay));
    ASSERT_TRUE(Sync());
    // As if a record had come: no sync asks by itself, only the steps below.
    h.subscriptionUpdated = true;
    // Fixed once, after the move to midday. The records below are set around it: now - 60 lapsed a
    // minute ago, now + kDay has a day to run.
    const double now = ServerNow();
    // Builds a paid record that began a day ago. A collected time of 0 means it was never
    // collected.
    auto record = [&](double expire, double collected) {
        auto m = std::make_shared<SubscriptionModel>();
        m->ParseJsonDic(Json{{"package_name", kGoldenSku}, {"product_id", kGoldenSku}, {"start_at", now - kDay},
                             {"expire_at", expire}, {"collected_at", collected}, {"trial", false}});
        return m;
    };

    // The counts are exact increases over the step, so a request too many fails as well as one too
    // few.
    struct Step {
        const char* name;
        std::function<void()> act;
        int gets;  // new state requests
        int puts;  // new collect requests
    };
    // The order matters, because the steps share one device and leave state behind: the lapsed
    // record of the last scene load is the one the lapsed collect uses, and the last step's active
    // record is collected after the loop.
    const std::vector<Step> steps = {
        {"two requests within 30 s",
         [&] {
             WaitPastTheRequestLimit();
             h.GetSubscription();
             RunWithIo(1.0);
             h.GetSubscription();
         },
         1, 0},
        {"unreachable",
         [&] {
             // The limit has to be over first, so that only the unreachable host can hold the
             // request back. The .invalid ending is reserved and never resolves.
             WaitPastTheRequestLimit();
             const std::string host = requester->reachabilityHost;
             requester->reachabilityHost = "no-such-host.invalid";
             h.GetSubscription();
             requester->reachabilityHost = host;
         },
         0, 0},
        {"without a player id",
         [&] {
             const std::string id = App::Player()->id;
             App::Player()->id = "";
             h.GetSubscription();
             App::Player()->id = id;
         },
         0, 0},
        {"a sync after a store transaction",
         [&] {
             // With the flag false a sync would ask for the state, so the transaction intent alone
             // holds it back. The next step clears the intent, keeps the flag, and the same sync
             // does ask.
             h.subscriptionUpdated = false;
             TrackingComponent::lastIntent = AppPauseIntent::Transaction;
             EXPECT_TRUE(Sync());
         },
         0, 0},
        {"a sync while no record came yet",
         [&] {
             TrackingComponent::lastIntent = AppPauseIntent::None;
             EXPECT_TRUE(Sync());
             // Set back so that later syncs do not ask by themselves.
             h.subscriptionUpdated = true;
         },
         1, 0},
        {"a scene load without a paid period",
         [&] {
             // The step before sent a request, so the limit must pass again. This step and the
             // next two vary two conditions: lapsed but unpaid, paid but active, then paid and
             // lapsed. Only the last asks.
             WaitPastTheRequestLimit();
             h.currentGoldenSub = record(now - 60, 0);
             Props().numSubscriptionsPurchased = 0;
             h.UpdateOnSceneChanged();
         },
         0, 0},
        {"a scene load with a paid period but an active record",
         [&] {
             h.currentGoldenSub = record(now + kDay, 0);
             Props().numSubscriptionsPurchased = 1;
             h.UpdateOnSceneChanged();
         },
         0, 0},
        {"a scene load with a paid period and a lapsed record",
         [&] {
             h.currentGoldenSub = record(now - 60, 0);
             h.UpdateOnSceneChanged();
         },
         1, 0},
        {"a collect of no ticket",
         [&] {
             h.CollectSubscription(static_cast<Type>(5));
             h.CollectSubscription(Type::SILVER_TICKET);
         },
         0, 0},
        {"a collect of a lapsed record", [&] { h.CollectSubscription(Type::GOLDEN_TICKET); }, 0, 0},
        {"a collect the back-end has no record of",
         [&] {
             // The device believes in this record and so sends the collect, but the back-end was
             // never given one and refuses.
             h.currentGoldenSub = record(now + kDay, 0);
             h.CollectSubscription(Type::GOLDEN_TICKET);
         },
         0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int gets = Sent("GET"), puts = Sent("PUT");
        s.act();
        // Half a second lets an expected request reach the journal and gives an unwanted one time
        // to show up.
        RunWithIo(0.5);
        EXPECT_EQ(Sent("GET") - gets, s.gets);
        EXPECT_EQ(Sent("PUT") - puts, s.puts);
    }
    // Every collect answer reaches the listeners, a refusal too.
    ASSERT_TRUE(RunUntil([&] { return !collects.empty(); }, 5.0));
    // The default is the opposite of the expected value, so an answer without "success" fails too.
    EXPECT_EQ(collects.back().value("success", true), false);
    EXPECT_EQ(h.currentGoldenSub->collected_at, engine::Decimal()) << "a refusal changes no record";

    // With a record on the back-end the collect lands, and its time comes back.
    Put("/test/subscriptions/" + playerId,
        Json{{"records", Json::array({Json{{"package_name", kGoldenSku}, {"start_at", now - kDay},
                                           {"expire_at", now + 6 * kDay}, {"trial", false}}})}});
    h.CollectSubscription(Type::GOLDEN_TICKET);
    // The first answer is the refusal from the last step, the second belongs to this collect.
    ASSERT_TRUE(RunUntil([&] { return collects.size() == 2; }, 5.0));
    EXPECT_EQ(collects.back().value("success", false), true) << engine::Dump(collects.back());
    // The device's record held 0 until now, so a time near now must have come with the answer. The
    // minute is slack, and the cast drops the fraction of a second.
    EXPECT_GT(h.currentGoldenSub->collected_at, engine::Decimal(static_cast<long long>(now) - 60));
    EXPECT_FALSE(h.CanCollect(Type::GOLDEN_TICKET));
}

}  // namespace
}  // namespace e2e
