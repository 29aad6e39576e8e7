// The player's property bag: new and loaded values, its stored and sent
// forms, the category document and the protected access token.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/persistence/EasySaver.h"
#include "core/persistence/SavedRows.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "tests/core/player/PlayerFixture.h"

namespace player_test {
namespace {

using engine::DateTime;
using engine::Decimal;
using engine::Json;
using engine::PlayerPrefs;

// A bag loaded from a store that holds `prepare`'s keys.
PlayerProperties& LoadedBag(WordPlayer*& holder, const std::function<void()>& prepare = {}) {
    (void)holder;
    PlayerPrefs::SetInt(Player::key_created, 1);
    if (prepare) prepare();
    auto player = std::make_shared<WordPlayer>();
    App::player = player;
    player->Load();
    holder = player.get();
    return player->Properties();
}

TEST_F(PlayerTest, FreshAndLoadedBagsStartDifferently) {
    WordPlayer& fresh = Run();
    const PlayerProperties& n = fresh.Properties();
    EXPECT_EQ(n.profile_name(), "Player");
    EXPECT_EQ(n.profile_avatar_id, -1);
    EXPECT_EQ(n.gridSize, 10.0f);
    EXPECT_EQ(n.GoldenMultiplier, -1.0f);
    EXPECT_EQ(n.WWWServerTimestamp, -1);
    EXPECT_EQ(n.WWWEventProgress, -1);
    EXPECT_EQ(n.LevelsPlayedPostPurchase, -1);
    EXPECT_EQ(n.story_mode_vote, "None");
    EXPECT_EQ(n.LastSeenDateString, "unknown");
    EXPECT_EQ(n.treasure_chest, "{}");
    EXPECT_EQ(n.NoAdsEndTime, DateTime::MinValue);
    EXPECT_EQ(n.CategoryRewardTargetPacks(), 2);

    PlayerPrefs::DeleteAll();
    WordPlayer* holder = nullptr;
    const PlayerProperties& l = LoadedBag(holder);
    EXPECT_EQ(l.profile_name(), "Player");
    EXPECT_EQ(l.profile_avatar_id, -1);
    EXPECT_EQ(l.gridSize, 6.0f);
    EXPECT_EQ(l.GoldenMultiplier, 1.0f);
    EXPECT_EQ(l.WWWServerTimestamp, 0);
    EXPECT_EQ(l.WWWEventProgress, 0);
    EXPECT_EQ(l.LevelsPlayedPostPurchase, -1);
    EXPECT_FALSE(l.gdprConsent);
    EXPECT_EQ(l.LastCoinSpent, DateTime::MinValue);
}

TEST_F(PlayerTest, CollectedFlagOnlyForAStoredOne) {
    const struct {
        const char* label;
        std::function<void()> store;
        bool collected;
    } table[] = {
        {"one", [] { PlayerPrefs::SetInt("www_col", 1); }, true},
        {"zero", [] { PlayerPrefs::SetInt("www_col", 0); }, false},
        {"two", [] { PlayerPrefs::SetInt("www_col", 2); }, false},
        {"text one", [] { PlayerPrefs::SetString("www_col", "1"); }, false},
        {"missing", [] {}, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.label);
        PlayerPrefs::DeleteAll();
        WordPlayer* holder = nullptr;
        PlayerProperties& bag = LoadedBag(holder, row.store);
        EXPECT_EQ(bag.WWWEventCollected(), row.collected);
        EXPECT_EQ(bag.wWWEventCollected, row.collected ? 1 : 0);
    }
}

TEST_F(PlayerTest, CollectionListsAreReadTogether) {
    const struct {
        const char* label;
        const char* box;
        const char* progress;
        std::vector<std::string> boxAfter, progressAfter;
    } table[] = {
        {"both", R"(["a","b"])", R"(["c"])", {"a", "b"}, {"c"}},
        {"bad box", "[\"a\",", R"(["c"])", {}, {}},
        {"bad progress", R"(["a"])", "{}", {}, {}},
        {"numbers as texts", R"([1, "z"])", "[]", {"1", "z"}, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.label);
        PlayerPrefs::DeleteAll();
        WordPlayer* holder = nullptr;
        PlayerProperties& bag = LoadedBag(holder, [&] {
            PlayerPrefs::SetString("ab_curr_coll_box", row.box);
            PlayerPrefs::SetString("ab_curr_coll_prg", row.progress);
        });
        EXPECT_EQ(bag.ab_currentCollectionBox, row.boxAfter);
        EXPECT_EQ(bag.ab_currentCollectionProgress, row.progressAfter);
    }
}

TEST_F(PlayerTest, CategoryDocument) {
    const struct {
        const char* label;
        const char* json;
        std::map<int, int> progress;
        int current;
        int storedTarget;
    } table[] = {
        {"integer keys only", R"({"ctpk_lvls": {"3": 5, "x": 1}})", {{3, 5}}, 1, 4},
        {"values as texts", R"({"ctpk_lvls": {"3": "7", "4": "q", "5": 2.5}})", {{3, 7}}, 1, 4},
        {"not an object clears", R"({"ctpk_lvls": [1, 2]})", {}, 1, 4},
        {"no levels keeps them", R"({"ctpk_rewcur": "6", "ctpk_rewtar": 8})", {{9, 9}}, 6, 8},
        {"fractions are no integers", R"({"ctpk_rewcur": 1.5, "ctpk_rewtar": "x"})", {{9, 9}}, 1, 4},
        {"not json", "{ctpk", {{9, 9}}, 1, 4},
    };
    WordPlayer& p = Run();
    PlayerProperties& bag = p.Properties();
    for (const auto& row : table) {
        SCOPED_TRACE(row.label);
        bag.cpPackProgress = {{9, 9}};
        bag.cpRewardCurrentPacks = 1;
        bag.cpRewardTargetPacks = 4;
        bag.ParseCategoryPacksPlayerData(row.json);
        EXPECT_EQ(bag.CategoryPacksProgress(), row.progress);
        EXPECT_EQ(bag.CategoryRewardCurrentPacks(), row.current);
        EXPECT_EQ(bag.cpRewardTargetPacks, row.storedTarget);
    }
}

TEST_F(PlayerTest, RewardTargetIsClampedToTheEconomysRange) {
    WordPlayer& p = Run();
    PlayerProperties& bag = p.Properties();
    const struct {
        int goal, max, stored, read;
    } table[] = {{2, 10, 1, 2}, {2, 10, 15, 10}, {2, 10, 5, 5}, {4, 10, 1, 4}, {2, 10, 10, 10}};
    for (const auto& row : table) {
        App::getGameEcon()->categoryCompletionGoal = row.goal;
        App::getGameEcon()->categoryCompletionGoalMax = row.max;
        bag.SetCategoryRewardTargetPacks(row.stored);
        EXPECT_EQ(bag.CategoryRewardTargetPacks(), row.read) << row.stored;
    }
}

TEST_F(PlayerTest, CategoryDocumentIsStoredAndSentClamped) {
    WordPlayer& p = Run();
    PlayerProperties& bag = p.Properties();
    bag.CategoryPacksProgress() = {{3, 5}, {10, 1}};
    bag.SetCategoryRewardTargetPacks(15);
    bag.SetCategoryRewardCurrentPacks(2);
    p.SaveState();
    const std::string doc = R"({"ctpk_lvls":{"3":5,"10":1},"ctpk_rewtar":10,"ctpk_rewcur":2})";
    EXPECT_EQ(PlayerPrefs::GetString("categories"), doc);
    DateTime last = DateTime::UtcNow();
    EXPECT_EQ(p.Encode(last)["categories"], doc);

    PlayerProperties& again = Restart().Properties();
    EXPECT_EQ(again.CategoryPacksProgress(), (std::map<int, int>{{3, 5}, {10, 1}}));
    EXPECT_EQ(again.cpRewardTargetPacks, 10);
    EXPECT_EQ(again.CategoryRewardCurrentPacks(), 2);
}

// Values in their stored forms, one per soft-saved member: a load followed by
// a save writes each one back unchanged.
using Stored = std::variant<int, float, std::string>;
struct StoredCase {
    const char* key;
    Stored value;
};

std::vector<StoredCase> StoredCases() {
    const std::string date = "02/03/2026 04:05:06";
    return {
        {"player_offline_fb_id", "off-1"}, {"player_online_fb_id", "on-1"}, {"apple_user_id", "apl"},
        {"verified_email", "True"}, {"player_profile_name", "Quizzer"}, {"player_profile_avatar_id", 4},
        {"player_profile_location", "Harbour"}, {"profile_avatar_changes", 2}, {"profile_name_changes", 3},
        {"ProfileChangeCollectionButton", 1}, {"ProfileChangeEventButton", 1}, {"ProfileChangeLeaguesButton", 1},
        {"ProfileChangeCollectionCompleteButton", 1}, {"imported_user", "True"}, {"old_support_id", "99-00-11"},
        {"player_gdpr_consent", "True"}, {"whd_pl_vars", "v=1"}, {"story_mode_vote", "Yes"},
        {"purchase_hack_user", "True"}, {"inst_mg_deeplink", "True"}, {"mg_play_ct", 5},
        {"mg_coins_rwd", "12.5"}, {"mg_ads_ct", 6}, {"mg_hnts_ct", 7}, {"total_hnts", 8}, {"free_hnts", 9},
        {"str_hints", 10}, {"dc_hnts", 11}, {"total_hntpck", 12}, {"total_mga_hnt", 13}, {"total_chk_hnt", 14},
        {"ch_no_hnts", 15}, {"hnts_used_ch", 16}, {"defs_seen", 17}, {"lt_extra_word_apples", 18},
        {"word_player_iq", 101.5f}, {"largest_word_streak", 19}, {"lifetime_remove_xs_usage", 20},
        {"total_end_round_used", 21}, {"g_mult", 2.5f}, {"dct_seen", 1}, {"pp_skp_t", "True"}, {"pp_adv_l", 56},
        {"pp_grid_size", 8.0f}, {"balloon_tapped", 3}, {"balloon_appeared", 4}, {"treasure_chest", R"({"k":1})"},
        {"mystery_gift_received", "True"}, {"goal_extra_words", 1}, {"goal_use_hints", 2}, {"goal_golden_curr", 3},
        {"goal_daily_chal", 4}, {"goal_twitter_post", 5}, {"goal_friend_invite", 6}, {"ab_curr_coll_ind", 2},
        {"ab_tot_coll_com", 3}, {"ab_curr_coll_bns", "0.75"}, {"ab_curr_coll_box", R"(["a","b"])"},
        {"ab_curr_coll_prg", R"(["a"])"}, {"ab_next_lvl", 40}, {"ab_curr_lng", "en"}, {"ab_tot_red", 2},
        {"www_ts", 1767225600}, {"www_prg", 3}, {"www_col", 1}, {"ads_not_clicked", 22},
        {"ads_last_clicked_time", date}, {"ads_segment", "seg-b"}, {"total_ivds", 23}, {"lvls_post_purch", 24},
        {"no_ads_end", date}, {"pp_credits_purchas", "1500"}, {"LastCoinSpent", date},
        {"vip_party_lifetime_purchases", 2}, {"hasGoldenTicketSub", "True"}, {"numSubscriptionPurchases", 3},
        {"numTrialSubs", 1}, {"hasSilverTicketSub", "True"}, {"numSubscriptionPurchasesSilver", 2},
        {"numTrialSubsSilver", 1}, {"gotd_last_shown_time", date}, {"gotd_days_seen_wo_installation", 5},
        {"gotd_dont_show_until", date}, {"last_seen_date", "2026-03-04 05:06:07"},
        {"categories", R"({"ctpk_lvls":{"3":5},"ctpk_rewtar":4,"ctpk_rewcur":1})"},
    };
}

// Saved, but every run starts them at their defaults.
const std::set<std::string> kNotRead = {"pp_gems_spent", "LastGemSpent", "ftux_tracking"};

void Store(const StoredCase& c) {
    if (auto* i = std::get_if<int>(&c.value))
        PlayerPrefs::SetInt(c.key, *i);
    else if (auto* f = std::get_if<float>(&c.value))
        PlayerPrefs::SetFloat(c.key, *f);
    else
        PlayerPrefs::SetString(c.key, std::get<std::string>(c.value));
}

std::string Describe(const std::string& key) {
    switch (PlayerPrefs::TypeOf(key)) {
        case engine::PrefType::Int: return "int " + std::to_string(PlayerPrefs::GetInt(key));
        case engine::PrefType::Float: return "float " + engine::ToString(PlayerPrefs::GetFloat(key));
        case engine::PrefType::String: return "text " + PlayerPrefs::GetString(key);
        default: return "missing";
    }
}

TEST_F(PlayerTest, EveryStoredBagMemberHasACase) {
    std::set<std::string> rows, cases;
    for (const auto& row : PlayerProperties::SavedMemberRows().rows())
        if (!row.at.key.empty() && !kNotRead.count(row.at.key)) rows.insert(row.at.key);
    for (const auto& c : StoredCases()) cases.insert(c.key);
    EXPECT_EQ(rows, cases);
}

TEST_F(PlayerTest, BagMembersLoadAndSaveInTheirStoredForms) {
    const auto cases = StoredCases();
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        Store(c);
        expected.push_back(Describe(c.key));
    }
    WordPlayer* holder = nullptr;
    PlayerProperties& bag = LoadedBag(holder);
    PlayerPrefs::DeleteAll();
    bag.Save(false);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Describe(cases[i].key), expected[i]) << cases[i].key;
}

