#pragma once
// Records which UI canvases are shown, hides them under a full-screen screen
// (the store, the leagues) and shows exactly those again when it closes.
// Snapshots stack: a loading popup's snapshot and the store's restore in
// reverse order.
#include <map>
#include <vector>

#include "core/app/Singletons.h"

class CameraOperatorUGUI;

class CameraManagerUGUI : public MonoSingletonSelfGenerating<CameraManagerUGUI> {
public:
    // Instance id of an operator's object -> shown.
    using Snapshot = std::map<int, bool>;

    std::map<int, engine::Ref<CameraOperatorUGUI>> guidsToCameras;
    // The newest snapshot is at the back.
    std::vector<Snapshot> cameraSnapshotQueue;

    // Operators call these when they start and when they are destroyed.
    void AddCamera(CameraOperatorUGUI* op);
    void RemoveCamera(CameraOperatorUGUI* op);

    void TakeCameraStateSnapshot();
    // Hides what the newest snapshot lists; the snapshot stays for the restore.
    void DisableSnapshottedCameras();
    // Pops the newest snapshot and gives its canvases their recorded state.
    void RestoreCameraStateSnapshot();

private:
    // Drops operators whose object went without unregistering.
    void PurgeDeadOperators();
};
