#include "framework/popups/PopupPriorityQueue.h"

#include "core/app/KVManagerLoader.h"
#include "core/app/WordApp.h"
#include "core/net/AwardController.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"

bool PopupPriorityQueue::BlockQueue = false;

PopupPriorityQueue::Candidate PopupPriorityQueue::awardController = [](bool) {
    AwardController* awards = AwardController::Instance();
    return awards && awards->CheckForAwardsReadyToShow();
};

PopupPriorityQueue::PopupPriorityQueue() : defaultPopupOrders{&awardController} {}

void PopupPriorityQueue::RunDefaultPopupQueue(bool /*fromMinimize*/, const std::string& /*entry*/) {
    if (defaultPopupOrders.empty()) return;
    if (BlockQueue) {
        BlockQueue = false;
        return;
    }
    // Every candidate whose feature is due opens its window; the windows wait their turn.
    for (const Candidate* candidate : defaultPopupOrders)
        if (*candidate) (*candidate)(false);
}

void PopupPriorityQueue::RunPopupPriorityQueue(bool fromMinimize, const std::string& entry) {
    // The tiers arrive with the rest of the candidates; until then both modes run the same pass.
    RunDefaultPopupQueue(fromMinimize, entry);
}

void PopupPriorityQueue::ShowAvailablePopups(bool fromMinimize, const std::string& entry) {
    MetaGameBehavior::Current().ShowAvailablePopups(fromMinimize, entry);
}

void PopupPriorityQueue::InitMonoSingleton() {
    // Stands in for the window manager's triggers: the UI-ready event and lobby loads.
    engine::Ref<PopupPriorityQueue> self(this);
    uiReadyToken_ = WordApp::DeferredGameUIReadyEvent.Add([] { ShowAvailablePopups(false, kEntryUiReady); });
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add([self](engine::Scene& scene, engine::LoadSceneMode) {
        if (self) self->SceneLoaded(scene);
    });
}

void PopupPriorityQueue::OnDestroy() {
    if (uiReadyToken_) WordApp::DeferredGameUIReadyEvent.Remove(uiReadyToken_);
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    uiReadyToken_ = sceneLoadedToken_ = 0;
}

void PopupPriorityQueue::SceneLoaded(engine::Scene& scene) {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (meta.GetSceneTypeFromSceneName(scene.name()) == SceneType::Lobby)
        ShowAvailablePopups(false, kEntryScreenChanged);
}

void PopupPriorityQueue::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<PopupPriorityQueue>("PopupPriorityQueue");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<PopupPriorityQueue>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
