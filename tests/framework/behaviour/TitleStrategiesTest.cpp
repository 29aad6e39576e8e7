// The strategies and the economy class chosen by title, the economy cache,
// and the base answers that titles inherit.
#include <gtest/gtest.h>

#include <typeindex>

#include "core/app/SceneDictator.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/TypeRegistry.h"
#include "store/catalogue/PackageDefinitions.h"
#include "store/purchases/PurchaseModel.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/behaviour/CVNGameplayBehavior.h"
#include "framework/behaviour/CVNHackBehavior.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HVSHackBehavior.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "framework/behaviour/OMBGameplayBehavior.h"
#include "framework/behaviour/OMBHackBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "framework/behaviour/ZBLGameplayBehavior.h"
#include "framework/behaviour/ZBLHackBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/answers/CVNEcon.h"
#include "titles/editions/BKVEcon.h"
#include "titles/editions/HVSEcon.h"
#include "titles/phrase/OMBEcon.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

// The type is passed separately because a void pointer carries no runtime type. A null object
// gives "none" without asking the registry.
std::string ClassOf(const void* object, const std::type_info& type) {
    return object ? engine::TypeRegistry::ClassNameOf(std::type_index(type)) : "none";
}
// On a polymorphic class typeid(*p) yields the class of the object itself, not the one the pointer
// declares, so a strategy held through its base is reported under its own name. The null test
// comes first because typeid of a dereferenced null pointer to such a class throws
// std::bad_typeid.
template <class T>
std::string ClassOf(const std::shared_ptr<T>& p) {
    return p ? ClassOf(p.get(), typeid(*p)) : "none";
}

class TitleStrategiesTest : public framework_test::FrameworkTest {};

TEST_F(TitleStrategiesTest, StrategiesAndEconomyByTitle) {
    // Titles share classes column by column: 24 differs from 17 only in its meta class, while 25
    // keeps only the gameplay class of 17. Titles 18 and 20 get no strategies, yet still receive a
    // plain GameEcon.
    const struct {
        int title;
        const char *gameplay, *meta, *hack, *econ;
    } cases[] = {
        {17, "ZBLGameplayBehavior", "ZBLMetaGameBehavior", "ZBLHackBehavior", "ZBLEcon"},
        {19, "OMBGameplayBehavior", "OMBMetaGameBehavior", "OMBHackBehavior", "OMBEcon"},
        {23, "CVNGameplayBehavior", "CVNMetaGameBehavior", "CVNHackBehavior", "CVNEcon"},
        {24, "ZBLGameplayBehavior", "WDMMetaGameBehavior", "ZBLHackBehavior", "ZBLEcon"},
        {25, "ZBLGameplayBehavior", "HVSMetaGameBehavior", "HVSHackBehavior", "HVSEcon"},
        {26, "ZBLGameplayBehavior", "BKVMetaGameBehavior", "ZBLHackBehavior", "BKVEcon"},
        {18, "none", "none", "none", "GameEcon"},
        {20, "none", "none", "none", "GameEcon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SetTitle(c.title);
        // Built directly, because App::getBehavior keeps the object it built first and would not
        // follow the title from row to row.
        GameBehavior behavior(App::Game());
        EXPECT_EQ(ClassOf(behavior.gameplayBehavior), c.gameplay);
        EXPECT_EQ(ClassOf(behavior.metaGameBehavior), c.meta);
        EXPECT_EQ(ClassOf(behavior.hackBehavior), c.hack);
        // With an empty cache the getter has to choose a class for this row. Otherwise an economy
        // from an earlier row could stay, since an edition's economy also passes for a main-quiz
        // one.
        App::myGameEcon.reset();
        GameEcon* econ = App::getGameEcon();
        // Compares the exact runtime class, so an economy derived from the expected one fails
        // here, where a dynamic_cast would let it through.
        EXPECT_EQ(ClassOf(econ, typeid(*econ)), c.econ);
        EXPECT_TRUE(App::DoesEconMatchGame());
        EXPECT_TRUE(behavior.RandomizedChallengeParsing());
    }
    // The editions answer as the main quiz unless they override.
    EXPECT_NE(dynamic_cast<ZBLMetaGameBehavior*>(GameBehavior(Kavelin::GameNames(26)).metaGameBehavior.get()), nullptr);
}

TEST_F(TitleStrategiesTest, EconomyCacheFollowsTheTitle) {
    App::myGameEcon.reset();
    EXPECT_FALSE(App::DoesEconMatchGame());

    SetTitle(25);  // a plain main-quiz economy does not suit the religious edition
    // Planted by hand, since getGameEcon would pick the class for title 25 itself. The getter then
    // replaces the planted object, which leaves earlier pointers to it dangling.
    App::myGameEcon = std::make_unique<ZBLEcon>();
    EXPECT_FALSE(App::DoesEconMatchGame());
    EXPECT_NE(dynamic_cast<HVSEcon*>(App::getGameEcon()), nullptr);

    SetTitle(17);  // an edition's economy is a main-quiz economy
    // The HVSEcon built for title 25 is still cached and title 17 accepts it, so both getters hand
    // back the same pointer. The match runs one way: derived for base passes, base for derived
    // does not.
    GameEcon* edition = App::getGameEcon();
    EXPECT_TRUE(App::DoesEconMatchGame());
    EXPECT_EQ(App::getGameEcon(), edition);
    EXPECT_EQ(App::GetGameSpecificEcon<ZBLEcon>(), edition);
    // A replacement logs errors, so a count of zero confirms that GetGameSpecificEcon kept the
    // cached economy.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);

    SetTitle(26);
    App::myGameEcon = std::make_unique<HVSEcon>();  // another edition's does not
    EXPECT_NE(dynamic_cast<BKVEcon*>(App::getGameEcon()), nullptr);
}

// A replacement logs the two lines and holds its constructor defaults until
// the next knob read.
TEST_F(TitleStrategiesTest, AskingForAnotherEconomyClassReplacesIt) {
    SetTitle(17);
    // Both knobs differ from the OMBEcon defaults, 90 against 120 for the hint and 3 against 14
    // for the gems, so the values below tell whether the knobs have been read.
    StoreKnobs(R"({"hint_cost": 90, "initial_gems": 3})");
    App::myGameEcon.reset();
    App::getGameEcon()->ReadFromKnobs();
    ASSERT_EQ(App::getGameEcon()->HintCost(), engine::Decimal(90));

    // The cached ZBLEcon is no OMBEcon, so this request discards it and installs a new economy
    // although the title has not changed. The cache keeps ownership, and the returned pointer
    // lasts until the next replacement.
    OMBEcon* phrase = App::GetGameSpecificEcon<OMBEcon>();
    ASSERT_NE(phrase, nullptr);
    EXPECT_EQ(App::myGameEcon.get(), phrase);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "required type of OMBEcon"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "type of ZBLEcon"));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(phrase->HintCost(), engine::Decimal(120));
    EXPECT_EQ(phrase->InitialPlayerGems, 14);
    // Knob values do not carry over to a replacement. Only this second read brings the hint cost
    // from 120 back to 90.
    phrase->ReadFromKnobs();
    EXPECT_EQ(phrase->HintCost(), engine::Decimal(90));
}

