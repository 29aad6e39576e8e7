#pragma once
// Hands work from worker threads (HTTP, lookups) to the main thread, where the
// frame loop drains it once per frame. Nothing a worker produces touches game
// objects before it passes through here.
#include <functional>

namespace engine {

class MainThread {
public:
    // Marks the calling thread as the main thread (the engine does this at start).
    static void Bind();
    static bool IsMainThread();
    // Thread-safe; the task runs at the next Drain on the main thread.
    static void Post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted meanwhile wait for the next drain.
    static int Drain();
    static int Pending();
    // Drops queued tasks (engine reset between runs).
    static void Clear();
};

}  // namespace engine
