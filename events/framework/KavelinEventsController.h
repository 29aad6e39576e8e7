#pragma once
// The live-event controller: a scene singleton that fans the game's hooks out to
// the current event handlers. No handlers exist yet; the live-event issue adds them.
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "engine/json/JsonFwd.h"

class MXRWindow;
class ZBLQuizProgress;

class KavelinEventsController : public MonoSingleton<KavelinEventsController> {
public:
    // Tells every current handler that golden currency was awarded.
    virtual void OnAppleAwarded(int amount);
    // Lets every current handler add its fields to the gem-spent properties.
    virtual void InjectGemSpentTrackingInfo(engine::Json& properties);
    // The main window queue started showing (true) or emptied (false): when the
    // title runs events and they are displayable, every current handler hears it.
    virtual void OnWindowStateChanged(bool anyActiveWindows);

    // The game scene began (the lobby loaded): when the title runs events and
    // they are displayable (and, in the game scene, the title allows event
    // updates there), tells every current handler; true when one showed
    // something. No handler types exist yet; `handlerShows` stands for what
    // the current handlers would answer.
    virtual bool OnGameSceneBegan();
    virtual bool OnMenuLoaded();
    bool handlerShows = false;

    // ---- quiz hooks: no handler types exist yet, so each returns its input,
    // false or none; the calls are counted for the debug page and tests ----
    // Handlers add their properties to the level-end map.
    virtual void AppendLevelCompleteData(engine::Json& properties);
    // Handlers add their fields to the daily leagues rollover event.
    virtual void AppendLeaguesRolloverData(engine::Json& properties);
    // The controller exists, the title supports events, they are displayable
    // and one counts as running.
    static bool EventsEnabled();
    virtual int GetCurrentEventsCount() const { return 0; }
    // Handlers may add entries or tie themselves to entries.
    virtual std::vector<ZBLCategorySelectionInfo> GetEventsRegisteredCategories(
        std::vector<ZBLCategorySelectionInfo> categories);
    virtual void OnCategoryComplete();
    virtual void OnEventCategorySelected(const ZBLCategorySelectionInfo& category);
    // 1 for a correct answer, 0 for a wrong one.
    virtual void OnLevelComplete(int levelsProgressed);
    virtual void OnLevelCompletedRewarded();
    virtual void OnLevelCompleteRewardAnimFinished();
    // The window a handler opens before the question, or none.
    virtual MXRWindow* OnZBLQuestionStart(const ZBLQuizProgress* quiz);
    std::vector<int> levelsProgressedCalls;
    std::vector<std::string> selectedCategories;
    int categoryCompleteCalls = 0;
    int levelRewardedCalls = 0;
    int rewardAnimFinishedCalls = 0;
    bool wordRegionLoaded = false;
    int gameSceneBeganCalls = 0;
    int menuLoadedCalls = 0;
};
