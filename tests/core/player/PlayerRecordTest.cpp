// The player record's life cycle: the first start, the saver rows, the load
// rules and the play-frequency counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/persistence/EasySaver.h"
#include "core/persistence/SavedRows.h"
#include "core/util/MXRDateTime.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/economy/GameEcon.h"
#include "services/DeviceIdPlugin.h"
#include "tests/core/player/PlayerFixture.h"

namespace player_test {
namespace {

using engine::DateTime;
using engine::Decimal;
using engine::PlayerPrefs;
using engine::PrefType;

std::string Text(int v) { return std::to_string(v); }
std::string Text(float v) { return engine::ToString(v, {}, engine::Culture::Invariant()); }
std::string Text(double v) { return engine::ToString(v, {}, engine::Culture::Invariant()); }
std::string Text(bool v) { return v ? "True" : "False"; }
std::string Text(const std::string& v) { return v; }
std::string Text(const Decimal& v) { return v.ToInvariantString(); }
std::string Text(DateTime v) { return MXRDateTime::SerializeInvariant(v); }
template <class V>
std::string Text(const std::map<std::string, V>& v) {
    return engine::Dump(saved_detail::ToJson(v));
}

constexpr const char* kDevice = "<device id>";
const DateTime kSetDate(2026, 2, 3, 4, 5, 6, engine::DateTimeKind::Utc);
const std::string kNow = "05/14/2026 10:00:00";
const std::string kYesterday = "05/13/2026 10:00:00";
const std::string kEarliest = "01/01/0001 00:00:00";

// One member of the record's table: where it is stored and sent, how a test
// sets it, and what it reads after the set, after a fresh run, in a new record
// and in a record loaded from a store that holds nothing but the created flag.
struct MemberCase {
    std::string key;
    bool lite = false;
    std::string sentAs;
    PrefType stored = PrefType::None;
    std::function<void(Player&)> set;
    std::function<std::string(const Player&)> text;
    std::string setText;
    std::string afterRun;
    std::string newText;
    std::string loadText;
};

template <class V>
MemberCase M(std::string key, bool lite, std::string sentAs, PrefType stored, V Player::*field, V value,
             std::string newText, std::string loadText, std::string afterRun = {}) {
    MemberCase c;
    c.key = std::move(key);
    c.lite = lite;
    c.sentAs = std::move(sentAs);
    c.stored = stored;
    c.set = [field, value](Player& p) { p.*field = value; };
    c.text = [field](const Player& p) { return Text(p.*field); };
    c.setText = Text(value);
    c.afterRun = afterRun.empty() ? c.setText : afterRun;
    c.newText = std::move(newText);
    c.loadText = std::move(loadText);
    return c;
}

const PrefType I = PrefType::Int, F = PrefType::Float, S = PrefType::String;

std::vector<MemberCase> Cases() {
    using P = Player;
    using Str = std::string;
    return {
        M<Str>("player_id", false, "", S, &P::id, "p-77", " ", ""),
        M<Str>("player_uuid", false, "", S, &P::uuid, "an-0123", kDevice, ""),
        M<Str>("player_support", false, "", S, &P::support, "12-34-56", "00-00-00", "00-00-00"),
        M<Decimal>("player_credits", true, "credits", S, &P::credits, Decimal::Parse("1234.50"), "500", "0"),
        M<int>("player_stars", true, "stars", I, &P::_stars, 9, "0", "0"),
        // Saved, but every run starts it at 0.
        M<int>("monthly_stars", true, "monthly_stars", I, &P::_monthlyStars, 4, "0", "0", "0"),
        M<int>("bonusRewardPoints", true, "bonus_reward_points", I, &P::_bonusRewardPoints, 11, "0", "0"),
        M<int>("player_gems", true, "gems", I, &P::gems, 21, "14", "14"),
        M<Decimal>("player_experience", true, "", S, &P::_experience, Decimal::Parse("77.25"), "0", "0"),
        M<DateTime>("player_created_at", false, "", S, &P::created_at, kSetDate, kNow, kNow),
        // The scripted source draws 7: "B".
        M<Str>("player_bucket", false, "bucket", S, &P::playerBucket, "C", "B", "B"),
        M<int>("player_client_created", true, "", I, &P::clientCreated, 1, "1", "1"),
        M<int>("player_level", true, "level", I, &P::_level, 12, "1", "1"),
        M<int>("level_progress", true, "level_progress", I, &P::_leve_progl, 3, "0", "0"),
        M<int>("dc_stars", false, "dc_stars", I, &P::dcStars, 5, "0", "0"),
        M<DateTime>("player_last_daily_credits", false, "last_daily_credits", S, &P::last_daily_credits, kSetDate,
                    kEarliest, kYesterday),
        M<int>("player_last_daily_amount", false, "", I, &P::last_daily_amount, 40, "0", "0"),
        M<int>("player_no_ads", false, "no_ads", I, &P::no_ads, 2, "1", "1"),
        M<int>("player_restored_transactions", false, "", I, &P::restoredTransactions, 1, "0", "0"),
        // This start counts.
        M<int>("player_lifetime_plays", false, "lifetime_plays", I, &P::lifetimePlays, 30, "0", "1", "31"),
        M<Str>("player_email", false, "", S, &P::email, "a@b.example", "", ""),
        M<DateTime>("player_last_purchase", false, "", S, &P::last_purchase, kSetDate, kEarliest, kEarliest),
        M<Str>("player_max_item_purchased", false, "", S, &P::max_item_purchased, "pack_9", " ", ""),
        M<Str>("player_last_item_purchased", false, "", S, &P::last_item_purchased, "pack_3", " ", ""),
        M<float>("player_last_item_price", false, "", F, &P::lastItemPrice, 4.99f, "0", "0"),
        M<int>("player_levels_removed", false, "", I, &P::levelsRemoved, 2, "0", "0"),
        M<Str>("network_purchaser", false, "", S, &P::network_purchaser, "true", "false", "false"),
        M<float>("player_total_purchased", false, "total_purchase", F, &P::total_purchased, 19.5f, "0", "0"),
        M<int>("player_num_purchase", false, "", I, &P::num_purchase, 3, "0", "0"),
        M<int>("player_num_ad_clicks", false, "", I, &P::num_ad_clicks, 8, "0", "0"),
        M<float>("player_transactions_average_amount", false, "", F, &P::transactionsAverageAmount, 6.5f, "0", "0"),
        // Saved, but every run starts it at 0.
        M<Decimal>("player_total_free_credits_collected", false, "", S, &P::totalFreeCreditsCollected, Decimal(300),
                   "0", "0", "0"),
        // Not stored; recomputed at each load (no earlier login: 0 hours).
        M<float>("", false, "avg_hrs_played", PrefType::None, &P::_avg_hours_played, 5.5f, "0", "0", "0"),
        // The last login is unknown, so this start counts as the same day.
        M<float>("continuePlayedDays", false, "continue_played_days", F, &P::_continue_played_days, 2.0f, "0", "0"),
        M<float>("beforeYesterdayPlayedDays", false, "before_yesterday_played_days", F,
                 &P::_before_yesterday_played_days, 1.0f, "0", "0"),
        M<Str>("ChallengeData", false, "challenge_data", S, &P::_challengeData, "{\"c\":1}", "", ""),
        M<float>("player_last_purchase_price", false, "", F, &P::lastPurchasePrice, 9.99f, "0", "0"),
        M<bool>("player_same_purchases", false, "", S, &P::samePurchases, false, "True", "True"),
        M<bool>("player_is_troll", false, "", S, &P::isTroll, true, "False", "False"),
        M<bool>("player_is_lapsing_purchaser", false, "", S, &P::IsLapsingPurchaser, true, "False", "False"),
        M<bool>("player_is_lapsing_non_purchaser", false, "", S, &P::IsLapsingNonPurchaser, true, "False", "False"),
        M<int>("rvp_progress", false, "rvp_progress", I, &P::rvp_progress, 4, "-1", "-1"),
        M<Str>("rvp_unlock_time", false, "rvp_unlock_time", S, &P::rvp_unlock_time, "1767225600", "", ""),
        M<double>("lft_banner_rev", false, "", S, &P::lft_banner_rev, 0.125, "0", "0"),
        M<double>("lft_rv_rev", false, "", S, &P::lft_rv_rev, 1.5, "0", "0"),
        M<double>("lft_int_rev", false, "", S, &P::lft_int_rev, 2.25, "0", "0"),
        M<int>("pp_tt_rev_sub", false, "", I, &P::total_revenue_sub, 15, "0", "0"),
        M<std::map<Str, Decimal>>("player_stats", false, "", S, &P::playerStats, {{"wins", Decimal::Parse("12.5")}},
                                  "{}", "{}"),
        M<std::map<Str, Str>>("player_promoted_games", false, "", S, &P::promotedGames, {{"g1", "shown"}}, "{}",
                              "{}"),
    };
}

std::string Expand(const std::string& text) { return text == kDevice ? DeviceIdPlugin::GetDeviceId() : text; }

// Every row of the record's table has a case, and every case is a row.
TEST_F(PlayerTest, EveryRowOfTheRecordHasACase) {
    std::vector<std::string> rows, cases;
    for (const auto& row : Player::SavedMemberRows().rows()) rows.push_back(row.at.key + "|" + row.at.sentAs);
    for (const auto& c : Cases()) cases.push_back(c.key + "|" + c.sentAs);
    std::sort(rows.begin(), rows.end());
    std::sort(cases.begin(), cases.end());
    EXPECT_EQ(rows, cases);
}

TEST_F(PlayerTest, FirstStartCreatesTheRecordAndWritesTheStoreOnce) {
    MakePrefsManager();
    Step();
    g_commits = 0;
    WordPlayer& p = Run();
    EXPECT_TRUE(p.isNew);
    EXPECT_TRUE(p.playerCreated);
    EXPECT_EQ(p.id, " ");
    EXPECT_EQ(p.level(), 1);
    EXPECT_EQ(p.stars(), 0);
    EXPECT_EQ(p.credits, Decimal(500));
    EXPECT_EQ(p.gems, 14);
    EXPECT_EQ(p.no_ads, 1);
    EXPECT_EQ(p.rvp_progress, -1);
    EXPECT_EQ(p.playerBucket, "B");
    EXPECT_EQ(PlayerPrefs::GetInt("player_client_created"), 1);
    // Local time (UTC+2), read back as an invariant date.
    EXPECT_EQ(PlayerPrefs::GetString(Player::PP_P_DateCreated), "05/14/2026 12:00:00");
    EXPECT_EQ(MXRDateTime::ParseInvariant(PlayerPrefs::GetString(Player::PP_P_DateCreated), DateTime::MinValue),
              DateTime::Now());
    EXPECT_FALSE(PlayerPrefs::HasKey("player_last_login")) << "a new record has not logged in yet";

    EXPECT_EQ(g_commits, 0) << "the write waits for the end of the frame";
    Step();
    EXPECT_EQ(g_commits, 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerTest, NewRecordTakesTheTitlesStartingBalances) {
    configs->econConfig->DefaultPlayerCoins = 750;
    App::myGameEcon.reset();
    WordPlayer& p = Run();
    EXPECT_EQ(p.credits, Decimal(750));
    p.credits = 3;
    p.ResetPlayerCredits();
    EXPECT_EQ(p.credits, Decimal(750));
}

TEST_F(PlayerTest, BucketsByDraw) {
    const struct {
        int draw;
        const char* bucket;
    } table[] = {{1, "A"}, {5, "A"}, {6, "B"}, {10, "B"}, {11, "C"}, {15, "C"}, {16, "D"}, {20, "D"}};
    for (const auto& row : table) {
        random.Set(row.draw);
        EXPECT_EQ(Player::AssignNewBucket(), row.bucket) << "draw " << row.draw;
    }
    random.Set(20);
    EXPECT_EQ(Run().playerBucket, "D");
}

TEST_F(PlayerTest, NewValuesOfEveryMember) {
    WordPlayer& p = Run();
    for (const auto& c : Cases()) {
        EXPECT_EQ(c.text(p), Expand(c.newText)) << c.key << c.sentAs;
    }
}

TEST_F(PlayerTest, LoadDefaultsOfEveryMember) {
    PlayerPrefs::SetInt(Player::key_created, 1);
    WordPlayer& p = Run();
    EXPECT_FALSE(p.isNew);
    EXPECT_TRUE(p.playerLoaded);
    for (const auto& c : Cases()) {
        EXPECT_EQ(c.text(p), Expand(c.loadText)) << c.key << c.sentAs;
    }
    EXPECT_FALSE(p.isHacker);
    EXPECT_EQ(p.hackerType, "Unknown");
    EXPECT_FALSE(p.SynchedGoldenCurrency());
}

// Every member is set, saved with the record and read back by the next run.
TEST_F(PlayerTest, EveryMemberSurvivesARestart) {
    WordPlayer& first = Run();
    const auto cases = Cases();
    for (const auto& c : cases) c.set(first);
    engine::Json sent = engine::Json::object();
    first.AddHardSaves(sent);
    first.SaveState();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "|" + c.sentAs);
        if (!c.key.empty()) {
            EXPECT_EQ(PlayerPrefs::TypeOf(c.key), c.stored);
        }
        if (!c.sentAs.empty()) {
            ASSERT_TRUE(sent.contains(c.sentAs));
            EXPECT_EQ(sent[c.sentAs], engine::Json(c.setText)) << "sent as text";
        }
    }
    EXPECT_EQ(sent.size(), static_cast<size_t>(std::count_if(cases.begin(), cases.end(),
                                                             [](const MemberCase& c) { return !c.sentAs.empty(); })));

