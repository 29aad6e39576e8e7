// Runs fuzz targets over saved inputs instead of generated ones: every
// argument is a file or a folder of files (names starting with "." are
// skipped), fed in name order. A crash or sanitizer report ends the run as it
// would under the fuzzer; a missing path is an error so a moved corpus is noticed.
//
// A standalone target links this with its own LLVMFuzzerTestOneInput. The
// game-linked targets share one program (each would otherwise carry the whole
// game): their entry points are renamed HbFuzz_<name>, and the program is run
// through a link named fuzz_<name>, which picks the target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

namespace {

int Replay(int argc, char** argv, FuzzEntry entry) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = argv[i];
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            inputs.push_back(path);
        } else if (fs::is_directory(path, ec)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file() && entry.path().filename().string().rfind('.', 0) != 0)
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            return 2;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
        entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}

}  // namespace

#ifdef HB_FUZZ_SHARED_REPLAY
#include "fuzz_game_targets.inc"  // HB_FUZZ_TARGET(name) per game-linked target

#define HB_FUZZ_TARGET(name) extern "C" int HbFuzz_##name(const std::uint8_t*, std::size_t);
HB_FUZZ_GAME_TARGETS
#undef HB_FUZZ_TARGET

int main(int argc, char** argv) {
    struct Target {
        const char* name;
        FuzzEntry entry;
    };
#define HB_FUZZ_TARGET(name) {"fuzz_" #name, HbFuzz_##name},
    static const Target targets[] = {HB_FUZZ_GAME_TARGETS};
#undef HB_FUZZ_TARGET
    const std::string called = fs::path(argv[0]).filename().string();
    for (const Target& t : targets)
        if (called == t.name) return Replay(argc, argv, t.entry);
    std::fprintf(stderr, "replay: run me as one of the fuzz_<target> links, not as %s\n", called.c_str());
    return 2;
}
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) { return Replay(argc, argv, LLVMFuzzerTestOneInput); }
#endif
