/*
 * Advances tweens in time and turns that time into loops, callbacks and applied values. Once a
 * frame the stage hook calls TweenManager::Update, which passes the delta to the top-level nodes;
 * Update uses up the delay, and MoveTo splits the new position into finished loops and a remainder
 * for ApplyLoop. A sequence is a node whose ApplyLoop seeks its items, so nested tweens are moved
 * by position, not by the manager. Killing only marks a node, because a callback may kill a tween
 * in the middle of its own move; Compact drops marked nodes after the pass.
 */
#include "engine/tween/detail/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace engine::detail {

// ---------------------------------------------------------------------------
// Timing

float TweenNode::EaseAt(float t) const {
    return easeParams ? Evaluate(ease, t, easeOvershoot, easePeriod) : Evaluate(ease, t);
}

void TweenNode::Call(const std::function<void()>& fn) {
    if (!fn) return;
    // A copy: the callback may replace itself, or kill and release this tween.
    std::function<void()> run = fn;
    // An exception ends here, so a throwing callback does not stop the other tweens of the frame.
    try {
        run();
    } catch (const std::exception& e) {
        Log::Exception(std::string("tween callback: ") + e.what());
    } catch (...) {
        Log::Exception("tween callback: unknown exception");
    }
}

void TweenNode::Update(double dt) {
    if (killed || complete || !playing) return;
    dt *= timeScale;
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed + kTimeEpsilon < delay) return;
        // Time beyond the delay moves the tween in the same frame: with a delay of 0.5 and two
        // steps of 0.3, the second one moves it by 0.1.
        dt = std::max(0.0, delayElapsed - delay);
        delayDone = true;
    }
    if (dt <= 0 && started) return;  // frozen (time scale 0): nothing moves, no OnUpdate
    MoveTo(position + dt);
}

void TweenNode::MoveTo(double pos) {
    if (killed) return;
    if (pos < position) {
        if (started) MoveBack(pos);
        return;
    }
    if (!started) {
        // Set before the callback runs, so that a Complete from inside OnStart does not start the
        // tween a second time.
        started = true;
        Startup();
        Call(onStart);
        if (killed) return;
    }
    if (complete) return;
    if (endless() && duration <= 0) loops = 1;  // an endless empty loop would never end a frame

    const double full = fullDuration();
    const bool reachesEnd = !endless() && pos + kTimeEpsilon >= full;
    if (reachesEnd) pos = full;
    // With a duration of 2, 3 loops and pos 5, 2 loops are done and 1 second remains. The epsilon
    // counts a loop as done when summed deltas stop just short of its end.
    const int loopsDone =
        reachesEnd ? loops : (duration > 0 ? static_cast<int>(std::floor((pos + kTimeEpsilon) / duration)) : 0);
    position = pos;

    // A long frame may finish several loops. Each is applied at its very end and reports its own
    // OnStepComplete, while OnUpdate runs once for the whole move. `killed` is checked after every
    // step that may run user code.
    while (completedLoops < loopsDone) {
        const int loop = completedLoops;
        const bool last = reachesEnd && loop + 1 == loopsDone;
        ApplyLoop(loop, duration);
        if (killed) return;
        if (last) {
            Call(onUpdate);
            if (killed) return;
        }
        ++completedLoops;
        Call(onStepComplete);
        if (killed) return;
        // Not after the last loop: a sequence would rewind its items and lose the end values.
        if (!last) LoopBegins(completedLoops);
        if (killed) return;
    }
    if (!reachesEnd) {
        // The clamp catches a loop that the epsilon counted as done slightly early, which leaves a
        // tiny negative rest.
        double local = std::clamp(pos - completedLoops * duration, 0.0, duration);
        ApplyLoop(completedLoops, local);
        if (killed) return;
        Call(onUpdate);
        return;
    }
    // Set before the callbacks, so that a Complete from inside OnComplete returns at once.
    complete = true;
    Finished();
    if (killed) return;
    Call(onComplete);
    // A nested tween stays alive, because its sequence may move it back and run it again in the
    // next loop.
    if (autoKill && !parent && !killed) KillNow(false);
}

