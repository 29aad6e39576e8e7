/*
 * Changes scenes behind an image. GotoScene fades the image to opaque, the end of that fade starts
 * the LoadScene routine, and the scene-loaded event fades the image out again. isFading lets one
 * fade run at a time, and isLoadingScene refuses a second request while a load is pending.
 */
#include "core/util/ScreenFader.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

void ScreenFader::Awake() {
    instance = this;
    bgImage = GetComponent<engine::Image>();
}

void ScreenFader::OnEnable() {
    // A token other than 0 means the handler is already added; OnDisable puts it back to 0 so that
    // the next enable can subscribe again.
    if (sceneLoadedToken_) return;
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneLoaded(scene, mode); });
}

void ScreenFader::OnDisable() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (isFading || !bgImage) return;
    isFading = true;
    bgImage->SetEnabled(true);
    // The tween's callback can outlive the fader, so it holds a reference it can test instead of a
    // bare this.
    engine::Ref<ScreenFader> self(this);
    engine::tween::Fade(*bgImage, 1.0f, kFadeTime).OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Cleared before the callback, which could not start another fade otherwise.
        self->isFading = false;
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (isFading || !bgImage) return;
    isFading = true;
    engine::Ref<ScreenFader> self(this);
    engine::tween::Fade(*bgImage, 0.0f, kFadeTime).OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (self->bgImage) self->bgImage->SetEnabled(false);
        self->isFading = false;
        if (onComplete) onComplete();
    });
    bgImage->SetSprite(std::string());
}

void ScreenFader::GotoScene(const std::string& sceneName) {
    if (isFading || isLoadingScene) return;
    engine::Ref<ScreenFader> self(this);
    FadeOut([self, sceneName] {
        if (self && self->isActiveAndEnabled()) self->StartRoutine(self->LoadScene(sceneName));
    });
}

engine::Routine ScreenFader::LoadScene(std::string sceneName) {
    isLoadingScene = true;
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (!load) {
        // There is no operation to wait for, so the flag is cleared here; left set, it would make
        // GotoScene refuse further requests.
        isLoadingScene = false;
        FadeIn(nullptr);
        co_return;
    }
    while (!load->isDone()) co_await engine::NextFrame{};
}

void ScreenFader::SceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    isLoadingScene = false;
    if (bgImage) FadeIn(nullptr);
}
