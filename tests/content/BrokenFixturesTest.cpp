// Small broken content trees: the check names the file, the line and the rule
// of each fault, and passes the same tree without it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/content/ContentCheck.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using content_check::ContentCheck;
namespace rule = content_check::rule;

// Builds one question row without its line end, so a case can close it with LF or CR LF. The
// defaults give 4 leading fields and 4 answers, the 8 fields QuestionFile accepts, and break none
// of its row rules in a file named Animals; a case overrides just the field it wants at fault.
std::string Line(const std::string& id, const std::string& cat = "Animals", const std::string& difficulty = "0",
                 const std::string& question = "Which animal barks?",
                 const std::vector<std::string>& answers = {"Cat", "Cow", "Duck", "Dog"}) {
    std::string line = id + "\t" + cat + "\t" + difficulty + "\t" + question;
    for (const std::string& a : answers) line += "\t" + a;
    return line;
}

std::string Good(int n, const std::string& prefix = "T-ANI-") {
    std::string text;
    for (int i = 1; i <= n; ++i) text += Line(prefix + std::to_string(i)) + "\n";
    return text;
}

// The paths carry no extension because findings name question files that way; ".txt" is added for
// writing.
const std::string kAnimals = "Levels/android/en/General/Animals";
const std::string kFood = "Levels/android/en/General/Food";

// Picks which checks run on a tree. The choice is made per case because some checks read what
// earlier ones recorded, and because a run over a whole tree adds findings that small files cannot
// avoid, such as too few questions.
enum class Steps { File, Tree, TreeAndTable, FileAndManifest, TwoFiles, Pictures };

// One fault, given as two trees that differ in that fault, so that a rule which fires on both or
// on neither fails the test.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> broken;  // title-relative path, text
    std::vector<std::pair<std::string, std::string>> sound;   // the same tree without the fault
    Steps steps;
    // Compared with the end of the finding's path, so it may leave out leading folders.
    std::string file;
    // The 1-based row of the fault, or 0 where the rule judges the file as a whole, as with a name
    // missing from the unlock table.
    int line;
    const char* rule;
};

