// The star piggy bank's rules on the main title with the wall clock fixed:
// tiers and bands, both event-data forms, the trigger and its balance test,
// the count-in with its purchase window and reminder, the discount, the
// prompts by title, the texts, the server's end and the purchase results.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "events/framework/EventTemplates.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/piggybank/EventListItemContentPiggyBank.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/OMBPiggyBankPopup.h"
#include "offers/piggybank/PiggyBankPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"
#include "engine/object/Transform.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/store/screens/StoreScreenFixture.h"
#include "tests/support/NotificationRecords.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "core/util/ExtraProgress.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::Json;
using engine::TimeSpan;
using harbrook::plugins::NotificationType;

// The instant the rule tests measure from. Expected expiries, reminders and cool-downs are all
// offsets from it, so the results don't depend on the day the suite runs.
const DateTime kNow(2026, 6, 5, 10, 0, 0, engine::DateTimeKind::Utc);

// One window request as the handler made it. `showNext` is true for a window that comes next and
// false for a queued one, and `window` is null for a type that Build does not make.
struct Opened {
    std::string type;
    bool flyout;
    bool showNext;
    engine::Ref<engine::GameObject> window;
};

// A title behaviour that records the windows it is asked for and builds the
// bank's own window, so the set-up the handler calls on it runs.
template <class Base>
class BankMeta : public store_test::InScene<Base> {
public:
    // This override and the fly-out one meet in Build, so a test can tell the two routes apart by
    // the `flyout` flag alone.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override { return Build(type, false, showNext); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool showNext) override { return Build(type, true, showNext); }
    std::vector<Opened> opened;

    PiggyBankPopup* Last() const {
        if (opened.empty() || !opened.back().window) return nullptr;
        return opened.back().window->template GetComponent<PiggyBankPopup>();
    }

private:
    MXRWindow* Build(const std::string& type, bool flyout, bool showNext) {
        // Only the bank's window and the message popup are built from their templates. A request
        // for anything else gives a null object, which is still recorded with its type.
        engine::GameObject* go = type == PiggyBankHandler::kWindowType
                                     ? engine::Templates::Instantiate(PiggyBankPopup::kTemplatePath)
                                 : type == "KVMessagePopup" ? engine::Templates::Instantiate(KVMessagePopup::kTemplatePath)
                                                            : nullptr;
        // Recorded before the handler gets the window back for its set-up, so the entry exists
        // whatever that set-up does, and the entries stay in the order of the requests.
        opened.push_back({type, flyout, showNext, go});
        return go ? go->template GetComponent<MXRWindow>() : nullptr;
    }
};

// The main title's "pb_iap" knob as its file has it.
Json FileTuning() {
    // Read from the source tree, so the amounts expected in the tests below, such as 240 coins and
    // 20 stars for Non-Buyer Low, are tied to this knob file and must change along with it.
    std::ifstream in(std::filesystem::path(HB_SOURCE_DIR) / "backend" / "knobs" / "Zorbalee.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return engine::ParseJson(text)["zezi_daraplay"]["pb_iap"];
}

// Sets nothing but the three band targets. The remaining fields keep the handler's defaults, such
// as the 240-minute purchase window and the 7-day feature cool-down. Passing one number three
// times makes the target independent of the level.
Json FormB(int low, int mid, int high) {
    return Json{{"economy", {{"objective_golden", {{"low", low}, {"mid", mid}, {"high", high}}}}}};
}

// Drives the handler directly, without the events controller. The wall clock stands still unless a
// test calls Clock, and `windows` lists what the handler asked the title to open.
class PiggyBankRules : public store_screens::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        // The clock and the zone are fixed before any handler exists, because Init already
        // compares dates.
        engine::WallClock::SetFixed(kNow);
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        // The device's notifications count from the same now.
        now = static_cast<std::int64_t>((kNow - DateTime::UnixEpoch).TotalSeconds());
        // Clears what the handler class keeps beyond one object, such as the instance and the
        // once-per-run lobby flag. Inside a test the same call stands for a restart of the app:
        // the prefs stay, the statics go.
        PiggyBankHandler::ResetStatics();
        hbtest::StartNotifications();
        UseMeta(std::make_shared<BankMeta<ZBLMetaGameBehavior>>());
        Player& player = *App::Player();
        // The default player is a non-buyer in band Low with 100 gems. Tests that need a payer
        // call Payer, and those that need another band set the level before the bank is
        // determined.
        player.SetLevel(30);
        player.num_purchase = 0;
        player.lastItemPrice = 0;
        player.gems = 100;
        Tuning(FileTuning());
    }
    void TearDown() override {
        // The handler goes first, while the statics and the app set up by the base fixture are
        // still there for it to end against.
        bank.reset();
        PiggyBankHandler::ResetStatics();
        // Time scale, wall clock and zone are global, so a test that changed them would otherwise
        // pass its settings on to the next one.
        engine::Time::SetTimeScale(1);
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    template <class M>
    void UseMeta(std::shared_ptr<M> m) {
        // `windows` and `scene` point into the behaviour itself, and `holder` keeps it alive for
        // them. A second UseMeta call moves both to the new object, so it must come before the
        // handler opens the windows a test wants to see.
        windows = &m->opened;
        scene = &m->scene;
        App::getBehavior()->metaGameBehavior = m;
        holder = m;
    }
    // The "pb_iap" knob as a sync would leave it.
    void Tuning(const Json& pbIap) {
        // The knobs are replaced as a whole and go through text and ReadFromKnobs, so the values
        // reach the handler by the parsing route. They take effect when a bank is next determined;
        // rewards already held by a handler do not change by themselves.
        Json knobs = Json::object();
        knobs["pb_iap"] = pbIap;
        knobs["initial_coins"] = 100;
        StoreKnobs(engine::Dump(knobs));
        App::getGameEcon()->ReadFromKnobs();
    }
    static std::shared_ptr<GameEventV2> Record(const Json& data, DateTime end = kNow + TimeSpan::FromDays(7)) {
        auto record = std::make_shared<GameEventV2>();
        record->type = PiggyBankHandler::kEventType;
        record->id = 123;
        record->timeStart = kNow - TimeSpan::FromHours(1);
        record->timeEnd = end;
        // The last server time, five minutes before now and so before the end. Tests move this
        // field past `timeEnd` to make an event that the server regards as over.
        record->lastTimestamp = kNow - TimeSpan::FromMinutes(5);
        record->eventData = std::make_shared<Json>(data);
        return record;
    }
    // A new handler for the record, as the controller makes one.
    PiggyBankHandler& Start(const Json& data = Json::object(), DateTime end = kNow + TimeSpan::FromDays(7)) {
        // The old handler is released before the new one is made, so any reference from an earlier
        // Start or Triggered call is dead from here on. What links the two is the saved record in
        // the prefs and the statics.
        bank.reset();
        bank = std::make_shared<PiggyBankHandler>();
        auto record = Record(data, end);
        // PreInit comes before Init and gets the same record; Init is the step that registers the
        // instance and reads any saved bank.
        bank->PreInit(record);
        bank->Init(record);
        return *bank;
    }
    // Triggered at a game scene's start, its preview window set aside.
    PiggyBankHandler& Triggered(const Json& data = FormB(100, 230, 450)) {
        PiggyBankHandler& b = Start(data);
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function
        // and this one returns a reference.
        EXPECT_TRUE(b.OnGameSceneBegan());
        // The preview opened by the trigger is dropped here, so window counts in the tests start
        // at zero.
        windows->clear();
        return b;
    }
    static Json SavedBank() {
        const std::string text = engine::PlayerPrefs::GetString(PiggyBankHandler::kRecordKey, "");
        // An empty record becomes a null Json and is not parsed. Tests compare with Json() to say
        // that the record was cleared.
        return text.empty() ? Json() : engine::ParseJson(text);
    }
    static void Payer(float lastItem, int daysSincePurchase) {
        Player& player = *App::Player();
        player.num_purchase = 1;
        player.lastItemPrice = lastItem;
        // Counted back from kNow and not from a clock moved by Clock, so call this while the two
        // still agree.
        player.last_purchase = kNow - TimeSpan::FromDays(daysSincePurchase);
    }
    // Moves the handler's clock and the device's notification time together. Changing one alone
    // would let reminders be judged against a different moment than the expiry they belong to.
    void Clock(DateTime at) {
        engine::WallClock::SetFixed(at);
        now = static_cast<std::int64_t>((at - DateTime::UnixEpoch).TotalSeconds());
    }

    // Owns the behaviour that the two raw pointers below look into, typed as the base class
    // because each title uses a different one.
    std::shared_ptr<MetaGameBehavior> holder;
    std::vector<Opened>* windows = nullptr;
    SceneType* scene = nullptr;
    std::shared_ptr<PiggyBankHandler> bank;
};

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

