/*
 * Maps a requested name to a file on disk and picks its media type. ResolveContentPath first
 * judges the name as text, then lets the file system resolve links and compares the result with
 * the resolved root.
 */
#include "backend/ContentFiles.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace backend {
namespace fs = std::filesystem;

namespace {

bool SegmentsAreSafe(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Using <= lets a trailing slash yield one last empty segment: "a/" has size 2, so start = 2
    // is still examined and refused.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// Compares whole path components, so /srv/content2 is not taken to be inside /srv/content. The
// root itself does not count as inside.
bool IsInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin(), c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return c != candidate.end();
}

}  // namespace

std::optional<fs::path> ResolveContentPath(const fs::path& root, std::string_view relative) {
    if (!SegmentsAreSafe(relative)) return std::nullopt;
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // canonical follows symbolic links and fails for a missing file, so the comparison below sees
    // the real location.
    fs::path file = fs::canonical(base / fs::path(std::string(relative)), ec);
    if (ec || !IsInside(base, file)) return std::nullopt;
    if (!fs::is_regular_file(file, ec) || ec) return std::nullopt;
    return file;
}

// The extension is lowercased first, so "MAP.PNG" is image/png. A file named just ".png" has no
// extension and gets the default.
std::string_view ContentTypeFor(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    if (ext == ".txt" || ext == ".md") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace backend
