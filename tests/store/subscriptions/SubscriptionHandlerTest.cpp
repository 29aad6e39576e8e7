// The ticket service on one device of the main title (and the religious
// edition): the two answer readers, the records and their cache, and the
// grant of a delivered purchase with the back-end's record canned.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/app/TrackerManager.h"
#include "core/net/JsonDictionary.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "services/AdsManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/store/purchases/PurchaseRoadFixture.h"

namespace {

using engine::DateTime;
using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;

// The package name decides which slot a record lands in, so the records below are built from these
// two names.
constexpr const char* kGoldenSku = "com.harbrook.zorbalee.golden_ticket_subscription";
constexpr const char* kSilverSku = "com.harbrook.zorbalee.silver_ticket_subscription";
constexpr double kDay = 24 * 3600;

// Feeds answers to the handler by hand, under a fixed clock, and counts what reaches the tracker.
class SubscriptionHandlerTest : public purchase_road::PurchaseRoadTest {
protected:
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        // Midday on the store's clock, so that "today" has room on both sides.
        now = 1'780'012'800 + 12 * 3600;
        // The clock is set after `now` is. 1780012800 is 20602 whole days of 86400 seconds, a
        // midnight in UTC, and twelve hours are added to it.
        SetServerTime(now);
        // The economy in an answer is split by player bucket. The answers below use "B", and one
        // uses "A" to show that foreign keys are passed over.
        App::player->playerBucket = "B";
        // The four event names that the grant tests count through Tracked.
        for (const char* name : {"subscription_purchase", "subscription_trial_start", "399", "Transaction"})
            tracker.AddEvent(name);
    }
    void TearDown() override {
        engine::WallClock::Reset();
        PurchaseRoadTest::TearDown();
    }

    // Without a sync the server clock is the device's UTC clock.
    static void SetServerTime(double seconds) {
        // Goes through the conversion the store's own times use. The clock then stands still,
        // which lets the tests compare stamps with UtcNow() for equality.
        engine::WallClock::SetFixed(
            harbrook::storage::JsonDictionary::ConvertToUTC(engine::Decimal::FromDouble(seconds)));
    }
    static SubscriptionHandler& Handler() { return *SubscriptionHandler::Instance(); }
    static PlayerProperties& Props() { return App::Player()->Properties(); }

    // One back-end record with times in Unix seconds. The sku fills both name members, and a
    // `collected` of 0 means not collected yet.
    Json Record(const std::string& sku, double start, double expire, double collected, bool trial) const {
        return Json{{"package_name", sku}, {"product_id", sku},       {"start_at", start},
                    {"expire_at", expire}, {"collected_at", collected}, {"trial", trial}};
    }
    // Adds the success mark to a copy of the body. Without it the version 1 reader applies
    // nothing, as one of the cases shows.
    static Json V1(Json body) {
        body["success"] = true;
        return body;
    }
    int Tracked(const std::string& name) const {
        int n = 0;
        for (const auto& e : tracker.events) n += e.name == name;
        return n;
    }
    // The newest event of that name, or null if there is none. The pointer looks into
    // tracker.events, so it must not be used once that list changes.
    const Json* LastTracked(const std::string& name) const {
        for (auto it = tracker.events.rbegin(); it != tracker.events.rend(); ++it)
            if (it->name == name) return &it->data;
        return nullptr;
    }
};

// ---- the readers, the records and the cache ----

struct ReaderCase {
    const char* name;
    // 1 selects ReadVersion1, anything else ReadVersion2.
    int version;
    // May be null. It runs after the common reset and before the reader, so it can plant a state
    // that the answer has to change or leave alone.
    std::function<void(SubscriptionHandler&, double now)> before;
    // A function and not a value, so that the times in the answer are built from `now` when the
    // case runs.
    std::function<Json(double now)> answer;
    std::function<void(SubscriptionHandler&, double now)> check;
};

