// Typed value tweens: a getter for the start value, a setter for each step.
#include <cmath>

#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

namespace {

// The ends are returned untouched because a + (b - a) * 1 can miss b by a rounding error, and a
// finished tween must land on its end value. `e` is not clamped, so an ease that overshoots gives
// a value beyond the ends.
template <class T>
T LerpExact(const T& a, const T& b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * e;
}
// Works in double and rounds to the nearest, halves away from zero: 0 to 5 at e = 0.5 gives 2.5,
// so 3.
int LerpExact(int a, int b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return static_cast<int>(std::lround(a + static_cast<double>(b - a) * e));
}

template <class T>
T Times(const T& v, int n) {
    return v * static_cast<float>(n);
}
int Times(int v, int n) { return v * n; }

float Snap(float v) { return std::round(v); }
int Snap(int v) { return v; }
Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
Color Snap(Color c) { return c; }

// The end angle nearest to `from` that shows the same direction as `to`.
float ShortWay(float from, float to) {
    // fmod leaves d between -360 and 360, and the next two steps fold it into (-180, 180], so an
    // exact half turn goes the positive way. From 350 to 10: d = -340, then 20, and the result is
    // 370. It must stay above 360, or the lerp would turn back through 340 degrees.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return from + d;
}
Vector3 ShortWay(Vector3 from, Vector3 to) {
    return {ShortWay(from.x, to.x), ShortWay(from.y, to.y), ShortWay(from.z, to.z)};
}
// Lets Startup compile for the types without angles. int lands here too, as an exact match beats
// the conversion to float.
template <class T>
T ShortWay(const T&, const T& to) {
    return to;
}

template <class T>
struct ValueNode final : TweenNode {
    std::function<T()> getter;
    std::function<void(T)> setter;
    std::function<T(T, T, float)> path;
    // `endArg` keeps the value as it was passed in; `end` is worked out from it in Startup, or
    // replaced by the current value in MakeFrom.
    T start{}, end{}, endArg{}, change{};
    bool relative = false;
    bool snapping = false;
    bool shortAngles = false;
    bool startKnown = false;  // read early by From()

    void Startup() override {
        // After MakeFrom both ends are fixed, so the getter must not be read again: it would
        // return the From value already applied.
        if (!startKnown) {
            start = getter ? getter() : T{};
            end = relative ? start + endArg : endArg;
            // A relative turn keeps its full length: an offset of 720 stays two turns, where
            // folding would reduce it to none.
            if (shortAngles && !relative) end = ShortWay(start, end);
            startKnown = true;
        }
        change = end - start;
    }

    void ApplyLoop(int loop, double local) override {
        const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
        const double tl = back ? duration - local : local;
        // A zero-length loop has no progress to divide, so it shows its last value: the end going
        // forward, the start going back.
        float t = duration > 0 ? static_cast<float>(tl / duration) : (back ? 0.0f : 1.0f);
        float e = EaseAt(t);
        T v = path ? path(start, end, e) : LerpExact(start, end, e);
        // The offset is computed from the loop number and not summed up, so no error builds up.
        // From 0 to 10 in loop 2 at e = 0.5: 5 + 2 * 10 = 25.
        if (loopType == LoopType::Incremental && loop > 0) v = v + Times(change, loop);
        if (snapping) v = Snap(v);
        if (setter) setter(v);
    }

    void SetRelative(bool r) override {
        // Ignored once the ends are known, since `end` has then been derived from the old setting.
        if (!started && !startKnown) relative = r;
    }
    void SetSnapping(bool s) override { snapping = s; }
    // Swaps the roles: the value given as the end becomes the start. With a current value of 5 and
    // 2 given, it runs from 2 to 5, or from 7 to 5 when `rel`. The setter is called right here, so
    // the start value shows during the delay too.
    void MakeFrom(bool rel) override {
        if (started || startKnown) return;
        T current = getter ? getter() : T{};
        start = rel ? current + endArg : endArg;
        end = current;
        startKnown = true;
        change = end - start;
        if (setter) setter(snapping ? Snap(start) : start);
    }
    // Handles share ownership of the node and may keep it long after the kill, so the captures
    // have to be dropped explicitly.
    void Release() override {
        TweenNode::Release();
        getter = nullptr;
        setter = nullptr;
        path = nullptr;
    }
};

template <class T>
std::shared_ptr<ValueNode<T>> Make(std::function<T()> getter, std::function<void(T)> setter, T end,
                                   float duration) {
    // The typed pointer is returned so that callers can still set `path` or `shortAngles`. The
    // node is not updated until Register puts it in the manager's list.
    auto n = std::make_shared<ValueNode<T>>();
    n->getter = std::move(getter);
    n->setter = std::move(setter);
    n->endArg = end;
    n->duration = std::max(0.0f, duration);
    return n;
}

}  // namespace

std::shared_ptr<TweenNode> MakeFloatTween(std::function<float()> getter, std::function<void(float)> setter,
                                          float end, float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<TweenNode> MakeVector2Tween(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                            Vector2 end, float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<TweenNode> MakeVector3Tween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                            Vector3 end, float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<TweenNode> MakeColorTween(std::function<Color()> getter, std::function<void(Color)> setter,
                                          Color end, float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<TweenNode> MakeIntTween(std::function<int()> getter, std::function<void(int)> setter, int end,
                                        float duration) {
    return Make<int>(std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<TweenNode> MakeVector3PathTween(std::function<Vector3()> getter,
                                                std::function<void(Vector3)> setter, Vector3 end, float duration,
                                                Vector3Path path) {
    auto n = Make<Vector3>(std::move(getter), std::move(setter), end, duration);
    // With a path LerpExact is bypassed, so the path itself must return the exact end value at
    // progress 1.
    n->path = std::move(path);
    return n;
}
std::shared_ptr<TweenNode> MakeVector2PathTween(std::function<Vector2()> getter,
                                                std::function<void(Vector2)> setter, Vector2 end, float duration,
                                                Vector2Path path) {
    auto n = Make<Vector2>(std::move(getter), std::move(setter), end, duration);
    n->path = std::move(path);
    return n;
}

std::shared_ptr<TweenNode> MakeEulerTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                          Vector3 end, float duration) {
    auto n = Make<Vector3>(std::move(getter), std::move(setter), end, duration);
    n->shortAngles = true;
    return n;
}
std::shared_ptr<TweenNode> MakeAngleTween(std::function<float()> getter, std::function<void(float)> setter,
                                          float end, float duration) {
    auto n = Make<float>(std::move(getter), std::move(setter), end, duration);
    n->shortAngles = true;
    return n;
}

}  // namespace engine::detail
