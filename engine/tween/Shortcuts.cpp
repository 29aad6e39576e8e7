/*
 * Builds ready-made tweens for transforms, rects and graphics. Each shortcut pairs a getter and a
 * setter guarded by a Ref, passes them to a node factory, and lets Targeted attach the component
 * and register the node. Plain shortcuts tween one property towards a target value, while punches,
 * shakes and jumps supply a path function that computes the value from the start and the eased
 * progress. Those three share Punch3, Shake3 and Jump3, which work on Vector3, so the
 * anchored-position variants wrap their Vector2 accessors first.
 */
#include "engine/tween/Shortcuts.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/detail/TweenNode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

using detail::TweenNode;

namespace {

// Registers the node with its component as target. The getters and setters
// hold a Ref too: a setter never writes into a destroyed component, even when
// it dies between the manager's check and the write.
template <class C>
Tween Targeted(C& component, std::shared_ptr<TweenNode> node) {
    // Without a node nothing is registered and the caller gets a default-constructed Tween.
    if (!node) return Tween();
    // Must come before Register, since the node pointer is moved away there.
    node->target = Ref<Object>(&component);
    return Tween(detail::Register(std::move(node)));
}

// Vibrato is a rate per second: 10 over half a second gives 5 swings. Negative vibrato or duration
// counts as 0, and the result never drops below minimum, which the callers rely on for their
// divisions and loops.
int Swings(int vibrato, float duration, int minimum) {
    long n = std::lround(static_cast<double>(std::max(0, vibrato)) * std::max(0.0f, duration));
    return static_cast<int>(std::max<long>(minimum, n));
}

// Half a cosine wave: 0, 0.5 and 1 stay put and the slope is zero at both ends, so a punch turns
// around at its peaks without a corner.
float Smooth(float f) { return 0.5f - 0.5f * std::cos(f * Mathf::PI); }

// Punch offset in units of the punch vector: 0 at both ends, +1 at the first
// peak, then swings of falling size; the backward ones scaled by elasticity.
float PunchWave(int peaks, float elasticity, float t) {
    // Also catches NaN. Returning exactly 0 here lets Punch3 recognise the ends and hand back the
    // untouched start value.
    if (!(t > 0) || t >= 1) return 0;
    const int segments = peaks + 1;
    // Key points of the wave. With 3 peaks and elasticity 0.5 they are 0, 1, -1/3, 1/3, 0. The
    // division needs peaks >= 1, which Punch3 guarantees through the minimum it gives Swings.
    auto point = [&](int i) -> float {
        if (i <= 0 || i >= segments) return 0;
        float size = 1.0f - static_cast<float>(i - 1) / peaks;
        return i % 2 == 1 ? size : -size * elasticity;
    };
    float f = t * segments;
    // Keeps the start of the pair within the last segment, so the wave always closes on the final
    // zero.
    int k = std::min(segments - 1, static_cast<int>(f));
    float a = point(k), b = point(k + 1);
    return a + (b - a) * Smooth(f - k);
}

// Offsets of a shake, already scaled by strength; the first and last are zero.
std::shared_ptr<const std::vector<Vector3>> ShakePoints(Vector3 strength, int segments, float randomness,
                                                        bool fadeOut) {
    // Beyond 180 degrees either way, a wider spread would add no new directions.
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    // All draws come from the shared generator while the tween is being created, one per segment.
    // Playing the tween draws nothing more, so evaluating the same progress twice gives the same
    // offset.
    Random& rng = Random::Shared();
    auto pts = std::make_shared<std::vector<Vector3>>();
    pts->reserve(segments + 1);
    pts->push_back(Vector3::zero());
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        // With 5 segments and fadeOut the four inner points have sizes 1, 0.75, 0.5 and 0.25. The
        // divisor cannot be zero, because the loop body runs only for segments >= 2.
        float size = fadeOut ? static_cast<float>(segments - i) / (segments - 1) : 1.0f;
        float rad = angle * Mathf::Deg2Rad;
        float c = std::cos(rad), s = std::sin(rad);
        // The x and z parts share the cosine, so they swing together, while y follows the sine.
        // Each axis stays within its own strength.
        pts->push_back(Vector3{strength.x * c, strength.y * s, strength.z * c} * size);
        // Turns to roughly the opposite side each time. With randomness 0 the shake runs back and
        // forth along one line; at 180 the next direction can be any.
        angle += 180.0f + rng.Range(-randomness, randomness);
    }
    pts->push_back(Vector3::zero());
    return pts;
}