TEST_F(PlayerTest, BagDecimalsAcceptAnyNumberStyle) {
    WordPlayer* holder = nullptr;
    PlayerProperties& bag = LoadedBag(holder, [] {
        PlayerPrefs::SetString("mg_coins_rwd", " 1,234.5 ");
        PlayerPrefs::SetString("pp_credits_purchas", "(20)");
        PlayerPrefs::SetString("ab_curr_coll_bns", "1e2");
    });
    EXPECT_EQ(bag.MGCoinsRewarded, Decimal::Parse("1234.5"));
    EXPECT_EQ(bag.credits_purchased, Decimal(-20));
    EXPECT_EQ(bag.ab_currentCollectionBonus, Decimal(100));
}

TEST_F(PlayerTest, SomeBagMembersAreSavedButNeverReadBack) {
    WordPlayer& p = Run();
    PlayerProperties& bag = p.Properties();
    bag.SetGemsSpent(9);
    bag.LastGemSpent = DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
    bag.FTUXWasBlockedByKnob = true;
    p.SaveState();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_gems_spent"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("LastGemSpent"), "01/02/2026 03:04:05");
    EXPECT_EQ(PlayerPrefs::GetString("ftux_tracking"), "True");

    PlayerProperties& again = Restart().Properties();
    EXPECT_EQ(again.GemsSpent(), 0);
    EXPECT_EQ(again.LastGemSpent, DateTime::MinValue);
    EXPECT_FALSE(again.FTUXWasBlockedByKnob);
}

