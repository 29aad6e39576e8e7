#pragma once
// The authoring rules of the main trivia title's packaged content, checked
// through the game's own loaders against whatever content root the engine
// has. Every fault becomes one Finding naming the file, the line (0 when the
// fault belongs to the whole file or to a JSON record) and the rule broken.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ZBLIconConfig;

namespace content_check {

// Rule names, as the findings print them.
namespace rule {
inline constexpr const char* kFields = "8 or 9 TAB fields per line";
inline constexpr const char* kColumnName = "column 1 equals the file name";
inline constexpr const char* kDifficulty = "difficulty written as 0-3";
inline constexpr const char* kAnswers = "four non-empty, distinct answers";
inline constexpr const char* kTimeOut = "no answer is \"!\"";
inline constexpr const char* kBlanks = "no field with leading or trailing blanks";
inline constexpr const char* kQuestionLength = "question of at most 140 characters";
inline constexpr const char* kAnswerLength = "answers of at most 32 characters";
inline constexpr const char* kUniqueIds = "ids unique over all files";
inline constexpr const char* kPicture = "every FTUXPIC id has its picture";
inline constexpr const char* kNoVideo = "no packaged URLVID id";
inline constexpr const char* kEncoding = "UTF-8 without BOM";
inline constexpr const char* kLineEnds = "LF line ends only";
inline constexpr const char* kLoader = "the game's loader reads every line";
inline constexpr const char* kUnlockTable = "named in its locale's unlock table";
inline constexpr const char* kUnlockFile = "unlock table lines: name TAB whole number, each name once";
inline constexpr const char* kIcons = "named in the icon config";
inline constexpr const char* kBuiltIn = "en-us equals the built-in table row for row";
inline constexpr const char* kShipped = "every sub-category unlocking by level 20 has an English file";
inline constexpr const char* kCounts = "at least 25 questions: 20 at difficulty 0, one each at 1, 2 and 3";
inline constexpr const char* kSpanishCounts = "at least 10 questions at difficulty 0";
inline constexpr const char* kEditionCounts = "at least 25 questions: 20 at difficulty 0, two each at 1, 2 and 3";
inline constexpr const char* kEditionFiles = "the debug hook's files FTUXQs, HalvestaQs and QOTD_AllQuestions ship";
inline constexpr const char* kSportsCounts = "at least 40 questions: 25 at difficulty 0, five each at 1, 2 and 3";
inline constexpr const char* kSportsFiles = "the four sports' files and QOTD_AllQuestions ship";
inline constexpr const char* kQotd = "30 question-of-the-day entries";
inline constexpr const char* kIconRecord = "icon config entries";
inline constexpr const char* kTranslations = "each translation belongs to one English icon";
inline constexpr const char* kCatalogue = "expert catalogue invariants";
inline constexpr const char* kMissions = "missions: two candidates, not all LEVEL_IN_CATEGORY, goals at least 1";
inline constexpr const char* kSounds = "every sound id resolves";
inline constexpr const char* kManifest = "append only: listed ids stay in place";
inline constexpr const char* kTitleFolder = "the folder names a title the game can run";
inline constexpr const char* kRecords = "every configuration record is there and is a JSON object";
inline constexpr const char* kPathName = "gamePathName names the folder, gameName is set";
// The guess-the-answers title.
inline constexpr const char* kAnswerLines = "the answers parser keeps every line";
inline constexpr const char* kRankedAnswers = "5 to 8 answers ranked by points that sum to 100";
inline constexpr const char* kSpellings = "spellings of A-Z and spaces, at most 28, unchanged by scrubbing";
inline constexpr const char* kAnswerIds = "question ids unique in the file";
inline constexpr const char* kAnswerCounts = "45 English questions, 15 in each other language";
inline constexpr const char* kWordLists = "word lists: a JSON array of A-Z words of the file's length";
inline constexpr const char* kCommonSpellings = "every English spelling is a common word";
// The phrase title.
inline constexpr const char* kPhraseHeader = "the first line is the header id TAB level TAB clue TAB phrase";
inline constexpr const char* kPhraseLines = "four TAB fields, each line kept by the phrase parser";
inline constexpr const char* kPhraseChars = "only letters, single blanks, apostrophes, hyphens and digits";
inline constexpr const char* kPhraseBoard = "no word over 10 slots, at most 4 board rows of 10";
inline constexpr const char* kPhraseAccents = "no accented letters in an English file";
inline constexpr const char* kPhraseIds = "phrase ids unique in the file";
inline constexpr const char* kPhraseCounts = "60 English phrases, 20 in each other language, 30 of the day";
inline constexpr const char* kTutorialPhrases = "the first two English phrases: at most 12 slots, at most 6 letters";
}  // namespace rule

struct Finding {
    std::string file;
    int line = 0;
    std::string rule;
    std::string detail;

    std::string ToString() const;
};

// Limits of the guess-the-answers title's board and keyboard.
inline constexpr int kMaxSpellingChars = 28;

// Limits of the phrase title's answer board.
inline constexpr int kPhraseSlotsPerRow = 10;
inline constexpr int kPhraseMaxRows = 4;
// The tutorial phrases of levels 1 and 2.
inline constexpr int kTutorialMaxSlots = 12;
inline constexpr int kTutorialMaxLetters = 6;

// Limits of the question screen's template.
inline constexpr int kMaxQuestionChars = 140;
inline constexpr int kMaxAnswerChars = 32;

class ContentCheck {
public:
    ContentCheck();
    ~ContentCheck();

