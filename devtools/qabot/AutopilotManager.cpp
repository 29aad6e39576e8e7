/*
 * Drives an automatic run through the game's interface, one action per ExecutePilot call. The
 * title's rules act first if they can; otherwise the active controls are marked, and two frames
 * later one is pressed, chosen by camera depth, pending instructions and press count. Press counts
 * are kept per route in one map that the marks read and write. Errors and long inactivity pause or
 * stop the run, send a tracking event and ask for a screenshot under the same tag. Scene loads
 * hold the run back through a separate flag.
 */
#include "devtools/qabot/AutopilotManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackerManager.h"
#include "devtools/qabot/AutopilotButton.h"
#include "devtools/qabot/AutopilotGameplay.h"
#include "devtools/qabot/AutopilotRequester.h"
#include "devtools/qabot/AutopilotTracker.h"
#include "devtools/qabot/AutopilotTools.h"
#include "devtools/qabot/ZBLAutopilotGameplay.h"
#include "engine/input/EventSystem.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Camera.h"
#include "engine/ui/controls/Selectable.h"

namespace harbrook::Autopilot {

namespace {

void TrackEvent(const char* name, const engine::Json& data) {
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(name, data);
}

bool UsesMainQuizRules(Kavelin::GameNames game) {
    return game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark ||
           game == Kavelin::GameNames::Brockvale;
}

}  // namespace

AutopilotManager::AutopilotManager() = default;
AutopilotManager::~AutopilotManager() = default;

void AutopilotManager::InitMonoSingleton() {
    initialized = true;
    // A run spans the lobby and the game scene.
    engine::DontDestroyOnLoad(&gameObject());
}

void AutopilotManager::OnDestroy() {
    // Takes the tracker off the list so that TrackerManager keeps no pointer to it once this run
    // is gone.
    if (tracker)
        if (TrackerManager* trackers = TrackerManager::Existing()) trackers->removeTracker(tracker.get());
    if (!SceneDictator::InstanceExists()) return;
    SceneDictator* dictator = SceneDictator::Instance();
    // A token of 0 means no subscription was made.
    if (sceneLoadedToken) dictator->OnSceneLoaded.Remove(sceneLoadedToken);
    if (sceneUnloadedToken) dictator->OnSceneUnloaded.Remove(sceneUnloadedToken);
    sceneLoadedToken = sceneUnloadedToken = 0;
}

void AutopilotManager::ExecutePilot() {
    // Comes before the idle check, so a paused run is not stopped for inactivity.
    if (pauseAutomation || pauseSceneChange) return;
    if ((engine::DateTime::UtcNow() - lastAction).TotalSeconds() > NO_ACTIVITY_MAX_SEC) {
        StopAutomation();
        return;
    }
    // Rules that can act take the whole turn; no control is searched for or pressed in it.
    if (AutopilotGameplay* rules = gameplay.get(); rules && rules->IsExecutable()) {
        rules->RunAction();
        lastAction = engine::DateTime::UtcNow();
        return;
    }
    StartRoutine(AttachAndPress());
}

engine::Routine AutopilotManager::AttachAndPress() {
    AttachButtonTracker();
    // The new marks start and the screen settles before the press.
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    ExecuteSelectableAction();
}

void AutopilotManager::AttachButtonTracker() {
    std::vector<engine::Ref<AutopilotButton>> found;
    const std::vector<engine::Selectable*> controls = engine::Selectable::allSelectables();
    for (engine::Selectable* control : controls) {
        if (!control || !control->gameObject().activeInHierarchy() || !control->enabled() ||
            !control->IsInteractable())
            continue;
        AutopilotButton* mark = control->GetComponent<AutopilotButton>();
        if (!mark) mark = &control->gameObject().AddComponent<AutopilotButton>();
        // A mark added just now has not started yet, so its route and camera are filled in by
        // hand; the sort below needs the depth.
        mark->SetUp();
        found.emplace_back(mark);
    }
    // Highest camera depth first; the stable sort keeps the engine's order among equals.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a->CameraDepth > b->CameraDepth;
    });
    aButtons = std::move(found);
}

