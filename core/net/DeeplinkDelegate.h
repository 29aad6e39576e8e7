#pragma once
// Performs the pending deep-link state once the game is ready. It lives across
// scenes; the deep-link start-up component makes it at its start. Each query
// runs the logic 0.1 s later; with nothing queued the first-scene navigator
// goes on as normal.
#include <functional>
#include <string>

#include "engine/object/Component.h"

class DeeplinkComponent;
class Notification;

class DeeplinkDelegate : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "DeeplinkDelegate";
    static constexpr float kQueryDelay = 0.1f;
    static constexpr float kAwardDelay = 7.0f;
    static constexpr float kSceneDelay = 3.0f;

    // A new kept object "DeeplinkDelegate" with the delegate for `component`.
    static DeeplinkDelegate* Create(DeeplinkComponent* component);
    static void Register();

    DeeplinkComponent* deeplinkComponent = nullptr;  // owned by App, lives for the run
    bool isAsyncing = false;
    std::function<void()> sceneLoadedCallBack;
    bool isShowingAward = false;

    // Runs DoDeeplinkLogic 0.1 s later unless a run is already pending.
    void QueryDeeplinkComponent();
    void DoDeeplinkLogic();
    // "GDPRConsented": the links held back by the consent question go now.
    void OnGDPRConsented(const Notification& notification);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    // Performs the taken link; the login trigger text of the last row that applied.
    std::string PerformState();
};
