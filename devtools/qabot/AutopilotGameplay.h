#pragma once
// A title's rules for the QA bot: instructions that walk it down the title's
// main road instead of pressing the least pressed control.
#include "engine/object/Component.h"

enum class SceneType;

namespace harbrook::Autopilot {

class AutopilotGameplay : public engine::Behaviour {
public:
    // Below the player's level the main-quiz rules skip some instructions.
    int LevelsToTest = 0;

    virtual bool IsExecutable();
    virtual void RunAction();
    virtual void OnSceneLoaded(SceneType sceneType);
    virtual void OnSceneUnloaded(SceneType sceneType);
};

}  // namespace harbrook::Autopilot
