/*
 * Reads whole files and replaces them by way of a temporary one, using POSIX descriptors.
 * WriteAtomic ties the helpers together: make the folder, open the temporary file, write, fsync,
 * close, rename, sync the folder. That order leaves the old file in place until the new content
 * has been flushed. The only state kept between calls is OpenTemp's counter and its per-thread
 * random generator.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Errno() { return std::strerror(errno); }

// write may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the other 6.
// An interrupted call is repeated, and empty content succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// Opens a fresh temporary file in `folder`; the kernel applies the umask to `perm`.
int OpenTemp(const fs::path& folder, const std::string& stem, mode_t perm, fs::path& out) {
    // The process id tells processes apart, the counter tells calls within one apart, and the
    // random part avoids leftovers from an earlier process with the same id.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 rng{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        out = folder / ("." + stem + ".tmp-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++) + "-" + std::to_string(rng()));
        // O_EXCL refuses a name that already exists, so no other file is overwritten. Only that
        // clash earns another attempt; other errors return at once with errno set for the caller.
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, perm);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Best effort: the new file is already in place, so a failure here is not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// An empty file gives an empty string, not nullopt. A failed open returns quietly, while a failed
// read is logged.
std::optional<std::string> Files::ReadBytes(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Files: cannot read " + path.string() + ": " + Errno());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    auto bytes = ReadBytes(path);
    if (bytes && bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
    return bytes;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes, FileMode mode) {
    if (path.filename().empty()) {
        Log::Error("Files: no file name in " + path.string());
        return false;
    }
    fs::path folder = path.parent_path();
    // A bare name such as "save.json" has no parent, so the current folder is used.
    if (folder.empty()) folder = ".";
    if (!CreateDirectories(folder)) return false;

    // With a umask of 022, 0666 becomes 0644. The rename brings the new file's mode along, so the
    // permissions of a replaced file are not kept.
    const mode_t perm = mode == FileMode::OwnerOnly ? 0600 : 0666;
    fs::path temp;
    // The temporary file sits beside the target because rename cannot cross file systems.
    int fd = OpenTemp(folder, path.filename().string(), perm, temp);
    if (fd < 0) {
        Log::Error("Files: cannot create a temporary file in " + folder.string() + ": " + Errno());
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Copied before close can overwrite errno. It stays empty if only close fails, and the log
    // line below then reads errno itself.
    const std::string err = ok ? std::string() : Errno();
    // close stands first so that it also runs after a failed write; behind `ok &&` it would be
    // skipped and the descriptor would leak.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Files: cannot replace " + path.string() + ": " + Errno());
        ::unlink(temp.c_str());
        return false;
    }
    if (!ok) {
        Log::Error("Files: cannot write " + path.string() + ": " + (err.empty() ? Errno() : err));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk, or a crash could bring the old file back.
    SyncFolder(folder);
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::CreateDirectories(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        Log::Error("Files: cannot create folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) Log::Error("Files: cannot remove " + path.string() + ": " + ec.message());
    // symlink_status looks at the link itself, so a dangling link still counts as present. A path
    // that was never there gives true.
    return !fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> Files::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A failed open yields the end iterator and so an empty list; an error partway keeps the names
    // gathered so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