// ---- creation ----

TEST_F(PiggyBankRules, TheEventTableRowMakesThisHandler) {
    // The event type gives a class name and the factory below turns that name into a handler, so
    // both tables have to agree on the same string.
    EXPECT_EQ(KavelinEventsController::HandlerClassFor("PiggyBank"), "PiggyBankHandler");
    std::shared_ptr<KVEventHandler> made = KVEventHandler::Create("PiggyBankHandler");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<PiggyBankHandler*>(made.get()), nullptr);
    EXPECT_EQ(PiggyBankHandler::Instance(), nullptr) << "only Init makes the instance";
    made->Init(Record(Json::object()));
    EXPECT_EQ(PiggyBankHandler::Instance(), made.get());
    // The handler that ran Init last is the instance.
    PiggyBankHandler& later = Start();
    // Creating a handler leaves the instance alone and Init replaces it, so with two handlers
    // alive the later Init wins.
    EXPECT_EQ(PiggyBankHandler::Instance(), &later);
}

// ---- tiers, bands and rewards ----

TEST_F(PiggyBankRules, TiersAndBandsFollowTheLastItemAndTheLevel) {
    struct Case {
        int purchases;
        float lastItem;
        int level;
        const char* package;
        const char* name;
        int target;
        int coins;
        int gold;
    };
    // The rows sit on the limits. A last item of 3.99 already counts as the middle tier, matching
    // the default low threshold of 399 cents, and 9.00 is the first price of the top tier. Level
    // 1124 is still Low, 1125 is Mid and 2000 is High. The tier alone sets the coins, the band
    // alone sets the target, and the stars depend on both: a non-buyer gets 20, 40 or 60.
    const Case cases[] = {
        {0, 0.00f, 30, "id_piggy_bank_nonbuyer", "Non-Buyer Low", 100, 240, 20},
        {1, 3.99f, 30, "id_piggy_bank_lapse2", "Lapsed2 Low", 100, 1450, 60},
        {1, 8.99f, 30, "id_piggy_bank_lapse2", "Lapsed2 Low", 100, 1450, 60},
        {1, 9.00f, 30, "id_piggy_bank_lapse3", "Lapsed3 Low", 100, 3600, 120},
        {1, 0.99f, 30, "id_piggy_bank_lapse1", "Lapsed1 Low", 100, 480, 30},
        {0, 0.00f, 1124, "id_piggy_bank_nonbuyer", "Non-Buyer Low", 100, 240, 20},
        {0, 0.00f, 1125, "id_piggy_bank_nonbuyer", "Non-Buyer Mid", 230, 240, 40},
        {0, 0.00f, 2000, "id_piggy_bank_nonbuyer", "Non-Buyer High", 450, 240, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.lastItem) + ", level " + std::to_string(c.level));
        App::Player()->SetLevel(c.level);
        if (c.purchases > 0) {
            // Thirty days since the purchase is well past the 14-day lapse, so each payer here
            // counts as lapsed.
            Payer(c.lastItem, 30);
        } else {
            // The loop shares one player, so a non-buyer row has to undo what a payer row before
            // it left behind.
            App::Player()->num_purchase = 0;
            App::Player()->lastItemPrice = 0;
        }
        PiggyBankHandler& b = Start();
        // Called directly, without a trigger. The record saved by the row before is still in the
        // prefs, so this also shows that the choice is made afresh from the player's present
        // state.
        b.DetermineBundle();
        EXPECT_EQ(b.PackageID, c.package);
        EXPECT_EQ(b.PackageName, c.name);
        EXPECT_EQ(b.goldCurrencyTarget, c.target);
        EXPECT_EQ(b.CoinReward, engine::Decimal(c.coins));
        EXPECT_EQ(b.GoldReward, c.gold);
        ASSERT_NE(b.purchaseModel, nullptr);
        EXPECT_EQ(b.purchaseModel->InternalId(), c.package);
        EXPECT_FALSE(b.PricePurchaseString().empty());
        // The choice is written to the record at once, before the bank has started.
        EXPECT_EQ(SavedBank().value("pbPackageID", ""), c.package);
    }
}

TEST_F(PiggyBankRules, TheTuningEntryAndAKnobDiscountThatLastsUntilTheNextRun) {
    Payer(0.99f, 30);
    // A payer's bank starts only with a low balance and recent spending. With 100 gems, under the
    // default limit of 3500, and gems spent an hour ago, Triggered succeeds below.
    App::Player()->Properties().LastGemSpent = kNow - TimeSpan::FromHours(1);
    Tuning(Json::parse(R"({"l1": {"c": 480, "g": {"l": 30, "m": 60}, "s": 45, "d_pc": "15"}})"));
    PiggyBankHandler& b = Triggered();
    EXPECT_EQ(b.GoldReward, 45) << "\"s\" wins over the band's value";
    EXPECT_EQ(b.Discount, 15);
    EXPECT_EQ(b.PriceUsualString(), "$2.99");
    // A new run reads the record back: the discount is computed again.
    PiggyBankHandler::ResetStatics();
    PiggyBankHandler& again = Start();
    // The discount is not among the record's keys while the rewards are. So the 45 stars and 480
    // coins come back from the record, and the knob's 15 gives way to the computed 33.
    EXPECT_TRUE(again.isTriggered);
    EXPECT_EQ(again.PackageID, "id_piggy_bank_lapse1");
    EXPECT_EQ(again.GoldReward, 45);
    EXPECT_EQ(again.CoinReward, engine::Decimal(480));
    EXPECT_EQ(again.Discount, 33) << "(2.99 - 1.99) / 2.99";

    // Values of the wrong kind, or no entry, leave the fields as they were.
    Tuning(Json::parse(R"({"l1": {"c": "many", "g": [1], "d_pc": "x"}})"));
    PiggyBankHandler& odd = Start();
    // Each value of the wrong kind is skipped on its own, so the amounts restored from the record
    // survive instead of turning into zero.
    odd.DetermineBundle();
    EXPECT_EQ(odd.CoinReward, engine::Decimal(480)) << "kept from the record";
    EXPECT_EQ(odd.GoldReward, 45);
    EXPECT_EQ(odd.Discount, 33);
    // No tuning at all: a new handler has nothing to grant but still shows its saving.
    Tuning(Json("not an object"));
    // Never initialised, so no saved record fills its fields. This separates what DetermineBundle
    // finds from the player, the package and its saving, from what only the tuning can give, the
    // two rewards.
    PiggyBankHandler fresh;
    fresh.DetermineBundle();
    EXPECT_EQ(fresh.PackageID, "id_piggy_bank_lapse1");
    EXPECT_EQ(fresh.CoinReward, engine::Decimal(0));
    EXPECT_EQ(fresh.GoldReward, 0);
    EXPECT_EQ(fresh.Discount, 33);
}

