/*
 * Registers a back action while the component is enabled and decides at key press what leaving
 * means for the current scene.
 */
#include "core/util/BackButtonSceneController.h"

#include "core/app/App.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/windows/MXRWindow.h"

DeviceKeypressManager::Action BackButtonSceneController::MakeAction() {
    // Held weakly: an action that outlives this component does nothing when called.
    engine::Ref<BackButtonSceneController> self(this);
    return {gameObject().name(), "HandleBackAction", [self] {
                if (self) self->HandleBackAction();
            }};
}

void BackButtonSceneController::OnEnable() { DeviceKeypressManager::AddBackAction(MakeAction()); }

void BackButtonSceneController::OnDisable() { DeviceKeypressManager::RemoveBackAction(MakeAction()); }

void BackButtonSceneController::HandleBackAction() {
    if (MXRWindow::GetActiveAndQueuedWindowCountForQueue("queue_main") > 0) {
        // Added again so that the next back press, perhaps after the window has closed, still
        // finds this handler.
        DeviceKeypressManager::AddBackAction(MakeAction());
        return;
    }
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    switch (meta.getActiveSceneType()) {
        case SceneType::Lobby: App::Quit(); break;
        case SceneType::Game: meta.LoadScene(SceneType::Lobby, false); break;
        default: break;
    }
}
