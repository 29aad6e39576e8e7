#pragma once
// Internal to engine_core: the running routines and timed calls of one engine.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

namespace detail {

struct RoutineTask {
    int id = 0;
    Behaviour* owner = nullptr;  // routines are stopped before their owner goes
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::function<bool()> predicate;
    int frameEntered = 0;
    long long suspendSeq = 0;
    long long fixedEntered = 0;
    bool waiting = false;
    bool running = false;
    bool stopped = false;
    bool failed = false;
};

struct TimedCall {
    int id = 0;
    Behaviour* owner = nullptr;  // invokes: stop with their behaviour
    Ref<Object> guard;           // delayed calls: skipped once this is gone
    bool guarded = false;
    double due = 0;
    double rate = -1;            // > 0: repeating
    bool unscaled = false;
    int frameEntered = 0;
    bool cancelled = false;
    std::function<void()> callback;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();

    int Start(Routine routine, Behaviour* owner);
    void Stop(int id);
    bool IsRunning(int id) const;
    void StopOwned(Behaviour* owner);          // routines and invokes
    void StopOwnedRoutines(Behaviour* owner);  // routines only
    int running() const { return static_cast<int>(byId_.size()); }

    int AddCall(TimedCall call);
    void Cancel(int id);
    bool IsPending(int id) const;
    void CancelOwned(Behaviour* owner);   // invokes of a behaviour
    void CancelGuarded(const Object* o);  // delayed calls guarded by an object
    bool HasCalls(const Behaviour* owner) const;
    int pendingCalls() const;

    void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);

    // Frame-loop passes.
    void ResumeAfterUpdate();
    void ResumeAfterFixedStep();
    void ResumeEndOfFrame();
    void RunDueCalls();

    // Destroys every routine frame and drops every call. Without ownersAlive the
    // owners' counters are left alone (their behaviours are gone).
    void Clear(bool ownersAlive = true);

private:
    void Run(RoutineTask* t);
    void Finish(RoutineTask* t);
    template <class Ready>
    void Pass(Ready ready);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::unordered_map<int, RoutineTask*> byId_;
    std::vector<TimedCall> calls_;
    int lastId_ = 0;
    int depth_ = 0;
    long long seq_ = 0;
    long long fixedSteps_ = 0;
    bool dirty_ = false;
    bool clearing_ = false;
};

}  // namespace detail
}  // namespace engine
