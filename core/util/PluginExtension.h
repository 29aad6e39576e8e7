#pragma once
// Small operations the screens use on scene objects, graphics and lists.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Graphic;
class Transform;
}

class PluginExtension {
public:
    // In-place shuffle: while n > 1, k = a draw in [0, n), n = n - 1, swap k and n.
    // The same seed gives the same order on every build; without one a fresh
    // time-based seed is taken.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<std::uint32_t> seed = std::nullopt) {
        std::mt19937 generator(seed ? *seed : TimeSeed());
        for (size_t n = list.size(); n > 1;) {
            size_t k = NextIndex(generator, n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // Uniform in [0, n) from the generator's raw 32-bit output (rejection
    // sampling, so no value is favoured); 0 for n < 2.
    static size_t NextIndex(std::mt19937& generator, size_t n);
    static std::uint32_t TimeSeed();

    static void SetColorAlpha(engine::Graphic& graphic, float a);

    static void SetX(engine::Transform& transform, float value);
    static void SetY(engine::Transform& transform, float value);
    static void SetZ(engine::Transform& transform, float value);
    static void SetPosition2D(engine::Transform& transform, engine::Vector2 target);
    static void SetLocalX(engine::Transform& transform, float value);
    static void SetLocalY(engine::Transform& transform, float value);
    static void SetLocalZ(engine::Transform& transform, float value);
    static void MoveLocalX(engine::Transform& transform, float delta);
    static void MoveLocalY(engine::Transform& transform, float delta);
    static void MoveLocalZ(engine::Transform& transform, float delta);
    static void MoveLocalXYZ(engine::Transform& transform, float dx, float dy, float dz);
    static void SetLocalScaleX(engine::Transform& transform, float value);
    static void SetLocalScaleY(engine::Transform& transform, float value);
    static void SetLocalScaleZ(engine::Transform& transform, float value);

    // Turns the object about z so that its up direction points at the target
    // (plus `angle` degrees).
    static void LookAt2D(engine::Transform& transform, engine::Vector3 target, float angle = 0);
    static void LookAt2D(engine::Transform& transform, const engine::Transform& target, float angle = 0);

    // Runs the action `count` times; nothing for a count below 1.
    static void Times(int count, const std::function<void()>& action);
    // number plus a uniform draw in [-delta, delta] from the shared random source.
    static float Delta(float number, float delta);
    static float DeltaPercent(float number, float percent);
};