// The length cases sit on both sides of each limit: 141 against 140 characters for a question, 33
// against 32 for an answer. The sound answer of 32 characters takes 34 bytes because of its two
// accented letters, so a check that counted bytes would report it and fail the case.
std::vector<Case> Cases() {
    const std::string animals = kAnimals + ".txt";
    const std::string food = kFood + ".txt";
    const std::string econ = "Levels/android/CategoryEcons/en-us.txt";
    const std::string manifest = "Levels/manifest.txt";
    const std::string listed = "en/General/Animals\tT-ANI-1\nen/General/Animals\tT-ANI-2\nen/General/Animals\tT-ANI-3\n";
    // The sound picture is just the eight signature bytes and some filler, since Pictures reads no
    // further than the signature. The difficulty case goes from 4 to 3, the highest value allowed.
    return {
        {"repeated answer",
         {{animals, Good(1) + Line("T-ANI-2", "Animals", "0", "Which animal moos?", {"Cat", "Cow", "Cat", "Dog"}) + "\n"}},
         {{animals, Good(2)}},
         Steps::File, kAnimals, 2, rule::kAnswers},
        {"seven fields",
         {{animals, Good(2) + "T-ANI-3\tAnimals\t0\tWhich animal barks?\tCat\tCow\tDog\n"}},
         {{animals, Good(3)}},
         Steps::File, kAnimals, 3, rule::kFields},
        {"byte order mark", {{animals, "\xEF\xBB\xBF" + Good(2)}}, {{animals, Good(2)}}, Steps::File, kAnimals, 1,
         rule::kEncoding},
        {"CR LF line ends",
         {{animals, Line("T-ANI-1") + "\r\n" + Line("T-ANI-2") + "\r\n"}},
         {{animals, Good(2)}},
         Steps::File, kAnimals, 1, rule::kLineEnds},
        {"time-out answer",
         {{animals, Line("T-ANI-1", "Animals", "0", "Which animal barks?", {"Cat", "!", "Duck", "Dog"}) + "\n"}},
         {{animals, Good(1)}},
         Steps::File, kAnimals, 1, rule::kTimeOut},
        {"difficulty out of range",
         {{animals, Good(1) + Line("T-ANI-2", "Animals", "4") + "\n"}},
         {{animals, Good(1) + Line("T-ANI-2", "Animals", "3") + "\n"}},
         Steps::File, kAnimals, 2, rule::kDifficulty},
        {"column 1 differs from the file name",
         {{animals, Good(1) + Line("T-ANI-2", "Animal") + "\n"}},
         {{animals, Good(2)}},
         Steps::File, kAnimals, 2, rule::kColumnName},
        {"trailing blank",
         {{animals, Line("T-ANI-1", "Animals", "0", "Which animal barks? ") + "\n"}},
         {{animals, Good(1)}},
         Steps::File, kAnimals, 1, rule::kBlanks},
        {"long question",
         {{animals, Line("T-ANI-1", "Animals", "0", std::string(141, 'q')) + "\n"}},
         {{animals, Line("T-ANI-1", "Animals", "0", std::string(140, 'q')) + "\n"}},
         Steps::File, kAnimals, 1, rule::kQuestionLength},
        {"long answer",
         {{animals, Line("T-ANI-1", "Animals", "0", "Q?", {"Cat", "Cow", "Duck", std::string(33, 'a')}) + "\n"}},
         {{animals, Line("T-ANI-1", "Animals", "0", "Q?", {"Cat", "Cow", "Duck", "Déjà vu dog with thirty-two char"}) + "\n"}},
         Steps::File, kAnimals, 1, rule::kAnswerLength},
        {"id repeated in another file",
         {{animals, Good(2)}, {food, Line("T-FOO-1", "Food") + "\n" + Line("T-ANI-2", "Food") + "\n"}},
         {{animals, Good(2)}, {food, Line("T-FOO-1", "Food") + "\n" + Line("T-FOO-2", "Food") + "\n"}},
         Steps::TwoFiles, kFood, 2, rule::kUniqueIds},
        {"sub-category missing from the unlock table",
         {{animals, Good(1)}, {food, Line("T-FOO-1", "Food") + "\n"}, {econ, "Animals\t0\n"}},
         {{animals, Good(1)}, {food, Line("T-FOO-1", "Food") + "\n"}, {econ, "Animals\t0\nFood\t0\n"}},
         Steps::TreeAndTable, "Levels/android/CategoryEcons/en-us", 0, rule::kUnlockTable},
        {"unlock level that is no number",
         {{animals, Good(1)}, {econ, "Animals\tzero\n"}},
         {{animals, Good(1)}, {econ, "Animals\t0\n"}},
         Steps::TreeAndTable, "Levels/android/CategoryEcons/en-us", 1, rule::kUnlockFile},
        {"id moved in a listed file",
         {{animals, Line("T-ANI-1") + "\n" + Line("T-ANI-3") + "\n" + Line("T-ANI-2") + "\n"}, {manifest, listed}},
         {{animals, Good(3)}, {manifest, listed}},
         Steps::FileAndManifest, kAnimals, 2, rule::kManifest},
        {"listed id removed",
         {{animals, Good(2)}, {manifest, listed}},
         {{animals, Good(3)}, {manifest, listed}},
         Steps::FileAndManifest, kAnimals, 3, rule::kManifest},
        {"new id not appended to the manifest",
         {{animals, Good(4)}, {manifest, listed}},
         {{animals, Good(4)}, {manifest, listed + "en/General/Animals\tT-ANI-4\n"}},
         Steps::FileAndManifest, kAnimals, 4, rule::kManifest},
        {"picture question without its picture",
         {{animals, Good(1) + Line("FTUXPIC-T-1") + "\n"}},
         {{animals, Good(1) + Line("FTUXPIC-T-1") + "\n"},
          {"UI/GameplayImages/Animals/FTUXPIC-T-1.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest"}},
         Steps::Pictures, kAnimals, 2, rule::kPicture},
    };
}

