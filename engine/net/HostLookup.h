#pragma once
// Synchronous reachability check by name lookup. The lookup runs on a helper
// thread so the caller waits at most `timeout`; a lookup still running then
// finishes in the background and its answer is dropped.
#include <chrono>
#include <string>

namespace engine {

// True when the host name resolves to at least one address within the time.
bool HostResolves(const std::string& host, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

}  // namespace engine