// Straight lines between neighbouring points. With 5 segments, t = 0.5 gives f = 2.5, halfway from
// pts[2] to pts[3]. Progress outside the open range 0 to 1, NaN, or a list too short to hold a
// segment gives no offset.
Vector3 AlongPoints(const std::vector<Vector3>& pts, float t) {
    if (!(t > 0) || t >= 1 || pts.size() < 2) return Vector3::zero();
    const int segments = static_cast<int>(pts.size()) - 1;
    float f = t * segments;
    // k + 1 is used as an index below, so k must not pass the last segment.
    int k = std::min(segments - 1, static_cast<int>(f));
    return Vector3::LerpUnclamped(pts[k], pts[k + 1], f - k);
}

// Height factor of `jumps` hops: a parabola per hop, 0 at each landing.
float JumpArc(int jumps, float t) {
    // With two hops, t = 0.25 is the top of the first (factor 1) and t = 0.5 is the landing
    // between them (factor 0). Progress pushed outside 0..1 by an overshooting ease adds no
    // height.
    if (!(t > 0) || t >= 1) return 0;
    float f = t * jumps;
    float part = f - std::floor(f);
    return 4 * part * (1 - part);
}

// Rounds each axis to a whole unit, halves away from zero.
Vector3 Snap3(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// ---- transform accessors (Ref-guarded) ----
struct TransformAccess {
    // Each accessor captures its own copy of this Ref, so the functions may outlive the struct,
    // which the shortcuts create as a local. Once the transform is gone, getters return a neutral
    // value and setters do nothing.
    Ref<Transform> ref;
    std::function<Vector3()> LocalPos() const {
        return [r = ref] { return r ? r->localPosition() : Vector3::zero(); };
    }
    std::function<void(Vector3)> SetLocalPos() const {
        return [r = ref](Vector3 v) {
            if (auto* t = r.get()) t->SetLocalPosition(v);
        };
    }
    std::function<Vector3()> WorldPos() const {
        return [r = ref] { return r ? r->position() : Vector3::zero(); };
    }
    std::function<void(Vector3)> SetWorldPos() const {
        return [r = ref](Vector3 v) {
            if (auto* t = r.get()) t->SetPosition(v);
        };
    }
    std::function<Vector3()> LocalScale() const {
        // The neutral value of a scale is one, not zero as for positions and angles.
        return [r = ref] { return r ? r->localScale() : Vector3::one(); };
    }
    std::function<void(Vector3)> SetLocalScale() const {
        return [r = ref](Vector3 v) {
            if (auto* t = r.get()) t->SetLocalScale(v);
        };
    }
    std::function<Vector3()> LocalEuler() const {
        return [r = ref] { return r ? r->localEulerAngles() : Vector3::zero(); };
    }
    std::function<void(Vector3)> SetLocalEuler() const {
        return [r = ref](Vector3 v) {
            if (auto* t = r.get()) t->SetLocalEulerAngles(v);
        };
    }
};

// The same arrangement for a rect's anchored position, in two dimensions.
struct RectAccess {
    Ref<RectTransform> ref;
    std::function<Vector2()> Anchored() const {
        return [r = ref] { return r ? r->anchoredPosition() : Vector2::zero(); };
    }
    std::function<void(Vector2)> SetAnchored() const {
        return [r = ref](Vector2 v) {
            if (auto* t = r.get()) t->SetAnchoredPosition(v);
        };
    }
};

// Adds a decaying wave to the start value and comes back to it. The path ignores its second
// argument, so the zero end value passed to the factory has no influence on the result.
Tween Punch3(Transform& t, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
             float duration, int vibrato, float elasticity, bool snapping) {
    const int peaks = Swings(vibrato, duration, 1);
    // At 0 the backward swings vanish and the value only moves towards the punch; at 1 they follow
    // the same fall-off as the forward ones.
    const float el = Mathf::Clamp01(elasticity);
    auto path = [punch, peaks, el, snapping](Vector3 start, Vector3, float e) {
        float w = PunchWave(peaks, el, e);
        // Returns the start without rounding, so a punch with snapping still ends on a fractional
        // start position exactly.
        if (w == 0) return start;
        Vector3 v = start + punch * w;
        return snapping ? Snap3(v) : v;
    };
    return Targeted(t, detail::MakeVector3PathTween(std::move(get), std::move(set), Vector3::zero(), duration, path));
}

// Adds offsets prepared in advance to the start value. As with a punch, the end value given to the
// factory goes unused by the path.
Tween Shake3(Transform& t, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
             Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    // Two segments is the least that leaves a point between the two zero ends; with one there
    // would be no shake at all.
    auto pts = ShakePoints(strength, Swings(vibrato, duration, 2), randomness, fadeOut);
    // The closure holds the points by shared pointer, so copies of it share one list that lives as
    // long as any of them.
    auto path = [pts, snapping](Vector3 start, Vector3, float e) {
        Vector3 off = AlongPoints(*pts, e);
        // Without an offset the start is returned unrounded, so the shake leaves no drift even
        // when snapping.
        if (off == Vector3::zero()) return start;
        Vector3 v = start + off;
        return snapping ? Snap3(v) : v;
    };
    Tween tw =
        Targeted(t, detail::MakeVector3PathTween(std::move(get), std::move(set), Vector3::zero(), duration, path));
    // The points already fall off; easing would bunch them up.
    return tw.SetEase(Ease::Linear);
}

// Moves from start to end in a line and adds the arc on y. Unlike punches and shakes, this path
// does use the end value.
Tween Jump3(Transform& t, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
            float height, int jumps, float duration, bool snapping) {
    // Zero or negative jump counts still give one hop.
    const int hops = std::max(1, jumps);
    auto path = [height, hops, snapping](Vector3 start, Vector3 to, float e) {
        // At the end the target itself is taken, free of interpolation error. Before that the
        // unclamped form lets an overshooting ease run past either end.
        Vector3 v = e >= 1 ? to : Vector3::LerpUnclamped(start, to, e);
        v.y += height * JumpArc(hops, e);
        // Snapping covers the last value too: an end of 2.4 on an axis lands on 2.
        return snapping ? Snap3(v) : v;
    };
    return Targeted(t, detail::MakeVector3PathTween(std::move(get), std::move(set), end, duration, path));
}

}  // namespace

