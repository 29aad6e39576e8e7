#pragma once
// The older screen fader: a plain image on its own object as the cover, no
// background copy and no input blocking. Same 0.2 s fades as ScreenFaderV2.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class Image;
}

class ScreenFader : public engine::Behaviour {
public:
    static constexpr float kFadeTime = 0.2f;
    static inline engine::Ref<ScreenFader> instance;

    bool isFading = false;
    bool isLoadingScene = false;
    engine::Ref<engine::Image> bgImage;

    void GotoScene(const std::string& sceneName);
    // Shows the image and fades it to opaque.
    void FadeOut(std::function<void()> onComplete);
    // Fades the image out, dropping its picture at once, and hides it at the end.
    void FadeIn(std::function<void()> onComplete);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    engine::Routine LoadScene(std::string sceneName);

    int sceneLoadedToken_ = 0;
};
