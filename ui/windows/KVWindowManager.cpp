/*
 * Asks the meta-game behaviour to show available popups at the moments when the player can take
 * them. InitMonoSingleton subscribes to the UI-ready and scene-loaded events and OnDestroy undoes
 * it, while resuming arrives through the pause and focus callbacks. A game scene may first have to
 * wait for generation, which a routine polls; generationWait_ holds that routine and tells
 * OnSceneLoaded that a wait is running. A separate static helper converts positions between two
 * cameras.
 */
#include "ui/windows/KVWindowManager.h"

#include "core/app/App.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackingComponent.h"
#include "core/app/WordApp.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Camera.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"

namespace {

// The camera among the transform's parents; a window manager keeps its camera
// beside the windows' canvas, so the root's own camera counts too.
engine::Camera* CameraAbove(const engine::Transform& t) {
    if (engine::Camera* camera = t.gameObject().GetComponentInParent<engine::Camera>(true)) return camera;
    return t.root().gameObject().GetComponentInChildren<engine::Camera>(true);
}

// A missing behaviour at either step counts as nothing to wait for, which also ends a running wait
// if the behaviour goes away.
bool WaitForGenerationBeforeGamePopups() {
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->gameplayBehavior && behavior->gameplayBehavior->WaitForGenerationBeforeGamePopups();
}

}  // namespace

engine::Vector3 KVWindowManager::GetWorldPosInSelCamera(const engine::Transform& self, const engine::Transform& target) {
    engine::Camera* selfCamera = CameraAbove(self);
    engine::Camera* targetCamera = CameraAbove(target);
    // Without both cameras no mapping is possible, so the target's own world position is returned
    // unchanged.
    if (!selfCamera || !targetCamera) return target.position();
    return selfCamera->ScreenToWorldPoint(targetCamera->WorldToScreenPoint(target.position()));
}

void KVWindowManager::InitMonoSingleton() {
    // A second subscription would overwrite the tokens, and the first listeners could then no
    // longer be removed.
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<KVWindowManager> self(this);
    uiReadyToken_ = WordApp::DeferredGameUIReadyEvent.Add([self] {
        if (self) self->OnUIReady();
    });
    // Without a dictator at this point the token stays 0, which OnDestroy takes to mean that there
    // is nothing to remove.
    if (SceneDictator* dictator = SceneDictator::Instance())
        sceneLoadedToken_ = dictator->OnSceneLoaded.Add([self](SceneType type) {
            if (self) self->OnSceneLoaded(type);
        });
}

void KVWindowManager::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    WordApp::DeferredGameUIReadyEvent.Remove(uiReadyToken_);
    if (SceneDictator::InstanceExists() && sceneLoadedToken_)
        SceneDictator::Instance()->OnSceneLoaded.Remove(sceneLoadedToken_);
}

void KVWindowManager::OnUIReady() { MetaGameBehavior::Current().ShowAvailablePopups(false, "OnWordAppUIReady"); }

void KVWindowManager::OnApplicationPause(bool paused) {
    if (!paused) OnResumed();
}

void KVWindowManager::OnApplicationFocus(bool focused) {
    if (focused) OnResumed();
}

void KVWindowManager::OnResumed() {
    // A pause for an ad, a purchase or another outside screen is not a return
    // to the game.
    if (TrackingComponent::LastIntent() != AppPauseIntent::None) return;
    MetaGameBehavior::Current().ShowAvailablePopups(true, "OnApplicationFocus");
}

void KVWindowManager::OnSceneLoaded(SceneType type) {
    // A scene load during a wait cancels the wait and does nothing more: that load starts neither
    // a popup pass nor a new wait. Clearing the handle lets the following load be handled
    // normally.
    if (generationWait_) {
        StopRoutine(generationWait_);
        generationWait_ = {};
        return;
    }
    if (type == SceneType::Game && WaitForGenerationBeforeGamePopups()) {
        generationWait_ = StartRoutine(WaitForGeneration());
        return;
    }
    if (MetaGameBehavior::Current().ArePopupsAllowedForSceneType(type))
        MetaGameBehavior::Current().ShowAvailablePopups(false, "OnScreenChanged");
}

// Checks the condition again at the end of each frame. The handle is cleared before the popups are
// asked for, so a later scene load is not mistaken for one that interrupts a wait.
engine::Routine KVWindowManager::WaitForGeneration() {
    while (WaitForGenerationBeforeGamePopups()) co_await engine::EndOfFrame{};
    generationWait_ = {};
    MetaGameBehavior::Current().ShowAvailablePopups(false, "OnScreenChanged:AfterGeneration");
}

// Unlike OnSceneLoaded, this consults neither the scene type nor the generation wait.
void KVWindowManager::onWordRegionLoaded() { MetaGameBehavior::Current().ShowAvailablePopups(false, "OnScreenChanged"); }