TEST_F(PiggyBankRules, TheComputedDiscountRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float comparison, offer;
        int discount;
    };
    // The exact halves pin the rounding: 8 against 3 saves 62.5 and gives 62, 1 against 0.875
    // saves 12.5 and gives 12, and 1 against 0.625 saves 37.5 and gives 38. Rounding halves up
    // would give 63 and 13 for the first two. A comparison price of zero yields 0, so there is no
    // division by it.
    for (const Case& c : {Case{8.00f, 3.00f, 62}, Case{4.99f, 1.99f, 60}, Case{2.99f, 0.99f, 67},
                          Case{1.00f, 0.875f, 12}, Case{1.00f, 0.625f, 38}, Case{0.0f, 1.0f, 0}}) {
        SCOPED_TRACE(std::to_string(c.comparison) + " against " + std::to_string(c.offer));
        EXPECT_EQ(PiggyBankHandler::ComputedDiscount(c.comparison, c.offer), c.discount);
    }
}

TEST_F(PiggyBankRules, APackageMissingFromTheCatalogueLeavesNoModelAndRefusesThePurchase) {
    PiggyBankHandler& b = Triggered();
    // Overwrites the chosen package by hand, since the player's tiers all lead to packages the
    // catalogue has.
    b.PackageID = "id_piggy_bank_gone";
    b.SetPurchaseModel();
    EXPECT_EQ(b.purchaseModel, nullptr);
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "PiggyBankHandler.SetPurchaseModel(). PiggyPackage is null for PackageId id_piggy_bank_gone"),
              1);
    std::vector<bool> results;
    // Listens in the place of the bank's window, which waits for this result.
    b.OnPurchaseAttemptResult.Add([&](bool ok) { results.push_back(ok); });
    b.TryPurchase();
    EXPECT_EQ(results, std::vector<bool>{false}) << "the window must hear that nothing is bought";
}

// ---- the event data ----

TEST_F(PiggyBankRules, EventDataFormAGivesOneTargetAndTheLastBalanceCriterion) {
    PiggyBankHandler b;
    // ReadEconomy needs no Init, so the values start from the handler's defaults. The input holds
    // both forms, and form A wins: the targets 1, 2 and 3 of the other form are ignored. Numbers
    // may come as strings or as plain integers, as the mixed "s_c" list shows.
    b.ReadEconomy(Json::parse(R"({"econ": {"ul": "12", "s_c": ["100", 200], "st_ob": "500",
        "cta": {"c_bal": "2000", "g_bal": "50"}, "lp_d": "3", "b_e_m": "60", "p_c_s": 30},
        "economy": {"objective_golden": {"low": 1, "mid": 2, "high": 3}}})"));
    EXPECT_EQ(b.goldCurrencyTarget, 500);
    EXPECT_EQ(b.goldCurrencyTargetLow, 500);
    EXPECT_EQ(b.goldCurrencyTargetMid, 500);
    EXPECT_EQ(b.goldCurrencyTargetHigh, 500);
    // Both balances write the same field and the second one stays: 2000 from "c_bal" is replaced
    // by 50 from "g_bal".
    EXPECT_EQ(b.coinBalanceCriterion, engine::Decimal(50));
    EXPECT_EQ(b.unlockLevel, 12);
    EXPECT_EQ(b.playerSpendLow, 100);
    EXPECT_EQ(b.playerSpendHigh, 200);
    EXPECT_EQ(b.lapseDurationDays, 3);
    EXPECT_EQ(b.bundleDurationMinutes, 60);
    EXPECT_EQ(b.promptCooldownSeconds, 30);
    EXPECT_EQ(b.featureCooldownDays, 7) << "form A has no feature cool-down";

    // Values that do not parse keep the defaults; one spend threshold is not read.
    PiggyBankHandler odd;
    // Text must parse as a whole: "7x" is not read as 7, and 1.5 is not cut to 1 minute. A list
    // with a single spend threshold is ignored entirely, so the low limit stays at 399.
    odd.ReadEconomy(Json::parse(R"({"econ": {"ul": "7x", "s_c": ["5"], "st_ob": "lots", "cta": {"c_bal": "x"},
        "b_e_m": 1.5}})"));
    EXPECT_EQ(odd.unlockLevel, -1);
    EXPECT_EQ(odd.playerSpendLow, 399);
    EXPECT_EQ(odd.goldCurrencyTargetMid, 230);
    EXPECT_EQ(odd.coinBalanceCriterion, engine::Decimal(3500));
    EXPECT_EQ(odd.bundleDurationMinutes, 240);
}

TEST_F(PiggyBankRules, EventDataFormBSetsEveryField) {
    PiggyBankHandler b;
    b.ReadEconomy(Json::parse(R"({"economy": {"spend_cents": {"low": 100, "high": 500},
        "levels": {"low": 50, "high": 90}, "objective_golden": {"low": 11, "mid": 22, "high": 33},
        "criteria": {"coins_balance": 900, "coins_spent": 7}, "lapse_purchase_days": 2,
        "bundle_expire_minutes": 30, "prompt_cool_seconds": 10, "feature_cool_days": 3}})"));
    EXPECT_EQ(b.playerSpendLow, 100);
    EXPECT_EQ(b.playerSpendHigh, 500);
    EXPECT_EQ(b.playerLevelLow, 50);
    EXPECT_EQ(b.playerLevelHigh, 90);
    EXPECT_EQ(b.goldCurrencyTargetLow, 11);
    EXPECT_EQ(b.goldCurrencyTargetMid, 22);
    EXPECT_EQ(b.goldCurrencyTargetHigh, 33);
    EXPECT_EQ(b.coinBalanceCriterion, engine::Decimal(900));
    EXPECT_EQ(b.coinsSpentCriterion, 7);
    EXPECT_EQ(b.lapseDurationDays, 2);
    EXPECT_EQ(b.bundleDurationMinutes, 30);
    EXPECT_EQ(b.promptCooldownSeconds, 10);
    EXPECT_EQ(b.featureCooldownDays, 3);
    // The single target stays at -1 until the bundle is determined, when the player's band picks
    // one of the three.
    EXPECT_EQ(b.goldCurrencyTarget, -1) << "form B sets the band targets only";

    // "coins_spent" decides nothing: a payer's trigger is the same either way.
    Payer(4.99f, 30);
    App::Player()->gems = 100;
    // Gives the payer a balance and a spending time that pass the trigger's test, so "coins_spent"
    // is the one thing that differs between the two rounds.
    App::Player()->Properties().LastGemSpent = kNow - TimeSpan::FromHours(2);
    for (int spent : {0, 1000000}) {
        SCOPED_TRACE(spent);
        // Without this the second round would take up the bank started in the first, and
        // OnGameSceneBegan returns false for a started bank.
        engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
        PiggyBankHandler& started =
            Start(Json{{"economy", {{"criteria", {{"coins_balance", 3500}, {"coins_spent", spent}}}}}});
        EXPECT_TRUE(started.OnGameSceneBegan());
    }
}

// ---- the trigger ----

TEST_F(PiggyBankRules, APlayerWhoNeverBoughtTriggersAtTheFirstGameSceneWithAQueuedPreview) {
    PiggyBankHandler& b = Start(FormB(100, 230, 450));
    EXPECT_FALSE(b.EventEnded);
    EXPECT_FALSE(b.isTriggered);
    EXPECT_TRUE(b.IsEventHidden()) << "no button before the bank starts";
    // An award before the start leaves no trace. It does not wait in pending to be counted once
    // the bank triggers.
    b.OnAppleAwarded(40);
    EXPECT_EQ(b.GoldCurrencyPending, 0) << "stars before the trigger are not counted";

    ASSERT_TRUE(b.OnGameSceneBegan());
    EXPECT_TRUE(b.isTriggered);
    EXPECT_FALSE(b.IsEventHidden());
    ASSERT_EQ(windows->size(), 1u);
    EXPECT_EQ((*windows)[0].type, "PiggyBankPopup");
    EXPECT_FALSE((*windows)[0].flyout);
    EXPECT_FALSE((*windows)[0].showNext) << "the preview is queued";
    const Json saved = SavedBank();
    EXPECT_EQ(saved.value("pbIsTriggered", false), true);
    EXPECT_EQ(saved.value("pbPackageName", ""), "Non-Buyer Low");
    EXPECT_FALSE(b.OnGameSceneBegan()) << "a started bank does not start again";
    EXPECT_EQ(windows->size(), 1u);

    // The controller's game-scene start in the game scene itself triggers at Init.
    engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
    *scene = SceneType::Game;
    // Here Init itself finds the game scene current and starts the bank, with no OnGameSceneBegan
    // call from the test. The second window is the preview of this start, as the list was not
    // cleared in between.
    PiggyBankHandler& inGame = Start(FormB(100, 230, 450));
    EXPECT_TRUE(inGame.isTriggered);
    EXPECT_EQ(windows->size(), 2u);
}

