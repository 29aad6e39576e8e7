// The category locale, the unlock tables, availability, and the per-quiz
// values taken from the player level.
#include <gtest/gtest.h>

#include <deque>

#include "core/app/NotificationCenter.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"

namespace {

using engine::LogLevel;
using trivia_test::TriviaTest;

// Hands out the scripted draws in order.
class ScriptedRandom : public engine::Random {
public:
    // The base class gets a fixed seed, but the draws come from the script because Sample31 is
    // overridden below.
    explicit ScriptedRandom(std::deque<int> draws) : Random(1), draws_(std::move(draws)) {}

protected:
    // Takes the front value and removes it, so each scripted value is handed out once. The script
    // must hold at least as many values as the code under test draws, because front() needs a
    // non-empty deque.
    int Sample31() override {
        int v = draws_.front();
        draws_.pop_front();
        return v;
    }

private:
    std::deque<int> draws_;
};

// Adds a lookup of one primary category's available sub-categories to the shared trivia fixture.
class CategoryModelTest : public TriviaTest {
protected:
    // Returns a reference into the map the parser has just handed out, valid until the next call
    // replaces `keep`. A primary without an entry gives the marker "<no entry>", so a missing
    // primary can't be mistaken for one whose list is empty.
    const std::vector<std::string>& Available(ZBLDataParser& parser, const std::string& primary) {
        auto map = parser.getAvailableSubCategories();
        keep = map;
        const std::vector<std::string>* list = ZBLSubCategoryDictionary::Find(*map, primary);
        static const std::vector<std::string> none = {"<no entry>"};
        return list ? *list : none;
    }
    // Holds the last map alive while a test still reads the list that Available returned from it.
    std::shared_ptr<ZBLDataParser::CategoryMap> keep;
};

TEST_F(CategoryModelTest, LocaleTable) {
    const struct {
        const char* language;  // "" = no localisation instance
        const char* device;
        const char* locale;
        bool unsupportedLogged;
    } cases[] = {
        {"en", "en-US", "en-us", false}, {"en", "en", "en-us", false},     {"", "en-GB", "en-gb", false},
        {"en", "en-AU", "en-au", false}, {"es", "es-MX", "es-419", true},  {"es", "es-419", "es-419", false},
        {"pt", "pt-BR", "en-us", true},  {"en", "fr-FR", "en-us", true},   {"en", "de", "en-us", false},
    };
    // A supported device locale comes back in lower case: "en-AU" gives "en-au". "es-MX" falls
    // back to "es-419" and "pt-BR" to "en-us", both with the error logged, while a bare "de" gives
    // "en-us" without it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.device);
        // The Localization instance outlives a round, so it is destroyed at once. Otherwise the
        // row with an empty language would still find the one set up by the row before.
        if (Localization* loc = Localization::instance()) {
            engine::DestroyImmediate(&loc->gameObject());
        }
        if (*c.language) SetLanguage(c.language);
        DeviceProperties::SetLocaleFromDevice(c.device);
        // desiredLocale is static. Clearing it makes the later check prove that this round's call
        // wrote it, and not an earlier one.
        ZBLDataParser::desiredLocale.clear();
        log().Clear();
        engine::GameObject* go = engine::GameObject::Create("Parser");
        ZBLDataParser& parser = go->AddComponent<ZBLDataParser>();
        EXPECT_EQ(parser.GetFormattedLangaugeAndLocale(), c.locale);
        EXPECT_EQ(ZBLDataParser::desiredLocale, c.locale);
        EXPECT_EQ(Logged(LogLevel::Error, "Not A Supported Language/Locale!"), c.unsupportedLogged);
        engine::DestroyImmediate(go);
    }
    // The device's own answer, and "en-US" without a platform.
    DeviceProperties::SetLocaleFromDevice({});
    EXPECT_EQ(DeviceProperties::LocaleFromDevice(), "en-US");
    platform::Platform::Uninstall();
    EXPECT_EQ(DeviceProperties::LocaleFromDevice(), "en-US");
    // The platform was uninstalled just above, so another one is installed over the same data
    // folder.
    platform::PlatformConfig pc;
    pc.dataFolder = dataDir;
    platform::Platform::Install(std::move(pc));
}

