/*
 * Keeps a registry of canvas operators keyed by their object's instance id, and a stack of
 * recorded on/off states. Taking a snapshot pushes the current states, disabling switches off the
 * operators the newest one lists, and restoring pops it and replays the recorded values, so each
 * take needs one matching restore. Dead references are dropped before each of these loops, because
 * the loops call through every entry unchecked.
 */
#include "core/app/CameraManagerUGUI.h"

#include <string>

#include "core/app/App.h"
#include "core/util/CameraOperatorUGUI.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"

void CameraManagerUGUI::AddCamera(CameraOperatorUGUI* op) {
    if (!op || op->gameObject().markedForDestroy()) return;
    const int id = op->gameObject().GetInstanceID();
    auto it = guidsToCameras.find(id);
    // A live entry wins over a repeated registration; a dead one under the same id is overwritten.
    if (it != guidsToCameras.end() && it->second) return;
    guidsToCameras[id] = op;
}

void CameraManagerUGUI::RemoveCamera(CameraOperatorUGUI* op) {
    if (App::IsQuitting() || !op) return;
    guidsToCameras.erase(op->gameObject().GetInstanceID());
}

void CameraManagerUGUI::PurgeDeadOperators() {
    for (auto it = guidsToCameras.begin(); it != guidsToCameras.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        engine::Log::Error("Trying to remove " + std::to_string(it->first) + " because it wasn't properly removed.");
        it = guidsToCameras.erase(it);
    }
}

void CameraManagerUGUI::TakeCameraStateSnapshot() {
    if (App::IsQuitting()) return;
    PurgeDeadOperators();
    Snapshot snapshot;
    for (const auto& [id, op] : guidsToCameras) snapshot[id] = op->IsCameraActive();
    cameraSnapshotQueue.push_back(std::move(snapshot));
}

void CameraManagerUGUI::DisableSnapshottedCameras() {
    if (cameraSnapshotQueue.empty() || cameraSnapshotQueue.back().empty()) return;
    PurgeDeadOperators();
    const Snapshot& newest = cameraSnapshotQueue.back();
    // Operators registered after the snapshot was taken are not in it and keep their state.
    for (const auto& [id, op] : guidsToCameras)
        if (newest.count(id)) op->SetCameraState(false);
}

void CameraManagerUGUI::RestoreCameraStateSnapshot() {
    if (App::IsQuitting() || cameraSnapshotQueue.empty()) return;
    // Moved out first, since pop_back destroys the element. An empty snapshot is popped too, which
    // keeps nested takes and restores paired.
    const Snapshot snapshot = std::move(cameraSnapshotQueue.back());
    cameraSnapshotQueue.pop_back();
    if (snapshot.empty()) return;
    PurgeDeadOperators();
    for (const auto& [id, op] : guidsToCameras)
        if (auto it = snapshot.find(id); it != snapshot.end()) op->SetCameraState(it->second);
}
