#include "core/app/KVManagerLoader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

bool KVManagerLoader::hasLoadedManagers = false;
std::vector<std::string> KVManagerLoader::managerTemplates;

std::vector<engine::Ref<engine::GameObject>> KVManagerLoader::LoadManagerTemplates() {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& path : managerTemplates)
        out.emplace_back(engine::Templates::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr);
    return out;
}

void KVManagerLoader::Awake() {
    if (hasLoadedManagers) {
        engine::Destroy(&gameObject());
        return;
    }
    for (size_t i = 0; i < managers.size(); ++i) {
        engine::GameObject* prefab = managers[i].get();
        if (!prefab) {
            engine::Log::Error("Missing Manager index: " + std::to_string(i));
            continue;
        }
        engine::GameObject* made = engine::Instantiate(prefab, &transform(), false);
        if (made && made->tag().find(kPreserveTag) != std::string::npos) {
            made->transform().SetParent(nullptr);
            engine::DontDestroyOnLoad(made);
        }
    }
    transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
}

void KVManagerLoader::Start() { hasLoadedManagers = true; }

void KVManagerLoader::KillYourself() {
    hasLoadedManagers = false;
    engine::Destroy(&gameObject());
}
