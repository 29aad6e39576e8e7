#include "social/leagues/LeaguesManager.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "social/leagues/LeaguesServerController.h"

namespace MXR::Social::Leagues {

void LeaguesManager::Awake() {
    MonoSingleton<LeaguesManager>::Awake();
    if (gameObject().markedForDestroy()) return;
    dao_ = &GetOrAddComponent<LeaguesDataController>();
    api_ = &gameObject().AddComponent<LeaguesServerController>();
    chat_ = &gameObject().AddComponent<LeaguesChatController>();
    notify_ = &gameObject().AddComponent<LeaguesNotifyController>();
}

LeaguesServerController* LeaguesManager::API() const { return api_.get(); }
LeaguesChatController* LeaguesManager::CHAT_API() const { return chat_.get(); }
LeaguesNotifyController* LeaguesManager::NOTIFY_API() const { return notify_.get(); }

void LeaguesManager::HandleError(const std::string& apiCall, const engine::Json*) { LogError(apiCall); }

void LeaguesManager::LogError(const std::string& apiCall) { engine::Log::Error("LEAGUES ERROR: " + apiCall); }

void LeaguesManager::Register() {
    engine::TypeRegistry::Register<LeaguesManager>("LeaguesManager");
    engine::TypeRegistry::Register<LeaguesDataController>("LeaguesDataController");
    engine::TypeRegistry::Register<LeaguesServerController>("LeaguesServerController");
    engine::TypeRegistry::Register<LeaguesChatController>("LeaguesChatController");
    engine::TypeRegistry::Register<LeaguesNotifyController>("LeaguesNotifyController");
}

}  // namespace MXR::Social::Leagues
