// The coin piggy bank's rules on the main title with the wall clock fixed and
// the default package table (the only one holding the tier packages): the
// settings, the tier choice and the stored next tier, counting and the
// ceiling, the bank's fixed end, the level-complete check, the lobby and the
// buttons, the texts and the row, the purchase with both generations running,
// a missing package and the developer operations; then its window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/media/TimelinePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/text/DateTime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventTemplates.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "offers/piggybank/EventListItemContentPiggyBank.h"
#include "offers/piggybank/EventListItemContentPiggyBankV2.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankPopup.h"
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "offers/piggybank/PiggyBankV2Popup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/store/screens/StoreScreenFixture.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::Json;
using engine::TimeSpan;

// Bank ends, account ages and cool-downs in these tests are offsets from this instant. SetUp also
// fixes the local time zone at a zero offset, so the dates compared as text do not depend on the
// machine.
const DateTime kNow(2026, 6, 5, 10, 0, 0, engine::DateTimeKind::Utc);

// One request for a window as the title received it: the type name, which of the two show calls
// was used, the queue flag and the object built for it. The window reference is empty when Build
// has no template for the type, so test it before use.
struct Opened {
    std::string type;
    bool flyout;
    bool showNext;
    engine::Ref<engine::GameObject> window;
};

// The main title's behaviour with the default package table (or its own),
// recording the windows it is asked for and building the banks' windows so
// the set-up the handlers call on them runs.
class CoinBankTitle : public store_test::InScene<ZBLMetaGameBehavior> {
public:
    // The test that clears this also resets PackagesManager, so that a table loaded earlier does
    // not stay in use.
    bool defaultTable = true;
    std::vector<Opened> opened;

    // The class-qualified calls bypass virtual dispatch. Naming MetaGameBehavior skips the
    // override in ZBLMetaGameBehavior and gives the default table with the tier packages; an
    // unqualified call would come back here and recurse without end.
    DefinitionsFactory getDefinitions(const std::string& type) const override {
        return defaultTable ? MetaGameBehavior::getDefinitions(type) : ZBLMetaGameBehavior::getDefinitions(type);
    }
    // Both show calls end in Build and differ there in the flyout flag alone. No queue runs behind
    // them: a window is instantiated at once whatever showNext says, so the tests read the
    // queueing from the recorded flag.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override { return Build(type, false, showNext); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool showNext) override { return Build(type, true, showNext); }

private:
    // Three window types have a template here; another type is still recorded, but with an empty
    // window and a null return. The entry is pushed before the window is returned, so whatever a
    // handler then sets on the popup can be read through the last entry of the list.
    MXRWindow* Build(const std::string& type, bool flyout, bool showNext) {
        const char* path = type == PiggyBankV2Handler::kWindowType ? PiggyBankV2Popup::kTemplatePath
                           : type == PiggyBankHandler::kWindowType ? PiggyBankPopup::kTemplatePath
                           : type == "KVMessagePopup"             ? KVMessagePopup::kTemplatePath
                                                                  : nullptr;
        engine::GameObject* go = path ? engine::Templates::Instantiate(path) : nullptr;
        opened.push_back({type, flyout, showNext, go});
        return go ? go->GetComponent<MXRWindow>() : nullptr;
    }
};

