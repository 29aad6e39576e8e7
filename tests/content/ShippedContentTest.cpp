// The packaged content of the main trivia title, through the game's loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/app/Localization.h"
#include "core/app/TitleTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/resources/Resources.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "store/catalogue/ZBLPackageDefinitions.h"
#include "tests/content/ContentCheck.h"
#include "tests/content/ContentFixture.h"
#include "trivia/progression/MissionDefinition.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/progression/ZBLIconConfig.h"
#include "engine/render/Texture.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/phrase/OMBDataParser.h"

namespace content_test {
namespace {

using content_check::ContentCheck;

// Loads the packaged quiz, answers, phrase, expert, mission and freebies data through the game's
// own loaders and compares the result with fixed names, counts and ranges. Quiz tests go through a
// live parser whose category map is flattened into plain lists, so that a test can compare names
// directly. Tests for another title switch the current game, its configuration and the cached
// resource path before they create that title's parser. Several tests judge a load by its log
// lines, so they clear the log first and read it right after.
std::vector<std::string> Names(const ZBLDataParser::CategoryMap& map, const std::string& primary) {
    const auto* list = ZBLSubCategoryDictionary::Find(map, primary);
    return list ? *list : std::vector<std::string>{};
}

// Merges three primary categories into one set, so order and duplicates across them do not matter.
// Other primaries such as QOTD are left out, and a primary the map lacks simply adds nothing.
std::set<std::string> OfferedNames(const ZBLDataParser::CategoryMap& map) {
    std::set<std::string> out;
    for (const char* primary : {"General", "Entertainment", "Sports"})
        for (const std::string& n : Names(map, primary)) out.insert(n);
    return out;
}

class ParserTest : public ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        // One frame runs between adding the component and asking for the instance.
        Step(1);
        parser = ZBLDataParser::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without a null check of their own.
        ASSERT_NE(parser, nullptr);
    }
    // Borrowed from Instance(); the fixture does not delete it.
    ZBLDataParser* parser = nullptr;
};

TEST_F(ShippedContentTest, EveryRuleHoldsOnThePackagedContent) {
    ContentCheck check;
    check.RunAll();
    // The findings are gathered and printed together, so one run shows each broken rule and not
    // just the first.
    EXPECT_TRUE(check.findings().empty()) << check.Report();
}

// Every title folder holds its own records; one that ships questions meets
// the quiz rules too.
TEST_F(ShippedContentTest, EveryTitleFolderHoldsItsOwnContent) {
    const std::vector<std::string> titles = ContentCheck::TitleFolders();
    std::vector<std::string> expected;
    for (Kavelin::GameNames game : PlayableTitles()) expected.emplace_back(Kavelin::NameOf(game));
    // The two vectors are compared element by element, so the expected names are sorted to match
    // the order of the folder list.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(titles, expected) << "each title the game can run has its folder, and no folder is left over";
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        // A new check for each title keeps the findings of one folder out of the report on the
        // next.
        ContentCheck check;
        check.TitleFolder(title);
        if (ContentCheck::HasQuestions(title)) {
            // RunAll takes no title, so the current game has to be switched to this folder's title
            // before the quiz rules run.
            App::SetGame(*Kavelin::FromName(title));
            check.RunAll();
        }
        if (ContentCheck::HasAnswerQuestions(title)) check.AnswersTitle(title);
        if (ContentCheck::HasPhraseLevels(title)) check.PhraseTitle(title);
        EXPECT_TRUE(check.findings().empty()) << check.Report();
    }
}

TEST_F(ParserTest, EachLevelUpToTwentyOffersThreeSubCategoriesWithEasyQuestions) {
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        App::player->SetLevel(level);
        // The list is asked for again after each level change, so this also shows that it follows
        // the player's level.
        const std::set<std::string> offered = OfferedNames(*parser->getAvailableSubCategories());
        // The set counts distinct names: one listed under two primaries adds one, not two.
        EXPECT_GE(offered.size(), 3u);
        for (const std::string& name : offered) {
            auto bank = parser->LoadSubCategoryData(name, "");
            ASSERT_NE(bank, nullptr) << name;
            // Questions are grouped by difficulty, with 0 as the easy group. A missing group and
            // an empty one both fail, and the test against end() comes first so that the iterator
            // is not read when the group is missing.
            auto easy = bank->questionData.find(0);
            EXPECT_TRUE(easy != bank->questionData.end() && !easy->second.empty()) << name;
        }
    }
}

