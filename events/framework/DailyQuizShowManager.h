#pragma once
// The daily quiz show's scene singleton, absent unless the scene has one. Only
// whether a show question is being played so far; the show itself comes with
// the live events.
#include <memory>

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
    // The manager exists and a show question is being played.
    static bool IsShowPlaying() {
        DailyQuizShowManager* manager = Instance();
        return manager && manager->IsPlaying();
    }
};
