/*
 * Finds packaged files below the content root by a path without extension, and reads them as text
 * or bytes. Segments checks and splits the path, Folder walks down its folders, and Locate picks
 * one file by stem and extension. List and LoadAllText collect names in a sorted set instead. The
 * root string is shared through the Engine instance and nothing is cached, so a new root or a
 * changed file shows at the next call.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/runtime/EngineImpl.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A reference into the engine's template store: SetContentRoot assigns through it, and what
// contentRoot() returns follows later changes.
std::string& Root() { return Engine::Instance().impl().templates.contentRoot; }

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, hence the unsigned char cast. In the default C
    // locale only A to Z change, so accented letters must match exactly.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits a resource path into its segments; false for anything that could leave
// the content root (absolute paths, "..", back slashes, NUL) or an empty segment.
bool Segments(std::string_view path, std::vector<std::string>& out, bool allowEmpty) {
    out.clear();
    // The empty path stands for the content root itself, which makes sense for a folder but not
    // for a file.
    if (path.empty()) return allowEmpty;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= gives a path ending in "/" one more turn with an empty last part. So "levels/" gives
    // {levels}, while "a//b" meets its empty part in the middle and is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) {
            if (slash == std::string_view::npos) break;  // a trailing "/" is fine for folders
            return false;
        }
        if (part == ".." || part == ".") return false;
        out.emplace_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool Hidden(const std::string& filename) {
    // Files hidden here can be neither loaded nor listed. The ".meta" ending is compared with its
    // case.
    return filename.empty() || filename.front() == '.' ||
           (filename.size() > 5 && filename.compare(filename.size() - 5, 5, ".meta") == 0);
}

// A child folder by exact name, else by case-insensitive name (content authored
// on case-insensitive file systems).
std::optional<fs::path> ChildDir(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::is_directory(exact, ec)) return exact;
    std::string want = Lower(name);
    // The error_code forms report failure without throwing, and a folder that cannot be opened
    // simply ends the loop. Several names differing only in case are taken in directory order,
    // which is unspecified.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && Lower(it->path().filename().string()) == want) return it->path();
    }
    return std::nullopt;
}

// Follows the first `count` segments: Locate leaves out the last one, the file name, while the
// listings use them all. A count of 0 gives the root. There is no going back to try another folder
// that differs only in case.
std::optional<fs::path> Folder(const std::vector<std::string>& segs, size_t count) {
    fs::path dir = Root();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    for (size_t i = 0; i < count; ++i) {
        auto next = ChildDir(dir, segs[i]);
        if (!next) return std::nullopt;
        dir = *next;
    }
    return dir;
}

// The entries of `exts` must be lower case with their dot, because they are compared with the
// lowered extension of each file; an empty list accepts any file. A refused path and a missing
// file both give an empty result.
std::optional<fs::path> Locate(std::string_view path, const std::vector<std::string>& exts) {
    std::vector<std::string> segs;
    if (!Segments(path, segs, false) || segs.empty()) return std::nullopt;
    auto dir = Folder(segs, segs.size() - 1);
    if (!dir) return std::nullopt;
    const std::string& name = segs.back();
    const std::string lowerName = Lower(name);
    // Candidates: exact stem matches first, then case-insensitive ones.
    std::vector<fs::path> exact, loose;
    std::error_code ec;
    for (auto it = fs::directory_iterator(*dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string file = it->path().filename().string();
        if (Hidden(file)) continue;
        // Only the last extension is cut off, so "a.b.txt" is asked for as "a.b".
        std::string stem = it->path().stem().string();
        if (stem == name)
            exact.push_back(it->path());
        else if (Lower(stem) == lowerName)
            loose.push_back(it->path());
    }
    // Exact case counts for more than extension order. Asked for "Level" with .txt before .json,
    // "Level.json" is chosen over "level.txt", since the exact group is tried with every extension
    // first.
    for (auto* group : {&exact, &loose}) {
        // Directory order is unspecified; sorting makes the choice the same on each run.
        std::sort(group->begin(), group->end());
        if (exts.empty()) {
            if (!group->empty()) return group->front();
            continue;
        }
        for (const std::string& ext : exts)
            for (const fs::path& p : *group)
                if (Lower(p.extension().string()) == ext) return p;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    // Binary mode keeps line endings and every byte as stored. An empty file gives an empty
    // string, which is still a success.
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checked apart from Locate so that a refused path is logged as an error and a missing file as a
// warning.
bool CheckPath(std::string_view path) {
    std::vector<std::string> segs;
    if (Segments(path, segs, false) && !segs.empty()) return true;
    Log::Error("Resources: refused the path '" + std::string(path) + "'");
    return false;
}

// Drops the UTF-8 byte order mark, which would otherwise reach parsers as part of the first word.
// LoadBytes keeps it.
void StripBom(std::string& text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
}

// `prefix` carries the path from the starting folder, so "b.txt" inside "sub" becomes "sub/b". A
// null `exts` accepts every extension.
void ListInto(const fs::path& dir, const std::string& prefix, bool recursive, std::set<std::string>& out,
              const std::vector<std::string>* exts) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (Hidden(file)) continue;
        if (it->is_directory(ec)) {
            if (recursive) ListInto(it->path(), prefix + file + "/", true, out, exts);
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        if (exts && std::find(exts->begin(), exts->end(), Lower(it->path().extension().string())) == exts->end())
            continue;
        // The set merges files that differ only in extension: "a.txt" and "a.json" leave one "a".
        out.insert(prefix + it->path().stem().string());
    }
}

}  // namespace

void Resources::SetContentRoot(std::string root) { Root() = std::move(root); }
const std::string& Resources::contentRoot() { return Root(); }

const std::vector<std::string>& Resources::textExtensions() {
    // The order is the preference: with both "a.txt" and "a.json" present, the text file is
    // loaded.
    static const std::vector<std::string> exts{".txt", ".json", ".csv", ".tsv", ".xml", ".html",
                                               ".htm", ".yaml", ".yml", ".md",  ".bytes"};
    return exts;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!CheckPath(path)) return std::nullopt;
    auto file = Locate(path, textExtensions());
    std::optional<std::string> text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Warning("Resources: no text resource '" + std::string(path) + "'");
        return std::nullopt;
    }
    StripBom(*text);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    if (!CheckPath(path)) return std::nullopt;
    // A ".bytes" file wins; otherwise any extension will do, the first by sorted path, with an
    // exact-case name still ahead.
    auto file = Locate(path, {".bytes"});
    if (!file) file = Locate(path, {});
    std::optional<std::string> data = file ? ReadFile(*file) : std::nullopt;
    if (!data) {
        Log::Warning("Resources: no resource '" + std::string(path) + "'");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

// True for any extension, so LoadText can still fail on a name that exists only as a picture.
bool Resources::Exists(std::string_view path) { return Locate(path, {}).has_value(); }

std::optional<fs::path> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    std::vector<std::string> exts;
    // Brings "PNG", "png" and ".PNG" to ".png", the form Locate compares with. The empty test also
    // keeps front() off an empty string.
    for (const auto& e : extensions) exts.push_back(Lower(e.empty() || e.front() == '.' ? e : "." + e));
    return Locate(path, exts);
}

std::vector<std::string> Resources::List(std::string_view folder, bool recursive) {
    std::vector<std::string> segs;
    if (!Segments(folder, segs, true)) {
        Log::Error("Resources: refused the folder '" + std::string(folder) + "'");
        return {};
    }
    auto dir = Folder(segs, segs.size());
    // A folder that does not exist gives an empty list without a log line, unlike a refused one.
    if (!dir) return {};
    std::set<std::string> names;
    ListInto(*dir, "", recursive, names, nullptr);
    return {names.begin(), names.end()};
}

std::vector<std::pair<std::string, std::string>> Resources::LoadAllText(std::string_view folder) {
    std::vector<std::string> segs;
    if (!Segments(folder, segs, true)) {
        Log::Error("Resources: refused the folder '" + std::string(folder) + "'");
        return {};
    }
    auto dir = Folder(segs, segs.size());
    if (!dir) return {};
    std::set<std::string> names;
    ListInto(*dir, "", true, names, &textExtensions());
    std::string base(folder);
    // An empty folder must stay empty here, since a leading "/" would make Segments refuse the
    // path.
    if (!base.empty() && base.back() != '/') base += '/';
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& name : names) {
        // Names carry no extension, so each is looked up again, and the order of textExtensions()
        // decides between files sharing a stem. One that can no longer be found or opened is left
        // out silently.
        auto file = Locate(base + name, textExtensions());
        if (!file) continue;
        if (auto text = ReadFile(*file)) {
            StripBom(*text);
            out.emplace_back(name, std::move(*text));
        }
    }
    return out;
}

}  // namespace engine
