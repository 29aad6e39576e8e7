#pragma once
// The screen fader scene changes go through: a full-screen cover above every
// scene that fades in (and blocks input) before a scene loads, and fades out
// once the new scene has loaded. Its template is one object kept across loads,
// so the cover outlives the scene it hides.
//
// idle -> covering (isFading) -> loading (isLoadingScene) -> uncovering (isFading) -> idle
#include <functional>
#include <string>

#include "core/app/Singletons.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class CanvasGroup;
}

class ScreenFaderV2 : public MonoSingleton<ScreenFaderV2> {
public:
    static constexpr float kFadeTime = 0.2f;
    static constexpr const char* kTemplatePath = "Managers/ScreenFaderV2";
    static constexpr const char* kBackgroundTag = "background_image";

    // The last fader that initialised.
    static inline engine::Ref<ScreenFaderV2> instance;

    bool isFading = false;
    bool isLoadingScene = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The current scene's background, copied onto the cover for the change.
    engine::Ref<engine::GameObject> backgroundCopy;
    // Where the copy goes (the fader's own object when unset).
    engine::Ref<engine::Transform> backgroundSlot;

    // Covers the screen with a copy of the scene's background, then loads the
    // scene as the only one. Ignored while fading or loading.
    void GotoScene(const std::string& sceneName);
    // Cover in (opacity to 1, blocks input) / out (opacity to 0, lets input
    // through). Ignored, completion included, while a fade runs.
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);

    void InitMonoSingleton() override;

    // The cover's template (kTemplatePath).
    static void RegisterTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshBackgroundCopy();
    void SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    engine::Routine LoadScene(std::string sceneName);

    int sceneLoadedToken_ = 0;
};
