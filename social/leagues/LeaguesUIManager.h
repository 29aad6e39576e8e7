#pragma once
// The leagues screen's manager. Here what the scene rules use: leaving the
// leagues scene before another scene loads, and the actions the screen runs
// when it starts; and the status popups the leagues manager asks for while
// the screen exists.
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

    // Club status changes to show; the screen draws them.
    virtual void OnGuildJoinSuccess(bool /*createdGuild*/) {}
    virtual void OnRemovedFromGuild() {}
    virtual void OnBecameMaster() {}
    virtual void OnBecameOfficer() {}
    virtual void OnGotGuildInvite() {}
    virtual void OnSeasonRollover() {}

    static void ResetStatics() {
        DoOnStart.clear();
        leaveCount = 0;
    }

protected:
    void Start() override;
};

}  // namespace MXR::Social::Leagues