TEST_F(PiggyBankRules, APayerInAGemTitleTriggersOnlyOnALowBalanceSpentWithinADay) {
    struct Case {
        int gems;
        int hoursSinceSpent;
        bool triggers;
    };
    // Both conditions are needed. 3500 gems is not below the limit of 3500 even with spending an
    // hour ago, 3499 passes the balance but 25 hours is too long ago, and 3499 with 23 hours
    // triggers.
    for (const Case& c : {Case{3500, 1, false}, Case{3499, 25, false}, Case{3499, 23, true}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems spent " + std::to_string(c.hoursSinceSpent) + " h ago");
        // Each row must begin with no started bank, or the one saved by an earlier row would be
        // restored as triggered.
        engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
        Payer(4.99f, 30);
        App::Player()->gems = c.gems;
        App::Player()->Properties().LastGemSpent = kNow - TimeSpan::FromHours(c.hoursSinceSpent);
        PiggyBankHandler& b = Start();
        // Being available and being triggered are separate states: the event stays open for this
        // payer even when the balance test holds the start back.
        ASSERT_FALSE(b.EventEnded) << "a lapsed payer's event is available";
        EXPECT_EQ(b.HasPassedCoinCriteria(), c.triggers);
        EXPECT_EQ(b.OnGameSceneBegan(), c.triggers);
        EXPECT_EQ(b.isTriggered, c.triggers);
    }
}

TEST_F(PiggyBankRules, NoBankForARecentPayerOrBelowTheUnlockLevel) {
    Payer(4.99f, 13);
    EXPECT_TRUE(Start().EventEnded) << "13 days is within the 14-day lapse";
    PiggyBankHandler::hackIgnoreLastPurchase = true;
    EXPECT_FALSE(Start().EventEnded) << "the developer switch treats the player as lapsed";
    // Switched off before the next check, so that the 14-day result comes from the purchase date
    // and not from the switch, which is static and outlives the handler.
    PiggyBankHandler::HackIgnoreLastPurchaseDate();
    EXPECT_FALSE(PiggyBankHandler::hackIgnoreLastPurchase);
    Payer(4.99f, 14);
    EXPECT_FALSE(Start().EventEnded) << "14 days is lapsed";

    App::Player()->SetLevel(11);
    PiggyBankHandler& low = Start(Json{{"econ", {{"ul", "12"}}}});
    EXPECT_FALSE(low.IsEventValid());
    EXPECT_TRUE(low.EventEnded);
    App::Player()->SetLevel(12);
    // Asked on the same handler after the level rose from 11 to 12, so the validity is worked out
    // on each call and the unlock level itself is included.
    EXPECT_TRUE(low.IsEventValid());
}

// ---- counting in ----

TEST_F(PiggyBankRules, ACountInThatReachesTheTargetOpensThePurchaseWindowAndTheReminder) {
    // Level 1500 lies in band Mid, so the default targets give 230. It has to be set before the
    // trigger, which fixes the target.
    App::Player()->SetLevel(1500);
    PiggyBankHandler& b = Triggered();
    ASSERT_EQ(b.goldCurrencyTarget, 230);
    // Old and current amounts are set equal, as they are after an interstitial has finished, so
    // the next count-in has a defined starting point.
    b.GoldCurrencyGained = b.GoldCurrencyGainedOld = 200;
    b.OnAppleAwarded(50);
    EXPECT_EQ(b.GoldCurrencyPending, 50);
    EXPECT_EQ(SavedBank().value("pbCurrencyPending", -1), 50) << "each award is saved";
    const int cancels = hbtest::CancelsOf(NotificationType::PB_REMINDER);

    b.OnLevelCompleteRewardAnimFinished();
    // 200 gained plus 50 pending would be 250; the amount stops at the target 230 and pending goes
    // to zero, so no surplus carries over.
    EXPECT_EQ(b.GoldCurrencyGained, 230) << "20 above the target are dropped";
    EXPECT_EQ(b.GoldCurrencyPending, 0);
    EXPECT_EQ(b.GoldCurrencyGainedOld, 200) << "the interstitial starts from the old amount";
    EXPECT_TRUE(b.BundleReady);
    EXPECT_TRUE(b.IsRewardReadyToCollect());
    // 240 minutes after 10:00 is 14:00. From this one time follow the reminder an hour earlier, at
    // 13:00, and the next bank seven days later, on 12 June at 14:00.
    const DateTime expiry = kNow + TimeSpan::FromMinutes(240);
    EXPECT_EQ(b.bundleExpireTime, expiry);
    EXPECT_EQ(b.GetTimeEnd(), expiry);
    const auto pending = hbtest::PendingOf(NotificationType::PB_REMINDER);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].time, expiry - TimeSpan::FromMinutes(60));
    EXPECT_EQ(pending[0].message, "Your Piggy Bank is bursting with Coins! Collect Now!");
    // Scheduling cancels an earlier reminder first, which keeps the pending list at one entry.
    EXPECT_GT(hbtest::CancelsOf(NotificationType::PB_REMINDER), cancels);
    EXPECT_EQ(b.piggyBankNextReceiveTime, expiry + TimeSpan::FromDays(7));
    // The cool-down is written to the prefs as soon as the bank is ready, before any purchase, so
    // it also holds for a bank that expires unsold.
    EXPECT_EQ(MXRDateTime::Parse(engine::PlayerPrefs::GetString(PiggyBankHandler::kNextReceiveKey, ""), kNow),
              expiry + TimeSpan::FromDays(7));
    ASSERT_EQ(windows->size(), 1u);
    EXPECT_TRUE((*windows)[0].flyout) << "the reward-animation hook opens flyouts";

    // Stars while the bank is ready are not counted.
    b.OnAppleAwarded(15);
    EXPECT_EQ(b.GoldCurrencyPending, 0);

    // The purchase window ends 240 minutes later; the next bank waits 7 days more.
    Clock(expiry + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(b.EventCompleted());
    // The EventCompleted call just above is what notices the expiry and clears the record, so the
    // order of these two checks matters.
    EXPECT_EQ(SavedBank(), Json()) << "an expired bank's record is cleared";
    // `b` must not be used after this; the later handlers are built from the prefs alone.
    bank.reset();
    Clock(expiry + TimeSpan::FromDays(6));
    EXPECT_TRUE(Start().EventEnded) << "the feature cool-down runs";
    Clock(expiry + TimeSpan::FromDays(7) + TimeSpan::FromSeconds(1));
    // The clock is now four hours past the record's own end, kNow plus 7 days, yet the event is
    // available. Its end is judged by the record's last server time, which still lies before it,
    // and not by the device's clock.
    PiggyBankHandler& next = Start();
    EXPECT_FALSE(next.EventEnded);
    EXPECT_FALSE(next.isTriggered);
}

