/*
 * Runs a linear opacity tween on a canvas group. Enabling, the deferred event and scene loads all
 * lead to Execute, which applies runOnce and the delay before TweenIt starts the tween; its end
 * leads to OnCompletedTween. The event callbacks capture this object, so OnDestroy has to hand
 * back the tokens taken in Awake.
 */
#include "core/util/UGUIFadeCanvasGroup.h"

#include "core/app/SceneDictator.h"
#include "core/app/WordApp.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"

void UGUIFadeCanvasGroup::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // The flag is read once here, so turning it on after Awake adds no subscription.
    if (doOnDeferredDataReady) deferredToken_ = WordApp::DeferredGameUIReadyEvent.Add([this] { Execute(); });
    if (SceneDictator::InstanceExists())
        sceneLoadedToken_ = SceneDictator::instance->OnSceneLoaded.Add([this](SceneType type) { SceneLoaded(type); });
}

void UGUIFadeCanvasGroup::OnEnable() {
    if (runOnEnable) Execute();
}

void UGUIFadeCanvasGroup::OnDestroy() {
    // The fade ends at once; its completion still runs.
    if (fadeTweener.IsActive()) fadeTweener.Kill(true);
    // A zero token means no subscription was made. The dictator may also be gone by now, and then
    // there is no list to leave.
    if (sceneLoadedToken_ && SceneDictator::InstanceExists())
        SceneDictator::instance->OnSceneLoaded.Remove(sceneLoadedToken_);
    if (deferredToken_) WordApp::DeferredGameUIReadyEvent.Remove(deferredToken_);
    sceneLoadedToken_ = deferredToken_ = 0;
}

void UGUIFadeCanvasGroup::Execute() {
    if (runOnce && ranAlready) return;
    // Set before the delay runs out, so with runOnce a second trigger during the wait is ignored
    // too.
    ranAlready = true;
    if (delay == 0) {
        TweenIt();
        return;
    }
    // Shows the starting opacity through the wait, not just from the first step of the tween.
    if (canvasGroup) canvasGroup->SetAlpha(fadeFrom);
    // A new trigger restarts the wait: with a delay of 2, calls at 0 s and 1 s give one fade, at 3
    // s.
    if (delayedStart_) CancelInvoke(delayedStart_);
    delayedStart_ = Invoke([this] { TweenIt(); }, delay);
}

void UGUIFadeCanvasGroup::TweenIt() {
    delayedStart_ = {};
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(fadeFrom);
    fadeTweener = engine::tween::Fade(*canvasGroup, fadeTo, duration)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { OnCompletedTween(); });
}

void UGUIFadeCanvasGroup::OnCompletedTween() {
    if (!canvasGroup) return;
    if (setInterativeOnComplete) canvasGroup->SetInteractable(true);
    if (setBlockRayCastOnComplete) canvasGroup->SetBlocksRaycasts(true);
}

void UGUIFadeCanvasGroup::SceneLoaded(SceneType) {
    if (alwaysRunOnSceneLoad)
        Execute();
    else if (doOnDeferredDataReady && WordApp::deferredEventHasFired)
        Execute();
}

void UGUIFadeCanvasGroup::CopyStateFrom(const engine::Component& original) {
    const auto* o = dynamic_cast<const UGUIFadeCanvasGroup*>(&original);
    if (!o) return;
    // Only the settings are copied. ranAlready, the tokens, the tween and the group stay this
    // object's own, so a copy of a finished fade can still run.
    fadeFrom = o->fadeFrom;
    fadeTo = o->fadeTo;
    duration = o->duration;
    delay = o->delay;
    runOnce = o->runOnce;
    runOnEnable = o->runOnEnable;
    doOnDeferredDataReady = o->doOnDeferredDataReady;
    alwaysRunOnSceneLoad = o->alwaysRunOnSceneLoad;
    setInterativeOnComplete = o->setInterativeOnComplete;
    setBlockRayCastOnComplete = o->setBlockRayCastOnComplete;
}
