// The economy's knob read: which keys set which settings, what a bad value
// does, and the pushes into other features' settings.
#include <gtest/gtest.h>

#include <functional>

#include "engagement/KVMoreGamesManager.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engine/text/Culture.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "social/leagues/LeaguesEconomy.h"
#include "store/FeaturedOfferManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::Decimal;
using engine::Json;
using engine::TimeSpan;
using MXR::Social::Leagues::LeaguesEconomy;

// Parses under the invariant culture, so the expected values stay the same while a test has a
// comma culture set.
Decimal Dec(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }

// Runs each case on a newly made economy, so a setting the knobs do not name shows its default and
// not a value from an earlier read.
class KnobReadTest : public framework_test::FrameworkTest {
protected:
    // A fresh running economy that has read `zezi` (with two filler keys, so
    // the section is never too small unless `bare`) and `gameplay`.
    GameEcon& ReadWith(const std::string& zezi, const std::string& gameplay = "{}", bool bare = false) {
        Json section = engine::ParseJson(zezi);
        if (!bare) {
            // The fillers go in after parsing, so a case may give an empty section and still pass
            // the minimum size of two keys.
            section["filler_a"] = 1;
            section["filler_b"] = 2;
        }
        StoreKnobs(engine::Dump(section), gameplay);
        // The old economy has to go before the next request to the App, which then builds a new
        // one. References returned by earlier calls are no longer valid after this.
        App::myGameEcon.reset();
        GameEcon& econ = *App::getGameEcon();
        econ.ReadFromKnobs();
        return econ;
    }
};

// One row of the table: the two knob sections as JSON text and the checks to run after they have
// been read.
struct KnobCase {
    const char* name;
    const char* zezi;
    const char* gameplay;
    // An ASSERT that fails inside the check leaves only that function, so the remaining cases
    // still run.
    std::function<void(GameEcon&)> check;
};

