#pragma once
// A framework test whose game talks to a fresh stand-in back-end: the boot
// builds its own configuration and knob store against it.
#include "core/app/NotificationCenter.h"
#include "engine/object/Component.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/BackendProcess.h"

namespace framework_test {

// Counts "OnServerSync" notices once registered as its handler.
class SyncCounter : public engine::Behaviour {
public:
    int heard = 0;
    void Heard(const Notification&) { ++heard; }
};

class BackendFrameworkTest : public FrameworkTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        FrameworkTest::SetUp();
        App::config.reset();
        App::storageManager.reset();
        AppConfigs::SetServerUrlOverride(backend.BaseUrl());
    }
    void TearDown() override {
        AppConfigs::SetServerUrlOverride("");
        FrameworkTest::TearDown();
        // The start-up components go while the plugin registry they leave still exists.
        App::ResetStatics();
    }

    hbtest::BackendProcess backend;
};

}  // namespace framework_test
