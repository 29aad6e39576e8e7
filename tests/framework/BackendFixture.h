#pragma once
// A framework test whose game talks to a fresh stand-in back-end: the boot
// builds its own configuration and knob store against it.
#include "core/app/NotificationCenter.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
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

    // Boots against the back-end; a counter of the syncs heard once the first
    // came, or null when it never did.
    SyncCounter* BootAndAwaitFirstSync() {
        NotificationCenter::RegisterHandler<SyncCounter>("OnServerSync", &SyncCounter::Heard);
        engine::SceneManager::LoadScene("Bootstrap");
        Step(3);
        auto& counter = engine::GameObject::Create("framework_test::SyncCounter")->AddComponent<SyncCounter>();
        engine::Object::DontDestroyOnLoad(&counter.gameObject());
        if (!NotificationCenter::DefaultCenter()) return nullptr;
        NotificationCenter::DefaultCenter()->AddObserver(&counter, "OnServerSync");
        if (!StepUntil([&] { return counter.heard >= 1; })) return nullptr;
        Step(2);
        return &counter;
    }

    hbtest::BackendProcess backend;
};

}  // namespace framework_test
