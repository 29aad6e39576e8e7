#pragma once
// The background behind one queue's windows: darkened, vignetted, blurred or
// none. It fades in when a queue starts showing, switches within a frame between
// windows of different backgrounds, and fades out after the last window.
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}
class MXRWindowSetting;

class KVWindowBackgroundHandler : public engine::Behaviour {
public:
    enum class KVWindowBackgroundType {
        UNBLOCKED = 0,
        DARKEN = 1,
        VIGNETTE = 2,
        VIGNETTE_DARK = 3,
        INVISIBLE = 4,
        BLUR_TRANSLUCENT = 5,
        EXCLUSIVE = 6,
        BLUR_EXCLUSIVE = 7,
    };

    engine::Ref<engine::CanvasGroup> alphaCanvas;
    engine::Ref<engine::GameObject> bg_darken;
    engine::Ref<engine::GameObject> bg_vignette;
    engine::Ref<engine::GameObject> bg_vignette_dark;
    engine::Ref<engine::GameObject> bg_blurred;
    float fadeDuration = 0.3f;
    engine::Tween fadingTween;
    KVWindowBackgroundType currentState = KVWindowBackgroundType::UNBLOCKED;

    // Called by the queue for each window it shows (null: no setting).
    void HandleWindowShowing(MXRWindowSetting* setting);
    // Back to no background (the queue emptied or was cleared).
    void CloseBackgrounds();
    // The darkening image's alpha, keeping its colour; 0 switches the image off.
    void SetDarkenedBackgroundAlpha(float alpha);

    // Builds the handler's objects (canvas group, darkening, vignettes, blurred
    // snapshot) below `root` and wires them; the window manager template uses it.
    static KVWindowBackgroundHandler& Build(engine::GameObject& root);

private:
    void SwitchTo(KVWindowBackgroundType state);
    void FadeIn(KVWindowBackgroundType state, float duration);
    void ApplyObjects(KVWindowBackgroundType state);
};
