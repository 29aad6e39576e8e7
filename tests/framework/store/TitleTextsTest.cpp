// The titles' texts, live-event registries, tracking properties, interstitial
// contexts, store category order, counter positions and addresses.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app/AppConfigs.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "core/util/DateTimeCheat.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "services/AdjustPlugin.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/framework/store/StoreFixture.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNPlayer.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

namespace {
using engine::Json;
using store_test::MakeTitle;

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    // The comma depends on whether anything has been written yet, so "en" and "es" give "en,es"
    // and an empty list gives an empty string.
    for (const auto& i : items) out += (out.empty() ? "" : ",") + i;
    return out;
}

std::string MapText(const std::optional<MetaGameBehavior::TypeNameMap>& map) {
    // A missing map reads "none" and an empty one "{}", so the tables can tell a title that
    // supplies no registry from one that supplies a registry with no entries.
    if (!map) return "none";
    std::string out = "{";
    for (const auto& [k, v] : *map) out += k + "=" + v + ";";
    return out + "}";
}

class TitleTextsTest : public store_test::StoreTest {};

TEST_F(TitleTextsTest, TextsByTitle) {
    const struct {
        int title;
        // The share texts are expected with their {0} placeholder still in place: the behaviour
        // returns the pattern and does not fill it in.
        const char *share, *shareShot, *apple, *appleUpper, *currencyKey, *benefits, *languages, *hintKey;
        size_t hints;
    } cases[] = {
        {0, "Game Url Not Set", "I found a new word game! {0}", "League Points", "LEAGUE POINTS", "golden_apples_meta",
         "Free Coins each day when earning first League Points", "en", "league_loading_hint_1", 6},
        {17, "https://{0}/", "I found a new trivia game! {0}", "Stars", "STARS", "stars_meta",
         "Free Coins each day when earning first Stars", "en,es", "zbl_league_loading_hint", 1},
        {24, "https://{0}/", "I found a new trivia game! {0}", "Stars", "STARS", "stars_meta",
         "Free Coins each day when earning first Stars", "en,es", "zbl_league_loading_hint", 1},
        {25, "https://{0}/", "I found a new trivia game! {0}", "Stars", "STARS", "radiance_meta",
         "Free Coins each day when earning first Stars", "en,es,pt", "zbl_league_loading_hint", 1},
        {26, "https://{0}/", "I found a new trivia game! {0}", "Stars", "STARS", "stars_meta",
         "Free Coins each day when earning first Stars", "en", "zbl_league_loading_hint", 1},
        {19, "https://{0}/", "I found a new word game! {0}", "Stars", "STARS", "stars_meta",
         "Collect Stars to raise your\nclub's seasonal rank.", "en,es,de,fr", "omb_league_loading_hint", 1},
        {23, "https://{0}/", "I found a new word game! {0}", "Stars", "STARS", "stars_meta",
         "Collect Stars to raise your\nclub's seasonal rank.", "en,es,de,fr", "omb_league_loading_hint", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // StartTitle is not needed for these texts; the behaviour alone supplies them, without a
        // player or economy made for the title.
        auto meta = MakeTitle(c.title).meta;
        EXPECT_EQ(meta->GetUrlSharePrefix(), c.share);
        EXPECT_EQ(meta->GetShareTextScreenShot(), c.shareShot);
        EXPECT_EQ(meta->GetGoldenAppleNameForGame(), c.apple);
        EXPECT_EQ(meta->GetGoldenAppleNameForGameUpper(), c.appleUpper);
        EXPECT_EQ(meta->GetSpecialCurrencyLocalizationKey(), c.currencyKey);
        EXPECT_EQ(meta->LeaguesBenefitsDescription(), c.benefits);
        EXPECT_EQ(Join(meta->GetSupportedLanguageNames()), c.languages);
        const auto hints = meta->LeagueHints();
        // Stops the test on a wrong count, because the next line reads the first hint and an empty
        // list would make that access invalid.
        ASSERT_EQ(hints.size(), c.hints);
        EXPECT_EQ(hints[0].first, c.hintKey);
        // These three texts stand outside the table because they are the same for the base and for
        // each title listed.
        EXPECT_EQ(meta->GetCoinStoreBannerText(), "COIN DEALS");
        EXPECT_EQ(meta->GetDailyBonusNotificationTitle(), "DAILY BONUS IS READY");
        EXPECT_EQ(meta->GetDailyBonusNotificationMessage(), "Your Free Coins are ready to be collected! Log in now!");
    }
    // The first half of a hint is its localization key and the second its default text. Titles 19
    // and 23 share the key omb_league_loading_hint, and 17, 24, 25 and 26 share the other one.
    EXPECT_EQ(MakeTitle(17).meta->LeagueHints()[0].second, "Earn League Points by answering questions correctly!");
    EXPECT_EQ(MakeTitle(23).meta->LeagueHints()[0].second, "Earn stars each level from your remaining tokens!");
}

TEST_F(TitleTextsTest, LevelTextsForTracking) {
    // Without a round in play the text is the player's level, which StartTitle sets to 12 below.
    // In titles 19 and 23 a controller with a current game takes precedence, so a trackingLevel of
    // 40 gives "40". The base ignores the player and returns its fixed text.
    const struct {
        int title;
        int roundLevel;  // 0: no controller
        const char* text;
    } cases[] = {{0, 0, "Game Name Not Set"}, {17, 0, "12"}, {26, 0, "12"}, {19, 0, "12"},
                 {19, 40, "40"},          {23, 0, "12"},  {23, 33, "33"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + " " + std::to_string(c.roundLevel));
        auto title = StartTitle(c.title, 1000, 12);
        engine::GameObject* go = engine::GameObject::Create("Round");
        // Title 19 gets the phrase controller and any other row with a round level gets the
        // answers controller, so a further title with its own controller would need a branch here.
        if (c.roundLevel && c.title == 19) {
            auto& phrase = go->AddComponent<OMBGameplayController>();
            phrase.currentGame = std::make_shared<OMBGameplayState>();
            phrase.currentGame->trackingLevel = c.roundLevel;
        } else if (c.roundLevel) {
            auto& game = go->AddComponent<CVNGameplayController>();
            game.currentGame = std::make_shared<CVNGameplayState>();
            game.currentGame->trackingLevel = c.roundLevel;
        }
        EXPECT_EQ(title.meta->GetLevelForTracking(), c.text);
        EXPECT_EQ(title.meta->GetLevelNameForTracking(), c.text);
        // The round object is removed at once, so that the row {23, 0}, which follows the row with
        // level 40, finds no controller and falls back to the player's level.
        engine::DestroyImmediate(go);
    }
}

TEST_F(TitleTextsTest, EventRegistriesByTitle) {
    const std::string base =
        "{FOMOPackEventFeature=FOMOPackEventHandler;LocalGameEventExampleFeature=LocalGameEventExampleEventHandler;"
        "ZBLPromoCategoriesHandler=ZBLPromoCategoriesProxyEventHandler;}";
    const std::string bigQuiz = "{BigQuiz=ZBLBigQuizEvent;PiggyBank=PiggyBankHandler;}";
    const struct {
        int title;
        // Three separate registries: the defaults, the lookup by event type and the local events.
        // The first two may be absent, while the local one is a plain map that each title fills.
        // Title 25 has an empty lookup, not a missing one, and title 23 adds its own lookup entry
        // but keeps the base's local map.
        std::string defaults, lookup, local;
    } cases[] = {
        {0, "none", "none", base},
        {17, "none", "none", base},
        {24, "none", "none", base},
        {26, "none", "none", base},
        {25, "{WeekendWorship=WeekendWorshipEventHandler;}", "{}",
         "{HVSPromoCategoriesHandler=HVSPromoCategoriesProxyEventHandler;"
         "LocalGameEventExampleFeature=LocalGameEventExampleEventHandler;}"},
        {19, bigQuiz, "{}",
         "{FOMOPackEventFeature=FOMOPackEventHandler;LocalGameEventExampleFeature=LocalGameEventExampleEventHandler;"
         "OMBPromoCategoriesHandler=OMBPromoCategoriesProxyEventHandler;}"},
        {23, bigQuiz, "{ProgressiveIapSale=KVProgressiveIAPHandler;}", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto meta = MakeTitle(c.title).meta;
        EXPECT_EQ(MapText(meta->DefaultEventTypes()), c.defaults);
        EXPECT_EQ(MapText(meta->EventHandlerTypeLookup()), c.lookup);
        auto local = meta->LocalEventHandlerTypeLookup();
        EXPECT_EQ(MapText(local), c.local);
        local.clear();  // each call builds a new map
        EXPECT_EQ(MapText(meta->LocalEventHandlerTypeLookup()), c.local);
    }
}

TEST_F(TitleTextsTest, EarlyUnlockedCategoriesJoinThePlayerProperties) {
    const struct {
        const char* name;
        std::vector<std::string> early;
        // Whether the properties already hold the key before the call. The "kept" row shows that
        // an existing value wins over the player's list and is not merged with it.
        bool present;
        // With an empty list the key is left out altogether, rather than written as an empty
        // array.
        const char* expected;
    } cases[] = {
        {"added", {"Geography", "Music"}, false, R"({"early_unlocked_categories":["Geography","Music"]})"},
        {"kept", {"Geography"}, true, R"({"early_unlocked_categories":["Old"]})"},
        {"empty list", {}, false, R"({})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto title = StartTitle(17);
        auto& parser = engine::GameObject::Create("Parser")->AddComponent<ZBLDataParser>();
        // The manager is given a pointer to the parser that owns it, so both go together when the
        // parser's game object is destroyed. It has to exist before the next line can fill in its
        // category list.
        parser.playerPersistance = std::make_unique<ZBLPlayerPersistenceManager>(&parser);
        parser.playerPersistance->_earlyUnlockedCategories = c.early;
        Json properties = Json::object();
        if (c.present) properties["early_unlocked_categories"] = Json::array({"Old"});
        title.meta->AppendGameSpecificProperties(properties);
        EXPECT_EQ(engine::Dump(properties), c.expected);
        // Removing the parser leaves each row with only its own question bank. The loop further
        // down relies on this too, since title 17 must find no bank there.
        engine::DestroyImmediate(&parser.gameObject());
    }
    // Without the question bank nothing is added, and other titles add nothing.
    for (int t : {17, 19, 23}) {
        auto title = StartTitle(t);
        Json properties = Json::object();
        title.meta->AppendGameSpecificProperties(properties);
        EXPECT_EQ(engine::Dump(properties), "{}") << t;
    }
}

TEST_F(TitleTextsTest, UserProperties) {
    // The tests below keep one title at a time running: each StartTitle replaces the player and
    // the installed behaviour, so record changes have to follow the call for the title they belong
    // to.
    auto quiz = StartTitle(17);
    Json props = Json::object();
    quiz.meta->AppendUserProperties("Any", props);
    // Before attribution; the bonus handler is made on first use, at level 0.
    EXPECT_EQ(engine::Dump(props), R"({"Bonus Level":0,"Adjust Adset Name":"none"})");

    engine::GameObject* go = engine::GameObject::Create("Progress");
    // The experts entry depends on this component being present. Before it the key is absent,
    // afterwards it is reported even with a count of 0. The key ends in a space, which the
    // expected text has to keep.
    auto& experts = go->AddComponent<ZBLExpertsController>();
    App::player->_bonusRewardPoints = 2600;  // level 4
    // A new object for each call, so the dump shows only what this call added and in the order it
    // was added.
    props = Json::object();
    quiz.meta->AppendUserProperties("Any", props);
    EXPECT_EQ(engine::Dump(props), R"({"Lifetime Experts Unlocked ":0,"Bonus Level":4,"Adjust Adset Name":"none"})");
    // The count is the number of entries in the map, so two different keys give 2 even though
    // their progress data is blank.
    experts.myExperts.put("a", ZBLExpertProgressData());
    experts.myExperts.put("b", ZBLExpertProgressData());
    AdjustPlugin::Attribution_adgroup = "spring_push";
    props = Json::object();
    quiz.meta->AppendUserProperties("Any", props);
    EXPECT_EQ(engine::Dump(props),
              R"({"Lifetime Experts Unlocked ":2,"Bonus Level":4,"Adjust Adset Name":"spring_push"})");

    auto phrase = StartTitle(19);
    // The unchecked cast holds because MakePlayer builds an OMBPlayer for title 19. It would be
    // invalid after starting a title with another player class.
    auto& phraseRecord = static_cast<OMBPlayer&>(*App::player);
    phraseRecord.standardLevelsCompleteSuccess = 2;
    phraseRecord.standardLevelsPlayed = 3;
    props = Json::object();
    phrase.meta->AppendUserProperties("Any", props);
    // Two successes out of three levels played are 66.666... percent, reported as a string rounded
    // to two decimals and not as a number.
    EXPECT_EQ(engine::Dump(props), R"({"Correct Answer Percentage":"66.67"})");

    // The answers title's own record reports the same share.
    auto answers = StartTitle(23);
    auto& record = static_cast<CVNPlayer&>(*App::player);
    record.standardLevelsCompleteSuccess = 2;
    record.standardLevelsPlayed = 3;
    // Set after StartTitle, which drops the economy; a flag set earlier would be lost with it.
    App::GetGameSpecificEcon<CVNEcon>()->threeXsNoPointsEnabled = true;
    // The retry count comes from the stored preferences, not from the player record, so it is
    // written under the economy's key.
    CPlayerPrefs::SetInt(CVNEcon::kLifetimeRetrysKey, 6);
    props = Json::object();
    answers.meta->AppendUserProperties("Any", props);
    EXPECT_EQ(engine::Dump(props), R"({"Correct Answer Percentage":"66.67","3XNP Enabled":true,"Lifetime Retry":6})");
}

TEST_F(TitleTextsTest, PurchaseTracking) {
    PurchaseModel plain;
    PurchaseModel stars;
    // A golden_currency reward is what makes "Star Amount" appear, with its amount of 25 as the
    // value. For the plain purchase the key is left out, not sent as 0.
    stars.AddReward("golden_currency", 25);
    const struct {
        int title;
        SceneType scene;
        // The daily flag in the output needs the scene as well: title 19 in the lobby reports
        // false although the mode and the controller are set. Title 23 has no such entry, even
        // with the same setup.
        bool dailyPhrase;  // the phrase-of-the-day mode with its controller playing
        const PurchaseModel* purchase;
        const char* expected;
    } cases[] = {
        {17, SceneType::Game, false, &plain, R"({"Question of the Day":false,"Current Gems":40,"Current Stars":7})"},
        {25, SceneType::Game, false, &stars,
         R"({"Question of the Day":false,"Current Gems":40,"Current Stars":7,"Star Amount":25})"},
        {19, SceneType::Game, false, &plain, R"({"Current Gems":40,"Current Stars":7,"Daily Phrases":false})"},
        {19, SceneType::Game, true, &stars,
         R"({"Current Gems":40,"Current Stars":7,"Star Amount":25,"Daily Phrases":true})"},
        {19, SceneType::Lobby, true, &plain, R"({"Current Gems":40,"Current Stars":7,"Daily Phrases":false})"},
        {23, SceneType::Game, true, &stars, R"({"Current Gems":40,"Current Stars":7,"Star Amount":25})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + (c.dailyPhrase ? " daily" : ""));
        auto title = StartTitle(c.title);
        title.probe->scene = c.scene;
        // StartTitle has just made a new player, so the balances are written after it. They
        // reappear in the output as "Current Gems" 40 and "Current Stars" 7.
        App::player->gems = 40;
        App::player->_stars = 7;
        engine::GameObject* go = engine::GameObject::Create("Daily");
        if (c.dailyPhrase) {
            // The mode is static and outlives the controller object, which is why it is put back
            // to normal at the end of the row. Otherwise the next row would start in the daily
            // mode.
            OMBGameplayController::currentGameplayMode = OMBGameplayMode::qotd;
            go->AddComponent<OMBPhraseOfTheDayController>().Status->IsPlaying = true;
        }
        Json tracking = Json::object();
        title.meta->AppendPurchaseTracking(tracking, *c.purchase);
        // The whole dump is compared, so entry order counts: the general entries for gems and
        // stars come after the quiz titles' flag but before the phrase title's flag.
        EXPECT_EQ(engine::Dump(tracking), c.expected);
        OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
        engine::DestroyImmediate(go);
    }
    // The question of the day while it is played.
    auto quiz = StartTitle(17);
    // The manager is created only after the table has run, because the rows for titles 17 and 25
    // expect "Question of the Day" to be false.
    engine::GameObject::Create("Qotd")->AddComponent<ZBLQuestionOfTheDayManager>().Status->playing = true;
    Json tracking = Json::object();
    quiz.meta->AppendPurchaseTracking(tracking, plain);
    EXPECT_TRUE(engine::GetBool(tracking, "Question of the Day"));
}

TEST_F(TitleTextsTest, GlobalsAndSessionEnd) {
    auto quiz = StartTitle(17);
    Json globals = Json::object();
    quiz.meta->InjectGameSpecificGlobals(globals);
    EXPECT_EQ(engine::Dump(globals), R"({"Install Referrer":"no_campaign"})");
    auto& sale = engine::GameObject::Create("Sale")->AddComponent<ZBLGemSaleController>();
    // No level requirement and a window from yesterday to tomorrow put the sale in progress. The
    // ASSERT below confirms this first, so a missing "EA Gem Sale" entry can only come from the
    // globals themselves.
    sale.unlockLevel = 0;
    sale.startTime = DateTimeCheat::Now().AddDays(-1);
    sale.endTime = DateTimeCheat::Now().AddDays(1);
    ASSERT_TRUE(sale.IsActive());
    globals = Json::object();
    quiz.meta->InjectGameSpecificGlobals(globals);
    EXPECT_EQ(engine::Dump(globals), R"({"Install Referrer":"no_campaign","EA Gem Sale":true})");

    for (int t : {17, 19, 23, 26}) {
        SCOPED_TRACE(t);
        auto title = StartTitle(t);
        // The ad details are set for each title in the loop, yet only 26 reports them. The empty
        // result for 17, 19 and 23 is thus a choice of the title and not a lack of data.
        title.meta->AdsType = "Rewarded";
        title.meta->AdsNetwork = "NetA";
        title.meta->AdsNetworkID = "unit-7";
        Json session = Json::object();
        title.meta->AddSessionEndProperties(session);
        EXPECT_EQ(engine::Dump(session),
                  t == 26 ? R"({"Ad Type":"Rewarded","Network":"NetA","Network ID / Number":"unit-7"})" : "{}");
    }
}

TEST_F(TitleTextsTest, InterstitialContextOnPhaseComplete) {
    const struct {
        // The strings "True" and " true " count as true, so case and surrounding spaces do not
        // matter, and so does a JSON true. The number 1 and the strings "1" and "yes" do not. A
        // missing key, or knobs that are an array instead of an object, add nothing and do not
        // fail.
        const char* knobs;
        bool added;
    } cases[] = {
        {R"({"b_r":"True"})", true},  {R"({"b_r":" true "})", true}, {R"({"b_r":true})", true},
        {R"({"b_r":"False"})", false}, {R"({"b_r":"1"})", false},    {R"({"b_r":"yes"})", false},
        {R"({"b_r":1})", false},       {R"({})", false},             {R"([])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knobs);
        for (int t : {23, 19, 17}) {
            // The list starts with an entry so that appending can be told from replacing: title 23
            // must end with 2 followed by 5, and the other titles must leave the 2 alone.
            std::vector<int> contexts{2};
            MakeTitle(t).meta->AppendAdditionalInterstitialContexts(engine::ParseJson(c.knobs), contexts);
            EXPECT_EQ(contexts, (t == 23 && c.added ? std::vector<int>{2, 5} : std::vector<int>{2})) << t;
        }
    }
}

TEST_F(TitleTextsTest, StoreCategoryOrder) {
    const struct {
        const char* category;
        // An unknown category gets 0, the same index as "bundles", so 0 does not show that a name
        // was recognised. The two columns differ only in that title 23 swaps 3 and 4 between coins
        // and gems.
        int base, answers;
    } cases[] = {{"Bonus Reweards", 0, 0}, {"bundles", 0, 0}, {"NoAds", 1, 1},
                 {"COIN DEALS", 3, 4},    {"GEMS", 4, 3},    {"Other", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        for (int t : {0, 17, 19, 25})
            EXPECT_EQ(MakeTitle(t).meta->GetStoreCategoryOrderIndexByCategoryName(c.category), c.base) << t;
        EXPECT_EQ(MakeTitle(23).meta->GetStoreCategoryOrderIndexByCategoryName(c.category), c.answers);
    }
    // In guess-the-answers the coin banner sorts after the gems.
    auto answers = MakeTitle(23).meta;
    // This ties two methods together: the banner text is itself used as a category name. If the
    // banner were reworded without the order table, the lookup would treat it as unknown and
    // return 0, below the 3 of "GEMS".
    EXPECT_GT(answers->GetStoreCategoryOrderIndexByCategoryName(answers->GetCoinStoreBannerText()),
              answers->GetStoreCategoryOrderIndexByCategoryName("GEMS"));
}

TEST_F(TitleTextsTest, CounterPositionsByFamily) {
    enum Op { Credits, Gems, Golden, ExtraLife, Spins };
    const struct {
        int title;
        Op op;
        // False marks a counter the title does not position. The call must then leave the
        // rectangle exactly as it was, which is why those rows give no coordinates.
        bool placed;
        engine::Vector2 anchor, position;
    } cases[] = {
        {17, Credits, true, {0.5f, 1}, {-256, -58}},     {17, Gems, true, {0.5f, 1}, {238.7f, -55.2f}},
        {25, Golden, true, {0.5f, 1}, {-256, -58}},      {26, ExtraLife, true, {0.5f, 1}, {0, -58.7f}},
        {24, Spins, false, {}, {}},                      {19, Credits, true, {0, 1}, {383, -54}},
        {19, Gems, true, {0, 1}, {896, -54}},            {19, Golden, true, {0, 1}, {924.25f, -67}},
        {19, ExtraLife, false, {}, {}},                  {23, Credits, true, {0, 1}, {299, -57}},
        {23, Gems, true, {0, 1}, {744, -55}},            {23, Golden, true, {0, 1}, {924.25f, -67}},
        {23, ExtraLife, false, {}, {}},                  {23, Spins, false, {}, {}},
        {0, Credits, false, {}, {}},                     {0, Gems, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + " op " + std::to_string(c.op));
        auto meta = MakeTitle(c.title).meta;
        auto& rect = engine::GameObject::Create("Counter")->AddComponent<engine::RectTransform>();
        // No row expects 0.3 or 7, so a rectangle that was not moved cannot pass for one that was.
        const engine::Vector2 startAnchor{0.3f, 0.3f}, startPosition{7, 7};
        rect.SetAnchors(startAnchor, startAnchor);
        rect.SetPivot(startAnchor);
        rect.SetAnchoredPosition(startPosition);
        switch (c.op) {
            case Credits: meta->SetToCreditsStatViewPos(rect); break;
            case Gems: meta->SetToGemsStatViewPos(rect); break;
            case Golden: meta->SetToGoldenStatViewPos(rect); break;
            case ExtraLife: meta->SetToExtraLifeStatViewPos(rect); break;
            case Spins: meta->SetToSpinsStatViewPos(rect); break;
        }
        // One pair of expected values serves both kinds of row: the table's numbers for a placed
        // counter, the starting values for one left alone.
        const engine::Vector2 anchor = c.placed ? c.anchor : startAnchor;
        const engine::Vector2 position = c.placed ? c.position : startPosition;
        // EXPECT_FLOAT_EQ allows a few rounding steps, which suits positions such as 238.7f. A
        // placed counter has its pivot moved along with both anchors, so the pivot is compared
        // with the anchor as well.
        EXPECT_FLOAT_EQ(rect.anchorMin().x, anchor.x);
        EXPECT_FLOAT_EQ(rect.anchorMin().y, anchor.y);
        EXPECT_FLOAT_EQ(rect.anchorMax().x, anchor.x);
        EXPECT_FLOAT_EQ(rect.pivot().y, anchor.y);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, position.x);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, position.y);
    }
}

TEST_F(TitleTextsTest, AddressesComeFromTheConfiguration) {
    // The server address is replaced before any address is asked for, and each expected text
    // begins with it. An address that did not come from the configuration would therefore stand
    // out.
    App::config->appConfig->ProductionServerURL = "http://127.0.0.1:8123";
    const struct {
        int title;
        // The base names a picture for each kind of notification, while titles 17, 19 and 23 use
        // one generic picture for both.
        const char *dailyBonus, *postAd;
    } cases[] = {
        {0, "http://127.0.0.1:8123/content/notifications/daily_bonus.png",
         "http://127.0.0.1:8123/content/notifications/post_ad.png"},
        {17, "http://127.0.0.1:8123/content/notifications/generic.png",
         "http://127.0.0.1:8123/content/notifications/generic.png"},
        {19, "http://127.0.0.1:8123/content/notifications/generic.png",
         "http://127.0.0.1:8123/content/notifications/generic.png"},
        {23, "http://127.0.0.1:8123/content/notifications/generic.png",
         "http://127.0.0.1:8123/content/notifications/generic.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto meta = MakeTitle(c.title).meta;
        EXPECT_EQ(meta->NotifImgUrlDailyBonus(), c.dailyBonus);
        EXPECT_EQ(meta->NotifImgUrlPostAd(), c.postAd);
        EXPECT_EQ(meta->RemoteAssetsURL(), "http://127.0.0.1:8123/content/remote_assets/");
    }
    // The freebies address is called through ZBLMetaGameBehavior, so the general pointer is cast
    // first. That is valid for title 17, whose probe derives from this class.
    auto quiz = std::static_pointer_cast<ZBLMetaGameBehavior>(MakeTitle(17).meta);
    EXPECT_EQ(quiz->FreebiesLPN_URL(), "http://127.0.0.1:8123/content/notifications/freebies_chest.png");
    // A record's absolute address is used as it stands.
    App::config->gameConfig->Read(engine::ParseJson(R"({"RemoteAssetsURL":"https://art.example/hvs/"})"));
    // The server address set at the top is still in force, but it is not put in front of an
    // address that already has a scheme and host.
    EXPECT_EQ(MakeTitle(25).meta->RemoteAssetsURL(), "https://art.example/hvs/");
}

// A fixture of its own, because the override applies to each test of the class, and the tests
// above write their own configuration values.
class TitleRecordsTest : public store_test::StoreTest {
protected:
    bool UseRealContent() const override { return true; }
};

TEST_F(TitleRecordsTest, AddressesOfThePackagedRecords) {
    const struct {
        int title;
        const char *name, *remoteAssets, *freebies;
    } cases[] = {
        {17, "Zorbalee", "/content/remote_assets/", "/content/notifications/freebies_chest.png"},
        {24, "Wendmark", "/content/remote_assets/", "/content/notifications/freebies_chest.png"},
        {26, "Brockvale", "/content/remote_assets/", "/content/notifications/freebies_chest.png"},
        // The edition keeps its pictures with the others, under its own prefix.
        {25, "Halvesta", "/content/remote_assets/", "/content/notifications/freebies_chest_hvs.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole configuration is replaced for each row, so a server or asset address from the
        // previous title cannot carry over.
        App::config = AppConfigs::LoadForTitle(c.name);
        // The server is read from the record instead of being written into the table, so a record
        // may change its server without changing this test; only the paths after it are fixed.
        const std::string server = App::config->appConfig->ProductionServerURL;
        // With an empty server the comparisons below could still pass on bare paths, so the test
        // stops here instead.
        ASSERT_FALSE(server.empty());
        // The cast is not checked at run time. A row may only name a title whose behaviour derives
        // from ZBLMetaGameBehavior, which rules out adding 19 or 23 here.
        auto meta = std::static_pointer_cast<ZBLMetaGameBehavior>(MakeTitle(c.title).meta);
        EXPECT_EQ(meta->RemoteAssetsURL(), server + c.remoteAssets);
        EXPECT_EQ(meta->FreebiesLPN_URL(), server + c.freebies);
        EXPECT_EQ(meta->NotifImgUrlDailyBonus(), server + "/content/notifications/generic.png");
    }
}

}  // namespace
