#pragma once
// Internal to engine_tween: the state behind a Tween handle, the typed value
// tweens and sequences, and the per-engine list the Tweens stage updates.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

struct SequenceNode;

struct TweenNode {
    virtual ~TweenNode() = default;

    // ---- settings ----
    double duration = 0;  // one loop
    double delay = 0;
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool easeParams = false;
    float easeOvershoot = 0, easePeriod = 0;
    bool unscaled = false;
    float timeScale = 1;
    bool autoKill = true;
    std::string stringId;
    bool hasStringId = false;
    int intId = 0;
    bool hasIntId = false;
    Ref<Object> target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state ----
    bool killed = false;
    bool playing = true;
    bool started = false;   // OnStart ran, start values known
    bool complete = false;
    bool delayDone = false;
    double delayElapsed = 0;
    double position = 0;    // time moved since the delay, all loops
    int completedLoops = 0;
    int bornFrame = -1;     // the frame it was made in: it first moves in the next one
    SequenceNode* parent = nullptr;

    bool endless() const { return loops < 0; }
    double fullDuration() const {
        return endless() ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    // Gone for good: its target was destroyed (a target was set and reads null).
    bool TargetGone() const { return target.bound() && !target.get(); }
    float EaseAt(float t) const;

    // Advances by `dt` seconds of this tween's own time (delay first).
    void Update(double dt);
    // Moves to `pos` (0..fullDuration), forward or back. Forward moves run the
    // callbacks; backward ones (rewinds, yoyo sequences) only re-apply values.
    void MoveTo(double pos);
    void CompleteNow();
    // Marks it dead; OnKill runs unless `quiet`.
    void KillNow(bool quiet);
    void RewindNow();
    void Call(const std::function<void()>& fn);

private:
    void MoveBack(double pos);

public:

    // ---- kinds ----
    // Reads start values (value tweens) once, when the tween first moves.
    virtual void Startup() {}
    // Puts the tween at `local` seconds into loop `loop`.
    virtual void ApplyLoop(int loop, double local) = 0;
    // A new loop begins after the previous one ended (sequences rewind their items).
    virtual void LoopBegins(int /*loop*/) {}
    // The last loop ended, just before OnComplete (delayed calls run here).
    virtual void Finished() {}
    virtual void SetRelative(bool) {}
    virtual void SetSnapping(bool) {}
    virtual void MakeFrom(bool /*relative*/) {}
    // Drops callbacks and values that may hold on to captured objects.
    virtual void Release();
    virtual void KillChildrenQuietly() {}
};

struct SequenceNode final : TweenNode {
    struct Item {
        double at = 0;
        std::shared_ptr<TweenNode> tween;   // or
        std::function<void()> callback;
        bool fired = false;                 // callback ran in this loop
    };
    std::vector<Item> items;  // ordered by `at`, insertion order among equals
    double lastTweenAt = 0;
    double cursor = 0;        // sequence time last applied, 0..duration

    void Place(double at, std::shared_ptr<TweenNode> tween);
    void PlaceCallback(double at, std::function<void()> callback);
    // Moves the items to sequence time `t`.
    void Seek(double t);
    void Rewind();

    void ApplyLoop(int loop, double local) override;
    void LoopBegins(int loop) override;
    void Release() override;
    void KillChildrenQuietly() override;
};

// The tweens of one engine; owned by its Tweens stage hook, so it ends with the engine.
struct TweenManager {
    std::vector<std::shared_ptr<TweenNode>> tweens;
    Ease defaultEase = Ease::OutQuad;
    bool updating = false;

    void Add(const std::shared_ptr<TweenNode>& node);
    void Update();
    void Compact();
    ~TweenManager();

    // The running engine's manager (made and hooked in on first use), or null
    // without an engine.
    static TweenManager* Get(bool logMissing = true);
};

// Typed value tweens (defined in ValueTween.cpp).
std::shared_ptr<TweenNode> MakeFloatTween(std::function<float()> getter, std::function<void(float)> setter,
                                          float end, float duration);
std::shared_ptr<TweenNode> MakeVector2Tween(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                            Vector2 end, float duration);
std::shared_ptr<TweenNode> MakeVector3Tween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                            Vector3 end, float duration);
std::shared_ptr<TweenNode> MakeColorTween(std::function<Color()> getter, std::function<void(Color)> setter,
                                          Color end, float duration);
std::shared_ptr<TweenNode> MakeIntTween(std::function<int()> getter, std::function<void(int)> setter, int end,
                                        float duration);

// Vector tweens that follow a path around their start (and end) value instead
// of a straight line: value = path(start, end, easedProgress).
using Vector3Path = std::function<Vector3(Vector3 start, Vector3 end, float t)>;
using Vector2Path = std::function<Vector2(Vector2 start, Vector2 end, float t)>;
std::shared_ptr<TweenNode> MakeVector3PathTween(std::function<Vector3()> getter,
                                                std::function<void(Vector3)> setter, Vector3 end, float duration,
                                                Vector3Path path);
std::shared_ptr<TweenNode> MakeVector2PathTween(std::function<Vector2()> getter,
                                                std::function<void(Vector2)> setter, Vector2 end, float duration,
                                                Vector2Path path);
// Euler angles (or one angle) that take the short way round to the end, unless relative.
std::shared_ptr<TweenNode> MakeEulerTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                          Vector3 end, float duration);
std::shared_ptr<TweenNode> MakeAngleTween(std::function<float()> getter, std::function<void(float)> setter,
                                          float end, float duration);

// Registers a made node with the running engine's manager; null without one.
std::shared_ptr<TweenNode> Register(std::shared_ptr<TweenNode> node);

inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine::detail