    // Everything below that applies to the running title, in order, over the
    // engine's content root.
    void RunAll();
    // The religious edition's share: its languages, unlock tables, icons,
    // sounds, manifest and the files its debug hook reads.
    void RunEdition();
    static bool RunningEdition();
    // The sports edition's share: its English files, unlock table, icons,
    // pictures, sounds and manifest.
    void RunSports();
    static bool RunningSports();

    // One question file at "<title>/Levels/android/<language>/<primary>/<name>".
    void QuestionFile(const std::string& language, const std::string& primary, const std::string& name);
    // Every file the folder listing of a language finds, with the counts.
    void QuestionTree(const std::string& language);
    // The locale's unlock file: its lines, and every sub-category of General,
    // Entertainment and Sports of the language named in it.
    void UnlockTable(const std::string& language, const std::string& locale);
    void BuiltInTable();
    void ShippedSubCategories();
    void Icons();
    void Pictures();
    void Experts();
    void Missions();
    // The running title's sound definition: the shared sounds, and with
    // `quizClips` the quiz's own.
    void Sounds(bool quizClips = true);
    // The id manifest against the question files read so far.
    void Manifest();

    // A title folder "game/<title>/" on its own: it names a title with an
    // application template, its configuration records are there and read,
    // its sound definition has the shared sounds (and the quiz's, where it
    // ships questions), and its JSON records are UTF-8 without BOM with LF
    // line ends. Leaves the title's configuration as the running one.
    void TitleFolder(const std::string& title);
    // The folders under "game/" of the content root, sorted.
    static std::vector<std::string> TitleFolders();
    // Whether the title ships the main quiz's question files (the quiz rules then apply to it).
    static bool HasQuestions(const std::string& title);
    // Whether the title ships guess-the-answers question files.
    static bool HasAnswerQuestions(const std::string& title);

    // ---- the guess-the-answers title, under "game/<title>/Levels/" ----
    // Every language's question file, the word lists and the manifest.
    void AnswersTitle(const std::string& title);
    // "Standard/CVNQuestions_<language>", through the title's parser.
    void AnswersQuestionFile(const std::string& title, const std::string& language, int expectedCount);
    void AnswersWordLists(const std::string& title);
    // The title's id manifest against the question files read so far.
    void AnswersManifest(const std::string& title);
    static const std::vector<std::string>& AnswersLanguages();

    // ---- the phrase title, under "game/<title>/Levels/Standard/" ----
    // Whether the title ships phrase level files.
    static bool HasPhraseLevels(const std::string& title);
    // Every language's level file and the phrase-of-the-day file.
    void PhraseTitle(const std::string& title);
    // One file ("OMBLevels_en", "OMBLevelsQOTD"): its bytes, header, lines
    // and phrases. English files allow no accents; the first two phrases of
    // the English level file must suit the tutorial levels.
    void PhraseLevelFile(const std::string& title, const std::string& name, bool english, int expectedCount,
                         bool tutorials);
    static const std::vector<std::string>& PhraseLanguages();

    const std::vector<Finding>& findings() const { return findings_; }
    // Whether some finding has this file (suffix match), line and rule.
    bool Has(const std::string& fileSuffix, int line, const std::string& ruleName) const;
    std::string Report() const;

    // Code points of a UTF-8 text.
    static int CharCount(const std::string& text);
    static bool IsValidUtf8(const std::string& text);

    // The offered primary categories of the running title.
    static const std::vector<std::string>& QuizPrimaries();
    // The primary category folders the running title lists.
    static const std::vector<std::string>& ListedPrimaries();
    static std::string LevelsRoot();

private:
    void Add(std::string file, int line, std::string ruleName, std::string detail);
    using FileIds = std::map<std::string, std::vector<std::pair<std::string, int>>>;
    // The manifest at `manifestPath` (shown as `manifestFile`) against the ids
    // read; a question file shows as `filePrefix` + its listed name.
    void CheckManifest(const std::string& manifestPath, const std::string& manifestFile,
                       const std::string& filePrefix, const FileIds& fileIds);
    const ZBLIconConfig* IconConfig();
    std::string EnglishIconName(const std::string& subCategory);

    struct IdPlace {
        std::string file;
        int line = 0;
        std::string subCategory;
    };
    std::vector<Finding> findings_;
    std::map<std::string, IdPlace> ids_;
    // Relative file ("en/General/Animals") to its ids in file order.
    FileIds fileIds_;
    // The guess-the-answers files read: "Standard/CVNQuestions_en" to its ids.
    FileIds answerIds_;
    // The English spellings read.
    std::set<std::string> englishSpellings_;
    std::map<std::string, std::array<int, 4>> spread_;
    std::map<std::string, int> totals_;
    // Sub-category files per language and primary.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> listed_;
    std::shared_ptr<ZBLIconConfig> icons_;
    bool iconsLoaded_ = false;
};

}  // namespace content_check