// The usual course of a test is: describe the player with NeverPaid or Paid, make a handler with
// Start or Triggered, move the clock, call the handler, then read its fields, the stored
// preferences and the recorded windows. PlayerPrefs outlive a handler within a test, so a second
// Start stands for the next run of the game and sees what the first one stored.
class PiggyBankV2Rules : public store_screens::StoreScreenTest {
protected:
    // The base set-up comes first because the behaviour and the player used below must exist. The
    // title is installed before the package catalogue is reset, so the next lookup goes through
    // this title's table. A test that says nothing about its player gets level 30, no purchases
    // and a 10 day old account, which leads to tier 1.
    void SetUp() override {
        StoreScreenTest::SetUp();
        Clock(kNow);
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        PiggyBankV2Handler::ResetStatics();
        PiggyBankHandler::ResetStatics();
        title = std::make_shared<CoinBankTitle>();
        App::getBehavior()->metaGameBehavior = title;
        PackagesManager::ResetStatics();
        Player& player = *App::Player();
        player.SetLevel(30);
        NeverPaid(10);
    }
    // The time scale, wall clock and time zone are shared by the whole process, so they are put
    // back here and not at the end of a test: a failed ASSERT leaves a test early, for instance
    // while the time scale is still 0.
    void TearDown() override {
        bank.reset();
        PiggyBankV2Handler::ResetStatics();
        PiggyBankHandler::ResetStatics();
        engine::Time::SetTimeScale(1);
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    // Sets the engine's wall clock and the fixture's `now`, in whole Unix seconds, together so the
    // two cannot disagree. The wall clock then stands still: RunFor plays frames and timers but
    // does not move it, which is why tests combine both calls.
    void Clock(DateTime at) {
        engine::WallClock::SetFixed(at);
        now = static_cast<std::int64_t>((at - DateTime::UnixEpoch).TotalSeconds());
    }
    // A player who never bought, with an account `days` old.
    static void NeverPaid(int days) {
        // The last purchase date is left as it was. The age is measured from kNow and not from the
        // clock set at the moment, so moving the clock later makes the account older. 10 days lies
        // inside the default 30 day limit for long-term non-payers, 40 days beyond it.
        Player& player = *App::Player();
        player.num_purchase = 0;
        player.total_purchased = 0;
        player.created_at = kNow - TimeSpan::FromDays(days);
    }
    // `count` purchases coming to `total` dollars, the last `daysAgo` days ago.
    static void Paid(int count, float total, int daysAgo = 20) {
        // The average the tier choice uses is total / count, so Paid(3, 30.00f) means 10.00. The
        // default of 20 days lies beyond the 14 day lapse, so such a payer may get a bank. The
        // account is 400 days old, so a choice made by age would give tier 0 and could not pass
        // for one made by the average.
        Player& player = *App::Player();
        player.num_purchase = count;
        player.total_purchased = total;
        player.last_purchase = kNow - TimeSpan::FromDays(daysAgo);
        player.created_at = kNow - TimeSpan::FromDays(400);
    }
    // The event runs for a year past kNow, longer than the longest test, which spans six banks of
    // 28 days or 168 days. The server's own end therefore stays out of the way unless a test moves
    // it. lastTimestamp is the time the end of the event is judged by.
    static std::shared_ptr<GameEventV2> Record(const Json& data) {
        auto record = std::make_shared<GameEventV2>();
        record->type = PiggyBankV2Handler::kEventType;
        record->id = 321;
        record->timeStart = kNow - TimeSpan::FromHours(1);
        record->timeEnd = kNow + TimeSpan::FromDays(365);
        record->lastTimestamp = kNow - TimeSpan::FromMinutes(5);
        record->eventData = std::make_shared<Json>(data);
        return record;
    }
    // A new handler for the record, as the controller makes one.
    PiggyBankV2Handler& Start(const Json& data = Json::object()) {
        // The previous handler is released before the new one is made, so state passes between
        // them through PlayerPrefs alone. A reference returned by an earlier Start or Triggered
        // must not be used after this call. PreInit comes before Init, with the same record.
        bank.reset();
        bank = std::make_shared<PiggyBankV2Handler>();
        auto record = Record(data);
        bank->PreInit(record);
        bank->Init(record);
        return *bank;
    }
    // Triggered at a game scene's start, its preview window set aside.
    PiggyBankV2Handler& Triggered(const Json& data = Json::object()) {
        // The record must not hold a triggered bank already, because OnGameSceneBegan then returns
        // false; tests that call this repeatedly blank the stored record first. EXPECT is used
        // since a gtest ASSERT cannot stand in a function that returns a value. Clearing the list
        // forgets the preview but does not close its window.
        PiggyBankV2Handler& b = Start(data);
        EXPECT_TRUE(b.OnGameSceneBegan());
        title->opened.clear();
        return b;
    }
    // A missing key and an empty string both give a null Json, so comparing the result with Json()
    // asks whether the record was cleared.
    static Json SavedBank() {
        const std::string text = engine::PlayerPrefs::GetString(PiggyBankV2Handler::kRecordKey, "");
        return text.empty() ? Json() : engine::ParseJson(text);
    }
    // The fallback is -99 because -1 is a real stored value: a tier 0 bank stores it for its
    // successor.
    static int StoredNextTier() { return engine::PlayerPrefs::GetInt(PiggyBankV2Handler::kNextTierKey, -99); }
    static DateTime StoredNextReceive() {
        return MXRDateTime::Parse(engine::PlayerPrefs::GetString(PiggyBankV2Handler::kNextReceiveKey, ""), kNow);
    }
    std::vector<Opened>& Windows() { return title->opened; }

    // The fixture shares the title with the app's behaviour, so a test can read the window list or
    // switch the table while the handlers are using it.
    std::shared_ptr<CoinBankTitle> title;
    std::shared_ptr<PiggyBankV2Handler> bank;
};

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

// ---- creation and settings ----

TEST_F(PiggyBankV2Rules, TheEventTableRowMakesThisHandlerAndTheDataSetsItsDays) {
    // Two lookups have to agree: the event type from the record gives a class name, and Create
    // turns that name into an object. The cast below proves that the object really is this
    // handler.
    EXPECT_EQ(KavelinEventsController::HandlerClassFor("PiggyBankV2"), "PiggyBankV2Handler");
    std::shared_ptr<KVEventHandler> made = KVEventHandler::Create("PiggyBankV2Handler");
    ASSERT_NE(made, nullptr);
    auto* v2 = dynamic_cast<PiggyBankV2Handler*>(made.get());
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(PiggyBankV2Handler::Instance(), nullptr) << "only Init makes the instance";
    EXPECT_EQ(v2->lastPackageLogic, "undetermined");
    EXPECT_TRUE(v2->OverrideEventButton());
    EXPECT_TRUE(v2->SupportsGoldenApples());
    EXPECT_TRUE(v2->IsEventValid()) << "no level test";

    // The defaults, then the top level of the event data; other values keep them.
    EXPECT_EQ((std::vector<int>{v2->lapseDurationDays, v2->longTermNonPayer, v2->eventDurationDays,
                                v2->promptCooldownSeconds, v2->featureCooldownDays}),
              (std::vector<int>{14, 30, 14, 120, 14}));
    // Shows which values are taken. The whole numbers 5, 60 and 30 at the top level replace the
    // defaults. The text "9" and the fraction 2.5 are not accepted, so both of those settings stay
    // at 14, and the 1 nested under "econ" is not looked at.
    made->Init(Record(Json{{"lapsed_duration_days", 5},
                           {"long_term_non_payer_days", 60},
                           {"event_duration_days", "9"},
                           {"prompt_cool_seconds", 30},
                           {"feature_cool_days", 2.5},
                           {"econ", {{"event_duration_days", 1}}}}));
    EXPECT_EQ(PiggyBankV2Handler::Instance(), v2);
    EXPECT_EQ((std::vector<int>{v2->lapseDurationDays, v2->longTermNonPayer, v2->eventDurationDays,
                                v2->promptCooldownSeconds, v2->featureCooldownDays}),
              (std::vector<int>{5, 60, 14, 30, 14}));
    EXPECT_FALSE(v2->EventEnded);
    EXPECT_FALSE(v2->isTriggered);
    EXPECT_TRUE(v2->IsEventHidden()) << "hidden before the trigger";
    // The fallback is the opposite of the expected value, so a record without the key fails the
    // check instead of passing by accident. The same trick is used wherever this flag is read.
    EXPECT_EQ(SavedBank().value("pbv2IsTriggered", true), false) << "the waiting bank is saved";
}

// ---- the tier ----

TEST_F(PiggyBankV2Rules, TheTierFollowsTheStoredTierTheAverageOrTheAccountsAge) {
    // One player and stored tier before the trigger, and what the trigger must make of them. -2
    // stands for no stored tier because -1 is itself a stored value with a meaning of its own.
    struct Case {
        const char* name;
        int purchases;
        float total;
        int accountDays;  // for the players who never paid
        int saved;        // "pbv2NextPiggyTier" before, -2 for none
        int tier;
        const char* logic;  // the logic text's start; the tier ends it
        int stored;
    };
    // A stored tier of 0 or more wins over the player's history and is kept between 1 and 5: 0
    // gives 1, 3 gives 3, 9 gives 5. Otherwise the average decides: 30.00 over 3 purchases is
    // 10.00 and gives tier 4, 5.00 gives 3, 0.99 gives 2. Without an average the account's age
    // decides, 1 for a young one and 0 for an old one. The stored value afterwards is the chosen
    // tier minus one.
    const Case cases[] = {
        {"3 purchases of 30.00: 1000 cents", 3, 30.00f, 0, -2, 4, "mid avg = ", 3},
        {"an average of 20.00", 1, 20.00f, 0, -2, 5, "high avg = ", 4},
        {"an average of 8.99 is not yet mid", 1, 8.98f, 0, -2, 3, "low avg = ", 2},
        {"an average of 5.00", 2, 10.00f, 0, -2, 3, "low avg = ", 2},
        {"an average of 0.99", 1, 0.99f, 0, -2, 2, "non-zero avg = ", 1},
        {"never paid, 10 days old", 0, 0, 10, -2, 1, "created after ", 0},
        {"never paid, 40 days old", 0, 0, 40, -2, 0, "long term = ", -1},
        {"no purchases but a total: no average", 0, 30.00f, 40, -2, 0, "long term = ", -1},
        {"a stored -1 chooses afresh", 3, 30.00f, 0, -1, 4, "mid avg = ", 3},
        {"a stored 3", 0, 0, 40, 3, 3, "loaded saved = ", 2},
        {"a stored 0 gives the lowest saved tier", 0, 0, 40, 0, 1, "loaded saved = ", 0},
        {"a stored 9 is treated as 5", 0, 0, 40, 9, 5, "loaded saved = ", 4},
    };
    // The default settings double as the expected numbers, indexed by tier, so the checks below
    // compare the handler with the table and not with copied figures.
    const PiggyBankV2Econ table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record and the next date of the case before would otherwise carry on: the old bank
        // would still be triggered, or its cool-down would end the new one at Init.
        engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
        engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
        if (c.saved == -2)
            engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextTierKey);
        else
            engine::PlayerPrefs::SetInt(PiggyBankV2Handler::kNextTierKey, c.saved);
        if (c.purchases > 0) {
            Paid(c.purchases, c.total);
        } else {
            // The total is written after NeverPaid because NeverPaid zeroes it. This order builds
            // the player with a total of 30.00 and no purchases, for whom there is no count to
            // divide by, so the account's age must decide.
            NeverPaid(c.accountDays);
            App::Player()->total_purchased = c.total;
        }
        PiggyBankV2Handler& b = Start();
        ASSERT_TRUE(b.OnGameSceneBegan());
        EXPECT_EQ(b.packageTier, c.tier);
        EXPECT_EQ(b.PackageID, "id_piggy_bank_tier" + std::to_string(c.tier));
        EXPECT_EQ(b.goldCurrencyTarget, table.GoldCurrencyNeeded[c.tier]);
        EXPECT_EQ(b.initialBankAmount, engine::Decimal(table.MinBankFund[c.tier]));
        EXPECT_EQ(b.BankAmountMax, engine::Decimal(table.MaxBankFund[c.tier]));
        // The ceiling has to equal the start plus the stars needed, or a full bank would not show
        // its maximum. For tier 0 that is 190 + 285 = 475.
        EXPECT_EQ(b.BankAmountMax, b.initialBankAmount + engine::Decimal(b.goldCurrencyTarget)) << "start plus target";
        EXPECT_EQ(b.BankAmountCurrent(), b.initialBankAmount);
        // The middle of the text differs from case to case, since it can hold a date, so only its
        // start and its end are compared. Tiers have one digit, which makes the last two
        // characters a space and the tier.
        const std::string logic = b.HackLastPackageLogic();
        EXPECT_EQ(logic.rfind(c.logic, 0), 0u) << logic;
        EXPECT_EQ(logic.substr(logic.size() - 2), " " + std::to_string(c.tier)) << logic;
        EXPECT_EQ(StoredNextTier(), c.stored);
        ASSERT_NE(b.purchaseModel, nullptr);
        EXPECT_EQ(b.purchaseModel->InternalId(), b.PackageID);
        EXPECT_EQ(SavedBank().value("pbv2PackageTier", -1), c.tier);
    }
    // The account test names the date it measured against.
    NeverPaid(10);
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextTierKey);
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
    engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
    PiggyBankV2Handler& young = Start();
    ASSERT_TRUE(young.OnGameSceneBegan());
    // The limit is now minus the 30 days of longTermNonPayer. An account created 10 days ago lies
    // after that date, so it counts as young and gets tier 1, the digit that ends the text below.
    EXPECT_EQ(young.HackLongTimePurchaseDate(), kNow - TimeSpan::FromDays(30));
    EXPECT_EQ(young.lastPackageLogic, "created after " + (kNow - TimeSpan::FromDays(30)).ToString() + " 1");
}