// Each case puts the handler in a known state, reads one answer and checks what changed. Values
// that differ from the reset show what the answer did; values equal to it show what was left
// alone.
TEST_F(SubscriptionHandlerTest, ReadersRecordsAndCache) {
    const std::vector<ReaderCase> cases = {
        {"a failing price after lvl leaves the golden ticket off", 1, nullptr,
         [](double) { return V1({{"economy", {{"android", {{"B", {{"lvl", 20}, {"price", 1.5}}}}}}}}); },
         [this](SubscriptionHandler& h, double) {
             // The level 20 reaches the popup level, but 1.50 matches no client-side package, and
             // that failure sets the unlock level to -1. The price itself is kept, and the economy
             // still counts as read.
             EXPECT_EQ(h.getGoldenTicketUnlockLevel(), -1);
             EXPECT_EQ(h.getGoldenTicketPopupUnlockLevel(), 20);
             EXPECT_FLOAT_EQ(h.getGoldenTicketServerPrice(), 1.5f);
             EXPECT_TRUE(h.EconUpdated());
             EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No $1.50 Subscription Price in client-side golden"));
             EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                        "Unable to parse 'economy' point multiplier value of '' defaulting to 2"));
         }},
        {"interval and daily limit apply, points read as a number", 1, nullptr,
         [](double) {
             return V1({{"economy", {{"android", {{"B", {{"interval_lvl", 7}, {"daily_limit", 2}, {"points", "3.5"}}}}}}}});
         },
         [](SubscriptionHandler& h, double) {
             EXPECT_EQ(h.getGoldenTicketIntervalLevels(), 7);
             EXPECT_EQ(h.getGoldenTicketDailyLimit(), 2);
             // The points came as the text "3.5". A missing value, as in the case before, is
             // logged as an error and falls back to 2.
             EXPECT_FLOAT_EQ(h.getPointMultiplier(), 3.5f);
             // No "lvl" came, so the 13 from the reset stands.
             EXPECT_EQ(h.getGoldenTicketUnlockLevel(), 13);
         }},
        {"another bucket's keys are not ours, but the economy counts as read", 1, nullptr,
         [](double) { return V1({{"economy", {{"android", {{"A", {{"interval_lvl", 9}}}}}}}}); },
         [](SubscriptionHandler& h, double) {
             EXPECT_EQ(h.getGoldenTicketIntervalLevels(), 5);
             EXPECT_TRUE(h.EconUpdated());
         }},
        {"without success nothing is read", 1, nullptr,
         [](double) { return Json{{"economy", {{"android", {{"B", {{"interval_lvl", 9}}}}}}}}; },
         [](SubscriptionHandler& h, double) {
             EXPECT_EQ(h.getGoldenTicketIntervalLevels(), 5);
             // The flag stays false too, although the loop below finds the time of the answer
             // stamped all the same.
             EXPECT_FALSE(h.EconUpdated());
         }},
        {"unreadable trial days fall back to 3, counters to 0", 1,
         [](SubscriptionHandler& h, double) {
             // 7 and the 2 below are planted so that the fallbacks can be seen. If the reader
             // skipped an unreadable value, they would survive.
             h._freeTrialDaysGolden = 7;
             Props().numSubscriptionsPurchased = 2;
         },
         [](double) {
             return V1({{"golden", {{"coins", 900}, {"gems", 90}, {"trial", {{"android", {{"days", "soon"}}}}}}},
                        {"silver", {{"unlock_level", 400}, {"trial", {{"android", {{"days", 5}}}}}}},
                        {"subscriptions", {{"golden", {{"non_trial_count", "many"}, {"trial_count", 4}}}}}});
         },
         [](SubscriptionHandler& h, double) {
             // "soon" is no number, so the default of 3 replaces the planted 7. Silver's 5 in the
             // same answer is read on its own.
             EXPECT_EQ(h.freeTrialDaysGolden(), 3);
             EXPECT_EQ(h.freeTrialDaysSilver(), 5);
             EXPECT_EQ(h.getDailyCoinAmount(), 900);
             EXPECT_EQ(h.getDailyGemAmount(), 90);
             EXPECT_EQ(h.getSilverTicketUnlockLevel(), 400);
             // "many" turns the counter to 0 rather than leaving it at 2, while the readable trial
             // count beside it still arrives as 4.
             EXPECT_EQ(Props().numSubscriptionsPurchased, 0);
             EXPECT_EQ(Props().numTrialSubs, 4);
             EXPECT_FALSE(h.subscriptionUpdated) << "no record came";
         }},
        {"a silver record fills only the silver slot", 1,
         [this](SubscriptionHandler& h, double now) {
             // A golden record is already in place, so the check can tell that a silver answer
             // neither replaces nor clears it.
             h.currentGoldenSub = std::make_shared<SubscriptionModel>();
             h.currentGoldenSub->ParseJsonDic(Record(kGoldenSku, now - kDay, now + kDay, 0, false));
         },
         [this](double now) {
             return V1({{"subscriptions", {{"silver", {{"active", Record(kSilverSku, now, now + 7 * kDay, 0, false)}}}}}});
         },
         [](SubscriptionHandler& h, double now) {
             ASSERT_TRUE(h.currentSilverSub);
             EXPECT_EQ(h.currentSilverSub->packageName, kSilverSku);
             ASSERT_TRUE(h.currentGoldenSub);
             EXPECT_EQ(h.currentGoldenSub->expire_at, engine::Decimal::FromDouble(now + kDay));
             EXPECT_TRUE(h.IsActive(Type::SILVER_TICKET));
             EXPECT_TRUE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kSilverCacheKey));
         }},
        {"an unknown package changes no slot but is noted and rewrites the cache", 1,
         [this](SubscriptionHandler& h, double now) {
             h.currentGoldenSub = std::make_shared<SubscriptionModel>();
             h.currentGoldenSub->ParseJsonDic(Record(kGoldenSku, now, now + kDay, 0, false));
             // The key is removed so that finding it afterwards proves a save took place, though
             // no slot changed.
             engine::PlayerPrefs::DeleteKey(SubscriptionHandler::kGoldenCacheKey);
         },
         [this](double now) {
             return V1({{"subscriptions", {{"golden", {{"active", Record("com.other.app.thing", now, now + kDay, 0, false)}}}}}});
         },
         [](SubscriptionHandler& h, double) {
             ASSERT_TRUE(h.currentGoldenSub);
             EXPECT_EQ(h.currentGoldenSub->packageName, kGoldenSku);
             EXPECT_FALSE(h.currentSilverSub);
             EXPECT_TRUE(h.subscriptionUpdated);
             EXPECT_TRUE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kGoldenCacheKey));
         }},
        {"collected_at 0 collects; collected today waits for the next date", 1, nullptr,
         [this](double now) {
             return V1({{"subscriptions", {{"golden", {{"active", Record(kGoldenSku, now, now + 3 * kDay, 0, true)}}}}}});
         },
         [this](SubscriptionHandler& h, double now) {
             EXPECT_TRUE(h.CanCollect(Type::GOLDEN_TICKET));
             // The second answer says collected at 11:00 on the same date, one hour before the
             // clock.
             h.ReadVersion1(V1({{"subscriptions",
                                 {{"golden", {{"active", Record(kGoldenSku, now, now + 3 * kDay, now - 3600, true)}}}}}}));
             EXPECT_FALSE(h.CanCollect(Type::GOLDEN_TICKET));
             EXPECT_TRUE(h.IsActive(Type::GOLDEN_TICKET));
             SetServerTime(now + 11 * 3600);  // 23:00, the same date
             EXPECT_FALSE(h.CanCollect(Type::GOLDEN_TICKET));
             // This is 00:00:01, only 13 hours and a second after the collect at 11:00. The rule
             // compares dates and does not wait for 24 hours.
             SetServerTime(now + 12 * 3600 + 1);  // just past midnight
             EXPECT_TRUE(h.CanCollect(Type::GOLDEN_TICKET));
             EXPECT_TRUE(h.currentGoldenSub->trial);
         }},
        {"saving without a silver record deletes its key", 1,
         [](SubscriptionHandler&, double) { engine::PlayerPrefs::SetString(SubscriptionHandler::kSilverCacheKey, "{}"); },
         [this](double now) {
             return V1({{"subscriptions", {{"golden", {{"active", Record(kGoldenSku, now, now + kDay, 0, false)}}}}}});
         },
         [](SubscriptionHandler&, double) {
             // The planted text must go: a save mirrors both slots, so an empty slot removes its
             // key and a stale record cannot return at the next start.
             EXPECT_FALSE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kSilverCacheKey));
             EXPECT_TRUE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kGoldenCacheKey));
         }},
        {"a lapsed record stays readable, neither active nor collectable", 1, nullptr,
         [this](double now) {
             return V1({{"subscriptions", {{"golden", {{"active", Record(kGoldenSku, now - 8 * kDay, now - 1, 0, false)}}}}}});
         },
         [](SubscriptionHandler& h, double) {
             // The record ran out one second ago. It keeps its slot and is still listed, so
             // callers must ask IsActive and not infer it from the presence of a model.
             ASSERT_NE(h.getCurrentModel(Type::GOLDEN_TICKET), nullptr);
             EXPECT_FALSE(h.IsActive(Type::GOLDEN_TICKET));
             EXPECT_FALSE(h.CanCollect(Type::GOLDEN_TICKET));
             EXPECT_EQ(h.eitherSubscription().size(), 1u);
         }},
        {"a ticket type other than 0 or 1 is no ticket", 1, nullptr,
         [this](double now) {
             return V1({{"subscriptions", {{"golden", {{"active", Record(kGoldenSku, now, now + kDay, 0, false)}}}}}});
         },
         [](SubscriptionHandler& h, double) {
             // The golden ticket is collectable here, so the refusals for 5 are due to the type
             // and not to a lack of records.
             const auto five = static_cast<Type>(5);
             EXPECT_FALSE(h.IsActive(five));
             EXPECT_FALSE(h.CanCollect(five));
             EXPECT_EQ(h.getCurrentModel(five), nullptr);
             EXPECT_TRUE(h.CanCollect(Type::GOLDEN_TICKET));
         }},
        {"v2: golden keeps its own price, silver's is checked apart", 2, nullptr,
         [](double) {
             // In this form the price stands beside "economy", and the bucket's keys sit under
             // "value" together with the trial days.
             const Json goldenValue{{"B", {{"lvl", 14}, {"gems", 150}, {"points", "2"}}}, {"trial", {{"android", {{"days", 4}}}}}};
             const Json silverValue{{"B", {{"lvl", 300}, {"coins", 330}, {"gems", 125}, {"points", "2"}}}};
             return Json{{"success", true},
                         {"metadata",
                          {{"subscriptions",
                            {{"golden", {{"economy", {{"value", goldenValue}}}, {"price", 3.99}}},
                             {"silver", {{"economy", {{"value", silverValue}}}, {"price", 16.99}}}}}}}};
         },
         [](SubscriptionHandler& h, double) {
             // Silver's 16.99 is in the same answer and must not overwrite the golden price.
             EXPECT_FLOAT_EQ(h.getGoldenTicketServerPrice(), 3.99f);
             EXPECT_EQ(h.getGoldenTicketUnlockLevel(), 14);
             EXPECT_EQ(h.getDailyGemAmount(), 150);
             EXPECT_EQ(h.freeTrialDaysGolden(), 4);
             EXPECT_EQ(h.getSilverTicketUnlockLevel(), 300);
             EXPECT_EQ(h.getDailyCoinAmountSilver(), 330);
             EXPECT_EQ(h.getDailyGemAmountSilver(), 125);
             // The promoted package follows from the golden server price, so the 3.99 just read
             // has to match a package in the client's list.
             std::shared_ptr<Json> promo = h.GetCurrentPromoSubscriptionPack();
             ASSERT_TRUE(promo);
             EXPECT_EQ((*promo)["id"], "id_golden_ticket_subscription");
             EXPECT_EQ(h.GetGemsForSubscribedPackageName(kGoldenSku), h.getDailyCoinAmount());
             EXPECT_TRUE(h.EconUpdated());
         }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        SubscriptionHandler& h = Handler();
        // A fresh economy and no records for each case.
        h._goldenTicketUnlockLevel = h._goldenTicketPopupUnlockLevel = 13;
        // The handler is one shared instance, so what a case reads would still be there for the
        // next. The rows rely on these numbers: an untouched interval, for example, must read 5.
        h._goldenTicketIntervalLevels = h._goldenTicketDailyLimit = 5;
        h._goldenTicketServerPrice = 0.99f;
        h._freeTrialDaysGolden = h._freeTrialDaysSilver = 3;
        h._pointMultiplier = 2.0f;
        h._dailyCoinAmount = 1000;
        h._dailyGemAmount = 120;
        h.econUpdated = h.subscriptionUpdated = false;
        h.currentGoldenSub.reset();
        h.currentSilverSub.reset();
        engine::PlayerPrefs::DeleteKey(SubscriptionHandler::kGoldenCacheKey);
        engine::PlayerPrefs::DeleteKey(SubscriptionHandler::kSilverCacheKey);
        Props().numSubscriptionsPurchased = Props().numTrialSubs = 0;
        log().Clear();
        // A case may move the clock, as the collect case does, so it is put back before `before`
        // and `answer` run.
        SetServerTime(now);
        if (c.before) c.before(h, now);
        if (c.version == 1)
            h.ReadVersion1(c.answer(now));
        else
            h.ReadVersion2(c.answer(now));
        EXPECT_EQ(h.lastUpdated, engine::DateTime::UtcNow()) << "every answer stamps the server time";
        c.check(h, now);
    }
}