void TweenNode::MoveBack(double pos) {
    pos = std::max(0.0, pos);
    const double full = fullDuration();
    position = pos;
    if (!endless() && pos + kTimeEpsilon >= full) {
        completedLoops = loops;
        complete = true;
        ApplyLoop(loops - 1, duration);
    } else {
        int loop = duration > 0 ? static_cast<int>(std::floor((pos + kTimeEpsilon) / duration)) : 0;
        if (!endless()) loop = std::min(loop, loops - 1);
        completedLoops = loop;
        // Clearing this lets a later forward move run the tween to its end again.
        complete = false;
        ApplyLoop(loop, std::clamp(pos - loop * duration, 0.0, duration));
    }
    if (!killed) Call(onUpdate);
}

void TweenNode::CompleteNow() {
    if (killed || complete) return;
    // Makes the length finite: after 3 full loops of 2 seconds, `loops` becomes 4 and the tween
    // moves to 8.
    if (endless()) loops = completedLoops + 1;
    delayDone = true;
    MoveTo(fullDuration());
}

void TweenNode::KillNow(bool quiet) {
    if (killed) return;
    // Set first, so that a Kill from inside OnKill does nothing. Captures are kept until Compact,
    // since the running callback may belong to this tween.
    killed = true;
    playing = false;
    KillChildrenQuietly();
    if (!quiet) Call(onKill);
}

void TweenNode::RewindNow() {
    if (killed) return;
    // `started` stays true, so a replay keeps the start value read the first time and does not run
    // OnStart again.
    if (started) {
        MoveBack(0);
        LoopBegins(0);
    }
    position = 0;
    completedLoops = 0;
    complete = false;
    delayElapsed = 0;
    delayDone = false;
}

void TweenNode::Release() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

// ---------------------------------------------------------------------------
// Sequences

void SequenceNode::Place(double at, std::shared_ptr<TweenNode> tween) {
    at = std::max(0.0, at);
    // An endless item would make the length of the whole sequence infinite.
    if (tween->endless()) {
        Log::Warning("A tween with endless loops was put in a sequence; it runs one loop there");
        tween->loops = 1;
    }
    tween->parent = this;
    lastTweenAt = at;
    // The delay moves into the place: a tween of 2 seconds with a delay of 0.5, put at 1, starts
    // at 1.5 and stretches the sequence to at least 3.5. `lastTweenAt` keeps the 1.
    double place = at + tween->delay;
    tween->delay = 0;
    tween->delayDone = true;
    tween->playing = true;
    duration = std::max(duration, place + tween->fullDuration());
    Item item;
    item.at = place;
    item.tween = std::move(tween);
    // upper_bound puts the item behind those with the same time, so equal places run in the order
    // they were added.
    auto pos = std::upper_bound(items.begin(), items.end(), place,
                                [](double a, const Item& it) { return a < it.at; });
    items.insert(pos, std::move(item));
}

void SequenceNode::PlaceCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    duration = std::max(duration, at);
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    auto pos = std::upper_bound(items.begin(), items.end(), at, [](double a, const Item& it) { return a < it.at; });
    items.insert(pos, std::move(item));
}

void SequenceNode::Seek(double t) {
    // Equal counts as forward, so the first seek to 0 still starts the tweens and fires the
    // callbacks placed at 0.
    if (t >= cursor) {
        cursor = t;
        for (size_t i = 0; i < items.size(); ++i) {
            if (killed) return;
            Item& it = items[i];
            if (it.at > t + kTimeEpsilon) break;
            if (!it.tween) {
                if (!it.fired) {
                    it.fired = true;
                    Call(it.callback);
                }
                continue;
            }
            TweenNode& c = *it.tween;
            if (c.killed || c.complete) continue;
            if (c.TargetGone()) {
                c.KillNow(true);
                continue;
            }
            // A seek past the item's end is clamped to its full length, so the tween completes
            // even when one frame jumps over it.
            c.MoveTo(std::clamp(t - it.at, 0.0, c.fullDuration()));
        }
    } else {
        cursor = t;
        // Last to first, so that when several items drive the same value, the earliest one writes
        // last and its start value remains.
        for (size_t i = items.size(); i-- > 0;) {
            if (killed) return;
            Item& it = items[i];
            if (!it.tween) continue;
            TweenNode& c = *it.tween;
            if (c.killed || !c.started) continue;
            if (c.TargetGone()) {
                c.KillNow(true);
                continue;
            }
            double p = std::clamp(t - it.at, 0.0, c.fullDuration());
            if (p != c.position) c.MoveTo(p);
        }
    }
}

