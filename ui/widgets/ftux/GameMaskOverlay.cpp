#include "ui/widgets/ftux/GameMaskOverlay.h"

#include <algorithm>

#include "core/util/SortingLayers.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "services/BannerAdsCameraController.h"

// Starts with the camera and canvas disabled, so nothing is drawn until the first ShowOverlay.
void GameMaskOverlay::InitMonoSingleton() {
    if (backgroundCanvasGroup) backgroundCanvasGroup->SetAlpha(0);
    SetOptions(std::nullopt, 0.15f, 0.15f);
    if (overlayCam) overlayCam->SetEnabled(false);
    if (overlayCanvas) overlayCanvas->SetEnabled(false);
    transform().SetPosition({0, 0, 0});
}

// An empty colour keeps the current one. The new values apply from the next fade, since a running
// tween was built with the old ones.
void GameMaskOverlay::SetOptions(std::optional<engine::Color> color, float fadeInDuration, float fadeOutDuration) {
    if (color) backgroundColor = *color;
    bgFadeInDuration = fadeInDuration;
    bgFadeOutDuration = fadeOutDuration;
}

// The wish is stored as well as applied, because FinishClose turns blocking off on the canvas
// group and ShowOverlay has to bring the chosen value back.
void GameMaskOverlay::SetBlockRaycasts(bool value) {
    blockRaycast = value;
    if (overlayCanvasGroup) overlayCanvasGroup->SetBlocksRaycasts(value);
}

bool GameMaskOverlay::Interactable() const { return overlayCanvasGroup && overlayCanvasGroup->interactable(); }

void GameMaskOverlay::SetInteractable(bool value) {
    if (overlayCanvasGroup) overlayCanvasGroup->SetInteractable(value);
}

float GameMaskOverlay::Alpha() const { return overlayCanvasGroup ? overlayCanvasGroup->alpha() : 0; }

void GameMaskOverlay::SetAlpha(float value) {
    if (overlayCanvasGroup) overlayCanvasGroup->SetAlpha(value);
}

bool GameMaskOverlay::IsEnabled() const { return overlayCam && overlayCam->enabled(); }

engine::RectTransform* GameMaskOverlay::GetStandInTransformForObject(const engine::Transform& element) const {
    auto it = standInObjectsDict.find(element.GetInstanceID());
    return it == standInObjectsDict.end() ? nullptr : it->second.get();
}

void GameMaskOverlay::SetSortingLayer(int id) {
    const auto& layers = engine::SortingLayer::layers();
    // The id counts from the Default layer, not from the start of the list: with Default at index
    // 2, id 1 picks layers[3] and id -1 picks layers[1]. An index outside the list leaves the
    // canvas on its current layer.
    const int defaultIndex = static_cast<int>(
        std::find(layers.begin(), layers.end(), std::string("Default")) - layers.begin());
    const int index = defaultIndex + id;
    if (overlayCanvas && index >= 0 && index < static_cast<int>(layers.size()))
        overlayCanvas->SetSortingLayerName(layers[index]);
    engine::Log::Error("SetSortingLayer " + std::to_string(id));
}

// Cuts a running fade short without losing what was to happen at its end. A fade-in has no
// completion and is just killed, while a fade-out still restores its elements and calls its
// callback, only sooner.
void GameMaskOverlay::RunPendingBackgroundCompletion() {
    if (!backgroundTween.IsActive()) return;
    // Taken out of the member before the call, because the completion can run a caller's callback
    // that shows or closes the overlay again and sets a new one.
    std::function<void()> completion = std::move(backgroundCompletion_);
    backgroundCompletion_ = nullptr;
    backgroundTween.Kill();
    if (completion) completion();
}

