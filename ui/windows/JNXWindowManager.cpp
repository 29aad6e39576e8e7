/*
 * Ties one window queue to the objects that draw it and passes on its changes between empty and
 * busy. The registered template builds a camera, a canvas, a background and a window holder, and
 * wires them into the manager and its queue. The queue then reports through stateChanged to
 * WindowStateChanged, which tells the owner and, for the main queue, the live events. Camera depth
 * and canvas sorting order are kept in step, so depth must be changed through SetCameraDepth.
 */
#include "ui/windows/JNXWindowManager.h"

#include "core/util/ScreenCamera.h"

#include "core/app/PrefabsFromFolder.h"
#include "core/util/CameraOperatorUGUI.h"
#include "core/util/SortingLayers.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/framework/KavelinEventsController.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVWindowBackgroundHandler.h"

namespace {

// Queues draw above the scene's canvases, each later queue above the earlier ones.
constexpr int kBaseSortingOrder = 100;
// The depth a fresh manager starts with. Its canvas then sorts at 100 + 10 = 110, and a manager
// moved to depth 11 sorts at 111.
constexpr float kTemplateCameraDepth = 10;

}  // namespace

// Capturing this is sound because queue_ is a member and can't outlive the manager.
JNXWindowManager::JNXWindowManager() : queue_(*this) {
    queue_.stateChanged = [this](bool any) { WindowStateChanged(any); };
}

float JNXWindowManager::CameraDepth() const { return myCamera ? myCamera->depth() : 0; }

// Moves camera and canvas together. The sorting order drops any fraction, so depths less than 1
// apart can share an order.
void JNXWindowManager::SetCameraDepth(float depth) {
    if (myCamera) myCamera->SetDepth(depth);
    // The sorting order follows the depth too, for what sorts by it alone.
    if (auto* canvas = gameObject().GetComponentInChildren<engine::Canvas>(true))
        canvas->SetSortingOrder(kBaseSortingOrder + static_cast<int>(depth));
}

void JNXWindowManager::WindowStateChanged(bool anyActiveOrQueuedWindows) {
    if (!anyActiveOrQueuedWindows && OnFinalWindowClosed) {
        auto hook = OnFinalWindowClosed;  // the handler may destroy this manager
        hook(queue_.queueName);
    }
    if (queue_.queueName != JNXWindowQueueController::kMainQueue) return;
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        events->OnWindowStateChanged(anyActiveOrQueuedWindows);
}

// Registers a builder under the path that the queue controller instantiates by default. The
// manager component is added first, because the steps after it store the camera, background
// handler and loader in it.
void JNXWindowManager::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& manager = root.AddComponent<JNXWindowManager>();

        engine::GameObject* cameraObject = engine::GameObject::Create("Camera", &root);
        auto& camera = cameraObject->AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::Depth);  // draws over what lies below
        camera.SetDepth(kTemplateCameraDepth);
        cameraObject->AddComponent<ScreenCamera>();
        // CameraDepth and SetCameraDepth work through this reference; without it the depth reads
        // as 0.
        manager.myCamera = &camera;

        engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas", &root);
        auto& canvas = canvasObject->AddComponent<engine::Canvas>();
        ScreenCamera::RenderThrough(canvas, &camera);
        // Above the tooltips of the scenes below.
        canvas.SetSortingLayerName(SortingLayers::kWindows);
        // The same sum as in SetCameraDepth, so the first queue, whose depth is never reset, also
        // sorts correctly.
        canvas.SetSortingOrder(kBaseSortingOrder + static_cast<int>(kTemplateCameraDepth));
        auto& scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        canvasObject->AddComponent<CameraOperatorUGUI>();

        engine::GameObject* background = engine::GameObject::Create<engine::RectTransform>("Background", canvasObject);
        auto* backgroundRect = background->GetComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the rectangle over the whole
        // canvas at any resolution.
        backgroundRect->SetAnchors({0, 0}, {1, 1});
        backgroundRect->SetSizeDelta({0, 0});
        manager.queue().backgroundHandler = &KVWindowBackgroundHandler::Build(*background);

        engine::GameObject* windows = engine::GameObject::Create<engine::RectTransform>("Windows", canvasObject);
        auto* windowsRect = windows->GetComponent<engine::RectTransform>();
        windowsRect->SetAnchors({0, 0}, {1, 1});
        windowsRect->SetSizeDelta({0, 0});
        auto& loader = windows->AddComponent<PrefabsFromFolder>();
        loader.folder = MXRWindowQueue::kWindowFolder;
        // Keeps the loader from creating every window of the folder up front; the queue holds the
        // loader for when it needs one.
        loader.instantiateAllOnAwake = false;
        manager.queue().templateLoader = &loader;
    });
}