// A locale chosen through QAHACK_setCurrentCategoryEcon is returned as it stands, and
// desiredLocale isn't written on that path: it still reads "before" after the call.
TEST_F(CategoryModelTest, TestDeviceLocaleOverrideWins) {
    ZBLDataParser& parser = MakeParser();
    ZBLDataParser::desiredLocale = "before";
    parser.QAHACK_setCurrentCategoryEcon("es-419");
    EXPECT_TRUE(Logged(LogLevel::Info, "Attempting to Parse Category Econ For: es-419"));
    EXPECT_EQ(parser.GetFormattedLangaugeAndLocale(), "es-419");
    EXPECT_EQ(ZBLDataParser::desiredLocale, "before");
    EXPECT_EQ(parser.QAHACK_getCurrentCagetoryEconLocale(), "es-419");
    // An ASSERT, because the next line indexes the second row.
    ASSERT_EQ(parser.CategoryUnlockLevels().size(), 2u);
    EXPECT_EQ(parser.CategoryUnlockLevels()[1], (std::pair<std::string, int>{"Béisbol", 2}));
    parser.QAHACK_setCurrentCategoryEcon("en-ph");
    // The es-419 econ loaded before is no longer reported once en-ph is selected.
    EXPECT_EQ(parser.QAHACK_getCurrentCagetoryEconLocale(), "not set");
}

TEST_F(CategoryModelTest, UnlockTableComesFromTheFileElseTheBuiltInRows) {
    ZBLDataParser& parser = MakeParser();
    const ZBLEcon::UnlockTable fromFile = {{"Animals", 0},          {"Baseball", 11},     {"Basketball", 14},
                                           {"World Geography", 12}, {"U.S. History", 117}, {"Music R&B", 133}};
    // The comparison covers the order of the rows as well as their levels.
    EXPECT_EQ(parser.CategoryUnlockLevels(), fromFile);

    // A locale without a file keeps the last loaded table.
    DeviceProperties::SetLocaleFromDevice("en-GB");
    // The request for en-gb finds no file, so both the table and the locale it belongs to stay at
    // en-us.
    EXPECT_EQ(parser.CategoryUnlockLevels(), fromFile);
    EXPECT_EQ(parser.currentCategoryEcon->locale, "en-us");

    // A file that appears later is picked up at the next request.
    WriteContent(std::string(kLevels) + "CategoryEcons/en-gb.txt", "Animals\t4\r\nBaseball\t5\r\n");
    // The lines end in \r\n and the levels still come out as 4 and 5, so the carriage return
    // doesn't spoil the number.
    EXPECT_EQ(parser.CategoryUnlockLevels(), (ZBLEcon::UnlockTable{{"Animals", 4}, {"Baseball", 5}}));

    // Missing or empty: the built-in rows.
    const struct {
        const char* name;
        std::optional<std::string> text;
    } absent[] = {{"missing", std::nullopt}, {"empty", std::string()}, {"only bad lines", std::string("Animals 3\nx\n")}};
    for (const auto& c : absent) {
        SCOPED_TRACE(c.name);
        RemoveContent(std::string(kLevels) + "CategoryEcons/en-us.txt");
        if (c.text) WriteContent(std::string(kLevels) + "CategoryEcons/en-us.txt", *c.text);
        DeviceProperties::SetLocaleFromDevice("en-US");
        // Without this reset the last loaded table would be kept, as in the en-GB step above, and
        // the built-in rows would not be reached.
        parser.currentCategoryEcon.reset();
        const ZBLEcon::UnlockTable& table = parser.CategoryUnlockLevels();
        ASSERT_EQ(table.size(), 61u);
        // Compares addresses: the fallback is the static table itself and not a copy, so writing
        // to it would change it for other users too.
        EXPECT_EQ(&table, &ZBLEcon::DefaultCategoryUnlockLevels);
    }
    const ZBLEcon::UnlockTable& builtIn = ZBLEcon::DefaultCategoryUnlockLevels;
    const struct {
        size_t row;
        const char* name;
        int level;
    } rows[] = {{0, "Animals", 0},         {4, "World Geography", 12}, {22, "Wine", 145},
                {23, "Basketball", 14},    {24, "Baseball", 11},       {34, "College Sports", 83},
                {35, "Animated Movies", 0}, {52, "Music R&B", 133},    {59, "Foreign Films", 196},
                {60, "Marvel", 10}};
    // Rows are checked by position, including the first (0) and the last (60), so an insertion or
    // a swap shows up even when the total stays 61.
    for (const auto& r : rows) {
        EXPECT_EQ(builtIn[r.row].first, r.name) << r.row;
        EXPECT_EQ(builtIn[r.row].second, r.level) << r.row;
    }
}

