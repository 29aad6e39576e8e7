// A language file: "key = value" lines, "//" comments, "\n" escapes.
#include "core/app/Localization.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    const auto table = Localization::Parse(hbfuzz::Text(data, size));
    // Lines without a key or a value are dropped, never kept empty.
    for (const auto& [key, value] : table)
        if (key.empty() || value.empty()) __builtin_trap();
    return 0;
}
