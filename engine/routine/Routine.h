#pragma once
// Routines: C++20 coroutines resumed by the frame loop.
//
//   Routine Popup::ShowLater() {
//       co_await Seconds{0.15f};
//       Show();
//       co_await Until{[this] { return done_; }};
//       co_await FadeOut();          // another Routine: resumes the frame it ends
//   }
//   StartRoutine(ShowLater());
//
// Write routines as member coroutines of a Behaviour (the engine stops them with
// their owner), or as free coroutines that take Ref<T> and check it after every
// wait. Never make a lambda with captures a coroutine: the lambda object (and its
// captures) dies before the coroutine does.
//
// Waits are resumed in the frame loop after Update (NextFrame, Seconds,
// RealSeconds, Until, While), after a fixed step (FixedStep) or after rendering
// (EndOfFrame). A wait never resumes in the frame it was entered, except Until and
// While whose condition already holds, and awaiting a routine that ends at once.
// An exception escaping a routine is logged and ends the whole routine chain.
#include <coroutine>
#include <functional>

namespace engine {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it as part of the caller's routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // The scheduler takes the frame over when the routine is started.
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// A started routine. Zero is "none".
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};
struct InvokeHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const InvokeHandle&) const = default;
};

namespace detail {
enum class WaitKind { NextFrame, EndOfFrame, Seconds, RealSeconds, FixedStep, Until, While };
void SuspendOn(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);
// Evaluates a condition for Until/While; a throwing predicate is logged and
// counts as satisfied.
bool Holds(const std::function<bool()>& predicate, bool expected);
}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, detail::WaitKind::NextFrame, 0, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes after this frame has rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, detail::WaitKind::EndOfFrame, 0, nullptr); }
    void await_resume() const noexcept {}
};

// Scaled game time (stands still at time scale 0).
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, detail::WaitKind::Seconds, seconds, nullptr); }
    void await_resume() const noexcept {}
};

// Real time since start (ignores the time scale).
struct RealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h, detail::WaitKind::RealSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed update.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, detail::WaitKind::FixedStep, 0, nullptr); }
    void await_resume() const noexcept {}
};

// Waits until the predicate is true; checked now, then once per frame after Update.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return detail::Holds(predicate, true); }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, detail::WaitKind::Until, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Waits while the predicate is true.
struct While {
    std::function<bool()> predicate;
    bool await_ready() const { return detail::Holds(predicate, false); }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, detail::WaitKind::While, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

}  // namespace engine
