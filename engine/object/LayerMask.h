#pragma once
// Names of the 32 object layers, and culling masks built from them. The
// built-in names are always there; a game names its own layers at start.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a user layer (8 to 31); other indices are ignored (and logged).
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only (tests).
    static void Reset();
};

}  // namespace engine
