#pragma once
// A sweepstakes client on a fresh engine with the device stand-ins, a frozen
// wall clock and a known device, and a recorder for what its callbacks hear.
// Replies come through real sockets, so waits step frames while the I/O runs.
#include <memory>
#include <string>
#include <vector>

#include "core/net/NetworkThreadingHandler.h"
#include "engine/json/Json.h"
#include "services/sweepstakes/SweepstakesSDK.h"
#include "tests/core/clock/ClockFixture.h"

namespace sweepstakes_test {

using engine::Json;
using harbrook::sweepstakes::SweepstakesSDK;

constexpr const char* kDeviceId = "00aa11bb22cc33dd";
constexpr const char* kAdId = "ad-5f1e";
constexpr const char* kAppVersion = "3.2.1";

class SweepstakesFixture : public clock_test::ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        NetworkThreadingHandler::HackThrottle = false;
        Device().SetDeviceId(kDeviceId);
        Device().SetAdvertisingId(kAdId);
    }

    std::unique_ptr<SweepstakesSDK> MakeClient(const std::string& serverUrl, const std::string& key,
                                               const std::string& secret, int campaign = 1) {
        return std::make_unique<SweepstakesSDK>(serverUrl, kAppVersion, key, secret, campaign);
    }

    struct Heard {
        std::string endpoint;
        Json payload;
    };
    SweepstakesSDK::Callback Record() {
        return [this](const std::string& endpoint, const Json& payload) { heard.push_back({endpoint, payload}); };
    }
    // Steps until `count` callbacks were heard in all.
    bool HeardAtLeast(size_t count) {
        return StepUntil([&] { return heard.size() >= count; });
    }
    // Steps until the client logged `count` replies in all (a disabled reply calls nobody back).
    bool RepliesAtLeast(size_t count) {
        return StepUntil([&] {
            size_t n = 0;
            for (const auto& e : log().Entries()) n += e.message.rfind("response from '", 0) == 0;
            return n >= count;
        });
    }

    // 2024-03-05 14:07:09 UTC, the frozen wall clock.
    static long long NowSeconds() { return clock_test::kUtcNow.ToUnixTimeSeconds(); }

    std::vector<Heard> heard;
};

}  // namespace sweepstakes_test
