#pragma once
// Small value shapes the particle modules are configured with: a number that is
// a constant or a random pick between two constants, the same for colours, a
// colour gradient and a piecewise-linear curve over 0..1.
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A constant (min == max) or a uniform pick in [min, max], times `multiplier`.
struct MinMax {
    float min = 0, max = 0;
    float multiplier = 1;

    MinMax() = default;
    MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: reads as a number
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    bool constant() const { return min == max; }
    // t in [0, 1] picks between the bounds.
    float Evaluate(float t) const { return (min + (max - min) * t) * multiplier; }
};

// A constant colour, or a per-channel uniform blend between two colours.
struct MinMaxColor {
    Color a = Color::white(), b = Color::white();

    MinMaxColor() = default;
    MinMaxColor(Color constant) : a(constant), b(constant) {}  // NOLINT
    MinMaxColor(Color lo, Color hi) : a(lo), b(hi) {}
    Color Evaluate(float t) const { return Color::LerpUnclamped(a, b, t); }
};

// Colour keys at times in [0, 1], linear between keys and held past the ends.
// No keys reads as white.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;

    ColorGradient() = default;
    ColorGradient(Color from, Color to) : keys{{0.0f, from}, {1.0f, to}} {}
    Color Evaluate(float t) const;
};

// Value keys at times in [0, 1], linear between keys and held past the ends.
// No keys reads as 1.
struct ValueCurve {
    std::vector<std::pair<float, float>> keys;

    ValueCurve() = default;
    ValueCurve(float from, float to) : keys{{0.0f, from}, {1.0f, to}} {}
    float Evaluate(float t) const;
};

}  // namespace engine
