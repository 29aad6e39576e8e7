#pragma once
// Tweens: values moved over time by the frame loop, after routines and before
// LateUpdate (the engine's Tweens stage).
//
// A Tween or Sequence is a cheap value handle. Once the tween is gone (killed,
// or finished and auto-killed, or its engine ended) every operation on the
// handle does nothing and the queries read as inactive.
//
// Timing rules:
//  - a tween ignores the frame it was made in: it first moves in the next
//    frame's Tweens stage, by that frame's delta (scaled, or unscaled with
//    SetUpdate(true)), times its own time scale;
//  - the delay runs once, before the first loop; the start value of a To tween
//    is read when the delay is over;
//  - a tween whose target (SetTarget, or the component of a shortcut) has been
//    destroyed stops at its next update without touching it and without running
//    any of its callbacks.
//  - callbacks may create, kill or complete tweens, this one included.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Sequence;

namespace detail {
struct TweenNode;
}

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop starts where the previous one ended
};

namespace detail {

// Settings, control and state shared by Tween and Sequence; the setters return
// the handle's own type so calls chain.
template <class Self>
class TweenApi {
public:
    // Default ease for tweens: Tweens::defaultEase() (OutQuad); for sequences: Linear.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // Seconds before the first loop; only before the tween has started.
    Self& SetDelay(float seconds);
    // Number of loops, -1 for endless. Not in a sequence: nested tweens run
    // finite loops only (-1 counts as 1 there).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled time (runs at time scale 0). Ignored for nested tweens.
    Self& SetUpdate(bool unscaledTime);
    // Speed factor of this tween alone (>= 0).
    Self& SetTimeScale(float scale);
    Self& SetId(std::string id);
    Self& SetId(int id);
    // The object the tween works on: Tweens::Kill(target) finds it, and the tween
    // stops when the object is destroyed. Shortcuts set their component.
    Self& SetTarget(Object* target);
    // With auto-kill off a finished tween stays alive for Restart/Rewind until killed.
    Self& SetAutoKill(bool autoKill);
    // Value tweens: the end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Value tweens: results are rounded to whole units.
    Self& SetSnapping(bool snapping = true);
    // Value tweens: runs from the given value to the current one. The given
    // value (an offset from the current one when `relative`) is applied at once.
    Self& From(bool relative = false);

    // One callback each; setting one again replaces it.
    Self& OnStart(std::function<void()> callback);         // the first update after the delay
    Self& OnUpdate(std::function<void()> callback);        // after each update that moved it
    Self& OnStepComplete(std::function<void()> callback);  // at the end of each loop
    Self& OnComplete(std::function<void()> callback);      // once, at the end of the last loop
    Self& OnKill(std::function<void()> callback);          // once, when killed (auto-kill included)

    void Play();
    void Pause();
    // Back to the start (start values applied), playing. The delay runs again
    // when includeDelay. Nothing once the tween was killed.
    void Restart(bool includeDelay = true);
    // Back to the start (start values applied), paused, delay reset.
    void Rewind();
    // Jumps to the end (an endless tween: to the end of the current loop): the
    // end values are applied and OnComplete runs, once.
    void Complete();
    // Stops it where it is; with `complete`, Complete() first. OnKill runs.
    void Kill(bool complete = false);

    bool IsActive() const;     // not killed
    bool IsPlaying() const;    // active, not paused and not finished
    bool IsComplete() const;   // reached its end (kept only with auto-kill off)
    bool IsNested() const;     // part of a sequence: controlled by the sequence
    // Seconds moved so far (delay excluded); all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (infinity when endless).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenApi& a, const TweenApi& b) { return a.node_ == b.node_; }

    const std::shared_ptr<TweenNode>& node() const { return node_; }

protected:
    TweenApi() = default;
    explicit TweenApi(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<TweenNode> node_;
};

}  // namespace detail

class Tween : public detail::TweenApi<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : TweenApi(std::move(node)) {}
    // A sequence is a tween too (to nest it or to keep it in a Tween field).
    Tween(const Sequence& sequence);  // NOLINT: implicit by design
};

// Tweens and callbacks placed on a timeline. Items are added before the
// sequence starts (its first update); adding later is refused with an error.
// Nested tweens lose their own delay (it becomes part of their place), time
// scale and update mode; callbacks fire when the time passes their place going
// forward, once per loop.
class Sequence : public detail::TweenApi<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenNode> node) : TweenApi(std::move(node)) {}
    // A new, empty sequence (Tweens::NewSequence() does the same).
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the place of the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already placed by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

// Creating and finding tweens. Without a running engine nothing is made: the
// handles are inactive (and an error is logged).
class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Whole numbers: the value is rounded to the nearest integer each step.
    static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    // A value that lives only in the tween, handed to `onValue` on every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    static Sequence NewSequence();
    // `callback` after `delay` seconds (unscaled ones run at time scale 0). A
    // tween like any other: Kill cancels it, Complete runs it now.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

    // The tweens (not nested ones) with that target or id. Return how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Complete(std::string_view id);
    static int Complete(int id);
    // An active tween (paused ones too) has that target.
    static bool IsTweening(const Object* target);
    static bool IsTweening(std::string_view id);
    // Active tweens, not counting nested ones.
    static int ActiveCount();

    // The ease new tweens get (per engine; OutQuad at start).
    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();
};

}  // namespace engine