TEST_F(TitleStrategiesTest, BehaviourIsBuiltOnceForTheRun) {
    SetTitle(19);
    // The first call decides the strategies, here those of title 19, and they stay after the
    // switch to 17. The economy differs in this: it is matched against the title when asked for.
    GameBehavior* behavior = App::getBehavior();
    SetTitle(17);
    EXPECT_EQ(App::getBehavior(), behavior);
    EXPECT_NE(dynamic_cast<OMBMetaGameBehavior*>(behavior->metaGameBehavior.get()), nullptr);
}

TEST_F(TitleStrategiesTest, PopupScenesAndOverlays) {
    MetaGameBehavior base;
    for (int t = 0; t <= 12; ++t) {
        auto type = static_cast<SceneType>(t);
        EXPECT_EQ(base.ArePopupsAllowedForSceneType(type), type == SceneType::Lobby || type == SceneType::Game) << t;
        SceneDictator::lastOverlayedScene = type;
        EXPECT_EQ(base.getOverlayedSceneType(), type);
        // This answer rests on the numeric order of SceneType: 2 gives false and 3 gives true.
        // Moving an enumerator across that border changes which scenes count as overlays.
        EXPECT_EQ(base.overlaySceneShowing(), t > 2) << t;
    }
}

TEST_F(TitleStrategiesTest, SpendSourceKeyByTitle) {
    MetaGameBehavior base;
    const struct {
        int title;
        bool sink;
    } cases[] = {{17, false}, {24, false}, {26, false}, {19, true}, {23, true}, {25, true}, {0, true},
                 {13, true},  {20, true},  {27, true},  {99, false}, {100, true}, {1, false}, {18, false}};
    // One base object serves all rows, because the answer follows the current title and not the
    // class. The numbers form no single range: 25 gives true between 24 and 26, which give false.
    for (const auto& c : cases) {
        SetTitle(c.title);
        EXPECT_EQ(base.AdoptNewCurrencySourcePropKey(), c.sink) << c.title;
    }
}

