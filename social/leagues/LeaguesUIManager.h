#pragma once
// The leagues screen's manager. Here what the scene rules use: leaving the
// leagues scene before another scene loads, and the actions the screen runs
// when it starts.
#include <functional>
#include <vector>

#include "core/app/Singletons.h"

namespace MXR::Social::Leagues {

class LeaguesUIManager : public MonoSingleton<LeaguesUIManager> {
public:
    // Run once, in order, when the leagues screen starts; then cleared.
    static inline std::vector<std::function<void()>> DoOnStart;
    // Times the leagues scene was left in this run.
    static inline int leaveCount = 0;

    static void LeaveLeaguesScene();
    static void ResetStatics() {
        DoOnStart.clear();
        leaveCount = 0;
    }

protected:
    void Start() override;
};

}  // namespace MXR::Social::Leagues
