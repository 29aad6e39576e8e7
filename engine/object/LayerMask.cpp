/*
 * Keeps one process-wide table of 32 layer names, in which the index is the layer number, and
 * turns names into indices or bit masks by scanning it. Lookups and masks both read that shared
 * table, so a game's names must be set before code asks for them.
 */
#include "engine/object/LayerMask.h"

#include <array>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::array<std::string, 32> Builtins() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
// Built on the first call, so the built-in names are present whichever method runs first.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = Builtins();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots such as 3 hold empty strings, so an empty name would otherwise match one of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return Names()[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // "Default" and "UI" give bits 0 and 5, a mask of 33.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer >= 32) {
        Log::Warning("Layer " + std::to_string(layer) + " is not a user layer; name \"" + name + "\" ignored");
        return;
    }
    Names()[size_t(layer)] = std::move(name);
}

void LayerMask::Reset() { Names() = Builtins(); }

}  // namespace engine
