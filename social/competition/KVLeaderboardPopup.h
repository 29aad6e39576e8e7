#pragma once
// The leaderboard window (time left and prizes). Its standings come with the
// leaderboard event; until then it shows the shared window layout.
#include "ui/windows/KVWindow.h"

class KVLeaderboardPopup : public KVWindow {
public:
    static void Register();
};
