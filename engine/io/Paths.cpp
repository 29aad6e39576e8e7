/*
 * Keeps the process-wide data and temporary folders behind one mutex, works out their defaults
 * from the environment and joins outside names onto a folder. The getters return copies, so
 * callers hold no reference into the locked state.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> temp;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Paths::SetDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(S().mutex);
    S().data = folder;
}

std::filesystem::path Paths::DataFolder() {
    std::lock_guard lock(S().mutex);
    // The default is stored, so later changes to the environment do not count until Reset.
    // DefaultDataFolder must not take the mutex, which is already held here and is not recursive.
    if (!S().data) S().data = DefaultDataFolder("harbrook");
    return *S().data;
}

void Paths::SetTempFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(S().mutex);
    S().temp = folder;
}

std::filesystem::path Paths::TempFolder() {
    std::lock_guard lock(S().mutex);
    if (S().temp) return *S().temp;
    std::error_code ec;
    auto t = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : t;
}

std::filesystem::path Paths::DefaultDataFolder(std::string_view appName) {
    const std::string app(appName);
    // An unset, empty or relative value falls through to HOME, so the result does not hang on the
    // current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / app;
    std::error_code ec;
    auto t = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : t) / app;
}

void Paths::Reset() {
    std::lock_guard lock(S().mutex);
    S().data.reset();
    S().temp.reset();
}

bool Paths::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is needed because the literal contains a NUL, where a plain string_view would
    // end.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> Paths::Join(const std::filesystem::path& base, std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    // An absolute right-hand side would replace base altogether; the check above rules that out.
    return base / std::filesystem::path(std::string(name));
}

}  // namespace engine
