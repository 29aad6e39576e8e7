/*
 * Runs routines and timed calls at fixed points of the frame. Start runs a routine up to its first
 * wait, Suspend records on the task where and when to go on, a later pass resumes it, and Finish
 * destroys it. While depth_ is above zero, finished tasks leave null slots and cancelled calls are
 * just marked, so the indices of running loops stay valid. Compact removes them once the depth is
 * back to zero. Routines and calls share one id counter and the owner's RoutineCount.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/object/CoreAccess.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/EngineImpl.h"

namespace engine::detail {

namespace {
Engine::Impl& E() { return Engine::Instance().impl(); }
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(false); }

// The routine runs at once, so it may be over before its id is returned. An empty routine gives 0,
// the "none" handle.
int RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = ++lastId_;
    t->owner = owner;
    t->root = h;
    t->resumePoint = h;
    // Must be set before Run, because the first wait reads the task from the promise.
    h.promise().task = t;
    tasks_.push_back(std::move(task));
    byId_[t->id] = t;
    if (owner) ++CoreAccess::RoutineCount(*owner);
    // Copied now, because Run frees the task if the routine ends without waiting.
    int id = t->id;
    Run(t);
    return id;
}

void RoutineScheduler::Run(RoutineTask* t) {
    // Cleared before resuming, since a new wait inside the routine sets it again.
    t->waiting = false;
    t->running = true;
    ++depth_;
    // This may be an awaited child's frame. When the child ends, its parent goes on within this
    // same call.
    t->resumePoint.resume();
    --depth_;
    t->running = false;
    if (t->stopped || t->failed || t->root.done()) Finish(t);
}

void RoutineScheduler::Finish(RoutineTask* t) {
    // A task stopped from inside comes through here twice. The flag keeps the owner's count from
    // dropping twice, and IsRunning is false from the first time on.
    if (!t->stopped) {
        t->stopped = true;
        t->waiting = false;
        byId_.erase(t->id);
        if (t->owner) --CoreAccess::RoutineCount(*t->owner);
        t->owner = nullptr;
    }
    if (t->running) return;  // stopped from inside: Run comes back here when the frame suspends
    // Destroying the root frame destroys the awaited child routines with it.
    Routine::Handle root = t->root;
    t->root = nullptr;
    for (auto& p : tasks_)
        if (p.get() == t) {
            p.reset();  // the task goes first: frame destructors may start or stop routines
            break;
        }
    dirty_ = true;
    if (root) root.destroy();
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty_ || clearing_) return;
    tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const TimedCall& c) { return c.cancelled; }),
                 calls_.end());
    dirty_ = false;
}

// Ids that are unknown or already finished are ignored.
void RoutineScheduler::Stop(int id) {
    auto it = byId_.find(id);
    if (it != byId_.end()) Finish(it->second);
}

bool RoutineScheduler::IsRunning(int id) const { return byId_.count(id) != 0; }

void RoutineScheduler::StopOwnedRoutines(Behaviour* owner) {
    // Raising the depth keeps Finish from compacting tasks_ under this loop. The size is read
    // again on each turn, so routines started by frame destructors are checked too.
    ++depth_;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (RoutineTask* t = tasks_[i].get(); t && t->owner == owner) Finish(t);
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopOwned(Behaviour* owner) {
    StopOwnedRoutines(owner);
    CancelOwned(owner);
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double seconds,
                               std::function<bool()> predicate) {
    RoutineTask* t = h.promise().task;
    auto& time = E().time;
    // The innermost waiting frame is resumed, while root stays the outermost frame, through which
    // the chain is destroyed.
    t->resumePoint = h;
    t->kind = kind;
    t->predicate = std::move(predicate);
    t->frameEntered = time.frameCount;
    t->suspendSeq = ++seq_;
    t->fixedEntered = fixedSteps_;
    // At game time 10, Seconds{0.5} is due at 10.5. The kinds without a clock leave until unused.
    if (kind == WaitKind::Seconds)
        t->until = time.time + seconds;
    else if (kind == WaitKind::RealSeconds)
        t->until = E().clock->Now() + seconds;
    t->waiting = true;
}

template <class Ready>
void RoutineScheduler::Pass(Ready ready) {
    ++depth_;
    // Routines started during the pass lie past n and are not visited. Tasks live on the heap, so
    // t stays valid when tasks_ grows.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (!t || !t->waiting || t->stopped) continue;
        if (ready(*t)) Run(t);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    auto& time = E().time;
    const int frame = time.frameCount;
    const double now = time.time;
    const double real = E().clock->Now();
    Pass([&](RoutineTask& t) {
        // A wait entered in frame 7 resumes in frame 8 at the earliest, even Seconds{0}.
        if (t.frameEntered >= frame) return false;
        switch (t.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return now >= t.until - Time::kEpsilon;
            case WaitKind::RealSeconds: return real >= t.until - Time::kEpsilon;
            case WaitKind::Until: return Holds(t.predicate, true);
            case WaitKind::While: return Holds(t.predicate, false);
            // EndOfFrame and FixedStep waits belong to the other two passes.
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeAfterFixedStep() {
    // Raised before the pass: a wait entered at count 4 resumes when the count becomes 5, while
    // one entered during that pass records 5 and needs the next step.
    ++fixedSteps_;
    const long long step = fixedSteps_;
    Pass([&](RoutineTask& t) { return t.kind == WaitKind::FixedStep && t.fixedEntered < step; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Waits entered during this pass get higher numbers and are left for a later one.
    const long long passStart = seq_;
    Pass([&](RoutineTask& t) { return t.kind == WaitKind::EndOfFrame && t.suspendSeq <= passStart; });
}

// ---- timed calls ----

int RoutineScheduler::AddCall(TimedCall call) {
    call.id = ++lastId_;
    // RunDueCalls skips calls added in the current frame, so a zero delay still waits for the next
    // one.
    call.frameEntered = E().time.frameCount;
    if (call.owner) ++CoreAccess::RoutineCount(*call.owner);
    int id = call.id;
    calls_.push_back(std::move(call));
    return id;
}

namespace {
// Marks the call and leaves the entry for Compact. Repeated drops do nothing, so the owner's count
// falls once per call.
void Drop(TimedCall& c, bool& dirty) {
    if (c.cancelled) return;
    c.cancelled = true;
    if (c.owner) --CoreAccess::RoutineCount(*c.owner);
    c.owner = nullptr;
    dirty = true;
}
}  // namespace

void RoutineScheduler::Cancel(int id) {
    for (auto& c : calls_)
        if (c.id == id) Drop(c, dirty_);
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsPending(int id) const {
    return std::any_of(calls_.begin(), calls_.end(), [id](const TimedCall& c) { return c.id == id && !c.cancelled; });
}

void RoutineScheduler::CancelOwned(Behaviour* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) Drop(c, dirty_);
    if (depth_ == 0) Compact();
}

void RoutineScheduler::CancelGuarded(const Object* o) {
    for (auto& c : calls_)
        if (c.guarded && c.guard.get() == o) Drop(c, dirty_);
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::HasCalls(const Behaviour* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const TimedCall& c) { return c.owner == owner && !c.cancelled; });
}

int RoutineScheduler::pendingCalls() const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [](const TimedCall& c) { return !c.cancelled; }));
}

void RoutineScheduler::RunDueCalls() {
    auto& time = E().time;
    const int frame = time.frameCount;
    const double now = time.time;
    const double real = E().clock->Now();
    ++depth_;
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        // calls_ may grow while a callback runs: index, never hold a reference across the call.
        if (calls_[i].cancelled || calls_[i].frameEntered >= frame) continue;
        double clockNow = calls_[i].unscaled ? real : now;
        if (clockNow < calls_[i].due - Time::kEpsilon) continue;
        // The guarded flag tells a guard that has gone from a call that had none, as both read as
        // null here.
        if (calls_[i].guarded && !calls_[i].guard) {
            Drop(calls_[i], dirty_);
            continue;
        }
        std::function<void()> fn = calls_[i].callback;  // the call may cancel itself
        Behaviour* owner = calls_[i].owner;
        if (calls_[i].rate > 0) {
            // Rescheduled before the callback runs, so a cancel from inside it holds.
            calls_[i].due += calls_[i].rate;
            // Missed repeats are skipped, not fired in a burst. With due 1 and rate 0.5, running
            // at 1.2 gives 1.5, but running at 3 gives 3.5.
            if (calls_[i].due < clockNow - Time::kEpsilon) calls_[i].due = clockNow + calls_[i].rate;
        } else {
            // A one-shot call is dropped first, so it no longer counts as pending inside its own
            // callback.
            Drop(calls_[i], dirty_);
        }
        SafeCall(owner, owner ? "Invoke" : "delayed call", [&] { fn(); });
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Clear(bool ownersAlive) {
    clearing_ = true;
    // Frames may start new routines from destructors of their locals; loop until quiet.
    for (int round = 0; round < 8 && (!tasks_.empty() || !calls_.empty()); ++round) {
        std::vector<std::unique_ptr<RoutineTask>> tasks;
        // Swapped out, so frame destructors that start routines or add calls change the member
        // lists and not the ones being walked.
        tasks.swap(tasks_);
        std::vector<TimedCall> calls;
        calls.swap(calls_);
        for (auto& c : calls)
            if (ownersAlive) Drop(c, dirty_);
        for (auto& t : tasks) {
            if (!t) continue;
            // Erased before the frame is destroyed, so a Stop from one of its destructors finds
            // nothing to finish twice.
            byId_.erase(t->id);
            if (t->owner && ownersAlive) --CoreAccess::RoutineCount(*t->owner);
            if (t->root) t->root.destroy();
        }
    }
    byId_.clear();
    clearing_ = false;
    dirty_ = false;
}

}  // namespace engine::detail

namespace engine {

RoutineHandle Scheduler::Start(Routine routine, Behaviour* owner) {
    // On refusal the routine's frame is destroyed without having run, and the caller gets the zero
    // handle.
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + owner->name() + "' is inactive");
        return {};
    }
    return {Engine::Instance().impl().routines.Start(std::move(routine), owner)};
}

void Scheduler::Stop(RoutineHandle handle) {
    if (handle) Engine::Instance().impl().routines.Stop(handle.id);
}

bool Scheduler::IsRunning(RoutineHandle handle) {
    Engine* e = Engine::TryInstance();
    return e && handle && e->impl().routines.IsRunning(handle.id);
}

InvokeHandle Scheduler::Delay(Ref<Object> owner, float seconds, std::function<void()> callback, bool unscaled) {
    auto& e = Engine::Instance().impl();
    detail::TimedCall call;
    // Read before the move below, which may leave owner unbound.
    call.guarded = owner.bound();
    call.guard = std::move(owner);
    call.unscaled = unscaled;
    // A negative delay counts as 0. The clock chosen here must match the one RunDueCalls compares
    // with.
    call.due = (unscaled ? e.clock->Now() : e.time.time) + std::max(0.0f, seconds);
    call.callback = std::move(callback);
    return {e.routines.AddCall(std::move(call))};
}

void Scheduler::Cancel(InvokeHandle handle) {
    if (handle) Engine::Instance().impl().routines.Cancel(handle.id);
}

bool Scheduler::IsPending(InvokeHandle handle) {
    Engine* e = Engine::TryInstance();
    return e && handle && e->impl().routines.IsPending(handle.id);
}

void Scheduler::CancelAll(const Object* owner) {
    if (owner) Engine::Instance().impl().routines.CancelGuarded(owner);
}

// With no engine instance there is nothing to count, so the result is 0.
int Scheduler::runningRoutines() {
    Engine* e = Engine::TryInstance();
    return e ? e->impl().routines.running() : 0;
}

int Scheduler::pendingCalls() {
    Engine* e = Engine::TryInstance();
    return e ? e->impl().routines.pendingCalls() : 0;
}

}  // namespace engine
