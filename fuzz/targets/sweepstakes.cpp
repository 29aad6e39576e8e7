// The sweepstakes service's traffic from both sides: the first byte picks a
// reply as the client reads it (reply fields and its prize list) or a request
// body (and the endpoint) as the stand-in checks it, or a test-control body.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Sweepstakes.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "fuzz/support/FuzzInput.h"
#include "services/sweepstakes/Distribution.h"
#include "services/sweepstakes/Response.h"

namespace {

// The endpoint is picked with `data[1] % 10`, so the table's length and that modulus must change
// together.
constexpr const char* kEndpoints[] = {"initialize", "terminate", "ping",   "perform", "redeem",
                                      "log",        "analytics", "payout", "amoe",    "coupon"};

// Parsing runs with exceptions off: malformed text gives a discarded value, which is not an
// object, so the first check traps on it too.
void CheckReply(const backend::Reply& reply) {
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (!answer.is_object()) __builtin_trap();
    if (reply.status != 200 && reply.status != 400 && reply.status != 404) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    // Two bytes are needed in every form, as the body starts at the third, though only the request
    // form reads the second.
    if (size < 2) return 0;
    const std::string body(hbfuzz::Text(data + 2, size - 2));
    switch (data[0] % 3) {
        case 0: {
            bool ok = false;
            const engine::Json raw = engine::ParseJson(body, &ok);
            // Text that fails to parse, or parses to something other than an object, is passed as
            // null; payload and security must still be objects.
            const harbrook::sweepstakes::Response response(ok && raw.is_object() ? &raw : nullptr);
            if (!response.payload().is_object() || !response.Security().is_object()) __builtin_trap();
            // Elements of any JSON type go to Distribution, and the value is dropped because only
            // surviving the read matters.
            if (auto prizes = response.payload().find("prizes"); prizes != response.payload().end() && prizes->is_array())
                for (const auto& prize : *prizes) (void)harbrook::sweepstakes::Distribution(prize).Value();
            break;
        }
        case 1: {
            backend::Sweepstakes service;
            CheckReply(service.Control(R"({"api_key": "k0k1k2k3k4k5k6k7k8k9kakbkckdkekf",)"
                                       R"( "api_secret": "s0s1s2s3s4s5s6s7s8s9sasbscsdsesf", "now": 1709647629})"));
            // A second byte of 13 gives 13 % 10 = 3, so the body goes to "perform".
            CheckReply(service.Handle(kEndpoints[data[1] % 10], body));
            CheckReply(service.Journal());
            break;
        }
        case 2: {
            backend::Sweepstakes service;
            CheckReply(service.Control(body));
            CheckReply(service.Journal());
            break;
        }
    }
    return 0;
}