TEST_F(SubscriptionHandlerTest, TheReligiousEditionReadsItsGoldenTicketAsMembership) {
    StartTitle(25);
    // Set again after the title starts, because the reader picks the keys by this bucket.
    App::player->playerBucket = "B";
    SubscriptionHandler& h = Handler();
    const Json value{{"B", {{"interval_lvl", 8}, {"points", "2"}}}};
    // Both names are in the answer with different intervals, 99 under "golden" and 8 under
    // "membership", so the result shows which one was read.
    h.ReadVersion2(Json{{"success", true},
                        {"metadata", {{"subscriptions", {{"golden", {{"economy", {{"value", {{"B", {{"interval_lvl", 99}}}}}}}}},
                                                         {"membership", {{"economy", {{"value", value}}}}}}}}}});
    EXPECT_EQ(h.getGoldenTicketIntervalLevels(), 8);
    EXPECT_TRUE(h.EconUpdated());
}

// Follows a record from the back-end's form to text and back, then through a merge and a start
// from the cache.
TEST_F(SubscriptionHandlerTest, TheCacheKeepsFractionsAndReadsOnlyTheStoredMembers) {
    SubscriptionModel model;
    // Times arrive as numbers or as text, and both forms are taken with their fractions.
    model.ParseJsonDic(Json{{"package_name", kGoldenSku}, {"product_id", kGoldenSku}, {"start_at", 1780000000.25},
                            {"expire_at", "1780259200.5"}, {"collected_at", 0}, {"trial", true}, {"token", "tok-1"}});
    // Not part of the back-end's record. It is set by hand here and has to survive the round trip.
    model.InternalId = "id_golden_ticket_subscription";
    const Json cached = engine::ParseJson(model.Serialize());
    // The text holds derived values such as IsActive and expireTime next to the stored ones, which
    // is why the next step falsifies two of them.
    for (const char* key : {"InternalId", "packageName", "token", "purchaseId", "collected_at", "expire_at", "start_at",
                            "trial", "expireTime", "startTime", "collectedTime", "IsActive", "CanCollect"})
        EXPECT_TRUE(cached.contains(key)) << key;
    EXPECT_EQ(model.startTime().Millisecond(), 250);
    EXPECT_EQ(model.expireTime().Millisecond(), 500);

    // A cache whose derived values lie: only the stored members count.
    Json lying = cached;
    lying["IsActive"] = true;
    lying["expireTime"] = "garbage";
    // "garbage" in a derived member must not make the whole record unreadable.
    std::shared_ptr<SubscriptionModel> back = SubscriptionModel::Deserialize(engine::Dump(lying));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->start_at, model.start_at);
    EXPECT_EQ(back->expire_at, model.expire_at);
    EXPECT_EQ(back->token, "tok-1");
    EXPECT_TRUE(back->trial);
    EXPECT_EQ(back->InternalId, "id_golden_ticket_subscription");

    // Digits a double cannot hold come back all the same.
    SubscriptionModel precise;
    precise.ParseJsonDic(Json{{"package_name", kGoldenSku}, {"expire_at", "1780259200.123456789012"}});
    // The number has 22 significant digits and a double keeps about 17, so this would fail if the
    // text passed through a double in either direction.
    std::shared_ptr<SubscriptionModel> exact = SubscriptionModel::Deserialize(precise.Serialize());
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->expire_at, precise.expire_at);

    // A merge keeps "trial" and the token when the record leaves them out.
    back->ParseJsonDic(Json{{"package_name", kGoldenSku}, {"expire_at", 1780300000}});
    EXPECT_TRUE(back->trial);
    EXPECT_EQ(back->token, "tok-1");
    // The times are not kept like that: a start that the new record leaves out goes back to zero.
    EXPECT_EQ(back->start_at, engine::Decimal());

    // At start the slots come from the cache; an unreadable one stays empty.
    engine::PlayerPrefs::SetString(SubscriptionHandler::kGoldenCacheKey, model.Serialize());
    // Broken text for silver beside a good golden record: one failing must not cost the other.
    engine::PlayerPrefs::SetString(SubscriptionHandler::kSilverCacheKey, "{not json");
    SubscriptionHandler& h = Handler();
    h.LoadCurrentSubscription();
    ASSERT_TRUE(h.currentGoldenSub);
    EXPECT_EQ(h.currentGoldenSub->expire_at, model.expire_at);
    EXPECT_FALSE(h.currentSilverSub);
}

