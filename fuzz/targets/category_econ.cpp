// A category econ file: name, TAB, unlock level per line.
#include "fuzz/support/FuzzInput.h"
#include "trivia/quiz/ZBLDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    auto econ = ZBLDataParser::ParseCategoryEcon(hbfuzz::Text(data, size), "en_us", "fuzzed input");
    if (!econ) return 0;
    // Every kept row is found under its own name: names are unique.
    for (const auto& [name, level] : econ->categoryUnlockLevels) {
        const int* found = ZBLEcon::FindUnlockLevel(econ->categoryUnlockLevels, name);
        if (!found || *found != level) __builtin_trap();
    }
    return 0;
}
