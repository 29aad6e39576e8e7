#pragma once
// Sits beside the window queues and runs the automatic popup entry when the
// game UI is ready, when the app returns to the foreground without a recorded
// pause intent and when a scene that allows popups has loaded.
#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "framework/behaviour/SceneType.h"

namespace engine {
class Transform;
}

class KVWindowManager : public MonoSingleton<KVWindowManager> {
public:
    // The target's world position as seen through this transform's camera: the
    // target's camera maps it to the screen, this one's camera back to the world.
    static engine::Vector3 GetWorldPosInSelCamera(const engine::Transform& self, const engine::Transform& target);

    void InitMonoSingleton() override;
    // Bound by scene events; nothing in code calls it.
    void onWordRegionLoaded();

    bool waitingForGeneration() const { return static_cast<bool>(generationWait_); }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OnUIReady();
    void OnResumed();
    void OnSceneLoaded(SceneType type);
    engine::Routine WaitForGeneration();

    int uiReadyToken_ = 0;
    int sceneLoadedToken_ = 0;
    bool subscribed_ = false;
    engine::RoutineHandle generationWait_;
};