// Traces one bank in full. 30.00 over 3 purchases is an average of 10.00, so tier 4: 3838 coins at
// the start, 5757 stars to fill it and 3838 + 5757 = 9595 at the ceiling.
TEST_F(PiggyBankV2Rules, TheFirstBankOfAPayerStartsAtItsTiersCoinsAndEndsFourteenDaysLater) {
    Paid(3, 30.00f);
    PiggyBankV2Handler& b = Start();
    ASSERT_TRUE(b.OnGameSceneBegan());
    EXPECT_EQ(b.lastPackageLogic, "mid avg = 4");
    EXPECT_EQ(b.BankAmountCurrent(), engine::Decimal(3838));
    EXPECT_EQ(b.goldCurrencyTarget, 5757);
    EXPECT_EQ(b.BankAmountMax, engine::Decimal(9595));
    EXPECT_EQ(StoredNextTier(), 3);
    EXPECT_EQ(b.bundleExpireTime, kNow + TimeSpan::FromDays(14));
    EXPECT_EQ(b.GetTimeEnd(), kNow + TimeSpan::FromDays(14)) << "the end shows while it fills";
    // Two periods add up here: the bank runs for 14 days and the feature cool-down of 14 days
    // counts from its end, so the next bank may come on day 28. The date is already stored at the
    // trigger and does not wait for the bank to end.
    EXPECT_EQ(b.piggyBankNextReceiveTime, kNow + TimeSpan::FromDays(28));
    EXPECT_EQ(StoredNextReceive(), kNow + TimeSpan::FromDays(28));
    const Json saved = SavedBank();
    // The whole record is compared, so a key added to or dropped from the saved form fails here. A
    // change to these keys also affects banks that players have already saved.
    EXPECT_EQ(saved, Json::parse(R"({"pbv2CurrencyGained": 0, "pbv2CurrencyPending": 0, "pbv2ExpireTime": ")" +
                                 (kNow + TimeSpan::FromDays(14)).ToString() +
                                 R"(", "pbv2PackageTier": 4, "pbv2IsTriggered": true})"));
}

TEST_F(PiggyBankV2Rules, APreviewOpensQueuedWithTheMainView) {
    PiggyBankV2Handler& b = Start();
    ASSERT_TRUE(b.OnGameSceneBegan());
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0].type, "PiggyBankV2Popup");
    EXPECT_FALSE(Windows()[0].showNext);
    EXPECT_FALSE(Windows()[0].flyout);
    // The handler sets this flag on the window that the show call returned, which is why the title
    // has to build a real popup and not just note its type.
    auto* popup = Windows()[0].window->GetComponent<PiggyBankV2Popup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->playPreviewOnStart);
    EXPECT_FALSE(b.OnGameSceneBegan()) << "once triggered it does not trigger again";
    EXPECT_EQ(Windows().size(), 1u);
}

// Each round is one bank left unbought, with rounds 28 days apart: 14 days of running and 14 of
// cool-down. Nothing is wiped between rounds, so what one bank stores is what the next one starts
// from.
TEST_F(PiggyBankV2Rules, AnUnboughtBankIsFollowedAfterTheCoolDownByOneATierLower) {
    Paid(3, 30.00f);
    DateTime setUp = kNow;
    // The average gives 4 once; after that each bank takes the stored tier, one lower than the
    // last. Tier 1 stores 0, and a stored 0 gives tier 1 again, so a payer's chain settles at 1
    // and does not reach tier 0.
    const int tiers[] = {4, 3, 2, 1, 1, 1};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("bank " + std::to_string(round + 1));
        Clock(setUp);
        PiggyBankV2Handler& b = Start();
        ASSERT_FALSE(b.EventEnded);
        ASSERT_TRUE(b.OnGameSceneBegan());
        EXPECT_EQ(b.packageTier, tiers[round]);
        if (round > 0) {
            EXPECT_EQ(b.lastPackageLogic, "loaded saved = " + std::to_string(tiers[round]));
        }
        EXPECT_EQ(StoredNextTier(), tiers[round] - 1);
        b.OnAppleAwarded(40);
        b.HackSetBundleReady();  // full or not, the end is the same
        // Rounds 0, 2 and 4 are emptied again and the others stay full, so the end is checked for
        // both kinds of bank.
        if (round % 2 == 0) b.HackResetProgress();
        // Still running the instant before its end, over after it.
        Clock(setUp + TimeSpan::FromDays(14));
        // The end itself still belongs to the bank: at exactly 14 days it has not expired, one
        // second later it has.
        EXPECT_FALSE(b.HasExpired());
        EXPECT_FALSE(b.IsEventHidden());
        Clock(setUp + TimeSpan::FromDays(14) + TimeSpan::FromSeconds(1));
        // Order matters here. IsEventHidden is the first call on the handler after the clock
        // passes the end, and asking it is what ends the event and clears the record. The checks
        // after it read the result of that.
        EXPECT_TRUE(b.IsEventHidden()) << "hidden after the expiry";
        EXPECT_TRUE(b.EventEnded) << "the end ends the event for the run";
        EXPECT_TRUE(b.EventCompleted());
        EXPECT_EQ(b.GetCustomizedEventListItemTimerText(), "0d 0h 0m");
        EXPECT_EQ(SavedBank(), Json()) << "the record is cleared";
        // Within the feature cool-down no new bank.
        Clock(setUp + TimeSpan::FromDays(28) - TimeSpan::FromMinutes(1));
        // One minute short of day 28 the handler ends itself at Init. Start has also replaced the
        // handler here, so `b` is not to be used beyond this line. The next round starts at
        // exactly day 28, which already counts as available.
        EXPECT_TRUE(Start().EventEnded) << "the cool-down holds the next bank";
        setUp = setUp + TimeSpan::FromDays(28);
    }
}

// Follows one bank from a failed purchase to a completed one, then to its successor. Deleting the
// stored tier makes the difference: had the 3 survived, the next bank would read "loaded saved =
// 3" instead of being chosen from the average.
TEST_F(PiggyBankV2Rules, APurchaseDeletesTheStoredTierSoTheNextBankChoosesFromTheAverage) {
    Paid(3, 30.00f);
    PiggyBankV2Handler& b = Triggered();
    ASSERT_EQ(StoredNextTier(), 3);
    std::vector<bool> results;
    // Collects every answer the handler gives to its window, in order, so the checks can tell no
    // answer from a false one.
    b.OnPurchaseAttemptResult.Add([&](bool ok) { results.push_back(ok); });
    b.OnPurchaseCompleted(Model("id_credits2"));
    b.OnPurchaseFailure(Model("id_credits2"));
    EXPECT_TRUE(results.empty()) << "other packages are ignored";
    b.OnPurchaseFailure(Model("id_piggy_bank_tier4"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(b.EventEnded) << "a failure keeps the bank";

    tracker.events.clear();
    tracker.AddEvent("purchase_piggy_tier4");
    // The purchase on day 3 replaces the date fixed at the trigger. The cool-down now counts from
    // the purchase, 3 + 14 = day 17, where an unbought bank would have held the next one back
    // until day 28.
    Clock(kNow + TimeSpan::FromDays(3));
    b.OnPurchaseCompleted(Model("id_piggy_bank_tier4"));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(tracker.Names(), std::vector<std::string>{"purchase_piggy_tier4"});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PiggyBankV2Handler::kNextTierKey)) << "the stored tier is gone";
    EXPECT_TRUE(b.EventEnded);
    EXPECT_TRUE(b.EventCompleted());
    EXPECT_EQ(SavedBank(), Json());
    EXPECT_EQ(StoredNextReceive(), kNow + TimeSpan::FromDays(17)) << "now + the feature cool-down";
    EXPECT_GT(b.LastProgressTimestamp(), 0);

    Clock(kNow + TimeSpan::FromDays(17) - TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Start().EventEnded);
    // The boundary counts as available: one second earlier the new handler ended at once, at
    // exactly day 17 it starts. The average is still 10.00, so the tier is 4 again.
    Clock(kNow + TimeSpan::FromDays(17));
    PiggyBankV2Handler& next = Start();
    ASSERT_FALSE(next.EventEnded);
    ASSERT_TRUE(next.OnGameSceneBegan());
    EXPECT_EQ(next.packageTier, 4);
    EXPECT_EQ(next.lastPackageLogic, "mid avg = 4");
}

