#include "engine/media/Curves.h"

namespace engine {

namespace {

// Keys are expected in time order; out-of-order keys still give a value from
// the first pair that brackets t.
template <class V, class Lerp>
V EvaluateKeys(const std::vector<std::pair<float, V>>& keys, float t, V none, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t0, v0] = keys[i - 1];
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            float span = t1 - t0;
            return span > 0 ? lerp(v0, v1, (t - t0) / span) : v1;
        }
    }
    return keys.back().second;
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::white(), [](Color a, Color b, float u) { return Color::LerpUnclamped(a, b, u); });
}

float ValueCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, [](float a, float b, float u) { return a + (b - a) * u; });
}

}  // namespace engine
