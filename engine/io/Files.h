#pragma once
// Whole-file reads and crash-safe writes. Failures are logged and reported by
// the return value; nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FileMode {
    Normal,     // 0666 less the process umask
    OwnerOnly,  // 0600, for stores that hold secrets
};

class Files {
public:
    // The file's bytes; nullopt when it is missing or unreadable.
    static std::optional<std::string> ReadBytes(const std::filesystem::path& path);
    // As ReadBytes, without a leading UTF-8 byte-order mark.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);

    // Writes a temporary file next to `path`, flushes it to disk and renames it
    // over `path`: a reader sees the old content or the new, never a part. The
    // parent folder is created when missing.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            FileMode mode = FileMode::Normal);

    static bool Exists(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& folder);
    // Removes a file or a whole folder; true when nothing is left at `path`.
    static bool Remove(const std::filesystem::path& path);
    // Names of the entries of a folder (files and folders), sorted; empty when
    // the folder is missing.
    static std::vector<std::string> List(const std::filesystem::path& folder);
};

}  // namespace engine
