// A category econ file: name, TAB, unlock level per line.
#include <set>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "trivia/quiz/ZBLDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    auto econ = ZBLDataParser::ParseCategoryEcon(hbfuzz::Text(data, size), "en_us", "fuzzed input");
    if (!econ) return 0;
    // A name is kept once, with its first level; rows are never empty.
    std::set<std::string> names;
    for (const auto& [name, level] : econ->categoryUnlockLevels)
        if (!names.insert(name).second) __builtin_trap();
    if (econ->categoryUnlockLevels.empty()) __builtin_trap();
    return 0;
}