TEST_F(KnobReadTest, KeysAndValues) {
    const KnobCase cases[] = {
        {"absent key keeps the default", R"({})", "{}", [](GameEcon& e) {
             // These are the values to update when a built-in default changes; other cases compare
             // against the same 14 and 120.
             EXPECT_EQ(e.InitialPlayerGems, 14);
             EXPECT_EQ(e.HintCost(), Decimal(120));
             EXPECT_EQ(e.starterPackTimeSpan, TimeSpan::FromHours(24));
         }},
        {"present key sets it", R"({"initial_gems": 20, "hint_cost": "90", "initial_coins": 750.5})", "{}",
         [](GameEcon& e) {
             EXPECT_EQ(e.InitialPlayerGems, 20);
             // Numbers may arrive as JSON text: "90" is read like 90.
             EXPECT_EQ(e.HintCost(), Decimal(90));
             EXPECT_EQ(e.InitialPlayerCoins, Dec("750.5"));
         }},
        {"unparsable value gives 0", R"({"initial_gems": "abc", "ft_e": "yes", "ecrem": [1]})", "{}",
         [](GameEcon& e) {
             // A key that is present but unreadable overwrites the default with 0 or false; it
             // does not fall back to 14. Only an absent or null key keeps the default.
             EXPECT_EQ(e.InitialPlayerGems, 0);
             EXPECT_FALSE(e.ftuxTutorialEnabled);
             EXPECT_EQ(e.extraChapterEventMultiplier, 0.0f);
         }},
        {"a fraction is no whole number", R"({"initial_gems": 7.5})", "{}",
         [](GameEcon& e) { EXPECT_EQ(e.InitialPlayerGems, 0); }},
        {"android count wins over ios", R"({"ios_na_am": 300, "android_na_am": 450})", "{}",
         [](GameEcon& e) { EXPECT_EQ(e.NoAdsStarterPackCoinAmount, 450); }},
        {"ios count alone", R"({"ios_na_am": 300})", "{}",
         [](GameEcon& e) { EXPECT_EQ(e.NoAdsStarterPackCoinAmount, 300); }},
        {"hint tutorial level sets both", R"({"hint_tutorial_level": 7})", "{}", [](GameEcon& e) {
             EXPECT_EQ(e.hintTutorialLevel, 7);
             EXPECT_EQ(e.hintTutorialLevelV2, 7);
         }},
        {"spans in days and hours", R"({"s_p": {"wd": 2, "t": 5}, "f_p": {"t": 3, "max_bal": 800}})", "{}",
         [](GameEcon& e) {
             // "wd" counts days and "t" counts hours, so 2 becomes 48 hours while 5 stays 5 hours.
             EXPECT_EQ(e.starterPackWaterfalDelay, TimeSpan::FromHours(48));
             EXPECT_EQ(e.starterPackTimeSpan, TimeSpan::FromHours(5));
             EXPECT_EQ(e.FOMOPackTimeSpan, TimeSpan::FromHours(3));
             EXPECT_EQ(e.FOMOMaxBalance, Decimal(800));
         }},
        {"nested keys are each optional", R"({"fr_in": {"FI C R": 300}, "plop": {"ac": {"lvl": 20}}})", "{}",
         [](GameEcon& e) {
             EXPECT_EQ(e.FInviterCoinsReward, 300);
             // The sibling key is missing from the dictionary, so its default of 42 must survive
             // the change to the other one.
             EXPECT_EQ(e.FInviterFTUX, 42);
             EXPECT_EQ(e.postLevelAdsControl_minLvl, 20);
             EXPECT_EQ(e.postLevelRewardedVideo_freq, 0.5f);
         }},
        {"null values are skipped", R"({"initial_gems": null, "fr_in": null, "lvl_tr": null, "ags": null})", "{}",
         [](GameEcon& e) {
             // Null counts as absent, in contrast to "abc", which gives 0.
             EXPECT_EQ(e.InitialPlayerGems, 14);
             EXPECT_EQ(e.FInviterCoinsReward, 240);
             EXPECT_TRUE(e.LevelTrackingEnabled);
         }},
        {"a bad strict value is skipped and the read goes on",
         R"({"cs": {"99_lsl": "lots"}, "ft_e": false, "lvl_tr": "maybe", "pb_v3": {"ul": 30}})", "{}",
         [](GameEcon& e) {
             // The strict settings refuse text they cannot parse and keep the old value, here
             // 19.99, where the lenient ones above would become 0.
             EXPECT_FLOAT_EQ(e.lifetime099SpendLimit, 19.99f);
             EXPECT_FALSE(e.ftuxTutorialEnabled);
             EXPECT_TRUE(e.LevelTrackingEnabled);
             // Comes from a key other than the two bad ones, so 30 shows that a refused value does
             // not end the read.
             EXPECT_EQ(e.PiggyBankUnlockLevel(), 30);
         }},
        {"strict values that parse", R"({"cs": {"99_lsl": "9.99"}, "lvl_tr": "False"})", "{}", [](GameEcon& e) {
             EXPECT_FLOAT_EQ(e.lifetime099SpendLimit, 9.99f);
             // The text form of a truth value is accepted, capital letter included.
             EXPECT_FALSE(e.LevelTrackingEnabled);
         }},
        {"a nested dictionary that is not one", R"({"fr_in": 5, "plop": {"ow": 3}, "s_p": [1, 2], "ags": [1]})", "{}",
         [](GameEcon& e) {
             // A number or list where a dictionary belongs is passed over as a whole, so every
             // setting beneath it keeps its default.
             EXPECT_EQ(e.FInviterCoinsReward, 240);
             EXPECT_EQ(e.postLevelRewardedVideo_freq, 0.5f);
             EXPECT_EQ(e.starterPackLevel, 24);
             // The pointer stays null until a dictionary has been read, so users of the hashes
             // must test it first.
             EXPECT_EQ(e.goalsHashes, nullptr);
         }},
        {"goal hashes kept as a dictionary", R"({"ags": {"g1": "abc"}})", "{}", [](GameEcon& e) {
             ASSERT_NE(e.goalsHashes, nullptr);
             EXPECT_EQ((*e.goalsHashes)["g1"], "abc");
         }},
        {"required levels replaced when not empty", R"({"piap": {"req_lvls": [2, "4"], "g": 5}})", "{}",
         [](GameEcon& e) {
             // The list is replaced, not extended: the default levels 5, 15 and 30 are gone, and
             // the text "4" has become a number.
             EXPECT_EQ(e.progressiveIAP_required_levels, (std::vector<int>{2, 4}));
             EXPECT_EQ(e.progressiveIAP_timer_days, 5);
         }},
        {"an empty required-level list keeps the old", R"({"piap": {"req_lvls": []}})", "{}", [](GameEcon& e) {
             EXPECT_EQ(e.progressiveIAP_required_levels, (std::vector<int>{5, 15, 30}));
         }},
        {"the two reads of eul agree", R"({"eul": -1, "fht": {"fl": 12}})", "{}", [](GameEcon& e) {
             // The value -1 is taken over as it is, without being raised to 0 or replaced by a
             // default.
             EXPECT_EQ(e.events_unlockLevel, -1);
             EXPECT_EQ(e.freeHintFinalLevel, 12);
         }},
        {"pushes reach their receivers",
         R"({"5_star_review_delay": 9, "cs": {"fo": {"min_p": 4, "p_pct": 30, "bc_pct": "15", "pp_del": 6}},
             "mo_ga": {"ul": 8}, "lt_sb": {"lvls": 3},
             "lt_sb_v2": {"b_pul": 40, "b_pil": "x", "sb_pc": 2, "sch": [{"d": "2025-01-01T00:00:00", "du": "5"}]},
             "w_g": {"ul": 21}})",
         R"({"c_m": {"c_s": 250, "m_io": [0.5, "1.5", 2]}})", [](GameEcon& e) {
             // From here on the checks look at static settings of other features, which the
             // economy writes during its read.
             EXPECT_EQ(KVReviewManager::ReviewFiveStarDelay, 9);
             EXPECT_EQ(FeaturedOfferManager::MinimumPurchases, 4);
             EXPECT_EQ(FeaturedOfferManager::PurchasePercent, 30);
             EXPECT_EQ(FeaturedOfferManager::BonusCoinsPercent, 15);
             EXPECT_EQ(FeaturedOfferManager::PostPurchaseDelayDays, 6);
             // This receiver is handed the dictionary itself and not single settings, so the key
             // is looked up in JSON.
             EXPECT_EQ(KVMoreGamesManager::DebugData["knobs"]["ul"], 8);
             // The base behaviour runs the second generation only: "lt_sb" leaves the interval.
             EXPECT_EQ(LimitedTimeBundlesManager::Interval, 0);
             ASSERT_EQ(LimitedTimeBundlesManager::LimitedTimeframes.size(), 1u);
             // The schedule entry joins the date from "d" with the length from "du": 2025-01-01
             // and the text "5" give a timeframe of five days.
             EXPECT_EQ(LimitedTimeBundlesManager::LimitedTimeframes[0].ToString(), "1/1/2025-5d");
             ASSERT_EQ(LimitedTimeBundlesManager::BundleTimeframes.count("id_bundles5"), 1u);
             EXPECT_EQ(LimitedTimeBundlesManager::BundleTimeframes["id_bundles5"].size(), 1u);
             EXPECT_EQ(e.LimitedTimeBundlesEcon.BundlePopupUnlockLevel, 40);
             // The interval was sent as "x", so it is 0 like other unreadable lenient numbers.
             EXPECT_EQ(e.LimitedTimeBundlesEcon.BundlePopupInterval, 0);
             EXPECT_EQ(e.LimitedTimeBundlesEcon.StarterBundlePurchaseCap, 2);
             // Not among the keys sent, so it keeps its default of 8.
             EXPECT_EQ(e.LimitedTimeBundlesEcon.BundlePopupMaxCapToShow, 8);
             EXPECT_EQ(KVWelcomeGiftManager::UnlockLevel, 21);
             EXPECT_EQ(LeaguesEconomy::MultiplierCostScale, Decimal(250));
             // The options keep the order in which they were sent, and numbers and texts may be
             // mixed in one list.
             EXPECT_EQ(LeaguesEconomy::MultiplierOptions, (std::vector<Decimal>{Dec("0.5"), Dec("1.5"), 2}));
         }},
        {"pushes of values that are not dictionaries or lists", R"({"mo_ga": 5, "lt_sb_v2": "x"})",
         R"({"c_m": {"c_s": 2.5, "m_io": 3}})", [](GameEcon& e) {
             // The push still takes place, but with null in place of the number. Compare the case
             // without the key, where no "knobs" entry exists at all.
             ASSERT_TRUE(KVMoreGamesManager::DebugData.contains("knobs"));
             EXPECT_TRUE(KVMoreGamesManager::DebugData["knobs"].is_null());
             EXPECT_TRUE(LimitedTimeBundlesManager::LimitedTimeframes.empty());
             EXPECT_TRUE(LimitedTimeBundlesManager::BundleTimeframes.empty());
             EXPECT_EQ(e.LimitedTimeBundlesEcon.BundlePopupUnlockLevel, 35);
             // The scale of 2.5 is refused and the old 100 stays; it is not rounded to 2 or 3.
             EXPECT_EQ(LeaguesEconomy::MultiplierCostScale, Decimal(100));
             EXPECT_EQ(LeaguesEconomy::MultiplierOptions.size(), 4u);
         }},
        {"a multiplier scale of 0 or a bad option pushes nothing", R"({})",
         R"({"c_m": {"c_s": 0, "m_io": [0.5, 0, 3]}})", [](GameEcon&) {
             EXPECT_EQ(LeaguesEconomy::MultiplierCostScale, Decimal(100));
             // A single option of 0 rejects the whole list: the four defaults remain, and the good
             // values 0.5 and 3 are not taken over either.
             EXPECT_EQ(LeaguesEconomy::MultiplierOptions.size(), 4u);
         }},
        {"absent pushes are not made", R"({})", "{}", [](GameEcon&) {
             EXPECT_EQ(KVReviewManager::ReviewFiveStarDelay, 16);
             // With no key there is no push, so not even a null entry may appear.
             EXPECT_FALSE(KVMoreGamesManager::DebugData.contains("knobs"));
             EXPECT_TRUE(LimitedTimeBundlesManager::LimitedTimeframes.empty());
             EXPECT_TRUE(LimitedTimeBundlesManager::BundleTimeframes.empty());
             EXPECT_EQ(KVWelcomeGiftManager::UnlockLevel, 14);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pushes land in static members, which outlive the economy that made them. Without
        // these resets, values from one case would still be there in the next and could make its
        // default checks fail.
        KVReviewManager::ResetStatics();
        KVMoreGamesManager::ResetStatics();
        KVWelcomeGiftManager::ResetStatics();
        FeaturedOfferManager::ResetStatics();
        LimitedTimeBundlesManager::ResetStatics();
        LeaguesEconomy::ResetStatics();
        // The read happens while the argument is evaluated, after the resets, so the pushes seen
        // by the check come from this case.
        c.check(ReadWith(c.zezi, c.gameplay));
    }
}

