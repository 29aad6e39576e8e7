#pragma once
// The engine instance: one per run (or per test), holding every engine global so
// a test can build a fresh one. Frame order of Step():
//
//   Input hooks -> MainThread::Drain() (network completions) -> pending scene
//   loads/unloads -> Start of new components -> FixedUpdate (0..n steps) + fixed
//   routines -> Update -> routines (NextFrame, Seconds, Until...) and invokes ->
//   Tweens hooks -> LateUpdate -> Layout hooks -> Render hooks -> end-of-frame
//   routines -> deferred destroys.
//
// Libraries above the core (UI, tweens, rendering) plug in through stage hooks.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Clock;
struct TimeState;
struct ApplicationState;

enum class FrameStage {
    Input,        // before anything else: window/test input
    EarlyUpdate,  // after network completions and scene changes, before Start
    FixedUpdate,  // after each fixed step
    Update,       // after every Update
    Tweens,       // after routines
    LateUpdate,   // after every LateUpdate
    Layout,
    Render,
    EndOfFrame,   // after end-of-frame routines, before deferred destroys
};

struct EngineOptions {
    std::unique_ptr<Clock> clock;  // default: SimulatedClock at 1/60 s
    std::string contentRoot = "content";
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string platform = "android";
    std::string version = "0.0.0";
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    // Destroys every scene (OnDisable/OnDestroy run), every routine and template
    // asset; Instance() is gone afterwards.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; calling it without one is a programming error (aborts with a log line).
    static Engine& Instance();
    static Engine* TryInstance();

    // Runs one frame.
    void Step();
    void RunFrames(int frames);
    // Frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Frames until the predicate holds (checked before each frame); false when
    // maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    // Frames until Application::Quit(), then the quit sequence. Paced to the
    // target frame rate when the clock is real time.
    void Run();
    // The quit sequence, once: OnApplicationQuit to every active behaviour, then
    // the quitting event.
    void Shutdown();

    // Hooks run in registration order within a stage (lower `order` first).
    // Exceptions are logged. Returns a token for RemoveStageHook.
    int AddStageHook(FrameStage stage, std::function<void()> hook, int order = 0);
    void RemoveStageHook(int token);

    Clock& clock();
    TimeState& time();
    ApplicationState& application();

    // The engine's internal state; for engine_core's own code only.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
