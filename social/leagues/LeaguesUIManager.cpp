#include "social/leagues/LeaguesUIManager.h"

namespace MXR::Social::Leagues {

// The leagues screen's own teardown comes with the leagues issue.
void LeaguesUIManager::LeaveLeaguesScene() { ++leaveCount; }

void LeaguesUIManager::Start() {
    std::vector<std::function<void()>> actions;
    actions.swap(DoOnStart);
    for (auto& action : actions)
        if (action) action();
}

}  // namespace MXR::Social::Leagues
