/*
 * Links coroutine frames into chains. Awaiting a Routine transfers control straight to the child,
 * and its final awaiter transfers it back to the parent. The frames of a chain share one task,
 * whose failed flag blocks the way back up.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/EngineImpl.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // A wait inside the child finds the task through its own promise, so the child must inherit it
    // before it runs.
    h_.promise().task = parent.promise().task;
    h_.promise().continuation = parent;
    return h_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // After a failure the parent stays suspended and control returns to the scheduler, which
    // destroys the chain from its root.
    if (p.continuation && !(p.task && p.task->failed)) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Exception("Routine threw: " + what);
    if (task) task->failed = true;
}

namespace detail {

void SuspendOn(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
    Engine::Instance().impl().routines.Suspend(h, kind, seconds, std::move(predicate));
}

bool Holds(const std::function<bool()>& predicate, bool expected) {
    if (!predicate) return true;
    try {
        return predicate() == expected;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine wait condition threw: ") + e.what());
    } catch (...) {
        Log::Exception("Routine wait condition threw");
    }
    // Holding whichever value was expected ends the wait, so a throwing condition can't block its
    // routine forever.
    return true;
}

}  // namespace detail
}  // namespace engine
