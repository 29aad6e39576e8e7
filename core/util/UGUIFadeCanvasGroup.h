#pragma once
// Fades the canvas group on its object from one opacity to another: when
// enabled, when the application's deferred start fires, or after scene loads.
// Set the fields before the object wakes (template builder, or an inactive
// object).
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"
#include "framework/behaviour/SceneType.h"

namespace engine {
class CanvasGroup;
}

class UGUIFadeCanvasGroup : public engine::Behaviour {
public:
    float fadeFrom = 0;
    float fadeTo = 1;
    float duration = 1;  // seconds
    float delay = 0;     // seconds
    bool runOnce = false;
    bool runOnEnable = true;
    bool doOnDeferredDataReady = false;
    bool alwaysRunOnSceneLoad = false;
    bool setInterativeOnComplete = false;
    bool setBlockRayCastOnComplete = false;

    bool ranAlready = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Tween fadeTweener;

    // Starts the fade (after `delay`); only the first time with runOnce.
    void Execute();
    void TweenIt();
    virtual void SceneLoaded(SceneType sceneType);
    virtual void OnCompletedTween();

    void CopyStateFrom(const engine::Component& original) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int deferredToken_ = 0;
    int sceneLoadedToken_ = 0;
    engine::InvokeHandle delayedStart_;
};