TEST_F(KnobReadTest, SectionWithOneKeyChangesNothing) {
    // The last argument leaves the fillers out, so the section has one key and the read stops with
    // a warning before it applies anything: the 20 gems sent do not replace the default 14.
    GameEcon& econ = ReadWith(R"({"initial_gems": 20})", R"({"c_m": {"c_s": 300}})", true);
    EXPECT_EQ(LogCount(engine::LogLevel::Warning,
                       "App.getGameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!"),
              1);
    EXPECT_EQ(econ.InitialPlayerGems, 14);
    EXPECT_EQ(LeaguesEconomy::MultiplierCostScale, Decimal(100));  // nor is the gameplay section read
}

TEST_F(KnobReadTest, WithoutStoredKnobsTheLastSectionIsUsedAgain) {
    GameEcon& econ = ReadWith(R"({"initial_gems": 20})");
    // Puts in a value that neither the default (14) nor the knobs (20) would give, so the 20
    // checked below can only come from another read.
    econ.InitialPlayerGems = 3;
    // Removes the stored section, so the next read has nothing to load and must use the section
    // kept from before.
    engine::PlayerPrefs::DeleteKey("zezi_daraplay");
    econ.ReadFromKnobs();
    EXPECT_EQ(econ.InitialPlayerGems, 20);
    // Despite its name, this getter answers the section that holds the economy's own keys, not the
    // second section passed to ReadWith.
    EXPECT_EQ(econ.GetGameplayKnobs()->at("initial_gems"), 20);
}

