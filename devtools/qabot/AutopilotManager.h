#pragma once
// The QA bot: every few seconds it finds the pressable controls on screen and
// presses the least pressed one, or the one a title rule asks for, records each
// press as a breadcrumb and stops after a minute without action.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Camera;
}
enum class SceneType;

namespace harbrook::Autopilot {

class AutopilotButton;
class AutopilotGameplay;
class AutopilotRequester;
class AutopilotTracker;

class AutopilotManager : public MonoSingleton<AutopilotManager> {
public:
    static constexpr double NO_ACTIVITY_MAX_SEC = 60;
    static constexpr float REPEAT_ACTION_RATE = 3;
    static constexpr const char* HIDDEN_CLICKS = "[hidden_clicks] ";
    static constexpr float kSceneChangePause = 3;

    std::vector<engine::Ref<AutopilotButton>> aButtons;
    std::vector<std::string> instructions;
    std::set<std::string> ignoreButtons;
    std::map<std::string, int> pressedBtn;
    engine::Ref<AutopilotGameplay> gameplay;
    // The reporter, a component of this object.
    AutopilotRequester* requester = nullptr;
    // The analytics destination of a run, in the tracker manager while it lives.
    std::unique_ptr<AutopilotTracker> tracker;
    bool pauseSceneChange = false;
    bool pauseAutomation = false;
    engine::DateTime lastAction = engine::DateTime::MinValue;
    bool AllowPurchases = true;
    bool defaultAllowPurchases = true;
    int defaultLevels = 130;
    bool initialized = false;
    // The repeated step of a run, cancelled by the stop.
    engine::InvokeHandle pilotInvoke;
    // Set by the stop: no step runs any more (the game's run quits on it).
    bool stopped = false;
    // The scene tracker's subscriptions of a run, dropped with the manager.
    int sceneLoadedToken = 0;
    int sceneUnloadedToken = 0;

    void ExecutePilot();
    void StopAutomation();
    void PauseAutomation(bool pause);
    void TrackError(const engine::Json& newError);
    void AddInstruction(const std::vector<std::string>& newInstructions, bool clearPrevious);
    void AddIgnore(const std::string& button, bool clearPrevious = false);
    void ClearIgnore();
    void UpdateCounter(const std::string& path, int count, int hiddenCount);
    int ButtonPressedCount(const std::string& path, bool hiddenCount = false) const;
    void TrackButtonPressed(const AutopilotButton& button);
    void OnSceneChange(SceneType sceneType);
    void OnSceneUnloaded(SceneType sceneType);
    AutopilotGameplay* GetAutopilotGameplay();

    // Gives every pressable control its mark and lists them by camera depth.
    void AttachButtonTracker();
    // Presses by instruction, else the least pressed control, camera by camera.
    void ExecuteSelectableAction();
    // A hit test, then the submit (not for text fields) and the count.
    bool SimulateClick(AutopilotButton& btn, engine::Camera* camera, bool hiddenClick);

    static AutopilotRequester* Requester();
    static AutopilotGameplay* Gameplay();

    void InitMonoSingleton() override;
    AutopilotManager();
    ~AutopilotManager() override;

protected:
    void OnDestroy() override;

private:
    engine::Routine AttachAndPress();
    engine::Routine ClearSceneChangePause();
    // Seconds since 1970 and a random tag, on every report.
    void Stamp(engine::Json& data) const;
    // The report's screenshot, which resumes the bot; without a reporter it
    // resumes at once.
    void ScreenshotFor(const engine::Json& data);
};

}  // namespace harbrook::Autopilot
