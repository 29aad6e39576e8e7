#pragma once
// The runner of one request: a kept scene object made per request. It sends
// the request a frame after it was attached, polls for the answer once per
// frame and delivers it on the main thread, then destroys itself and runs the
// requester's completion action. A request marked to be abandoned is dropped
// without a call when another scene becomes active.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/scene/SceneManager.h"

namespace harbrook::net {
class JsonRequest;
}

class NetworkThreadingHandler : public engine::Behaviour {
public:
    // Slow-internet switch of the debug pages: 3 s before each request is
    // sent and 3 s before each answer is delivered.
    static bool HackThrottle;

    std::shared_ptr<harbrook::net::JsonRequest> Request;
    std::function<void()> dequeueLogic;
    float delayRequest = 0;
    float delayResponse = 0;
    // The scene active when the runner was made.
    std::string loadedScene;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void Finish();

    int sceneLoadedToken_ = 0;
};