// The guess-the-answers title's packaged questions, through its own parser.
TEST_F(ShippedContentTest, AnswersQuestionsLoadInEveryLanguageWithoutAnErrorLine) {
    App::SetGame(Kavelin::GameNames::Corvane);
    App::config = AppConfigs::LoadForTitle("Corvane");
    // A path cached for the title used before could otherwise still be in effect, so it is dropped
    // after the switch and before the parser exists.
    KVResources::ClearCachedGameResourcesPath();
    auto& parser = engine::GameObject::Create("CVNDataParser")->AddComponent<CVNDataParser>();
    for (const auto& [language, count] : std::vector<std::pair<std::string, int>>{
             {"en-us", 45}, {"es-419", 15}, {"fr-fr", 15}, {"de-de", 15}}) {
        SCOPED_TRACE(language);
        // Cleared for each language, so the zero counts below speak of this load alone.
        log().Clear();
        parser.currentLevelListLanguage = language;
        parser.LoadQuestions();
        // The counts are exact: adding or removing a packaged question means changing the table
        // above.
        EXPECT_EQ(parser.GetMaxLevels(), count);
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u);
        for (const CVNLevelObject& question : parser.standardLevelList) {
            EXPECT_GE(question.answers.size(), 5u) << question.id;
            EXPECT_LE(question.answers.size(), 8u) << question.id;
        }
    }
    // The word data becomes ready some frames after the load. The loop gives it up to 200 frames
    // and stops early once the flag is set; the assertion after it turns a timeout into a failure.
    for (int i = 0; i < 200 && !CVNDataParser::dataLoaded; ++i) Step();
    ASSERT_TRUE(CVNDataParser::dataLoaded);
    // The log was last cleared for de-de, so this covers that load and the frames waited since.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(parser.IsValidWord("POPCORN"));
    EXPECT_TRUE(parser.IsValidWord("ABOUT"));
    // A nonsense word must be refused, or a lookup that accepts any input would pass.
    EXPECT_FALSE(parser.IsValidWord("XQZV"));
}

// The phrase title's packaged files, through its own parser, in every
// supported language and region.
TEST_F(ShippedContentTest, PhraseLevelsLoadInEveryLanguageWithoutAnErrorLine) {
    ASSERT_TRUE(ContentCheck::HasPhraseLevels("Ombrisa"));
    App::SetGame(Kavelin::GameNames::Ombrisa);
    App::config = AppConfigs::LoadForTitle("Ombrisa");
    KVResources::ClearCachedGameResourcesPath();
    auto& parser = engine::GameObject::Create("OMBDataParser")->AddComponent<OMBDataParser>();
    // What one language file must hold. The size is a lower bound, so levels can be added freely,
    // while the first id pins both the language and the start of the order.
    struct Expected {
        const char* languageAndLocale;
        size_t atLeast;
        const char* firstId;
    };
    for (const Expected& e : {Expected{"en-us", 60, "EN-0001"}, Expected{"es-419", 20, "ES-0001"},
                              Expected{"fr-fr", 20, "FR-0001"}, Expected{"de-de", 20, "DE-0001"}}) {
        SCOPED_TRACE(e.languageAndLocale);
        log().Clear();
        parser.currentLevelListLanguage = e.languageAndLocale;
        const auto levels = parser.LoadStandardLevelData();
        ASSERT_TRUE(levels.has_value());
        EXPECT_GE(levels->size(), e.atLeast);
        EXPECT_EQ(levels->front().id, e.firstId);
        EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u);
        // The loader reports the file it reads at error level, so a good load leaves one error
        // line and not zero; a second one would be a real problem.
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u) << "only the line naming the file";
    }
    const auto daily = OMBDataParser::LoadQOTDLevelData();
    ASSERT_TRUE(daily.has_value());
    EXPECT_GE(daily->size(), 30u);
    EXPECT_EQ(daily->front().id, "QOTD-001");
}

TEST_F(ShippedContentTest, SpecialCategoriesComeOnlyFromTheServer) {
    log().Clear();
    const auto map = ZBLDataParser::LoadCategoryInfo("en");
    // Find is used here and not Names, because Names gives an empty list both for a missing
    // primary and for an empty one. The category has to be absent altogether.
    EXPECT_EQ(ZBLSubCategoryDictionary::Find(map, "SpecialCategories"), nullptr);
    // The line proves that the packaged path was tried and found nothing.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Could Not Load Category Data at: game/Zorbalee/Levels/android/en/SpecialCategories"));
    // The failed category must not take the others with it: QOTD is still in the same map.
    EXPECT_EQ(Names(map, "QOTD"), std::vector<std::string>{"QOTD_AllQuestions"});
}

TEST_F(ParserTest, PictureQuestionsShowTheirFlags) {
    auto bank = parser->LoadSubCategoryData("World Geography", "General");
    ASSERT_NE(bank, nullptr);
    int pictures = 0;
    for (const auto& [difficulty, questions] : bank->questionData)
        for (const QuestionData& q : questions) {
            auto sprite = parser->GetQuestionImageFromID("World Geography", q.questionID);
            // rfind with position 0 matches only at the start, so this is a prefix test. An id
            // with FTUXPIC further along counts as a plain question, which must have no image.
            if (q.questionID.rfind("FTUXPIC", 0) != 0) {
                EXPECT_EQ(sprite, nullptr) << q.questionID;
                continue;
            }
            ++pictures;
            // The checks below read through the sprite, so a null one has to end the test here.
            ASSERT_NE(sprite, nullptr) << q.questionID;
            // A non-null sprite is not enough, as it may be a placeholder for an image that did
            // not load.
            EXPECT_FALSE(sprite->placeholder) << q.questionID;
            EXPECT_EQ(sprite->nativeSize().x, 240) << q.questionID;
            EXPECT_EQ(sprite->nativeSize().y, 160) << q.questionID;
        }
    EXPECT_GE(pictures, 2);
    EXPECT_LE(pictures, 3);
}