// Two separate gates: the lapse check at Init, which decides whether a new bank may come at all,
// and the package lookup at the trigger, which decides whether it can start.
TEST_F(PiggyBankV2Rules, NoBankForARecentPayerAndNoneWithoutItsPackage) {
    // Paid 10 days ago: not lapsed, so not available.
    Paid(1, 9.99f, 10);
    EXPECT_TRUE(Start().EventEnded);
    // The lapse limit is inclusive: 10 days since the last purchase is too recent, exactly 14 is
    // enough.
    Paid(1, 9.99f, 14);
    EXPECT_FALSE(Start().EventEnded) << "14 days is enough";
    // A recent payer with a saved bank goes on with it.
    Triggered();
    // The lapse check guards new banks only. With a purchase made this very moment the saved bank
    // still goes on, and OnGameSceneBegan returns false merely because the bank is triggered
    // already.
    App::Player()->last_purchase = kNow;
    EXPECT_FALSE(Start().EventEnded);
    EXPECT_TRUE(bank->isTriggered);
    EXPECT_FALSE(bank->OnGameSceneBegan());

    // Under the main title's own table the tier packages are missing.
    engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextTierKey);
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
    // Switches to the table without tier packages and drops the loaded catalogue. Three stored
    // values were removed just before, so the new handler has neither a bank nor a cool-down to go
    // by.
    title->defaultTable = false;
    PackagesManager::ResetStatics();
    ASSERT_EQ(PackagesManager::GetPackageById("id_piggy_bank_tier3"), nullptr);
    Paid(1, 9.99f, 20);
    PiggyBankV2Handler& b = Start();
    ASSERT_FALSE(b.EventEnded);
    log().Clear();
    Windows().clear();
    // Init does not notice the missing package; the trigger does. An average of 9.99 leads to tier
    // 4, whose package id the log names. The failed trigger must leave no trace: no window, no
    // stored next tier, and a record still marked as waiting, so a later game scene finds the same
    // state.
    EXPECT_FALSE(b.OnGameSceneBegan());
    EXPECT_TRUE(log().Contains("PiggyBankV2Handler: no package id_piggy_bank_tier4"));
    EXPECT_TRUE(Windows().empty()) << "no window";
    EXPECT_FALSE(b.isTriggered);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PiggyBankV2Handler::kNextTierKey)) << "nothing stored";
    EXPECT_EQ(SavedBank().value("pbv2IsTriggered", true), false);
    EXPECT_TRUE(b.IsEventHidden());
    b.OnAppleAwarded(50);
    EXPECT_EQ(b.GoldCurrencyPending, 0) << "nothing counts into a bank that never started";
}

// ---- counting ----

TEST_F(PiggyBankV2Rules, StarsCountUpToTheCeilingAndNoFurther) {
    // A 40 day old account without purchases gets tier 0, the smallest bank: 190 coins at the
    // start, 285 stars to fill it, 475 at the ceiling.
    NeverPaid(40);
    PiggyBankV2Handler& b = Triggered();
    ASSERT_EQ(b.packageTier, 0);
    // 120 + 180 = 300 stars, 15 more than the bank can take. They are held and saved as pending in
    // full; the cut comes when they are counted in.
    b.OnAppleAwarded(120);
    b.OnAppleAwarded(180);
    EXPECT_EQ(b.GoldCurrencyPending, 300);
    EXPECT_EQ(SavedBank().value("pbv2CurrencyPending", -1), 300);
    EXPECT_EQ(b.BankAmountCurrent(), engine::Decimal(190)) << "pending stars are not in the bank yet";
    // OnLevelComplete only schedules the check, which runs 1.5 s later and moves the pending stars
    // into the bank. The 1.6 s step over that moment; reading the bank right after the call would
    // still show 190.
    b.OnLevelComplete(1);
    RunFor(1.6);
    EXPECT_TRUE(b.BankFull);
    // Of the 300 pending stars 285 are taken and 15 are lost, and the pending count still goes to
    // zero. The bank ends at 190 + 285 = 475.
    EXPECT_EQ(b.GoldCurrencyGained, 285) << "the excess is dropped";
    EXPECT_EQ(b.GoldCurrencyPending, 0);
    EXPECT_EQ(b.BankAmountCurrent(), engine::Decimal(475));
    EXPECT_TRUE(b.IsRewardReadyToCollect());
    EXPECT_EQ(b.bundleExpireTime, kNow + TimeSpan::FromDays(14)) << "filling does not move the end";
    b.OnAppleAwarded(30);
    EXPECT_EQ(b.GoldCurrencyPending, 0) << "a full bank counts no more";
    EXPECT_EQ(b.GetMainMenuButtonText(), "PIGGY BANK\n475 COINS");

    // The row: the coins as its caption and the full label.
    engine::Ref<engine::GameObject> row(engine::Templates::Instantiate(
        EventTemplates::RowContentsFolder("game/Zorbalee/") + "EventListItemContentPiggyBankV2"));
    ASSERT_TRUE(row) << "no row template";
    auto* content = row->GetComponent<EventListItemContentPiggyBankV2>();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->text && content->maxLabel);
    // The cast comes before the division, since dividing two integers would give 0 for a bank that
    // is partly full. Here 285 / 285 is 1, which turns the full label on; 100 / 1437 below is
    // about 0.07 and turns it off again.
    content->SetupSlider(b.BankAmountText(), static_cast<float>(b.GoldCurrencyGained) / b.goldCurrencyTarget);
    EXPECT_EQ(content->text->text(), "475");
    EXPECT_TRUE(content->maxLabel->activeSelf());
    content->SetupSlider("1,058", 100.0f / 1437);
    EXPECT_EQ(content->text->text(), "1,058");
    EXPECT_FALSE(content->maxLabel->activeSelf());

    // Stars before the trigger are not counted; a saved bank comes back with its tier.
    engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
    // Stored tier 2 gives a bank with 958 coins at the start and 1437 stars to go, whatever the
    // account's age says.
    engine::PlayerPrefs::SetInt(PiggyBankV2Handler::kNextTierKey, 2);
    PiggyBankV2Handler& waiting = Start();
    waiting.OnAppleAwarded(9);
    EXPECT_EQ(waiting.GoldCurrencyPending, 0);
    ASSERT_TRUE(waiting.OnGameSceneBegan());
    waiting.OnAppleAwarded(100);
    // A reward from the bonus game counts the pending stars in at once, without the delay of the
    // level-complete check.
    waiting.OnBonusGameGoldCurrencyRewardGranted();
    EXPECT_EQ(waiting.GoldCurrencyGained, 100);
    // The next run, rebuilt from the record. The amount itself is not saved but worked out from
    // the tier and the gained stars: 958 + 100 = 1058. The old count is set to 100 as well, so the
    // next interstitial does not count those stars a second time.
    PiggyBankV2Handler& again = Start();
    EXPECT_TRUE(again.isTriggered);
    EXPECT_EQ(again.packageTier, 2);
    EXPECT_EQ(again.PackageID, "id_piggy_bank_tier2");
    EXPECT_EQ(again.goldCurrencyTarget, 1437);
    EXPECT_EQ(again.BankAmountCurrent(), engine::Decimal(1058));
    EXPECT_EQ(again.GoldCurrencyGainedOld, 100) << "the interstitial starts from what was counted";
    EXPECT_FALSE(again.BankFull);
    ASSERT_NE(again.purchaseModel, nullptr);
}

// Tells a record that cannot be read from one that holds a bad tier. The first is dropped and a
// waiting bank takes its place; the second still holds a player's stars, so it is kept and its
// tier is forced into the table.
TEST_F(PiggyBankV2Rules, ADamagedRecordIsDroppedAndAStoredTierOutOfRangeIsKeptInTheTable) {
    struct Case {
        const char* name;
        std::string record;
        bool goesOn;  // the saved bank runs on
        int tier;
    };
    const std::string expire = (kNow + TimeSpan::FromDays(3)).ToString();
    // The tier goes into the text unquoted, so a caller can pass a number or, with its own quotes,
    // a string.
    auto bankOf = [&](const std::string& tier) {
        return R"({"pbv2CurrencyGained": 5, "pbv2CurrencyPending": 2, "pbv2ExpireTime": ")" + expire +
               R"(", "pbv2PackageTier": )" + tier + R"(, "pbv2IsTriggered": true})";
    };
    // Tiers are kept between 0 and 5: 9 becomes 5 and -3 becomes 0. A tier written as text is not
    // converted, so "3" reads as 0 and not as 3.
    const Case cases[] = {
        {"not JSON", "{not a record", false, 0},
        {"not an object", "[1, 2]", false, 0},
        {"a tier above the table", bankOf("9"), true, 5},
        {"a negative tier", bankOf("-3"), true, 0},
        {"a tier as text", bankOf("\"3\""), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
        engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, c.record);
        PiggyBankV2Handler& b = Start();
        EXPECT_FALSE(b.EventEnded);
        EXPECT_EQ(b.isTriggered, c.goesOn);
        if (!c.goesOn) {
            EXPECT_TRUE(log().Contains("PiggyBankV2Handler: the saved bank is no record"));
            EXPECT_EQ(SavedBank().value("pbv2IsTriggered", true), false) << "a fresh waiting bank replaces it";
            continue;
        }
        EXPECT_EQ(b.packageTier, c.tier);
        EXPECT_EQ(b.PackageID, "id_piggy_bank_tier" + std::to_string(c.tier));
        // The 5 gained stars count towards the amount while the 2 pending ones stay pending:
        // loading a record does not count them in.
        EXPECT_EQ(b.BankAmountCurrent(), b.initialBankAmount + engine::Decimal(5));
        EXPECT_EQ(b.GoldCurrencyPending, 2);
        EXPECT_EQ(b.bundleExpireTime, kNow + TimeSpan::FromDays(3));
        ASSERT_NE(b.purchaseModel, nullptr);
    }
}

