/*
 * Hides a scene change behind a canvas group. GotoScene copies the tagged background onto the
 * cover and fades the group to opaque, the end of that fade starts LoadScene, and the scene-loaded
 * event fades the group out again. Requests made while a fade or a load is running are dropped,
 * not queued. InitMonoSingleton has to find the canvas group first, since neither fade does
 * anything without it.
 */
#include "core/util/ScreenFaderV2.h"

#include "core/util/SortingLayers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// With the anchors in opposite corners of the parent, the size delta is what gets added to the
// parent's size, so zero makes the rectangle match the parent at any resolution.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace

void ScreenFaderV2::InitMonoSingleton() {
    instance = this;
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->SetEnabled(true);
}

void ScreenFaderV2::OnEnable() {
    // The token doubles as the subscribed flag, so enabling twice in a row does not add a second
    // handler.
    if (sceneLoadedToken_) return;
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneLoaded(scene, mode); });
}

void ScreenFaderV2::OnDisable() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void ScreenFaderV2::FadeOut(std::function<void()> onComplete) {
    if (isFading || !canvasGroup) return;
    isFading = true;
    // Input is blocked from the start of the fade, so taps do not reach the old scene while the
    // cover is still partly transparent.
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    engine::Ref<ScreenFaderV2> self(this);
    engine::tween::Fade(*canvasGroup, 1.0f, kFadeTime).OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Reset before the callback runs, because the callback may start a fade of its own and
        // would be refused while the flag is set.
        self->isFading = false;
        if (onComplete) onComplete();
    });
}

void ScreenFaderV2::FadeIn(std::function<void()> onComplete) {
    if (isFading || !canvasGroup) return;
    isFading = true;
    engine::Ref<ScreenFaderV2> self(this);
    engine::tween::Fade(*canvasGroup, 0.0f, kFadeTime).OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Input is let through only at the end of the fade, when the cover is fully transparent.
        // The group is tested again because it may have gone while the tween ran.
        if (self->canvasGroup) {
            self->canvasGroup->SetInteractable(false);
            self->canvasGroup->SetBlocksRaycasts(false);
        }
        self->isFading = false;
        if (onComplete) onComplete();
    });
}

void ScreenFaderV2::GotoScene(const std::string& sceneName) {
    if (isFading || isLoadingScene) return;
    // Done while the cover is still transparent, so the finished copy fades in together with it.
    RefreshBackgroundCopy();
    engine::Ref<ScreenFaderV2> self(this);
    FadeOut([self, sceneName] {
        // If the fader was destroyed or disabled during the fade, no load is started.
        if (self && self->isActiveAndEnabled()) self->StartRoutine(self->LoadScene(sceneName));
    });
}

void ScreenFaderV2::RefreshBackgroundCopy() {
    // Removes the copy from the previous change so that copies do not pile up. The reference is
    // emptied as well, so the early returns below leave it unset.
    if (backgroundCopy) engine::Destroy(backgroundCopy.get());
    backgroundCopy.reset();
    // A scene without a tagged background changes behind the plain cover.
    engine::GameObject* background = engine::GameObject::FindWithTag(kBackgroundTag);
    if (!background) return;
    engine::Transform* slot = backgroundSlot ? backgroundSlot.get() : &transform();
    engine::GameObject* copy = engine::Instantiate(background, slot, false);
    if (!copy) return;
    // Without a canvas of its own, the copy is drawn as part of the fader's canvas and fades with
    // its group.
    if (auto* canvas = copy->GetComponent<engine::Canvas>()) engine::DestroyImmediate(canvas);
    // If the copy kept the background tag, the next search by tag could find it instead of the
    // scene's own background.
    copy->SetTag("Untagged");
    backgroundCopy = copy;
}

engine::Routine ScreenFaderV2::LoadScene(std::string sceneName) {
    isLoadingScene = true;
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (!load) {
        // An unknown scene (logged by the scene manager): uncover the old one
        // rather than hold the cover for good.
        isLoadingScene = false;
        FadeIn(nullptr);
        co_return;
    }
    while (!load->isDone()) co_await engine::NextFrame{};
}

void ScreenFaderV2::SceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    // The arguments are ignored, so a load started elsewhere also clears the flag and uncovers the
    // screen.
    isLoadingScene = false;
    if (canvasGroup) FadeIn(nullptr);
}

void ScreenFaderV2::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        // Kept at the scene root across loads, minigames included.
        root.SetTag("PreserveInMinigames");
        Stretch(root.AddComponent<engine::RectTransform>());
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetSortingLayerName(SortingLayers::kWindows);
        canvas.SetSortingOrder(30000);  // above every scene's canvases and window queues
        root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        auto& group = root.AddComponent<engine::CanvasGroup>();
        // The starting state is the one FadeIn leaves behind: invisible and letting input through.
        group.SetAlpha(0);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        auto& fader = root.AddComponent<ScreenFaderV2>();

        // Created before the slot, so the background copy is drawn over the plain colour and hides
        // it when there is one.
        engine::GameObject* cover = engine::GameObject::Create<engine::RectTransform>("Cover", &root);
        Stretch(*cover->GetComponent<engine::RectTransform>());
        cover->AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(0x1B, 0x2A, 0x41));

        engine::GameObject* slot = engine::GameObject::Create<engine::RectTransform>("BackgroundCopy", &root);
        Stretch(*slot->GetComponent<engine::RectTransform>());
        fader.backgroundSlot = &slot->transform();
    });
}
