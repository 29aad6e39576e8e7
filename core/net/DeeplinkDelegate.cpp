#include "core/net/DeeplinkDelegate.h"

#include "core/app/Bootstrapper.h"
#include "engine/object/GameObject.h"

DeeplinkDelegate* DeeplinkDelegate::Create(DeeplinkComponent* component) {
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    auto& made = go->AddComponent<DeeplinkDelegate>();
    made.deeplinkComponent = component;
    return &made;
}

void DeeplinkDelegate::Start() { QueryDeeplinkComponent(); }

void DeeplinkDelegate::OnApplicationPause(bool paused) {
    if (!paused) QueryDeeplinkComponent();
}

void DeeplinkDelegate::QueryDeeplinkComponent() {
    if (isAsyncing) return;
    isAsyncing = true;
    Invoke([this] { DoDeeplinkLogic(); }, kQueryDelay);
}

void DeeplinkDelegate::DoDeeplinkLogic() {
    isAsyncing = false;
    // The action queue and its performing come with the deep-link component's
    // own work; until then every query finds the queue empty.
    if (Bootstrapper* navigator = Bootstrapper::Instance()) navigator->HandleNoDeeplinkMinigame();
}
