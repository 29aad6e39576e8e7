#pragma once
// The HTTP side of one requester: the client whose single cookie store all its
// requests share, and a watchdog that cancels exchanges that outlive their
// time limit (whatever phase they are stuck in, including waiting for a free
// connection).
#include <chrono>
#include <memory>

#include "engine/net/HttpClient.h"

namespace harbrook::net {

class RequestTransport {
public:
    RequestTransport();
    // Stops the watchdog, then cancels what is still in flight.
    ~RequestTransport();
    RequestTransport(const RequestTransport&) = delete;
    RequestTransport& operator=(const RequestTransport&) = delete;

    engine::HttpClient& client() { return *client_; }
    // Aborts the exchange if it is still running `limit` from now (real time).
    void Watch(engine::RequestHandle exchange, std::chrono::milliseconds limit);

private:
    struct Watchdog;
    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<Watchdog> watchdog_;
};

}  // namespace harbrook::net