class BrokenFixturesTest : public ContentTest {
protected:
    void Write(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, text] : files) WriteTitleFile(path, text);
    }
    // All steps go to the same ContentCheck, since it carries what one check records on to the
    // next.
    static void Run(ContentCheck& check, Steps steps) {
        switch (steps) {
            case Steps::File: check.QuestionFile("en", "General", "Animals"); break;
            case Steps::Tree: check.QuestionTree("en"); break;
            case Steps::TreeAndTable:
                // UnlockTable looks up the names that QuestionTree listed for the language;
                // without the tree it would have no names to look up and could not miss one.
                check.QuestionTree("en");
                check.UnlockTable("en", "en-us");
                break;
            case Steps::FileAndManifest:
                check.QuestionFile("en", "General", "Animals");
                // Manifest compares against the ids QuestionFile recorded. Had the file not been
                // read, its manifest rows would be reported as not read instead.
                check.Manifest();
                break;
            case Steps::TwoFiles:
                check.QuestionFile("en", "General", "Animals");
                // The ids of Animals are still held when Food is read, so T-ANI-2 in Food is found
                // to be a repeat.
                check.QuestionFile("en", "General", "Food");
                break;
            case Steps::Pictures:
                check.QuestionFile("en", "General", "Animals");
                // Pictures goes through the recorded ids, so the file has to be read first.
                check.Pictures();
                break;
        }
    }
};

TEST_F(BrokenFixturesTest, EachFaultIsNamedByFileLineAndRule) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The cases share one content folder; if it were not cleared, a Food file or a manifest of
        // an earlier case would stay and add findings of its own.
        std::filesystem::remove_all(contentDir / "game");
        Write(c.broken);
        ContentCheck broken;
        Run(broken, c.steps);
        // Other findings may stand beside the wanted one: a tree of one or two rows also misses
        // the question counts, for instance.
        EXPECT_TRUE(broken.Has(c.file, c.line, c.rule)) << "expected " << c.file << ":" << c.line << ": " << c.rule
                                                        << "\ngot:\n" << broken.Report();

        std::filesystem::remove_all(contentDir / "game");
        Write(c.sound);
        // A new object per tree, since findings and ids pile up in it. With one object for both,
        // the ids of the sound tree would count as repeats of the broken one.
        ContentCheck sound;
        Run(sound, c.steps);
        // The sound tree need not be free of findings, it must just not break the rule of its own
        // case.
        for (const auto& f : sound.findings()) EXPECT_NE(f.rule, c.rule) << f.ToString();
    }
}

// The second row has 7 fields: id, name, difficulty, question and 3 answers. Exactly one finding
// is wanted, which also holds QuestionFile to leaving such a row out of its other rules and to
// agreeing with the parser on the number of questions.
TEST_F(BrokenFixturesTest, FindingsPrintFileLineRuleAndDetail) {
    WriteTitleFile(kAnimals + ".txt", Good(1) + "T-ANI-2\tAnimals\t0\tQ?\tA\tB\tC\n");
    ContentCheck check;
    check.QuestionFile("en", "General", "Animals");
    ASSERT_EQ(check.findings().size(), 1u) << check.Report();
    EXPECT_EQ(check.findings()[0].ToString(), kAnimals + ":2: " + rule::kFields + ": 7 fields");
}

// 24 rows at difficulty 0 miss both the total of 25 and the questions wanted at difficulties 1 to
// 3. The other two findings come from content that is absent: built-in sub-categories without a
// file, and the question of the day file, which counts as 0 entries against the 30 wanted.
TEST_F(BrokenFixturesTest, TooFewQuestionsAndAMissingFileAreCounted) {
    WriteTitleFile(kAnimals + ".txt", Good(24));
    ContentCheck check;
    check.QuestionTree("en");
    // Reads the list QuestionTree has just filled, so it has to come second.
    check.ShippedSubCategories();
    EXPECT_TRUE(check.Has(kAnimals, 0, rule::kCounts)) << check.Report();
    EXPECT_TRUE(check.Has("Levels/android/en", 0, rule::kShipped)) << check.Report();
    EXPECT_TRUE(check.Has("Levels/android/en/QOTD/QOTD_AllQuestions", 0, rule::kQotd)) << check.Report();
}