void AutopilotManager::ExecuteSelectableAction() {
    // Controls may have been destroyed in the two frames since they were collected.
    std::erase_if(aButtons, [](const auto& b) { return !b; });
    if (aButtons.empty()) {
        AutopilotTools::Log("No Buttons found!!");
        return;
    }
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth() > b->depth(); });
    // Held as references, so a camera that goes away during the loop reads as null and is skipped.
    std::vector<engine::Ref<engine::Camera>> held(cameras.begin(), cameras.end());
    for (const engine::Ref<engine::Camera>& camera : held) {
        if (!camera) continue;
        std::vector<engine::Ref<AutopilotButton>> candidates;
        for (const auto& b : aButtons)
            if (b && b->CameraId == camera->GetInstanceID()) candidates.push_back(b);
        // Least pressed first. Hidden clicks do not weigh in: a control with 2 normal and 5 hidden
        // presses comes before one with 3 normal presses.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a->GetCount(false) < b->GetCount(false); });
        if (!instructions.empty()) {
            // While a rule waits for its control, nothing else is pressed.
            const std::string instruction = instructions.front();
            for (const auto& c : candidates) {
                // An instruction matches as a part of the route, so a fragment of the path is
                // enough. The ignore list is not consulted here.
                if (!c || c->route.find(instruction) == std::string::npos || !c->CanBePressed()) continue;
                if (!SimulateClick(*c, camera.get(), true)) continue;
                AutopilotTools::LogFormat("Follow instruction: {0}", instruction);
                // The press may have replaced the instructions already; only the one just followed
                // is removed, not a new one that took its place.
                if (!instructions.empty() && instructions.front() == instruction) instructions.erase(instructions.begin());
                return;
            }
            // The instruction's control may belong to a camera further down the order.
            continue;
        }
        for (const auto& c : candidates) {
            // Ignored entries are compared with the object's name, not with its route.
            if (!c || !c->CanBePressed() || ignoreButtons.count(c->gameObject().name())) continue;
            if (!SimulateClick(*c, camera.get(), false)) continue;
            lastAction = engine::DateTime::UtcNow();
            return;
        }
    }
    AutopilotTools::Log("No Buttons found!!");
}

bool AutopilotManager::SimulateClick(AutopilotButton& btn, engine::Camera* camera, bool hiddenClick) {
    engine::Vector3 centre{0, 0, 0};
    // A control that the raycast does not reach is left untouched, and false sends the caller on
    // to the next candidate.
    if (!AutopilotTools::RaycastOnButton(btn.gameObject(), camera, &centre)) return false;
    btn.centerPos = centre;
    // The submit can destroy the control. The reference then reads as null and the click is not
    // counted, though the press still reports true.
    engine::Ref<AutopilotButton> keep(&btn);
    // An input field gets no submit; OnButtonClick fills in the test text instead.
    if (!btn.inputField)
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SendSubmit(&btn.gameObject());
    if (keep) keep->OnButtonClick(hiddenClick);
    return true;
}

void AutopilotManager::StopAutomation() {
    AutopilotTools::Log("STOP AUTOMATION");
    pauseAutomation = true;
    stopped = true;
    CancelInvoke(pilotInvoke);
    engine::Json data = engine::Json::object();
    // Stamped once, so the event and the screenshot carry the same timestamp and tag and can be
    // matched.
    Stamp(data);
    TrackEvent("auto_stop_actions", data);
    ScreenshotFor(data);
}

void AutopilotManager::ScreenshotFor(const engine::Json& data) {
    if (!requester) {
        // With no requester there is no screenshot to wait for, so the pause set by the caller is
        // lifted at once.
        PauseAutomation(false);
        return;
    }
    AppConfigs* configs = App::Configuration();
    const std::string game = configs && configs->appConfig ? configs->appConfig->gameName : std::string();
    requester->TakeScreenshot(data.value("timestamp", std::int64_t(0)), data.value("unique_tag", std::string()), game);
}

void AutopilotManager::PauseAutomation(bool pause) {
    AutopilotTools::Log(std::string(pause ? "PAUSE" : "RESUME") + " AUTOMATION");
    pauseAutomation = pause;
    // Pausing and resuming both restart the idle clock, so time spent paused does not count as
    // inactivity.
    lastAction = engine::DateTime::UtcNow();
}

