#pragma once
// Named intervals in real time (seconds since launch), with a text record of the
// results for the debug views. Kept across scene loads; timers flagged so stop
// in the frame after a scene has loaded.
#include <map>
#include <string>
#include <vector>

#include "core/app/Singletons.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}

class LoadTimer : public MonoSingletonSelfGenerating<LoadTimer> {
public:
    struct Timer {
        double start = 0;
        bool stopOnLevelLoaded = false;
    };

    // Does nothing while a timer of that name runs (the first start is kept).
    void StartTimer(const std::string& name, bool stopOnLevelLoaded = false);
    // Appends "<name>, <ms>ms"; an unknown or empty name appends "error, -1000.0000ms".
    void StopTimer(const std::string& name);
    // Every result line, each followed by "\n".
    std::string GetLoadTimeInfo() const;

    std::vector<std::string> loadTimes;
    std::map<std::string, Timer> timers;
    bool levelWasLoaded = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    int sceneLoadedToken_ = 0;
};
