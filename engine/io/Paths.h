#pragma once
// The folders the game may write to, and the one way to put a name that came
// from outside (a server answer, a deep link, a file list) under one of them.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Paths {
public:
    // Persistent data (preferences, device id, service records). Set at start;
    // until then it is DefaultDataFolder("harbrook").
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path DataFolder();
    // Scratch space; defaults to the system temporary folder.
    static void SetTempFolder(const std::filesystem::path& folder);
    static std::filesystem::path TempFolder();
    // $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else a temp subfolder.
    static std::filesystem::path DefaultDataFolder(std::string_view appName);
    // Back to the defaults (engine reset between runs).
    static void Reset();

    // base / name, or nullopt when the name is empty, ".", "..", contains a
    // path separator or a NUL, i.e. when it could name anything but a direct
    // child of base.
    static std::optional<std::filesystem::path> Join(const std::filesystem::path& base, std::string_view name);
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