TEST_F(CategoryModelTest, CategoryEconLinesThatAreNotValid) {
    WriteContent(std::string(kLevels) + "CategoryEcons/en-ca.txt",
                 "Animals\t3\nNo tab here\nBirds\tseven\nFood\t 4 \r\nAnimals\t9\nBrands\t2\textra\n");
    auto econ = ZBLDataParser::LoadCategoryEcon("en-ca");
    ASSERT_NE(econ, nullptr);
    EXPECT_EQ(econ->locale, "en-ca");
    EXPECT_EQ(econ->categoryUnlockLevels, (ZBLEcon::UnlockTable{{"Animals", 3}, {"Food", 4}, {"Brands", 2}}));
    EXPECT_EQ(LogCount(LogLevel::Warning, "CategoryEcons/en-ca"), 3);
    EXPECT_TRUE(Logged(LogLevel::Warning, "skipped line 2 of"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"Animals\" is listed before"));
}

TEST_F(CategoryModelTest, Availability) {
    ZBLDataParser& parser = MakeParser();
    ASSERT_NE(parser.playerPersistance, nullptr);
    SetLevel(11);
    // The unlock level itself counts as reached: Baseball needs 11 and is in at level 11, while
    // Basketball needs 14 and is not.
    EXPECT_EQ(Available(parser, "Sports"), (std::vector<std::string>{"Baseball"}));
    EXPECT_EQ(Available(parser, "General"), (std::vector<std::string>{"Animals"}));
    // The primary still has an entry although Music R&B needs level 133; a missing entry would
    // have given the marker from Available.
    EXPECT_EQ(Available(parser, "Entertainment"), (std::vector<std::string>{}));
    // The hidden primaries never appear.
    auto first = parser.getAvailableSubCategories();
    EXPECT_EQ(first->size(), 3u);
    EXPECT_EQ(ZBLSubCategoryDictionary::Find(*first, "QOTD"), nullptr);
    // Same level: the same map.
    EXPECT_EQ(parser.getAvailableSubCategories(), first);

    parser.UnlockCategoryEarly("Basketball");
    auto second = parser.getAvailableSubCategories();
    // `first` still owns the old map, so the new one can't reuse its address and the pointer
    // comparison is reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(Available(parser, "Sports"), (std::vector<std::string>{"Baseball", "Basketball"}));
    EXPECT_EQ(parser.playerPersistance->earlyUnlockedCategories(), (std::vector<std::string>{"Basketball"}));
    // A repeated unlock logs an error and leaves the saved list with a single Basketball entry.
    parser.UnlockCategoryEarly("Basketball");
    EXPECT_TRUE(Logged(LogLevel::Error, "Unlocking a cat early that is already unlocked"));
    EXPECT_EQ(parser.playerPersistance->earlyUnlockedCategories().size(), 1u);

    // Finished sub-categories drop out; an all-finished primary stays with an empty list.
    parser.playerPersistance->GetSubCatProgress("Baseball").isFinished = true;
    parser.playerPersistance->GetSubCatProgress("Basketball").isFinished = true;
    // isFinished was set directly on the progress records and the level hasn't changed, so the
    // flag is what asks for a new map.
    parser.ForceUpdateSubCategories = true;
    EXPECT_EQ(Available(parser, "Sports"), (std::vector<std::string>{}));

    // A new level recomputes without the flag.
    auto atEleven = parser.getAvailableSubCategories();
    // Level 12 is exactly what World Geography needs, so it joins Animals in the new map.
    SetLevel(12);
    EXPECT_NE(parser.getAvailableSubCategories(), atEleven);
    EXPECT_EQ(Available(parser, "General"), (std::vector<std::string>{"Animals", "World Geography"}));

    // Every name with an unlock entry, whatever the level.
    Econ().unlockAllCategories = true;
    // The switch alone is followed by a level change, which makes the parser compute again. At
    // level 1 even U.S. History, which needs 117, is then listed.
    SetLevel(1);
    EXPECT_EQ(Available(parser, "General"), (std::vector<std::string>{"Animals", "U.S. History", "World Geography"}));
    EXPECT_EQ(Available(parser, "Entertainment"), (std::vector<std::string>{"Music R&B"}));
    // A listed name without an unlock entry is never available.
    WriteContent(std::string(kLevels) + "en/General/Zebras.txt",
                 "Z1\tZebras\t0\tQ\tw\tw\tw\tR\n");
    // A new dictionary is built so that the file just written is among the lists. The level stays
    // at 1, hence the flag on the next line.
    parser.currentCategories = std::make_unique<ZBLSubCategoryDictionary>("en-us");
    parser.ForceUpdateSubCategories = true;
    EXPECT_EQ(Available(parser, "General"), (std::vector<std::string>{"Animals", "U.S. History", "World Geography"}));
}

