#pragma once
// The sweepstakes service's stand-in: signed POSTs to
// "/sweepstakes/v1/{endpoint}", kept in memory.
//
// Every request is checked before it acts: the signature is recomputed with
// the key and secret test control set, the request time must lie within 300 s
// of the clock, and a request id acts at most once. The signature only shows
// the request was not altered (a client can be read out), so payouts,
// redemptions and coupons are validated here on their own.
//
// Replies: {"response": {"error", "endpoint", "session" (initialize),
// "balance", "entries", "last": {"balance", "entries"}, "disable"?},
// "payload": {...}}; a refused request gets "error": true and
// "payload": {"reason": text}. Malformed bodies or wrong types get 400.
#include <functional>
#include <memory>
#include <string_view>

#include "backend/Service.h"

namespace backend {

class Sweepstakes {
public:
    Sweepstakes();
    ~Sweepstakes();
    Sweepstakes(const Sweepstakes&) = delete;
    Sweepstakes& operator=(const Sweepstakes&) = delete;

    static constexpr int kMaxClockSkewSeconds = 300;
    // Cents a redeemed entry adds to the balance.
    static constexpr long long kCentsPerEntry = 5;

    // "initialize", "terminate", "ping", "perform", "redeem", "log",
    // "analytics", "payout", "amoe", "coupon".
    static bool IsEndpoint(std::string_view endpoint);

    // POST /sweepstakes/v1/{endpoint}
    Reply Handle(std::string_view endpoint, std::string_view body);

    // Test control. PUT: {"api_key", "api_secret", "campaign", "prizes",
    // "coupons": {code: entries}, "disable", "now": seconds or null for the
    // system clock}; each optional. GET: the verified requests (the key in an
    // initialisation blanked) and the refused ones with their reasons.
    Reply Control(std::string_view body);
    Reply Journal() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
