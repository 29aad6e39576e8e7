// A downloaded picture: PNG or JPEG, decoded with the size limits.
#include "engine/net/Image.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    auto image = engine::DecodeImage(hbfuzz::Text(data, size));
    if (!image) return 0;
    // A decoded picture holds exactly its pixels.
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        __builtin_trap();
    return 0;
}