// ---- the level-complete check, the lobby and the buttons ----

TEST_F(PiggyBankV2Rules, TheLevelCompleteCheckComesAfterOneAndAHalfRealSecondsInEveryTitle) {
    // The check chooses between two windows: the interstitial when stars are pending, the main
    // window when the bank is full. Both are tried here together with the cool-down and the ways
    // in which no window may come.
    PiggyBankV2Handler& b = Triggered();
    b.OnLevelComplete(1);
    RunFor(2.0);
    EXPECT_TRUE(Windows().empty()) << "nothing pending and not full: no window";

    // The check waits 1.5 s of real time, whatever the game's time scale.
    b.OnAppleAwarded(12);
    // Scale 0 stops the game's time, so a delay measured in scaled time would never pass. 1.4 s is
    // short of the delay, and another 0.2 s makes 1.6 s and crosses it.
    engine::Time::SetTimeScale(0);
    b.OnLevelComplete(1);
    RunFor(1.4);
    EXPECT_TRUE(Windows().empty());
    RunFor(0.2);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(Windows()[0].showNext) << "the interstitial comes next";
    EXPECT_FALSE(Windows()[0].flyout);
    EXPECT_TRUE(Windows()[0].window->GetComponent<PiggyBankV2Popup>()->playInterstitialOnStart);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelComplete);
    EXPECT_EQ(b.GoldCurrencyGained, 12);
    engine::Time::SetTimeScale(1);

    // Full: the main window, held back by the prompt cool-down.
    b.HackSetBundleReady();
    ASSERT_TRUE(b.BankFull);
    Windows().clear();
    b.OnLevelComplete(1);
    RunFor(1.6);
    EXPECT_TRUE(Windows().empty()) << "the interstitial started the prompt cool-down";
    // The default prompt cool-down is 120 s of wall clock. The interstitial shown at kNow held the
    // full bank's window back; 121 s later the window may come.
    Clock(kNow + TimeSpan::FromSeconds(121));
    b.purchasePoint = TrackerPurchasePoints::Unknown;
    b.OnLevelComplete(1);
    RunFor(1.6);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_FALSE(Windows()[0].showNext) << "the main window is queued";
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelComplete);
    // The prompt at 121 s started a new cool-down that lasts until 241 s, so 200 s is too early
    // and the count of windows stays at one.
    Clock(kNow + TimeSpan::FromSeconds(200));
    b.OnLevelComplete(1);
    RunFor(1.6);
    EXPECT_EQ(Windows().size(), 1u) << "within the cool-down again";

    // An expired bank and a gone handler prompt nothing.
    Clock(kNow + TimeSpan::FromDays(15));
    // Day 15 is past the bank's 14 days. The check finds the expiry, ends the event and opens
    // nothing.
    b.OnLevelComplete(1);
    RunFor(1.6);
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(b.EventEnded);
    b.OnLevelComplete(1);
    // The handler goes away while its check is still waiting. The delayed call must cope with that
    // and not reach into the destroyed handler, which can happen in the game when an event is
    // dropped. `b` is invalid from here on.
    bank.reset();
    RunFor(1.6);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(PiggyBankV2Rules, TheDelayedCheckPromptsInTheEditionsToo) {
    // The title object stays the same and only the game's name changes, so this shows that the
    // delayed check does not depend on which game runs. The stored bank is wiped for each game
    // because Triggered needs one that has not started.
    for (Kavelin::GameNames game : {Kavelin::GameNames::Wendmark, Kavelin::GameNames::Brockvale}) {
        SCOPED_TRACE(static_cast<int>(game));
        App::SetGame(game);
        engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
        engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
        PiggyBankV2Handler& b = Triggered();
        b.OnAppleAwarded(3);
        b.OnLevelComplete(1);
        RunFor(1.6);
        ASSERT_EQ(Windows().size(), 1u) << "the interstitial after the delayed check";
        EXPECT_TRUE(Windows()[0].showNext);
        EXPECT_EQ(b.GoldCurrencyGained, 3);
        Windows().clear();
    }
    // The game's name is shared state, so it is put back for the tests that follow.
    App::SetGame(Kavelin::GameNames::Zorbalee);
}

TEST_F(PiggyBankV2Rules, TheLobbyShowsAFullBankOncePerRunAndTheButtonsOpenTheMainView) {
    PiggyBankV2Handler& b = Triggered();
    EXPECT_FALSE(b.OnMenuLoaded()) << "not full";
    // Sets a value that the buttons could overwrite. With a bank that is not full they open the
    // window but leave the purchase point alone, so the value must still be there after both
    // presses.
    b.purchasePoint = TrackerPurchasePoints::PiggyBank_LevelComplete;
    b.OnMainMenuButtonPressed(true);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_FALSE(Windows()[0].showNext);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelComplete) << "left as it was";
    b.OnGameButtonPressed(true);
    EXPECT_EQ(Windows().size(), 2u);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelComplete);

    b.HackSetBundleReady();
    Windows().clear();
    // A full bank opens its window as the menu loads and returns true; a second load in the same
    // run returns false. The three windows counted below are this one and one for each of the two
    // buttons.
    EXPECT_TRUE(b.OnMenuLoaded());
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_Lobby);
    EXPECT_FALSE(b.OnMenuLoaded()) << "once per run";
    b.OnGameButtonPressed(true);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_GameScene_Event_Button);
    b.OnMainMenuButtonPressed(true);
    EXPECT_EQ(b.purchasePoint, TrackerPurchasePoints::PiggyBank_Lobby);
    EXPECT_EQ(Windows().size(), 3u);
    for (const Opened& o : Windows()) EXPECT_EQ(o.type, "PiggyBankV2Popup");
    // Init opens no lobby window, even for a full bank.
    Windows().clear();
    // The new handler reads the full bank back from the record and must still stay quiet at Init,
    // since its window belongs to OnMenuLoaded. `b` is gone after this line, so the rest goes
    // through `bank`.
    Start();
    EXPECT_TRUE(bank->BankFull);
    EXPECT_TRUE(Windows().empty());
    // An ended bank's buttons do nothing.
    bank->EventEnded = true;
    bank->OnMainMenuButtonPressed(true);
    EXPECT_TRUE(Windows().empty());
}

// ---- texts ----

TEST_F(PiggyBankV2Rules, ButtonTextsTheListTimerAndTheLevelCompleteData) {
    engine::PlayerPrefs::SetInt(PiggyBankV2Handler::kNextTierKey, 2);
    PiggyBankV2Handler& b = Triggered();
    b.OnAppleAwarded(100);
    // Counts the pending stars in directly, without a level-complete call and its delay: 958 + 100
    // = 1058.
    b.CountInPending();
    EXPECT_EQ(b.GetMainMenuButtonText(), "PIGGY BANK\n1,058 COINS");
    EXPECT_EQ(b.GetGameButtonText(), "PIGGY BANK");
    EXPECT_EQ(b.GetEventDisplayName(), "PIGGY BANK");
    Json data = Json{{"level", 5}};
    b.AppendLevelCompleteData(data);
    // The handler adds its two keys beside those already there, so several handlers can write to
    // the same data.
    EXPECT_EQ(data, Json::parse(R"({"level": 5, "Piggy Bank Tier": 2, "Piggy Bank Max Fund": false})"));
    EXPECT_EQ(b.GetCustomizedEventListItemTimerText(), "14d 0h 0m");
    // Leaves 14d minus 11d 20h 57m 30s, which is 2d 3h 2m 30s. The list text has no seconds and
    // drops the 30, without rounding up.
    Clock(kNow + TimeSpan::FromDays(11) + TimeSpan::FromHours(20) + TimeSpan::FromMinutes(57) +
          TimeSpan::FromSeconds(30));
    EXPECT_EQ(b.GetCustomizedEventListItemTimerText(), "2d 3h 2m");
    EXPECT_EQ(PiggyBankV2Handler::ListTimerText(TimeSpan::FromMinutes(59)), "0d 0h 59m");
    // A time that has run out reads as zero and not as a negative duration.
    EXPECT_EQ(PiggyBankV2Handler::ListTimerText(TimeSpan::FromSeconds(-5)), "0d 0h 0m");
    // The lobby button's text tests the expiry first.
    Clock(kNow + TimeSpan::FromDays(14) + TimeSpan::FromSeconds(1));
    // The text still names the coins after the end, but asking for it has a side effect: the
    // expiry is noticed and the event ends.
    EXPECT_EQ(b.GetMainMenuButtonText(), "PIGGY BANK\n1,058 COINS");
    EXPECT_TRUE(b.EventEnded);
}

