#include "social/leagues/LeaguesManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"

namespace MXR::Social::Leagues {

void LeaguesManager::Awake() {
    MonoSingleton<LeaguesManager>::Awake();
    if (gameObject().markedForDestroy()) return;
    dao_ = &GetOrAddComponent<LeaguesDataController>();
}

void LeaguesManager::Register() {
    engine::TypeRegistry::Register<LeaguesManager>("LeaguesManager");
    engine::TypeRegistry::Register<LeaguesDataController>("LeaguesDataController");
}

}  // namespace MXR::Social::Leagues