// Knob texts use "." whatever the device's separator is.
TEST_F(KnobReadTest, NumbersReadTheSameUnderACommaCulture) {
    // The culture has to be switched before the knobs are read, since the parsing is what is under
    // test.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    // Makes sure that the comma is really in force; otherwise the checks below would pass without
    // testing anything.
    ASSERT_EQ(engine::Culture::Current().Number().decimalSeparator, ",");
    GameEcon& econ = ReadWith(
        R"({"plop": {"ow": {"rv": 0.5, "ct": "0.25"}}, "hint_cost": "1.5", "cs": {"99_lsl": "9.99"},
            "initial_gems": "1.000"})");
    EXPECT_FLOAT_EQ(econ.postLevelRewardedVideo_freq, 0.5f);
    // With a comma as the decimal separator, the text "0.25" would be misread if the parser
    // followed the device's culture.
    EXPECT_FLOAT_EQ(econ.postLevelCollectionTile_freq, 0.25f);
    EXPECT_EQ(econ.HintCost(), Dec("1.5"));
    EXPECT_FLOAT_EQ(econ.lifetime099SpendLimit, 9.99f);
    EXPECT_EQ(econ.InitialPlayerGems, 0);  // "1.000" is no whole number, not a thousand
    // Ends the comma culture. The number checks above use EXPECT, so a failing one still reaches
    // this line.
    engine::Culture::SetCurrent("");
}