// ---- the grant ----

class SubscriptionGrantTest : public SubscriptionHandlerTest {
protected:
    // The store is readied before any purchase. `outcomes` then records the handler's reports in
    // order, both the early false and the final one.
    void SetUp() override {
        SubscriptionHandlerTest::SetUp();
        Ready();
        Handler().onSubscriptionPurchaseComplete.Add([this](bool ok) { outcomes.push_back(ok); });
    }
    // Buys through the proxy; the store delivers and the handler, with no
    // back-end here, waits for a record (reporting false meanwhile).
    NativePurchase Buy(const std::string& id) {
        // The checks are EXPECT and not ASSERT because this function returns a value. If no
        // purchase arrived, an empty one is returned and the test goes on to fail at its own
        // checks.
        PurchaseModel model = Model(id);
        EXPECT_TRUE(PurchaseProxy::Purchase(model));
        Step(3);
        EXPECT_TRUE(Handler().currentNativePurchase);
        return Handler().currentNativePurchase.value_or(NativePurchase());
    }
    // The back-end's answer to a registration: 3 days for a trial, 7 for a paid period. The token
    // is the purchase's own, which ties the record to that purchase.
    Json Registered(const NativePurchase& p, bool trial) const {
        Json record = Record(p.Sku, now, now + (trial ? 3 : 7) * kDay, 0, trial);
        record["token"] = p.Token();
        return Json{{"success", true}, {"subscription", record}};
    }
    // The device's cancels of the free-trial reminder.
    static int TrialCancels() {
        int n = 0;
        // Cancels carry their type as text, so the enum's number is turned into text for the
        // comparison.
        for (const platform::NotificationCancel& c : platform::Platform::Current()->Notifications()->Cancels())
            n += c.type == std::to_string(static_cast<int>(NotificationType::GT_FREE_TRIAL));
        return n;
    }
    // An id the store does not list also reads as not confirmed.
    bool Confirmed(const std::string& transactionId) {
        for (const auto& t : Store().Transactions())
            if (t.id == transactionId) return t.state == platform::TransactionState::Confirmed;
        return false;
    }
    std::vector<bool> outcomes;
};

