// The religious edition's packaged content through the game's loaders: the
// check passes on the shipped tree and names the faults of small broken ones.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/content/ContentCheck.h"
#include "tests/content/ContentFixture.h"
#include "titles/editions/HVSDataParser.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace content_test {
namespace {

using content_check::ContentCheck;
namespace rule = content_check::rule;

// Moves the running title from the one the base fixture chose to the edition. It must run after
// the base SetUp, which would otherwise set Zorbalee again; the player made there is kept.
void UseEdition() {
    App::SetGame(Kavelin::GameNames::Halvesta);
    App::config = std::make_shared<AppConfigs>();
    App::config->appConfig->gamePathName = "Halvesta";
    // The title and its path name have just changed, so a path cached for the former title must
    // not be reused.
    KVResources::ClearCachedGameResourcesPath();
    App::myBehavior = std::make_unique<GameBehavior>(App::Game());
}

// Reads the real content root, so these tests depend on the packaged files themselves.
class ShippedEditionTest : public ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        UseEdition();
    }
};

TEST_F(ShippedEditionTest, TheCheckPassesOnTheEditionsTree) {
    ContentCheck check;
    check.RunAll();
    EXPECT_TRUE(check.findings().empty()) << check.Report();
    const auto en = ZBLDataParser::LoadCategoryInfo("en", HVSDataParser::PrimaryNames());
    // Find gives null for a primary that has no entry; an empty list then fails the comparison
    // instead of crashing the test.
    auto names = [&](const char* primary) {
        const auto* list = ZBLSubCategoryDictionary::Find(en, primary);
        return list ? *list : std::vector<std::string>{};
    };
    // Whole lists are compared, so an added, missing or reordered sub-category fails here even
    // when the check reports nothing.
    EXPECT_EQ(names("General"), (std::vector<std::string>{"Bible Basics", "FTUXQs"}));
    EXPECT_EQ(names("HalvestaQs"),
              (std::vector<std::string>{"HalvestaQs", "New Testament", "Old Testament", "Psalms and Proverbs"}));
    EXPECT_EQ(names("QOTD"), (std::vector<std::string>{"QOTD_AllQuestions"}));
}

TEST_F(ShippedEditionTest, UnlockTablesOpenEverythingButPsalmsAndProverbsAtOnce) {
    struct Case {
        const char* locale;
        ZBLEcon::UnlockTable rows;
    } cases[] = {
        {"en-us",
         {{"FTUXQs", 0}, {"Bible Basics", 0}, {"HalvestaQs", 0}, {"Old Testament", 0}, {"New Testament", 0},
          {"Psalms and Proverbs", 10}}},
        {"es-419", {{"Conceptos Bíblicos", 0}, {"Antiguo Testamento", 0}}},
        {"pt-br", {{"Noções Bíblicas", 0}, {"Antigo Testamento", 0}}},
    };
    // Rows are compared as a whole: a new sub-category in a table needs its row in the cases above
    // too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        auto table = ZBLDataParser::LoadCategoryEcon(c.locale);
        // The table is dereferenced next, so a failed load ends the test here and later locales go
        // unchecked.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->categoryUnlockLevels, c.rows);
    }
}

// Starts from the test's own content root, so a tree holds only what a case writes.
class BrokenEditionTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseEdition();
    }
    // The inherited WriteTitleFile writes below game/Zorbalee/, which is not the folder of the
    // title running here.
    void WriteEditionFile(const std::string& relative, const std::string& data) {
        WriteContent("game/Halvesta/" + relative, data);
    }
};

// Eight TAB fields and an LF, the shorter of the two permitted forms. The category has to equal
// the name of the file the line goes into.
std::string Line(const std::string& id, const std::string& cat, int difficulty) {
    return id + "\t" + cat + "\t" + std::to_string(difficulty) + "\tWho built the ark?\tMoses\tAbraham\tDavid\tNoah\n";
}

