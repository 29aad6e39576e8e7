/*
 * Builds a resource path from a feature and a template name and loads it, with one backup attempt
 * for themed lookups. Each LoadPrefab refreshes the static theme state first, so a theme change
 * takes effect at the next load.
 */
#include "core/app/PrefabLoader.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/base/Log.h"
#include "ui/themes/KVResources.h"
#include "ui/themes/ThemesHandler.h"

bool PrefabLoader::themed = false;
Themes PrefabLoader::themeType = Themes::None;
std::string PrefabLoader::gc_type_to_string;

bool PrefabLoader::ThemesActive(Themes& currentType) {
    ThemesHandler* handler = ThemesHandler::Instance();
    if (!handler) return false;
    AppConfigs* configs = App::Configuration();
    if (!configs || !configs->gameConfig || !configs->gameConfig->themesEnabled) return false;
    currentType = handler->CurrentThemeType();
    return currentType != Themes::None;
}

void PrefabLoader::CheckTheme() {
    Themes current = Themes::None;
    themed = ThemesActive(current);
    // With themes off, themeType and its text keep their last values, so they mean something only
    // while themed is true.
    if (themed) {
        themeType = current;
        gc_type_to_string = std::string(ThemeName(current));
    }
}

engine::GameObject* PrefabLoader::LoadPrefab(std::string_view featureName, std::string_view prefabName) {
    CheckTheme();
    const std::string feature(featureName);
    const std::string name(prefabName);
    std::string path = themed ? "Prefabs/" + feature + "/" + std::string(ThemeName(themeType)) + "/" + name
                              : "Prefabs/" + feature + "/" + name;
    engine::GameObject* prefab = KVResources::Load(path, "", true);
    if (!prefab) {
        engine::Log::Warning("PrefabLoader: could not find " + path);
        // An unthemed lookup gets no second attempt, nor does the Skeuomorphic theme, whose own
        // folder was the first one tried.
        if (themed && themeType != Themes::Skeuomorphic) {
            // The backup path has no "Prefabs/" prefix.
            path = feature + "/" + std::string(ThemeName(Themes::Skeuomorphic)) + "/" + name;
            engine::Log::Info("PrefabLoader: trying the backup " + path);
            prefab = KVResources::Load(path, "", true);
        }
    }
    // By now path holds the last attempt, so after a failed backup the error names the backup
    // path.
    if (!prefab) engine::Log::Error("PrefabLoader: no template at " + path);
    return prefab;
}

void PrefabLoader::ResetStatics() {
    themed = false;
    themeType = Themes::None;
    gc_type_to_string.clear();
}
