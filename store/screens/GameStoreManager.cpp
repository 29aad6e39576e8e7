/*
 * Runs the store's round trip: it remembers the opener's callback, loads the store scene
 * additively, and on closing reports the result, plays the exit tweens and unloads the scene.
 * ShowStore snapshots the cameras before loading, because GameStoreUI::Start may disable the
 * snapshotted ones and UnloadStore restores them. The store screen puts itself in StoreUIGo when
 * it awakes, and HandleStoreClose looks there for the parts to tween.
 */
#include "store/screens/GameStoreManager.h"

#include <utility>
#include <vector>

#include "core/app/CameraManagerUGUI.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "store/screens/GameStoreWindowManager.h"
#include "ui/windows/WindowTransitionTween.h"

void GameStoreManager::Awake() { engine::Object::DontDestroyOnLoad(&gameObject()); }

void GameStoreManager::ShowStore(const std::string& categoryFocus, CloseCallback storeCloseCallback) {
    if (!categoryFocus.empty()) StoreCategoryFocus = categoryFocus;
    if (CameraManagerUGUI* cameras = CameraManagerUGUI::Instance()) cameras->TakeCameraStateSnapshot();
    StartRoutine(LoadStore(std::move(storeCloseCallback)));
}

engine::Routine GameStoreManager::LoadStore(CloseCallback callback) {
    const std::string scene = MetaGameBehavior::Current().GetSceneNameFromSceneType(SceneType::Store);
    // A store that is up already serves the new opener: one store scene at a time.
    if (!StoreUIGo && !engine::SceneManager::IsLoaded(scene)) {
        ++loading_;
        std::shared_ptr<engine::AsyncOperation> load =
            engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
        while (load && !load->isDone()) co_await engine::NextFrame{};
        --loading_;
    }
    // An opener still waiting when a new one arrives is answered with "nothing purchased, not
    // forced" before it is replaced, so it isn't left hanging.
    if (currentStoreCloseCallback) {
        CloseCallback earlier = std::move(currentStoreCloseCallback);
        currentStoreCloseCallback = nullptr;
        earlier(false, false);
    }
    currentStoreCloseCallback = std::move(callback);
}

void GameStoreManager::HandleStoreClose(bool purchased, bool runCallbacks, bool forceClose) {
    if (GameStoreWindowManager* windows = GameStoreWindowManager::Instance()) windows->CanShowWindows = false;
    if (runCallbacks && currentStoreCloseCallback) {
        // Moved out and cleared before the call, so a callback that re-enters this method can't
        // run a second time. With runCallbacks false it is dropped unrun below.
        CloseCallback callback = std::move(currentStoreCloseCallback);
        currentStoreCloseCallback = nullptr;
        callback(purchased, forceClose);
    }
    currentStoreCloseCallback = nullptr;

    std::vector<WindowTransitionTween*> parts;
    if (StoreUIGo) parts = StoreUIGo->GetComponentsInChildren<WindowTransitionTween>();
    engine::Ref<GameStoreManager> self(this);
    if (parts.empty()) {
        UnloadStore();
        return;
    }
    // Each part reports its own end. The shared flag lets the first report unload the store and
    // turns the later ones into no-ops.
    auto first = std::make_shared<bool>(true);
    for (WindowTransitionTween* part : parts)
        part->TweenOffScreenAndDisable([self, first] {
            if (!*first || !self) return;
            *first = false;
            self->UnloadStore();
        });
}

void GameStoreManager::UnloadStore() {
    const std::string scene = MetaGameBehavior::Current().GetSceneNameFromSceneType(SceneType::Store);
    if (engine::SceneManager::IsLoaded(scene)) engine::SceneManager::UnloadSceneAsync(scene);
    if (CameraManagerUGUI* cameras = CameraManagerUGUI::Instance()) cameras->RestoreCameraStateSnapshot();
    StoreUIGo.reset();
}
