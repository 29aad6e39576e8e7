#pragma once
// The lobby's scene component. It starts the menu music once there is an audio
// controller to play it, and notes when the deferred start has fired.
#include "engine/object/Component.h"

class Notification;

class KVLaunchSceneManager : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "LaunchScene";

    bool doneThisBefore = false;

    // "OnDeferredReady"
    void OnDeferredReady(const Notification& notification);

    static void Register();
    // The lobby scene: the full-screen background tagged "background_image",
    // the title's name as a heading, this component and the manager loader.
    static void BuildScene();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
