#pragma once
// For code that must wait for worker results outside a frame loop (tests,
// tools, shutdown): drains the main-thread queue until a condition holds.
#include <chrono>
#include <functional>

namespace engine {

// Drains engine::MainThread repeatedly, pausing about a millisecond between
// drains for worker I/O, until done() is true or `limit` of real time passes.
// Returns done(). Call on the main thread.
bool PumpMainThreadUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace engine
