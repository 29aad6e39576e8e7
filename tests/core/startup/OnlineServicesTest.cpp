// The online services are initialised once per run from the first scene, with
// the production environment, without holding up the frames; a failure is
// logged and the game goes on to the lobby.
#include <gtest/gtest.h>

#include "core/app/InitializeGameServices.h"
#include "platform/system/OnlineServices.h"
#include "tests/core/startup/StartupFixture.h"

namespace startup_test {
namespace {

// Runs the start with the platform's online services set to succeed, to refuse or to hold their
// answer, and checks state, call count and log. Outcome and completion mode are set before the
// Bootstrap scene loads, because InitializeGameServices makes its call from there.
class OnlineServicesStart : public StartupTest {
protected:
    // Looked up at each call, since the fixture's SetUp uninstalls the platform and installs a new
    // one.
    static platform::OnlineServices& Services() { return *platform::Platform::Current()->Online(); }
    static bool InLobby() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == "LaunchScene";
    }
};

TEST_F(OnlineServicesStart, InitialisesOnceWithTheProductionEnvironment) {
    Boot();
    ASSERT_TRUE(StepUntil(InLobby));
    EXPECT_EQ(Services().InitializeCalls(), 1);
    EXPECT_EQ(Services().Environment(), "production");
    EXPECT_EQ(Services().state(), platform::OnlineServices::State::Initialized);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "initialising the online services (production)"));
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "InitializeGameServices"));
}

TEST_F(OnlineServicesStart, FailureIsLoggedAndTheLobbyStillComesUp) {
    Services().SetOutcome(false, "the service refused the project");
    Boot();
    ASSERT_TRUE(StepUntil(InLobby));
    EXPECT_EQ(Services().InitializeCalls(), 1);
    EXPECT_EQ(Services().state(), platform::OnlineServices::State::Failed);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "InitializeGameServices: the online services failed to initialise\n"
                               "the service refused the project"));
}

TEST_F(OnlineServicesStart, SlowServicesDoNotHoldTheFramesAndAreWaitedFor) {
    // Holding the completion keeps the call pending until Release, so the Initializing state can
    // be observed.
    Services().SetCompletion(platform::Completion::Held);
    Services().SetOutcome(false, "late refusal");
    engine::SceneManager::LoadScene("Bootstrap");
    Step(2);
    ASSERT_EQ(Services().state(), platform::OnlineServices::State::Initializing);
    auto starters = engine::Object::FindObjectsOfType<InitializeGameServices>();
    ASSERT_EQ(starters.size(), 1u);
    EXPECT_EQ(starters[0]->environment, "production");
    const int frame = engine::Time::frameCount();
    Step(10);
    // Ten steps must give ten frames while the call is still pending; a start that blocked on the
    // services would stop them.
    EXPECT_EQ(engine::Time::frameCount(), frame + 10);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "late refusal"));
    Services().Release();
    // The code that waits for the services gets two frames to notice the result and log it. The
    // call count of 1 below shows that waiting did not start a second attempt.
    Step(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "late refusal"));
    EXPECT_EQ(Services().InitializeCalls(), 1);
}

}  // namespace
}  // namespace startup_test