// A title folder whose records are whole, for the title named.
std::vector<std::pair<std::string, std::string>> TitleRecords(const std::string& title) {
    std::vector<std::pair<std::string, std::string>> files;
    const std::string folder = "game/" + title + "/config/";
    // For Ombrisa this gives {"gameName": "Ombrisa Quiz", "gamePathName": "Ombrisa"}. The path
    // name has to equal the folder name and the shown name must not be empty, or TitleFolder
    // reports kPathName.
    files.emplace_back(folder + "ApplicationConfig.json",
                       R"({"gameName": ")" + title + R"( Quiz", "gamePathName": ")" + title + "\"}\n");
    // An empty object is enough here, as the record rule asks just that each file parses to a JSON
    // object.
    for (const char* record : {"AdjustConfig", "GameConfig", "StoreConfig", "EconConfig", "DLCConfig", "EffectsConfig",
                               "SweepstakesConfig"})
        files.emplace_back(folder + record + ".json", "{}\n");
    return files;
}

// The same files with one replaced (or, with no text, left out).
std::vector<std::pair<std::string, std::string>> With(std::vector<std::pair<std::string, std::string>> files,
                                                      const std::string& path, const std::optional<std::string>& text) {
    // Works on its own copy, so the caller's list stays whole. The old entry is removed first;
    // otherwise nullopt could not leave a file out, and a replacement would give two entries for
    // one path.
    std::erase_if(files, [&](const auto& f) { return f.first == path; });
    if (text) files.emplace_back(path, *text);
    return files;
}

TEST_F(BrokenFixturesTest, TitleFolderFaultsAreNamedByFileAndRule) {
    const std::string config = "game/Ombrisa/config/";
    // The expected file has an extension for some rules and none for others: the record rules name
    // the record as it is loaded, config/EconConfig, while the encoding and line-end rules come
    // from a walk over the stored files and keep ".json".
    struct TitleCase {
        const char* name;
        // The title handed to TitleFolder for the broken tree; the sound half is fixed to Ombrisa.
        // In the last case the records are whole and the title itself is the fault.
        std::string brokenTitle;
        std::vector<std::pair<std::string, std::string>> broken;
        std::vector<std::pair<std::string, std::string>> sound;
        std::string file;
        int line;
        const char* rule;
    } cases[] = {
        {"record missing", "Ombrisa", With(TitleRecords("Ombrisa"), config + "EconConfig.json", std::nullopt),
         TitleRecords("Ombrisa"), config + "EconConfig", 0, rule::kRecords},
        {"record not an object", "Ombrisa", With(TitleRecords("Ombrisa"), config + "EconConfig.json", "[1]\n"),
         TitleRecords("Ombrisa"), config + "EconConfig", 0, rule::kRecords},
        {"path name of another title", "Ombrisa",
         With(TitleRecords("Ombrisa"), config + "ApplicationConfig.json",
              R"({"gameName": "Ombrisa Quiz", "gamePathName": "Zorbalee"})"),
         TitleRecords("Ombrisa"), config + "ApplicationConfig", 0, rule::kPathName},
        {"no name to show", "Ombrisa",
         With(TitleRecords("Ombrisa"), config + "ApplicationConfig.json", R"({"gamePathName": "Ombrisa"})"),
         TitleRecords("Ombrisa"), config + "ApplicationConfig", 0, rule::kPathName},
        {"record with CR LF", "Ombrisa", With(TitleRecords("Ombrisa"), config + "GameConfig.json", "{\r\n}\r\n"),
         TitleRecords("Ombrisa"), config + "GameConfig.json", 1, rule::kLineEnds},
        {"record with a byte order mark", "Ombrisa",
         With(TitleRecords("Ombrisa"), config + "StoreConfig.json", "\xEF\xBB\xBF{}\n"), TitleRecords("Ombrisa"),
         config + "StoreConfig.json", 1, rule::kEncoding},
        {"folder of a title the game cannot run", "Glimfen", TitleRecords("Glimfen"), TitleRecords("Ombrisa"),
         "game/Glimfen/", 0, rule::kTitleFolder},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(contentDir / "game");
        // These paths start at the content root, so they go through WriteContent and not the
        // title-relative writer.
        for (const auto& [path, text] : c.broken) WriteContent(path, text);
        ContentCheck broken;
        broken.TitleFolder(c.brokenTitle);
        EXPECT_TRUE(broken.Has(c.file, c.line, c.rule)) << "expected " << c.file << ":" << c.line << ": " << c.rule
                                                        << "\ngot:\n" << broken.Report();

        std::filesystem::remove_all(contentDir / "game");
        for (const auto& [path, text] : c.sound) WriteContent(path, text);
        // With the broken tree cleared, Ombrisa must be the one folder found; a Glimfen folder
        // left behind would show up here.
        EXPECT_EQ(ContentCheck::TitleFolders(), std::vector<std::string>{"Ombrisa"});
        ContentCheck sound;
        sound.TitleFolder("Ombrisa");
        for (const auto& f : sound.findings()) EXPECT_NE(f.rule, c.rule) << f.ToString();
    }
}

