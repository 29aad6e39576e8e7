#pragma once
// A device whose clock, the store stand-in's and the back-end's move together,
// for the roads that follow a subscription over days.
#include <httplib.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/net/ServerHandler.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/DateTime.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"

namespace e2e {

inline double Seconds(const engine::DateTime& t) { return static_cast<double>(t.ToUnixTimeMilliseconds()) / 1000.0; }

class SubscriptionClockTest : public DeviceTest {
protected:
    SubscriptionClockTest() {
        // The store stand-in reads the device's clock, so its periods move with it.
        platformClock = [] { return static_cast<std::int64_t>(std::floor(Seconds(engine::DateTime::UtcNow()))); };
    }
    void SetUp() override {
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }
    // Moves every clock to `seconds` past the start.
    void MoveClocks(double seconds) {
        clock->Advance(seconds - moved);
        moved = seconds;
    }
    // A user sync, answered: the game's server clock takes the back-end's.
    ::testing::AssertionResult Sync() {
        ServerHandler* sync = ServerHandler::Instance();
        if (!RunUntil([&] { return !sync->InRequesting(); }, 10.0))
            return ::testing::AssertionFailure() << "an earlier sync is not answered";
        sync->RequestDataFlush(false, false);
        if (!sync->InRequesting()) return ::testing::AssertionFailure() << "no sync was sent";
        if (!RunUntil([&] { return !sync->InRequesting(); }, 10.0))
            return ::testing::AssertionFailure() << "no sync answer";
        RunWithIo(0.1);
        return ::testing::AssertionSuccess();
    }
    // The back-end's records and counters of the player.
    engine::Json Stored() {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/subscriptions/" + playerId);
        return res && res->status == 200 ? engine::ParseJson(res->body) : engine::Json();
    }

    std::unique_ptr<hbtest::EventClock> clock;
    double moved = 0;
};

}  // namespace e2e