TEST_F(CategoryModelTest, ServerEarlyUnlocksAreMergedForAPlayerWithAnId) {
    ZBLDataParser& parser = MakeParser();
    parser.UnlockCategoryEarly("Hockey");
    auto data = std::make_shared<engine::Json>(engine::Json::parse(
        R"({"response": {"user": {"early_unlocked_categories": ["Golf", "Hockey", "Tennis"]}}})"));
    const struct {
        const char* id;
        std::vector<std::string> expected;
    } cases[] = {{"", {"Hockey"}}, {" ", {"Hockey"}}, {"u-1", {"Hockey", "Golf", "Tennis"}}};
    // The rows share one parser and its saved list, so their order matters: the rows with an empty
    // or blank id must leave only Hockey before "u-1" merges. The merge appends Golf and Tennis
    // and doesn't repeat Hockey.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        App::player->id = c.id;
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded", data);
        EXPECT_EQ(parser.playerPersistance->earlyUnlockedCategories(), c.expected);
    }
}

TEST_F(CategoryModelTest, ValidSubCategories) {
    ZBLDataParser& parser = MakeParser();
    SetLevel(1);
    // Validity needs two things, an unlock row and a place in a sub-category list. The player's
    // level plays no part.
    EXPECT_TRUE(parser.IsValidSubCategory("Music R&B"));  // locked, but listed
    EXPECT_TRUE(parser.IsValidSubCategory("U.S. History"));
    EXPECT_FALSE(parser.IsValidSubCategory("Curling"));
    EXPECT_TRUE(Logged(LogLevel::Error, "InValid SubCategory: Unlock Econ Not Contain Curling"));
    // In the unlock table but in no list.
    WriteContent(std::string(kLevels) + "CategoryEcons/en-us.txt", "Animals\t0\nGolf\t27\n");
    // Drops the loaded table so that the next check reads the rewritten file, in which Golf has an
    // unlock row.
    parser.currentCategoryEcon.reset();
    EXPECT_FALSE(parser.IsValidSubCategory("Golf"));
    EXPECT_TRUE(Logged(LogLevel::Error, "InValid SubCategory: getAllSubCategories Not Contain Golf"));
    EXPECT_TRUE(Logged(LogLevel::Error, "getAllSubCategories does not contain: SpecialCategories"));
    EXPECT_FALSE(Logged(LogLevel::Error, "getAllSubCategories does not contain: QOTD"));
}