TEST(ContentCheckText, CharactersAndEncoding) {
    struct Case {
        std::string text;
        int chars;
        bool valid;
    };
    // The counts hold for invalid text too: in "\xC0\xAF" the second byte is a continuation byte,
    // so 1 is counted, while \xFF after "ok" is not one and gives 3. "Béisbol ½ 日本" is 7 letters,
    // 2 blanks, a fraction and 2 signs, 12 in all.
    const Case cases[] = {
        {"", 0, true},
        {"Películas", 9, true},
        {"Béisbol ½ 日本", 12, true},
        {"\xC3", 1, false},          // cut short
        {"\xC0\xAF", 1, false},      // overlong
        {"\xED\xA0\x80", 1, false},  // surrogate
        {"ok\xFF", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContentCheck::CharCount(c.text), c.chars);
        EXPECT_EQ(ContentCheck::IsValidUtf8(c.text), c.valid);
    }
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// Relative to the title's folder and without extension, as AnswersQuestionFile names it in
// findings.
const std::string kEnglish = "Levels/Standard/CVNQuestions_en";

// The cells alternate between spellings and points. The default has five answers worth 40, 30, 15,
// 10 and 5, which add up to 100 in falling order, and its first cell holds two spellings of one
// answer, split at the comma. The row has no line end yet.
std::string AnswerLine(const std::string& id, const std::string& cells = "Dog,Puppy\t40\tCat\t30\tFish\t15\tBird\t10\tHamster\t5") {
    return id + "\tName a pet\t" + cells;
}

std::string GoodAnswers(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += AnswerLine("A-" + std::to_string(i)) + "\n";
    return text;
}

// Holds no path, as each fault sits in the English file, and no sound tree, as one faultless tree
// at the end of the test serves all cases.
struct AnswersCase {
    const char* name;
    std::string questions;
    std::string manifest;
    int line;
    const char* rule;
};

class AnswersBrokenFixturesTest : public ContentTest {
protected:
    void WriteTree(const std::string& questions, const std::string& manifest) {
        std::filesystem::remove_all(contentDir / "game");
        WriteContent("game/Corvane/" + kEnglish + ".txt", questions);
        WriteContent("game/Corvane/Levels/manifest.txt", manifest);
    }
    // Manifest rows for A-1 to A-n, in the order GoodAnswers writes them. The first column is the
    // file's path below Levels/, the key under which AnswersQuestionFile records ids.
    static std::string Listed(int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += "Standard/CVNQuestions_en\tA-" + std::to_string(i) + "\n";
        return text;
    }
};

TEST_F(AnswersBrokenFixturesTest, EachFaultIsNamedByFileLineAndRule) {
    // The rows are built to break one thing at a time. The answers out of rank still add up to 100
    // (30 + 40 + 15 + 10 + 5), and so do the four answers (40 + 30 + 20 + 10), while the points
    // that add up to 99 do fall in order. The repeated id is listed twice in its manifest, so the
    // manifest agrees with the file.
    const AnswersCase cases[] = {
        {"a line the parser drops", GoodAnswers(1) + "A-2\tName a pet\n", Listed(2), 2, rule::kAnswerLines},
        {"a line whose last cell has no points", GoodAnswers(1) + AnswerLine("A-2", "Dog\t60\tCat\t40\tFish") + "\n",
         Listed(2), 2, rule::kAnswerLines},
        {"a spelling that scrubbing changes", GoodAnswers(1) + AnswerLine("A-2", "T-Rex\t40\tCat\t30\tFish\t15\tBird\t10\tOwl\t5") + "\n",
         Listed(2), 2, rule::kSpellings},
        {"a spelling too long for the board", GoodAnswers(1) +
             AnswerLine("A-2", "THE LONGEST ANSWER ON THE BOARD\t40\tCat\t30\tFish\t15\tBird\t10\tOwl\t5") + "\n",
         Listed(2), 2, rule::kSpellings},
        {"a repeated id", GoodAnswers(2) + AnswerLine("A-1") + "\n", Listed(2) + "Standard/CVNQuestions_en\tA-1\n", 3,
         rule::kAnswerIds},
        {"points that miss 100", GoodAnswers(1) + AnswerLine("A-2", "Dog\t40\tCat\t30\tFish\t15\tBird\t10\tOwl\t4") + "\n",
         Listed(2), 2, rule::kRankedAnswers},
        {"answers out of rank", GoodAnswers(1) + AnswerLine("A-2", "Dog\t30\tCat\t40\tFish\t15\tBird\t10\tOwl\t5") + "\n",
         Listed(2), 2, rule::kRankedAnswers},
        {"four answers", GoodAnswers(1) + AnswerLine("A-2", "Dog\t40\tCat\t30\tFish\t20\tBird\t10") + "\n", Listed(2), 2,
         rule::kRankedAnswers},
        {"a new id not appended to the manifest", GoodAnswers(3), Listed(2), 3, rule::kManifest},
        {"a listed id moved", AnswerLine("A-2") + "\n" + AnswerLine("A-1") + "\n", Listed(2), 1, rule::kManifest},
    };
    for (const AnswersCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTree(c.questions, c.manifest);
        ContentCheck broken;
        // A wanted count of 0 keeps the count rule quiet on these short files.
        broken.AnswersQuestionFile("Corvane", "en", 0);
        // Runs second because it compares the manifest with the ids recorded by the call above.
        broken.AnswersManifest("Corvane");
        EXPECT_TRUE(broken.Has(kEnglish, c.line, c.rule))
            << "expected " << kEnglish << ":" << c.line << ": " << c.rule << "\ngot:\n" << broken.Report();
    }

    // The same tree without a fault passes every rule.
    WriteTree(GoodAnswers(3), Listed(3));
    ContentCheck sound;
    // Asks for exactly the 3 questions written, so the count rule is part of the pass.
    sound.AnswersQuestionFile("Corvane", "en", 3);
    sound.AnswersManifest("Corvane");
    EXPECT_TRUE(sound.findings().empty()) << sound.Report();
}

TEST_F(AnswersBrokenFixturesTest, WordListsAreCheckedByLengthAndHoldEveryEnglishSpelling) {
    WriteTree(GoodAnswers(1), Listed(1));
    // Each list holds one word of its own length, AAA in 3.json for example. CommonWords goes up
    // to 10 letters and the other two folders up to 8, the ranges AnswersWordLists asks for.
    for (int n = 3; n <= 10; ++n)
        WriteContent("game/Corvane/Levels/WordLists/CommonWords/" + std::to_string(n) + ".json",
                     "[\"" + std::string(static_cast<size_t>(n), 'A') + "\"]");
    for (const char* folder : {"UncommonWords", "RareWords"})
        for (int n = 3; n <= 8; ++n)
            WriteContent(std::string("game/Corvane/Levels/WordLists/") + folder + "/" + std::to_string(n) + ".json",
                         "[\"" + std::string(static_cast<size_t>(n), 'B') + "\"]");
    // Three faults are laid over the whole set: a seven-letter word in the five-letter list, an
    // object where a list belongs, and a length whose file is gone.
    WriteContent("game/Corvane/Levels/WordLists/RareWords/5.json", R"(["SHORTER", "ABCDE"])");
    WriteContent("game/Corvane/Levels/WordLists/UncommonWords/6.json", R"({"not": "a list"})");
    std::filesystem::remove(contentDir / "game/Corvane/Levels/WordLists/UncommonWords/8.json");

    ContentCheck check;
    // The spellings come from the question file, so it has to be read before the lists are
    // compared with them.
    check.AnswersQuestionFile("Corvane", "en", 1);
    check.AnswersWordLists("Corvane");
    EXPECT_TRUE(check.Has("Levels/WordLists/RareWords/5", 0, rule::kWordLists)) << check.Report();
    EXPECT_TRUE(check.Has("Levels/WordLists/UncommonWords/6", 0, rule::kWordLists)) << check.Report();
    EXPECT_TRUE(check.Has("Levels/WordLists/UncommonWords/8", 0, rule::kWordLists)) << check.Report();
    // DOG, CAT, FISH, BIRD, PUPPY and HAMSTER are no common words of this tree.
    EXPECT_TRUE(check.Has("Levels/WordLists/CommonWords/3", 0, rule::kCommonSpellings)) << check.Report();
    // HAMSTER has 7 letters, and the common list of that length holds just AAAAAAA.
    EXPECT_TRUE(check.Has("Levels/WordLists/CommonWords/7", 0, rule::kCommonSpellings)) << check.Report();
    // A list whose one word has the right length must not be reported.
    EXPECT_FALSE(check.Has("Levels/WordLists/CommonWords/9", 0, rule::kWordLists)) << check.Report();
}

// ---- the phrase title ----

const std::string kPhrasesEn = "Levels/Standard/OMBLevels_en";
const std::string kPhrasesFr = "Levels/Standard/OMBLevels_fr";
const std::string kPhraseHeader = "id\tlevel\tclue\tphrase\n";
// The first two phrases of the English file are held to the tutorial limits. GOOD FOOD fills 8
// slots with 4 different letters, SEE YOU SOON 10 slots with 6.
const std::string kTutorials = "E1\t1\tIN THE KITCHEN\tGood food\nE2\t2\tGREETING\tSee you soon\n";

// Closes the row itself, unlike Line and AnswerLine, so calls can simply be joined.
std::string PhraseLine(const std::string& id, const std::string& phrase) { return id + "\t3\tPROVERB\t" + phrase + "\n"; }

struct PhraseCase {
    const char* name;
    std::string file;  // below the title's root
    std::string text;
    int line;
    const char* rule;
};

class PhraseBrokenFixturesTest : public ContentTest {
protected:
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::remove_all(contentDir / "game");
        WriteContent("game/Ombrisa/" + file + ".txt", text);
    }
    // Passes on the name after the last slash, OMBLevels_en from Levels/Standard/OMBLevels_en,
    // because PhraseLevelFile adds the folder itself. The English file alone is checked for
    // accents and tutorial phrases, and an expected count of 0 turns the count rule off.
    ContentCheck Check(const std::string& file, int expected = 0) {
        ContentCheck check;
        const bool english = file == kPhrasesEn;
        check.PhraseLevelFile("Ombrisa", file.substr(file.rfind('/') + 1), english, expected, english);
        return check;
    }
};

