#pragma once
// A fixture layer for screens with networked buttons: one stand-in back-end per
// suite, the connection probe faulted or answered on demand, and real taps that
// wait for the probe a networked button starts.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/net/NetworkConnectivityPinger.h"
#include "engine/input/TestInput.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tests/support/BackendProcess.h"

namespace hbtest {

template <class Base>
class ProbedBackendTest : public Base {
protected:
    static void SetUpTestSuite() { backend = std::make_unique<BackendProcess>(); }
    static void TearDownTestSuite() { backend.reset(); }

    // The probe fails (503) from now on, or answers again.
    static void Offline(bool offline) {
        httplib::Client control(backend->Host(), backend->Port());
        auto r = offline ? control.Post("/test/faults", R"({"path": "/ping", "status": 503})", "application/json")
                         : control.Delete("/test/faults");
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    }
    bool WaitForProbe() {
        NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
        return pinger && this->StepUntil([pinger] { return !pinger->alreadyPinging; }, std::chrono::seconds(20));
    }

    // A real tap at the centre of the object.
    static ::testing::AssertionResult Tapped(const engine::GameObject& target) {
        const std::string path = target.transform().GetPath();
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ", clicked "
                                             << tap.clickedPath << ")";
    }
    static ::testing::AssertionResult Tapped(const engine::Component& target) { return Tapped(target.gameObject()); }

    // A tap on a networked button, then frames until its connection check answered.
    template <class Target>
    ::testing::AssertionResult TappedNetworked(const Target& target) {
        // A periodic probe under way would swallow the tap's own check.
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "a probe under way never ended";
        ::testing::AssertionResult tap = Tapped(target);
        if (!tap) return tap;
        NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
        if (!pinger || !pinger->alreadyPinging) return ::testing::AssertionFailure() << "the tap started no check";
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "the connection check never answered";
        this->Step();
        return ::testing::AssertionSuccess();
    }

    static inline std::unique_ptr<BackendProcess> backend;
};

}  // namespace hbtest