TEST_F(TitleStrategiesTest, EconomyBackedAnswers) {
    MetaGameBehavior base;
    // Refers to the cached economy itself, so the field writes below reach the base answers at
    // once. The reference is good only while the cache is not replaced, so the title is left alone
    // here.
    GameEcon& econ = *App::getGameEcon();
    econ.events_unlockLevel = -1;
    EXPECT_FALSE(base.isEventsDisplayable());
    econ.events_unlockLevel = 1;
    EXPECT_TRUE(base.isEventsDisplayable());  // the level is 1 without a player record
    econ.dbFtuxLevel = 1;
    EXPECT_TRUE(base.IsDailyBonusAvailable());
    EXPECT_TRUE(base.IsDailyBonusFtuxAvailable());
    // The bound is inclusive: level 1 passes a dbFtuxLevel of 1 and fails one of 2.
    econ.dbFtuxLevel = 2;
    EXPECT_FALSE(base.IsDailyBonusAvailable());
    econ.InitialPlayerGoldenCurrency = 4;
    econ.hintTutorialLevel = 9;
    EXPECT_EQ(base.PlayerInitialGoldenCurrency(), 4);
    EXPECT_EQ(base.HintTutorialLevel(), 9);
}

TEST_F(TitleStrategiesTest, TextsAndTables) {
    MetaGameBehavior base;
    EXPECT_EQ(base.LeaguesBenefitsDescription(), "Free Coins each day when earning first League Points");
    EXPECT_EQ(base.LeagueHints().size(), 6u);
    EXPECT_EQ(base.LocalEventHandlerTypeLookup().at("FOMOPackEventFeature"), "FOMOPackEventHandler");
    EXPECT_FALSE(base.DefaultEventTypes().has_value());
    // The result is called two lines on, so a null must end the test here. EXPECT would carry on
    // and make the call.
    ASSERT_NE(base.getDefinitions("PackageDefinitions"), nullptr);
    EXPECT_EQ(base.getDefinitions("PackageDefinitions")()->TypeKey(), "PackageDefinitions");
    auto gems = base.CustomGemCreditPacks();
    ASSERT_EQ(gems.size(), 4u);
    EXPECT_EQ(gems[3]["id"], "id_gems4");
    EXPECT_EQ(gems[3]["gems"], 112);
    EXPECT_EQ(engine::Dump(gems[0]["sale_price"]), "4.99");
    const struct {
        const char* name;
        int index;
    } order[] = {{"Bonus Reweards", 0}, {"bundles", 0}, {"NoAds", 1}, {"COIN DEALS", 3}, {"GEMS", 4}, {"other", 0}};
    for (const auto& o : order) EXPECT_EQ(base.GetStoreCategoryOrderIndexByCategoryName(o.name), o.index) << o.name;

    std::vector<PurchaseModel> packs(5);
    const float prices[] = {0.99f, 1.99f, 29.99f, 74.99f, 4.99f};
    for (int i = 0; i < 5; ++i) packs[i].sale_price = prices[i];
    // The credit filter drops 1.99, 29.99 and 74.99 and keeps the other two in their given order,
    // while the gem filter below passes all five.
    auto kept = base.FilterStoreCreditPacksPerGame(packs);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FLOAT_EQ(kept[0].sale_price, 0.99f);
    EXPECT_FLOAT_EQ(kept[1].sale_price, 4.99f);
    EXPECT_EQ(base.FilterStoreGemPacksPerGame(packs).size(), 5u);
}

