#pragma once
// Game resources by path below the running title's folder "game/<gamePathName>/".
// Templates only for now; the theme issue adds the other asset kinds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

class KVResources {
public:
    static constexpr const char* genericResourcesPath = "game/Kavelin/Generic/";

    // "game/" + the configuration's gamePathName + "/", built on every call.
    static std::string gameResourcesPath();
    // The running title's folder name (ApplicationConfig.gamePathName); empty without a configuration.
    static std::string GamePathName();
    static void ClearCachedGameResourcesPath();
    static std::string cachedGameResourcesPath;

    // The template asset at gameResourcesPath + fileName (`extension` is not part
    // of the path). Missing: the warning "KavelinResources: Could not load <path>"
    // whatever `errorLog` says, and null.
    static engine::GameObject* Load(std::string_view fileName, std::string_view extension = "", bool errorLog = true);
    // The bytes of the packaged file `fileName` + `extension`: the running
    // title's own first, else the one shared by every title at the content
    // root. Missing: the same warning and nothing.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view fileName, std::string_view extension);
    // Every template asset below gameResourcesPath + path, in the engine's sorted order.
    static std::vector<engine::GameObject*> LoadAll(std::string_view path, std::string_view extension = "");
};