void AutopilotManager::TrackError(const engine::Json& newError) {
    // An error that arrives during a pause is dropped, so a burst of errors gives one event and
    // one screenshot until the run resumes.
    if (pauseAutomation) return;
    PauseAutomation(true);
    // Stamp writes named fields, so a payload that is not an object is replaced by an empty one.
    engine::Json data = newError.is_object() ? newError : engine::Json::object();
    Stamp(data);
    TrackEvent("auto_errors", data);
    ScreenshotFor(data);
}

void AutopilotManager::Stamp(engine::Json& data) const {
    data["timestamp"] = engine::DateTime::UtcNow().ToUnixTimeSeconds();
    data["unique_tag"] = std::to_string(engine::Random::Shared().Next());
}

void AutopilotManager::AddInstruction(const std::vector<std::string>& newInstructions, bool clearPrevious) {
    if (clearPrevious) instructions.clear();
    // New instructions join at the end; they are followed from the front, one at a time.
    instructions.insert(instructions.end(), newInstructions.begin(), newInstructions.end());
}

void AutopilotManager::AddIgnore(const std::string& button, bool clearPrevious) {
    if (clearPrevious) ignoreButtons.clear();
    ignoreButtons.insert(button);
}

void AutopilotManager::ClearIgnore() { ignoreButtons.clear(); }

void AutopilotManager::UpdateCounter(const std::string& path, int count, int hiddenCount) {
    pressedBtn[path] = count;
    // Hidden clicks share the map under a prefixed key: 3 normal and 1 hidden press on a route
    // make two entries, 3 and 1. A hidden count of 0 adds no entry.
    if (hiddenCount > 0) pressedBtn[HIDDEN_CLICKS + path] = hiddenCount;
}

int AutopilotManager::ButtonPressedCount(const std::string& path, bool hiddenCount) const {
    // A mark not yet set up has an empty route and counts as unpressed.
    if (path.empty()) return 0;
    auto it = pressedBtn.find(hiddenCount ? HIDDEN_CLICKS + path : path);
    return it == pressedBtn.end() ? 0 : it->second;
}

void AutopilotManager::TrackButtonPressed(const AutopilotButton& button) {
    if (pauseAutomation) return;
    engine::Json data = engine::Json::object();
    data["timestamp"] = engine::DateTime::UtcNow().ToUnixTimeSeconds();
    data["route"] = button.route;
    data["count"] = button.GetTotalCount();
    data["unique_tag"] = std::to_string(engine::Random::Shared().Next());
    TrackEvent("auto_breadcrumb", data);
}

void AutopilotManager::OnSceneChange(SceneType sceneType) {
    // Kept apart from pauseAutomation, so the end of a scene's settling time cannot lift a pause
    // set for an error.
    pauseSceneChange = true;
    if (gameplay) gameplay->OnSceneLoaded(sceneType);
    StartRoutine(ClearSceneChangePause());
}

engine::Routine AutopilotManager::ClearSceneChangePause() {
    co_await engine::Seconds{kSceneChangePause};
    pauseSceneChange = false;
}

void AutopilotManager::OnSceneUnloaded(SceneType sceneType) {
    aButtons.clear();
    if (gameplay) gameplay->OnSceneUnloaded(sceneType);
}

AutopilotGameplay* AutopilotManager::GetAutopilotGameplay() {
    // Rules already attached to the object win over the choice by game below.
    if (!gameplay) gameplay = GetComponent<AutopilotGameplay>();
    if (!gameplay) {
        if (UsesMainQuizRules(App::Game())) gameplay = &gameObject().AddComponent<ZBLAutopilotGameplay>();
        else gameplay = &gameObject().AddComponent<AutopilotGameplay>();
    }
    return gameplay.get();
}

AutopilotRequester* AutopilotManager::Requester() {
    AutopilotManager* manager = Instance();
    return manager ? manager->requester : nullptr;
}

// Only looks up the rules: null until GetAutopilotGameplay has found or made them.
AutopilotGameplay* AutopilotManager::Gameplay() {
    AutopilotManager* manager = Instance();
    return manager ? manager->gameplay.get() : nullptr;
}

}  // namespace harbrook::Autopilot
