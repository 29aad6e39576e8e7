#pragma once
// The quiz missions. Here the new-mission popup: it shows once per mission.
// The mission list and its saved record come with the progression issue; until
// then the current mission is a plain field.
#include <string>
#include <vector>

#include "core/app/Singletons.h"

class ZBLMissionsManager : public MonoSingleton<ZBLMissionsManager> {
public:
    // The current mission's id; empty while there is none.
    std::string currentMissionId;
    // The mission whose popup was shown last.
    std::string shownMissionId;

    // Opens ZBLNewMissionPopup for a current mission not yet shown and marks it
    // shown; true when it opened.
    bool ShowNewMission();

    // What the quiz tells the missions; recorded until the mission list comes.
    void TrackAnswerQuestion(bool correct) { trackedAnswers.push_back(correct); }
    void TrackLevelComplete(const std::string& subCategory) { trackedLevels.push_back(subCategory); }
    std::vector<bool> trackedAnswers;
    std::vector<std::string> trackedLevels;
};
