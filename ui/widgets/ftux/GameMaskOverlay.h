#pragma once
// Darkens the screen and keeps chosen elements bright and tappable above the
// darkness. Spotlighted elements move onto the overlay's canvas; a stand-in of
// the same layout size keeps each one's place until the overlay closes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "ui/widgets/ftux/OverlaidObject.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

class GameMaskOverlay : public MonoSingleton<GameMaskOverlay> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/FTUX/GameMaskOverlay";
    static constexpr const char* kStandInPrefix = "[MaskStandIn] ";
    // Above every window queue's canvas.
    static constexpr int kSortingOrder = 30000;

    engine::Ref<engine::Camera> overlayCam;
    engine::Ref<engine::Canvas> overlayCanvas;
    engine::Ref<engine::CanvasGroup> overlayCanvasGroup;
    engine::Ref<engine::RectTransform> overlayObjectContainer;
    engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;
    engine::Ref<engine::Image> backgroundImage;
    engine::Color backgroundColor{0, 0, 0, 0.65f};
    float bgFadeInDuration = 0.15f;
    float bgFadeOutDuration = 0.15f;
    std::map<int, OverlaidObject> overlaidObjectsDict;
    std::map<int, engine::Ref<engine::RectTransform>> standInObjectsDict;
    // A null entry: looked up once and no camera renders that element.
    std::map<int, engine::Ref<engine::Camera>> overlaidObjectsParentCamera;
    engine::Tween backgroundTween;
    bool blockRaycast = true;
    std::function<void()> OnOverlayOpened;
    std::function<void()> OnOverlayClosed;

    void SetOptions(std::optional<engine::Color> color, float fadeInDuration, float fadeOutDuration);
    void ShowOverlay(const std::vector<engine::Transform*>& elements = {});
    void CloseOverlay(std::function<void()> callback = {});
    void CloseOverlay(bool forceImmediate, std::function<void()> callback);

    bool BlockRaycasts() const { return blockRaycast; }
    void SetBlockRaycasts(bool value);
    bool Interactable() const;
    void SetInteractable(bool value);
    float Alpha() const;
    void SetAlpha(float value);
    bool IsEnabled() const;
    engine::RectTransform* ObjectContainerTrans() const { return overlayObjectContainer.get(); }
    engine::RectTransform* GetStandInTransformForObject(const engine::Transform& element) const;
    void SetSortingLayer(int id);

    void InitMonoSingleton() override;

    static void RegisterTemplate();
    // The overlay object of a lobby or game scene.
    static void BuildSceneContent();

private:
    void RunPendingBackgroundCompletion();
    void CreateStandIn(engine::RectTransform& element);
    engine::Camera* CameraFor(const engine::Transform& element);
    void RestoreElements();
    void FinishClose(std::function<void()> callback);

    std::function<void()> backgroundCompletion_;
};