// Can be called again while open to add more elements; those already lifted keep their first
// record. Null entries are skipped, and an empty list just darkens the screen.
void GameMaskOverlay::ShowOverlay(const std::vector<engine::Transform*>& elements) {
    // A close still fading must finish first. Otherwise its elements would still be in the map, be
    // taken for lifted ones here, and then be sent home by the old close.
    RunPendingBackgroundCompletion();
    BannerAdsCameraController* banner = BannerAdsCameraController::Instance();
    if (banner) banner->CheckCamerManually(overlayCam.get());

    if (overlayCam) overlayCam->SetEnabled(true);
    if (overlayCanvas) overlayCanvas->SetEnabled(true);
    SetAlpha(1);
    SetBlockRaycasts(blockRaycast);

    if (!elements.empty()) {
        if (banner)
            for (engine::Transform* element : elements)
                if (element)
                    if (auto* camera = element->GetComponentInParent<engine::Camera>(true))
                        banner->CheckCamerManually(camera);

        // All places are recorded before any element moves. With plain transforms A, B, C under
        // one parent, lifting A first would make C report index 1 instead of 2. An element listed
        // twice is caught by the map check on its second turn.
        std::vector<engine::Transform*> toMove;
        for (engine::Transform* element : elements) {
            if (!element) continue;
            const int id = element->GetInstanceID();
            if (overlaidObjectsDict.count(id)) continue;  // already on the overlay
            overlaidObjectsDict[id] = OverlaidObject{element, element->parent(), element->GetSiblingIndex()};
            toMove.push_back(element);
        }
        for (engine::Transform* element : toMove) {
            auto* rect = dynamic_cast<engine::RectTransform*>(element);
            if (rect && !standInObjectsDict.count(element->GetInstanceID())) CreateStandIn(*rect);
            // The element may be drawn by another camera than the overlay, so its position goes
            // through screen space: out through its own camera, then back into the container's
            // plane through the overlay's. That way it appears at the same spot on screen. The
            // camera lookup must come before the reparenting because it searches the element's
            // parents.
            const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(CameraFor(*element),
                                                                                          element->position());
            // The old world position serves as the starting value when there is no container to
            // project onto.
            engine::Vector3 world = element->position();
            if (overlayObjectContainer)
                engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    *overlayObjectContainer, screen, overlayCanvas ? overlayCanvas->eventCamera() : nullptr, world);
            if (overlayObjectContainer) element->SetParent(overlayObjectContainer.get(), false);
            element->SetPosition(world);
            // Elements lifted later are drawn over the ones lifted earlier.
            element->SetAsLastSibling();
        }
    }

    if (backgroundCanvasGroup && backgroundImage) {
        // Alpha and colour run side by side, so a colour changed through SetOptions blends in even
        // when the overlay is already dark.
        engine::Sequence fade = engine::Tweens::NewSequence();
        fade.Append(engine::tween::Fade(*backgroundCanvasGroup, 1, bgFadeInDuration).SetEase(engine::Ease::Linear));
        fade.Join(engine::tween::ColorTo(*backgroundImage, backgroundColor, bgFadeInDuration)
                      .SetEase(engine::Ease::Linear));
        fade.SetTarget(this);
        backgroundTween = fade;
        // A fade-in leaves nothing to finish, so interrupting it runs no callback.
        backgroundCompletion_ = nullptr;
    }
    // Fires as soon as the elements are in place, while the fade-in may still be running.
    if (OnOverlayOpened) OnOverlayOpened();
}

void GameMaskOverlay::CloseOverlay(std::function<void()> callback) { CloseOverlay(false, std::move(callback)); }

// The callback runs once the elements are home, either at once or after the fade-out. A second
// close during a fade-out first completes the earlier one with its callback, then starts its own.
void GameMaskOverlay::CloseOverlay(bool forceImmediate, std::function<void()> callback) {
    RunPendingBackgroundCompletion();
    if (forceImmediate || !backgroundCanvasGroup) {
        if (backgroundCanvasGroup) backgroundCanvasGroup->SetAlpha(0);
        FinishClose(std::move(callback));
        return;
    }
    // The tween can outlive this object, so the lambdas hold a Ref and do nothing once it reads
    // null.
    engine::Ref<GameMaskOverlay> self(this);
    // Kept in a member and not inside the tween, so that RunPendingBackgroundCompletion can run it
    // early after killing the tween.
    backgroundCompletion_ = [self, callback = std::move(callback)]() mutable {
        if (self) self->FinishClose(std::move(callback));
    };
    backgroundTween = engine::tween::Fade(*backgroundCanvasGroup, 0, bgFadeOutDuration)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([self] {
                              if (!self) return;
                              // Cleared before it runs, so a callback that reopens the overlay
                              // does not find this completion still pending and run it twice.
                              std::function<void()> completion = std::move(self->backgroundCompletion_);
                              self->backgroundCompletion_ = nullptr;
                              if (completion) completion();
                          });
}

