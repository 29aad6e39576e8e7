/*
 * Fills the effects settings from a JSON object, one key at a time. Each small reader finds its
 * key, checks the type and writes the field only when the value fits, so one bad entry does not
 * stop the rest. The vector and colour readers share Numbers, and the type warnings of these
 * readers go through Ignored. Eases are the exception: engine::GetEase judges their value.
 */
#include "core/app/EffectsConfig.h"

#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace {

constexpr const char* kRecord = "EffectsConfig";

void Ignored(std::string_view key) {
    engine::Log::Warning(std::string(kRecord) + ": ignored " + std::string(key) + " of the wrong type");
}

// Vectors and colours are arrays of numbers, one per component.
template <size_t N>
bool Numbers(const engine::Json& json, std::string_view key, float (&out)[N]) {
    auto it = json.find(std::string(key));
    if (it == json.end()) return false;
    // The length must match exactly: two numbers for a Vector3 are refused, not padded with zero.
    if (!it->is_array() || it->size() != N) {
        Ignored(key);
        return false;
    }
    // Collected here first, so that [0.9, "x"] leaves out untouched instead of half written.
    float values[N];
    for (size_t i = 0; i < N; ++i) {
        if (!(*it)[i].is_number()) {
            Ignored(key);
            return false;
        }
        values[i] = (*it)[i].get<float>();
    }
    for (size_t i = 0; i < N; ++i) out[i] = values[i];
    return true;
}

void ReadBool(const engine::Json& json, std::string_view key, bool& out) {
    auto it = json.find(std::string(key));
    if (it == json.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Ignored(key);
}

void ReadFloat(const engine::Json& json, std::string_view key, float& out) {
    auto it = json.find(std::string(key));
    if (it == json.end()) return;
    if (it->is_number())
        out = it->get<float>();
    else
        Ignored(key);
}

void ReadVector3(const engine::Json& json, std::string_view key, engine::Vector3& out) {
    // The array length selects N. v has no values until Numbers returns true, so read it only
    // then.
    float v[3];
    if (Numbers(json, key, v)) out = engine::Vector3(v[0], v[1], v[2]);
}

void ReadVector2(const engine::Json& json, std::string_view key, engine::Vector2& out) {
    float v[2];
    if (Numbers(json, key, v)) out = engine::Vector2(v[0], v[1]);
}

void ReadColor(const engine::Json& json, std::string_view key, engine::Color& out) {
    float v[4];
    if (Numbers(json, key, v)) out = engine::Color(v[0], v[1], v[2], v[3]);
}

void ReadEase(const engine::Json& json, std::string_view key, engine::Ease& out) {
    // The present value goes in as GetEase's last argument and is replaced by its result.
    if (json.contains(std::string(key))) out = engine::GetEase(json, key, out);
}

// count is the number of enumerators, which must run from 0 without gaps, as the cast checks
// nothing more. With 2, the values 0 and 1 pass while -1 and 2 are refused.
template <class E>
void ReadEnum(const engine::Json& json, std::string_view key, E& out, int count) {
    auto it = json.find(std::string(key));
    if (it == json.end()) return;
    if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < count)
        out = static_cast<E>(it->get<int>());
    else
        Ignored(key);
}

}  // namespace

void EffectsConfig::Read(const engine::Json& json) {
    // Anything but an object leaves every field as it was, without a warning.
    if (!json.is_object()) return;
    ReadBool(json, "overridePopupTransitions", overridePopupTransitions);
    ReadVector3(json, "popupEaseInFromScale", popupEaseInFromScale);
    ReadVector3(json, "popupEaseOutToScale", popupEaseOutToScale);
    ReadFloat(json, "popupEaseInDuration", popupEaseInDuration);
    ReadFloat(json, "popupEaseOutDuration", popupEaseOutDuration);
    ReadEase(json, "popupEaseInType", popupEaseInType);
    ReadEase(json, "popupEaseOutType", popupEaseOutType);
    ReadBool(json, "overrideButtonTintGraphics", overrideButtonTintGraphics);
    ReadColor(json, "buttonPressedTint", buttonPressedTint);
    ReadColor(json, "buttonDisabledTint", buttonDisabledTint);
    ReadFloat(json, "buttonFadeDuration", buttonFadeDuration);
    ReadBool(json, "overrideButtonPressScales", overrideButtonPressScales);
    // The 2 is TransformType's enumerator count; raise it when one is added, or the new value is
    // refused.
    ReadEnum(json, "buttonScaleTransformType", buttonScaleTransformType, 2);
    ReadEnum(json, "buttonScaleTransitionType", buttonScaleTransitionType, 2);
    ReadVector2(json, "pressedScale", pressedScale);
    ReadFloat(json, "buttonScaleDuration", buttonScaleDuration);
    ReadEase(json, "buttonScaleEase", buttonScaleEase);
    ReadBool(json, "useButtonSpritePivots", useButtonSpritePivots);
}