// ---- the purchase ----

TEST_F(PiggyBankV2Rules, BuyingARunningBankPaysItsCoinsAtTheTiersPrice) {
    engine::PlayerPrefs::SetInt(PiggyBankV2Handler::kNextTierKey, 2);
    PiggyBankV2Handler& b = Triggered();
    b.OnAppleAwarded(100);
    b.CountInPending();
    b.purchasePoint = TrackerPurchasePoints::PiggyBank_Lobby;
    std::vector<bool> results;
    b.OnPurchaseAttemptResult.Add([&](bool ok) { results.push_back(ok); });
    // The start succeeds and the answer comes later, so the listener has heard nothing yet. The
    // purchase point is handed over at this moment, which is why it is set before the call.
    b.TryPurchase();
    EXPECT_TRUE(results.empty()) << "the purchase runs";
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::PiggyBank_Lobby);
    std::shared_ptr<PurchaseModel> current = Manager().currentPurchase;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->InternalId(), "id_piggy_bank_tier2");
    // The amount is fixed when the purchase starts: the package of tier 2 pays what the bank holds
    // now, 958 + 100, and not a number from the catalogue.
    EXPECT_EQ(current->Credits(), engine::Decimal(1058)) << "always coins, under credits";
    EXPECT_EQ(current->Gems(), engine::Decimal(0));
    EXPECT_FLOAT_EQ(current->sale_price, 4.99f);
    EXPECT_EQ(b.PricePurchaseString(), b.purchaseModel->LocalPrice());

    // A start the store refuses (the store is not ready) answers false at once.
    Manager().initialized = false;
    // The window turns its buy button off while a purchase runs, so a refused start has to answer
    // as well; without the false the window would go on waiting.
    b.TryPurchase();
    Manager().initialized = true;
    ASSERT_FALSE(results.empty());
    EXPECT_FALSE(results.back());
    // Without its package there is nothing to buy: false too.
    results.clear();
    b.PackageID.clear();
    b.TryPurchase();
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PiggyBankV2Rules, WithBothGenerationsRunningEitherPurchaseEndsBoth) {
    struct Case {
        const char* bought;
    };
    // The first package belongs to the coin bank, the second to the older star bank. Each is
    // bought once with both banks running.
    for (const Case& c : {Case{"id_piggy_bank_tier1"}, Case{"id_piggy_bank_nonbuyer"}}) {
        SCOPED_TRACE(c.bought);
        // Both generations keep their own record and their own next date, so all four values are
        // wiped before a round; what the previous purchase left would stop either bank from
        // starting.
        engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
        engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, "");
        engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
        engine::PlayerPrefs::DeleteKey(PiggyBankHandler::kNextReceiveKey);
        auto first = std::make_shared<PiggyBankHandler>();
        auto record = Record(Json::object());
        record->type = PiggyBankHandler::kEventType;
        first->Init(record);
        ASSERT_TRUE(first->OnGameSceneBegan());
        // The default player never paid and has a young account, so the coin bank is tier 1, which
        // matches the package in the first case.
        PiggyBankV2Handler& second = Triggered();
        ASSERT_TRUE(second.isTriggered);
        tracker.events.clear();
        tracker.AddEvent("purchase_piggy_tier1");
        tracker.AddEvent("purchase_piggy_nonbuyer");
        // As the controller fans the purchase out to every handler.
        const PurchaseModel bought = Model(c.bought);
        // Both handlers get the same package, and each treats a purchase of the other's bank as
        // the end of its own. The events named below do not depend on which package was bought;
        // their order follows the order of these two calls.
        first->OnPurchaseCompleted(bought);
        second.OnPurchaseCompleted(bought);
        EXPECT_TRUE(first->EventEnded);
        EXPECT_TRUE(second.EventEnded);
        EXPECT_EQ(tracker.Names(), (std::vector<std::string>{"purchase_piggy_nonbuyer", "purchase_piggy_tier1"}))
            << "each tracks its own package";
        EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankHandler::kRecordKey, "x"), "");
        EXPECT_EQ(SavedBank(), Json());
    }
}

TEST_F(PiggyBankV2Rules, BesideACoinBankTheStarBanksRowBarStaysEmpty) {
    engine::Ref<engine::GameObject> row(engine::Templates::Instantiate(
        EventTemplates::RowContentsFolder("game/Zorbalee/") + "EventListItemContentPiggyBank"));
    ASSERT_TRUE(row);
    auto* content = row->GetComponent<EventListItemContentPiggyBank>();
    ASSERT_TRUE(content && content->slider);
    content->SetupSlider("12/30", 0.4f);
    EXPECT_FLOAT_EQ(content->slider->value(), 0.4f) << "alone, the bar shows its bank";
    // The coin bank's instance is enough to empty the bar. It has not been triggered here and is
    // still hidden, yet the same call that gave 0.4 above now gives 0.
    Start();
    ASSERT_NE(PiggyBankV2Handler::Instance(), nullptr);
    content->SetupSlider("12/30", 0.4f);
    EXPECT_FLOAT_EQ(content->slider->value(), 0.0f);
    EXPECT_EQ(content->text->text(), "12/30") << "the caption still tells";
}

TEST_F(PiggyBankV2Rules, TheServerEndingTheEventAndAnEventPastItsEnd) {
    PiggyBankV2Handler& b = Triggered();
    b.OnAppleAwarded(5);
    b.OnEventEnded();
    EXPECT_EQ(SavedBank(), Json()) << "the server dropping the event clears the bank";

    auto over = Record(Json::object());
    // The end of the event is judged by the server's time in the record, not by the wall clock,
    // which still stands at kNow, a year before timeEnd. Moving lastTimestamp one minute past the
    // end is enough.
    over->lastTimestamp = over->timeEnd + TimeSpan::FromMinutes(1);
    bank = std::make_shared<PiggyBankV2Handler>();
    bank->Init(over);
    EXPECT_TRUE(bank->EventEnded) << "no new bank once the server's event is over";
}

// ---- developer tools ----

