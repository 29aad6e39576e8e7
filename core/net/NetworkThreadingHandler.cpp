/*
 * Drives one request as a routine spread over frames: wait for Request, send it, poll its
 * completed flag, deliver the answer, finish. A scene change or destruction can take Request away
 * during a wait, so the routine tests it again before using it and ends quietly when it is gone.
 * Delivery and a scene-change drop both end in Finish, which runs dequeueLogic.
 */
#include "core/net/NetworkThreadingHandler.h"

#include "core/net/JsonRequest.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

bool NetworkThreadingHandler::HackThrottle = false;

void NetworkThreadingHandler::Awake() {
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) loadedScene = active->name();
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void NetworkThreadingHandler::Start() { StartRoutine(Run()); }

void NetworkThreadingHandler::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    // Torn down with a request still open (engine shutdown): it must not call back later.
    if (Request) {
        Request->Cleanup();
        Request.reset();
    }
}

engine::Routine NetworkThreadingHandler::Run() {
    if (HackThrottle) {
        delayRequest = 3;
        delayResponse = 3;
    }
    // The wait comes before the test, so one frame passes even when Request is already set.
    do {
        co_await engine::NextFrame{};
    } while (!Request);
    if (delayRequest > 0) co_await engine::Seconds{delayRequest};
    if (!Request) co_return;
    Request->execute();
    co_await engine::Until{[this] { return !Request || Request->IsCompleted(); }};
    if (delayResponse > 0) co_await engine::Seconds{delayResponse};
    if (!Request) co_return;
    Request->fireCallback();
    Finish();
}

void NetworkThreadingHandler::OnSceneLoaded(engine::Scene& /*scene*/, engine::LoadSceneMode /*mode*/) {
    if (!Request || !Request->_destroy) return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // A load that leaves the same scene active does not drop the request.
    if (active && active->name() == loadedScene) return;
    Request->Cleanup();
    Finish();
}

void NetworkThreadingHandler::Finish() {
    // Released before the object is destroyed, so OnDestroy finds nothing to clean up.
    Request.reset();
    engine::Object::Destroy(&gameObject());
    // Copied first: the action may start a new runner.
    std::function<void()> next = dequeueLogic;
    if (next) next();
}
