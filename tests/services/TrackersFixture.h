#pragma once
// The statistics trackers on a frozen clock against the built back-end on an
// ephemeral port: the title's configuration points every service there, and
// the back-end's test routes tell what its statistics routes received.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Kavelin.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonRequest.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/text/DateTime.h"
#include "services/Tracker.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/GameFixture.h"

namespace trackers_test {

using engine::Json;

// 2024-03-05 14:07:09 UTC.
inline const engine::DateTime kNow(2024, 3, 5, 14, 7, 9, engine::DateTimeKind::Utc);
inline constexpr int kNowUnixSeconds = 1709647629;

// Keeps the name of every event it is offered, in order.
class EventLog : public Tracker {
public:
    EventLog() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const Json&) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

// Counts the finished requests of a requester through its response hook.
struct FinishedCount {
    void Attach(harbrook::net::JsonApiRequester& requester) {
        requester.responseTracker = [this](const harbrook::net::JsonRequestStats& stats,
                                           const std::shared_ptr<Json>&) {
            ++count;
            codes.push_back(stats.responseCode);
        };
    }
    int count = 0;
    std::vector<int> codes;
};

class TrackersTest : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        GameTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        AppConfigs::SetServerUrlOverride(backend.BaseUrl());
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        TrackingComponent::hasFinishedInitializing = true;
        TrackerManager::Instance()->addTracker(&events);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&events);
        TrackingComponent::hasFinishedInitializing = false;
        GameTest::TearDown();
        AppConfigs::SetServerUrlOverride("");
        engine::WallClock::Reset();
    }

    template <class T>
    T& Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    httplib::Client Client() {
        httplib::Client c(backend.Host(), backend.Port());
        c.set_read_timeout(std::chrono::seconds(20));
        return c;
    }
    // A test-control list: GET `path` and the array under `key`.
    Json Listed(const std::string& path, const char* key) {
        auto res = Client().Get(path);
        if (!res || res->status != 200) {
            ADD_FAILURE() << "GET " << path << " failed";
            return Json::array();
        }
        return engine::ParseJson(res->body)[key];
    }
    Json LevelRecords() { return Listed("/test/levelgen", "records"); }
    Json RequestLogBatches() { return Listed("/test/reqlog", "batches"); }
    void Fault(const Json& desc) {
        auto res = Client().Post("/test/faults", engine::Dump(desc), "application/json");
        ASSERT_TRUE(res && res->status == 200);
    }
    void ClearFaults() {
        auto res = Client().Delete("/test/faults");
        ASSERT_TRUE(res && res->status == 200);
    }
    // Steps (with I/O time) until `count` requests of a watched requester ended.
    ::testing::AssertionResult WaitFor(const FinishedCount& finished, int count) {
        if (StepUntil([&] { return finished.count >= count; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << finished.count << " of " << count << " requests ended";
    }

    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    hbtest::BackendProcess backend;
    EventLog events;
};

}  // namespace trackers_test
