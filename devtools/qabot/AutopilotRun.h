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
    // The test-automation server's base address; empty: the game back-end's
    // process, which serves those routes beside the game's.
    std::string server;
    // The server's pinned public key (Base64 of its DER subject public key
    // info); empty keeps the build's (none), which refuses every https upload.
    std::string pin;
};

class AutopilotRun {
public:
    static constexpr float kFirstStepDelay = 3;
    // How long a stopped run waits for its last screenshot upload.
    static constexpr float kQuitWaitSeconds = 10;

    // The scheme, host and port of the game back-end's address.
    static std::string GameServerOrigin();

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
    // Real time at which the bot was seen stopped; below 0 before.
    double stoppedAt_ = -1;
};

}  // namespace harbrook::Autopilot