TEST_F(PiggyBankRules, TheBankRecordKeepsItsExactKeysAndComesBackAfterARestart) {
    PiggyBankHandler& b = Triggered();
    b.OnAppleAwarded(30);
    const Json saved = SavedBank();
    std::vector<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
    // Sorted, so the comparison checks which keys there are and not the order they are written in.
    std::sort(keys.begin(), keys.end());
    // The full list, so that adding, dropping or renaming a key fails here. A bank saved under
    // other names would not come back after a restart.
    EXPECT_EQ(keys, (std::vector<std::string>{"pbCoinReward", "pbCurrencyGained", "pbCurrencyPending",
                                              "pbCurrencyTarget", "pbExpireTime", "pbGoldReward", "pbIsTriggered",
                                              "pbPackageID", "pbPackageName"}));
    EXPECT_TRUE(saved["pbCoinReward"].is_number_integer());
    EXPECT_EQ(saved["pbCurrencyTarget"], 100);
    EXPECT_TRUE(saved["pbExpireTime"].is_string());

    PiggyBankHandler::ResetStatics();
    PiggyBankHandler& again = Start();
    EXPECT_TRUE(again.isTriggered);
    // Stars awarded but not yet counted in survive the restart as pending and are not folded into
    // the gained amount.
    EXPECT_EQ(again.GoldCurrencyPending, 30);
    EXPECT_EQ(again.goldCurrencyTarget, 100);
    EXPECT_FALSE(again.BundleReady);
    // The record stores the date as text to the second, so the fraction of the maximum date is
    // lost. Code that looks for "no expiry yet" after a restart can't rely on equality with
    // DateTime::MaxValue.
    EXPECT_EQ(again.bundleExpireTime, DateTime(9999, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc))
        << "the maximum date, to the second";
    EXPECT_EQ(again.PackageName, "Non-Buyer Low");
    ASSERT_NE(again.purchaseModel, nullptr);

    // A record that is no JSON is dropped, not trusted.
    engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "{not json");
    PiggyBankHandler& broken = Start();
    EXPECT_FALSE(broken.isTriggered);
    // The fallback is true, so a record without the key would fail this check as well.
    EXPECT_EQ(SavedBank().value("pbIsTriggered", true), false) << "a fresh bank replaced it";
}

// ---- prompts by title ----

TEST_F(PiggyBankRules, InTheMainQuizFamilyOnlyTheRewardAnimationPrompts) {
    for (int title : {17, 24}) {
        SCOPED_TRACE(title);
        SetTitle(title);
        engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
        // The record is cleared before this call, so the second title starts its own bank instead
        // of going on with the first title's.
        PiggyBankHandler& b = Triggered();
        b.OnAppleAwarded(10);
        b.OnLevelComplete(1);
        // Three seconds is twice the 1.5 s after which the phrase title's check would run, so an
        // empty list means that no check was scheduled to open anything.
        RunFor(3.0);
        EXPECT_TRUE(windows->empty()) << "the delayed check does not run";
        // Level completion has not touched the pending stars; the count-in happens in the
        // reward-animation hook that follows.
        EXPECT_EQ(b.GoldCurrencyPending, 10);
        b.OnLevelCompleteRewardAnimFinished();
        ASSERT_EQ(windows->size(), 1u);
        EXPECT_TRUE((*windows)[0].flyout);
        EXPECT_FALSE((*windows)[0].showNext);
        EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelComplete);
        EXPECT_EQ(b.GoldCurrencyGained, 10);
        windows->clear();
    }
}

TEST_F(PiggyBankRules, InThePhraseTitleTheDelayedCheckPromptsAndTheCoolDownHoldsTheNextReadyWindow) {
    SetTitle(19);
    // Replaces the behaviour before the bank starts, so `windows` follows the object that the
    // handler will ask for its windows.
    UseMeta(std::make_shared<BankMeta<OMBMetaGameBehavior>>());
    PiggyBankHandler& b = Triggered(FormB(10, 10, 10));
    // 12 stars against a target of 10 fill the bank at the first check.
    b.OnAppleAwarded(12);
    // The check waits 1.5 s of real time, whatever the game's time scale.
    engine::Time::SetTimeScale(0);
    b.OnLevelComplete(1);
    // This run and the next one stand on either side of the 1.5 s delay: nothing at 1.4 s, the
    // window by 1.6 s. With the time scale at zero, a delay in game time would not end at all.
    RunFor(1.4);
    EXPECT_TRUE(windows->empty());
    RunFor(0.2);
    ASSERT_EQ(windows->size(), 1u);
    EXPECT_FALSE((*windows)[0].flyout);
    EXPECT_TRUE((*windows)[0].showNext) << "the interstitial comes next";
    EXPECT_TRUE(b.BundleReady);
    engine::Time::SetTimeScale(1);

    // Ready: the next level's check shows the ready window, a third within 120 s does not.
    b.HackResetPromptCooldown();
    b.OnLevelComplete(1);
    RunFor(1.6);
    ASSERT_EQ(windows->size(), 2u);
    EXPECT_FALSE((*windows)[1].showNext) << "the ready window is queued";
    // The wall clock does not advance while RunFor runs, so the ready window above was shown at
    // exactly kNow. That puts this check at 119 s of the 120 s cool-down and the next at 121 s,
    // when a prompt may open again.
    Clock(kNow + TimeSpan::FromSeconds(119));
    b.OnLevelComplete(1);
    RunFor(1.6);
    EXPECT_EQ(windows->size(), 2u) << "the prompt cool-down holds it back";
    Clock(kNow + TimeSpan::FromSeconds(121));
    b.OnLevelComplete(1);
    RunFor(1.6);
    EXPECT_EQ(windows->size(), 3u);

    // A handler gone before its delayed check leaves nothing behind.
    b.OnLevelComplete(1);
    // Destroys the handler while its check is still waiting. Running past the delay then shows
    // that the check neither opens a window nor reaches into the dead handler.
    bank.reset();
    RunFor(1.6);
    EXPECT_EQ(windows->size(), 3u);
}

TEST_F(PiggyBankRules, TheLobbyReadyWindowShowsOncePerRunAndTheButtonsOpenTheRightView) {
    PiggyBankHandler& b = Triggered(FormB(10, 10, 10));
    b.OnMainMenuButtonPressed(true);
    ASSERT_EQ(windows->size(), 1u);
    EXPECT_FALSE((*windows)[0].showNext);
    EXPECT_FALSE(b.OnMenuLoaded()) << "not ready";
    // Fills the bank without awards or an animation, so the lobby prompt can be tested apart from
    // the count-in.
    b.HackSetBundleReady();
    ASSERT_TRUE(b.BundleReady);
    windows->clear();

    EXPECT_TRUE(b.OnMenuLoaded());
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_Lobby);
    EXPECT_TRUE(b.shownApplicationLoadedAdvert);
    // With the cool-down out of the way, the refusal that follows can only come from the flag for
    // this run.
    b.HackResetPromptCooldown();
    EXPECT_FALSE(b.OnMenuLoaded()) << "once per run, cool-down or not";
    b.OnGameButtonPressed(true);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_GameScene_Event_Button);
    b.OnMainMenuButtonPressed(true);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_Lobby);
    // One window from the menu load and one from each of the two buttons. Neither the refused
    // second load nor the prompt cool-down added or held back any.
    EXPECT_EQ(windows->size(), 3u);

    // A ready bank found at start in the lobby shows its window from Init.
    PiggyBankHandler::ResetStatics();
    windows->clear();
    // The restart cleared the once-per-run flag while the record still says the bank is full, so
    // Init may prompt again by itself.
    PiggyBankHandler& again = Start(FormB(10, 10, 10));
    EXPECT_TRUE(again.BundleReady);
    EXPECT_TRUE(again.shownApplicationLoadedAdvert);
    EXPECT_EQ(windows->size(), 1u);
}

// ---- texts and rows ----

