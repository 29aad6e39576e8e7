/*
 * Owns the HTTP client and a single watchdog thread that aborts exchanges at their deadline. Watch
 * files each handle under its deadline, and the thread sleeps until the earliest one is due. An
 * entry stays until then even if its exchange has long finished.
 */
#include "core/net/RequestTransport.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace harbrook::net {

struct RequestTransport::Watchdog {
    using Clock = std::chrono::steady_clock;

    std::mutex mutex;
    std::condition_variable cv;
    std::multimap<Clock::time_point, engine::RequestHandle> deadlines;
    bool stop = false;
    std::thread thread;

    void Arm(engine::RequestHandle exchange, std::chrono::milliseconds limit) {
        std::lock_guard lock(mutex);
        deadlines.emplace(Clock::now() + limit, std::move(exchange));
        // The thread starts with the first deadline, so a transport that never watches anything
        // has none.
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        // The new deadline may be earlier than the one the thread is sleeping towards.
        cv.notify_one();
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (!stop) {
            if (deadlines.empty()) {
                cv.wait(lock);
                continue;
            }
            auto first = deadlines.begin();
            if (Clock::now() < first->first) {
                cv.wait_until(lock, first->first);
                continue;
            }
            engine::RequestHandle due = std::move(first->second);
            deadlines.erase(first);
            // Abort runs without the lock, so Arm is not held up meanwhile and may even be called
            // from within it.
            lock.unlock();
            // A finished exchange ignores this.
            due.Abort();
            lock.lock();
        }
    }

    ~Watchdog() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            cv.notify_one();
        }
        if (thread.joinable()) thread.join();
    }
};

RequestTransport::RequestTransport()
    : client_(std::make_unique<engine::HttpClient>()), watchdog_(std::make_unique<Watchdog>()) {}

RequestTransport::~RequestTransport() {
    // Joins the watchdog thread first, so it cannot abort an exchange while the client is being
    // destroyed.
    watchdog_.reset();
    client_.reset();
}

void RequestTransport::Watch(engine::RequestHandle exchange, std::chrono::milliseconds limit) {
    if (exchange.Valid()) watchdog_->Arm(std::move(exchange), limit);
}

}  // namespace harbrook::net
