// The wallet operations of the record, its server record and device
// description, and the currency controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyBalance.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/EasySaver.h"
#include "core/util/MXRDateTime.h"
#include "devtools/SROptions_Player.h"
#include "engine/object/TypeRegistry.h"
#include "platform/device/DeviceInfo.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/LocalNotificationsPlugin.h"
#include "engine/json/Json.h"
#include "social/leagues/LeaguesManager.h"
#include "tests/core/player/PlayerFixture.h"

namespace player_test {
namespace {

using engine::DateTime;
using engine::Decimal;
using engine::Json;
using engine::PlayerPrefs;

// ---------------------------------------------------------------------------
// Coins and gems.

struct CoinCase {
    // Also becomes the suffix of the test's name through the generator at the instantiation, so it
    // has to be unique in the table and made of letters, digits or underscores.
    const char* label;
    int balance;
    int amount;
    // Decides whether a gain counts as free: in the table "Daily Bonus" sends a Free Coins event,
    // while "PurchasesHandler" and "Not Tracked" send none.
    const char* source;
    bool doTrack;
    // The balance never goes below zero: 30 with -50 ends at 0, not at -20.
    int coinsAfter;
    int freeCoinEvents;
    int nonCoinEvents;
    std::vector<int> gained;  // what OnCreditsGained heard
    // True only for a negative amount with doTrack set.
    bool spendTracked;
};

class CoinTest : public PlayerTest, public ::testing::WithParamInterface<CoinCase> {};

// Makes one AddCredits call per row and checks its effects together: balance, gain callback,
// tracker events, title spend hook, property bag, stored value and commit count.
TEST_P(CoinTest, AddCredits) {
    const CoinCase& c = GetParam();
    MakePrefsManager();
    WordPlayer& p = Run();
    // Lets whatever the start of the record requested run out before g_commits is zeroed, so the
    // count at the end belongs to the call under test alone.
    Step();
    p.credits = c.balance;
    // Starting point for the purchased coins, which a spend uses up as well, down to zero:
    // spending 40 gives 20 - 40 = -20, kept as 0.
    p.Properties().credits_purchased = 20;
    std::vector<int> gained;
    p.OnCreditsGained.Add([&](int amount) { gained.push_back(amount); });
    Json extra = {{"Offer", "spring"}, {"Source", "ignored: already set"}};
    g_commits = 0;

    p.AddCredits(c.amount, c.source, "lobby", &extra, c.doTrack);

    EXPECT_EQ(p.credits, Decimal(c.coinsAfter));
    // The balance before the call is recorded in every row, also for a zero amount and for
    // untracked changes.
    EXPECT_EQ(p.prevBalance, Decimal(c.balance));
    EXPECT_EQ(gained, c.gained);
    EXPECT_EQ(tracker.Named("Free Coins").size(), static_cast<size_t>(c.freeCoinEvents));
    EXPECT_EQ(tracker.Named("NonCoin Award").size(), static_cast<size_t>(c.nonCoinEvents));
    // Has to be an ASSERT: the lines below index the first entry, which does not exist if the
    // count is wrong.
    ASSERT_EQ(meta->creditSpends.size(), c.spendTracked ? 1u : 0u);
    if (c.spendTracked) {
        // The hook gets the signed amount that was asked for, not what the balance could cover:
        // the first row reports "-50" although only 30 coins were there.
        EXPECT_EQ(meta->creditSpends[0].amount, std::to_string(c.amount));
        EXPECT_EQ(meta->creditSpends[0].source, c.source);
        EXPECT_EQ(meta->creditSpends[0].previousBalance, std::to_string(c.balance));
        EXPECT_TRUE(meta->creditSpends[0].hadParams);
    }
    // Depends on the sign alone, not on doTrack: the untracked spend of 40 also lowers the
    // purchased coins and sets the spend date.
    if (c.amount < 0) {
        EXPECT_EQ(p.Properties().CreditsPurchased(), Decimal(std::max(0, 20 + c.amount)));
        // Compared for exact equality, which holds only while the clock stands still between the
        // call and this check.
        EXPECT_EQ(p.Properties().LastCoinSpent, DateTime::UtcNow());
        EXPECT_EQ(PlayerPrefs::GetString("LastCoinSpent"), MXRDateTime::SerializeInvariant(DateTime::UtcNow()))
            << "the bag was saved";
    } else {
        EXPECT_EQ(p.Properties().CreditsPurchased(), Decimal(20));
    }
    // The lite set is written and a store write requested.
    EXPECT_EQ(PlayerPrefs::GetString("player_credits"), std::to_string(c.coinsAfter));
    // The values are already in the store, but the commit waits for the next step. A spend writes
    // both the lite set and the bag, and still only one commit follows.
    Step();
    EXPECT_EQ(g_commits, 1);
}

// The rows vary the sign, the source and doTrack. Turning tracking off silences the events but not
// the change itself: FreeCoinsUntracked still goes from 30 to 50 and its listener hears 20. A zero
// amount counts as a non-coin award and is not reported as a gain.
INSTANTIATE_TEST_SUITE_P(
    Wallet, CoinTest,
    ::testing::Values(
        CoinCase{"SpendMoreThanTheBalance", 30, -50, "Hint", true, 0, 0, 0, {}, true},
        CoinCase{"SpendUntracked", 100, -40, "Hint", false, 60, 0, 0, {}, false},
        CoinCase{"PurchasedCoinsAreNoFreeCoins", 30, 20, "PurchasesHandler", true, 50, 0, 0, {20}, false},
        CoinCase{"NotTrackedSource", 30, 20, "Not Tracked", true, 50, 0, 0, {20}, false},
        CoinCase{"FreeCoins", 30, 20, "Daily Bonus", true, 50, 1, 0, {20}, false},
        CoinCase{"FreeCoinsUntracked", 30, 20, "Daily Bonus", false, 50, 0, 0, {20}, false},
        CoinCase{"ZeroIsANonCoinAward", 30, 0, "Portrait Complete", true, 30, 0, 1, {}, false},
        CoinCase{"ZeroUntracked", 30, 0, "Portrait Complete", false, 30, 0, 0, {}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Uses a fractional amount to show that the event keeps decimals: 30 + 20.5 = 50.5.
TEST_F(PlayerTest, FreeCoinsEventCarriesTheBalances) {
    WordPlayer& p = Run();
    p.credits = 30;
    // "Offer" is merged into the event, but "Source" clashes with a key the event already has, and
    // there the source argument wins.
    Json extra = {{"Offer", "spring"}, {"Source", "ignored"}};
    p.AddCredits(Decimal::Parse("20.5"), "Daily Bonus", "", &extra, true);
    auto events = tracker.Named("Free Coins");
    ASSERT_EQ(events.size(), 1u);
    // Compares the whole event, so an extra key fails as well. The amounts are JSON numbers here,
    // and the empty sub source leaves no key.
    EXPECT_EQ(events[0]->data, Json::parse(R"({"Source": "Daily Bonus", "Amount Collected": 20.5,
        "Current Coins": 50.5, "Previous Balance": 30, "Offer": "spring"})"))
        << events[0]->data.dump();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Attempting to track free coins!\n{"));
    EXPECT_TRUE(p.QAHACK_FreeCoinsTrace.empty()) << "traces are kept on test devices only";
}

TEST_F(PlayerTest, NonCoinAwardLeavesEmptyTextsOutAndLetsTheTitleAdd) {
    WordPlayer& p = Run();
    // Only the source and the type reach the event; the two empty texts and the null extra data
    // leave no keys. "Title Field" is not passed in, so it can only come from the title's own
    // hook.
    p.TrackNonCoinReward("Portrait Complete", "", "Portrait", "", nullptr);
    auto events = tracker.Named("NonCoin Award");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->data,
              Json::parse(R"({"Source": "Portrait Complete", "Type": "Portrait", "Title Field": "added"})"));
}

struct GemCase {
    const char* label;
    int balance;
    int amount;
    int gemsAfter;
    bool rewardTracked;
    bool spendTracked;
};

class GemTest : public PlayerTest, public ::testing::WithParamInterface<GemCase> {};

// The gem counterpart of the coin test. AddGems takes no tracking switch, so the sign of the
// amount alone decides what is reported.
TEST_P(GemTest, AddGems) {
    const GemCase& c = GetParam();
    MakePrefsManager();
    WordPlayer& p = Run();
    Step();
    p.gems = c.balance;
    p.Properties().gems_spent = 3;
    g_commits = 0;

    p.AddGems(c.amount, "Store", "pack_2");

    EXPECT_EQ(p.gems, c.gemsAfter);
    auto rewards = tracker.Named("NonCoin Award");
    // Only a gain sends this event. A zero amount sends nothing for gems, whereas AddCredits turns
    // a tracked zero into a non-coin award.
    ASSERT_EQ(rewards.size(), c.rewardTracked ? 1u : 0u);
    if (c.rewardTracked) {
        // The amount travels as text, "7", unlike the numbers in the Free Coins event.
        EXPECT_EQ(rewards[0]->data, Json::parse(R"({"Source": "Store", "Sub Source": "pack_2", "Amount": ")" +
                                                std::to_string(c.amount) +
                                                R"(", "Type": "Gems", "Title Field": "added"})"));
    }
    ASSERT_EQ(meta->gemSpends.size(), c.spendTracked ? 1u : 0u);
    if (c.spendTracked) {
        // As with coins, the full request is reported: the clamped row sends "-5" although the
        // balance held only 3.
        EXPECT_EQ(meta->gemSpends[0].amount, std::to_string(c.amount));
        EXPECT_EQ(meta->gemSpends[0].previousBalance, std::to_string(c.balance));
        EXPECT_EQ(p.Properties().GemsSpent(), std::max(0, 3 + c.amount));
        EXPECT_EQ(p.Properties().LastGemSpent, DateTime::UtcNow());
    }
    // Every gem change is written at once and the store saved.
    EXPECT_EQ(PlayerPrefs::GetInt("player_gems"), c.gemsAfter);
    // Gains, spends and the zero row alike lead to exactly one commit on the next step.
    Step();
    EXPECT_EQ(g_commits, 1);
}

INSTANTIATE_TEST_SUITE_P(Wallet, GemTest,
                         ::testing::Values(GemCase{"RewardIsTrackedAndSaved", 4, 7, 11, true, false},
                                           GemCase{"SpendClampsAtZero", 3, -5, 0, false, true},
                                           GemCase{"Spend", 10, -4, 6, false, true},
                                           GemCase{"Zero", 10, 0, 10, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerTest, SpendDatesFollowTheGameClockAndTestDevicesKeepTraces) {
    CompanyDevices::Instance()->ReturnType(true);
    // The cheat is an offset in seconds, so 3600 puts the game clock one hour ahead of UtcNow.
    PlayerPrefs::SetInt("DebugTimeDateCheat", 3600);
    WordPlayer& p = Run();
    p.credits = 10;
    p.AddCredits(-5, "Hint", "", nullptr, true);
    p.AddGems(-1, "Store", "");
    EXPECT_EQ(p.Properties().LastCoinSpent, DateTime::UtcNow().AddHours(1));
    EXPECT_EQ(p.Properties().LastGemSpent, DateTime::UtcNow().AddHours(1));

    p.AddCredits(20, "Daily Bonus", "day 2", nullptr, true);
    p.AddGems(3, "Store", "pack_1");
    // A trace shows the balance before the award and then the amount: 10 - 5 = 5 was left by the
    // spend, and 20 came on top. The spend itself leaves no entry, and the gem trace below names
    // no balance.
    EXPECT_EQ(p.QAHACK_FreeCoinsTrace, std::vector<std::string>{"Daily Bonus day 2 :\n\t 5 + 20"});
    EXPECT_EQ(p.QAHACK_NonCoinsAwardTrace, std::vector<std::string>{"Store pack_1 :\n\t Gems + 3"});
}

TEST_F(PlayerTest, GemsSurviveACrashAfterAReward) {
    MakePrefsManager();
    Run().AddGems(7, "Store", "");
    Step();  // the coalesced write
    // No checkpoint save: the process dies here.
    App::player.reset();
    // Closing and reopening the same directory makes the read below come from disk and not from
    // values still held in memory.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.string()));
    // The 7 awarded gems on top of the 14 the record started with.
    EXPECT_EQ(PlayerPrefs::GetInt("player_gems"), 21);
}

TEST_F(PlayerTest, CreditsSetterClampsAndTellsTheDebugPage) {
    WordPlayer& p = Run();
    // Called while no debug page exists, to show that the setter does not create one just to
    // notify it.
    p.SetCredits(3);
    EXPECT_FALSE(SROptions_Player::Exists()) << "a notification makes no page";
    std::vector<std::string> changed;
    // Instance() creates the page, so only changes made from here on can be heard.
    SROptions_Player::Instance().AddPropertyChangedListener([&](const std::string& m) { changed.push_back(m); });
    p.SetCredits(-5);
    EXPECT_EQ(p.credits, Decimal(0));
    p.SetCredits(Decimal::Parse("99.5"));
    EXPECT_EQ(p.credits, Decimal::Parse("99.5"));
    p.SetLevel(7);
    // One entry per setter call made after the listener was added. The clamped -5 notifies too,
    // and the earlier SetCredits(3) is absent.
    EXPECT_EQ(changed, (std::vector<std::string>{"Credits", "Credits", "Level"}));
}

TEST_F(PlayerTest, StarsAreMirroredIntoTheOwnLeagueProfile) {
    WordPlayer& p = Run();
    p.SetStars(3);  // no leagues manager: just the record
    EXPECT_EQ(p.stars(), 3);

    engine::GameObject* go = engine::GameObject::Create("Leagues");
    auto& manager = go->AddComponent<MXR::Social::Leagues::LeaguesManager>();
    p.SetStars(4);  // before the own profile came: the placeholder
    EXPECT_EQ(manager.DAO()->MyProfile().goldenCurrency, 4);
    // Feeds in a server answer whose "myself" entry becomes the own profile. It starts with 1, so
    // the 12 checked below can only come from SetStars.
    manager.DAO()->DataFilter(engine::Json{{"myself", {{"id", 5}, {"golden_currency", 1}}}});
    p.SetStars(12);
    // Makes sure the next check reads the real profile and not the placeholder that held the 4.
    ASSERT_TRUE(manager.DAO()->HasMyProfile());
    EXPECT_EQ(manager.DAO()->MyProfile().goldenCurrency, 12);
    EXPECT_EQ(PlayerPrefs::GetInt("player_stars"), 12) << "the setter saves the lite set";
    p.SetMonthlyStars(6);
    EXPECT_EQ(PlayerPrefs::GetInt("monthly_stars"), 6);
}

TEST_F(PlayerTest, DerivedFlags) {
    WordPlayer& p = Run();
    p.SetRemovedAds(true);
    // The flag is stored as 2 for true and 1 for false, so the raw field must not be read as a
    // plain zero or non-zero switch. restoredTransactions below does use 1 for true.
    EXPECT_EQ(p.no_ads, 2);
    EXPECT_TRUE(p.RemovedAds());
    p.SetRemovedAds(false);
    EXPECT_EQ(p.no_ads, 1);
    p.SetRestoredTransactions(true);
    EXPECT_EQ(p.restoredTransactions, 1);
    p.network_purchaser = "true";
    EXPECT_TRUE(p.NetworkPurchaser());
    // Being a network purchaser is not enough to be excluded from ads; adExcludedNetworkPurchaser
    // has to be set as well.
    EXPECT_FALSE(p.networkPurchaserExcludedFromAds());
    p.adExcludedNetworkPurchaser = true;
    EXPECT_TRUE(p.networkPurchaserExcludedFromAds());
    p.SetSynchedGoldenCurrency(true);
    // True is stored as 10, and the setter writes it to the store right away.
    EXPECT_EQ(PlayerPrefs::GetInt("player_synched_gc"), 10);
    EXPECT_EQ(p.Country(), "US");
    // Comes after the first Country() call on purpose: that call fixed the value, so a later
    // change of locale goes unnoticed.
    platform::Platform::Current()->Device()->SetLocale("de", "DE");
    EXPECT_EQ(p.Country(), "US") << "cached";
}

// ---------------------------------------------------------------------------
// The user-sync record.

std::vector<std::string> Keys(const Json& record) {
    // Keeps the record's own order, which the encode test compares entry by entry. This relies on
    // Json iterating in insertion order.
    std::vector<std::string> keys;
    for (const auto& [k, v] : record.items()) keys.push_back(k);
    return keys;
}

// Pins the names, the order and the value forms of the record sent by the user sync, so a new
// entry in the player's own hard saves has to be added to the list below.
TEST_F(PlayerTest, EncodeOrderAndValueForms) {
    WordPlayer& p = Run();
    p.email = "a@b.example";
    p._experience = Decimal::Parse("41.6");
    p.banner_ad_revenue = 0.25;
    p.Properties().verifiedEmail = true;
    p.Properties().SetFbAccessToken("tok-1");
    meta->appendTitleEntry = true;
    PlayerPrefs::SetInt("player_got_free_item", 1);
    // Three minutes back, beyond the two-minute limit on sending the banner ad revenue, so the
    // first record includes it.
    DateTime lastEncode = DateTime::UtcNow().AddMinutes(-3);

    // Takes lastEncode by reference. When the revenue goes out, the call moves lastEncode to now
    // and resets banner_ad_revenue to 0, so the same revenue is not sent twice.
    Json record = p.Encode(lastEncode);

    // The record's hard saves, then the fixed entries, the bag's, the title's.
    std::vector<std::string> expected = {"credits", "stars", "monthly_stars", "bonus_reward_points", "gems",
                                         "bucket", "level", "level_progress", "dc_stars", "last_daily_credits",
                                         "no_ads", "lifetime_plays", "total_purchase", "avg_hrs_played",
                                         "continue_played_days", "before_yesterday_played_days", "challenge_data",
                                         "rvp_progress", "rvp_unlock_time", "experience_bind", "google_ad_id",
                                         "client_version", "country", "email", "free_item"};
    engine::Json bag = engine::Json::object();
    // The bag's keys are asked from its saver instead of being listed, so a new hard save there
    // needs no change in this test.
    p.Properties().getSaver().AddHardSavesToDictionary(bag);
    for (const auto& k : Keys(bag)) expected.push_back(k);
    expected.push_back("title_entry");
    expected.push_back("banner_ad_rev");
    EXPECT_EQ(Keys(record), expected);

    for (const auto& [k, v] : record.items()) {
        // free_item is the one entry sent as a number. All others are text, including booleans,
        // which appear as "True" and "False", and the experience, where 41.6 is rounded to "42".
        if (k != "free_item") {
            EXPECT_TRUE(v.is_string()) << k;
        }
    }
    EXPECT_EQ(record["free_item"], Json(1));
    EXPECT_EQ(record["experience_bind"], "42");
    EXPECT_EQ(record["country"], "US");
    EXPECT_EQ(record["verified_email"], "True");
    EXPECT_EQ(record["gdpr_consent"], "False");
    EXPECT_EQ(record["fb_access_token"], "tok-1");
    EXPECT_EQ(record["banner_ad_rev"], "0.25");
    EXPECT_EQ(lastEncode, DateTime::UtcNow());
    EXPECT_EQ(p.banner_ad_revenue, 0);

    p.banner_ad_revenue = 0.5;
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(119));
    EXPECT_FALSE(p.Encode(lastEncode).contains("banner_ad_rev")) << "within two minutes";
    // Revenue that is held back stays in the record and waits for a later encode.
    EXPECT_EQ(p.banner_ad_revenue, 0.5);
    // 119 + 2 = 121 seconds since the revenue was last sent. This also shows that the refused
    // encode left lastEncode alone; otherwise only 2 seconds would have passed and the entry would
    // be missing.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(2));
    EXPECT_EQ(p.Encode(lastEncode)["banner_ad_rev"], "0.5");
}

TEST_F(PlayerTest, EncodeLeavesOutAnUnknownCountryAndTheFreeItem) {
    // Set before the record is started, because the country is cached once it has been read.
    platform::Platform::Current()->Device()->SetLocale("en", "");
    WordPlayer& p = Run();
    DateTime lastEncode = DateTime::UtcNow();
    Json record = p.Encode(lastEncode);
    EXPECT_FALSE(record.contains("country"));
    EXPECT_FALSE(record.contains("free_item"));
    EXPECT_FALSE(record.contains("banner_ad_rev"));
    EXPECT_TRUE(record.contains("email"));
}

TEST_F(PlayerTest, DeviceDescriptionAndTheNotificationToken) {
    const struct {
        const char* label;
        const char* token;
        bool pluginReady;
        bool notificationsOn;
        const char* sent;  // null: not in the description
    } table[] = {
        {"on", "push-1", true, true, "push-1"},
        {"off", "push-1", true, false, "-"},
        {"plugin not ready", "push-1", false, true, nullptr},
        {"no token", "", true, true, nullptr},
    };
    WordPlayer& p = Run();
    // The game's current language, not the device locale's.
    engine::PlayerPrefs::SetString("Language", "es");
    for (const auto& row : table) {
        SCOPED_TRACE(row.label);
        platform::Platform::Current()->Push()->SetToken(row.token);
        // The plugin's state is static and outlives a row. Without the reset, "plugin not ready"
        // would inherit the initialisation done for the rows before it.
        LocalNotificationsPlugin::ResetStatics();
        if (row.pluginReady) LocalNotificationsPlugin::Initialize("Test Trivia", true);
        // Set last, so the row's value holds whatever the reset and the initialisation do to the
        // flag.
        LocalNotificationsPlugin::notification_status = row.notificationsOn;
        Json device = p.GetDeviceProperties();
        // Nine entries are fixed and the token is the tenth. Switched-off notifications still send
        // an entry, "-", while a missing token or an unready plugin leaves the key out.
        EXPECT_EQ(Keys(device).size(), row.sent ? 10u : 9u);
        if (row.sent) {
            EXPECT_EQ(device["notification_token"], row.sent);
        } else {
            EXPECT_FALSE(device.contains("notification_token"));
        }
        EXPECT_EQ(device["platform"], "android");
        EXPECT_EQ(device["language"], "es");
        // These entries keep their JSON types, a boolean and a number, unlike the texts of the
        // user-sync record.
        EXPECT_EQ(device["timetraveler"], false);
        EXPECT_EQ(device["timezone"], 2);
    }
    LocalNotificationsPlugin::ResetStatics();
}

// ---------------------------------------------------------------------------
// The currency controller.

class CurrencyTest : public PlayerTest {
protected:
    // Sets up three independent witnesses: the view hears the posted notification, coinCalls
    // counts runs of the credits listener, and increases collects the amounts of gains.
    void SetUp() override {
        PlayerTest::SetUp();
        NotificationCenter::RegisterHandler<ViewProbe>(CurrencyController::CoinsStatViewUpdate, &ViewProbe::Heard);
        view = &engine::GameObject::Create("View")->AddComponent<ViewProbe>();
        NotificationCenter::DefaultCenter()->AddObserver(view, CurrencyController::CoinsStatViewUpdate);
        player = &Run();
        // Assigned on the record itself before the listeners below are added, so the opening
        // balance is in none of their counts.
        player->credits = 100;
        CurrencyController::AddCurrencyListener([this] { ++coinCalls; }, CurrencyType::credits);
        CurrencyController::onBalanceIncreased.Add([this](const Decimal& d) { increases.push_back(d); });
    }

    struct ViewProbe : engine::Behaviour {
        std::vector<std::string> posts;  // the data, or "none"
        // Keeps the dumped text so tests can compare the exact JSON; "none" tells a post without
        // data from one whose data is empty.
        void Heard(const Notification& n) { posts.push_back(n.data ? n.data->dump() : "none"); }
    };

    WordPlayer* player = nullptr;
    ViewProbe* view = nullptr;
    int coinCalls = 0;
    std::vector<Decimal> increases;
};

TEST_F(CurrencyTest, DebitsUpToTheBalance) {
    const struct {
        int balance, debit;
        bool ok;
        // A debit is all or nothing: 101 from 100 is refused and leaves 100, where AddCredits
        // would clamp to 0. A negative debit is refused too, as it would raise the balance. A zero
        // debit succeeds and still notifies.
        int after;
    } table[] = {{100, 100, true, 0}, {100, 101, false, 100}, {100, 1, true, 99}, {0, 0, true, 0}, {100, -5, false, 100}};
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.balance) + " - " + std::to_string(row.debit));
        player->credits = row.balance;
        // The view and the counter live for the whole test, so both are cleared before each row.
        view->posts.clear();
        coinCalls = 0;
        EXPECT_EQ(CurrencyController::DebitBalance(row.debit, "Play", nullptr, true), row.ok);
        EXPECT_EQ(CurrencyController::GetBalance(), Decimal(row.after));
        EXPECT_EQ(coinCalls, row.ok ? 1 : 0);
        EXPECT_EQ(view->posts, row.ok ? std::vector<std::string>{R"({"animate":true})"} : std::vector<std::string>{});
    }
    EXPECT_TRUE(increases.empty()) << "a debit is no increase";
}

TEST_F(CurrencyTest, CreditNotifiesOnceAndPostsItsAnimation) {
    CurrencyController::CreditBalance(25, "Reward", nullptr, false);
    EXPECT_EQ(player->credits, Decimal(125));
    EXPECT_EQ(coinCalls, 1);
    // Listeners get the amount added, 25, and not the new balance of 125.
    EXPECT_EQ(increases, std::vector<Decimal>{Decimal(25)});
    EXPECT_EQ(view->posts, std::vector<std::string>{R"({"animate":false})"});
    EXPECT_EQ(tracker.Named("Free Coins").size(), 1u) << "credits are tracked";
    CurrencyController::CreditBalance(5, "Reward", nullptr, true);
    EXPECT_EQ(view->posts.back(), R"({"animate":true})");
}

TEST_F(CurrencyTest, BalanceChangedRunsOnlyThatCurrencysListeners) {
    int gemCalls = 0;
    const int gemToken = CurrencyController::AddCurrencyListener([&] { ++gemCalls; }, CurrencyType::gems);
    CurrencyController::HandleBalanceChanged(CurrencyType::gems);
    EXPECT_EQ(gemCalls, 1);
    EXPECT_EQ(coinCalls, 0);
    // The coins view update is posted for a gem change as well, without animation; only the
    // listeners are kept apart by currency.
    EXPECT_EQ(view->posts, std::vector<std::string>{R"({"animate":false})"});

    // A listener is removed by its token together with the currency it was added for.
    CurrencyController::RemoveCurrencyListener(gemToken, CurrencyType::gems);
    CurrencyController::HandleBalanceChanged(CurrencyType::gems);
    EXPECT_EQ(gemCalls, 1);
}

TEST_F(CurrencyTest, RemovingFromACurrencyWithoutListenersChangesNothing) {
    // Counts the currencies in the map, not the listeners. A lookup that inserted an empty entry
    // for spins would show up here.
    const size_t entries = CurrencyController::onBalanceChanged->size();
    CurrencyController::RemoveCurrencyListener(1, CurrencyType::spins);
    EXPECT_EQ(CurrencyController::onBalanceChanged->size(), entries);
    EXPECT_EQ(CurrencyController::onBalanceChanged->count(CurrencyType::spins), 0u);
    // The credits listener from SetUp still runs, so the removal under another currency did not
    // touch it.
    CurrencyController::CreditBalance(1, "Reward");
    EXPECT_EQ(coinCalls, 1);
}

TEST_F(CurrencyTest, DebugSetBalanceClamps) {
    // Unlike a debit, which refuses what the balance cannot cover, the debug setter accepts a
    // negative value and stores 0.
    CurrencyController::Debug_SetBalance(-3);
    EXPECT_EQ(CurrencyController::GetBalance(), Decimal(0));
    CurrencyController::Debug_SetBalance(42);
    EXPECT_EQ(CurrencyController::GetBalance(), Decimal(42));
}

TEST_F(PlayerTest, CurrencyBalanceViewSwitchesItselfOff) {
    auto* go = engine::GameObject::Create("Balance");
    // Created by name, so the class has to be in the type registry under exactly this name. The
    // cast and the check below catch a missing or different type.
    auto* balance = dynamic_cast<CurrencyBalance*>(go->AddComponentByName("CurrencyBalance"));
    ASSERT_NE(balance, nullptr);
    EXPECT_FALSE(balance->enabled());
}

}  // namespace
}  // namespace player_test
