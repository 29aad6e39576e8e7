#pragma once
// Packaged resources under the content root, found by path without extension:
// "levels/Sports & Games" finds "levels/Sports & Games.txt" (or .json, .csv,
// .bytes, ...). A path with a ".." segment or an absolute path is refused. A
// missing resource gives an empty result and one log line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class Resources {
public:
    static void SetContentRoot(std::string root);
    static const std::string& contentRoot();

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // Whether a text or binary resource exists (no log line).
    static bool Exists(std::string_view path);
    // The file for `path` with one of `extensions` (".png", ...; in preference
    // order; empty = any extension). No log line when missing.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions = {});
    // Resource names (without extension) in a folder, sorted by byte order, each
    // once. With `recursive`, names below subfolders come as "sub/name".
    static std::vector<std::string> List(std::string_view folder, bool recursive = false);
    // Every text resource of a folder and its subfolders, as (name, text), sorted by name.
    static std::vector<std::pair<std::string, std::string>> LoadAllText(std::string_view folder);

    // The template asset registered under `path` (see Templates). It is a real
    // object tree kept outside every scene: never awake, never found by Find.
    // Missing: error line and null.
    static GameObject* LoadTemplate(std::string_view path);

    // Text extensions tried by LoadText, in order.
    static const std::vector<std::string>& textExtensions();
};

}  // namespace engine
