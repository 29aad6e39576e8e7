#pragma once
// Faults that tests inject per request path, to see how the game copes with a
// slow, failing, garbled or cut-off back-end.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace backend {

struct Fault {
    // An exact request path, or a prefix when it ends with "*".
    std::string path;
    int delayMs = 0;
    // Answer with this status and a JSON error instead of the route's answer.
    int status = 0;
    // Answer 200 with a body that is not JSON.
    bool malformed = false;
    // Send the headers and part of the body, then close the connection.
    bool drop = false;
    // Never answer: hold the request until the server stops.
    bool hang = false;

    bool Matches(std::string_view requestPath) const;
};

// Reads {"path": text, "delay_ms": int, "status": int, "malformed": bool, "drop": bool, "hang": bool};
// on a bad description returns nullopt and says why in `error`.
std::optional<Fault> ParseFault(const nlohmann::ordered_json& desc, std::string& error);

class FaultTable {
public:
    // A fault for a path already listed replaces it.
    void Set(Fault fault);
    void Clear();
    // The first listed fault that matches; exact paths win over prefixes.
    std::optional<Fault> Match(std::string_view requestPath) const;

private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace backend
