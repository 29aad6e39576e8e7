#pragma once
// One reply of the sweepstakes service, read out of its raw object:
//   {"response": {"error", "endpoint", "disable", "session", "balance",
//                 "entries", "last": {"balance", "entries"}},
//    "payload": {...}}
#include <memory>
#include <optional>
#include <string>

#include "engine/json/JsonFwd.h"

namespace harbrook::sweepstakes {

class Response {
public:
    // `raw` null: there was no reply (a body that was not a JSON object).
    explicit Response(const engine::Json* raw);

    // Any reply enables the client unless it says "disable".
    bool enabled = false;
    // "error" when it is a flag; a reply that does not say is an error.
    bool error = true;
    std::optional<std::string> endpoint;
    // Amounts to 2 decimals, halves to even; counts as whole numbers.
    std::optional<double> balance;
    std::optional<int> entries;
    std::optional<double> lastBalance;
    std::optional<int> lastEntries;
    // Only an "initialize" reply hands these out.
    std::optional<std::string> session;
    std::optional<std::string> deviceHash;

    // The reply's "payload" object (empty when missing); never null.
    const engine::Json& payload() const { return *payload_; }
    // The reply's "response" object (empty when missing).
    const engine::Json& Security() const { return *response_; }

private:
    std::shared_ptr<engine::Json> payload_;
    std::shared_ptr<engine::Json> response_;
};

}  // namespace harbrook::sweepstakes