TEST_F(CategoryModelTest, QuizLengthAndDifficultyOrders) {
    ZBLDataParser& parser = MakeParser();
    const struct {
        int level;
        int length;
        bool ftux;
    } cases[] = {{1, 3, true},  {20, 3, true},  {21, 4, true},   {50, 4, true},   {51, 5, false},
                 {200, 5, false}, {201, 6, false}, {500, 6, false}, {501, 7, false}, {9000, 7, false}};
    Econ().quizDifficultyOrders[5] = {1, 1, 1, 1, 1};  // tell the two tables apart
    // The rows sit on both sides of each step: length 3 up to level 20, 4 up to 50, 5 up to 200, 6
    // up to 500, then 7. The FTUX2 table is used up to level 50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        EXPECT_EQ(parser.GetQuizLength(), c.length);
        // Compares addresses, which shows which economy table the reference leads to.
        EXPECT_EQ(&parser.getQuizDifficultyOrders(),
                  c.ftux ? &Econ().FTUX2quizDifficultyOrders : &Econ().quizDifficultyOrders);
    }
    EXPECT_EQ(Econ().FTUX2quizDifficultyOrders.at(7), (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
}

TEST_F(CategoryModelTest, ChestType) {
    ZBLDataParser& parser = MakeParser();
    const struct {
        int level;
        int draw;
        ::ChestType chest;
    } cases[] = {{1, 99, ::ChestType::Wooden},  {2, 0, ::ChestType::Silver},   {3, 0, ::ChestType::Golden},
                 {4, 0, ::ChestType::Wooden},   {4, 59, ::ChestType::Wooden},  {4, 60, ::ChestType::Silver},
                 {10, 89, ::ChestType::Silver}, {10, 90, ::ChestType::Golden}, {10, 99, ::ChestType::Golden},
                 {10, 100, ::ChestType::Wooden}, {10, 2147483589, ::ChestType::Silver}};
    // Levels 1 to 3 have a fixed chest. From 4 on the draw is reduced to 0-99: below 60 is Wooden,
    // 60 to 89 Silver, 90 and up Golden. So 100 wraps to 0 and gives Wooden, and 2147483589 leaves
    // 89 and gives Silver.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " draw " + std::to_string(c.draw));
        SetLevel(c.level);
        ScriptedRandom rng({c.draw});
        EXPECT_EQ(parser.GetChestType(rng), c.chest);
    }
    // The fixed levels take no draw at all (an empty script would throw).
    SetLevel(2);
    // This overload takes no generator, so it is called several times: a chest that depended on
    // chance would be likely to differ once.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(parser.GetChestType(), ::ChestType::Silver);
}

TEST_F(CategoryModelTest, HackCategoriesAndStart) {
    ZBLDataParser& parser = MakeParser();
    EXPECT_TRUE(parser.hasInit);
    // Must come before the first HackCategories() call, because that call creates the three empty
    // slots.
    EXPECT_FALSE(parser.hackCategories.has_value());
    EXPECT_EQ(parser.HackCategories(), (std::vector<std::string>{"", "", ""}));
    // HackCategories() returns a reference to the stored list, so a write through it is seen by
    // the next call.
    parser.HackCategories()[1] = "Golf";
    EXPECT_EQ(parser.HackCategories()[1], "Golf");
    EXPECT_EQ(parser.categoryChooseThreshold(), 3);
    EXPECT_EQ(parser.excludedCateogries(), (std::vector<std::string>{"QOTD", "SpecialCategories"}));
    ASSERT_NE(parser.playerPersistance, nullptr);
    EXPECT_EQ(parser.playerPersistance->myParser, &parser);
}

}  // namespace
