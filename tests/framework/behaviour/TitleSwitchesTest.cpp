// Every title's answer to the feature switches and values, and the rules
// behind the computed ones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/app/SceneDictator.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "events/framework/GameEventV2.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "services/AdsManager.h"
#include "services/TriviaFeatureSettings.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "core/net/ServerHandler.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/answers/CVNEcon.h"
#include "titles/editions/BKVEcon.h"
#include "titles/phrase/OMBEcon.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

// Columns of the tables: the base, then the six titles.
enum Column { Base, ZBL, WDM, BKV, HVS, OMB, CVN, kColumns };
// Indexed by Column, as are kTitleOf and the expected arrays below, so a new column must take the
// same position in each of them.
const char* const kColumnNames[kColumns] = {"Base", "ZBL", "WDM", "BKV", "HVS", "OMB", "CVN"};
// The title number whose economy each column runs on.
const int kTitleOf[kColumns] = {17, 17, 24, 26, 25, 19, 23};

// Builds the bare meta behaviour of a column, without touching the title, the economy or the
// running behaviour. Tests that depend on those pass the result on to Use. The caller owns the
// object.
std::unique_ptr<MetaGameBehavior> Make(Column c) {
    switch (c) {
        case Base: return std::make_unique<MetaGameBehavior>();
        case ZBL: return std::make_unique<ZBLMetaGameBehavior>();
        case WDM: return std::make_unique<WDMMetaGameBehavior>();
        case BKV: return std::make_unique<BKVMetaGameBehavior>();
        case HVS: return std::make_unique<HVSMetaGameBehavior>();
        case OMB: return std::make_unique<OMBMetaGameBehavior>();
        case CVN: return std::make_unique<CVNMetaGameBehavior>();
        // Reached for kColumns, which only counts the columns. The loops stop below it, so they do
        // not meet this null.
        default: return nullptr;
    }
}

// Gives each test title 17 and a new player record. Tests that need another title's economy call
// Use; the others create a meta behaviour and question it directly, so it answers while title 17
// is current.
class TitleSwitchesTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        SetTitle(17);
        // A new record for each test, so that levels, balances and the removed-ads flag set by one
        // test do not reach the next.
        App::player = std::make_shared<Player>();
    }
    void TearDown() override {
        // The record goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        App::player.reset();
        FrameworkTest::TearDown();
    }
    // Runs the title's economy and makes `meta` the running meta behaviour.
    void Use(Column c, std::shared_ptr<MetaGameBehavior> meta) {
        // The title has to come first, because the economy built two lines below is chosen by it.
        // Column WDM, for example, sets 24 and gets a ZBLEcon, while HVS sets 25 and gets an
        // HVSEcon.
        SetTitle(kTitleOf[c]);
        // Without the reset a cached edition economy would be kept for title 17, since it passes
        // for a main-quiz one, and the column would run on values of the edition.
        App::myGameEcon.reset();
        App::getGameEcon();
        // App::getBehavior is built once and does not follow SetTitle, so the strategy is
        // exchanged inside the existing object. Only the meta strategy changes; the gameplay and
        // hack strategies stay as they were. A caller that passes a copy of its shared pointer can
        // go on using the same object.
        App::getBehavior()->metaGameBehavior = std::move(meta);
    }
    // Registers the name with a setup function that does nothing, so a test can load a scene by
    // name without building its contents.
    static void LoadActiveScene(const std::string& name) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(name);
    }
};

// A boolean switch: its answer in each column.
struct BoolRow {
    const char* name;
    // A function rather than a stored answer, so that one row can be asked of every column's
    // object. Taking a const reference means that only const members can be listed.
    std::function<bool(const MetaGameBehavior&)> get;
    // In Column order, base first. An initialiser list that is too short compiles and fills the
    // rest with false, so a new column needs a value written in every row.
    bool expected[kColumns];
};

