/*
 * Instantiates the listed manager templates and keeps them across scene loads. AddManagerTemplate
 * collects paths in static lists, LoadManagerTemplates turns them into assets, and Awake creates
 * the ones meant for the running title. The static hasLoadedManagers makes later loaders destroy
 * themselves until it is cleared.
 */
#include "core/app/KVManagerLoader.h"

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

bool KVManagerLoader::hasLoadedManagers = false;
std::vector<std::string> KVManagerLoader::managerTemplates;
std::map<std::string, std::vector<Kavelin::GameNames>> KVManagerLoader::titleManagers;

void KVManagerLoader::AddManagerTemplate(std::string path, std::vector<Kavelin::GameNames> titles) {
    // The map is written first because the next line moves the path away.
    titleManagers[path] = std::move(titles);
    managerTemplates.push_back(std::move(path));
}

std::vector<engine::Ref<engine::GameObject>> KVManagerLoader::LoadManagerTemplates() {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& path : managerTemplates) {
        // An unknown path still takes a slot, so indexes keep matching managerTemplates.
        out.emplace_back(engine::Templates::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr);
    }
    return out;
}

bool KVManagerLoader::ForRunningTitle(const std::string& path) {
    auto only = titleManagers.find(path);
    // No entry means every title; an entry with an empty list matches none.
    if (only == titleManagers.end()) return true;
    const auto& titles = only->second;
    return std::find(titles.begin(), titles.end(), App::Game()) != titles.end();
}

void KVManagerLoader::Awake() {
    if (hasLoadedManagers) {
        engine::Destroy(&gameObject());
        return;
    }
    for (size_t i = 0; i < managers.size(); ++i) {
        // Tested before the null check, so another title's manager is not logged as missing. Slots
        // beyond managerPaths are not filtered.
        if (i < managerPaths.size() && !ForRunningTitle(managerPaths[i])) continue;
        engine::GameObject* prefab = managers[i].get();
        if (!prefab) {
            engine::Log::Error("Missing Manager index: " + std::to_string(i));
            continue;
        }
        engine::GameObject* made = engine::Instantiate(prefab, &transform(), false);
        if (made && made->tag().find(kPreserveTag) != std::string::npos) {
            // Detached from the loader, so KillYourself does not destroy it along with the
            // loader's children.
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
