#pragma once
// Starts a QA bot run: on a device of the test-device list only, with the
// title's rules, the scene hooks, the error feed and the repeated step.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace harbrook::Autopilot {

class AutopilotManager;

struct AutopilotOptions {
    // The engine's time scale for the run.
    float timeScale = 1;
    // Levels the title rules play fully; unset: the manager's default.
    std::optional<int> levelsToTest;
    // Object names the free choice never presses.
    std::vector<std::string> ignore;
};

class AutopilotRun {
public:
    static constexpr float kFirstStepDelay = 3;

    // The running manager, or none on an ordinary device (after a log line).
    static AutopilotManager* Start(const AutopilotOptions& options);
};

// The game's command-line run: starts the bot when the first lobby shows and
// quits the game once the bot has stopped. On an ordinary device it leaves
// after the gate's line and the game runs on.
class AutopilotLauncher : public engine::Behaviour {
public:
    AutopilotOptions options;
    static AutopilotLauncher& Create(const AutopilotOptions& options);

protected:
    void Update() override;

private:
    engine::Ref<AutopilotManager> running_;
    bool started_ = false;
};

}  // namespace harbrook::Autopilot