    WordPlayer& second = Restart();
    for (const auto& c : cases) {
        EXPECT_EQ(c.text(second), c.afterRun) << c.key << c.sentAs;
    }
}

TEST_F(PlayerTest, SoftSaveWritesOnlyTheLiteSet) {
    WordPlayer p;
    p.CreateNewPlayer(" ");
    p.BuildReflectedLists();
    PlayerPrefs::DeleteAll();
    p.SoftSave();
    std::set<std::string> lite;
    for (const auto& c : Cases())
        if (c.lite) lite.insert(c.key);
    const auto keys = PlayerPrefs::Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), lite);

    PlayerPrefs::DeleteAll();
    p.Save();
    for (const auto& c : Cases()) {
        if (!c.key.empty()) {
            EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        }
    }
}

TEST_F(PlayerTest, BaseRecordOnlyLogsItsSaves) {
    Player base;
    engine::Json record = engine::Json::object();
    base.SoftSave();
    base.Save();
    base.AddHardSaves(record);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Virtual SoftSave() called on base Player class"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Virtual Save() called on base Player class"));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "Virtual AddHardSaves(ref dictionary) called on base Player class"));
    EXPECT_TRUE(record.empty());
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerTest, StoredCoinsAsTextOrAsTheOldInt) {
    const struct {
        const char* label;
        std::function<void()> store;
        Decimal coins;
    } table[] = {
        {"text", [] { PlayerPrefs::SetString("player_credits", "1500"); }, Decimal(1500)},
        {"old int", [] { PlayerPrefs::SetInt("player_credits", 1500); }, Decimal(1500)},
        {"fraction", [] { PlayerPrefs::SetString("player_credits", "12.75"); }, Decimal::Parse("12.75")},
        {"unreadable text", [] { PlayerPrefs::SetString("player_credits", "lots"); }, Decimal(0)},
        {"missing", [] {}, Decimal(0)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.label);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(Player::key_created, 1);
        row.store();
        PlayerPrefs::SetInt("player_experience", 42);
        WordPlayer& p = Run();
        EXPECT_EQ(p.credits, row.coins);
        EXPECT_EQ(p.experience(), Decimal(42));
        EXPECT_EQ(PlayerPrefs::GetString("player_credits"), row.coins.ToInvariantString()) << "written back as text";
    }
}

