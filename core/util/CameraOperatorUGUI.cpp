/*
 * Adds itself to the camera manager at start, leaves it on destruction, and maps the camera state
 * to the enabled flag of its canvas.
 */
#include "core/util/CameraOperatorUGUI.h"

#include "core/app/CameraManagerUGUI.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

engine::Canvas* CameraOperatorUGUI::Canvas() {
    // The search is repeated while no canvas is found, so one added later is still picked up.
    if (!myCanvas) myCanvas = GetComponent<engine::Canvas>();
    return myCanvas.get();
}

bool CameraOperatorUGUI::IsCameraActive() {
    engine::Canvas* canvas = Canvas();
    return canvas && canvas->enabled();
}

void CameraOperatorUGUI::SetCameraState(bool active) {
    if (engine::Canvas* canvas = Canvas()) canvas->SetEnabled(active);
}

void CameraOperatorUGUI::Start() {
    if (CameraManagerUGUI* manager = CameraManagerUGUI::Instance()) manager->AddCamera(this);
}

void CameraOperatorUGUI::OnDestroy() {
    if (CameraManagerUGUI::InstanceExists()) CameraManagerUGUI::instance->RemoveCamera(this);
}