TEST_F(KnobReadTest, DefaultsAndConfigurationCopies) {
    // The configuration is changed before the economy is dropped, because the new economy copies
    // these values when it is made.
    App::config->econConfig->HintCost = 150;
    App::config->econConfig->NumberFormat = "#,##0.#";
    App::myGameEcon.reset();
    GameEcon& econ = *App::getGameEcon();
    // No knobs are read in this test, so 150 comes from the configuration alone and takes the
    // place of the usual 120.
    EXPECT_EQ(econ.HintCost(), Decimal(150));
    EXPECT_EQ(econ.numberFormatInt, "#,##0.#");
    EXPECT_EQ(econ.bonusRewardTiers().size(), 11u);
    // The last of the eleven tiers has the index 10; its point requirement guards against a table
    // that was cut short or reordered.
    EXPECT_EQ(econ.bonusRewardTiers().back().pointReq, 21200);
    EXPECT_EQ(econ.bonusRewardTiers()[5].bonusCoinsEarnedPercent, 20);
    EXPECT_EQ(econ.LimitedTimeBundlesEcon.BundlePopupUnlockLevel, 35);
    EXPECT_EQ(econ.ltb_interval(), 8);
    EXPECT_EQ(econ.bonusRewardPointsPerDollarSpent(), 50);
    EXPECT_EQ(econ.starsPerPortrait.size(), 12u);
}

TEST_F(KnobReadTest, SettingsReaderLogsItsError) {
    App::myGameEcon.reset();
    // The base class only logs an error that names the class expected to override this reader; an
    // empty object is enough to trigger it.
    App::getGameEcon()->ReadFromSettings(Json::object());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "GameEcon.ReadFromSettings(). Unimplemented Settings for game. Override "
                               "ReadFromSettings in class: GameEcon"));
}

}  // namespace