TEST_F(PiggyBankV2Rules, TheDeveloperOperations) {
    Triggered().OnAppleAwarded(7);
    // The re-init throws the bank away but keeps the next date. The trigger had set that to day
    // 28, so the handler ends again at once until the cool-down is reset as well.
    bank->HackReInit();
    EXPECT_TRUE(bank->EventEnded) << "the set-up bank fixed the next one's date: its cool-down holds";
    EXPECT_EQ(SavedBank(), Json());
    PiggyBankV2Handler::HackResetFeatureCooldown();
    PiggyBankV2Handler& b = Start();
    EXPECT_FALSE(b.EventEnded);
    EXPECT_FALSE(b.isTriggered) << "a new bank waits for its trigger";
    EXPECT_EQ(b.GoldCurrencyPending, 0);
    ASSERT_TRUE(b.OnGameSceneBegan());
    b.HackSetBankAlmostFull();
    // Both counts move together. If the old count stayed at 0, the next interstitial would replay
    // the whole bank instead of the single star that is still to come.
    EXPECT_EQ(b.GoldCurrencyGained, b.goldCurrencyTarget - 1);
    EXPECT_EQ(b.GoldCurrencyGainedOld, b.goldCurrencyTarget - 1);
    EXPECT_FALSE(b.BankFull);
    b.HackSetBundleReady();
    EXPECT_TRUE(b.BankFull);
    EXPECT_EQ(b.GoldCurrencyGained, b.goldCurrencyTarget);
    EXPECT_EQ(b.GoldCurrencyGainedOld, b.goldCurrencyTarget);
    b.HackSetExpire1Minute();
    EXPECT_EQ(b.bundleExpireTime, kNow + TimeSpan::FromMinutes(1));
    // Moving the end moves the next date with it, one minute plus the 14 day cool-down, so the gap
    // between two banks stays as it is in play.
    EXPECT_EQ(b.piggyBankNextReceiveTime, kNow + TimeSpan::FromMinutes(1) + TimeSpan::FromDays(14));
    b.HackResetProgress();
    EXPECT_FALSE(b.BankFull);
    EXPECT_EQ(SavedBank().value("pbv2CurrencyGained", -1), 0);
    b.promptCooldownTime = kNow + TimeSpan::FromHours(1);
    b.HackResetPromptCooldown();
    EXPECT_EQ(b.promptCooldownTime, kNow);
    EXPECT_EQ(b.HackLongTimePurchaseDate(), kNow - TimeSpan::FromDays(30));
    EXPECT_EQ(b.HackLastPackageLogic(), b.lastPackageLogic);

    // Three states to tell apart: a real date after a trigger, a date that reads as MinValue after
    // the reset, and no stored key at all, which reads as "null".
    EXPECT_NE(MXRDateTime::Parse(PiggyBankV2Handler::HackNextAvailableDate(), kNow), DateTime::MinValue);
    PiggyBankV2Handler::HackResetFeatureCooldown();
    EXPECT_EQ(MXRDateTime::Parse(PiggyBankV2Handler::HackNextAvailableDate(), kNow), DateTime::MinValue);
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
    EXPECT_EQ(PiggyBankV2Handler::HackNextAvailableDate(), "null");

    // The lapse switch lets a recent payer in.
    engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
    Paid(1, 9.99f, 1);
    EXPECT_TRUE(Start().EventEnded);
    // The switch is a toggle held in a static, so it also applies to handlers made later. The
    // second call turns it off again.
    PiggyBankV2Handler::HackIgnoreLastPurchaseDate();
    EXPECT_FALSE(Start().EventEnded);
    PiggyBankV2Handler::HackIgnoreLastPurchaseDate();
    EXPECT_FALSE(PiggyBankV2Handler::hackIgnoreLastPurchase);
}

// ---- the window ----

class PiggyBankV2Window : public PiggyBankV2Rules {
protected:
    void SetUp() override {
        PiggyBankV2Rules::SetUp();
        // The theme gives the animators their views and flying particles.
        if (!ThemesHandler::Instance()) engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
    }
    // Null when the entry has no window or when its window is not a bank popup, for example a
    // message.
    static PiggyBankV2Popup* Popup(const Opened& o) {
        return o.window ? o.window->GetComponent<PiggyBankV2Popup>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    PiggyBankV2Popup* LastPopup() { return Windows().empty() ? nullptr : Popup(Windows().back()); }
    // The main window of the bank, opened by its lobby button.
    PiggyBankV2Popup* Main() {
        // Two steps let the new window run its start-up before anything on it is read. The last
        // recorded window is returned, so this relies on the button opening one, which an ended
        // bank does not do.
        bank->OnMainMenuButtonPressed(true);
        Step(2);
        return LastPopup();
    }
};

TEST_F(PiggyBankV2Window, AFullTierZeroBankShowsItsCoinsAndTheFullImageAndBuyingCountsThemIn) {
    // Tier 0 again: 190 + 285 = 475 when full, the amount the label, the reward and the coin
    // counter must agree on.
    NeverPaid(40);
    PiggyBankV2Handler& b = Triggered();
    b.HackSetBundleReady();
    PiggyBankV2Popup* popup = Main();
    ASSERT_NE(popup, nullptr);
    // The raw popup pointer may not be used once the window is gone. This reference can be tested
    // for that, so the waits below go through it.
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    EXPECT_TRUE(Shown(popup->mainWindow));
    EXPECT_EQ(TextOf(popup->bankAmountText), "475");
    EXPECT_TRUE(Shown(popup->maxedOutImage));
    EXPECT_EQ(TextOf(popup->openButtonText), b.PricePurchaseString()) << "the price alone";
    EXPECT_EQ(TextOf(popup->openButtonText).find("OPEN"), std::string::npos);
    EXPECT_EQ(popup->coinRewardAmount, engine::Decimal(475));
    int closes = 0;
    b.OnMyPopupWasClosed_action.push_back([&] { ++closes; });

    // The purchase road grants before it reports: the balance already holds the coins.
    popup->OnOpenButtonClick(true);
    EXPECT_FALSE(popup->openButton->IsInteractable());
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf()) << "no leaving while buying";
    Player& player = *App::Player();
    // The test adds the coins itself, in the place of the purchase road. The counter has to run
    // from the balance minus the reward up to the balance; starting from the current balance would
    // show 475 coins too many.
    player.credits = player.credits + engine::Decimal(475);
    b.OnPurchaseCompleted(*Manager().currentPurchase);
    ASSERT_TRUE(popup->coinAnimation);
    EXPECT_TRUE(popup->coinAnimation->gameObject().activeSelf()) << "the coins count in";
    EXPECT_EQ(popup->coinAnimation->startValue, player.credits - engine::Decimal(475));
    EXPECT_EQ(popup->coinAnimation->finalValue, player.credits);
    RunFor(1.0);
    EXPECT_TRUE(window && window->activeInHierarchy()) << "the 1.5 s delay before the window goes";
    ASSERT_TRUE(StepUntil([&] { return !window || !window->activeInHierarchy(); }, std::chrono::seconds(20)))
        << "the window stayed after the coins";
    EXPECT_EQ(closes, 1);
}

TEST_F(PiggyBankV2Window, TheCountdownReadsDaysHoursOrMinutesAndClosesTheWindowAtZero) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // The largest unit picks the form: from one day on days, hours and minutes, from one hour on
    // hours, minutes and seconds, below that minutes and seconds. Smaller units are cut, so 13d
    // 23h 59m 59s does not become 14 days. A negative rest reads as zero.
    for (const Case& c : {Case{TimeSpan::FromDays(2) + TimeSpan::FromHours(3), "Deal ends in 2d 3h 0m"},
                          Case{TimeSpan::FromDays(13) + TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59) +
                                   TimeSpan::FromSeconds(59),
                               "Deal ends in 13d 23h 59m"},
                          Case{TimeSpan::FromHours(1) + TimeSpan::FromSeconds(4), "Deal ends in 1h 0m 4s"},
                          Case{TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(5), "Deal ends in 59m 5s"},
                          Case{TimeSpan::FromSeconds(-3), "Deal ends in 0m 0s"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PiggyBankV2Popup::CountdownText(c.left), c.text);
    }
    PiggyBankV2Handler& b = Triggered();
    PiggyBankV2Popup* popup = Main();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 14d 0h 0m");
    EXPECT_TRUE(popup->CountdownRunning());
    // 14d minus 11d 21h leaves 2d 3h. The label changes when the countdown ticks and not when the
    // clock is set, so 1.1 s of frames are played to let one tick happen.
    Clock(kNow + TimeSpan::FromDays(11) + TimeSpan::FromHours(21));
    RunFor(1.1);
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 2d 3h 0m");
    Clock(kNow + TimeSpan::FromDays(14) - TimeSpan::FromMinutes(59) - TimeSpan::FromSeconds(5));
    RunFor(1.1);
    EXPECT_EQ(TextOf(popup->timerText), "Deal ends in 59m 5s");
    int closes = 0;
    b.OnMyPopupWasClosed_action.push_back([&] { ++closes; });
    // One second past the end, so the next tick finds no time left. Unlike the interstitial, this
    // way of closing does call the popup-closed hook, once.
    Clock(kNow + TimeSpan::FromDays(14) + TimeSpan::FromSeconds(1));
    RunFor(1.1);
    EXPECT_FALSE(window && window->activeInHierarchy()) << "zero closes the open window";
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(b.HasExpired());
    EXPECT_FALSE(popup && window && popup->CountdownRunning()) << "the sequence stopped with the window";

    // A window destroyed while it counts down leaves no sequence behind.
    engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
    engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
    Clock(kNow);
    Triggered();
    PiggyBankV2Popup* again = Main();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->CountdownRunning());
    // Kill returns how many tweens it stopped for this window, so a count of at least 1 proves
    // that the countdown is tied to the window. It also stops it, which is why SetupMain has to
    // start it again before the window is destroyed.
    const int before = engine::Tweens::Kill(again);
    EXPECT_GE(before, 1) << "the countdown is the window's own tween";
    again->SetupMain();
    ASSERT_TRUE(again->CountdownRunning());
    engine::Object::Destroy(&again->gameObject());
    Step(2);
    EXPECT_EQ(engine::Tweens::Kill(again), 0) << "the sequence went with the window";
}

