// The entry into the popup queue and its four conditions.
#include <gtest/gtest.h>

#include "core/app/WordApp.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/editions/OnboardingUiController.h"

namespace {

// Puts ShowAvailablePopups through a table of cases and checks which of the queue's two passes
// ran, if either. QueueProbe replaces both passes with a recorder, and InScene reports whatever
// scene kind the case sets, so no real popup or scene is needed. Each case builds its queue and
// onboarding objects, steps the engine once, makes the call and compares the recorded line with
// the expected text.
class QueueProbe : public PopupPriorityQueue {
public:
    std::vector<std::string> runs;
    void RunPopupPriorityQueue(bool fromMinimize, const std::string& entry) override {
        runs.push_back("tiered " + std::string(fromMinimize ? "min " : "") + entry);
    }
    void RunDefaultPopupQueue(bool fromMinimize, const std::string& entry) override {
        runs.push_back("default " + std::string(fromMinimize ? "min " : "") + entry);
    }
};

class InScene : public MetaGameBehavior {
public:
    SceneType scene = SceneType::Lobby;
    SceneType getActiveSceneType() const override { return scene; }
};

class ShowAvailablePopupsTest : public framework_test::FrameworkTest {};

TEST_F(ShowAvailablePopupsTest, RunsOnlyWhenAllConditionsHold) {
    const struct {
        const char* name;
        bool deferredDone;
        int onboarding;  // -1 none, 0 incomplete, 1 complete
        bool queue;
        bool tiered;
        SceneType scene;
        const char* expected;
    } cases[] = {
        {"before the deferred start", false, -1, true, false, SceneType::Lobby, ""},
        {"default pass", true, -1, true, false, SceneType::Lobby, "default min OnApplicationFocus"},
        {"tiered pass", true, -1, true, true, SceneType::Game, "tiered min OnApplicationFocus"},
        {"onboarding incomplete", true, 0, true, true, SceneType::Lobby, ""},
        {"onboarding complete", true, 1, true, true, SceneType::Lobby, "tiered min OnApplicationFocus"},
        {"no queue", true, -1, false, false, SceneType::Lobby, ""},
        {"scene without popups", true, -1, true, false, SceneType::Leagues, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue and onboarding objects of one case must not be found by the next, so every
        // case gets a restarted engine with the game registered on it again.
        StopEngine();
        StartEngine(std::string());
        RegisterGame();
        WordApp::deferredEventHasFired = c.deferredDone;
        QueueProbe* probe = nullptr;
        if (c.queue) {
            probe = &engine::GameObject::Create("Queue")->AddComponent<QueueProbe>();
            // IsActive picks the pass: true leads to the tiered one, false to the default one.
            probe->IsActive = c.tiered;
        }
        // With -1 no controller is created, and the cases expect that to hold nothing back, unlike
        // 0, an onboarding that exists but is incomplete.
        if (c.onboarding >= 0) {
            auto& onboarding = engine::GameObject::Create("Onboarding")->AddComponent<OnboardingUiController>();
            onboarding.SetCompletedOnboarding(c.onboarding == 1);
        }
        Step();
        InScene title;
        title.scene = c.scene;
        title.ShowAvailablePopups(true, "OnApplicationFocus");
        if (probe) {
            // An empty expectation means that neither pass ran; otherwise there is exactly one
            // entry, so a call that started both passes would fail here.
            EXPECT_EQ(probe->runs.size(), std::string(c.expected).empty() ? 0u : 1u);
            if (!probe->runs.empty()) {
                EXPECT_EQ(probe->runs[0], c.expected);
            }
        }
    }
}

}  // namespace
