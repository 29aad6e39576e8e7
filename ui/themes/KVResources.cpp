/*
 * Turns names into paths below the running title's folder and loads templates or raw bytes from
 * there. Load, LoadBytes and LoadAll build their paths with gameResourcesPath and pass them
 * through Tidy before searching.
 */
#include "ui/themes/KVResources.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

std::string KVResources::cachedGameResourcesPath;

namespace {
// Callers join folders with "/" even when a part is empty ("" + "/" + name).
std::string Tidy(std::string path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    return out;
}
}  // namespace

// Both the configuration and its appConfig may be absent; the empty result makes gameResourcesPath
// return "game//".
std::string KVResources::GamePathName() {
    if (AppConfigs* configs = App::Configuration())
        if (configs->appConfig) return configs->appConfig->gamePathName;
    return {};
}

// The stored copy is overwritten and not consulted, so a changed configuration takes effect on the
// next call.
std::string KVResources::gameResourcesPath() {
    cachedGameResourcesPath = "game/" + GamePathName() + "/";
    return cachedGameResourcesPath;
}

void KVResources::ClearCachedGameResourcesPath() { cachedGameResourcesPath.clear(); }

engine::GameObject* KVResources::Load(std::string_view fileName, std::string_view /*extension*/, bool /*errorLog*/) {
    const std::string path = Tidy(gameResourcesPath() + std::string(fileName));
    if (!engine::Templates::Exists(path)) {
        engine::Log::Warning("KavelinResources: Could not load " + path);
        return nullptr;
    }
    return engine::Resources::LoadTemplate(path);
}

std::optional<std::vector<std::uint8_t>> KVResources::LoadBytes(std::string_view fileName, std::string_view extension) {
    const std::vector<std::string> extensions{std::string(extension)};
    // Order matters: the title's path is tried first, so its file overrides a shared one of the
    // same name. The warning after the loop names only the title's path, though both were tried.
    for (const std::string& path : {Tidy(gameResourcesPath() + std::string(fileName)), Tidy(std::string(fileName))})
        if (engine::Resources::FindFile(path, extensions)) return engine::Resources::LoadBytes(path);
    engine::Log::Warning("KavelinResources: Could not load " + Tidy(gameResourcesPath() + std::string(fileName)));
    return std::nullopt;
}

std::vector<engine::GameObject*> KVResources::LoadAll(std::string_view path, std::string_view /*extension*/) {
    std::vector<engine::GameObject*> out;
    // Templates that fail to load are left out, so the result holds no nulls and may be shorter
    // than the listing.
    for (const std::string& p : engine::Templates::List(Tidy(gameResourcesPath() + std::string(path))))
        if (engine::GameObject* asset = engine::Resources::LoadTemplate(p)) out.push_back(asset);
    return out;
}