TEST_F(PhraseBrokenFixturesTest, EachFaultIsNamedByFileLineAndRule) {
    std::string crlf = kPhraseHeader + kTutorials;
    // Moves on by 2 to step over the CR and LF just written. Going on from at + 1 would find the
    // same LF again and never end.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.replace(at, 1, "\r\n");
    const PhraseCase cases[] = {
        {"a missing header", kPhrasesEn, kTutorials + PhraseLine("E3", "Time is money"), 1, rule::kPhraseHeader},
        {"an eleven-letter word", kPhrasesEn, kPhraseHeader + kTutorials + PhraseLine("E3", "Quite extraordinary"), 4,
         rule::kPhraseBoard},
        {"an accent in an English file", kPhrasesEn, kPhraseHeader + kTutorials + PhraseLine("E3", "A café au lait"), 4,
         rule::kPhraseAccents},
        {"a CR LF file", kPhrasesEn, crlf, 1, rule::kLineEnds},
        {"five board rows", kPhrasesEn,
         kPhraseHeader + kTutorials + PhraseLine("E3", "A friend in need is a friend indeed today"), 4, rule::kPhraseBoard},
        {"three fields", kPhrasesEn, kPhraseHeader + kTutorials + "E3\t3\tTime is money\n", 4, rule::kPhraseLines},
        {"an empty line", kPhrasesEn, kPhraseHeader + kTutorials + "\n" + PhraseLine("E4", "Time is money"), 4,
         rule::kPhraseLines},
        {"a repeated id", kPhrasesEn, kPhraseHeader + kTutorials + PhraseLine("E2", "Time is money"), 4, rule::kPhraseIds},
        {"punctuation", kPhrasesEn, kPhraseHeader + kTutorials + PhraseLine("E3", "Time is money!"), 4,
         rule::kPhraseChars},
        {"a double blank", kPhrasesEn, kPhraseHeader + kTutorials + PhraseLine("E3", "Time  is money"), 4,
         rule::kPhraseChars},
        {"a long first tutorial phrase", kPhrasesEn,
         kPhraseHeader + PhraseLine("E1", "Better late than never") + PhraseLine("E2", "Good food"), 2,
         rule::kTutorialPhrases},
        {"a tutorial phrase of many letters", kPhrasesEn,
         kPhraseHeader + PhraseLine("E1", "Good food") + PhraseLine("E2", "Quick brown"), 3, rule::kTutorialPhrases},
        {"a byte order mark", kPhrasesFr, "\xEF\xBB\xBF" + kPhraseHeader + PhraseLine("F1", "Qui vivra verra"), 1,
         rule::kEncoding},
        {"a French word too long", kPhrasesFr, kPhraseHeader + PhraseLine("F1", "Joyeux anniversaire"), 2,
         rule::kPhraseBoard},
        {"too few phrases", kPhrasesFr, kPhraseHeader + PhraseLine("F1", "Qui vivra verra"), 0, rule::kPhraseCounts},
    };
    for (const PhraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.text);
        // The wanted count of 2 is there for the last case, whose file has one phrase. Other files
        // with one phrase get that finding as well, which Has passes over while it looks for the
        // case's own.
        const ContentCheck check = Check(c.file, 2);
        EXPECT_TRUE(check.Has(c.file, c.line, c.rule))
            << "expected " << c.file << ":" << c.line << ": " << c.rule << "\ngot:\n" << check.Report();
    }
}

TEST_F(PhraseBrokenFixturesTest, SoundFilesPassAndOtherLanguagesMayUseAccents) {
    // The added phrases hold an apostrophe, digits and a hyphen, the characters a phrase may have
    // besides letters and blanks. With the two tutorials they make the 5 phrases asked for below.
    Write(kPhrasesEn, kPhraseHeader + kTutorials + PhraseLine("E3", "Don't give up") + PhraseLine("E4", "Open 24 hours") +
                          PhraseLine("E5", "A well-kept secret"));
    const ContentCheck english = Check(kPhrasesEn, 5);
    EXPECT_TRUE(english.findings().empty()) << english.Report();

    // Accents pass here because Check turns the accent rule on for the English path alone.
    Write(kPhrasesFr, kPhraseHeader + PhraseLine("F1", "Un café crème") + PhraseLine("F2", "C'est du gâteau"));
    const ContentCheck french = Check(kPhrasesFr, 2);
    EXPECT_TRUE(french.findings().empty()) << french.Report();
}

}  // namespace
}  // namespace content_test