TEST_F(PlayerTest, UnreadableDatesTakeTheirFallbacks) {
    PlayerPrefs::SetInt(Player::key_created, 1);
    for (const char* key : {"player_created_at", "player_last_daily_credits", "player_last_purchase"})
        PlayerPrefs::SetString(key, "not a date");
    WordPlayer& p = Run();
    EXPECT_EQ(p.created_at, DateTime::UtcNow());
    EXPECT_EQ(p.last_daily_credits, DateTime::UtcNow().AddDays(-1));
    EXPECT_EQ(p.last_purchase, DateTime::MinValue);
}

TEST_F(PlayerTest, FlagsAndMapsReadLeniently) {
    PlayerPrefs::SetInt(Player::key_created, 1);
    PlayerPrefs::SetString("player_is_troll", "true");
    PlayerPrefs::SetString("player_same_purchases", "FALSE");
    PlayerPrefs::SetString("player_is_lapsing_purchaser", "maybe");  // keeps the default
    PlayerPrefs::SetString("player_is_hacker", "True");
    PlayerPrefs::SetString("player_hacker_type", "Time Traveler");
    PlayerPrefs::SetInt("player_synched_gc", 10);
    PlayerPrefs::SetString("player_stats", R"({"a": "1.50", "b": 2, "c": "x"})");
    PlayerPrefs::SetString("player_promoted_games", "{not json");
    WordPlayer& p = Run();
    EXPECT_TRUE(p.isTroll);
    EXPECT_FALSE(p.samePurchases);
    EXPECT_FALSE(p.IsLapsingPurchaser);
    EXPECT_TRUE(p.isHacker);
    EXPECT_EQ(p.hackerType, Player::hacker_time_traveler);
    EXPECT_TRUE(p.SynchedGoldenCurrency());
    ASSERT_EQ(p.playerStats.size(), 2u) << "a value that is no number is dropped";
    EXPECT_EQ(p.playerStats["a"], Decimal::Parse("1.5"));
    EXPECT_EQ(p.playerStats["b"], Decimal(2));
    EXPECT_TRUE(p.PromotedGames().empty());
}

