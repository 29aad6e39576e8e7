#pragma once
// The main title's trivia save: per-sub-category progress (seen questions per
// difficulty, quiz counts, rank), the offered and early-unlocked
// sub-categories, the last reroll level, the free extra life, the entry credit
// and the lifetime totals. Stored as one JSON document in the enciphering
// preference store, one document per language. Also picks the next question
// of a sub-category, since that choice follows the saved counts.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/DateTime.h"
#include "trivia/quiz/QuestionData.h"

class Notification;
class ZBLDataParser;
class ZBLSubCategoryData;

class ZBLSubCategoryProgress {
public:
    // Difficulty to the number of its questions already asked.
    std::map<int, int> seenQuestions;
    int incorrectQuestions = 0;
    int quizzesComplete = 0;
    int crownsCollected = 0;
    int rank = 0;
    int rankProgress = 0;
    // Every question of the sub-category was asked.
    bool isFinished = false;
    int quizzesStarted = 0;

    int totalQuestionsSeen() const;
    // The count of difficulty d; a missing entry is added as 0 (and saved later).
    int SeenQuestionsPerDifficulty(int difficulty);

    // The JSON text of the saved object: "incorrect", "progress", "completedQuiz",
    // "crowns", "rank", "rankProgress", "finished", "started".
    std::string encode() const;
    // Fills the fields from such a text; see the .cpp for which members survive
    // a damaged text.
    void decode(std::string_view text);
    void ResetCat(bool finished);
};

class ZBLPlayerPersistenceManager {
public:
    static constexpr const char* TRIVIA_CAT_PROGRESS = "triviaCatProgress";
    static constexpr const char* AVAILABLE_CATEGORIES = "trivialAvailCategories";
    static constexpr const char* LAST_FREE_LIFE_USED = "lflu";
    static constexpr const char* LAST_REROLL_LEVEL = "llrr";
    static constexpr const char* EARLY_UNLOCKED = "euc";
    static constexpr const char* GAMEPLAY_CREDIT = "gc";
    static constexpr const char* TOTAL_SEEN = "tots";
    static constexpr const char* TOTAL_CORRECT = "totc";
    static constexpr const char* STREAK = "zblStreak";
    // Suffix of the key that keeps a stored text that could not be read.
    static constexpr const char* UNREADABLE_SUFFIX = "_unreadable";

    // Loads at once.
    explicit ZBLPlayerPersistenceManager(ZBLDataParser* parser);
    virtual ~ZBLPlayerPersistenceManager() = default;

    void LoadProgress();
    void SaveProgress();
    // "triviaCatProgress" in English, else "triviaCatProgress_<language>".
    std::string GetTriviaPersistanceKey() const;

    // The progress of `name`; a new empty one is added when missing.
    ZBLSubCategoryProgress& GetSubCatProgress(const std::string& name);
    // Resets and saves; nothing for an empty name.
    void ResetSubCat(const std::string& name, bool finished);
    // Resets every held sub-category (finished false) without saving.
    void RemoveProgress();

    // The next question of the sub-category at (or near) the wanted difficulty;
    // none when the bank has none. Saves and counts the pick.
    virtual std::optional<QuestionData> GetQuestion(const ZBLSubCategoryData& data, const std::string& subCategory,
                                                    int desiredDifficulty, bool& completedThisDifficulty);

    const std::vector<std::string>& getCurrentAvailableCategories() const { return availableCategories; }
    void setCurrentAvailableCategories(std::vector<std::string> value);
    const std::vector<std::string>& getOmittedCateogries() const { return omittedCategories; }
    void setOmittedCateogries(std::vector<std::string> value);
    int getLastRerollLevel() const { return lastRerollLevel; }
    void setLastRerollLevel(int value);

    const std::vector<std::string>& earlyUnlockedCategories() const { return _earlyUnlockedCategories; }
    // Adds the name and saves; one already in the list logs an error and changes nothing.
    void UnlockCategoryEarly(const std::string& name);
    // Adds the names of the server's "early_unlocked_categories" that the list
    // lacks, in list order (only for a player with an id). Does not save.
    void OnServerResponded(const Notification& notification);

    // ---- free extra life (on the server clock) ----
    static int freeLifeCoolDownMinutes();
    static engine::TimeSpan freeLifeCooldown();
    engine::DateTime freeLifeAvailableAt() const;
    bool freeLifeAvailable() const;
    int TotalFreeLivesAvailable() const { return freeLifeAvailable() ? 1 : 0; }
    void UseFreeLife(engine::DateTime time);
    void AddFreeLife(bool addExtraLife);
    void UpdateExtraLifeNotification(engine::DateTime time);
    // Debug tools: the extra-life notification shows 5 s from now.
    void Hack_SendExtraLifeNotif();

    // Stores and saves only when the value changes.
    void SetGameplayCredit(bool value);

    // The "lflu" text: ISO 8601 UTC, "2025-01-31T14:05:09Z", with a fraction
    // of seconds only when there is one. Strict: anything else is refused.
    static std::string FormatTime(engine::DateTime time);
    static bool ParseTime(std::string_view text, engine::DateTime& out);

    // ---- fields, in declared order ----
    std::map<std::string, ZBLSubCategoryProgress> catProgress;
    ZBLDataParser* myParser = nullptr;
    std::vector<std::string> availableCategories;
    std::vector<std::string> omittedCategories;
    std::vector<std::string> _earlyUnlockedCategories;
    int lastRerollLevel = -1;
    engine::DateTime lastFreeLifeUsed = engine::DateTime::MinValue;
    int totalSeenQuestions = 0;
    int totalCorrectQuestions = 0;
    int currentStreak = 0;
    bool hasCredit = false;
    // Debug tools on test devices: the next question is the one with this id.
    bool UseQuestionIndexHack = false;
    std::string QuestionIDHack;

private:
    // The sub-category names of the bank in its order, then the started
    // special categories; a name is listed once (its first occurrence).
    std::vector<std::string> SavedNames(bool withSpecial) const;
    std::optional<QuestionData> Pick(const ZBLSubCategoryData& data, const std::string& subCategory,
                                     int desiredDifficulty, bool& completedThisDifficulty, bool mayReset);
};
