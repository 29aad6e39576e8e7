// The consent gate that unlocks scene loading, and the deep-link delegate's
// empty-queue path into the navigator.
#include <gtest/gtest.h>

#include "core/app/Bootstrapper.h"
#include "core/app/GDPRHelper.h"
#include "core/app/UserConsentManager.h"
#include "core/net/DeeplinkDelegate.h"
#include "tests/core/sceneflow/SceneFlowFixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> senders;
    void Heard(const Notification& n) { senders.push_back(n.sender ? n.sender->name() : "-"); }
};

class GateTest : public sceneflow_test::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        RegisterPlainScene("Start");
        SceneManager::LoadScene("Start");
        Step(1);
        NotificationCenter::RegisterHandler<Recorder>("UnlockSceneLoading", &Recorder::Heard);
        GameObject* go = GameObject::Create("Recorder");
        recorder = &go->AddComponent<Recorder>();
        NotificationCenter::DefaultCenter()->AddObserver(recorder, "UnlockSceneLoading");
        events.clear();
    }
    Recorder* recorder = nullptr;
};

TEST_F(GateTest, ConsentGateUnlocksAtStart) {
    GameObject::Create("UserConsentManager")->AddComponent<UserConsentManager>();
    EXPECT_TRUE(recorder->senders.empty());  // on its start, not its creation
    Step(1);
    EXPECT_EQ(recorder->senders, (std::vector<std::string>{"UserConsentManager"}));
    ASSERT_TRUE(GDPRHelper::OnRequestCompled);

    // A later answer that consent is needed adds the wait for it; consenting
    // unlocks again.
    GDPRHelper::OnRequestCompled(true);
    EXPECT_EQ(recorder->senders.size(), 1u);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "GDPRConsented");
    EXPECT_EQ(recorder->senders.size(), 2u);
}

TEST_F(GateTest, DelegateRunsTheEmptyQueuePathOnceAfterADelay) {
    Bootstrapper& nav = GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "UnlockSceneLoading");
    engine::Ref<DeeplinkDelegate> delegate = DeeplinkDelegate::Create(nullptr);
    EXPECT_EQ(delegate->gameObject().name(), "DeeplinkDelegate");
    Step(1);  // its start queries
    EXPECT_TRUE(delegate->isAsyncing);
    delegate->QueryDeeplinkComponent();  // already pending: no second run
    RunFor(DeeplinkDelegate::kQueryDelay - 0.03);
    EXPECT_FALSE(nav.hasHandled);
    RunFor(0.05);
    EXPECT_FALSE(delegate->isAsyncing);
    EXPECT_TRUE(nav.hasHandled);
    EXPECT_TRUE(nav.IsLoadingScene);
    EXPECT_FALSE(nav.SceneLoadQueued);  // a second run would have queued another navigation
    RunFor(1.0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LaunchScene"}));
    EXPECT_TRUE(delegate);  // kept across the load
}

}  // namespace
