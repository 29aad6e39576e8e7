#pragma once
// Named shader values of a renderer's material. The renderer reads the ones it
// knows; others are kept for the content's shaders. A material is a value:
// copying it gives an independent instance (what a graphic's own material is).
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Material {
public:
    void SetInt(std::string_view name, int value) { ints_[std::string(name)] = value; }
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    void SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
    void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
    bool HasProperty(std::string_view name) const {
        const std::string key(name);
        return ints_.count(key) > 0 || floats_.count(key) > 0 || vectors_.count(key) > 0 || colors_.count(key) > 0;
    }
    // 0 / zero / white when the property was never set.
    int GetInt(std::string_view name) const { return Find(ints_, name, 0); }
    float GetFloat(std::string_view name) const { return Find(floats_, name, 0.0f); }
    Vector4 GetVector(std::string_view name) const { return Find(vectors_, name, Vector4()); }
    Color GetColor(std::string_view name) const { return Find(colors_, name, Color::white()); }

    // Where the main texture starts being sampled (uv units).
    Vector2 mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

private:
    template <class V>
    static V Find(const std::map<std::string, V>& values, std::string_view name, V fallback) {
        auto it = values.find(std::string(name));
        return it == values.end() ? fallback : it->second;
    }

    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    Vector2 mainTextureOffset_;
};

}  // namespace engine
