/*
 * Runs the game frame by frame and backs the static Time and Application accessors. Step() is the
 * centre: it moves the clock, then runs hooks, scene changes, behaviour callbacks, routines and
 * destroys in a fixed order, and the Run functions call it repeatedly. Behaviours sit in a slot
 * list that may change during a pass, so a removal leaves a null and the gaps are closed later.
 * Time readers fall back to defaults without an engine, while the Application setters need a live
 * one.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/object/CoreAccess.h"
#include "engine/runtime/EngineImpl.h"

namespace engine {

namespace {
Engine* g_instance = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// ---------------------------------------------------------------------------
// Impl

void Engine::Impl::AddBehaviour(Behaviour* b) {
    // The slot is the behaviour's index in the list, negative while it is not listed, so adding
    // twice changes nothing. One added during a pass lies beyond that pass's count and is first
    // visited by the next.
    int& slot = detail::CoreAccess::EngineSlot(*b);
    if (slot >= 0) return;
    slot = static_cast<int>(behaviours.size());
    behaviours.push_back(b);
}

// Only nulls the entry while a pass runs, because erasing would shift later behaviours under the
// loop index; outside a pass the list is compacted at once.
void Engine::Impl::RemoveBehaviour(Behaviour* b) {
    int& slot = detail::CoreAccess::EngineSlot(*b);
    if (slot < 0) return;
    behaviours[slot] = nullptr;
    slot = -1;
    behavioursDirty = true;
    if (iterating == 0) CompactBehaviours();
}

// Closes gaps in place, keeping wake order, and rewrites the slots to match: [a, null, c] becomes
// [a, c] and the slot of c goes from 2 to 1. Must not run during a pass.
void Engine::Impl::CompactBehaviours() {
    size_t out = 0;
    for (size_t i = 0; i < behaviours.size(); ++i) {
        if (!behaviours[i]) continue;
        behaviours[out] = behaviours[i];
        detail::CoreAccess::EngineSlot(*behaviours[out]) = static_cast<int>(out);
        ++out;
    }
    behaviours.resize(out);
    behavioursDirty = false;
}

void Engine::Impl::RunHooks(FrameStage stage) {
    // Hooks may add or remove hooks: run over a copy of this stage's list.
    std::vector<std::function<void()>> run;
    for (auto& h : hooks)
        if (h.stage == stage) run.push_back(h.fn);
    for (auto& fn : run) detail::SafeCall(nullptr, "a frame stage hook", fn);
}

void Engine::Impl::RunDestroys() {
    // Destroys requested while destroying (from OnDestroy) are handled in the same pass.
    const double now = time.time;
    std::vector<PendingDestroy> later;
    // Indexed, with the entry copied, because an OnDestroy that queues another destroy can
    // reallocate the vector. The size is read again each turn, so such an entry is reached in this
    // loop.
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        PendingDestroy d = destroyQueue[i];
        Object* o = d.target.get();
        if (!o) continue;
        if (d.due > now + Time::kEpsilon) {
            later.push_back(d);
            continue;
        }
        Object::DestroyImmediate(o);
    }
    destroyQueue.swap(later);
}

// ---------------------------------------------------------------------------
// Engine

Engine::Engine(EngineOptions options) : impl_(std::make_unique<Impl>()) {
    if (g_instance) {
        Log::Error("A second Engine was created while one runs; the new one takes over");
    }
    g_instance = this;
    MainThread::Bind();
    auto& s = *impl_;
    s.clock = options.clock ? std::move(options.clock) : std::make_unique<SimulatedClock>();
    s.app.platform = options.platform;
    s.app.version = options.version;
    s.app.persistentDataPath = options.persistentDataPath;
    s.app.temporaryCachePath = options.temporaryCachePath;
    s.templates.contentRoot = options.contentRoot;
}

// Routines are cleared before the scenes come down and again afterwards, because OnDisable or
// OnDestroy may start new ones. g_instance stays set until the end, since those callbacks can
// still reach the engine through it, and is left alone if a newer engine has taken it over.
Engine::~Engine() {
    auto& s = *impl_;
    s.routines.Clear();
    s.scenes.Teardown();
    s.routines.Clear();
    s.destroyQueue.clear();
    s.templates.assets.clear();
    s.hooks.clear();
    MainThread::Clear();  // completions for this run must not reach the next engine
    if (g_instance == this) g_instance = nullptr;
}

Engine& Engine::Instance() {
    if (!g_instance) {
        Log::Error("No Engine is running");
        std::abort();
    }
    return *g_instance;
}

Engine* Engine::TryInstance() { return g_instance; }

Clock& Engine::clock() { return *impl_->clock; }
TimeState& Engine::time() { return impl_->time; }
ApplicationState& Engine::application() { return impl_->app; }

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook, int order) {
    auto& s = *impl_;
    int token = ++s.lastHookToken;
    Impl::Hook h{token, stage, order, std::move(hook)};
    // upper_bound puts the new hook after those with an equal stage and order, which gives
    // registration order among ties: with orders 0, 0, 5 in a stage, another 0 lands third.
    auto pos = std::upper_bound(s.hooks.begin(), s.hooks.end(), h, [](const Impl::Hook& a, const Impl::Hook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    s.hooks.insert(pos, std::move(h));
    return token;
}

void Engine::RemoveStageHook(int token) {
    auto& hooks = impl_->hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [token](const Impl::Hook& h) { return h.token == token; }),
                hooks.end());
}

void Engine::Step() {
    auto& s = *impl_;
    if (s.inFrame) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    using CA = detail::CoreAccess;

    // Time.
    double dt = s.clock->NextFrame();
    auto& t = s.time;
    // At timeScale 0 the scaled time stands still and no fixed steps build up, while unscaledTime
    // and frameCount go on.
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    ++t.frameCount;

    s.RunHooks(FrameStage::Input);
    MainThread::Drain();
    s.scenes.ProcessFrame();
    s.RunHooks(FrameStage::EarlyUpdate);

    // Start for everything that became enabled since the last pass, including
    // objects created by those Start calls.
    for (int round = 0; s.pendingStart && round < 64; ++round) {
        // Cleared before the pass so that a Start which enables another behaviour can set it again
        // and get a further round. The 64-round limit ends a chain that keeps creating behaviours;
        // the rest then wait for the next frame.
        s.pendingStart = false;
        s.ForEachBehaviour([](Behaviour* b) {
            if (CA::NeedsStart(b)) CA::CallStart(b);
        });
    }

    // Fixed steps on scaled time.
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // The slack lets six frames of 1/60 s give five steps of 0.02 s despite rounding. Subtracting
    // may then leave a tiny negative rest, which is reset to 0 after the loop.
    while (t.fixedAccumulator + Time::kEpsilon >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        // With 1/3 s accumulated and steps of 0.02 s, 16 are owed: 8 run, 8 are only subtracted,
        // and about 0.013 s carries over. Dropped steps do not advance fixedTime.
        if (++steps > kMaxFixedStepsPerFrame) continue;  // drop the backlog after a stall
        t.fixedTime += t.fixedDeltaTime;
        s.ForEachBehaviour([](Behaviour* b) {
            if (CA::Updatable(b)) CA::CallFixedUpdate(b);
        });
        s.routines.ResumeAfterFixedStep();
        s.RunHooks(FrameStage::FixedUpdate);
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    s.ForEachBehaviour([](Behaviour* b) {
        if (CA::Updatable(b)) CA::CallUpdate(b);
    });
    s.RunHooks(FrameStage::Update);

    s.routines.ResumeAfterUpdate();
    s.routines.RunDueCalls();

    s.RunHooks(FrameStage::Tweens);

    s.ForEachBehaviour([](Behaviour* b) {
        if (CA::Updatable(b)) CA::CallLateUpdate(b);
    });
    s.RunHooks(FrameStage::LateUpdate);

    s.RunHooks(FrameStage::Layout);
    s.RunHooks(FrameStage::Render);

    s.routines.ResumeEndOfFrame();
    s.RunHooks(FrameStage::EndOfFrame);

    // Last, so an object whose destroy was queued during the frame is still there for the stages
    // above.
    s.RunDestroys();
    s.inFrame = false;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunFor(double seconds) {
    // Unscaled time moves on even at timeScale 0, so the loop still ends then. The slack stops
    // rounding from adding a frame: 0.15 s takes nine frames of 1/60 s.
    const double end = impl_->time.unscaledTime + seconds;
    while (impl_->time.unscaledTime < end - Time::kEpsilon) Step();
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step();
    }
    // Counts a predicate that the final frame made true; with maxFrames 0 no frame runs and this
    // check alone decides.
    return predicate();
}

void Engine::Run() {
    auto& s = *impl_;
    using clock = std::chrono::steady_clock;
    while (!s.app.quitRequested) {
        auto frameStart = clock::now();
        Step();
        if (s.clock->IsRealTime() && s.app.targetFrameRate > 0) {
            auto frame = std::chrono::duration<double>(1.0 / s.app.targetFrameRate);
            // Sleeps for what is left of the frame's share, 16.7 ms at 60 fps; after a frame that
            // took longer the next one starts at once.
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(frame));
        }
    }
    Shutdown();
}

void Engine::Shutdown() {
    auto& s = *impl_;
    if (s.shutDown) return;
    // Set before the callbacks so a nested Shutdown() returns at once; isPlaying() is already
    // false and isQuitting() true when OnApplicationQuit runs. Scenes are not taken down here but
    // in the destructor.
    s.shutDown = true;
    s.app.quitting = true;
    s.ForEachBehaviour([](Behaviour* b) {
        if (detail::CoreAccess::InEnabledState(b)) detail::CoreAccess::CallQuit(b);
    });
    s.app.quittingEvent.Invoke();
}

// ---------------------------------------------------------------------------
// Clock

RealClock::RealClock(double maxDelta) : start_(clock::now()), maxDelta_(maxDelta) {}

double RealClock::Now() const { return std::chrono::duration<double>(clock::now() - start_).count(); }

double RealClock::NextFrame() {
    double now = Now();
    // The excess over the cap is lost, not carried over, because last_ takes the uncapped time: a
    // 2 s stall with the default cap returns 1/3 s, and the following frame is measured from the
    // end of the stall. Now() keeps the full 2 s.
    double dt = std::min(now - last_, maxDelta_);
    last_ = now;
    return dt;
}

// ---------------------------------------------------------------------------
// Time

namespace {
// Null without an engine; readers then return defaults (scale 1, fixed step 0.02, otherwise 0) and
// setters do nothing.
TimeState* T() {
    Engine* e = Engine::TryInstance();
    return e ? &e->time() : nullptr;
}
}  // namespace

float Time::deltaTime() { return T() ? static_cast<float>(T()->deltaTime) : 0.0f; }
float Time::unscaledDeltaTime() { return T() ? static_cast<float>(T()->unscaledDeltaTime) : 0.0f; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return T() ? T()->time : 0.0; }
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
double Time::unscaledTimeAsDouble() { return T() ? T()->unscaledTime : 0.0; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    Engine* e = Engine::TryInstance();
    return e ? e->clock().Now() : 0.0;
}
float Time::timeScale() { return T() ? static_cast<float>(T()->timeScale) : 1.0f; }
void Time::SetTimeScale(float scale) {
    if (T()) T()->timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() { return T() ? static_cast<float>(T()->fixedDeltaTime) : 0.02f; }
void Time::SetFixedDeltaTime(float seconds) {
    if (T() && seconds > 0) T()->fixedDeltaTime = seconds;
}
float Time::fixedTime() { return T() ? static_cast<float>(T()->fixedTime) : 0.0f; }
int Time::frameCount() { return T() ? T()->frameCount : 0; }

// ---------------------------------------------------------------------------
// Application

namespace {
// Goes through Instance(), which aborts without an engine; getters that must work without one
// check TryInstance() first.
ApplicationState& A() { return Engine::Instance().application(); }
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

bool Application::isPlaying() {
    Engine* e = Engine::TryInstance();
    return e && !e->impl().shutDown;
}
bool Application::isPaused() { return Engine::TryInstance() && A().paused; }
bool Application::isFocused() { return !Engine::TryInstance() || A().focused; }
bool Application::isQuitting() { return Engine::TryInstance() && A().quitting; }
const std::string& Application::platform() { return Engine::TryInstance() ? A().platform : Empty(); }
const std::string& Application::version() { return Engine::TryInstance() ? A().version : Empty(); }
const std::string& Application::persistentDataPath() {
    return Engine::TryInstance() ? A().persistentDataPath : Empty();
}
const std::string& Application::temporaryCachePath() {
    return Engine::TryInstance() ? A().temporaryCachePath : Empty();
}

void Application::SetPaused(bool paused) {
    auto& a = A();
    if (a.paused == paused) return;
    // Stored before the callbacks so isPaused() already gives the new value in them. Step() does
    // not look at this flag, so frames go on running while paused.
    a.paused = paused;
    Engine::Instance().impl().ForEachBehaviour([paused](Behaviour* b) {
        if (detail::CoreAccess::InEnabledState(b)) detail::CoreAccess::CallPause(b, paused);
    });
    a.pauseChanged.Invoke(paused);
}

void Application::SetFocused(bool focused) {
    auto& a = A();
    if (a.focused == focused) return;
    a.focused = focused;
    Engine::Instance().impl().ForEachBehaviour([focused](Behaviour* b) {
        if (detail::CoreAccess::InEnabledState(b)) detail::CoreAccess::CallFocus(b, focused);
    });
    a.focusChanged.Invoke(focused);
}

// Sets a flag that Run() reads between frames; RunFrames, RunFor and RunUntil do not stop for it.
void Application::Quit() { A().quitRequested = true; }
bool Application::quitRequested() { return Engine::TryInstance() && A().quitRequested; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
int Application::sleepTimeout() { return A().sleepTimeout; }
void Application::SetSleepTimeout(int value) { A().sleepTimeout = value; }
Event<>& Application::quitting() { return A().quittingEvent; }
Event<bool>& Application::pauseChanged() { return A().pauseChanged; }
Event<bool>& Application::focusChanged() { return A().focusChanged; }

}  // namespace engine