void SequenceNode::Rewind() {
    if (cursor > 0) Seek(0);  // a backward pass: values back to the start, no callbacks
}

void SequenceNode::ApplyLoop(int loop, double local) {
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double tl = back ? duration - local : local;
    double t = 0;
    // The ease bends the sequence's time, not the values. In an odd Yoyo loop `tl` falls as
    // `local` grows, which makes Seek run backward.
    if (duration > 0) t = EaseAt(static_cast<float>(tl / duration)) * duration;
    Seek(t);
}

void SequenceNode::LoopBegins(int /*loop*/) {
    for (auto& it : items) it.fired = false;
    // A Yoyo loop goes on from where the last one ended. The others, Incremental included, start
    // again from 0.
    if (loopType != LoopType::Yoyo) Rewind();
}

void SequenceNode::KillChildrenQuietly() {
    for (auto& it : items)
        if (it.tween) it.tween->KillNow(true);
}

// Items are cleared here and not on kill, because Seek may still be walking through them when a
// callback kills the sequence.
void SequenceNode::Release() {
    TweenNode::Release();
    for (auto& it : items)
        if (it.tween) it.tween->Release();
    items.clear();
}

// ---------------------------------------------------------------------------
// The per-engine list

namespace {
// The Tweens stage hook owns the manager; this only finds it. When the engine
// ends, its hooks go and the manager with them, so the next engine gets a new one.
std::weak_ptr<TweenManager> g_manager;
}  // namespace

TweenManager* TweenManager::Get(bool logMissing) {
    if (auto m = g_manager.lock()) return m.get();
    Engine* engine = Engine::TryInstance();
    if (!engine) {
        if (logMissing) Log::Error("Tweens need a running engine; the tween was not made");
        return nullptr;
    }
    auto m = std::make_shared<TweenManager>();
    // The captured pointer is what keeps the manager alive; g_manager only observes it.
    engine->AddStageHook(FrameStage::Tweens, [m] { m->Update(); });
    g_manager = m;
    return m.get();
}

TweenManager::~TweenManager() {
    // Handles may outlive the engine: they must read as inactive.
    for (auto& n : tweens) {
        n->KillNow(true);
        // A nested node can still be listed if Compact has not run since; its sequence releases
        // it.
        if (!n->parent) n->Release();
    }
}

void TweenManager::Add(const std::shared_ptr<TweenNode>& node) { tweens.push_back(node); }

void TweenManager::Update() {
    Engine* engine = Engine::TryInstance();
    if (!engine) return;
    const TimeState& time = engine->time();
    updating = true;
    // Tweens made during the pass wait for the next frame (their bornFrame), so
    // indexing afresh each step is safe while the list grows.
    for (size_t i = 0; i < tweens.size(); ++i) {
        // The copy keeps the node valid when a callback adds tweens and the vector reallocates.
        std::shared_ptr<TweenNode> node = tweens[i];
        if (node->killed || node->parent) continue;
        // Checked before `playing`, so paused tweens with a destroyed target are removed as well.
        if (node->TargetGone()) {
            node->KillNow(true);
            continue;
        }
        if (!node->playing || node->complete) continue;
        if (node->bornFrame == time.frameCount) continue;
        node->Update(node->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    updating = false;
    Compact();
}

void TweenManager::Compact() {
    // Runs outside every callback, so releasing captured state is safe here.
    std::vector<std::shared_ptr<TweenNode>> gone;
    auto keep = std::remove_if(tweens.begin(), tweens.end(), [&](const std::shared_ptr<TweenNode>& n) {
        if (n->parent) return true;  // now owned by its sequence
        if (!n->killed) return false;
        gone.push_back(n);
        return true;
    });
    tweens.erase(keep, tweens.end());
    // Released only after the list is consistent again: dropping captures can run destructors that
    // create or kill tweens.
    for (auto& n : gone) n->Release();
}

std::shared_ptr<TweenNode> Register(std::shared_ptr<TweenNode> node) {
    TweenManager* m = TweenManager::Get();
    if (!m) return nullptr;
    // Sequences keep their own ease, since the default one would distort the timing of all their
    // items.
    if (!dynamic_cast<SequenceNode*>(node.get())) node->ease = m->defaultEase;
    node->bornFrame = Engine::Instance().time().frameCount;
    m->Add(node);
    return node;
}

}  // namespace engine::detail