// ---- colour and alpha ----

Tween Fade(Graphic& graphic, float alpha, float duration) {
    // The setter reads the current colour at each write and replaces only alpha, so red, green and
    // blue may change meanwhile without being overwritten.
    Ref<Graphic> r(&graphic);
    return Targeted(graphic, detail::MakeFloatTween([r] { return r ? r->color().a : 0.0f; },
                                                    [r](float a) {
                                                        if (auto* g = r.get()) g->SetColor(g->color().WithAlpha(a));
                                                    },
                                                    alpha, duration));
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> r(&group);
    return Targeted(group, detail::MakeFloatTween([r] { return r ? r->alpha() : 0.0f; },
                                                  [r](float a) {
                                                      if (auto* g = r.get()) g->SetAlpha(a);
                                                  },
                                                  alpha, duration));
}

// Writes all four channels, alpha included. Run together with Fade on the same graphic, both set
// alpha and the later write of a frame wins.
Tween ColorTo(Graphic& graphic, Color color, float duration) {
    Ref<Graphic> r(&graphic);
    return Targeted(graphic, detail::MakeColorTween([r] { return r ? r->color() : Color::white(); },
                                                    [r](Color c) {
                                                        if (auto* g = r.get()) g->SetColor(c);
                                                    },
                                                    color, duration));
}

