#include "apps/game/Game.h"

#include "core/RegisterGame.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// Stands in for the first scene until the game's own start-up is plugged in.
class BootMarker : public engine::Behaviour {
protected:
    void Start() override { engine::Log::Info("Boot scene started"); }
};

}  // namespace

const char* StartGame(engine::Engine&, const GameOptions&) {
    RegisterGame();
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {
        engine::GameObject::Create("Boot")->AddComponent<BootMarker>();
    });
    engine::SceneManager::LoadScene("Boot");
    return "Boot";
}
