#pragma once
// The guess-the-answers title's data source, a scene singleton: the question
// file of the current language (loaded when the parser is created), an index
// of every answer spelling by length and three word lists by length (built
// over the next frames), the question the player's progress picks, and the
// word suggestions and checks of the keyboard.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/routine/Routine.h"
#include "titles/answers/CVNLevelObject.h"

class CVNPhaseState;
class Notification;

class CVNDataParser : public MonoSingleton<CVNDataParser> {
public:
    using WordsByLength = std::map<int, std::vector<std::string>>;
    enum class SupportedLocales { en_us };

    static constexpr const char* kQuestionsFile = "Levels/Standard/CVNQuestions";
    static constexpr const char* kWordListsFolder = "Levels/WordLists/";
    static constexpr const char* kNoPointsError = "trying to parse a question with no point value on an answer";
    static constexpr const char* kQuestionPrefix = "QUESTION : ";
    static constexpr const char* kBadPointsError = "not parsing point value properly for answer ";
    static constexpr int kMaxAnswers = 8;

    // The question language and region ("en-us", ...) the timeline reports.
    static inline std::string desiredLocale;
    // Set once questions and word lists are loaded; stays set.
    static inline bool dataLoaded = false;
    // Run once, then cleared, when the load ends.
    static inline std::function<void()> onDataLoaded;

    // The language whose questions are loaded ("en", later a locale such as "de-de").
    std::string currentLevelListLanguage;
    std::vector<CVNLevelObject> standardLevelList;
    WordsByLength levelAnswersByLength;
    WordsByLength commonWordsByLength;
    WordsByLength unCommonWordsByLength;
    WordsByLength rareWordsByLength;

    // "game/<path name>/".
    static std::string PathToGameResources();
    // The question file of a level-list language: its part before the first
    // "-" picks the file ("en-us" and "en" both read "..._en").
    static std::string QuestionFilePath(const std::string& levelListLanguage);

    // The player's question progress.
    static int levelDataProgress();
    static void SetLevelDataProgress(int value);
    // The progress when no question is loaded, else the progress modulo the count.
    int GetLevelIndex() const;
    // The question at GetLevelIndex() and that index; null without questions.
    const CVNLevelObject* GetLevelObject(int& index) const;
    // Gives the round its own copy of that question and the index; false
    // without questions.
    bool SetupLevel(CVNPhaseState& state) const;
    int GetMaxLevels() const { return static_cast<int>(standardLevelList.size()); }
    void ModifyLevelIndex(int n);

    // "OnLocalize": reloads the questions when the language changed.
    void OnLocalize(const Notification& notification);
    // The language and region, mapped onto a supported one (logged when not).
    static std::string GetFormattedLangaugeAndLocale();

    // A longer word the player may mean, from the round's answers, the answer
    // index and the common words (see the .cpp for the order).
    bool FindValidAnswer(const std::string& currentInput, const std::string& exemptWord,
                         const CVNLevelObject& question, const std::vector<const CVNAnswer*>& foundAnswers,
                         std::string& returnWord, int minLength) const;
    static bool FindValidAnswerFromDictionary(const WordsByLength& dictionaryToCheck, const std::string& currentInput,
                                              const std::vector<std::string>& correctAnswers,
                                              const std::vector<std::string>& ignoredWords, std::string& returnWord,
                                              int minLength);
    // Whether the word is in one of the word lists.
    bool IsValidWord(const std::string& word) const;

    // ---- the file format ----
    // Trimmed, upper-cased by the invariant rules, then only spaces and A-Z.
    static std::string ScrubAnswer(std::string_view cell);
    // Every kept question of a file's text, in file order.
    static std::vector<CVNLevelObject> ParseQuestions(std::string_view text);
    // One answer from its cell and points; none without a spelling.
    static std::optional<CVNAnswer> BuildAnswer(std::string_view cell, std::string_view points);
    // The words of one word-list resource; none when its text is no JSON array.
    static std::optional<std::vector<std::string>> ParseWordList(std::string_view text);

    // Loads the question file of `currentLevelListLanguage` (empty reads "en-us").
    void LoadQuestions();

    static void Register();
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine();
    engine::Routine IndexRoutine();
    engine::Routine LoadWordList(const char* folder, WordsByLength& into);
    bool observing_ = false;
};
