/*
 * Changes single components of transforms and graphics, turns objects in the plane and draws
 * random numbers. The setters read the whole value, alter one part and write it back, so the other
 * parts keep what they held; the plain ones work on the world position, the Local ones on the
 * values relative to the parent. NextIndex draws from the generator it is given, while Delta uses
 * the shared random source, so a shuffle's seed has no effect on Delta.
 */
#include "core/util/PluginExtension.h"

#include <chrono>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/ui/Graphic.h"

size_t PluginExtension::NextIndex(std::mt19937& generator, size_t n) {
    // Keeps n = 0 away from the remainders below, and takes no draw from the generator.
    if (n < 2) return 0;
    // The generator yields 32 bits; keep only draws below the largest multiple of n.
    const std::uint64_t range = std::uint64_t(1) << 32;
    // Needs 64 bits, since 2^32 itself does not fit in 32. For n = 3 the remainder is 1 and limit
    // is 4294967295, so just that one draw is thrown back and each index is left with 1431655765
    // draws.
    const std::uint64_t limit = range - range % n;
    std::uint64_t x;
    do {
        x = generator();
    } while (x >= limit);
    return static_cast<size_t>(x % n);
}

std::uint32_t PluginExtension::TimeSeed() {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high half of the tick count into the low 32 bits, the part the cast keeps.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void PluginExtension::SetColorAlpha(engine::Graphic& graphic, float a) {
    engine::Color c = graphic.color();
    c.a = a;
    graphic.SetColor(c);
}

void PluginExtension::SetX(engine::Transform& t, float v) {
    auto p = t.position();
    p.x = v;
    t.SetPosition(p);
}
void PluginExtension::SetY(engine::Transform& t, float v) {
    auto p = t.position();
    p.y = v;
    t.SetPosition(p);
}
void PluginExtension::SetZ(engine::Transform& t, float v) {
    auto p = t.position();
    p.z = v;
    t.SetPosition(p);
}
void PluginExtension::SetPosition2D(engine::Transform& t, engine::Vector2 target) {
    // The current z is read back, so the object keeps its depth.
    t.SetPosition({target.x, target.y, t.position().z});
}
void PluginExtension::SetLocalX(engine::Transform& t, float v) {
    auto p = t.localPosition();
    p.x = v;
    t.SetLocalPosition(p);
}
void PluginExtension::SetLocalY(engine::Transform& t, float v) {
    auto p = t.localPosition();
    p.y = v;
    t.SetLocalPosition(p);
}
void PluginExtension::SetLocalZ(engine::Transform& t, float v) {
    auto p = t.localPosition();
    p.z = v;
    t.SetLocalPosition(p);
}
void PluginExtension::MoveLocalX(engine::Transform& t, float d) { MoveLocalXYZ(t, d, 0, 0); }
void PluginExtension::MoveLocalY(engine::Transform& t, float d) { MoveLocalXYZ(t, 0, d, 0); }
void PluginExtension::MoveLocalZ(engine::Transform& t, float d) { MoveLocalXYZ(t, 0, 0, d); }
void PluginExtension::MoveLocalXYZ(engine::Transform& t, float dx, float dy, float dz) {
    // The offset is added to localPosition as it is, so the object's own rotation does not turn
    // it.
    t.SetLocalPosition(t.localPosition() + engine::Vector3{dx, dy, dz});
}
void PluginExtension::SetLocalScaleX(engine::Transform& t, float v) {
    auto s = t.localScale();
    s.x = v;
    t.SetLocalScale(s);
}
void PluginExtension::SetLocalScaleY(engine::Transform& t, float v) {
    auto s = t.localScale();
    s.y = v;
    t.SetLocalScale(s);
}
void PluginExtension::SetLocalScaleZ(engine::Transform& t, float v) {
    auto s = t.localScale();
    s.z = v;
    t.SetLocalScale(s);
}

void PluginExtension::LookAt2D(engine::Transform& t, engine::Vector3 target, float angle) {
    const engine::Vector3 p = t.position();
    const float degrees = std::atan2(target.y - p.y, target.x - p.x) * engine::Mathf::Rad2Deg;
    // atan2 measures from the x axis but the up direction starts on y, hence the 90 taken off: a
    // target straight above gives 90 - 90 = 0, one to the right 0 - 90 = -90. The target's z plays
    // no part.
    t.SetRotation(engine::Quaternion::Euler(0, 0, degrees + angle - 90.0f));
}
void PluginExtension::LookAt2D(engine::Transform& t, const engine::Transform& target, float angle) {
    LookAt2D(t, target.position(), angle);
}

void PluginExtension::Times(int count, const std::function<void()>& action) {
    for (int i = 0; i < count; ++i) action();
}

float PluginExtension::Delta(float number, float delta) {
    return number + engine::Random::Shared().Range(-delta, delta);
}

// The percent is a fraction: 200 with 0.1 gives a delta of 20, so the result lies between 180 and
// 220.
float PluginExtension::DeltaPercent(float number, float percent) { return Delta(number, number * percent); }