TEST_F(ParserTest, UnlockLevelsDecideWhatIsOffered) {
    struct Case {
        int level;
        std::vector<std::string> offered;
        std::vector<std::string> notYet;
    };
    // Each row is a sample around an unlock step, not the full list. Football, for example, is
    // still locked in the rows for levels 1 and 2 and offered in the row for level 3, where Birds
    // is still locked.
    const Case cases[] = {
        {1, {"Animals", "Food", "Animated Movies", "Pop Culture", "Disney"}, {"Brands", "Football", "Marvel"}},
        {2, {"Brands"}, {"Football", "Birds"}},
        {3, {"Football"}, {"Birds", "Celebrities"}},
        {11, {"Baseball", "Marvel", "Auto Racing"}, {"World Geography", "Basketball"}},
        {14, {"Basketball", "World Geography"}, {"Pop Music", "Hockey"}},
        {20, {"Capital Cities", "Hockey", "Pop Music"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        App::player->SetLevel(c.level);
        const std::set<std::string> offered = OfferedNames(*parser->getAvailableSubCategories());
        for (const std::string& n : c.offered) EXPECT_TRUE(offered.count(n)) << n;
        for (const std::string& n : c.notYet) EXPECT_FALSE(offered.count(n)) << n;
    }
    // Going back from 20 to 1 must take categories away again. This time the whole set is
    // compared, so one extra name fails too.
    App::player->SetLevel(1);
    EXPECT_EQ(OfferedNames(*parser->getAvailableSubCategories()),
              (std::set<std::string>{"Animals", "Food", "Animated Movies", "Pop Culture", "Disney"}));
}

TEST_F(ParserTest, SpanishDevicesOfLatinAmericaGetTheSpanishListsAndTable) {
    auto* loc = &engine::GameObject::Create("Localization")->AddComponent<Localization>();
    loc->languages.push_back({"es", ""});
    loc->SetCurrentLanguage("es");
    // The language was set on this component, so it has to be the one that static lookups find.
    ASSERT_EQ(Localization::instance(), loc);
    auto expectedTable = ZBLDataParser::LoadCategoryEcon("es-419");
    ASSERT_NE(expectedTable, nullptr);
    auto icons = ZBLIconConfig::Load(ZBLIconConfig::DefaultPath());
    ASSERT_NE(icons, nullptr);

    for (const char* device : {"es-MX", "es-AR"}) {
        SCOPED_TRACE(device);
        DeviceProperties::SetLocaleFromDevice(device);
        // Without clearing, the second device could pass on the error line left by the first.
        log().Clear();
        EXPECT_EQ(parser->GetFormattedLangaugeAndLocale(), "es-419");
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Not A Supported Language/Locale!"));

        const auto& all = parser->getAllSubCategories();
        // These lists are compared in order, unlike the sets from OfferedNames.
        EXPECT_EQ(Names(all, "General"), (std::vector<std::string>{"Animales", "Comida"}));
        EXPECT_EQ(Names(all, "Entertainment"), (std::vector<std::string>{"Cultura Pop", "Películas Animadas"}));
        EXPECT_EQ(Names(all, "Sports"), (std::vector<std::string>{"Baloncesto", "Béisbol"}));
        EXPECT_TRUE(Names(all, "QOTD").empty());
        EXPECT_EQ(parser->CategoryUnlockLevels(), expectedTable->categoryUnlockLevels);

        for (const std::string& name : OfferedNames(all)) {
            // A Spanish name must belong to exactly one icon, whose own name is the English one.
            // With no owner the name has no English counterpart, and with two it would be
            // ambiguous.
            int owners = 0;
            std::string english;
            for (const auto& icon : icons->icons)
                if (std::count(icon.translations.begin(), icon.translations.end(), name)) {
                    ++owners;
                    english = icon.name;
                }
            EXPECT_EQ(owners, 1) << name;
            // The English name found through the icon must in turn have a level in the default
            // unlock table.
            EXPECT_TRUE(ZBLEcon::FindUnlockLevel(ZBLEcon::DefaultCategoryUnlockLevels, english)) << name << " " << english;
        }
    }
    App::player->SetLevel(1);
    // Asks for the offered list to be rebuilt. The result follows the Spanish table: Béisbol is
    // open at level 1, where the English list has no Baseball, while Cultura Pop and Baloncesto
    // are not offered yet.
    parser->ForceUpdateSubCategories = true;
    EXPECT_EQ(OfferedNames(*parser->getAvailableSubCategories()),
              (std::set<std::string>{"Animales", "Comida", "Películas Animadas", "Béisbol"}));
}

TEST_F(ShippedContentTest, CataloguesLoadWithTheirTuning) {
    std::vector<std::string> problems;
    auto experts = ZBLExpertEcon::Load(ZBLExpertEcon::DefaultPath(), &problems);
    ASSERT_NE(experts, nullptr);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(experts->expertSpeedUpCost, 15);
    ASSERT_EQ(experts->econs.size(), 3u);
    std::vector<std::string> commons;
    for (const auto& row : experts->econs) {
        std::set<ZBLExpertRarites> rarities;
        for (const auto& e : row.experts) {
            rarities.insert(e.rarity);
            EXPECT_GE(e.myProfs.size(), 2u) << e.expertName;
            EXPECT_LE(e.myProfs.size(), 3u) << e.expertName;
            if (e.rarity == ZBLExpertRarites::Common) commons.push_back(e.expertName);
            // A new expert's first step leads above its starting level.
            auto first = experts->getReqFromExpert(e, std::nullopt);
            ASSERT_TRUE(first.has_value()) << e.expertName;
            EXPECT_GE(first->targetLevel, e.totalDefault);
            // An expert at full potential has no next step, which the loader reports as an empty
            // optional.
            EXPECT_FALSE(experts->getReqFromExpert(e, e.totalPotential).has_value()) << e.expertName;
        }
        EXPECT_EQ(row.experts.size(), 4u) << row.Category;
        // Four experts with four distinct rarities means one of each, so a row has exactly one
        // Common.
        EXPECT_EQ(rarities.size(), 4u) << row.Category;
    }
    // Compared as a vector, so the default experts must come in the order of the rows.
    EXPECT_EQ(experts->getDefaultUnlocked(), commons);

    problems.clear();
    const auto missions = MissionDefinition::LoadList(MissionDefinition::DefaultPath(), &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(missions.size(), 6u);
    std::set<GoalType> types;
    for (const auto& m : missions) {
        types.insert(m.goalType);
        EXPECT_GE(m.coinsReward, 25);
        EXPECT_LE(m.coinsReward, 100);
        EXPECT_GT(m.gemReward, 0);
        EXPECT_LE(m.gemReward, 5);
    }
    EXPECT_EQ(types, (std::set<GoalType>{GoalType::ANSWER_QUESTION, GoalType::COMPLETE_LEVEL, GoalType::CORRECT_ANSWERS,
                                         GoalType::LEVEL_IN_CATEGORY, GoalType::EARN_STARS}));
    // Six missions over five goal types leave one type used twice; this makes sure it is not the
    // category one.
    EXPECT_EQ(std::count_if(missions.begin(), missions.end(),
                            [](const auto& m) { return m.goalType == GoalType::LEVEL_IN_CATEGORY; }),
              1);
}

// The freebies ladder sells and strikes the main title's own packages, and no
// offer is empty (the manager would drop it and the ladder would be shorter).
TEST_F(ShippedContentTest, FreebiesOffersUseTheMainTitlePackagesAndEachGrantsSomething) {
    const auto text = engine::Resources::LoadText(ZBLFreebiesManager::kOffersPath);
    ASSERT_TRUE(text.has_value());
    bool ok = false;
    const engine::Json record = engine::ParseJson(*text, &ok);
    ASSERT_TRUE(ok);
    const engine::Json* raw = engine::Find(record, "offers");
    ASSERT_TRUE(raw && raw->is_array());
    const auto offers = ZBLFreebiesManager::ParseOffers(record);
    // ParseOffers drops an offer that grants nothing, so comparing with the raw array shows a
    // dropped entry that a look at the parsed list alone would miss.
    ASSERT_EQ(offers.size(), raw->size()) << "an offer of the list grants nothing or does not read";
    ASSERT_EQ(offers.size(), 6u);

    auto table = PackageDefinitions::Make<ZBLPackageDefinitions>();
    std::set<std::string> ids;
    for (PackageList* list : {&table->StandardCreditsScheme(), &table->GemsPackages(), &table->SpecialPackages(),
                              &table->BundlesPackages()})
        for (const CataloguePackage& p : *list)
            if (p && p->contains("id")) ids.insert((*p)["id"].get<std::string>());
    int paid = 0;
    for (const ZBLFreebiesData& offer : offers) {
        SCOPED_TRACE(offer.Icon);
        EXPECT_TRUE(offer.CoinAmount > 0 || offer.GemAmount > 0);
        EXPECT_GT(offer.Discount, 0);
        EXPECT_LE(offer.Discount, 100);
        EXPECT_TRUE(engine::Resources::Exists(offer.Icon))
            << "no icon " << offer.Icon;
        // Free offers have no purchase behind them, so the package checks below are only for paid
        // ones.
        if (offer.Free()) {
            EXPECT_EQ(offer.Discount, 100) << "a free offer reads 100% off";
            continue;
        }
        ++paid;
        EXPECT_TRUE(ids.count(offer.PackageID)) << offer.PackageID << " is not in the main title's table";
        EXPECT_TRUE(ids.count(offer.CreditPackageID)) << offer.CreditPackageID << " is not in the main title's table";
    }
    // Two of the six offers are paid, which leaves four free.
    EXPECT_EQ(paid, 2);
}

}  // namespace
}  // namespace content_test
