#pragma once
// Named shader values of a renderer's material. The renderer reads the ones it
// knows; others are kept for the content's shaders.
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Material {
public:
    void SetInt(std::string_view name, int value) { ints_[std::string(name)] = value; }
    void SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
    bool HasProperty(std::string_view name) const {
        return ints_.count(std::string(name)) > 0 || vectors_.count(std::string(name)) > 0;
    }
    // 0 / zero when the property was never set.
    int GetInt(std::string_view name) const {
        auto it = ints_.find(std::string(name));
        return it == ints_.end() ? 0 : it->second;
    }
    Vector4 GetVector(std::string_view name) const {
        auto it = vectors_.find(std::string(name));
        return it == vectors_.end() ? Vector4() : it->second;
    }

private:
    std::map<std::string, int> ints_;
    std::map<std::string, Vector4> vectors_;
};

}  // namespace engine