// Follows one trial from purchase to grant: delivered but not registered, then registered, then
// delivered a second time.
TEST_F(SubscriptionGrantTest, ATrialInATriviaTitleCountsATrialAndTracksItsEntryPoint) {
    // Set before buying, and found again at the end as the "Entry Point" of the trial event.
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::GT_Promo_Popup_Store);
    // An ad-free end long past: the trial days count from it, not from now.
    const DateTime past(2020, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    AdsManager::SetAdsWatchedCooldownEnd(past);
    LocalNotificationsPlugin::Initialize("Zorbalee", true);
    // Counted after Initialize, so that cancels made during the setup do not enter the difference.
    const int killsBefore = TrialCancels();
    const NativePurchase p = Buy("id_golden_ticket_subscription");
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "no back-end: no record yet";
    // The transaction stays open while there is no record. It is confirmed only after the answer
    // below has been granted.
    EXPECT_FALSE(Confirmed(p.TransactionId));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kGoldenCacheKey));
    // The handler has taken over the model of the purchase, and the purchase has left the
    // unresolved list.
    ASSERT_TRUE(Handler().currentPurchase);
    EXPECT_EQ(Handler().currentPurchase->InternalId(), "id_golden_ticket_subscription");
    EXPECT_TRUE(Unresolved().empty());

    Handler().OnRegistrationAnswer(p, std::make_shared<Json>(Registered(p, true)));
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Props().numTrialSubs, 1);
    EXPECT_EQ(Props().numSubscriptionsPurchased, 0);
    EXPECT_TRUE(Props().has_Active_Subscription);
    EXPECT_EQ(Tracked("subscription_trial_start"), 1);
    EXPECT_EQ(Tracked("subscription_purchase"), 0);
    ASSERT_TRUE(LastTracked("subscription_trial_start"));
    EXPECT_EQ((*LastTracked("subscription_trial_start"))["Entry Point"], "GT_Promo_Popup_Store");
    EXPECT_EQ(App::Player()->num_purchase, 0) << "a trial books no purchase statistics";
    // The three trial days are added to the stored end: 1 January 2020 becomes 4 January 2020,
    // although the clock is years later.
    EXPECT_EQ(AdsManager::AdsWatchedCooldownEnd(), past.AddDays(3));
    EXPECT_EQ(TrialCancels(), killsBefore + 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SubscriptionHandler::kGoldenCacheKey));
    EXPECT_TRUE(Confirmed(p.TransactionId));
    ASSERT_TRUE(Handler().currentGoldenSub);
    EXPECT_EQ(Handler().currentGoldenSub->token, p.Token());

    // The same delivery once more: in force already, nothing changes.
    Handler().ProcessPurchase(p);
    // Reported as false, and the trial counter stays at 1, so a repeated delivery cannot count
    // twice.
    EXPECT_EQ(outcomes.back(), false);
    EXPECT_EQ(Props().numTrialSubs, 1);
}