// The base operations that a title should override log fixed texts.
TEST_F(TitleStrategiesTest, BaseOperationsReportMissingTitleLogic) {
    // Some expected texts name the running game, so the title is set before the calls.
    SetTitle(17);
    MetaGameBehavior meta;
    GameplayBehavior gameplay;
    HackBehavior hack;
    std::string builder;
    const struct {
        const char* name;
        // The lambdas capture the locals by reference and run in the loop below, so those objects
        // must outlive the table. Some also check the fallback value that comes with the message.
        std::function<void()> call;
        engine::LogLevel level;
        const char* text;
    } cases[] = {
        {"wild weekend", [&] { meta.WildWeekedOnContinue(); }, engine::LogLevel::Error,
         "Continue wild weekend but no behavior has been declared"},
        {"chapters", [&] { meta.SaveLevelsFromChaptersCurrentGame(engine::Json::array(), "en"); },
         engine::LogLevel::Warning,
         "Trying to save levels from chapter for current game but not behavior has been specified for this game"},
        {"share prefix", [&] { EXPECT_EQ(meta.GetUrlSharePrefix(), "Game Url Not Set"); }, engine::LogLevel::Error,
         "URL share prefix has not been set, check other games behavior classes for explamples"},
        {"all levels", [&] { meta.SaveAllLevelsForCurrentGame(engine::Json::array()); }, engine::LogLevel::Error,
         "No behavior set for SaveAllLevelsForCurrentGame in Zorbalee"},
        {"scene type", [&] { EXPECT_EQ(meta.getActiveSceneType(), SceneType::Minigame); }, engine::LogLevel::Error,
         "Requesting scene type for Zorbalee but behavior logic has not been set up, please overload this method for "
         "proper interactions"},
        {"video gems", [&] { EXPECT_EQ(meta.RewardedVideoGemReward(), 0); }, engine::LogLevel::Error,
         "Please override Rewarded Video Gem Reward in metabehavior. Returning default value 0"},
        {"hint", [&] { gameplay.OnClick_UseHint(); }, engine::LogLevel::Error,
         "No behavior set for onclick Use hint in Zorbalee"},
        {"mega hint", [&] { gameplay.OnClick_UseMegaHint(); }, engine::LogLevel::Error,
         "No behavior set for onclick Use mega hint in Zorbalee"},
        {"picker hint", [&] { gameplay.OnClick_UsePickerHint(); }, engine::LogLevel::Error,
         "No behavior set for onclick Use picker hint in Zorbalee"},
        {"chapter name", [&] { EXPECT_EQ(hack.SR_ChapterName(), "Sr_chapter overload not set"); },
         engine::LogLevel::Info, "Sr_chapter overload not set"},
        {"reload", [&] { hack.ReloadGameplayLevel(); }, engine::LogLevel::Error,
         "ReloadGameplayLevel not implemented for current game."},
        {"complete level", [&] { hack.Hack_CompleteLevelBehavior(); }, engine::LogLevel::Error,
         "Complete Level Hack Not Implemented"},
        {"complete chapter", [&] { hack.Hack_CompleteChapterBehavior(); }, engine::LogLevel::Error,
         "Complete Chapter Hack Not Implemented"},
        {"restart", [&] { hack.Hack_RestartLevel(); }, engine::LogLevel::Error, "Restart Level Hack Not Implemented"},
        {"level info", [&] { hack.AppendGameLevelInfo(builder); }, engine::LogLevel::Warning,
         "trying to append game level info but no behavior has been specified for this game"},
        {"categories info", [&] { hack.AppendCategoriesInfo(builder); }, engine::LogLevel::Warning,
         "trying to append categories info but no behavior has been specified for this game"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that a message from an earlier call cannot satisfy this one.
        log().Clear();
        c.call();
        EXPECT_TRUE(log().Contains(c.level, c.text)) << c.name;
    }
}

TEST_F(TitleStrategiesTest, GameplayValues) {
    GameplayBehavior base;
    // The scale does not simply shrink with the count: 7 tiles give 0.75 and 8 give 0.7, but 9
    // return to full size.
    const struct {
        int tiles;
        float scale;
    } scales[] = {{6, 1.0f}, {7, 0.75f}, {8, 0.7f}, {9, 1.0f}};
    for (const auto& s : scales) EXPECT_FLOAT_EQ(base.SetWordTileScale(s.tiles), s.scale) << s.tiles;
    // The three escaped bytes are the UTF-8 form of the infinity sign, which keeps the text
    // independent of the source file's encoding.
    EXPECT_EQ(base.InfinityText(), "Level <b><size=15>\xE2\x88\x9E</size></b>");
    EXPECT_TRUE(base.SupportAdvancedPlayerPopup());
    for (GameplayBehavior* title : std::initializer_list<GameplayBehavior*>{
             new ZBLGameplayBehavior, new OMBGameplayBehavior, new CVNGameplayBehavior}) {
        EXPECT_FALSE(title->SupportAdvancedPlayerPopup());
        // The loop owns these raw pointers. EXPECT does not leave the test on failure, so the
        // delete is still reached.
        delete title;
    }
}

TEST_F(TitleStrategiesTest, LimitedTimeBundleCountIsStoredAtOnce) {
    ZBLMetaGameBehavior quiz;
    EXPECT_EQ(quiz.timesShownThisSession(), 0);
    quiz.SetTimesShownThisSession(3);
    EXPECT_EQ(quiz.timesShownThisSession(), 3);
    // Reads the stored key directly, to show that the setter wrote through to the preferences and
    // did not only change a member.
    EXPECT_EQ(CPlayerPrefs::GetInt("ltbtotal"), 3);
    EXPECT_FALSE(OMBMetaGameBehavior::hasShownBenefitsWindowThisSession);
    EXPECT_FALSE(CVNMetaGameBehavior::hasShownBenefitsWindowThisSession);
}

}  // namespace