// Only the target amount is limited to 0..1; values on the way there go to SetFillAmount as the
// tween yields them.
Tween FillAmount(Image& image, float amount, float duration) {
    Ref<Image> r(&image);
    return Targeted(image, detail::MakeFloatTween([r] { return r ? r->fillAmount() : 0.0f; },
                                                  [r](float v) {
                                                      if (auto* i = r.get()) i->SetFillAmount(v);
                                                  },
                                                  Mathf::Clamp01(amount), duration));
}

// ---- transforms ----

Tween Move(Transform& t, Vector3 position, float duration) {
    // Works in world space and writes all three axes, so it competes with MoveX or MoveY on the
    // same transform.
    TransformAccess a{&t};
    return Targeted(t, detail::MakeVector3Tween(a.WorldPos(), a.SetWorldPos(), position, duration));
}

// Tweens a single world axis.
Tween MoveX(Transform& t, float x, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeFloatTween([r] { return r ? r->position().x : 0.0f; },
                                              [r](float v) {
                                                  if (auto* p = r.get()) {
                                                      // Read afresh at each write, so that y and z keep
                                                      // whatever other code or another tween gave them.
                                                      // This is what allows MoveX and MoveY to run side by
                                                      // side with different eases.
                                                      Vector3 w = p->position();
                                                      p->SetPosition({v, w.y, w.z});
                                                  }
                                              },
                                              x, duration));
}

Tween MoveY(Transform& t, float y, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeFloatTween([r] { return r ? r->position().y : 0.0f; },
                                              [r](float v) {
                                                  if (auto* p = r.get()) {
                                                      Vector3 w = p->position();
                                                      p->SetPosition({w.x, v, w.z});
                                                  }
                                              },
                                              y, duration));
}

// The target is relative to the parent, so the object keeps following a parent that moves during
// the tween.
Tween LocalMove(Transform& t, Vector3 position, float duration) {
    TransformAccess a{&t};
    return Targeted(t, detail::MakeVector3Tween(a.LocalPos(), a.SetLocalPos(), position, duration));
}

Tween LocalMoveX(Transform& t, float x, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeFloatTween([r] { return r ? r->localPosition().x : 0.0f; },
                                              [r](float v) {
                                                  if (auto* p = r.get()) {
                                                      // Only x is replaced; local y and z are taken as
                                                      // they stand at this moment.
                                                      Vector3 l = p->localPosition();
                                                      p->SetLocalPosition({v, l.y, l.z});
                                                  }
                                              },
                                              x, duration));
}

Tween LocalMoveY(Transform& t, float y, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeFloatTween([r] { return r ? r->localPosition().y : 0.0f; },
                                              [r](float v) {
                                                  if (auto* p = r.get()) {
                                                      Vector3 l = p->localPosition();
                                                      p->SetLocalPosition({l.x, v, l.z});
                                                  }
                                              },
                                              y, duration));
}

Tween Scale(Transform& t, Vector3 scale, float duration) {
    TransformAccess a{&t};
    return Targeted(t, detail::MakeVector3Tween(a.LocalScale(), a.SetLocalScale(), scale, duration));
}

// Uniform scaling, passed on as the same factor for each axis.
Tween Scale(Transform& t, float scale, float duration) { return Scale(t, Vector3{scale, scale, scale}, duration); }

// Leaves the other two axes to their current values, so it combines with ScaleY for squash and
// stretch.
Tween ScaleX(Transform& t, float x, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeFloatTween([r] { return r ? r->localScale().x : 1.0f; },
                                              [r](float v) {
                                                  if (auto* p = r.get()) {
                                                      Vector3 s = p->localScale();
                                                      p->SetLocalScale({v, s.y, s.z});
                                                  }
                                              },
                                              x, duration));
}

