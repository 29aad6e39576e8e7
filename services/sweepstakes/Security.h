#pragma once
// Request ids, seeds, time stamps and signatures of the sweepstakes requests.
// Draws come from the engine's shared random source and the wall clock, so
// tests can fix both.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

namespace harbrook::sweepstakes {

class Security {
public:
    // Lower-case hex SHA-512 of
    //   S + SHA-512(payload's compact JSON, or "empty" without one) + S,
    // S being every parameter with its characters reversed, in order.
    static std::string Sign(const std::vector<std::string>& parameters, const engine::Json* payload);

    // The first 13 or 14 characters of an MD5 over a random number, today's
    // tick count and the local date-time text.
    std::string RequestId() const;
    // Uniform in [1, 99999999).
    int Seed() const;
    // Whole seconds since 1970-01-01 UTC on the wall clock.
    int UnixTimestamp() const;
    // Lower-case hex SHA-512 of `fromId`.
    static std::string OpenUdidGenerator(std::string_view fromId);
};

}  // namespace harbrook::sweepstakes
