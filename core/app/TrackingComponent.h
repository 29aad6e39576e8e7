#pragma once
// The analytics start-up component: creates the trackers and reports sessions.
#include "core/app/AppComponent.h"

class TrackingComponent : public AppComponent {
public:
    TrackingComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }

    // Reports a session start or end (quitButton: ended from the game's own quit).
    static void TrackSession(bool sessionEnded, bool quitButton);
};
