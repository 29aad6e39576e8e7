#pragma once
// The daily quiz show's scene singleton, absent unless the scene has one. Only
// whether a show question is being played so far; the show itself comes with
// the live events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "events/framework/DailyQuizQuestionData.h"

class DailyQuizShowManager : public MonoSingleton<DailyQuizShowManager> {
public:
    // Written true when the show's board opens.
    bool isPlaying = false;
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }
    // The show question on the board now, or none.
    std::shared_ptr<DailyQuizQuestionData> CurrentRound;
    // Writes the show's progress; counted until the show keeps a save of its own.
    void UpdateSave() { ++saveUpdates; }
    int saveUpdates = 0;
    // The answers the quiz recorded: round, index in the round's list, correct.
    struct RecordedAnswer {
        int round = 0;
        int index = 0;
        bool correct = false;
    };
    std::vector<RecordedAnswer> recordedAnswers;
    void UpdateSave(int round, int index, bool correct) {
        recordedAnswers.push_back({round, index, correct});
        ++saveUpdates;
    }
    // The round being played: 1 without a save, 2 after round 1, 3 after round
    // 2, 4 once the final round is done.
    int currentRoundNumber = 1;
    static constexpr int kFinalRound = 3;
    bool HasSeenStartPopupToday = false;
    // The sub-category whose experts comment a show category: the show's own
    // table (filled by the show), else the name itself.
    std::map<std::string, std::string> expertCategories;
    std::string GetExpertCategory(const std::string& category) const {
        auto it = expertCategories.find(category);
        return it == expertCategories.end() ? category : it->second;
    }
    // The manager exists and a show question is being played.
    static bool IsShowPlaying() {
        DailyQuizShowManager* manager = Instance();
        return manager && manager->IsPlaying();
    }
};
