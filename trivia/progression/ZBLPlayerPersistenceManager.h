#pragma once
// The trivia save: per-sub-category progress and the early-unlocked list,
// held in memory. Loading and storing the document come with the save itself.
#include <map>
#include <string>
#include <vector>

class Notification;
class ZBLDataParser;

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
};

class ZBLPlayerPersistenceManager {
public:
    explicit ZBLPlayerPersistenceManager(ZBLDataParser* parser) : myParser(parser) {}

    // The progress of `name`; a new empty one is added when missing.
    ZBLSubCategoryProgress& GetSubCatProgress(const std::string& name);
    const std::vector<std::string>& earlyUnlockedCategories() const { return _earlyUnlockedCategories; }
    // Adds the name; one already in the list logs an error and changes nothing.
    void UnlockCategoryEarly(const std::string& name);
    // Adds the names of the server's "early_unlocked_categories" that the list
    // lacks, in list order (only for a player with an id).
    void OnServerResponded(const Notification& notification);

    std::map<std::string, ZBLSubCategoryProgress> catProgress;
    ZBLDataParser* myParser = nullptr;
    std::vector<std::string> _earlyUnlockedCategories;
};