TEST_F(PlayerTest, PlayFrequencyOverConsecutiveAndSkippedDays) {
    Run();  // the install
    const struct {
        int dayOffset;  // from the install day
        float continueDays;
        float beforeYesterday;
        int lifetimePlays;
    } starts[] = {
        {0, 0, 0, 1},  // the same day as the install: no earlier login to compare with
        {1, 1, 1, 2},
        {2, 2, 2, 3},
        {5, 0, 0, 4},  // two days skipped: both reset
        {6, 1, 1, 5},
        {8, 0, 1, 6},  // exactly two days later: only the run of days ends
        {8, 0, 1, 7},  // again the same day: nothing changes
    };
    for (const auto& s : starts) {
        SCOPED_TRACE("day " + std::to_string(s.dayOffset));
        engine::WallClock::SetFixed(Noon().AddDays(s.dayOffset).AddHours(s.dayOffset % 3));
        WordPlayer& p = Restart();
        EXPECT_EQ(p._continue_played_days, s.continueDays);
        EXPECT_EQ(p._before_yesterday_played_days, s.beforeYesterday);
        EXPECT_EQ(p.lifetimePlays, s.lifetimePlays);
        EXPECT_EQ(PlayerPrefs::GetString("player_last_login"), MXRDateTime::SerializeInvariant(DateTime::UtcNow()));
    }
}