TEST_F(PiggyBankRules, ButtonTextsLevelCompleteDataAndTheRow) {
    App::Player()->SetLevel(1500);
    PiggyBankHandler& b = Triggered();
    // Set on the field directly, without a count-in, so the bank stays unready and shows its
    // progress of 120 out of 230.
    b.GoldCurrencyGained = 120;
    EXPECT_EQ(b.GetMainMenuButtonText(), "PIGGY BANK 120/230");
    EXPECT_EQ(b.GetGameButtonText(), "120/230");
    EXPECT_EQ(b.GetEventDisplayName(), "PIGGY BANK");
    Json data = Json{{"level", 5}};
    b.AppendLevelCompleteData(data);
    // The bank's two entries are added and the level already in the object stays. The name carries
    // the band, here Mid for level 1500.
    EXPECT_EQ(data, Json::parse(R"({"level": 5, "PiggyBank": "Non-Buyer Mid", "PiggyBank Full": false})"));
    b.BundleReady = true;
    // The text follows the BundleReady flag and not the amounts: gained is still 120 of 230 here.
    EXPECT_EQ(b.GetMainMenuButtonText(), "PIGGY BANK READY!");

    // The row: the slider shows gained / target and the glow comes at full.
    engine::Ref<engine::GameObject> row(engine::Templates::Instantiate(
        EventTemplates::RowContentsFolder("game/Zorbalee/") + "EventListItemContentPiggyBank"));
    ASSERT_TRUE(row) << "no row template";
    auto* content = row->GetComponent<EventListItemContentPiggyBank>();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->slider && content->text && content->bankFullGlow);
    struct Case {
        float value;
        bool glow;
    };
    // The glow belongs to a full bar only: 120 / 230, about 0.52, leaves it off, and the last row
    // shows that it goes off again after having been on. The text is shown as passed in and not
    // worked out from the value.
    for (const Case& c : {Case{120.0f / 230, false}, Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.value);
        content->SetupSlider("x/y", c.value);
        EXPECT_FLOAT_EQ(content->slider->value(), c.value);
        EXPECT_EQ(content->text->text(), "x/y");
        EXPECT_EQ(content->bankFullGlow->activeSelf(), c.glow);
    }
}

// ---- the server's end ----

TEST_F(PiggyBankRules, AnEventPastItsServerEndKeepsAStartedBankButStartsNoNewOne) {
    // Puts the last server time one minute past the record's end, which is what marks the event as
    // over for the handler.
    auto ended = [](const std::shared_ptr<GameEventV2>& record) {
        record->lastTimestamp = record->timeEnd + TimeSpan::FromMinutes(1);
        return record;
    };
    // Made by hand and not through Start, which builds its own record with a server time before
    // the end.
    bank = std::make_shared<PiggyBankHandler>();
    bank->Init(ended(Record(Json::object(), kNow - TimeSpan::FromHours(1))));
    EXPECT_TRUE(bank->EventEnded) << "no new bank once the server's event is over";
    EXPECT_TRUE(bank->EventCompleted());

    engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
    PiggyBankHandler& started = Triggered();
    started.OnAppleAwarded(5);
    // The assignment releases the handler behind `started`, so that reference is dead afterwards.
    // The five pending stars reach the new handler through the saved record.
    bank = std::make_shared<PiggyBankHandler>();
    bank->Init(ended(Record(Json::object(), kNow - TimeSpan::FromHours(1))));
    EXPECT_FALSE(bank->EventEnded) << "a started bank goes on";
    EXPECT_TRUE(bank->isTriggered);
    EXPECT_EQ(bank->GoldCurrencyPending, 5);
    // The server dropping the event clears it.
    bank->OnEventEnded();
    // This differs from a passed end date, which let the started bank go on above: when the server
    // drops the event, progress is lost.
    EXPECT_EQ(SavedBank(), Json());
}

// ---- purchase results ----

TEST_F(PiggyBankRules, ABoughtBankEndsReportsAndStartsTheCoolDown) {
    PiggyBankHandler& b = Triggered(FormB(10, 10, 10));
    b.HackSetBundleReady();
    ASSERT_TRUE(b.BundleReady);
    // Makes sure a reminder exists, so that finding none after the purchase means it was cancelled
    // and not that it had never been set.
    ASSERT_FALSE(hbtest::PendingOf(NotificationType::PB_REMINDER).empty());
    std::vector<bool> results;
    b.OnPurchaseAttemptResult.Add([&](bool ok) { results.push_back(ok); });

    // Other packages are ignored.
    b.OnPurchaseCompleted(Model("id_credits2"));
    b.OnPurchaseFailure(Model("id_credits2"));
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(b.EventEnded);

    // The failure is reported to the listener but changes nothing else, so the same bank can be
    // bought in the next attempt.
    b.OnPurchaseFailure(Model("id_piggy_bank_nonbuyer"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(b.BundleReady) << "a failure keeps the bank ready";

    tracker.events.clear();
    tracker.AddEvent("purchase_piggy_nonbuyer");
    b.OnPurchaseCompleted(Model("id_piggy_bank_nonbuyer"));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(b.EventEnded);
    EXPECT_TRUE(b.EventCompleted());
    // As the default is "x", an empty result shows that the key was written with an empty string
    // and not deleted.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankHandler::kRecordKey, "x"), "");
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::PB_REMINDER).empty());
    // The cool-down is counted again from the purchase. It replaces the later date set when the
    // bank became ready, which was kNow plus 240 minutes plus 7 days.
    EXPECT_EQ(MXRDateTime::Parse(engine::PlayerPrefs::GetString(PiggyBankHandler::kNextReceiveKey, ""), kNow),
              kNow + TimeSpan::FromDays(7));
    ASSERT_EQ(tracker.Names(), std::vector<std::string>{"purchase_piggy_nonbuyer"});
    EXPECT_TRUE(tracker.events[0].data.is_null() || tracker.events[0].data.empty()) << "no properties";
    EXPECT_GT(b.LastProgressTimestamp(), 0);
    EXPECT_FALSE(App::getBehavior()->metaGameBehavior->HasPiggyBank());
}

TEST_F(PiggyBankRules, TheProcessStepTakesTheCoinListsPriceForAPiggyPackage) {
    PiggyBankHandler& b = Triggered();
    auto piggy = std::make_shared<PurchaseModel>(Model("id_piggy_bank_nonbuyer"));
    // A price that the package does not have, so that any rewrite by the process step is visible.
    // The coin package gets the same one and must keep it.
    piggy->sale_price = 123;
    auto coins = std::make_shared<PurchaseModel>(Model("id_credits2"));
    coins->sale_price = 123;
    b.OnProcessPurchase(piggy);
    b.OnProcessPurchase(coins);
    // Whether the coin list holds the piggy package depends on the catalogue, so the expectation
    // follows it: 0.99 if it is listed, otherwise the price stays at 123.
    bool listed = false;
    for (const auto& entry : PackagesManager::GetPackages(PackagesManager::CREDITS))
        listed = listed || engine::GetString(*entry.dataSource, "id") == "id_piggy_bank_nonbuyer";
    EXPECT_FLOAT_EQ(piggy->sale_price, listed ? 0.99f : 123.0f);
    EXPECT_FLOAT_EQ(coins->sale_price, 123.0f) << "other packages keep theirs";
}

// ---- developer tools ----