TEST_F(SubscriptionGrantTest, APaidPeriodWithAModelIsTrackedAndBooked) {
    // A value other than 0, so that the reset made by the booking can be seen at the end.
    App::Player()->Properties().LevelsPlayedPostPurchase = 12;
    const NativePurchase p = Buy("id_golden_ticket_subscription");
    Handler().OnRegistrationAnswer(p, std::make_shared<Json>(Registered(p, false)));
    EXPECT_EQ(outcomes.back(), true);
    EXPECT_EQ(Props().numSubscriptionsPurchased, 1);
    EXPECT_EQ(Props().numTrialSubs, 0);
    EXPECT_EQ(Tracked("subscription_purchase"), 1);
    EXPECT_EQ(Tracked("399"), 1);
    EXPECT_EQ(Tracked("Transaction"), 1) << "the purchase tracking ran";
    EXPECT_EQ(Tracked("subscription_trial_start"), 0);
    ::Player& player = *App::Player();
    // The booking that a trial goes without: one purchase, 3.99 in the total and 399 in the
    // revenue, which is counted in cents.
    EXPECT_EQ(player.num_purchase, 1);
    EXPECT_FLOAT_EQ(player.total_purchased, 3.99f);
    EXPECT_EQ(player.totalRevenue, 399);
    EXPECT_EQ(player.last_item_purchased, "id_golden_ticket_subscription");
    EXPECT_EQ(player.last_purchase, engine::DateTime::UtcNow()) << "booked on the server clock";
    EXPECT_EQ(player.Properties().LevelsPlayedPostPurchase, 0);
    EXPECT_TRUE(Confirmed(p.TransactionId));
}