Tween ScaleY(Transform& t, float y, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeFloatTween([r] { return r ? r->localScale().y : 1.0f; },
                                              [r](float v) {
                                                  if (auto* p = r.get()) {
                                                      Vector3 s = p->localScale();
                                                      p->SetLocalScale({s.x, v, s.z});
                                                  }
                                              },
                                              y, duration));
}

// Sets the world rotation. The accessor struct covers only local angles, so the getter and setter
// are written out here, and the setter turns the angles into a quaternion first.
Tween Rotate(Transform& t, Vector3 euler, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeEulerTween([r] { return r ? r->eulerAngles() : Vector3::zero(); },
                                              [r](Vector3 e) {
                                                  if (auto* p = r.get()) p->SetRotation(Quaternion::Euler(e));
                                              },
                                              euler, duration));
}

// Replaces all three local angles, so a LocalRotateZ on the same transform would be overwritten or
// overwrite it.
Tween LocalRotate(Transform& t, Vector3 euler, float duration) {
    TransformAccess a{&t};
    return Targeted(t, detail::MakeEulerTween(a.LocalEuler(), a.SetLocalEuler(), euler, duration));
}

Tween LocalRotateZ(Transform& t, float degrees, float duration) {
    Ref<Transform> r(&t);
    return Targeted(t, detail::MakeAngleTween([r] { return r ? r->localEulerAngles().z : 0.0f; },
                                              [r](float z) {
                                                  if (auto* p = r.get()) {
                                                      // The x and y angles are read back from the
                                                      // transform at each write and only z is new.
                                                      Vector3 e = p->localEulerAngles();
                                                      p->SetLocalEulerAngles({e.x, e.y, z});
                                                  }
                                              },
                                              degrees, duration));
}

// ---- rect transforms ----

Tween AnchorPos(RectTransform& rect, Vector2 position, float duration) {
    // Sets both axes at once; use the X and Y forms below when each axis needs its own ease or
    // duration.
    RectAccess a{&rect};
    return Targeted(rect, detail::MakeVector2Tween(a.Anchored(), a.SetAnchored(), position, duration));
}

// Keeps the current anchored y at each write, so a tween on the other axis can run at the same
// time.
Tween AnchorPosX(RectTransform& rect, float x, float duration) {
    Ref<RectTransform> r(&rect);
    return Targeted(rect, detail::MakeFloatTween([r] { return r ? r->anchoredPosition().x : 0.0f; },
                                                 [r](float v) {
                                                     if (auto* p = r.get())
                                                         p->SetAnchoredPosition({v, p->anchoredPosition().y});
                                                 },
                                                 x, duration));
}

Tween AnchorPosY(RectTransform& rect, float y, float duration) {
    Ref<RectTransform> r(&rect);
    return Targeted(rect, detail::MakeFloatTween([r] { return r ? r->anchoredPosition().y : 0.0f; },
                                                 [r](float v) {
                                                     if (auto* p = r.get())
                                                         p->SetAnchoredPosition({p->anchoredPosition().x, v});
                                                 },
                                                 y, duration));
}

Tween SizeDelta(RectTransform& rect, Vector2 size, float duration) {
    Ref<RectTransform> r(&rect);
    return Targeted(rect, detail::MakeVector2Tween([r] { return r ? r->sizeDelta() : Vector2::zero(); },
                                                   [r](Vector2 v) {
                                                       if (auto* p = r.get()) p->SetSizeDelta(v);
                                                   },
                                                   size, duration));
}

// ---- punches ----

Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    // Punches in local space, so the parent may move meanwhile and the object still returns to its
    // place under it.
    TransformAccess a{&t};
    return Punch3(t, a.LocalPos(), a.SetLocalPos(), punch, duration, vibrato, elasticity, snapping);
}