TEST_F(PiggyBankRules, TheDeveloperOperations) {
    PiggyBankHandler& b = Triggered(FormB(50, 50, 50));
    b.OnAppleAwarded(7);
    // Starts over on the same object, so `b` remains valid, but the seven pending stars and the
    // started state are gone and the bank has to be triggered again.
    b.HackReInit();
    EXPECT_FALSE(b.isTriggered) << "a new bank waits for its trigger";
    EXPECT_FALSE(b.EventEnded);
    EXPECT_EQ(b.GoldCurrencyPending, 0);
    ASSERT_TRUE(b.OnGameSceneBegan());

    b.HackSetBundleAlmostReady();
    // One short of the target 50. Old and current move together in this and the next operation, so
    // an interstitial would have no stretch left to run.
    EXPECT_EQ(b.GoldCurrencyGained, 49);
    EXPECT_EQ(b.GoldCurrencyGainedOld, 49);
    EXPECT_FALSE(b.BundleReady);
    b.HackSetBundleReady();
    EXPECT_TRUE(b.BundleReady);
    EXPECT_EQ(b.GoldCurrencyGained, 50);
    EXPECT_EQ(b.GoldCurrencyGainedOld, 50);
    b.HackSetExpire1Minute();
    EXPECT_EQ(b.bundleExpireTime, kNow + TimeSpan::FromMinutes(1));
    // Shortening the expiry also pulls the next available date forward, as that date is always set
    // to the expiry plus the 7-day feature cool-down.
    EXPECT_EQ(b.piggyBankNextReceiveTime, kNow + TimeSpan::FromMinutes(1) + TimeSpan::FromDays(7));
    b.HackResetProgress();
    EXPECT_FALSE(b.BundleReady);
    EXPECT_EQ(b.GoldCurrencyGained, 0);
    EXPECT_EQ(SavedBank().value("pbCurrencyGained", -1), 0);

    EXPECT_NE(MXRDateTime::Parse(PiggyBankHandler::HackNextAvailableDate(), kNow), DateTime::MinValue);
    PiggyBankHandler::HackResetFeatureCooldown();
    EXPECT_EQ(MXRDateTime::Parse(PiggyBankHandler::HackNextAvailableDate(), kNow), DateTime::MinValue);
    engine::PlayerPrefs::DeleteKey(PiggyBankHandler::kNextReceiveKey);
    // Two states look alike in play but not here: a reset cool-down reads as the minimum date,
    // while a key that was never written gives the text "null".
    EXPECT_EQ(PiggyBankHandler::HackNextAvailableDate(), "null");
}


// ---- the window ----

class PiggyBankWindow : public PiggyBankRules {
protected:
    void SetUp() override {
        PiggyBankRules::SetUp();
        // The theme gives the animators their views and flying particles.
        if (!ThemesHandler::Instance()) engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
    }
    // The bank at `gained` of the Mid target 230 with `pending` to count in,
    // through the reward-animation hook: the interstitial flyout.
    PiggyBankPopup* Interstitial(int gained, int pending) {
        // The level comes first because the trigger fixes the band and its target.
        // Interstitial(200, 50) gives a bar from 200 to 230 on a bank that is then ready;
        // Interstitial(20, 30) gives one from 20 to 50 that stays short of it.
        App::Player()->SetLevel(1500);
        PiggyBankHandler& b = Triggered();
        b.GoldCurrencyGained = b.GoldCurrencyGainedOld = gained;
        b.OnAppleAwarded(pending);
        b.OnLevelCompleteRewardAnimFinished();
        return windows->empty() ? nullptr : Popup(windows->back());
    }
    static PiggyBankPopup* Popup(const Opened& o) { return o.window ? o.window->GetComponent<PiggyBankPopup>() : nullptr; }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Open(const Opened& o) { return o.window && o.window->activeInHierarchy(); }
    // The open ready window of a full bank.
    PiggyBankPopup* Ready() {
        // The target of 10 in each band makes the bank independent of the level a test has set.
        PiggyBankHandler& b = Triggered(FormB(10, 10, 10));
        b.HackSetBundleReady();
        b.OnMainMenuButtonPressed(true);
        // Gives the window two frames to switch to its view before a test reads it.
        Step(2);
        return windows->empty() ? nullptr : Popup(windows->back());
    }
};

TEST_F(PiggyBankWindow, TheInterstitialRunsToTheTargetAndTurnsToTheReadyViewWithoutClosing) {
    PiggyBankPopup* popup = Interstitial(200, 50);
    ASSERT_NE(popup, nullptr);
    // A Ref and not the raw pointer, so that the later check can ask whether the window still
    // exists.
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    Step(2);
    ASSERT_TRUE(Shown(popup->interstitialWindow));
    EXPECT_EQ(TextOf(popup->interstitialProgressBarText), "200/230");
    EXPECT_FLOAT_EQ(popup->interstitialProgressBar->current(), 200.0f);
    // Matches the non-buyer rewards for level 1500: 40 stars and 240 coins.
    EXPECT_EQ(TextOf(popup->appleTexts[0]), "40") << "the Mid band's golden reward";
    EXPECT_EQ(TextOf(popup->coinTexts[0]), "240");
    // The bar waits 0.8 s before it moves, so one second in it is under way, and the next half
    // second brings it to the end.
    RunFor(1.0);
    const float midway = popup->interstitialProgressBar->current();
    EXPECT_GT(midway, 200.0f) << "the bar moves after 0.8 s";
    RunFor(0.5);
    EXPECT_EQ(TextOf(popup->interstitialProgressBarText), "230/230");
    EXPECT_FLOAT_EQ(popup->interstitialProgressBar->current(), 230.0f);
    ASSERT_TRUE(StepUntil([&] { return Shown(popup->readyWindow); }, std::chrono::seconds(20)))
        << "never turned to the ready view";
    RunFor(1.0);
    EXPECT_TRUE(window && window->activeInHierarchy()) << "the window stays open";
    EXPECT_FALSE(Shown(popup->interstitialWindow));
    // The old amount catches up with the gained one once the interstitial has run, so a later
    // interstitial would not replay the same stars.
    EXPECT_EQ(bank->GoldCurrencyGainedOld, 230);
    EXPECT_EQ(TextOf(popup->percentageFreeText), "67%");
    EXPECT_EQ(TextOf(popup->valueText), "$2.99");
    EXPECT_EQ(TextOf(popup->openButtonText), "OPEN $0.99");
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 04:00:00") << "the clock stands still here";
}

TEST_F(PiggyBankWindow, AnInterstitialShortOfTheTargetClosesAfterItsFlight) {
    PiggyBankPopup* popup = Interstitial(20, 30);
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    int closes = 0;
    bank->OnMyPopupWasClosed_action.push_back([&] { ++closes; });
    // The label gets a reference of its own because it is read in a loop that ends when the window
    // goes away, and may then be gone too.
    engine::Ref<engine::Text> barText = popup->interstitialProgressBarText;
    RunFor(0.5);
    EXPECT_EQ(TextOf(barText), "20/230") << "the bar waits 0.8 s";
    // Frame by frame until the window goes: the bar's last reading before it.
    std::string last;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Keeps the last text seen while the window was still open. Reading it after the loop
            // would come too late, as the label may no longer exist.
            if (barText && window && window->activeInHierarchy()) last = barText->text();
            return !window || !window->activeInHierarchy();
        },
        std::chrono::seconds(20)))
        << "the interstitial stayed open";
    EXPECT_EQ(last, "50/230") << "the bar ran to the new amount before the window closed";
    EXPECT_FALSE(bank->BundleReady);
    EXPECT_EQ(bank->GoldCurrencyGainedOld, 50);
    EXPECT_EQ(closes, 1) << "closing tells the handler";
}

TEST_F(PiggyBankWindow, TheCountdownShowsTwoToFourFields) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // Days and hours appear only when they are needed: 26 hours becomes 1 day and 2 hours in four
    // fields, and 59 minutes 5 seconds fits into two. A negative rest shows as zero.
    for (const Case& c : {Case{TimeSpan::FromHours(26), "01:02:00:00"},
                          Case{TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(5), "59:05"},
                          Case{TimeSpan::FromHours(4) - TimeSpan::FromSeconds(1), "03:59:59"},
                          Case{TimeSpan::FromSeconds(-30), "00:00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PiggyBankHandler::DealTimeText(c.left), c.text);
        EXPECT_EQ(PiggyBankPopup::CountdownText(c.left), std::string("Deal ends in ") + c.text);
    }
    // The open window counts down once a second and stays at zero.
    PiggyBankPopup* popup = Ready();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->readyWindow));
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 04:00:00");
    // The bank expires 240 minutes after kNow. At 181 minutes less 5 seconds, 59 minutes and 5
    // seconds are left.
    Clock(kNow + TimeSpan::FromMinutes(181) - TimeSpan::FromSeconds(5));
    // Just over one second of running time, enough for one tick of the countdown. Moving the clock
    // alone does not refresh the label.
    RunFor(1.1);
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 59:05");
    Clock(kNow + TimeSpan::FromHours(5));
    RunFor(1.1);
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 00:00");
    EXPECT_TRUE(popup->gameObject().activeInHierarchy()) << "zero does not close it";
}

