/*
 * Listens to the scene dictator and, around the watched scene's stay, saves, clears and restores
 * the active state of the listed objects. GoToToggle and curState are matched by index, so the
 * list must not be reordered in between.
 */
#include "ui/widgets/lobby/ToggleOnAsyncSceneLoad.h"

#include "core/app/SceneDictator.h"
#include "engine/object/GameObject.h"

void ToggleOnAsyncSceneLoad::Start() {
    if (GoToToggle.empty()) return;
    SceneDictator* dictator = SceneDictator::Instance();
    if (!dictator) return;
    // The callbacks hold a weak check on this component, so a late event finds it gone and does
    // nothing.
    engine::Ref<ToggleOnAsyncSceneLoad> self(this);
    loadedToken_ = dictator->OnSceneLoaded.Add([self](SceneType type) {
        if (self) self->OnSceneLoaded(type);
    });
    unloadedToken_ = dictator->OnSceneUnloaded.Add([self](SceneType type) {
        if (self) self->OnSceneUnloaded(type);
    });
}

void ToggleOnAsyncSceneLoad::OnDestroy() {
    if (!SceneDictator::InstanceExists()) return;
    SceneDictator* dictator = SceneDictator::Instance();
    if (!dictator) return;
    if (loadedToken_) dictator->OnSceneLoaded.Remove(loadedToken_);
    if (unloadedToken_) dictator->OnSceneUnloaded.Remove(unloadedToken_);
}

void ToggleOnAsyncSceneLoad::OnSceneLoaded(SceneType type) {
    if (type != sceneToWatch) return;
    curState.clear();
    for (const auto& go : GoToToggle) {
        // An empty entry is stored as false to keep the indexes aligned.
        curState.push_back(go && go->activeSelf());
        if (go) go->SetActive(false);
    }
}

void ToggleOnAsyncSceneLoad::OnSceneUnloaded(SceneType type) {
    if (type != sceneToWatch) return;
    // An unload with no load before it finds curState empty and changes nothing.
    for (size_t i = 0; i < GoToToggle.size() && i < curState.size(); ++i)
        if (GoToToggle[i]) GoToToggle[i]->SetActive(curState[i]);
}