// The manager may be busy with another product when a renewal arrives, so the handler has to check
// whose model is current before taking it.
TEST_F(SubscriptionGrantTest, ARenewalNeverTakesAnotherProductsPurchase) {
    // A coin pack is in progress when the store's renewal of the ticket arrives.
    const NativePurchase first = Buy("id_golden_ticket_subscription");
    // The first period is granted as a trial, so the paid counter is still 0 and the 1 seen later
    // can only come from the renewal.
    Handler().OnRegistrationAnswer(first, std::make_shared<Json>(Registered(first, true)));
    // Cleared so that the counts at the end belong to the renewal alone.
    tracker.events.clear();
    // Holds the store's completion, which keeps the coin pack in progress while the renewal is
    // processed.
    Store().SetCompletion(platform::Completion::Held);
    PurchaseModel coins = Model("id_credits1");
    ASSERT_TRUE(PurchaseProxy::Purchase(coins));
    ASSERT_TRUE(Manager().CurrentPurchase());

    NativePurchase renewal = first;
    // A new transaction and a new token make this a new period. With the old ones it would be the
    // repeated delivery from the trial test and would change nothing.
    renewal.TransactionId = "LS-renewal";
    renewal.SetToken("renewal-token");
    Handler().ProcessPurchase(renewal);
    EXPECT_FALSE(Handler().currentPurchase) << "the coin pack is not the subscription's model";
    ASSERT_TRUE(Manager().CurrentPurchase());
    EXPECT_EQ(Manager().CurrentPurchase()->InternalId(), "id_credits1");
    EXPECT_FALSE(Unresolved().empty()) << "the coin pack stays unresolved";

    Handler().OnRegistrationAnswer(renewal, std::make_shared<Json>(Registered(renewal, false)));
    EXPECT_EQ(outcomes.back(), true);
    EXPECT_EQ(Props().numSubscriptionsPurchased, 1);
    EXPECT_EQ(Tracked("subscription_purchase"), 0) << "a grant without a model tracks nothing";
    EXPECT_EQ(Tracked("Transaction"), 0);
    // Neither the trial before nor the renewal books purchase statistics.
    EXPECT_EQ(App::Player()->num_purchase, 0);
}

