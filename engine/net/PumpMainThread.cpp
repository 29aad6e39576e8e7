/*
 * Drains first, then tests the condition, then the clock, so even a zero limit gives one drain and
 * one test.
 */
#include "engine/net/PumpMainThread.h"

#include <thread>

#include "engine/base/MainThread.h"

namespace engine {

bool PumpMainThreadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        MainThread::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine
