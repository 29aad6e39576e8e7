// Every fuzz target over its seeds and its saved findings, under the
// sanitizers of this build: a fixed crash stays fixed, and every target and
// corpus folder has its partner.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// name -> executable, from the build's list "name=path|name=path".
std::map<std::string, std::string> Targets() {
    std::map<std::string, std::string> out;
    const std::string list = HB_FUZZ_TARGETS;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        const std::string pair = list.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
        start = end + 1;
    }
    return out;
}

size_t FilesIn(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        n += entry.is_regular_file() && entry.path().filename().string().rfind('.', 0) != 0;
    return n;
}

// Runs the replay and gives its exit status (-1 when it did not exit normally).
int Replay(const std::string& exe, const std::vector<std::string>& dirs) {
    std::vector<std::string> args = {exe};
    args.insert(args.end(), dirs.begin(), dirs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Fuzz, ReplaysEveryCorpus) {
    const auto targets = Targets();
    ASSERT_GE(targets.size(), 9u) << "the build lists the fuzz targets";
    const fs::path root = HB_FUZZ_DIR;
    for (const auto& entry : fs::directory_iterator(root / "corpus"))
        EXPECT_TRUE(targets.count(entry.path().filename().string())) << "a corpus without a target: " << entry.path();
    for (const auto& [name, exe] : targets) {
        SCOPED_TRACE(name);
        const fs::path corpus = root / "corpus" / name, crashers = root / "crashers" / name;
        EXPECT_GE(FilesIn(corpus), 2u) << "each target has seeds";
        ASSERT_TRUE(fs::is_directory(crashers)) << crashers;
        EXPECT_EQ(Replay(exe, {corpus.string(), crashers.string()}), 0)
            << name << " failed on an input of " << corpus << " or " << crashers;
    }
}

}  // namespace