TEST_F(PlayerTest, BagServerNamesAndComputedValues) {
    WordPlayer& p = Run();
    PlayerProperties& bag = p.Properties();
    bag.NoAdsEndTime = DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    AdsManager::Instance()->SetAdsWatchedCooldownEnd(DateTime(1970, 1, 1, 0, 1, 40, engine::DateTimeKind::Utc));
    bag.PlayerIQ = 101.5f;
    bag.gdprConsent = true;
    Json sent = Json::object();
    bag.getSaver().AddHardSavesToDictionary(sent);

    std::vector<std::string> names;
    for (const auto& [k, v] : sent.items()) names.push_back(k);
    const std::vector<std::string> expected = {
        "word_fbid", "apple_user_id", "verified_email", "gdpr_consent", "whd_pl_vars", "inst_mg_deeplink",
        "mg_play_ct", "mg_coins_rwd", "mg_ads_ct", "mg_hnts_ct", "total_hnts", "free_hnts", "str_hints", "dc_hnts",
        "total_hntpck", "total_mga_hnt", "total_chk_hnt", "ch_no_hnts", "hnts_used_ch", "lt_extra_word_apples",
        "word_player_iq", "largest_word_streak", "lifetime_remove_xs_usage", "total_end_round_used", "g_mult",
        "dct_seen", "pp_grid_size", "balloon_tapped", "balloon_appeared", "treasure_chest", "goal_extra_words",
        "goal_use_hints", "goal_golden_curr", "goal_daily_chal", "goal_twitter_post", "goal_friend_invite",
        "ab_curr_coll_ind", "ab_tot_coll_com", "ab_curr_coll_bns", "ab_curr_coll_box", "ab_curr_coll_prg",
        "ab_next_lvl", "ab_curr_lng", "ab_tot_red", "www_ts", "www_prg", "www_col", "total_ivds", "lvls_post_purch",
        "LastCoinSpent", "LastGemSpent", "fb_access_token", "no_ads_end", "ads_w_cooldown", "categories"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sent["no_ads_end"], "1767225600");
    EXPECT_EQ(sent["ads_w_cooldown"], "100");
    EXPECT_EQ(sent["word_player_iq"], "101.5");
    EXPECT_EQ(sent["gdpr_consent"], "True");
    EXPECT_EQ(sent["ab_curr_coll_box"], "[]");
    EXPECT_EQ(sent["LastCoinSpent"], "01/01/0001 00:00:00");
}

