/*
 * Keeps a mutex-guarded queue of tasks that threads fill with Post and Drain empties, and
 * remembers which thread is the main one.
 */
#include "engine/base/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    // Until Bind is called, the main thread is whichever thread first touched the queue.
    std::thread::id mainId = std::this_thread::get_id();
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::Bind() {
    std::lock_guard lock(Q().mutex);
    Q().mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    std::lock_guard lock(Q().mutex);
    return Q().mainId == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> task) {
    std::lock_guard lock(Q().mutex);
    Q().tasks.push_back(std::move(task));
}

int MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        // Swapping the whole queue out lets tasks run without the lock, so a task may call Post;
        // what it posts lands in the emptied queue, outside this batch.
        batch.swap(Q().tasks);
    }
    int n = 0;
    for (auto& task : batch) {
        // A task that throws a std::exception is logged and still counted, and the rest of the
        // batch runs.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Exception(std::string("main-thread task: ") + e.what());
        }
        ++n;
    }
    return n;
}

int MainThread::Pending() {
    std::lock_guard lock(Q().mutex);
    return static_cast<int>(Q().tasks.size());
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().tasks.clear();
}

}  // namespace engine