TEST_F(TitleSwitchesTest, SwitchesByTitle) {
    using M = const MetaGameBehavior&;
    // Read a row across the columns: supportsEvents is false in Base and BKV and true in the other
    // five. Names that look alike are separate switches: supportsLeagues is true for BKV and false
    // for CVN, while supportsLeague is the other way round.
    const BoolRow rows[] = {
        {"supportsAdaptiveRewardedVideoReward", [](M m) { return m.supportsAdaptiveRewardedVideoReward(); },
         {1, 0, 0, 0, 0, 0, 0}},
        {"supportsMiniSettingsPopupSoundButtons", [](M m) { return m.supportsMiniSettingsPopupSoundButtons(); },
         {1, 0, 0, 0, 0, 0, 0}},
        {"supportsEvents", [](M m) { return m.supportsEvents(); }, {0, 1, 1, 0, 1, 1, 1}},
        {"supportsGOTDPopup", [](M m) { return m.supportsGOTDPopup(); }, {1, 0, 0, 0, 0, 1, 0}},
        {"supportsEmailCollectPopup", [](M m) { return m.supportsEmailCollectPopup(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"supportsRecommendPopup", [](M m) { return m.supportsRecommendPopup(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"supportsChallenges", [](M m) { return m.supportsChallenges(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"supportsSubscriptions", [](M m) { return m.supportsSubscriptions(); }, {1, 1, 1, 0, 1, 1, 0}},
        {"supportsRecaptureNotifications", [](M m) { return m.supportsRecaptureNotifications(); },
         {1, 0, 0, 0, 0, 0, 0}},
        {"supportsLocalization", [](M m) { return m.supportsLocalization(); }, {0, 1, 1, 0, 1, 1, 1}},
        {"supportsFBShare", [](M m) { return m.supportsFBShare(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"purchasesAlwaysRemoveAds", [](M m) { return m.purchasesAlwaysRemoveAds(); }, {1, 1, 1, 0, 0, 1, 0}},
        {"supportsLeagues", [](M m) { return m.supportsLeagues(); }, {1, 1, 1, 1, 0, 1, 0}},
        {"leaguesRewardsCoins", [](M m) { return m.leaguesRewardsCoins(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"playMusicInLeaugues", [](M m) { return m.playMusicInLeaugues(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"leaguesContributeCostCoins", [](M m) { return m.leaguesContributeCostCoins(); }, {1, 1, 1, 1, 1, 0, 0}},
        {"leaguesMultiplierCostCoins", [](M m) { return m.leaguesMultiplierCostCoins(); }, {1, 1, 1, 1, 1, 0, 0}},
        {"supportsTournaments", [](M m) { return m.supportsTournaments(); }, {0, 1, 1, 0, 0, 0, 0}},
        {"supportsBonusRewards", [](M m) { return m.supportsBonusRewards(); }, {0, 1, 1, 0, 1, 0, 0}},
        {"supportsLeaguesUnlockingAnimation", [](M m) { return m.supportsLeaguesUnlockingAnimation(); },
         {0, 1, 1, 1, 1, 1, 1}},
        {"alwaysForceReviewTracking", [](M m) { return m.alwaysForceReviewTracking(); }, {0, 0, 0, 0, 0, 1, 1}},
        {"supportsPortraitCollection", [](M m) { return m.supportsPortraitCollection(); }, {0, 1, 1, 0, 0, 1, 0}},
        {"bannerAdsHardDisabled", [](M m) { return m.bannerAdsHardDisabled(); }, {0, 0, 1, 0, 0, 0, 0}},
        {"interstitialAdsHardDisabled", [](M m) { return m.interstitialAdsHardDisabled(); }, {0, 0, 1, 0, 0, 0, 0}},
        {"paidGameWithNoAds", [](M m) { return m.paidGameWithNoAds(); }, {0, 0, 1, 0, 0, 0, 0}},
        {"supportsLeague", [](M m) { return m.supportsLeague(); }, {1, 1, 1, 0, 0, 1, 1}},
        {"supportAdsControlV2", [](M m) { return m.supportAdsControlV2(); }, {0, 1, 1, 1, 1, 1, 1}},
        {"supportsLeaguesLowPointJoinLock", [](M m) { return m.supportsLeaguesLowPointJoinLock(); },
         {0, 1, 1, 1, 1, 1, 1}},
        {"supportsSilverTicketDisplay", [](M m) { return m.supportsSilverTicketDisplay(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"subscriptionGrantsGems", [](M m) { return m.subscriptionGrantsGems(); }, {0, 1, 1, 1, 0, 1, 1}},
        {"GemsUnlocked", [](M m) { return m.GemsUnlocked(); }, {0, 1, 1, 1, 1, 1, 1}},
        {"CanAccessLimitedTimeBundles", [](M m) { return m.CanAccessLimitedTimeBundles(); }, {0, 1, 1, 0, 1, 0, 0}},
        {"LTB_V2", [](M m) { return m.LTB_V2(); }, {1, 0, 0, 0, 0, 0, 0}},
        {"PiggyBankUsesGems", [](M m) { return m.PiggyBankUsesGems(); }, {0, 1, 1, 1, 1, 1, 1}},
        {"GameIsThemed", [](M m) { return m.GameIsThemed(); }, {0, 0, 0, 1, 1, 0, 0}},
        {"AvailableLimitedTimeBundlesHeader", [](M m) { return m.AvailableLimitedTimeBundlesHeader(); },
         {1, 1, 1, 1, 0, 1, 1}},
        {"SupportsGameEntryCredits", [](M m) { return m.SupportsGameEntryCredits(); }, {0, 1, 0, 1, 0, 0, 0}},
        {"IsV2LevelComplete", [](M m) { return m.IsV2LevelComplete(); }, {0, 1, 0, 0, 0, 0, 0}},
        {"AutoDailyBonusPopupWhenNotReady", [](M m) { return m.AutoDailyBonusPopupWhenNotReady(); },
         {1, 0, 0, 0, 0, 1, 1}},
        {"DailyBonusWatchAnotherEnabled", [](M m) { return m.DailyBonusWatchAnotherEnabled(); },
         {1, 0, 0, 0, 0, 1, 1}},
        {"Use2XCoinGiftRewardValue", [](M m) { return m.Use2XCoinGiftRewardValue(); }, {1, 0, 0, 0, 0, 1, 1}},
        // Alike in every title.
        {"supportsSales", [](M m) { return m.supportsSales(); }, {1, 1, 1, 1, 1, 1, 1}},
        {"supportsDailyLoginRewardPopup", [](M m) { return m.supportsDailyLoginRewardPopup(); },
         {1, 1, 1, 1, 1, 1, 1}},
        {"supportAdsControl", [](M m) { return m.supportAdsControl(); }, {1, 1, 1, 1, 1, 1, 1}},
        {"AlwaysShowOOCVideoPostStore", [](M m) { return m.AlwaysShowOOCVideoPostStore(false); },
         {1, 1, 1, 1, 1, 1, 1}},
        {"SupportsFreeHints", [](M m) { return m.SupportsFreeHints(); }, {1, 1, 1, 1, 1, 1, 1}},
        {"supportsRestoreProgression", [](M m) { return m.supportsRestoreProgression(); }, {0, 0, 0, 0, 0, 0, 0}},
        {"supportsFeatureMenu", [](M m) { return m.supportsFeatureMenu(); }, {0, 0, 0, 0, 0, 0, 0}},
        {"isKavelin", [](M m) { return m.isKavelin(); }, {0, 0, 0, 0, 0, 0, 0}},
        {"UsesSingleScene", [](M m) { return m.UsesSingleScene(); }, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (int c = 0; c < kColumns; ++c) {
        // One object answers all rows of a column. Use is not called, so title 17 stays current
        // throughout and the differences between columns come from the classes alone.
        auto meta = Make(static_cast<Column>(c));
        for (const BoolRow& row : rows)
            EXPECT_EQ(row.get(*meta), row.expected[c]) << row.name << " in " << kColumnNames[c];
    }
}

TEST_F(TitleSwitchesTest, ValuesByTitle) {
    // One entry for each column, in Column order. The titles do not split the same way in each
    // field: WDM shares the currency and alpha of ZBL but has subscription version 1 instead of 2,
    // and OMB alone moves the debug trigger.
    const struct {
        const char* fomo;
        float alpha;
        const char* banner;
        Anchor debugTrigger;
        int subscriptionVersion;
        const char* golden;
    } expected[kColumns] = {
        {"credits", 0.745f, "BOTTOM", Anchor::topCenter, 1, "golden"},
        {"gems", 0.6f, "BOTTOM", Anchor::topCenter, 2, "golden"},
        {"gems", 0.6f, "BOTTOM", Anchor::topCenter, 1, "golden"},
        {"gems", 0.6f, "BOTTOM", Anchor::topCenter, 2, "golden"},
        {"gems", 0.6f, "BOTTOM", Anchor::topCenter, 2, "membership"},
        {"credits", 0.745f, "TOP", Anchor::centerRight, 1, "golden"},
        {"credits", 0.745f, "TOP", Anchor::topCenter, 1, "golden"},
    };
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE(kColumnNames[c]);
        auto meta = Make(static_cast<Column>(c));
        EXPECT_EQ(meta->FOMOCurrencyType(), expected[c].fomo);
        EXPECT_FLOAT_EQ(meta->WindowManagerBackgroundAlpha(), expected[c].alpha);
        EXPECT_EQ(meta->BannerPlacement(), expected[c].banner);
        EXPECT_EQ(meta->DebugTriggerAlignment(), expected[c].debugTrigger);
        EXPECT_EQ(meta->SubscriptionVersion(), expected[c].subscriptionVersion);
        EXPECT_EQ(meta->GoldenSubscriptionName(), expected[c].golden);
        // From here on the expected values are the same for all columns, so they stand outside the
        // table. A title that overrides one of them needs a new field there.
        EXPECT_EQ(meta->SilverSubscriptionName(), "silver");
        EXPECT_EQ(meta->GetTitleFormat(), "{0}");
        EXPECT_DOUBLE_EQ(meta->AdsDisplayValueMultiplier(), 2.0);
        EXPECT_EQ(meta->FTUXLevel(), 2);
        EXPECT_EQ(meta->DailyChallengeVersion(), 6);
        EXPECT_EQ(meta->HighestAvailableUniqueStructureLevel(), 999999);
        EXPECT_EQ(meta->WordStreakStartCount(), 2);
    }
}

// Starting balances and the rewarded-video gems come from the title's own
// economy, which the title's economy class answers without being replaced.
TEST_F(TitleSwitchesTest, EconomyValuesByTitle) {
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE(kColumnNames[c]);
        // Shared, because Use hands one reference to the running behaviour while the test goes on
        // asking this same object.
        auto meta = std::shared_ptr<MetaGameBehavior>(Make(static_cast<Column>(c)));
        Use(static_cast<Column>(c), meta);
        GameEcon* econ = App::getGameEcon();
        // The starting expectation is the pair of general fields, which the Base column keeps to
        // the end. The branches below replace it for the titles that read their own economy's
        // fields.
        engine::Decimal coins = econ->InitialPlayerCoins;
        int gems = econ->InitialPlayerGems;
        // Stays at -1 for the Base column, which skips the video check below. The base answer to
        // RewardedVideoGemReward logs an error, and that would upset the count of zero at the end.
        int videoGems = -1;
        // This cast also succeeds for the HVS and BKV economies, as they derive from ZBLEcon, so
        // five of the seven columns take this branch.
        if (auto* quiz = dynamic_cast<ZBLEcon*>(econ)) {
            quiz->startingCoins = 777;
            quiz->startingGems = 77;
            // The quiz family takes this reward from a static setting, while the OMB and CVN
            // economies carry it as a field of their own.
            TriviaFeatureSettings::rewardedVideoGemReward = 9;
            // Base runs on the same ZBLEcon as ZBL but must ignore startingCoins and startingGems.
            // For ZBL the expected values become 777 coins, 77 gems and 9 video gems.
            if (c != Base) coins = 777, gems = 77, videoGems = 9;
        } else if (auto* phrase = dynamic_cast<OMBEcon*>(econ)) {
            phrase->startingCoins = 888;
            phrase->startingGems = 88;
            phrase->rewardedVideoGemReward = 8;
            coins = 888, gems = 88, videoGems = 8;
        } else if (auto* answers = dynamic_cast<CVNEcon*>(econ)) {
            answers->startingCoins = 999;
            answers->startingGems = 99;
            answers->rewardedVideoGemReward = 7;
            coins = 999, gems = 99, videoGems = 7;
        }
        // Setting up the economy may have logged something. From here only the answers themselves
        // are counted.
        log().Clear();
        EXPECT_EQ(meta->PlayerInitialCoins(), coins);
        EXPECT_EQ(meta->PlayerInitialGems(), gems);
        if (videoGems >= 0) {
            EXPECT_EQ(meta->RewardedVideoGemReward(), videoGems);
        }
        // A getter that asked for the wrong economy class would have replaced the cached object
        // and logged errors, so the pointer and the count together show that each title asks for a
        // class its economy already is.
        EXPECT_EQ(App::getGameEcon(), econ) << "asking for the title's own economy keeps it";
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
    }
}

// A new player record starts with the title's balances.
TEST_F(TitleSwitchesTest, NewPlayerStartsWithTheTitleBalances) {
    auto meta = std::make_shared<OMBMetaGameBehavior>();
    // The new record below is not given a meta behaviour, so the title's one has to be installed
    // as the running one before the reset.
    Use(OMB, meta);
    // Set after Use, because Use discards the economy that was cached before it and these values
    // would go with it.
    auto* econ = App::GetGameSpecificEcon<OMBEcon>();
    econ->startingCoins = 4321;
    econ->startingGems = 21;
    Player fresh;
    // The reset is what gives this record its credits. With startingCoins at 4321 it must hold
    // 4321; the gems are checked on the meta behaviour and not on the record.
    fresh.ResetPlayerCredits();
    EXPECT_EQ(fresh.credits, engine::Decimal(4321));
    EXPECT_EQ(meta->PlayerInitialGems(), 21);
}

TEST_F(TitleSwitchesTest, AdsAllowedBySceneAndOverlay) {
    // Both the active scene and the overlay count. With scene Game, a Store overlay stops ads for
    // ZBL but not for OMB, and Leagues stops them for HVS but not for CVN. LaunchScene gives false
    // even with a Game overlay, and Base refuses the plain Game case too.
    const struct {
        Column title;
        const char* activeScene;
        SceneType overlay;
        bool allowed;
    } cases[] = {
        {Base, "Game", SceneType::Game, false},
        {ZBL, "Game", SceneType::Game, true},
        {ZBL, "Game", SceneType::Store, false},
        {ZBL, "LaunchScene", SceneType::Game, false},
        {BKV, "Game", SceneType::Game, true},
        {HVS, "Game", SceneType::Leagues, false},
        {OMB, "Game", SceneType::Store, true},
        {CVN, "Game", SceneType::Leagues, true},
        {CVN, "LaunchScene", SceneType::Game, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kColumnNames[c.title]) + " " + c.activeScene);
        auto meta = Make(c.title);
        LoadActiveScene(c.activeScene);
        Step(1);
        // Set after the scene has been loaded and stepped, so that the answer sees the overlay of
        // this row.
        SceneDictator::lastOverlayedScene = c.overlay;
        EXPECT_EQ(meta->AdsAllowedByScene(), c.allowed);
    }
}

TEST_F(TitleSwitchesTest, EventsAreNotDisplayableWhileSwitchedOff) {
    ZBLMetaGameBehavior quiz;
    GameEcon& econ = *App::getGameEcon();
    // An unlock level of -1 keeps events off even at level 500, so it is not compared as a number.
    // The other values are inclusive bounds: 6 fails at level 5 and passes at 6, and 0 passes at
    // level 1.
    const struct {
        int unlock, level;
        bool displayable;
    } cases[] = {{-1, 1, false}, {-1, 500, false}, {6, 5, false}, {6, 6, true}, {0, 1, true}};
    for (const auto& c : cases) {
        econ.events_unlockLevel = c.unlock;
        App::Player()->SetLevel(c.level);
        EXPECT_EQ(quiz.isEventsDisplayable(), c.displayable) << c.unlock << " at " << c.level;
    }
}

TEST_F(TitleSwitchesTest, NoAdsButton) {
    Player& player = *App::Player();
    // Without the ads manager the bound is the economy's level 15, inclusive. With it, HVS uses
    // the unlock level 10 set below, so level 14 now shows the button and 3 does not. ZBL still
    // fails at 14 with the manager present. Removed ads hide the button in both settings.
    const struct {
        Column title;
        int level;
        bool removedAds;
        bool adsManager;
        bool shown;
    } cases[] = {
        // Without the ads manager (the cases with it come last: once made it stays).
        {Base, 40, false, false, false},
        {ZBL, 14, false, false, false},  // below the economy's 15
        {ZBL, 15, false, false, true},
        {ZBL, 30, true, false, false},
        {WDM, 30, false, false, false},  // a paid title without ads
        {BKV, 15, false, false, true},
        {HVS, 15, false, false, true},
        {OMB, 30, false, false, false},
        // The religious edition then follows the ads manager's own levels.
        {HVS, 3, false, true, false},
        {HVS, 14, false, true, true},
        {HVS, 30, true, true, false},
        {ZBL, 14, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kColumnNames[c.title]) + " level " + std::to_string(c.level));
        // The call to Instance creates the manager, so rows that need it absent must not get here.
        // Reordering the table would change their result.
        if (c.adsManager) AdsManager::Instance()->interstitialConfig.UnlockLevel = 10;
        auto meta = std::shared_ptr<MetaGameBehavior>(Make(c.title));
        Use(c.title == Base ? ZBL : c.title, meta);
        // The rows at levels 14 and 15 are chosen around this default. If it changes, they no
        // longer test the border.
        EXPECT_EQ(App::getGameEcon()->postLevelAdsControl_minLvl, 15);
        player.SetLevel(c.level);
        // The player is shared by all rows, so the level and the flag are written each time,
        // including the false ones.
        player.SetRemovedAds(c.removedAds);
        EXPECT_EQ(meta->CanShowNoAdsBtn(), c.shown);
    }
}

TEST_F(TitleSwitchesTest, GoldenTicketPacing) {
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    ASSERT_NE(handler, nullptr);
    // The rows are worked out from these two numbers, an interval of 5 levels and an unlock level
    // of 13.
    handler->_goldenTicketIntervalLevels = 5;
    handler->_goldenTicketPopupUnlockLevel = 13;
    MetaGameBehavior base;
    HVSMetaGameBehavior religious;
    // The interval counts levels since the last advert: 13 - 8 = 5 is enough, 13 - 9 = 4 is not.
    // At level 10, 10 - 5 = 5 satisfies the base, but HVS also wants level 13. The unlocked-level
    // answer is no threshold: it is true in the rows at 13 and false at 20.
    const struct {
        int level, lastAdvertised;
        bool baseInterval, hvsInterval, unlockedLevel;
    } cases[] = {
        {10, 5, true, false, false},   // below the unlock level the edition waits
        {13, 8, true, true, true},
        {13, 9, false, false, true},
        {20, -1, true, true, false},
    };
    for (const auto& c : cases) {
        App::Player()->SetLevel(c.level);
        // Static state that both behaviours read, so one assignment serves the base and the HVS
        // checks.
        KVSubscriptionManager::_LastLevelAdvertised = c.lastAdvertised;
        EXPECT_EQ(base.IsMeetGoldenTicketAdvertiseInterval(), c.baseInterval) << c.level;
        EXPECT_EQ(religious.IsMeetGoldenTicketAdvertiseInterval(), c.hvsInterval) << c.level;
        EXPECT_EQ(base.IsMeetSubscriptionUnlockedLevel(), c.unlockedLevel) << c.level;
        EXPECT_EQ(religious.IsMeetSubscriptionUnlockedLevel(), c.unlockedLevel) << c.level;
    }
}

TEST_F(TitleSwitchesTest, PiggyBankByTitle) {
    MetaGameBehavior base;
    ZBLMetaGameBehavior quiz;
    HVSMetaGameBehavior religious;
    CVNMetaGameBehavior answers;
    App::getGameEcon()->piggyBankUnlockLevel = 24;
    App::Player()->SetLevel(30);
    // Level 30 is above the unlock level of 24, yet both answers are false: the level alone gives
    // no piggy bank while there is neither a running event nor a bank component.
    EXPECT_FALSE(base.HasPiggyBank());
    EXPECT_FALSE(religious.HasPiggyBank());

    // A running event's handler, as the event controller makes it for a player who never bought.
    auto event = std::make_shared<PiggyBankHandler>();
    auto record = std::make_shared<GameEventV2>();
    record->type = PiggyBankHandler::kEventType;
    // The largest date keeps the event from having ended by the clock. The type and the end are
    // filled in before Init takes the record.
    record->timeEnd = engine::DateTime::MaxValue;
    event->Init(record);
    // The later checks work through the static instance, so the test stops here if Init did not
    // make this handler the current one.
    ASSERT_EQ(PiggyBankHandler::Instance(), event.get());
    ASSERT_FALSE(event->EventEnded);
    auto& bank = engine::GameObject::Create("Bank")->AddComponent<ZBLPiggyBankManager>();
    EXPECT_TRUE(base.HasPiggyBank());
    EXPECT_TRUE(quiz.HasPiggyBank());  // inherits the event rule
    // Separates the two rules. The base depends on the running event and turns false, while HVS
    // and CVN go on answering true from the bank and the player's level.
    event->EventEnded = true;
    EXPECT_FALSE(base.HasPiggyBank());
    EXPECT_TRUE(religious.HasPiggyBank());
    EXPECT_TRUE(answers.HasPiggyBank());
    // One below the unlock level of 24, so the level rule fails although the bank still exists.
    App::Player()->SetLevel(23);
    EXPECT_FALSE(religious.HasPiggyBank());
    // Zero switches the bank off and is not a bound that every level passes. This differs from
    // events_unlockLevel, where 0 leaves events on and -1 is the switch.
    App::getGameEcon()->piggyBankUnlockLevel = 0;  // off
    App::Player()->SetLevel(30);
    EXPECT_FALSE(answers.HasPiggyBank());
    EXPECT_FALSE(bank.IsBankFull());
    // The static instance does not keep the handler alive: once this owner lets go, Instance
    // answers null and the base rule has to cope with that.
    event.reset();
    EXPECT_EQ(PiggyBankHandler::Instance(), nullptr) << "a gone handler is no instance";
    EXPECT_FALSE(base.HasPiggyBank());
}

TEST_F(TitleSwitchesTest, QuizRulesOfTheMainQuizFamily) {
    ZBLMetaGameBehavior quiz;
    MetaGameBehavior base;
    OMBMetaGameBehavior phrase;
    Player& player = *App::Player();
    // Unequal balances show which one is read: the quiz answers 35 from the gems and the base 120
    // from the credits, in line with the "gems" and "credits" names that FOMOCurrencyType gives.
    player.credits = 120;
    player.gems = 35;
    EXPECT_EQ(quiz.FOMOCurrency(), engine::Decimal(35));
    EXPECT_EQ(base.FOMOCurrency(), engine::Decimal(120));

    const ZBLMainControllerEntry entries[] = {ZBLMainControllerEntry::normal, ZBLMainControllerEntry::questionOfTheDay,
                                              ZBLMainControllerEntry::promoCategory,
                                              ZBLMainControllerEntry::dailyQuizShow};
    for (auto entry : entries) {
        // The entry type is static, so the same quiz object changes its answer with each pass.
        // Only the normal entry allows the updates, while the base ignores how the game was
        // entered.
        ZBLMainController::entryType = entry;
        EXPECT_EQ(quiz.canShowGameSceneEventUpdates(), entry == ZBLMainControllerEntry::normal);
        EXPECT_TRUE(base.canShowGameSceneEventUpdates());
    }

    EXPECT_TRUE(quiz.canShowGoldenTicketStoreItem());
    // The first check ran without a subscription manager and this one adds it. The item is offered
    // in both cases, since the manager by itself does not mean that a golden subscription is held.
    auto& subscriptions = engine::GameObject::Create("Subs")->AddComponent<KVSubscriptionManager>();
    EXPECT_TRUE(quiz.canShowGoldenTicketStoreItem());
    (void)subscriptions;
    // A golden record that runs a day past the server clock.
    auto record = std::make_shared<SubscriptionModel>();
    // The expiry is in Unix seconds, and 24 * 3600 adds 86400 of them. It is taken from the server
    // clock so that it lies ahead of that clock however long the test has been running.
    record->expire_at = engine::Decimal(static_cast<long long>(ServerHandler::UnixServerTime()) + 24 * 3600);
    // Held by the shared handler, which is where the quiz finds it. The quiz then withdraws the
    // store item, the base still offers it and OMB does not.
    SubscriptionHandler::Instance()->currentGoldenSub = record;
    EXPECT_FALSE(quiz.canShowGoldenTicketStoreItem());
    EXPECT_TRUE(base.canShowGoldenTicketStoreItem());
    EXPECT_FALSE(phrase.canShowGoldenTicketStoreItem());

    // With no quiz screen there is no timer that could hold the interstitial back, so the answer
    // is true.
    EXPECT_TRUE(quiz.CanShowUnPauseInterstitial());
    auto& screen = engine::GameObject::Create("Quiz")->AddComponent<ZBLGameplayUI>();
    auto& timer = screen.gameObject().AddComponent<ZBLTimerDisplay>();
    screen.timer = &timer;
    // A timer that is present but disabled does not block. Only the enabled one below does, and
    // only for the quiz: the base still answers true with the same timer running.
    timer.SetEnabled(false);
    EXPECT_TRUE(quiz.CanShowUnPauseInterstitial());
    timer.SetEnabled(true);
    EXPECT_FALSE(quiz.CanShowUnPauseInterstitial());
    EXPECT_TRUE(base.CanShowUnPauseInterstitial());
}

}  // namespace
