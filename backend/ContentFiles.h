#pragma once
// Static files of the content server. A request names a file relative to the
// content folder; anything that could leave the folder is refused.
#include <filesystem>
#include <optional>
#include <string_view>

namespace backend {

// The file `relative` names under `root`, or nullopt when the name is unusable:
// empty, absolute, with an empty, "." or ".." segment, a backslash or a NUL, or
// resolving (through symbolic links) outside the folder, or not a regular file.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                        std::string_view relative);

// Media type by file extension; unknown kinds are plain bytes.
std::string_view ContentTypeFor(const std::filesystem::path& file);

}  // namespace backend