TEST_F(PlayerTest, SettersKeepTheirBounds) {
    PlayerProperties& bag = Run().Properties();
    bag.SetCreditsPurchased(-4);
    EXPECT_EQ(bag.CreditsPurchased(), Decimal(0));
    bag.SetGemsSpent(-1);
    EXPECT_EQ(bag.GemsSpent(), 0);
    bag.SetLifetimeLargestStreak(12);
    bag.SetLifetimeLargestStreak(7);
    EXPECT_EQ(bag.LifetimeLargestStreak, 12);
}

// Every value in the preference store, as text, for a search.
std::string AllStoredText() {
    std::string all;
    for (const auto& key : PlayerPrefs::Keys()) all += key + "=" + Describe(key) + "\n";
    return all;
}

TEST_F(PlayerTest, AccessTokenLivesInProtectedStorageOnly) {
    const std::string token = "EAAB-secret-token-1";
    WordPlayer& p = Run();
    p.Properties().SetFbAccessToken(token);
    p.SaveState();
    engine::PlayerPrefs::Save();
    EXPECT_EQ(AllStoredText().find(token), std::string::npos);
    // Not in the store file either.
    std::ifstream prefsFile(PlayerPrefs::FilePath(), std::ios::binary);
    std::stringstream raw;
    raw << prefsFile.rdbuf();
    EXPECT_EQ(raw.str().find(token), std::string::npos);

    const std::filesystem::path credentials = dataDir / "credentials.json";
    ASSERT_TRUE(std::filesystem::exists(credentials));
    struct stat st {};
    ASSERT_EQ(::stat(credentials.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    WordPlayer& next = Restart();
    EXPECT_EQ(next.Properties().fb_access_token(), token);
    DateTime last = DateTime::UtcNow();
    EXPECT_EQ(next.Encode(last)["fb_access_token"], token) << "still sent with the sync";

    // A fresh bag forgets it, also in protected storage.
    next.HardReset();
    EXPECT_EQ(next.Properties().fb_access_token(), "");
    EXPECT_EQ(Restart().Properties().fb_access_token(), "");
}

}  // namespace
}  // namespace player_test
