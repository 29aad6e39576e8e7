/*
 * Supplies the engine's wall clock from a base instant plus elapsed seconds that grow with engine
 * run time and with shifts. Reads through the installed source and through UtcNow meet in one
 * calculation under one mutex. The newest instance is also kept in a file-wide pointer for other
 * code to find.
 */
#include "tests/support/EventClock.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/runtime/Time.h"
#include "tests/support/BackendProcess.h"

namespace hbtest {
namespace {
EventClock* g_active = nullptr;

engine::DateTime SystemUtc() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return engine::DateTime::SpecifyKind(engine::DateTime::FromUnixTimeMilliseconds(ms), engine::DateTimeKind::Utc);
}
}  // namespace

EventClock::EventClock() : EventClock(Options{}) {}

EventClock::EventClock(Options options)
    : base_(options.base ? options.base->ToUniversalTime() : SystemUtc()), backend_(options.backend) {
    if (options.localOffset) {
        engine::LocalTimeZone::SetFixedOffset(*options.localOffset);
        pinnedZone_ = true;
    }
    // Run time before this clock was made does not count.
    carried_ = -engine::Time::unscaledTimeAsDouble();
    lastRunTime_ = engine::Time::unscaledTimeAsDouble();
    g_active = this;
    Install();
}

EventClock::~EventClock() {
    // A clock made later has replaced the pointer, and that one must stay reachable.
    if (g_active == this) g_active = nullptr;
    engine::WallClock::Reset();
    if (pinnedZone_) engine::LocalTimeZone::UseSystem();
}

EventClock* EventClock::Active() { return g_active; }

// The caller must hold mutex_, since this read also updates state. With carried_ at -2 and a run
// time of 10 the result is 8; if a new engine then reports 1, carried_ becomes 8 and the result is
// 9.
double EventClock::ElapsedLocked() {
    const double runTime = engine::Time::unscaledTimeAsDouble();
    // A new engine (or none) starts again at zero: keep what the old one ran.
    if (runTime < lastRunTime_) carried_ += lastRunTime_;
    lastRunTime_ = runTime;
    highest_ = std::max(highest_, carried_ + runTime + shift_);
    return highest_;
}

void EventClock::Install() {
    // The source captures this, which is why the destructor resets the wall clock.
    engine::WallClock::SetSource([this] {
        std::lock_guard lock(mutex_);
        return base_.AddSeconds(ElapsedLocked());
    });
}

engine::DateTime EventClock::UtcNow() {
    std::lock_guard lock(mutex_);
    return base_.AddSeconds(ElapsedLocked());
}

double EventClock::ShiftSeconds() const {
    std::lock_guard lock(mutex_);
    return shift_;
}

void EventClock::Advance(double seconds) {
    {
        // The lock ends with this block, so clock readers need not wait for the HTTP request
        // below.
        std::lock_guard lock(mutex_);
        shift_ += seconds;
    }
    if (!backend_) return;
    httplib::Client client(backend_->Host(), backend_->Port());
    const std::string body = "{\"advance_seconds\": " + std::to_string(seconds) + "}";
    auto res = client.Put("/test/clock", body, "application/json");
    if (!res || res->status != 200)
        ADD_FAILURE() << "the back-end's clock did not move: " << (res ? res->body : std::string("no answer"));
}

}  // namespace hbtest