// A file of `counts[d]` questions at each difficulty d.
std::string File(const std::string& cat, const std::string& prefix, std::vector<int> counts) {
    std::string text;
    // Runs on across difficulties to keep ids unique: "F-" with {20, 2, 2, 1} gives F-1 to F-20 at
    // 0, F-21 and F-22 at 1, F-23 and F-24 at 2, and F-25 at 3.
    int n = 0;
    for (size_t d = 0; d < counts.size(); ++d)
        for (int i = 0; i < counts[d]; ++i) text += Line(prefix + std::to_string(++n), cat, static_cast<int>(d));
    return text;
}

// Trees are partial, so a sound one may still bring other findings; it only has to be free of the
// one its case names.
TEST_F(BrokenEditionTest, EachFaultIsNamedAndTheSoundTreeHasNone) {
    const std::string general = "Levels/android/en/General/FTUXQs.txt";
    const std::string halvesta = "Levels/android/en/HalvestaQs/HalvestaQs.txt";
    const std::string qotd = "Levels/android/en/QOTD/QOTD_AllQuestions.txt";
    const std::string ptFile = "Levels/android/pt/General/Noções.txt";
    const std::string ptTable = "Levels/android/CategoryEcons/pt-br.txt";
    // Each pair of trees differs in one respect. With {9, 1} the total is still 10, so only the
    // count at difficulty 0 can raise the finding. Findings name files without ".txt".
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> broken;
        std::vector<std::pair<std::string, std::string>> sound;
        std::string file;
        const char* rule;
    } cases[] = {
        {"one question at difficulty 3",
         {{general, File("FTUXQs", "F-", {20, 2, 2, 1})}},
         {{general, File("FTUXQs", "F-", {20, 2, 2, 2})}},
         "Levels/android/en/General/FTUXQs", rule::kEditionCounts},
        {"the question of the day file missing",
         {{halvesta, File("HalvestaQs", "H-", {20, 2, 2, 2})}},
         {{halvesta, File("HalvestaQs", "H-", {20, 2, 2, 2})}, {qotd, File("QOTD_AllQuestions", "Q-", {30})}},
         "Levels/android/en/QOTD/QOTD_AllQuestions", rule::kEditionFiles},
        {"the debug hook's HalvestaQs file missing",
         {{general, File("FTUXQs", "F-", {20, 2, 2, 2})}},
         {{general, File("FTUXQs", "F-", {20, 2, 2, 2})}, {halvesta, File("HalvestaQs", "H-", {20, 2, 2, 2})}},
         "Levels/android/en/HalvestaQs/HalvestaQs", rule::kEditionFiles},
        {"a Portuguese sub-category without an unlock row",
         {{ptFile, File("Noções", "P-", {10})}, {ptTable, "Outra\t0\n"}},
         {{ptFile, File("Noções", "P-", {10})}, {ptTable, "Noções\t0\n"}},
         "Levels/android/CategoryEcons/pt-br", rule::kUnlockTable},
        {"too few easy Portuguese questions",
         {{ptFile, File("Noções", "P-", {9, 1})}},
         {{ptFile, File("Noções", "P-", {10})}},
         "Levels/android/pt/General/Noções", rule::kSpanishCounts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool broken : {true, false}) {
            // Leftovers would hide a fault: the HalvestaQs file of the second case would satisfy
            // the third, which needs it missing.
            std::filesystem::remove_all(contentDir / "game/Halvesta/Levels");
            for (const auto& [path, text] : broken ? c.broken : c.sound) WriteEditionFile(path, text);
            // Findings and ids read collect in the object, so each tree gets a new one.
            ContentCheck check;
            check.RunEdition();
            const bool named = std::any_of(check.findings().begin(), check.findings().end(), [&](const auto& f) {
                return f.rule == c.rule && f.file == c.file;
            });
            EXPECT_EQ(named, broken) << check.Report();
        }
    }
}

}  // namespace
}  // namespace content_test
