#pragma once
// Template lookup by feature folder, themed when the game's themes are on: first
// "Prefabs/<feature>/<theme>/<name>", then the Skeuomorphic backup, under the
// game's resource folder (KVResources).
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "ui/themes/Themes.h"

class PrefabLoader {
public:
    static bool themed;
    static Themes themeType;
    static std::string gc_type_to_string;

    // The template asset, or null (logged).
    static engine::GameObject* LoadPrefab(std::string_view featureName, std::string_view prefabName);
    // The T component of the template named after T (class name without namespace).
    template <class T>
    static T* LoadPrefab(std::string_view featureName) {
        engine::GameObject* prefab = LoadPrefab(featureName, engine::TypeRegistry::ClassNameOf(typeid(T)));
        return prefab ? prefab->GetComponent<T>() : nullptr;
    }
    // Themed when the theme handler exists, the game configuration enables themes
    // and the current theme is not None; then themeType is the current type.
    static void CheckTheme();

    // The theme state CheckTheme reads: whether a handler exists and its current type.
    static bool ThemesActive(Themes& currentType);
    static void ResetStatics();
};
