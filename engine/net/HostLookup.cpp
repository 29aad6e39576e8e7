#include "engine/net/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

bool HostResolves(const std::string& host, std::chrono::milliseconds timeout) {
    if (host.empty() || host.find('\0') != std::string::npos) return false;
    struct Shared {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        bool resolved = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, host] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* result = nullptr;
        const bool ok = ::getaddrinfo(host.c_str(), nullptr, &hints, &result) == 0 && result != nullptr;
        if (result) ::freeaddrinfo(result);
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->resolved = ok;
        shared->cv.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    shared->cv.wait_for(lock, timeout, [&] { return shared->done; });
    return shared->done && shared->resolved;
}

}  // namespace engine