TEST_F(PiggyBankWindow, APreviewAndTheNotReadyView) {
    // Uses Start and not Triggered, since Triggered would throw away the preview window this test
    // looks at.
    PiggyBankHandler& b = Start(FormB(30, 30, 30));
    ASSERT_TRUE(b.OnGameSceneBegan());
    PiggyBankPopup* popup = Popup(windows->back());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->previewText), "Collect 30 Stars and buy the Piggy Bank to open it!");
    // Lets the preview's timeline finish; before that the pig is still scaling and the text still
    // fading in.
    RunFor(1.2);
    EXPECT_TRUE(Shown(popup->previewWindow)) << "the preview timeline shows its view";
    EXPECT_FLOAT_EQ(popup->piggyBankGraphic->transform().localScale().x, 1.0f) << "the pig scaled in";
    EXPECT_FLOAT_EQ(popup->previewText->color().a, 1.0f) << "the text faded in";
    EXPECT_FALSE(Shown(popup->readyWindow));

    b.GoldCurrencyGained = 12;
    b.OnMainMenuButtonPressed(true);
    PiggyBankPopup* progress = Popup(windows->back());
    ASSERT_NE(progress, nullptr);
    // The button opens a window of its own and does not turn the preview into the progress view.
    ASSERT_NE(progress, popup);
    Step(2);
    EXPECT_TRUE(Shown(progress->notReadyWindow));
    EXPECT_EQ(TextOf(progress->progressBarText), "12/30");
    EXPECT_FLOAT_EQ(progress->progressBar->target, 30.0f);
    EXPECT_FLOAT_EQ(progress->progressBar->current(), 12.0f);
    ASSERT_TRUE(progress->closeButton);
    // Taken before the press, because closing may destroy the object and `progress` must not be
    // used after that.
    engine::Ref<engine::GameObject> progressWindow(&progress->gameObject());
    progress->closeButton->Press();
    Step(2);
    EXPECT_FALSE(progressWindow && progressWindow->activeInHierarchy());
}

TEST_F(PiggyBankWindow, AFailedOrOfflineOpenShowsItsMessageNextWhoseOkReopensTheReadyView) {
    struct Case {
        const char* name;
        bool connected;
        const char* title;
    };
    for (const Case& c : {Case{"declined", true, "PURCHASE FAILED"}, Case{"offline", false, "INTERNET REQUIRED"}}) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
        // Filling the bank in the first round stored a cool-down of more than seven days. If it
        // stayed, the second round's Start would find the event ended and could not trigger.
        engine::PlayerPrefs::DeleteKey(PiggyBankHandler::kNextReceiveKey);
        windows->clear();
        PiggyBankPopup* popup = Ready();
        ASSERT_NE(popup, nullptr);
        engine::Ref<engine::GameObject> window(&popup->gameObject());
        int closes = 0;
        bank->OnMyPopupWasClosed_action.push_back([&] { ++closes; });
        if (c.connected) {
            Store().QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
            popup->OnOpenButtonClick(true);
            EXPECT_FALSE(popup->openButton->IsInteractable()) << "OPEN is off while buying";
            EXPECT_FALSE(popup->closeButton->gameObject().activeSelf()) << "the close button hides while buying";
            // The failure reaches the handler through the event controller.
            bank->OnPurchaseFailure(Model("id_piggy_bank_nonbuyer"));
        } else {
            // The argument says whether the device is connected. Offline, the click goes straight
            // to the message, with no purchase result needed.
            popup->OnOpenButtonClick(false);
        }
        Step(2);
        EXPECT_FALSE(window && window->activeInHierarchy()) << "this window closes";
        EXPECT_EQ(closes, 1);
        ASSERT_GE(windows->size(), 2u);
        // A copy and not a reference: pressing OK makes the behaviour append another entry, and a
        // growing vector may move its elements.
        const Opened message = (*windows)[windows->size() - 1];
        EXPECT_EQ(message.type, "KVMessagePopup");
        EXPECT_FALSE(message.flyout);
        EXPECT_TRUE(message.showNext) << "the message is shown next";
        ASSERT_TRUE(message.window);
        auto* shown = message.window->GetComponent<KVMessagePopup>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(TextOf(shown->title), c.title);
        ASSERT_FALSE(shown->response_buttons.empty());
        shown->response_buttons[0]->Press();
        Step(2);
        const Opened again = windows->back();
        EXPECT_EQ(again.type, "PiggyBankPopup");
        EXPECT_TRUE(again.showNext);
        // The reopened window has to start clean, with OPEN enabled, although the first one had
        // switched it off for the purchase.
        PiggyBankPopup* reopened = Popup(again);
        ASSERT_NE(reopened, nullptr);
        EXPECT_NE(reopened, popup) << "a new window, never the old one";
        EXPECT_TRUE(Shown(reopened->readyWindow));
        EXPECT_TRUE(reopened->openButton->IsInteractable());
        EXPECT_TRUE(bank->BundleReady) << "the bank stays ready";
    }
}

TEST_F(PiggyBankWindow, InThePhraseTitleThePigAttractsTheFlightAndThePurchaseCountsGems) {
    SetTitle(19);
    UseMeta(std::make_shared<BankMeta<OMBMetaGameBehavior>>());
    App::Player()->SetLevel(1500);
    PiggyBankHandler& b = Triggered();
    // Twenty stars stay far below the Mid target of 230, so this is an interstitial with a flight
    // and not a ready bank.
    b.OnAppleAwarded(20);
    b.OnLevelCompleteRewardAnimFinished();
    ASSERT_FALSE(windows->empty());
    PiggyBankPopup* popup = Popup(windows->back());
    ASSERT_NE(dynamic_cast<OMBPiggyBankPopup*>(popup), nullptr) << "title 19's window carries its own component";
    RunFor(1.0);
    ASSERT_TRUE(popup->interstitialGoldAnimation);
    CurrencyParticles* particles = popup->interstitialGoldAnimation->GetParticles();
    ASSERT_NE(particles, nullptr) << "the flight has no particles";
    // The argument includes inactive children, so the steer is found even on an object that is
    // switched off.
    auto* steer = particles->gameObject().GetComponentInChildren<ParticlePositionToPoint>(true);
    ASSERT_NE(steer, nullptr) << "the flight carries a steer";
    EXPECT_EQ(steer->attractionPoint.get(), &popup->piggyBankGraphic->transform());
    // Bought in a title whose bank pays coins, the phrase window still counts gems.
    Player& player = *App::Player();
    player.gems = 500;
    // The window is told its amount and the result by hand, so the payout can be checked without a
    // store or a full bank.
    popup->coinRewardAmount = engine::Decimal(240);
    popup->OnPurchaseAttemptResult(true);
    ASSERT_TRUE(popup->gemAnimation);
    EXPECT_TRUE(popup->gemAnimation->gameObject().activeSelf());
    EXPECT_FALSE(popup->coinAnimation->gameObject().activeSelf());
}

TEST_F(PiggyBankWindow, InTheMainTitleThePigAttractsTheFlightToo) {
    PiggyBankPopup* popup = Interstitial(20, 30);
    ASSERT_NE(popup, nullptr);
    RunFor(1.0);
    CurrencyParticles* particles = popup->interstitialGoldAnimation->GetParticles();
    ASSERT_NE(particles, nullptr) << "the flight has no particles";
    auto* steer = particles->gameObject().GetComponentInChildren<ParticlePositionToPoint>(true);
    ASSERT_NE(steer, nullptr);
    // Both titles must end the flight at the pig's own transform. It is compared by address, so
    // another object at the same place would not pass.
    EXPECT_EQ(steer->attractionPoint.get(), &popup->piggyBankGraphic->transform());
}

}  // namespace
}  // namespace offers_test