// Elements go back before the canvas and camera are disabled, and both notifications come last, so
// listeners see the normal screen again. The caller's own callback runs ahead of OnOverlayClosed.
void GameMaskOverlay::FinishClose(std::function<void()> callback) {
    RestoreElements();
    if (overlayCanvasGroup) {
        overlayCanvasGroup->SetBlocksRaycasts(false);
        overlayCanvasGroup->SetAlpha(0);
    }
    if (overlayCam) overlayCam->SetEnabled(false);
    if (overlayCanvas) overlayCanvas->SetEnabled(false);
    if (callback) callback();
    if (OnOverlayClosed) OnOverlayClosed();
}

// Builds an empty object that takes up the same room in the parent's layout, so the neighbours
// don't close the gap while the element is away.
void GameMaskOverlay::CreateStandIn(engine::RectTransform& element) {
    engine::GameObject* standIn = engine::GameObject::Create<engine::RectTransform>(
        std::string(kStandInPrefix) + element.gameObject().name());
    auto* rect = standIn->GetComponent<engine::RectTransform>();
    rect->SetParent(element.parent(), false);
    // Takes the element's index and pushes the element up by one. An element at 2 moves to 3, and
    // when it leaves, the later siblings are back at their old indexes.
    rect->SetSiblingIndex(element.GetSiblingIndex());
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalPosition({0, 0, 0});
    auto& layout = standIn->AddComponent<engine::LayoutElement>();
    const engine::Vector2 size = element.size();
    // Minimum and preferred size are both set to the element's current size, so a layout group
    // that is short of space cannot shrink the gap below it.
    layout.SetPreferredWidth(size.x);
    layout.SetMinWidth(size.x);
    layout.SetPreferredHeight(size.y);
    layout.SetMinHeight(size.y);
    auto* own = element.GetComponent<engine::LayoutElement>();
    layout.SetIgnoreLayout(own ? own->ignoreLayout() : false);
    rect->SetAnchors(element.anchorMin(), element.anchorMax());
    rect->SetSizeDelta(element.sizeDelta());
    rect->SetAnchoredPosition(element.anchoredPosition());
    rect->SetPivot(element.pivot());
    standInObjectsDict[element.GetInstanceID()] = rect;
}

// Finds the camera that draws an element, trying its root canvas, then its parents, then whichever
// camera has it in view. The result is cached until the overlay closes, null included, since a
// lookup after the move would find the overlay's own canvas.
engine::Camera* GameMaskOverlay::CameraFor(const engine::Transform& element) {
    const int id = element.GetInstanceID();
    auto cached = overlaidObjectsParentCamera.find(id);
    if (cached != overlaidObjectsParentCamera.end()) return cached->second.get();

    engine::Camera* found = nullptr;
    // Separates a canvas that truly has no camera from a failed search. Without it, an overlay
    // canvas's null would fall through to the camera searches and yield a wrong one.
    bool resolved = false;
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(&element))
        if (engine::Canvas* root = rect->GetRootCanvas()) {
            // An overlay canvas draws in screen points: no camera stands between.
            found = root->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera();
            resolved = true;
        }
    if (!resolved && !found) found = element.GetComponentInParent<engine::Camera>(true);
    if (!resolved && !found)
        for (engine::Camera* camera : engine::Camera::allCameras()) {
            // Viewport coordinates from 0 to 1 on both axes mean the point lies inside that
            // camera's picture; the first match wins.
            const engine::Vector3 v = camera->WorldToViewportPoint(element.position());
            if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) {
                found = camera;
                break;
            }
        }
    overlaidObjectsParentCamera[id] = found;
    return found;
}

