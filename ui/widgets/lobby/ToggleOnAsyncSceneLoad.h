#pragma once
// Hides objects while a given scene is loaded over the current one, and gives
// them back the states they had just before that load.
#include <vector>

#include "engine/object/Component.h"
#include "framework/behaviour/SceneType.h"

class ToggleOnAsyncSceneLoad : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> GoToToggle;
    std::vector<bool> curState;
    SceneType sceneToWatch = SceneType::Store;

    void OnSceneLoaded(SceneType type);
    void OnSceneUnloaded(SceneType type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int loadedToken_ = 0;
    int unloadedToken_ = 0;
};