Tween PunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato, float elasticity,
                     bool snapping) {
    RectAccess a{&rect};
    auto get = a.Anchored();
    auto set = a.SetAnchored();
    // Punch3 works on Vector3, so the getter widens the anchored position and the setter drops z
    // again. The lambdas hold copies of the accessors, because get and set are locals of this
    // function.
    return Punch3(
        rect, [get] { return Vector3(get()); }, [set](Vector3 v) { set(Vector2(v)); }, Vector3(punch), duration,
        vibrato, elasticity, snapping);
}

// No snapping is offered: rounding a scale to whole units would make it jump between values such
// as 1 and 2.
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    TransformAccess a{&t};
    return Punch3(t, a.LocalScale(), a.SetLocalScale(), punch, duration, vibrato, elasticity, false);
}

// The punch is added to the local Euler angles axis by axis, so its components are angles rather
// than a direction.
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    TransformAccess a{&t};
    return Punch3(t, a.LocalEuler(), a.SetLocalEuler(), punch, duration, vibrato, elasticity, false);
}

// ---- shakes ----

Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    // The start position is local, so the shake rides along with a moving parent.
    TransformAccess a{&t};
    return Shake3(t, a.LocalPos(), a.SetLocalPos(), duration, strength, vibrato, randomness, snapping, fadeOut);
}

// One strength for all axes. As x and z share their cosine, they receive equal offsets, while y
// gets its own.
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}

Tween ShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato, float randomness,
                     bool snapping, bool fadeOut) {
    RectAccess a{&rect};
    auto get = a.Anchored();
    auto set = a.SetAnchored();
    // Strength on z is 0, which keeps the shake in the rect's plane; the lambdas convert between
    // the two vector sizes as in PunchAnchorPos.
    return Shake3(
        rect, [get] { return Vector3(get()); }, [set](Vector3 v) { set(Vector2(v)); }, duration,
        Vector3{strength.x, strength.y, 0}, vibrato, randomness, snapping, fadeOut);
}

Tween ShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                     bool snapping, bool fadeOut) {
    return ShakeAnchorPos(rect, duration, Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    TransformAccess a{&t};
    return Shake3(t, a.LocalScale(), a.SetLocalScale(), duration, strength, vibrato, randomness, false, fadeOut);
}

// Equal strength does not mean uniform scaling: y follows the sine and x and z the cosine, so the
// proportions change while it shakes.
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// Offsets are added to the local Euler angles, each axis limited by its own strength component.
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    TransformAccess a{&t};
    return Shake3(t, a.LocalEuler(), a.SetLocalEuler(), duration, strength, vibrato, randomness, false, fadeOut);
}

// Unlike the other single-strength forms, this one turns only about z, the axis that spins a flat
// object within the screen plane.
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}

// ---- jumps ----

Tween Jump(Transform& t, Vector3 end, float height, int jumps, float duration, bool snapping) {
    // End and height are in world space, so the hops rise along world y whatever the parent's
    // rotation.
    TransformAccess a{&t};
    return Jump3(t, a.WorldPos(), a.SetWorldPos(), end, height, jumps, duration, snapping);
}

// The same jump measured in the parent's space: a rotated parent tilts the arc, and a moving one
// carries it along.
Tween LocalJump(Transform& t, Vector3 end, float height, int jumps, float duration, bool snapping) {
    TransformAccess a{&t};
    return Jump3(t, a.LocalPos(), a.SetLocalPos(), end, height, jumps, duration, snapping);
}

// The arc goes on the anchored y, on top of any difference in y between start and end. With height
// 50 and one jump from y = 0 to y = 20, linear progress 0.5 gives 10 + 50 = 60.
Tween JumpAnchorPos(RectTransform& rect, Vector2 end, float height, int jumps, float duration, bool snapping) {
    RectAccess a{&rect};
    auto get = a.Anchored();
    auto set = a.SetAnchored();
    return Jump3(
        rect, [get] { return Vector3(get()); }, [set](Vector3 v) { set(Vector2(v)); }, Vector3(end), height, jumps,
        duration, snapping);
}

}  // namespace engine::tween