void GameMaskOverlay::RestoreElements() {
    std::map<int, std::vector<OverlaidObject*>> byParent;
    std::vector<int> parentOrder;
    for (auto& [id, entry] : overlaidObjectsDict) {
        // Groups by parent: 0 stands for an element that had no parent, -1 for one whose parent
        // has been destroyed since, and otherwise the parent's instance ID.
        const int parentKey = entry.parent.bound() ? entry.parent.get() ? entry.parent->GetInstanceID() : -1 : 0;
        if (!byParent.count(parentKey)) parentOrder.push_back(parentKey);
        byParent[parentKey].push_back(&entry);
    }
    for (int key : parentOrder) {
        auto& group = byParent[key];
        // Lower indexes go back first, so each insertion finds the earlier siblings already there.
        // With A and C lifted from A, B, C, D, putting A at 0 and then C at 2 restores the order;
        // C first would give A, B, D, C.
        std::stable_sort(group.begin(), group.end(),
                         [](const OverlaidObject* a, const OverlaidObject* b) { return a->siblingIndex < b->siblingIndex; });
        for (OverlaidObject* entry : group) {
            if (!entry->transform) continue;
            int index = entry->siblingIndex;
            if (engine::RectTransform* standIn = GetStandInTransformForObject(*entry->transform))
                index = standIn->GetSiblingIndex();
            entry->Restore(index);
        }
    }
    for (auto& [id, standIn] : standInObjectsDict) {
        if (!standIn) continue;
        auto entry = overlaidObjectsDict.find(id);
        if (entry != overlaidObjectsDict.end() && entry->second.transform && !entry->second.transform->gameObject().markedForDestroy())
            entry->second.transform->SetPosition(standIn->position());
        // Out of the layout now, gone at the end of the frame.
        standIn->gameObject().SetActive(false);
        standIn->SetParent(nullptr, false);
        engine::Destroy(&standIn->gameObject());
    }
    // Emptied together, so the next time an element is spotlighted its parent, index and camera
    // are looked up afresh.
    overlaidObjectsDict.clear();
    standInObjectsDict.clear();
    overlaidObjectsParentCamera.clear();
}

namespace {
engine::RectTransform& Stretch(engine::GameObject& go) {
    auto* rect = go.GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return *rect;
}
}  // namespace

void GameMaskOverlay::RegisterTemplate() {
    engine::TypeRegistry::Register<GameMaskOverlay>("GameMaskOverlay");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& overlay = root.AddComponent<GameMaskOverlay>();

        engine::GameObject* cameraObject = engine::GameObject::Create("OverlayCamera", &root);
        auto& camera = cameraObject->AddComponent<engine::Camera>();
        // Clears only depth, which leaves the picture drawn by lower cameras visible behind the
        // darkness.
        camera.SetClearFlags(engine::CameraClearFlags::Depth);
        camera.SetDepth(90);  // above the window queues' cameras
        overlay.overlayCam = &camera;

        engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("OverlayCanvas", &root);
        auto& canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas.SetSortingLayerName(SortingLayers::kWindows);  // it may lift elements of open windows
        canvas.SetSortingOrder(kSortingOrder);
        auto& scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        overlay.overlayCanvas = &canvas;
        auto& group = canvasObject->AddComponent<engine::CanvasGroup>();
        // Invisible and letting taps through until ShowOverlay sets both values.
        group.SetAlpha(0);
        group.SetBlocksRaycasts(false);
        overlay.overlayCanvasGroup = &group;

        engine::GameObject* background = engine::GameObject::Create<engine::RectTransform>("Background", canvasObject);
        Stretch(*background);
        auto& image = background->AddComponent<engine::Image>();
        image.SetColor(overlay.backgroundColor);
        overlay.backgroundImage = &image;
        auto& backgroundGroup = background->AddComponent<engine::CanvasGroup>();
        backgroundGroup.SetAlpha(0);
        overlay.backgroundCanvasGroup = &backgroundGroup;

        // Created after the background, so it is the later sibling and its elements are drawn
        // above the darkness.
        engine::GameObject* container = engine::GameObject::Create<engine::RectTransform>("Objects", canvasObject);
        overlay.overlayObjectContainer = &Stretch(*container);
    });
}

void GameMaskOverlay::BuildSceneContent() {
    // A scene that already has the overlay must not get a second one, because callers reach it
    // through the single instance.
    if (!_Instance) engine::Templates::Instantiate(kTemplatePath);
}
