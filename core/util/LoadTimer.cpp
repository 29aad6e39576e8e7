/*
 * Measures named intervals and keeps each result as a line of text. A scene load only raises a
 * flag; the next Update stops the flagged timers, so their times include the wait until that
 * Update. Several loads before one Update count as one.
 */
#include "core/util/LoadTimer.h"

#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"

void LoadTimer::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    // The callback captures `this`, so OnDestroy has to remove it by its token.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void LoadTimer::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void LoadTimer::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) { levelWasLoaded = true; }

void LoadTimer::Update() {
    if (!levelWasLoaded) return;
    levelWasLoaded = false;
    const auto copy = timers;  // StopTimer removes entries
    for (const auto& [name, timer] : copy)
        if (timer.stopOnLevelLoaded) StopTimer(name);
}

void LoadTimer::StartTimer(const std::string& name, bool stopOnLevelLoaded) {
    if (timers.count(name)) return;
    timers[name] = Timer{engine::Time::realtimeSinceStartupAsDouble(), stopOnLevelLoaded};
}

// A timer started 1.5 seconds ago adds "<name>, 1500.0000ms" and is erased, so the same name can
// be started again.
void LoadTimer::StopTimer(const std::string& name) {
    std::string label = "error";
    double ms = -1000.0;
    auto it = name.empty() ? timers.end() : timers.find(name);
    if (it != timers.end()) {
        ms = (engine::Time::realtimeSinceStartupAsDouble() - it->second.start) * 1000.0;
        label = name;
        timers.erase(it);
    }
    loadTimes.push_back(label + ", " + engine::Format(engine::Culture::Invariant(), "{0:0.0000}", ms) + "ms");
}

std::string LoadTimer::GetLoadTimeInfo() const {
    std::string out;
    for (const auto& line : loadTimes) out += line + "\n";
    return out;
}