TEST_F(PlayerTest, DaysCountByCalendarDateNotBy24Hours) {
    PlayerPrefs::SetInt(Player::key_created, 1);
    PlayerPrefs::SetString("player_last_login", "05/13/2026 23:50:00");
    engine::WallClock::SetFixed(DateTime(2026, 5, 14, 0, 10, 0, engine::DateTimeKind::Utc));
    WordPlayer& p = Run();
    EXPECT_EQ(p._continue_played_days, 1);
    EXPECT_EQ(p._before_yesterday_played_days, 1);
}

TEST_F(PlayerTest, LifetimePlaysStopsBelowTheIntMaximum) {
    for (int stored : {2147483645, 2147483646, 2147483647}) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(Player::key_created, 1);
        PlayerPrefs::SetInt("player_lifetime_plays", stored);
        EXPECT_EQ(Run().lifetimePlays, 2147483646) << stored;
    }
}

TEST_F(PlayerTest, AverageHoursBetweenPlaysAddsThisGapWithoutStoringIt) {
    PlayerPrefs::SetInt(Player::key_created, 1);
    PlayerPrefs::SetString("player_last_login", "05/13/2026 10:00:00");
    PlayerPrefs::SetString("average_event_calculator_avg_hours_btween_played", R"({"name":"average_event_calculator_avg_hours_btween_played","average":10,"total":3})");
    WordPlayer& p = Run();
    EXPECT_FLOAT_EQ(p._avg_hours_played, (10.0f * 3 + 24) / 4);
    EXPECT_EQ(PlayerPrefs::GetString("average_event_calculator_avg_hours_btween_played"),
              R"({"name":"average_event_calculator_avg_hours_btween_played","average":10,"total":3})");
}

TEST_F(PlayerTest, HardResetKeepsTheIdAndStartsOver) {
    WordPlayer& p = Run();
    p.id = "srv-9";
    p.credits = 12;
    p._level = 40;
    p.Properties().LifetimeHints = 8;
    p.HardReset();
    EXPECT_EQ(p.id, "srv-9");
    EXPECT_EQ(p.credits, Decimal(500));
    EXPECT_EQ(p.level(), 1);
    EXPECT_EQ(p.Properties().LifetimeHints, 0);
    EXPECT_TRUE(p.isNew);
}

}  // namespace
}  // namespace player_test