// `answer` gets the purchase and a complete granted answer that it may alter. The two flags say
// whether the transaction ends confirmed and whether a record was cached.
struct RefusalCase {
    const char* name;
    std::function<std::shared_ptr<Json>(const NativePurchase&, const Json& granted)> answer;
    bool confirmed;
    bool cached;
};

TEST_F(SubscriptionGrantTest, AnswersWithoutANewRecordGrantNothing) {
    const std::vector<RefusalCase> cases = {
        {"no answer", [](const NativePurchase&, const Json&) { return nullptr; }, false, false},
        {"success false",
         [](const NativePurchase&, const Json&) {
             return std::make_shared<Json>(Json{{"success", false}, {"error", "refused"}});
         },
         false, false},
        {"success without a record",
         [](const NativePurchase&, const Json&) { return std::make_shared<Json>(Json{{"success", true}}); }, false, false},
        {"already granted: merged and saved, confirmed, no counter",
         [](const NativePurchase&, const Json& granted) {
             // A full record with an extra status. The status alone separates this from a normal
             // grant: the record is taken over, but nothing is counted, tracked or added to the
             // ad-free time.
             Json answer = granted;
             answer["status"] = "already_granted";
             return std::make_shared<Json>(answer);
         },
         true, true},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the slot, the cache and the logs between rows, so that a record or event found
        // later comes from the row's own answer.
        Handler().currentGoldenSub.reset();
        engine::PlayerPrefs::DeleteKey(SubscriptionHandler::kGoldenCacheKey);
        // Pinned to a known date, so that the equality check below would notice even one added
        // day.
        AdsManager::SetAdsWatchedCooldownEnd(DateTime(2020, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
        tracker.events.clear();
        outcomes.clear();
        const NativePurchase p = Buy("id_golden_ticket_subscription");
        Handler().OnRegistrationAnswer(p, c.answer(p, Registered(p, false)));
        // The first false is reported on delivery, before there is a record, and the second comes
        // from the answer.
        EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
        EXPECT_EQ(Props().numSubscriptionsPurchased, 0);
        EXPECT_EQ(Props().numTrialSubs, 0);
        EXPECT_FALSE(Props().has_Active_Subscription);
        EXPECT_EQ(Tracked("subscription_purchase") + Tracked("subscription_trial_start"), 0);
        EXPECT_EQ(AdsManager::AdsWatchedCooldownEnd(), DateTime(2020, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
        // A refused answer leaves the transaction open, while one that was already granted closes
        // it, since the back-end holds that record.
        EXPECT_EQ(Confirmed(p.TransactionId), c.confirmed);
        EXPECT_EQ(engine::PlayerPrefs::HasKey(SubscriptionHandler::kGoldenCacheKey), c.cached);
        EXPECT_EQ(static_cast<bool>(Handler().currentGoldenSub), c.cached);
    }
}

}  // namespace