// Tier 2 begins at 958 and 100 stars lift it to 1058, far below its ceiling. In that case the
// interstitial only counts up and goes away by itself.
TEST_F(PiggyBankV2Window, AnInterstitialBelowTheTargetCountsTheCoinsAndClosesWithoutTheHook) {
    engine::PlayerPrefs::SetInt(PiggyBankV2Handler::kNextTierKey, 2);
    PiggyBankV2Handler& b = Triggered();
    b.OnAppleAwarded(100);
    b.OnLevelComplete(1);
    RunFor(1.6);
    PiggyBankV2Popup* popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    int closes = 0;
    b.OnMyPopupWasClosed_action.push_back([&] { ++closes; });
    engine::Ref<engine::Text> amount = popup->interstitialBankAmountText;
    Step(2);
    ASSERT_TRUE(Shown(popup->interstitialWindow));
    EXPECT_FALSE(Shown(popup->mainWindow));
    // Still inside the 0.8 s wait, so the label shows the amount before these stars although the
    // handler has counted them in already. That is what the old count is kept for.
    RunFor(0.5);
    EXPECT_EQ(TextOf(amount), "958") << "the count waits 0.8 s";
    std::string last;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The label is read on every step while the window is up, because it can no longer be
            // read when the wait ends. The last value seen is the final one shown to the player.
            if (amount && window && window->activeInHierarchy()) last = amount->text();
            return !window || !window->activeInHierarchy();
        },
        std::chrono::seconds(20)))
        << "the interstitial stayed open";
    EXPECT_EQ(last, "1,058") << "the count reached the new amount before the window closed";
    // The old count catches up with the gained one, so another interstitial would start from
    // 1,058.
    EXPECT_EQ(b.GoldCurrencyGainedOld, 100);
    EXPECT_EQ(closes, 0) << "this road does not call the popup-closed hook";
}

TEST_F(PiggyBankV2Window, AnInterstitialThatFillsTheBankTurnsIntoTheMainView) {
    NeverPaid(40);
    PiggyBankV2Handler& b = Triggered();
    // 290 stars are 5 more than tier 0 needs, so the bank fills at 285 and the count runs from 190
    // to 475. A full bank has something to sell, so the window changes to the main view and does
    // not close.
    b.OnAppleAwarded(290);
    b.OnLevelComplete(1);
    RunFor(1.6);
    PiggyBankV2Popup* popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    Step(2);
    EXPECT_EQ(TextOf(popup->interstitialBankAmountText), "190");
    ASSERT_TRUE(StepUntil([&] { return Shown(popup->mainWindow); }, std::chrono::seconds(20)))
        << "never turned to the main view";
    RunFor(1.0);
    EXPECT_TRUE(window && window->activeInHierarchy()) << "the window stays open";
    EXPECT_FALSE(Shown(popup->interstitialWindow));
    EXPECT_EQ(TextOf(popup->bankAmountText), "475");
    EXPECT_TRUE(Shown(popup->maxedOutImage));
    EXPECT_EQ(b.GoldCurrencyGainedOld, 285);
}

TEST_F(PiggyBankV2Window, AFailureOrAnOfflineTapShowsItsMessageWhoseOkOpensANewMainWindow) {
    struct Case {
        const char* name;
        bool connected;
        bool refused;  // the store does not start the purchase at all
        const char* title;
    };
    // Three ways to the same end: the store answers with a failure later, the store refuses within
    // the click itself, or the click reports no connection and no purchase is tried.
    for (const Case& c : {Case{"declined", true, false, "PURCHASE FAILED"},
                          Case{"refused at the start", true, true, "PURCHASE FAILED"},
                          Case{"offline", false, false, "INTERNET REQUIRED"}}) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetString(PiggyBankV2Handler::kRecordKey, "");
        engine::PlayerPrefs::DeleteKey(PiggyBankV2Handler::kNextReceiveKey);
        // The declined round leaves its purchase set as the current one, so it is cleared before
        // another round starts.
        Manager().currentPurchase.reset();
        PiggyBankV2Handler& b = Triggered();
        PiggyBankV2Popup* popup = Main();
        ASSERT_NE(popup, nullptr);
        engine::Ref<engine::GameObject> window(&popup->gameObject());
        int closes = 0;
        b.OnMyPopupWasClosed_action.push_back([&] { ++closes; });
        if (c.refused) {
            Manager().initialized = false;
            popup->OnOpenButtonClick(true);
            Manager().initialized = true;
        } else if (c.connected) {
            popup->OnOpenButtonClick(true);
            EXPECT_FALSE(popup->closeButton->gameObject().activeSelf()) << "the close button hides while buying";
            // The package must match the bank or the failure is ignored. Tier 1 holds in every
            // round: the first bank gets it from the account's age and stores 0, and a stored 0
            // gives tier 1 again.
            b.OnPurchaseFailure(Model("id_piggy_bank_tier1"));
        } else {
            popup->OnOpenButtonClick(false);
        }
        Step(2);
        EXPECT_FALSE(window && window->activeInHierarchy()) << "this window closes";
        EXPECT_EQ(closes, 0) << "it closes as a window, the message follows";
        ASSERT_GE(Windows().size(), 2u);
        // A copy, not a reference: pressing the message's button below adds a window to the list,
        // which may move its entries in memory.
        const Opened message = Windows().back();
        EXPECT_EQ(message.type, "KVMessagePopup");
        EXPECT_TRUE(message.showNext);
        ASSERT_TRUE(message.window);
        auto* shown = message.window->GetComponent<KVMessagePopup>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(TextOf(shown->title), c.title);
        ASSERT_FALSE(shown->response_buttons.empty());
        // The message's button is what brings the bank back. The old window is closed by now, so a
        // fresh one is built with its buy and close buttons on again.
        shown->response_buttons[0]->Press();
        Step(2);
        const Opened again = Windows().back();
        EXPECT_EQ(again.type, "PiggyBankV2Popup");
        EXPECT_TRUE(again.showNext);
        PiggyBankV2Popup* reopened = Popup(again);
        ASSERT_NE(reopened, nullptr);
        EXPECT_NE(reopened, popup) << "a new window, never the old one";
        EXPECT_TRUE(Shown(reopened->mainWindow));
        EXPECT_TRUE(reopened->openButton->IsInteractable());
        EXPECT_TRUE(reopened->closeButton->gameObject().activeSelf());
        EXPECT_FALSE(b.EventEnded) << "the bank stays";
        // Closes the new window so that the next round does not start with one still open.
        reopened->Close();
        Step(2);
    }
}

TEST_F(PiggyBankV2Window, ThePreviewPlaysOverTheMainViewAndTheCloseButtonTellsTheHandler) {
    PiggyBankV2Handler& b = Start();
    ASSERT_TRUE(b.OnGameSceneBegan());
    // The popup comes from the trigger itself and not from Main, because the button would open a
    // second window without a preview. The default player's tier 1 bank starts at 574 coins.
    PiggyBankV2Popup* popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->mainWindow)) << "the preview sets up the main view";
    EXPECT_EQ(TextOf(popup->bankAmountText), "574");
    EXPECT_FALSE(Shown(popup->maxedOutImage));
    // Longer than the preview timeline, which lasts 1.0 s, so the view is shown and the pig has
    // reached its full scale.
    RunFor(1.2);
    EXPECT_TRUE(Shown(popup->previewWindow)) << "the preview timeline shows its view";
    EXPECT_FLOAT_EQ(popup->piggyBankGraphic->transform().localScale().x, 1.0f) << "the pig scaled in";
    ASSERT_TRUE(popup->previewDirector && popup->previewDirector->asset());
    EXPECT_DOUBLE_EQ(popup->previewDirector->asset()->duration, 1.0);
    ASSERT_TRUE(popup->interstitialToReadyDirector && popup->interstitialToReadyDirector->asset());
    EXPECT_DOUBLE_EQ(popup->interstitialToReadyDirector->asset()->duration, 0.6);
    int closes = 0;
    b.OnMyPopupWasClosed_action.push_back([&] { ++closes; });
    engine::Ref<engine::GameObject> window(&popup->gameObject());
    // The player's own close does call the hook, once, in contrast to an interstitial that ends by
    // itself or a window that makes way for a message.
    popup->closeButton->Press();
    Step(2);
    EXPECT_FALSE(window && window->activeInHierarchy());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace offers_test
